#pragma once

#include <QDateTime>
#include <QString>

// Date-times as the rental web service reads and writes them. Texts sent to the service are
// the device's local time written by ICU in the locale en_US_POSIX (Unicode date patterns:
// "a" is AM or PM). The reader takes the reservation dates of a fetched or modified
// reservation.
class ServiceDates {
public:
    // "MM/dd/yyyy hh:mm a": "rateshop", "options" and "book".
    static inline const QString RATE_SHOP_PATTERN = QStringLiteral("MM/dd/yyyy hh:mm a");
    // "MM/d/yyyy" and "h:mm a" joined by a blank: "total".
    static inline const QString TOTAL_DATE_PATTERN = QStringLiteral("MM/d/yyyy");
    static inline const QString TOTAL_TIME_PATTERN = QStringLiteral("h:mm a");
    // "M/dd/yyyy hh:mm a": what the modify flow writes into PkupDate and RetDate.
    static inline const QString RESERVATION_PATTERN = QStringLiteral("M/dd/yyyy hh:mm a");

    // The local time of `moment` in a Unicode date pattern, en_US_POSIX. "" for an invalid moment.
    static QString format(const QDateTime& moment, const QString& pattern);
    static QString forRateShop(const QDateTime& moment);
    static QString forTotal(const QDateTime& moment);
    static QString forReservation(const QDateTime& moment);

    // The outcome of reading a reservation date text.
    struct Reading {
        QDateTime dateTime; // local time; invalid when the text was not read
        QString error;      // why the text was not read; "" on success
        bool isValid() const { return dateTime.isValid(); }
    };

    // Reads a PkupDate or RetDate text as local time. Accepted, with surrounding blanks:
    //   month/day/year with a 12-hour time and AM or PM, seconds optional
    //     ("3/05/2014 09:30 AM", "03/5/2014 9:30:00 pm") - this includes "M/dd/yyyy hh:mm a";
    //   month/day/year with a 24-hour time, seconds optional ("3/5/2014 21:30:00");
    //   month/day/year alone (midnight);
    //   year-month-day with "T" or a blank and a 24-hour time, seconds optional
    //     ("2014-03-05T21:30:00"), also with "/" between the parts.
    // The year has four digits. Anything else, and a date or time that does not exist (13/1,
    // 2/30, 13:00 PM), gives an invalid dateTime and an error naming the text.
    static Reading read(const QString& text);
};
