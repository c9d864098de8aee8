/*
 * Passes an ImageButton's picture, caption and colour through to the layout without storing
 * copies. Each change of the host or of the skin's own size raises lookChanged, upon which the
 * bindings read everything again.
 */
#include "components/ButtonImageSkin.h"

#include <cmath>

ButtonImageSkin::ButtonImageSkin(QQuickItem* parent) : QQuickItem(parent) {}

void ButtonImageSkin::setHost(ImageButton* host)
{
    if (m_host == host)
        return;
    // The old host's signals are cut before the handles are overwritten, or it would go on
    // triggering this skin. Handles never connected are harmless here.
    for (auto& c : m_connections)
        disconnect(c);
    m_host = host;
    if (host) {
        m_connections[0] = connect(host, &ImageButton::sourceChanged, this, &ButtonImageSkin::lookChanged);
        m_connections[1] = connect(host, &ImageButton::labelChanged, this, &ButtonImageSkin::lookChanged);
        m_connections[2] = connect(host, &ImageButton::labelColorChanged, this, &ButtonImageSkin::lookChanged);
        m_connections[3] = connect(host, &ImageButton::layoutChanged, this, &ButtonImageSkin::lookChanged);
    }
    emit hostChanged();
    emit lookChanged();
}

void ButtonImageSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // labelRect depends on the size, not on the position, so a mere move raises nothing.
    if (newGeometry.size() != oldGeometry.size())
        emit lookChanged();
}

QRectF ButtonImageSkin::labelRect() const
{
    if (!m_host)
        return {};
    const QSizeF caption(m_host->labelWidth(), m_host->labelHeight());
    const QPointF at = labelPosition(size(), caption, m_host->labelLeftOffset(), m_host->labelTopPadding(),
                                     m_host->labelPaddingLeft(), m_host->labelPaddingTop());
    return QRectF(at, caption);
}

QPointF ButtonImageSkin::labelPosition(const QSizeF& skin, const QSizeF& caption, qreal leftOffset, qreal topPadding,
                                       qreal paddingLeft, qreal paddingTop)
{
    // NaN marks an unset style, so a left padding of 0 still counts as set and turns centring off.
    if (!std::isnan(paddingLeft))
        return QPointF(paddingLeft, std::isnan(paddingTop) ? 0 : paddingTop);
    const qreal offset = std::isnan(leftOffset) ? 0 : leftOffset;
    const qreal shift = std::isnan(topPadding) ? 0 : topPadding;
    // Skin 100 x 40, caption 60 x 20, offset 20, top padding 2: x = 20 + (100 - 20 - 60) / 2 = 30,
    // y = 10 + 2 = 12.
    return QPointF(offset + (skin.width() - offset - caption.width()) / 2, (skin.height() - caption.height()) / 2 + shift);
}
