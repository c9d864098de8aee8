/*
 * Derives the colours, visibility and size of a check box from its host's state text. A change of
 * the host's check state, symbol colour or label runs refresh(), which writes the measured size
 * into the host and then emits lookChanged, so that bindings read the getters again. The
 * state-dependent getters work out their value from stateGroups() on each call; no look is stored.
 * The tick is a separate painted item that knows only its fill colour and its own size.
 */
#include "components/WhiteCheckBoxSkin.h"

#include "platform/foundation/DPIUtil.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

QColor withAlpha(QRgb rgb, qreal alpha)
{
    // fromRgb() ignores the alpha byte and gives an opaque colour, so the constants are written as
    // 0xRRGGBB and the alpha is set on its own.
    QColor c = QColor::fromRgb(rgb);
    c.setAlphaF(float(alpha));
    return c;
}

const QRgb WHITE = 0xFFFFFF;

} // namespace

WhiteCheckBoxSkin::WhiteCheckBoxSkin(QQuickItem* parent) : QQuickItem(parent) {}

void WhiteCheckBoxSkin::setHost(CustomCheckBox* host)
{
    if (m_host == host)
        return;
    // Without this the old host would go on refreshing a skin that no longer belongs to it.
    // Disconnecting an empty connection does nothing, so the loop also holds for the first host
    // and after a null one.
    for (auto& c : m_connections)
        disconnect(c);
    m_host = host;
    if (host) {
        m_connections[0] = connect(host, &CustomCheckBox::checkStateChanged, this, &WhiteCheckBoxSkin::refresh);
        m_connections[1] = connect(host, &CustomCheckBox::symbolColorChanged, this, &WhiteCheckBoxSkin::refresh);
        m_connections[2] = connect(host, &IconButton::labelChanged, this, &WhiteCheckBoxSkin::refresh);
    }
    emit hostChanged();
    refresh();
}

void WhiteCheckBoxSkin::refresh()
{
    // With no host there is nothing to size, but the signal below still goes out, so the layout
    // returns to the "up" look and an empty label.
    if (m_host) {
        const QSizeF size = measuredSize();
        m_host->setImplicitWidth(size.width());
        m_host->setImplicitHeight(size.height());
    }
    emit lookChanged();
}

QString WhiteCheckBoxSkin::currentState() const { return m_host ? m_host->checkState() : QStringLiteral("up"); }

QStringList WhiteCheckBoxSkin::stateGroups() const
{
    const QString state = currentState();
    QStringList groups;
    // Selection is tested apart from the rest, so a state can be in two groups: "downAndSelected"
    // gives selectedStates and downStates, "upAndSelected" only selectedStates, and "up" an empty
    // list.
    if (state.endsWith(QLatin1String("AndSelected")))
        groups << QStringLiteral("selectedStates");
    if (state.startsWith(QLatin1String("over")))
        groups << QStringLiteral("overStates");
    else if (state.startsWith(QLatin1String("down")))
        groups << QStringLiteral("downStates");
    else if (state.startsWith(QLatin1String("disabled")))
        groups << QStringLiteral("disabledStates");
    return groups;
}

QColor WhiteCheckBoxSkin::outerTop() const
{
    return inGroup(QStringLiteral("downStates")) ? withAlpha(WHITE, 0) : withAlpha(0xA9B4C0, 1);
}

QColor WhiteCheckBoxSkin::outerBottom() const
{
    return inGroup(QStringLiteral("downStates")) ? withAlpha(WHITE, 0.57) : withAlpha(0x7C8895, 1);
}

QColor WhiteCheckBoxSkin::faceTop() const
{
    const bool white = inGroup(QStringLiteral("overStates")) || inGroup(QStringLiteral("downStates"));
    return white ? withAlpha(WHITE, 1) : withAlpha(0xF4F6F8, 1);
}

QColor WhiteCheckBoxSkin::faceBottom() const
{
    const bool white = inGroup(QStringLiteral("overStates")) || inGroup(QStringLiteral("downStates"));
    return white ? withAlpha(WHITE, 1) : withAlpha(0xD6DCE3, 1);
}

QColor WhiteCheckBoxSkin::faceHighlight() const
{
    return withAlpha(WHITE, inGroup(QStringLiteral("downStates")) ? 0 : 0.45);
}

QColor WhiteCheckBoxSkin::innerHighlightTop() const
{
    return withAlpha(WHITE, inGroup(QStringLiteral("overStates")) ? 0.33 : 0.85);
}

QColor WhiteCheckBoxSkin::innerHighlightBottom() const
{
    return withAlpha(WHITE, inGroup(QStringLiteral("overStates")) ? 0.0396 : 0.2);
}

QColor WhiteCheckBoxSkin::borderTop() const
{
    return withAlpha(0x4A5563, inGroup(QStringLiteral("downStates")) ? 0.6375 : 0.75);
}

QColor WhiteCheckBoxSkin::borderBottom() const
{
    return withAlpha(0x4A5563, inGroup(QStringLiteral("downStates")) ? 0.85 : 1.0);
}

QColor WhiteCheckBoxSkin::checkMarkFill() const { return m_host ? m_host->symbolColor() : QColor(Qt::black); }

QString WhiteCheckBoxSkin::label() const { return m_host ? m_host->label() : QString(); }

qreal WhiteCheckBoxSkin::labelPixelSize() const { return DPIUtil::getDPIValue({14, 21, 28}); }

qreal WhiteCheckBoxSkin::boxSize() const { return DPIUtil::getDPIValue({20, 30, 40, 40}); }

qreal WhiteCheckBoxSkin::labelGap() const { return DPIUtil::getDPIValue({6, 9, 12, 12}); }

QSizeF WhiteCheckBoxSkin::measuredSize() const
{
    const QString text = label();
    if (text.isEmpty())
        return {boxSize(), boxSize()};
    QFont font;
    font.setPixelSize(int(labelPixelSize()));
    const QFontMetricsF metrics(font);
    // With a box of 20, a gap of 6 and a text 50 wide and 16 high, the result is 76 x 20; the text
    // sets the height only once it is taller than the box.
    return {boxSize() + labelGap() + metrics.horizontalAdvance(text), qMax(boxSize(), metrics.height())};
}

CheckMarkPath::CheckMarkPath(QQuickItem* parent) : QQuickPaintedItem(parent) { setAntialiasing(true); }

void CheckMarkPath::setFill(const QColor& color)
{
    if (m_fill == color)
        return;
    m_fill = color;
    emit fillChanged();
    // A painted item keeps its last drawing until update() asks for a new one.
    update();
}

void CheckMarkPath::paint(QPainter* painter)
{
    // A tick in a 20 x 20 view box, scaled to the item.
    QPainterPath path;
    path.moveTo(3.0, 10.5);
    path.lineTo(5.6, 7.9);
    path.lineTo(8.4, 10.7);
    path.lineTo(15.2, 2.6);
    path.lineTo(17.8, 4.9);
    path.lineTo(8.6, 15.8);
    path.closeSubpath();
    painter->setRenderHint(QPainter::Antialiasing);
    // Each axis is scaled on its own, so the tick stretches with an item that is not square: in a
    // 40 x 30 item the first point (3, 10.5) lands at (6, 15.75).
    painter->scale(width() / 20.0, height() / 20.0);
    painter->fillPath(path, m_fill);
}
