#pragma once

#include "events/AirlineSelectorEvent.h"

#include <QQuickItem>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The airline picker: a panel over its whole parent with, at its bottom, a bar holding a
// cancel and a done button above a spinner of the airline table's rows (by name, in table
// order). The spinner always has a selected row: the first until the customer turns it or a
// code is preselected. Done sends "done" with the selected row's name and code, cancel sends
// "cancel"; the panel neither hides nor resets itself: its owner removes it on either.
// Layout: AirlineSelector.qml (its wheel reports turns through wheelMoved).
class AirlineSelector : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList airlines READ airlines CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    // Writing selects the first row of that code and keeps the selection when no row has it;
    // reading gives the selected row's code.
    Q_PROPERTY(QString selectedAirlineCode READ selectedAirlineCode WRITE setSelectedAirlineCode NOTIFY
                   selectedIndexChanged)
    Q_PROPERTY(QString selectedAirline READ selectedAirline NOTIFY selectedIndexChanged)
    Q_PROPERTY(qreal padding READ padding CONSTANT)
    Q_PROPERTY(qreal barHeight READ barHeight CONSTANT)
    Q_PROPERTY(qreal rowHeight READ rowHeight CONSTANT)
    Q_PROPERTY(int visibleRows READ visibleRows CONSTANT)
    Q_PROPERTY(qreal fontSize READ fontSize CONSTANT)
public:
    explicit AirlineSelector(QQuickItem* parent = nullptr);

    QVariantList airlines() const;
    int selectedIndex() const { return m_index; }
    // Out-of-range places are ignored.
    void setSelectedIndex(int index);
    QString selectedAirlineCode() const;
    void setSelectedAirlineCode(const QString& code);
    QString selectedAirline() const;

    qreal padding() const { return 10; }
    qreal barHeight() const;
    qreal rowHeight() const;
    int visibleRows() const { return 5; }
    qreal fontSize() const;

    // The wheel of the layout came to rest on a row (or was set there).
    Q_INVOKABLE void wheelMoved(int index);
    // The two buttons of the layout.
    Q_INVOKABLE void doneHandler();
    Q_INVOKABLE void cancelHandler();

signals:
    void selectedIndexChanged();
    void done(const AirlineSelectorEvent& event);
    void cancel(const AirlineSelectorEvent& event);

private:
    int m_index = 0;
};
