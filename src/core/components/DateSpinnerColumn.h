#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <functional>

class DateSpinner;
Q_MOC_INCLUDE("core/components/DateSpinner.h")

// One wheel of a DateSpinner: its entries, the entry it shows, and its width. The layout's
// wheel shows `items` at `currentIndex` and hands the customer's turns to `select`.
class DateSpinnerColumn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Wheels are made by their DateSpinner")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QStringList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    Q_PROPERTY(qreal width READ width NOTIFY itemsChanged)
    // Whether turning past the last entry comes round to the first (hours, minutes, months,
    // days of the month), or stops (dates, years, AM/PM).
    Q_PROPERTY(bool wraps READ wraps CONSTANT)
    // The spinner the wheel belongs to, whose row height, visible rows and font it shows.
    Q_PROPERTY(DateSpinner* spinner READ spinner CONSTANT)
public:
    DateSpinnerColumn(const QString& name, std::function<void(DateSpinnerColumn*, int)> onSelect, QObject* parent);

    QString name() const { return m_name; }
    QStringList items() const { return m_items; }
    int currentIndex() const { return m_index; }
    qreal width() const { return m_width; }
    bool wraps() const;
    DateSpinner* spinner() const;

    void setItems(const QStringList& items, qreal width);
    // Shows an entry (the spinner's own choice, not the customer's).
    void show(int index);
    // The customer turned the wheel to `index`.
    Q_INVOKABLE void select(int index);
    // The layout's wheel reports its position: taken while the customer drags or flicks it
    // and when that movement ends; ignored while the wheel only glides to an entry that
    // the spinner chose.
    Q_INVOKABLE void wheelMoved(int index, bool moving);
    // The layout's wheel for this column: the spinner's own choices are put on it at once,
    // without gliding through the entries between.
    Q_INVOKABLE void attachWheel(QQuickItem* wheel);

signals:
    void itemsChanged();
    void currentIndexChanged();

private:
    QString m_name;
    QStringList m_items;
    int m_index = 0;
    qreal m_width = 0;
    bool m_userMoving = false;
    QPointer<QQuickItem> m_wheel;

    void putOnWheel();
    std::function<void(DateSpinnerColumn*, int)> m_onSelect;
};
