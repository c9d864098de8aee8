#include "renderer/DeleteableItemRenderer.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/gesture/SwipeGesture.h"
#include "views/QuorvelView.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>

namespace {
const QString kPaddingRight = QStringLiteral("paddingRight");
}

DeleteableItemRenderer::DeleteableItemRenderer(QQuickItem* parent) : HTMLIconItemRenderer(parent)
{
    connect(this, &HTMLIconItemRenderer::partsChanged, this, &DeleteableItemRenderer::limitMessageLines);
    connect(this, &HTMLIconItemRenderer::textsChanged, this, &DeleteableItemRenderer::limitMessageLines);
}

// While the Delete button shows, the message keeps its own lines and one too long for the
// narrowed room is cut with a truncation mark. Otherwise it wraps as in any row, so that the
// end of a long line (the confirmation number ends the second) is never lost.
void DeleteableItemRenderer::limitMessageLines()
{
    QQuickItem* message = messageDisplay();
    if (!message)
        return;
    constexpr int kNoWrap = 0, kWrap = 4; // Text.NoWrap, Text.Wrap
    const int mode = m_deleteVisible ? kNoWrap : kWrap;
    if (message->property("wrapMode").toInt() != mode)
        message->setProperty("wrapMode", mode);
}

void DeleteableItemRenderer::cutMessageLines()
{
    QQuickItem* message = messageDisplay();
    const QString full = messageText();
    // Only a plain-text message is cut here; the row's own layout handles HTML.
    if (!message || full.isEmpty() || message->property("textFormat").toInt() != Qt::PlainText)
        return;
    QString shown = full;
    const double room = message->width();
    if (m_deleteVisible && room > 0) {
        const QFontMetricsF metrics(message->property("font").value<QFont>());
        QStringList lines = full.split(u'\n');
        for (QString& line : lines)
            if (metrics.horizontalAdvance(line) > room)
                line = metrics.elidedText(line, Qt::ElideRight, room - 1);
        shown = lines.join(u'\n');
    }
    if (message->property("text").toString() != shown)
        message->setProperty("text", shown);
}

void DeleteableItemRenderer::setDeleteButton(QQuickItem* button)
{
    if (m_deleteButton == button)
        return;
    if (m_deleteButton)
        disconnect(m_deleteButton, nullptr, this, nullptr);
    m_deleteButton = button;
    if (button) {
        button->setVisible(m_deleteVisible);
        button->setZ(1000);
        // A button whose preferred size changes while it shows needs room anew.
        connect(button, &QQuickItem::implicitWidthChanged, this, [this] {
            if (m_deleteVisible)
                makeRoomForButton();
        });
        connect(button, &QQuickItem::implicitHeightChanged, this, &DeleteableItemRenderer::placeDeleteButton);
    }
    emit deleteButtonChanged();
    placeDeleteButton();
}

void DeleteableItemRenderer::onMouseDown() { m_pressCancelled = m_deleteVisible; }

void DeleteableItemRenderer::onTapped()
{
    const bool cancelled = m_pressCancelled || m_deleteVisible;
    m_pressCancelled = false;
    if (!cancelled)
        emit clicked();
}

void DeleteableItemRenderer::onDragEnded(qreal dx, qreal dy)
{
    const SwipeGesture swipe = SwipeGesture::recognize(QPointF(dx, dy), DPIUtil::getDPIValue({1, 1.5, 2, 2}));
    if (swipe.isSwipe())
        onSwipe(swipe.offsetX, swipe.offsetY);
}

void DeleteableItemRenderer::onSwipe(int offsetX, int /*offsetY*/)
{
    if (offsetX != 1)
        return;
    setDeleteVisible(!m_deleteVisible);
}

void DeleteableItemRenderer::onDeletePressed()
{
    DeleteableItemRendererEvent event(DeleteableItemRendererEvent::DELETE_SELECTED, true, false);
    event.setData(data());
    emit deleteSelected(event);
    QuorvelView::bubble(this, event.type(), QVariant::fromValue(event));
}

void DeleteableItemRenderer::setDeleteVisible(bool visible)
{
    if (m_deleteVisible == visible)
        return;
    m_deleteVisible = visible;
    if (m_deleteButton)
        m_deleteButton->setVisible(visible);
    limitMessageLines();
    makeRoomForButton();
    emit deleteButtonVisibleChanged();
}

// The label and message end one gap before the button: the row's right padding grows by the
// button's width and a gap while it shows, and the decorator, which the button covers, goes.
void DeleteableItemRenderer::makeRoomForButton()
{
    if (m_deleteVisible && m_deleteButton) {
        if (!m_roomTaken) {
            m_roomTaken = true;
            m_savedPaddingRight = styles().value(kPaddingRight);
            m_savedDecorator = decorator();
            m_basePaddingRight = numberStyle(kPaddingRight);
        }
        setStyle(kPaddingRight, m_basePaddingRight + std::ceil(m_deleteButton->implicitWidth())
                                    + numberStyle(QStringLiteral("horizontalGap")));
        setDecorator(QVariant());
    } else if (m_roomTaken) {
        m_roomTaken = false;
        if (m_savedPaddingRight.isValid())
            setStyle(kPaddingRight, m_savedPaddingRight);
        else
            clearStyle(kPaddingRight);
        setDecorator(m_savedDecorator);
        m_savedPaddingRight = QVariant();
        m_savedDecorator = QVariant();
    }
    placeDeleteButton();
}

// After every layout of the row's own parts, the button takes its place.
void DeleteableItemRenderer::afterLayout() { placeDeleteButton(); }

void DeleteableItemRenderer::placeDeleteButton()
{
    cutMessageLines();
    if (!m_deleteButton)
        return;
    if (!m_deleteVisible) {
        m_deleteButton->setSize(QSizeF(0, 0));
        return;
    }
    const double w = m_deleteButton->implicitWidth();
    const double h = m_deleteButton->implicitHeight();
    const double top = numberStyle(QStringLiteral("paddingTop"));
    const double bottom = numberStyle(QStringLiteral("paddingBottom"));
    const double rightPadding = m_roomTaken ? m_basePaddingRight : numberStyle(kPaddingRight);
    m_deleteButton->setSize(QSizeF(w, h));
    m_deleteButton->setPosition(QPointF(width() - rightPadding - w, top + std::round((height() - top - bottom - h) / 2)));
}
