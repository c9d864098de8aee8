/*
 * Turns an IconButton's state and style into the values the layout binds to and into the button's
 * implicit size. Nothing is cached here: the getters look the style up again by the host's style
 * name. Five host signals lead to refresh, which sets the opacity, writes the measured size to the
 * host and then emits lookChanged so that bindings read again. Without a host the default style
 * and the state "up" apply.
 */
#include "components/ButtonSkin.h"

#include "components/ButtonStyleSheet.h"
#include "core/util/SkinImage.h"
#include "platform/foundation/DPIUtil.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

ButtonSkin::ButtonSkin(QQuickItem* parent) : QQuickItem(parent) {}

void ButtonSkin::setHost(IconButton* host)
{
    if (m_host == host)
        return;
    // The old connections go first, or a button this skin has left would still trigger refresh. On
    // the first call they are empty and disconnecting them does nothing.
    for (auto& c : m_connections)
        disconnect(c);
    m_host = host;
    if (host) {
        m_connections[0] = connect(host, &IconButton::labelChanged, this, &ButtonSkin::refresh);
        m_connections[1] = connect(host, &IconButton::iconChanged, this, &ButtonSkin::refresh);
        m_connections[2] = connect(host, &IconButton::styleNameChanged, this, &ButtonSkin::refresh);
        m_connections[3] = connect(host, &IconButton::textColorChanged, this, &ButtonSkin::refresh);
        m_connections[4] = connect(host, &IconButton::skinStateChanged, this, &ButtonSkin::refresh);
    }
    emit hostChanged();
    refresh();
}

void ButtonSkin::refresh()
{
    setOpacity(currentState() == u"disabled" ? disabledOpacity() : 1.0);
    if (m_host) {
        const QSizeF size = measuredSize();
        // Only the implicit size is written, so a width or height set explicitly on the button
        // still wins.
        m_host->setImplicitWidth(size.width());
        m_host->setImplicitHeight(size.height());
    }
    emit lookChanged();
}

void ButtonSkin::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // contentWidth depends on the skin's width; a mere move changes no bound value.
    if (newGeometry.size() != oldGeometry.size())
        emit lookChanged();
}

QString ButtonSkin::currentState() const { return m_host ? m_host->skinState() : QStringLiteral("up"); }

static ButtonStyle styleOf(const IconButton* host)
{
    return ButtonStyleSheet::style(host ? host->styleName() : QString());
}

QUrl ButtonSkin::image() const
{
    const ButtonStyle s = styleOf(m_host);
    const QString state = currentState();
    // Any state name other than these three draws the up image.
    const QString& name = state == u"down" ? s.downImage
        : state == u"over"                 ? s.overImage
        : state == u"disabled"             ? s.disabledImage
                                           : s.upImage;
    return SkinImage::source(s.area, name, s.imageDensities);
}

qreal ButtonSkin::sliceLeft() const { return DPIUtil::getDPIValue(styleOf(m_host).sliceLeft); }
qreal ButtonSkin::sliceRight() const { return DPIUtil::getDPIValue(styleOf(m_host).sliceRight); }

QUrl ButtonSkin::iconSource() const
{
    if (m_host && !m_host->icon().isEmpty())
        return m_host->icon();
    const ButtonStyle s = styleOf(m_host);
    return SkinImage::source(s.area, s.icon, s.iconDensities);
}

QSizeF ButtonSkin::iconSize() const { return SkinImage::displaySize(iconSource()); }

QString ButtonSkin::label() const { return m_host ? m_host->label() : QString(); }

QColor ButtonSkin::labelColor() const { return m_host ? m_host->textColor() : styleOf(nullptr).textColor; }

QFont ButtonSkin::font() const
{
    const ButtonStyle s = styleOf(m_host);
    QFont f;
    // QFont accepts only pixel sizes above 0, hence the floor of 1.
    f.setPixelSize(qMax(1, qRound(DPIUtil::getDPIValue(s.fontSize))));
    f.setBold(s.bold);
    return f;
}

qreal ButtonSkin::iconGap() const
{
    // The gap separates icon from label, so either one alone gets none.
    return iconSource().isEmpty() || label().isEmpty() ? 0 : DPIUtil::getDPIValue(styleOf(m_host).iconGap);
}

qreal ButtonSkin::contentX() const { return DPIUtil::getDPIValue(styleOf(m_host).paddingLeft); }

qreal ButtonSkin::contentWidth() const
{
    const ButtonStyle s = styleOf(m_host);
    // A skin 30 wide with paddings of 20 on each side gives 0, not -10.
    return qMax(0.0, width() - DPIUtil::getDPIValue(s.paddingLeft) - DPIUtil::getDPIValue(s.paddingRight));
}

QSizeF ButtonSkin::measuredSize() const
{
    const ButtonStyle s = styleOf(m_host);
    const QSizeF face = faceSize();
    const QSizeF icon = iconSize();
    const QFontMetricsF metrics(font());
    const QString text = label();
    // Two units more than the advance: room for a slanted face's overhang and rounding.
    const qreal textWidth = text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 2;
    const qreal textHeight = text.isEmpty() ? 0 : metrics.height();
    // Example with paddings 10 and 10, vertical padding 6 and gap 6: a 20 x 20 icon and a label of
    // advance 50 and height 17 give 20 + 6 + 52 = 78 of content, so 98 x 32. A face of 120 x 30
    // would raise that to 120 x 32.
    const qreal contentW = icon.width() + iconGap() + textWidth;
    const qreal contentH = qMax(icon.height(), textHeight);
    const qreal w = DPIUtil::getDPIValue(s.paddingLeft) + contentW + DPIUtil::getDPIValue(s.paddingRight);
    const qreal h = contentH + 2 * DPIUtil::getDPIValue(s.paddingVertical);
    return QSizeF(std::ceil(std::max({minimumWidth(), face.width(), w})),
                  std::ceil(std::max({minimumHeight(), face.height(), h})));
}

QSizeF ButtonSkin::faceSize() const { return SkinImage::displaySize(image()); }
