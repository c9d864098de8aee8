/*
 * Lays out, positions and paints the bubble that shows a marker's title. Showing a marker copies
 * its title, disclosure flag and text size; placing combines these with the tip and the view width
 * into a stored layout, and painting draws from that layout. The window therefore has to be placed
 * after it is shown, and again whenever the map or the marker's picture moves, since showing alone
 * leaves the old geometry in force.
 */
#include "platform/tilemap/MapRollover.h"

#include "platform/tilemap/MapMarker.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont titleFont(int textSize)
{
    QFont font;
    // Qt does not accept a pixel size of zero or less. Measuring and painting share this font;
    // with two different ones the elided title would no longer fit its bubble.
    font.setPixelSize(std::max(1, textSize));
    font.setBold(true);
    return font;
}

} // namespace

MapRollover::Layout MapRollover::layoutFor(const QString& title, int textSize, bool disclosure, const QPointF& tip,
                                           qreal viewWidth)
{
    Layout l;
    const QFontMetricsF metrics(titleFont(textSize));
    l.padding = std::round(textSize * 0.6);
    l.tailHeight = std::round(textSize * 0.6);
    l.arrowWidth = disclosure ? std::round(textSize * 1.1) : 0;
    const qreal margin = 4;
    // At text size 13 with an arrow, the padding is 8 and the arrow 14, so a view 320 wide leaves
    // 320 - 8 - 16 - 14 = 282 for the title. The floor of one text size keeps the width positive
    // in a very narrow view.
    const qreal maxText = std::max<qreal>(textSize, viewWidth - 2 * margin - 2 * l.padding - l.arrowWidth);
    l.text = metrics.elidedText(title, Qt::ElideRight, maxText);
    const qreal width = std::ceil(metrics.horizontalAdvance(l.text)) + 2 * l.padding + l.arrowWidth;
    const qreal bubbleHeight = std::ceil(metrics.height()) + 2 * l.padding;
    qreal left = tip.x() - width / 2;
    // The left margin is applied last, so a bubble wider than the view runs over on the right and
    // keeps the start of the title visible.
    left = std::max(margin, std::min(left, viewWidth - margin - width));
    l.rect = QRectF(left, tip.y() - l.tailHeight - bubbleHeight, width, bubbleHeight + l.tailHeight);
    // The tail's base reaches tailHeight to either side of tailX, so this range keeps it under the
    // bubble even when the tip is near an edge of the view.
    l.tailX = std::clamp(tip.x() - left, l.tailHeight + 2, width - l.tailHeight - 2);
    return l;
}

MapRollover::MapRollover(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setVisible(false);
    setAntialiasing(true);
    setZ(10);
}

void MapRollover::setTextSize(int pixels)
{
    if (pixels <= 0 || pixels == m_textSize)
        return;
    m_textSize = pixels;
    emit textSizeChanged();
}

void MapRollover::hide()
{
    // The marker pointer turns null by itself when its marker is destroyed, so the window can
    // still be visible without one and then has to be closed too.
    if (!m_marker && !isVisible())
        return;
    m_marker = nullptr;
    m_title.clear();
    setVisible(false);
    emit markerChanged();
}

void MapRollover::showFor(MapMarker* marker)
{
    m_marker = marker;
    m_title = marker->rolloverTitle();
    m_disclosure = marker->rolloverDisclosure();
    setTextSize(marker->rolloverTextSize());
    setVisible(true);
    emit markerChanged();
}

void MapRollover::place(const QPointF& tip, qreal viewWidth)
{
    m_layout = layoutFor(m_title, m_textSize, m_disclosure, tip, viewWidth);
    setPosition(m_layout.rect.topLeft());
    setSize(m_layout.rect.size());
    update();
}

void MapRollover::paint(QPainter* p)
{
    const Layout& l = m_layout;
    const qreal w = l.rect.width();
    const qreal bubbleH = l.rect.height() - l.tailHeight;
    const qreal radius = std::min<qreal>(6, bubbleH / 3);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, w - 1, bubbleH - 1), radius, radius);
    QPainterPath tail;
    // The base starts one pixel inside the bubble's lower edge, so that united() merges both
    // shapes into one outline with no line between them.
    tail.moveTo(l.tailX - l.tailHeight, bubbleH - 1.5);
    tail.lineTo(l.tailX, l.rect.height() - 0.5);
    tail.lineTo(l.tailX + l.tailHeight, bubbleH - 1.5);
    tail.closeSubpath();
    path = path.united(tail);

    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(QPen(QColor(0x8a, 0x8f, 0x96), 1));
    p->setBrush(QColor(0xff, 0xff, 0xff, 0xf4));
    p->drawPath(path);

    p->setFont(titleFont(m_textSize));
    p->setPen(QColor(0x22, 0x26, 0x2b));
    const QRectF textRect(l.padding, 0, w - 2 * l.padding - l.arrowWidth, bubbleH);
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, l.text);
    if (l.arrowWidth > 0) {
        // A chevron: the window opens something.
        const qreal cx = w - l.padding - l.arrowWidth * 0.35;
        const qreal cy = bubbleH / 2;
        const qreal s = m_textSize * 0.28;
        p->setPen(QPen(QColor(0x1a, 0x5f, 0xb4), std::max<qreal>(1.5, m_textSize / 8.0), Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin));
        p->drawPolyline(QPolygonF({QPointF(cx - s, cy - 2 * s), QPointF(cx + s, cy), QPointF(cx - s, cy + 2 * s)}));
    }
}
