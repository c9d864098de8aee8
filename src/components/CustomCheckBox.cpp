/*
 * A click runs setSelected first and `change` after it, so listeners of `change` already read the
 * new tick.
 */
#include "components/CustomCheckBox.h"

CustomCheckBox::CustomCheckBox(QQuickItem* parent) : IconButton(parent)
{
    // checkState is built on skinState, so a press or hover changes it too.
    connect(this, &IconButton::skinStateChanged, this, &CustomCheckBox::checkStateChanged);
    // The button's click runs inside the error guard, so the listeners of `change` do too.
    connect(this, &IconButton::clicked, this, [this] {
        setSelected(!m_selected);
        emit change();
    });
}

void CustomCheckBox::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    emit selectedChanged();
    emit checkStateChanged();
}

void CustomCheckBox::setSymbolColor(const QColor& color)
{
    if (m_symbolColor == color)
        return;
    m_symbolColor = color;
    emit symbolColorChanged();
}

QString CustomCheckBox::checkState() const
{
    // Pressed while ticked gives "downAndSelected".
    return m_selected ? skinState() + QStringLiteral("AndSelected") : skinState();
}
