/*
 * Turns the prefix and density list given at construction into the three image URLs of a button
 * face. The widths and the face size are taken from those images on each call.
 */
#include "components/ThreePartsButtonSkin.h"

#include "core/util/SkinImage.h"

ThreePartsButtonSkin::ThreePartsButtonSkin(const QString& prefix, const QList<int>& densities, QQuickItem* parent)
    : ButtonSkin(parent), m_prefix(prefix), m_densities(densities)
{
}

QUrl ThreePartsButtonSkin::part(const char* name) const
{
    return SkinImage::source(QStringLiteral("buttons"), m_prefix + QLatin1String(name), m_densities);
}

QUrl ThreePartsButtonSkin::leftImage() const { return part("front"); }
QUrl ThreePartsButtonSkin::middleImage() const { return part("middle"); }
QUrl ThreePartsButtonSkin::rightImage() const { return part("back"); }
qreal ThreePartsButtonSkin::leftWidth() const { return SkinImage::displaySize(leftImage()).width(); }
qreal ThreePartsButtonSkin::rightWidth() const { return SkinImage::displaySize(rightImage()).width(); }

QSizeF ThreePartsButtonSkin::faceSize() const
{
    const QSizeF middle = SkinImage::displaySize(middleImage());
    // The middle image adds no width, since it only fills the space between the ends; it alone
    // sets the height.
    return QSizeF(leftWidth() + rightWidth(), middle.height());
}
