#pragma once

#include "components/IconLabelDisplay.h"

#include <QtQml/qqmlregistration.h>

// An icon with two short texts, as in "5 (person) 3 (bag)" of the vehicle summary row.
// `data` is an object whose `left` and `right` members are the texts; the left text starts
// at the left edge and the right text at half the control's width. Layout: PictureIcon.qml.
class PictureIcon : public IconLabelDisplay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString leftLabel READ leftLabel NOTIFY textsChanged)
    Q_PROPERTY(QString rightLabel READ rightLabel NOTIFY textsChanged)
    Q_PROPERTY(QPointF leftLabelPosition READ leftLabelPosition NOTIFY positionsChanged)
    Q_PROPERTY(QPointF rightLabelPosition READ rightLabelPosition NOTIFY positionsChanged)
public:
    explicit PictureIcon(QQuickItem* parent = nullptr);

    QString leftLabel() const { return m_left; }
    QString rightLabel() const { return m_right; }
    QPointF leftLabelPosition() const { return m_leftPos; }
    QPointF rightLabelPosition() const { return m_rightPos; }

protected:
    void commitData(const QVariant& data) override;
    void layoutContents(qreal width, qreal height) override;

private:
    QString m_left, m_right;
    QPointF m_leftPos, m_rightPos;
};
