#pragma once

#include "components/ButtonSkin.h"

#include <QFont>

// A button face drawn from rectangle layers: a base layer always, a highlight layer above it
// in "over" and "down", a disabled layer above it in "disabled", and the label on top in the
// heading face ("MyHeading", bold italic). Every state sets the label's colour itself, so a
// colour asked of the button never reaches it: white when up, grey (0x777777) when over or
// disabled, blue (0x005EB8) when down. No state changes the skin's opacity.
class DrawnButtonSkin : public ButtonSkin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A drawn skin is the main-menu or the secondary skin")
    Q_PROPERTY(bool highlightShown READ highlightShown NOTIFY lookChanged)
    Q_PROPERTY(bool disabledLayerShown READ disabledLayerShown NOTIFY lookChanged)
public:
    static constexpr QRgb UP_COLOR = 0xFFFFFF;
    static constexpr QRgb GREY_COLOR = 0x777777;
    static constexpr QRgb DOWN_COLOR = 0x005EB8;

    bool highlightShown() const;
    bool disabledLayerShown() const;
    QColor labelColor() const override;
    qreal disabledOpacity() const override { return 1.0; }

    // The heading face at a pixel size.
    static QFont headingFont(int pixelSize);

protected:
    explicit DrawnButtonSkin(QQuickItem* parent) : ButtonSkin(parent) {}
};

// The face of the home menu's buttons: its base and highlight layers are filled with the
// main-menu images (the iPad's larger ones under the style "mainMenuButtonIPad"), and the
// label's size follows the density. These values are bound: they follow the button's style
// name and the density whenever the skin looks again.
class MainMenuButtonSkin : public DrawnButtonSkin {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl baseImage READ baseImage NOTIFY lookChanged)
    Q_PROPERTY(QUrl highlightImage READ highlightImage NOTIFY lookChanged)
    // The highlight layer's picture: highlightImage while the layer shows, else none, so that
    // it is read when a button is first pressed, not at start.
    Q_PROPERTY(QUrl shownHighlightImage READ shownHighlightImage NOTIFY lookChanged)
    // The label's font: font() shrunk to the largest pixel size at which the label fits
    // between the content margins, but not below two thirds of it (a longer label is cut).
    Q_PROPERTY(QFont labelFont READ labelFont NOTIFY lookChanged)
public:
    explicit MainMenuButtonSkin(QQuickItem* parent = nullptr) : DrawnButtonSkin(parent) {}
    QUrl baseImage() const;
    QUrl highlightImage() const;
    QUrl shownHighlightImage() const { return highlightShown() ? highlightImage() : QUrl(); }
    QFont font() const override;
    QFont labelFont() const;
    QSizeF faceSize() const override;

private:
    bool iPadStyle() const;
};

// The secondary-button face: plain painted layers (MainMenu's structure without images).
class SecondaryButtonSkin : public DrawnButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SecondaryButtonSkin(QQuickItem* parent = nullptr) : DrawnButtonSkin(parent) {}
    QFont font() const override;
};
