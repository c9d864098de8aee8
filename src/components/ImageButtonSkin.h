#pragma once

#include "components/ButtonSkin.h"

// A button face of one image per state (the images that the button's style names for "up",
// "over", "down" and "disabled"), the icon and label in front of it; the whole skin at half
// opacity when disabled. The image is stretched between its end slices over the button
// (ImageButtonSkin.qml).
class ImageButtonSkin : public ButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ImageButtonSkin(QQuickItem* parent = nullptr) : ButtonSkin(parent) {}
};

// The same parts, states and values as ImageButtonSkin; the state's image is shown at its own
// size, centred on the button, with the icon and label centred over it
// (ImageButtonCenterSkin.qml). For square faces and icon-only buttons.
class ImageButtonCenterSkin : public ButtonSkin {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QSizeF imageSize READ faceSize NOTIFY lookChanged)
public:
    explicit ImageButtonCenterSkin(QQuickItem* parent = nullptr) : ButtonSkin(parent) {}
};
