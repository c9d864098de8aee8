/*
 * Holds a picture and works out where its caption goes. The caption's position and size are not
 * stored: each read computes them from the label, font, item size and offsets. A change to any of
 * these must therefore send layoutChanged, or bindings keep old values. The picture itself sets
 * only the implicit size, through measure.
 */
#include "components/ImageButton.h"

#include "components/ButtonImageSkin.h"

#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <cmath>

ImageButton::ImageButton(QQuickItem* parent) : QQuickItem(parent)
{
    // Pixel sizes are whole numbers, so 25.5 is rounded to 26.
    m_font.setPixelSize(qRound(DPIUtil::getDPIValue({17, 25.5, 34})));
    m_font.setBold(true);
    // Going through the setter also measures the default picture.
    setSource(SkinImage::source(QStringLiteral("controls"), QStringLiteral("header_bg")));
}

void ImageButton::setSource(const QUrl& source)
{
    if (m_source == source)
        return;
    m_source = source;
    // Measured before the signal, so listeners find the new implicit size.
    measure();
    emit sourceChanged();
}

void ImageButton::setLabel(const QString& label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit labelChanged();
    emit layoutChanged();
}

void ImageButton::setFont(const QFont& font)
{
    if (m_font == font)
        return;
    m_font = font;
    emit layoutChanged();
}

void ImageButton::setLabelColor(const QColor& color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    emit labelColorChanged();
}

void ImageButton::setStyleValue(qreal& field, qreal value)
{
    // Not-a-number never equals itself; without the second test, unsetting an unset value would
    // signal a change every time.
    if (field == value || (std::isnan(field) && std::isnan(value)))
        return;
    field = value;
    emit layoutChanged();
}

void ImageButton::setLabelLeftOffset(qreal value) { setStyleValue(m_leftOffset, value); }
void ImageButton::setLabelTopPadding(qreal value) { setStyleValue(m_topPadding, value); }
void ImageButton::setLabelPaddingLeft(qreal value) { setStyleValue(m_paddingLeft, value); }
void ImageButton::setLabelPaddingTop(qreal value) { setStyleValue(m_paddingTop, value); }

qreal ImageButton::labelWidth() const { return m_label.isEmpty() ? 0 : QFontMetricsF(m_font).horizontalAdvance(m_label); }
qreal ImageButton::labelHeight() const { return QFontMetricsF(m_font).height(); }

qreal ImageButton::labelX() const
{
    // An unset m_paddingLeft is passed on as not-a-number; labelY passes the same arguments, so
    // both coordinates belong to one point.
    return ButtonImageSkin::labelPosition(size(), QSizeF(labelWidth(), labelHeight()), m_leftOffset, m_topPadding,
                                          m_paddingLeft, m_paddingTop).x();
}

qreal ImageButton::labelY() const
{
    return ButtonImageSkin::labelPosition(size(), QSizeF(labelWidth(), labelHeight()), m_leftOffset, m_topPadding,
                                          m_paddingLeft, m_paddingTop).y();
}

void ImageButton::measure()
{
    const QSizeF size = SkinImage::displaySize(m_source);
    // A picture without a valid size leaves the previous implicit size in place.
    if (size.isValid())
        setImplicitSize(size.width(), size.height());
}

void ImageButton::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Caption positions are relative to the item, so a move alone changes nothing.
    if (newGeometry.size() != oldGeometry.size())
        emit layoutChanged();
}
