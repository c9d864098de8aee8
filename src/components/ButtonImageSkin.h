#pragma once

#include "components/ImageButton.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// The skin of an ImageButton: the control's picture, and above it `stylableLabel`, the
// caption, laid out by the control's four caption styles (ButtonImageSkin.qml). At each
// layout the caption takes the control's current `label`.
class ButtonImageSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ImageButton* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QUrl image READ image NOTIFY lookChanged)
    Q_PROPERTY(QString label READ label NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY lookChanged)
    Q_PROPERTY(QRectF labelRect READ labelRect NOTIFY lookChanged)
public:
    explicit ButtonImageSkin(QQuickItem* parent = nullptr);

    ImageButton* host() const { return m_host; }
    void setHost(ImageButton* host);
    QUrl image() const { return m_host ? m_host->source() : QUrl(); }
    QString label() const { return m_host ? m_host->label() : QString(); }
    QFont font() const { return m_host ? m_host->font() : QFont(); }
    QColor labelColor() const { return m_host ? m_host->labelColor() : QColor(Qt::white); }
    // Where the caption lies in the skin.
    QRectF labelRect() const;

    // The caption's place for a skin of `skin` size and a caption of `caption` size: without
    // "labelPaddingLeft" (not-a-number) centred on the part right of `leftOffset`, centred
    // vertically and moved down by `topPadding` (both 0 when not-a-number); with it, at
    // (labelPaddingLeft, labelPaddingTop), the top 0 when unset. Not rounded.
    static QPointF labelPosition(const QSizeF& skin, const QSizeF& caption, qreal leftOffset, qreal topPadding,
                                 qreal paddingLeft, qreal paddingTop);

signals:
    void hostChanged();
    void lookChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPointer<ImageButton> m_host;
    QMetaObject::Connection m_connections[4];
};
