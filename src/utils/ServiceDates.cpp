/*
 * Writes moments as the texts the service expects and reads its reservation dates back, in local
 * time both ways. The writers share format, which converts to local time before the pattern is
 * applied. The reader tries two patterns in turn, builds a date-time from the captured parts and
 * reports failure through the returned Reading, not by an exception.
 */
#include "utils/ServiceDates.h"

#include "utils/IcuDateFormat.h"

#include <QRegularExpression>

namespace {

QDateTime localDateTime(int year, int month, int day, int hour, int minute, int second)
{
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // QDate and QTime do the range checks, so 2/30 or a minute of 60 ends as an invalid date-time,
    // which read turns into its error.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::LocalTime);
}

} // namespace

QString ServiceDates::format(const QDateTime& moment, const QString& pattern)
{
    if (!moment.isValid())
        return {};
    return IcuDateFormat::format(moment.toLocalTime(), pattern, IcuDateFormat::POSIX_LOCALE);
}

QString ServiceDates::forRateShop(const QDateTime& moment) { return format(moment, RATE_SHOP_PATTERN); }

QString ServiceDates::forTotal(const QDateTime& moment)
{
    // Checked here as well as in format, because joining two empty texts would still leave a lone
    // blank.
    if (!moment.isValid())
        return {};
    return format(moment, TOTAL_DATE_PATTERN) + u' ' + format(moment, TOTAL_TIME_PATTERN);
}

QString ServiceDates::forReservation(const QDateTime& moment) { return format(moment, RESERVATION_PATTERN); }

ServiceDates::Reading ServiceDates::read(const QString& text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time and 7 the marker. The marker sits inside the
    // optional time group, so "3/5/2014 PM" does not match.
    static const QRegularExpression monthFirst(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp][Mm]))?)?$)"));
    static const QRegularExpression yearFirst(QStringLiteral(
        R"(^(\d{4})[-/](\d{1,2})[-/](\d{1,2})(?:[T\s](\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));

    const QString trimmed = text.trimmed();
    Reading reading;
    auto fail = [&] {
        reading.dateTime = {};
        reading.error = QStringLiteral("Not a reservation date: \"%1\" (expected month/day/year with a time, "
                                       "such as \"3/05/2014 09:30 AM\", or year-month-day)")
                            .arg(text);
        return reading;
    };

    if (const auto m = monthFirst.match(trimmed); m.hasMatch()) {
        const int month = m.captured(1).toInt();
        const int day = m.captured(2).toInt();
        const int year = m.captured(3).toInt();
        int hour = m.captured(4).isEmpty() ? 0 : m.captured(4).toInt();
        const int minute = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
        const int second = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
        const QString marker = m.captured(7).toUpper();
        if (!marker.isEmpty()) {
            // With a marker the hour must be on the 12-hour clock, so both 13:00 PM and 0:30 AM
            // are refused.
            if (hour < 1 || hour > 12)
                return fail();
            // The remainder maps 12 to 0 before the afternoon is added: 12:30 AM gives hour 0,
            // 12:30 PM gives 12 and 9:30 PM gives 21.
            hour = hour % 12 + (marker == QLatin1String("PM") ? 12 : 0);
        }
        reading.dateTime = localDateTime(year, month, day, hour, minute, second);
    } else if (const auto y = yearFirst.match(trimmed); y.hasMatch()) {
        reading.dateTime = localDateTime(y.captured(1).toInt(), y.captured(2).toInt(), y.captured(3).toInt(),
                                         y.captured(4).isEmpty() ? 0 : y.captured(4).toInt(),
                                         y.captured(5).isEmpty() ? 0 : y.captured(5).toInt(),
                                         y.captured(6).isEmpty() ? 0 : y.captured(6).toInt());
    }
    // Catches both a text that matched neither pattern and one that matched but names an
    // impossible date or time.
    if (!reading.dateTime.isValid())
        return fail();
    return reading;
}
