#pragma once

#include "components/ButtonSkin.h"

#include <QList>

// A button face of three images of one colour: the front image at the left end, the middle
// image repeated between the ends, the back image at the right end, and the button's label
// over them. The images are the same in every state; in "disabled" the whole skin is drawn
// at half opacity. The images live in the skin area "buttons" (ThreePartsButtonSkin.qml
// draws them). The members differ only in their images.
class ThreePartsButtonSkin : public ButtonSkin {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A three-part skin is one of its coloured members")
    Q_PROPERTY(QUrl leftImage READ leftImage NOTIFY lookChanged)
    Q_PROPERTY(QUrl middleImage READ middleImage NOTIFY lookChanged)
    Q_PROPERTY(QUrl rightImage READ rightImage NOTIFY lookChanged)
    Q_PROPERTY(qreal leftWidth READ leftWidth NOTIFY lookChanged)
    Q_PROPERTY(qreal rightWidth READ rightWidth NOTIFY lookChanged)
public:
    QUrl leftImage() const;
    QUrl middleImage() const;
    QUrl rightImage() const;
    qreal leftWidth() const;
    qreal rightWidth() const;
    QSizeF faceSize() const override;

    // The image names: <prefix>front, <prefix>middle, <prefix>back.
    QString imagePrefix() const { return m_prefix; }
    QList<int> imageDensities() const { return m_densities; }

protected:
    ThreePartsButtonSkin(const QString& prefix, const QList<int>& densities, QQuickItem* parent);

private:
    QUrl part(const char* name) const;

    QString m_prefix;
    QList<int> m_densities;
};

class ThreePartsBlueButtonSkin : public ThreePartsButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ThreePartsBlueButtonSkin(QQuickItem* parent = nullptr)
        : ThreePartsButtonSkin(QStringLiteral("button_blue_"), {160, 320}, parent) {}
};

class ThreePartsGreenButtonSkin : public ThreePartsButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ThreePartsGreenButtonSkin(QQuickItem* parent = nullptr)
        : ThreePartsButtonSkin(QStringLiteral("button_green_"), {160, 320}, parent) {}
};

class ThreePartsRedButtonSkin : public ThreePartsButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ThreePartsRedButtonSkin(QQuickItem* parent = nullptr)
        : ThreePartsButtonSkin(QStringLiteral("button_red_"), {160, 320}, parent) {}
};

class ThreePartsBackButtonSkin : public ThreePartsButtonSkin {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ThreePartsBackButtonSkin(QQuickItem* parent = nullptr)
        : ThreePartsButtonSkin(QStringLiteral("back_button_"), {160, 240, 320}, parent) {}
};
