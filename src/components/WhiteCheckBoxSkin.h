#pragma once

#include "components/CustomCheckBox.h"

#include <QColor>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The drawn skin of a check box whose face turns white while it is hovered or pressed.
// Its content is the box and the label (`labelDisplay` in the layout). The box is, from the
// bottom up: the outer layer, the face, the face highlight, the inner highlight (every state
// outside the "downStates" group), four shade strips (only in "downStates"), the border and
// the check mark (only in "selectedStates"). The skin follows its host's `checkState`; each
// state's paint changes hold only while that state is active:
//   over (overStates): face white; inner highlight stop alphas 0.33 and 0.0396
//   down (downStates): outer layer white at alphas 0 and 0.57; face white; face highlight
//                      transparent; border stop alphas 0.6375 and 0.85; strips shown
//   disabled (disabledStates): the whole skin at alpha 0.5
// and the "...AndSelected" states add the check mark to the same look. The check mark is
// filled with the host's symbol colour; nothing else follows it. Its layout
// (WhiteCheckBoxSkin.qml) fills the host and binds to the values below.
class WhiteCheckBoxSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomCheckBox* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY lookChanged)
    Q_PROPERTY(QStringList stateGroups READ stateGroups NOTIFY lookChanged)
    Q_PROPERTY(QColor outerTop READ outerTop NOTIFY lookChanged)
    Q_PROPERTY(QColor outerBottom READ outerBottom NOTIFY lookChanged)
    Q_PROPERTY(QColor faceTop READ faceTop NOTIFY lookChanged)
    Q_PROPERTY(QColor faceBottom READ faceBottom NOTIFY lookChanged)
    Q_PROPERTY(QColor faceHighlight READ faceHighlight NOTIFY lookChanged)
    Q_PROPERTY(bool innerHighlightVisible READ innerHighlightVisible NOTIFY lookChanged)
    Q_PROPERTY(QColor innerHighlightTop READ innerHighlightTop NOTIFY lookChanged)
    Q_PROPERTY(QColor innerHighlightBottom READ innerHighlightBottom NOTIFY lookChanged)
    Q_PROPERTY(bool shadeStripsVisible READ shadeStripsVisible NOTIFY lookChanged)
    Q_PROPERTY(QColor borderTop READ borderTop NOTIFY lookChanged)
    Q_PROPERTY(QColor borderBottom READ borderBottom NOTIFY lookChanged)
    Q_PROPERTY(bool checkVisible READ checkVisible NOTIFY lookChanged)
    Q_PROPERTY(QColor checkMarkFill READ checkMarkFill NOTIFY lookChanged)
    Q_PROPERTY(qreal skinOpacity READ skinOpacity NOTIFY lookChanged)
    Q_PROPERTY(QString label READ label NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor CONSTANT)
    Q_PROPERTY(qreal labelPixelSize READ labelPixelSize CONSTANT)
    Q_PROPERTY(qreal boxSize READ boxSize CONSTANT)
    Q_PROPERTY(qreal labelGap READ labelGap CONSTANT)
public:
    explicit WhiteCheckBoxSkin(QQuickItem* parent = nullptr);

    CustomCheckBox* host() const { return m_host; }
    void setHost(CustomCheckBox* host);

    QString currentState() const;
    QStringList stateGroups() const;
    bool inGroup(const QString& group) const { return stateGroups().contains(group); }

    QColor outerTop() const;
    QColor outerBottom() const;
    QColor faceTop() const;
    QColor faceBottom() const;
    QColor faceHighlight() const;
    bool innerHighlightVisible() const { return !inGroup(QStringLiteral("downStates")); }
    QColor innerHighlightTop() const;
    QColor innerHighlightBottom() const;
    bool shadeStripsVisible() const { return inGroup(QStringLiteral("downStates")); }
    QColor borderTop() const;
    QColor borderBottom() const;
    bool checkVisible() const { return inGroup(QStringLiteral("selectedStates")); }
    QColor checkMarkFill() const;
    qreal skinOpacity() const { return inGroup(QStringLiteral("disabledStates")) ? 0.5 : 1.0; }
    QString label() const;
    QColor labelColor() const { return QColor(0x22, 0x22, 0x22); }
    qreal labelPixelSize() const;
    // The square box, 20, 30 or 40 pixels at 160, 240 or 320 dpi (40 on an iPad).
    qreal boxSize() const;
    qreal labelGap() const;

    // The size the skin asks for its host: the box, and the label beside it when there is one.
    QSizeF measuredSize() const;

signals:
    void hostChanged();
    void lookChanged();

private:
    void refresh();

    QPointer<CustomCheckBox> m_host;
    QMetaObject::Connection m_connections[3];
};

// The check mark of a check box: a filled tick drawn to the item's size.
class CheckMarkPath : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor fill READ fill WRITE setFill NOTIFY fillChanged)
public:
    explicit CheckMarkPath(QQuickItem* parent = nullptr);

    QColor fill() const { return m_fill; }
    void setFill(const QColor& color);
    void paint(QPainter* painter) override;

signals:
    void fillChanged();

private:
    QColor m_fill{Qt::black};
};
