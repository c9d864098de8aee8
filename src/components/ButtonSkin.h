#pragma once

#include "components/IconButton.h"

#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The skin of an IconButton: the face image that the button's style gives for the button's
// state, the icon and the label in front of it. In the state "disabled" the whole skin is
// drawn at half opacity. The skin measures its button: at least 21 x 21, at least the face
// image's size, and wide enough for the padded icon and label. Its layout (ButtonSkin.qml)
// fills the button and binds to the values below.
class ButtonSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(IconButton* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY lookChanged)
    Q_PROPERTY(QUrl image READ image NOTIFY lookChanged)
    Q_PROPERTY(qreal sliceLeft READ sliceLeft NOTIFY lookChanged)
    Q_PROPERTY(qreal sliceRight READ sliceRight NOTIFY lookChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource NOTIFY lookChanged)
    Q_PROPERTY(QSizeF iconSize READ iconSize NOTIFY lookChanged)
    Q_PROPERTY(QString label READ label NOTIFY lookChanged)
    Q_PROPERTY(QColor labelColor READ labelColor NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font NOTIFY lookChanged)
    // Where the icon and label start, and the width they share (within the padding).
    Q_PROPERTY(qreal contentX READ contentX NOTIFY lookChanged)
    Q_PROPERTY(qreal contentWidth READ contentWidth NOTIFY lookChanged)
    Q_PROPERTY(qreal iconGap READ iconGap NOTIFY lookChanged)
    Q_PROPERTY(qreal minimumWidth READ minimumWidth CONSTANT)
    Q_PROPERTY(qreal minimumHeight READ minimumHeight CONSTANT)
public:
    explicit ButtonSkin(QQuickItem* parent = nullptr);

    IconButton* host() const { return m_host; }
    void setHost(IconButton* host);

    QString currentState() const;
    QUrl image() const;
    qreal sliceLeft() const;
    qreal sliceRight() const;
    QUrl iconSource() const;
    QSizeF iconSize() const;
    QString label() const;
    virtual QColor labelColor() const;
    virtual QFont font() const;
    qreal contentX() const;
    qreal contentWidth() const;
    qreal iconGap() const;
    qreal minimumWidth() const { return 21; }
    qreal minimumHeight() const { return 21; }

    // The size the skin asks for its button (the button's implicit size).
    QSizeF measuredSize() const;

    // The skin's opacity in the state "disabled" (most skins 0.5).
    virtual qreal disabledOpacity() const { return 0.5; }
    // The size of the face the skin draws, which the button is never smaller than.
    virtual QSizeF faceSize() const;

signals:
    void hostChanged();
    void lookChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

protected:
    // Re-reads the host: opacity, measured size, and every bound value.
    void refresh();

private:

    QPointer<IconButton> m_host;
    QMetaObject::Connection m_connections[5];
};
