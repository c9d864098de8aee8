/*
 * Keeps one selected date and time in step with a row of wheels. Setters adjust the date to the
 * mode, minute step and limits, then either rebuild the wheels or only move them. A turned wheel
 * comes back through a callback that reads the positions of the wheels, forms a new date, limits
 * it and moves the wheels to the result. The first year or first day of the range is the zero
 * point for converting between dates and wheel indexes, so it must be set before any wheel is
 * positioned.
 */
#include "core/components/DateSpinner.h"

#include "core/util/SkinDensity.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "utils/IcuDateFormat.h"

#include <QFontMetricsF>
#include <algorithm>

DateSpinner::DateSpinner(QQuickItem* parent) : QQuickItem(parent)
{
    // The wheels write dates as the booking screens around them do, not as the device would.
    m_locale = IcuDateFormat::DISPLAY_LOCALE;
    m_font.setPixelSize(qRound(DPIUtil::getDPIValue({17, 25.5, 34})));
    m_font.setBold(true);
    // One row is as high as the spinner frame's selection band, and the wheels sit inside the
    // frame's border: both by the density the frame's skin uses.
    const int density = SkinDensity::containerDensity();
    m_rowHeight = SkinDensity::pick(density, 48, 72, 96);
    m_frame = SkinDensity::pick(density, 1, 1, 2);
    m_selected = snapped(QDateTime::fromMSecsSinceEpoch(Device::nowMs()));
    rebuild();
}

// The mode is stored first because snapping and clamping depend on it. The change signal for the
// mode itself comes from the rebuild.
void DateSpinner::setDisplayMode(DisplayMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    m_selected = clamped(snapped(m_selected));
    rebuild();
    emit selectedDateChanged();
}

void DateSpinner::setSelectedDate(const QDateTime& date)
{
    if (!date.isValid())
        return;
    // The comparison uses the adjusted date: with a step of 5, setting 10:07 while 10:05 is
    // selected changes nothing and sends no signal.
    const QDateTime shown = clamped(snapped(date));
    if (shown == m_selected)
        return;
    m_selected = shown;
    // A date outside the wheels' range widens it.
    const bool outside = m_mode == Date ? (shown.date().year() < m_firstYear || shown.date().year() >= m_firstYear + m_dayCount)
                                        : (shown.date() < m_firstDay || shown.date() >= m_firstDay.addDays(m_dayCount));
    if (outside)
        rebuild();
    else
        showSelected();
    emit selectedDateChanged();
}

// An invalid date removes the limit. Setting the selected date to itself at the end pulls it
// inside the new limit, and signals only if that moved it.
void DateSpinner::setMinDate(const QDateTime& date)
{
    if (m_min == date)
        return;
    m_min = date;
    rebuild();
    emit rangeChanged();
    setSelectedDate(m_selected);
}

void DateSpinner::setMaxDate(const QDateTime& date)
{
    if (m_max == date)
        return;
    m_max = date;
    rebuild();
    emit rangeChanged();
    setSelectedDate(m_selected);
}

void DateSpinner::setMinuteStepSize(int step)
{
    // The bounds keep at least two entries on the minute wheel: a step of 30 gives 00 and 30. A
    // step of 0 would never end the loop that fills it.
    step = std::clamp(step, 1, 30);
    if (m_step == step)
        return;
    m_step = step;
    const QDateTime before = m_selected;
    m_selected = snapped(m_selected);
    rebuild();
    emit rangeChanged();
    if (before != m_selected)
        emit selectedDateChanged();
}

void DateSpinner::setLocale(const QString& locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    rebuild();
}

// Read-only for QML: the wheels are the spinner's own.
QQmlListProperty<DateSpinnerColumn> DateSpinner::columnList()
{
    using List = QQmlListProperty<DateSpinnerColumn>;
    return List(this, &m_columns,
                [](List* list) { return static_cast<QList<DateSpinnerColumn*>*>(list->data)->size(); },
                [](List* list, qsizetype i) { return static_cast<QList<DateSpinnerColumn*>*>(list->data)->at(i); });
}

DateSpinnerColumn* DateSpinner::column(const QString& name) const
{
    for (DateSpinnerColumn* c : m_columns)
        if (c->name() == name)
            return c;
    return nullptr;
}

// Rounds the minute down to the step and keeps seconds and milliseconds: 10:47 with a step of 15
// becomes 10:45. In date mode the time passes through untouched.
QDateTime DateSpinner::snapped(const QDateTime& date) const
{
    if (m_mode != DateAndTime || m_step <= 1 || !date.isValid())
        return date;
    const QTime t = date.time();
    return QDateTime(date.date(), QTime(t.hour(), t.minute() - t.minute() % m_step, t.second(), t.msec()));
}

// Date mode compares whole days and replaces only the day, so the time of day survives. The upper
// limit is applied last and therefore wins if the two limits cross.
QDateTime DateSpinner::clamped(const QDateTime& date) const
{
    QDateTime result = date;
    if (m_mode == Date) {
        if (m_min.isValid() && result.date() < m_min.date())
            result.setDate(m_min.date());
        if (m_max.isValid() && result.date() > m_max.date())
            result.setDate(m_max.date());
        return result;
    }
    if (m_min.isValid() && result < m_min)
        result = snapped(m_min);
    if (m_max.isValid() && result > m_max)
        result = snapped(m_max);
    return result;
}

DateSpinnerColumn* DateSpinner::addColumn(const QString& name, const QStringList& items)
{
    auto* c = new DateSpinnerColumn(name, [this](DateSpinnerColumn* col, int index) { onSelect(col, index); }, this);
    const QFontMetricsF metrics(m_font);
    qreal widest = 0;
    for (const QString& item : items)
        widest = std::max(widest, metrics.horizontalAdvance(item));
    // The width is that of the widest entry plus padding on both sides, so turning the wheel never
    // changes its size.
    c->setItems(items, std::ceil(widest + 2 * DPIUtil::getDPIValue({10, 15, 20})));
    m_columns.append(c);
    return c;
}

// Replaces the wheels with new ones for the current mode, range, step and locale. Pointers to the
// earlier wheels must not be kept across this call.
void DateSpinner::rebuild()
{
    // The old wheels go once the layout has let go of them.
    for (DateSpinnerColumn* c : std::as_const(m_columns))
        c->deleteLater();
    m_columns.clear();
    const QDate today = QDateTime::fromMSecsSinceEpoch(Device::nowMs()).date();
    const QDate selected = m_selected.date();
    auto text = [this](const QDateTime& moment, const char* pattern) {
        return IcuDateFormat::format(moment, QString::fromLatin1(pattern), m_locale);
    };

    if (m_mode == Date) {
        // Without a limit the range stretches to the selected year: in 2024 the wheel starts at
        // 1924, but at 1910 if 1910 is selected.
        int first = m_min.isValid() ? m_min.date().year() : std::min(today.year() - 100, selected.year());
        int last = m_max.isValid() ? m_max.date().year() : std::max(today.year() + 50, selected.year());
        m_firstYear = first;
        m_dayCount = last - first + 1; // years, in this mode
        QStringList months, days, years;
        for (int m = 1; m <= 12; ++m)
            months << text(QDateTime(QDate(2001, m, 1), QTime(12, 0)), "LLL");
        // January has 31 days, so each number gives a valid date to format. The wheel keeps 31
        // entries whatever month is selected.
        for (int d = 1; d <= 31; ++d)
            days << text(QDateTime(QDate(2001, 1, d), QTime(12, 0)), "d");
        for (int y = first; y <= last; ++y)
            years << text(QDateTime(QDate(y, 6, 1), QTime(12, 0)), "y");
        // The wheels in the order the locale writes a date.
        const QString pattern = IcuDateFormat::bestPattern(QStringLiteral("yMMMd"), m_locale);
        // Finds where a field first appears in the locale's pattern. For "MMM d, y" the positions
        // are 0, 4 and 7, giving month, day, year; a field that is absent sorts to the end.
        auto position = [&](QStringView letters) {
            for (qsizetype i = 0; i < pattern.size(); ++i)
                if (letters.contains(pattern[i]))
                    return i;
            return pattern.size();
        };
        QList<std::pair<qsizetype, QString>> order{{position(u"ML"), QStringLiteral("month")},
                                                   {position(u"d"), QStringLiteral("day")},
                                                   {position(u"yY"), QStringLiteral("year")}};
        std::stable_sort(order.begin(), order.end());
        for (const auto& [pos, name] : order)
            addColumn(name, name == u"month" ? months : name == u"day" ? days : years);
    } else {
        QDate first = m_min.isValid() ? m_min.date() : std::min(today.addDays(-365), selected);
        QDate last = m_max.isValid() ? m_max.date() : std::max(today.addDays(730), selected);
        m_firstDay = first;
        // Both ends count: 365 days back to 730 ahead makes 1096 entries.
        m_dayCount = int(first.daysTo(last)) + 1;
        const QString dayPattern = IcuDateFormat::bestPattern(QStringLiteral("MMMEd"), m_locale);
        const bool english = m_locale.startsWith(QLatin1String("en"));
        QStringList dates;
        for (int i = 0; i < m_dayCount; ++i) {
            const QDate day = first.addDays(i);
            dates << (day == today && english ? QStringLiteral("Today")
                                              : IcuDateFormat::format(QDateTime(day, QTime(12, 0)), dayPattern, m_locale));
        }
        m_twelveHours = !IcuDateFormat::uses24HourClock(m_locale);
        QStringList hours, minutes;
        // On a 12-hour clock index 0 reads "12", so the index equals the hour modulo 12.
        for (int h = 0; h < (m_twelveHours ? 12 : 24); ++h)
            hours << (m_twelveHours ? QString::number(h == 0 ? 12 : h) : QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0')));
        // Entry i stands for minute i times the step; a step of 15 gives 00, 15, 30 and 45.
        for (int m = 0; m < 60; m += m_step)
            minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        addColumn(QStringLiteral("date"), dates);
        addColumn(QStringLiteral("hour"), hours);
        addColumn(QStringLiteral("minute"), minutes);
        // The two sample hours only yield the locale's texts for morning, index 0, and afternoon,
        // index 1.
        if (m_twelveHours)
            addColumn(QStringLiteral("ampm"), {text(QDateTime(today, QTime(9, 0)), "a"), text(QDateTime(today, QTime(21, 0)), "a")});
    }
    qreal width = 2 * m_frame;
    for (DateSpinnerColumn* c : m_columns)
        width += c->width();
    setImplicitWidth(width);
    setImplicitHeight(m_rowHeight * visibleRows() + 2 * m_frame);
    // New wheels start at index 0, so they are positioned before the signal tells the layout about
    // them.
    showSelected();
    emit columnsChanged();
}

// Turns the selected date into wheel indexes. With a 12-hour clock and a step of 5, 15:40 puts
// hour on 3, minute on 8 and AM/PM on 1. Showing an index does not call back into the selection
// handler, so there is no loop.
void DateSpinner::showSelected()
{
    const QDate date = m_selected.date();
    const QTime time = m_selected.time();
    for (DateSpinnerColumn* c : m_columns) {
        const QString& n = c->name();
        if (n == u"month")
            c->show(date.month() - 1);
        else if (n == u"day")
            c->show(date.day() - 1);
        else if (n == u"year")
            c->show(date.year() - m_firstYear);
        else if (n == u"date")
            c->show(int(m_firstDay.daysTo(date)));
        else if (n == u"hour")
            c->show(m_twelveHours ? time.hour() % 12 : time.hour());
        else if (n == u"minute")
            c->show(time.minute() / m_step);
        else if (n == u"ampm")
            c->show(time.hour() >= 12 ? 1 : 0);
    }
}

// Ignores which wheel was turned and reads the date anew from the wheels, whose stored index is
// already updated when this runs.
void DateSpinner::onSelect(DateSpinnerColumn*, int)
{
    auto index = [this](const char* name) {
        DateSpinnerColumn* c = column(QLatin1String(name));
        return c ? c->currentIndex() : 0;
    };
    const QTime old = m_selected.time();
    QDateTime next;
    if (m_mode == Date) {
        const int year = m_firstYear + index("year");
        const int month = index("month") + 1;
        // With index 30 on the day wheel and April selected, the smaller of 31 and 30 is taken.
        // Without this the date would be invalid.
        const int day = std::min(index("day") + 1, QDate(year, month, 1).daysInMonth());
        next = QDateTime(QDate(year, month, day), old);
    } else {
        const QDate day = m_firstDay.addDays(index("date"));
        int hour = index("hour");
        // Index 3 with PM gives 15; index 0 gives midnight with AM and noon with PM.
        if (m_twelveHours)
            hour = hour % 12 + (index("ampm") == 1 ? 12 : 0);
        next = QDateTime(day, QTime(hour, index("minute") * m_step, old.second(), old.msec()));
    }
    // The wheels can be turned past a limit that falls within a year or a day, so the result is
    // limited here too.
    m_selected = clamped(next);
    // Snap the wheels to what was taken (a 31st in a 30-day month, a date beyond the range).
    showSelected();
    emit selectedDateChanged();
}
