#pragma once

#include "components/IButtonStyles.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// A push button with a label and an optional icon whose look comes from its style name
// (ButtonStyleSheet) through its skin. It follows the four button states "up", "over",
// "down" and "disabled" and sends `clicked` when a press that began on it ends on it, or
// when it has the focus and Space or Return is pressed. Its layout (IconButton.qml) draws
// it with a ButtonSkin.
class IconButton : public QQuickItem, public IButtonStyles {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QUrl icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QString styleName READ styleName WRITE setStyleName NOTIFY styleNameChanged)
    // The label's colour; when unset, the style's.
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor NOTIFY textColorChanged)
    Q_PROPERTY(QString skinState READ skinState NOTIFY skinStateChanged)
    Q_PROPERTY(bool pressed READ isPressed NOTIFY skinStateChanged)
    Q_PROPERTY(bool hovered READ isHovered NOTIFY skinStateChanged)
public:
    explicit IconButton(QQuickItem* parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QUrl icon() const { return m_icon; }
    void setIcon(const QUrl& icon);
    QString styleName() const { return m_styleName; }
    void setStyleName(const QString& name);
    virtual QColor textColor() const;
    virtual void setTextColor(const QColor& color);
    QString skinState() const;
    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }

    // Sends `clicked` as a tap would, when the button is enabled.
    Q_INVOKABLE void click();

signals:
    void labelChanged();
    void iconChanged();
    void styleNameChanged();
    void textColorChanged();
    void skinStateChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void hoverEnterEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void setPressed(bool pressed);
    void setHovered(bool hovered);

    QString m_label;
    QUrl m_icon;
    QString m_styleName;
    QColor m_textColor;
    bool m_pressed = false;
    bool m_hovered = false;
};
