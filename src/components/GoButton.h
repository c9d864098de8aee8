#pragma once

#include "components/IconLabelDisplay.h"

#include <QtQml/qqmlregistration.h>

// The small "go" arrow of list rows with one short text at its left edge: `data` is any
// value and the text shows its text form. It has no click handling of its own.
// Layout: GoButton.qml.
class GoButton : public IconLabelDisplay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString label READ label NOTIFY textsChanged)
    Q_PROPERTY(QPointF labelPosition READ labelPosition NOTIFY positionsChanged)
public:
    explicit GoButton(QQuickItem* parent = nullptr);

    QString label() const { return m_label; }
    QPointF labelPosition() const { return m_labelPos; }

protected:
    void commitData(const QVariant& data) override;
    void layoutContents(qreal width, qreal height) override;

private:
    QString m_label;
    QPointF m_labelPos;
};
