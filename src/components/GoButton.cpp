/*
 * Turns the row's value into one line of text and places it when the base class asks.
 */
#include "components/GoButton.h"

#include <QJSValue>

GoButton::GoButton(QQuickItem* parent) : IconLabelDisplay(QStringLiteral("go_button"), parent) {}

void GoButton::commitData(const QVariant& data)
{
    // Unwrapping first lets a JavaScript null or undefined give empty text.
    QVariant value = data.canConvert<QJSValue>() ? data.value<QJSValue>().toVariant() : data;
    m_label = value.isValid() && !value.isNull() ? value.toString() : QString();
    emit textsChanged();
}

void GoButton::layoutContents(qreal, qreal height)
{
    // Height 40 with text height 16 gives y = 12.
    m_labelPos = QPointF(0, (height - textHeight()) / 2);
    emit positionsChanged();
}
