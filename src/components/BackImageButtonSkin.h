#pragma once

#include "components/ButtonSkin.h"

// The skin of the back button: its face image per state (the normal back-button image when
// up or disabled, the highlighted one when over or down), the white label in front, half
// opacity when disabled, at least 21 x 21.
class BackImageButtonSkin : public ButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit BackImageButtonSkin(QQuickItem* parent = nullptr) : ButtonSkin(parent) {}
};
