/*
 * Supplies the measures, images and painting for a spinner frame and for the single wheels inside
 * it. The frame skin picks its metrics by density when it is made, and its rectangles are then
 * computed on request from those metrics and the current size, with layoutChanged telling the
 * bindings to read them again. The wheel skin paints itself directly from a fixed table of
 * gradient stops.
 */
#include "components/SpinnerSkin.h"

#include "core/util/SkinDensity.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

static const QString kArea = QStringLiteral("spinner");

CustomDateSpinnerSkin::CustomDateSpinnerSkin(QQuickItem* parent) : QQuickItem(parent)
{
    m_density = SkinDensity::containerDensity();
    // The three values are for 160, 240 and 320 dpi, in that order.
    m_radius = SkinDensity::pick(m_density, 5, 8, 10);
    m_border = SkinDensity::pick(m_density, 1, 1, 2);
    m_indicator = SkinDensity::pick(m_density, 48, 72, 96);
}

QUrl CustomDateSpinnerSkin::backgroundSymbol() const
{
    return SkinDensity::image(kArea, QStringLiteral("SpinnerListContainerBackground"), m_density);
}

QUrl CustomDateSpinnerSkin::shadowSymbol() const
{
    return SkinDensity::image(kArea, QStringLiteral("SpinnerListContainerShadow"), m_density);
}

QUrl CustomDateSpinnerSkin::selectionIndicatorSymbol() const
{
    return SkinDensity::image(kArea, QStringLiteral("SpinnerListContainerSelectionIndicator"), m_density);
}

void CustomDateSpinnerSkin::setContent(QQuickItem* content)
{
    if (m_content == content)
        return;
    m_content = content;
    adopt();
    emit contentChanged();
}

void CustomDateSpinnerSkin::setContentGroup(QQuickItem* group)
{
    m_contentGroup = group;
    adopt();
    emit contentChanged();
}

// Content and group can arrive in either order, so both setters call this and it does nothing
// until both are there. The parent check keeps a repeated call from moving content that is already
// in place.
void CustomDateSpinnerSkin::adopt()
{
    if (m_content && m_contentGroup && m_content->parentItem() != m_contentGroup) {
        m_content->setParentItem(m_contentGroup);
        m_content->setPosition(QPointF(0, 0));
    }
}

// Leaves room for the band and four borders: at 320 a height of 60 is laid out as 96 + 4 x 2 =
// 104. The rectangles below use this height rather than height(), so they can reach past a very
// low item.
qreal CustomDateSpinnerSkin::layoutHeight() const { return std::max(height(), m_indicator + 4 * m_border); }

QRectF CustomDateSpinnerSkin::contentRect() const
{
    const qreal t = m_border;
    return QRectF(t, t, width() - 2 * t, layoutHeight() - 2 * t);
}

QRectF CustomDateSpinnerSkin::backgroundRect() const
{
    const qreal t = m_border;
    return QRectF(t, 0, width() - 2 * t, layoutHeight());
}

QRectF CustomDateSpinnerSkin::shadowRect() const
{
    const qreal t = m_border;
    return QRectF(2 * t, t, width() - 4 * t, layoutHeight() - 2 * t);
}

QRectF CustomDateSpinnerSkin::selectionIndicatorRect() const
{
    // Rounded down to keep the band on a whole unit: with a height of 105 and a band of 96, 4.5
    // becomes 4.
    return QRectF(0, std::floor((layoutHeight() - m_indicator) / 2), width(), m_indicator);
}

void CustomDateSpinnerSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // The rectangles are in the skin's own coordinates, so a mere move does not affect them.
    if (newGeometry.size() != oldGeometry.size())
        emit layoutChanged();
}

CustomSpinnerListSkin::CustomSpinnerListSkin(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    m_border = SkinDensity::pick(SkinDensity::containerDensity(), 1, 1, 2);
}

QList<QPair<qreal, QRgb>> CustomSpinnerListSkin::gradientStops()
{
    return {{0, 0x58687B},    {15, 0x58687B},  {41, 0x718591},  {71.5, 0xACBCBF},
            {127.5, 0xCED9DA}, {215, 0xAFBEC2}, {234.5, 0x64747A}, {255, 0x64747A}};
}

void CustomSpinnerListSkin::paint(QPainter* painter)
{
    const qreal w = width();
    const qreal h = height();
    const qreal t = m_border;
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(Qt::black));
    painter->drawRect(QRectF(0, 0, t, h));
    painter->drawRect(QRectF(w - t, 0, t, h));
    // One gradient over the whole list, top to bottom: both bars share its colours.
    QLinearGradient gradient(0, 0, 0, h);
    // Stops are stored on a 0 to 255 scale while QLinearGradient takes 0 to 1, so 127.5 lands at
    // 0.5. The colours have no alpha byte; fromRgb ignores alpha and makes them opaque.
    for (const auto& [ratio, colour] : gradientStops())
        gradient.setColorAt(ratio / 255.0, QColor::fromRgb(colour));
    painter->setBrush(gradient);
    painter->drawRect(QRectF(t, -1, 2 * t, h));
    painter->drawRect(QRectF(w - 3 * t, 0, 2 * t, h));
}
