#pragma once

#include "core/components/DateSpinnerColumn.h"

#include <QDateTime>
#include <QFont>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A date spinner: side-by-side wheels for a date (month, day and year, in the locale's
// order) or, in the date-and-time mode, for a day (a weekday-and-date text, "Today" for
// today), the hour, the minute and, on a 12-hour clock, AM/PM. The locale is the app's
// English form of dates (IcuDateFormat::DISPLAY_LOCALE) unless `locale` is set, whatever
// the device's. `selectedDate` is what the
// wheels show; turning a wheel changes it, keeping the fields of the other wheels and the
// seconds of the date last set. A day beyond the month's end shows the month's last day.
//
// Range: `minDate` and `maxDate` when set; otherwise, by mode, from a hundred years back to
// fifty years ahead (date) or from a year back to two years ahead (date and time), always
// wide enough for the date set. `minuteStepSize` (default 1) spaces the minute wheel; a set
// minute between two steps shows, and reads, as the step below it.
//
// Layout: DateSpinner.qml, one wheel per entry of `columns`.
class DateSpinner : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DisplayMode displayMode READ displayMode WRITE setDisplayMode NOTIFY columnsChanged)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate WRITE setSelectedDate NOTIFY selectedDateChanged)
    Q_PROPERTY(QDateTime minDate READ minDate WRITE setMinDate NOTIFY rangeChanged)
    Q_PROPERTY(QDateTime maxDate READ maxDate WRITE setMaxDate NOTIFY rangeChanged)
    Q_PROPERTY(int minuteStepSize READ minuteStepSize WRITE setMinuteStepSize NOTIFY rangeChanged)
    Q_PROPERTY(QString locale READ locale WRITE setLocale NOTIFY columnsChanged)
    Q_PROPERTY(QQmlListProperty<DateSpinnerColumn> columns READ columnList NOTIFY columnsChanged)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(int visibleRows READ visibleRows CONSTANT)
    Q_PROPERTY(qreal frameWidth READ frameWidth CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
public:
    enum DisplayMode { Date, DateAndTime };
    Q_ENUM(DisplayMode)

    explicit DateSpinner(QQuickItem* parent = nullptr);

    DisplayMode displayMode() const { return m_mode; }
    void setDisplayMode(DisplayMode mode);
    QDateTime selectedDate() const { return m_selected; }
    void setSelectedDate(const QDateTime& date);
    QDateTime minDate() const { return m_min; }
    void setMinDate(const QDateTime& date);
    QDateTime maxDate() const { return m_max; }
    void setMaxDate(const QDateTime& date);
    int minuteStepSize() const { return m_step; }
    void setMinuteStepSize(int step);
    QString locale() const { return m_locale; }
    void setLocale(const QString& locale);
    QList<DateSpinnerColumn*> columns() const { return m_columns; }
    QQmlListProperty<DateSpinnerColumn> columnList();
    qreal rowHeight() const { return m_rowHeight; }
    int visibleRows() const { return 3; }
    qreal frameWidth() const { return m_frame; }
    QFont font() const { return m_font; }

    // The wheel of a name: "month", "day", "year" (date mode); "date", "hour", "minute",
    // "ampm" (date-and-time mode). None when the mode has no such wheel.
    DateSpinnerColumn* column(const QString& name) const;

signals:
    void selectedDateChanged();
    void rangeChanged();
    void columnsChanged();

private:
    void rebuild();
    void showSelected();
    void onSelect(DateSpinnerColumn* column, int index);
    QDateTime clamped(const QDateTime& date) const;
    QDateTime snapped(const QDateTime& date) const;
    DateSpinnerColumn* addColumn(const QString& name, const QStringList& items);

    DisplayMode m_mode = Date;
    QDateTime m_selected;
    QDateTime m_min, m_max;
    int m_step = 1;
    QString m_locale;
    QList<DateSpinnerColumn*> m_columns;
    // The range the wheels cover.
    int m_firstYear = 0;
    QDate m_firstDay;
    int m_dayCount = 0;
    bool m_twelveHours = true;
    qreal m_rowHeight = 0;
    qreal m_frame = 0;
    QFont m_font;
};
