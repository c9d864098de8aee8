#pragma once

#include "components/IconButton.h"

// The "Back" button of a screen's action bar: style "backButton", always white text, drawn by
// BackImageButtonSkin (BackButton.qml). A screen wires `clicked` to its goBack.
class BackButton : public IconButton {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackButton(QQuickItem* parent = nullptr);

    QColor textColor() const override { return QColor(0xFFFFFF); }
    // The colour is fixed: a colour set on the back button is ignored.
    void setTextColor(const QColor&) override {}
};
