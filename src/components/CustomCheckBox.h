#pragma once

#include "components/IconButton.h"

#include <QColor>
#include <QString>

// A check box with a text label: a button whose click flips its tick. Besides the button
// states "up", "over", "down" and "disabled" it has, while ticked, the same four with
// "AndSelected" appended ("upAndSelected", ...), given by `checkState`. A press that begins
// and ends on it flips the tick and sends `change`; the box takes the press, so a list row
// under it is not selected. Space or Return does the same while it has the focus. Setting
// `selected` from code sends only `selectedChanged`. Its layout (CustomCheckBox.qml) draws
// it with a WhiteCheckBoxSkin.
class CustomCheckBox : public IconButton {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected NOTIFY selectedChanged)
    // The colour of the check mark (the skin's one symbol).
    Q_PROPERTY(QColor symbolColor READ symbolColor WRITE setSymbolColor NOTIFY symbolColorChanged)
    Q_PROPERTY(QString checkState READ checkState NOTIFY checkStateChanged)
public:
    explicit CustomCheckBox(QQuickItem* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool on);
    QColor symbolColor() const { return m_symbolColor; }
    void setSymbolColor(const QColor& color);
    // One of the eight states named above.
    QString checkState() const;

signals:
    void selectedChanged();
    void symbolColorChanged();
    void checkStateChanged();
    // The customer changed the tick.
    void change();

private:
    bool m_selected = false;
    QColor m_symbolColor{0x1A, 0x3E, 0x6E};
};
