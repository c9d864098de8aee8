#pragma once

#include "core/components/DatePanel.h"

#include <QtQml/qqmlregistration.h>

// The date picker placed inside a screen's own layout: a bar with a cancel and a done button
// above a spinner in its date mode. Layout: DateSelector.qml.
class DateSelector : public DatePanel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit DateSelector(QQuickItem* parent = nullptr) : DatePanel(parent) {}
};
