#pragma once

#include <QDateTime>
#include <QString>

// Date-time texts through ICU's SimpleDateFormat, with Unicode date patterns
// ("MM/dd/yyyy hh:mm a", "MMM/dd/yyyy hh:mm a", "EEE MMM d yyyy", ...). Qt's own patterns
// differ ("a" is lower-case there and there is no "EEE"), so every date text of the app that
// follows a Unicode pattern goes through here.
//
// Locales are ICU locale names ("en_US", "de_DE"). Texts sent to the rental web service use
// POSIX_LOCALE ("en_US_POSIX": fixed English names, Latin digits, "AM"/"PM"); texts shown to
// the customer use the device locale (the default when `locale` is empty).
//
// Time zones: a moment is written in its own wall-clock time, which for the usual QDateTime
// in local time is the device's local time; so format(QDateTime::currentDateTime(), ...) gives
// what the device's clock shows. Parsing gives a QDateTime in local time.
//
// Example (dates for the service):
//   IcuDateFormat::format(pickup, "MM/dd/yyyy hh:mm a", IcuDateFormat::POSIX_LOCALE)
//     -> "03/07/2025 09:00 AM"
//   IcuDateFormat::parse("3/07/2025 09:00 AM", "M/dd/yyyy hh:mm a", IcuDateFormat::POSIX_LOCALE)
//     -> 7 March 2025 09:00 local time
class IcuDateFormat {
public:
    // The locale of texts sent to the rental web service.
    static const QString POSIX_LOCALE;
    // The locale of the dates the booking screens show ("Tue, Jan 5", "Jan/05/2027 09:00 AM"),
    // whatever the device's locale: the app's texts are English.
    static const QString DISPLAY_LOCALE;

    enum ParseMode {
        // The whole text must match the pattern: literal separators as written, field values
        // in range (no 31 February), no trailing text. A numeric field may have fewer digits
        // than its pattern letters.
        Strict,
        // ICU's lenient parse: out-of-range values roll over, spaces and separators are loose.
        // Trailing text is still refused.
        Lenient,
    };

    // The device's locale as an ICU name ("en_US" when the system names none, or "C").
    static QString deviceLocale();
    // Tests: fix the device locale; an empty name returns to the system's.
    static void setDeviceLocale(const QString& name);

    // The moment in its own wall-clock time, written by `pattern` in `locale` (device locale
    // when empty). An invalid moment or an empty pattern gives the empty text.
    static QString format(const QDateTime& moment, const QString& pattern, const QString& locale = {});

    // Reads `text` by `pattern`: a QDateTime in local time (wall-clock fields as written; a
    // pattern with a time-zone field gives that instant in local time). Fields the pattern
    // lacks take those of 1 January 1970 00:00:00.000. An invalid QDateTime when the text
    // does not match.
    static QDateTime parse(const QString& text, const QString& pattern, const QString& locale = {},
                           ParseMode mode = Strict);

    // The locale's preferred pattern for a skeleton of wanted fields ("yMMMd", "jm", "MMMEd").
    static QString bestPattern(const QString& skeleton, const QString& locale = {});
    // True when the locale writes times of day on a 24-hour clock.
    static bool uses24HourClock(const QString& locale = {});
};
