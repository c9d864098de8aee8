#pragma once

#include "core/components/DatePanel.h"

#include <QtQml/qqmlregistration.h>

// The date-and-time picker the search form shows as a pop-up over the whole application:
// the cancel and done buttons above a spinner in its date-and-time mode. Right after the
// first fitting (from the event loop, once the height includes the scaled spinner) it docks
// itself: its bottom edge goes onto the application's bottom edge. Its horizontal place
// and, on later showings, its vertical place are left as they are.
// Layout: DateTimeSelector.qml.
class DateTimeSelector : public DatePanel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DateTimeSelector(QQuickItem* parent = nullptr) : DatePanel(parent) {}

protected:
    void onCreationCompleteHandler() override;
    // Puts the panel's bottom edge on the application's bottom edge.
    virtual void positionTheGroup();
};
