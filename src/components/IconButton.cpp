/*
 * Mouse, hover and key events are reduced to two flags, pressed and hovered, from which skinState
 * derives the one state to draw. The flags' setters send skinStateChanged only on a real change,
 * and itemChange sends it when the button is enabled or disabled. Mouse release and the keys both
 * end in click, which does nothing while disabled and otherwise emits `clicked` inside ErrorGuard.
 */
#include "components/IconButton.h"

#include "components/ButtonStyleSheet.h"
#include "platform/foundation/ErrorGuard.h"

#include <QKeyEvent>
#include <QMouseEvent>

IconButton::IconButton(QQuickItem* parent) : QQuickItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptHoverEvents(true);
    setActiveFocusOnTab(true);
}

void IconButton::setLabel(const QString& label)
{
    if (m_label == label)
        return;
    m_label = label;
    emit labelChanged();
}

void IconButton::setIcon(const QUrl& icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    emit iconChanged();
}

void IconButton::setStyleName(const QString& name)
{
    if (m_styleName == name)
        return;
    m_styleName = name;
    emit styleNameChanged();
    // While no colour of its own is set, textColor reads the style's, so a new style name can
    // change it.
    emit textColorChanged();
}

QColor IconButton::textColor() const
{
    // An invalid colour means unset; setting one again brings the style's colour back.
    return m_textColor.isValid() ? m_textColor : ButtonStyleSheet::style(m_styleName).textColor;
}

void IconButton::setTextColor(const QColor& color)
{
    if (m_textColor == color)
        return;
    m_textColor = color;
    emit textColorChanged();
}

QString IconButton::skinState() const
{
    // The order is the precedence: a pressed button under the pointer is "down", not "over".
    if (!isEnabled())
        return QStringLiteral("disabled");
    if (m_pressed)
        return QStringLiteral("down");
    if (m_hovered)
        return QStringLiteral("over");
    return QStringLiteral("up");
}

void IconButton::click()
{
    if (isEnabled())
        ErrorGuard::run([this] { emit clicked(); });
}

void IconButton::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    emit skinStateChanged();
}

void IconButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    emit skinStateChanged();
}

void IconButton::mousePressEvent(QMouseEvent* event)
{
    setPressed(true);
    // Keeps a parent such as a Flickable from taking over the drag, so sliding off the button and
    // back still works.
    setKeepMouseGrab(true);
    event->accept();
}

void IconButton::mouseMoveEvent(QMouseEvent* event)
{
    // Down only while the finger stays on the button, as on every button of the platform.
    setPressed(contains(event->position()));
    event->accept();
}

void IconButton::mouseReleaseEvent(QMouseEvent* event)
{
    // Must be read before setPressed(false) clears the flag.
    const bool wasPressed = m_pressed && contains(event->position());
    setPressed(false);
    setKeepMouseGrab(false);
    event->accept();
    if (wasPressed)
        click();
}

void IconButton::mouseUngrabEvent()
{
    // The grab was lost without a release: the button comes up and no click follows.
    setPressed(false);
}

void IconButton::hoverEnterEvent(QHoverEvent* event)
{
    setHovered(true);
    event->accept();
}

void IconButton::hoverLeaveEvent(QHoverEvent* event)
{
    setHovered(false);
    event->accept();
}

void IconButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

void IconButton::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemEnabledHasChanged) {
        if (!isEnabled()) {
            // Cleared directly rather than through the setters, so one signal covers the whole
            // change.
            m_pressed = false;
            m_hovered = false;
        }
        emit skinStateChanged();
    }
}
