#pragma once

#include <QColor>
#include <QFont>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <limits>

// A picture with a caption over it, used as the title banner of screens. The caption is
// centred on the part of the picture right of `labelLeftOffset` and moved down by
// `labelTopPadding`; once `labelPaddingLeft` is set it is placed at (labelPaddingLeft,
// labelPaddingTop) instead. A new `label` shows at once. The default picture is the banner
// background of the controls' skin. Layout: ImageButton.qml.
class ImageButton : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY layoutChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY labelColorChanged)
    Q_PROPERTY(qreal labelLeftOffset READ labelLeftOffset WRITE setLabelLeftOffset NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelTopPadding READ labelTopPadding WRITE setLabelTopPadding NOTIFY layoutChanged)
    // Not-a-number while unset.
    Q_PROPERTY(qreal labelPaddingLeft READ labelPaddingLeft WRITE setLabelPaddingLeft NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelPaddingTop READ labelPaddingTop WRITE setLabelPaddingTop NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelX READ labelX NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelY READ labelY NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelWidth READ labelWidth NOTIFY layoutChanged)
    Q_PROPERTY(qreal labelHeight READ labelHeight NOTIFY layoutChanged)
public:
    explicit ImageButton(QQuickItem* parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl& source);
    QString label() const { return m_label; }
    void setLabel(const QString& label);
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color);
    qreal labelLeftOffset() const { return m_leftOffset; }
    void setLabelLeftOffset(qreal value);
    qreal labelTopPadding() const { return m_topPadding; }
    void setLabelTopPadding(qreal value);
    qreal labelPaddingLeft() const { return m_paddingLeft; }
    void setLabelPaddingLeft(qreal value);
    qreal labelPaddingTop() const { return m_paddingTop; }
    void setLabelPaddingTop(qreal value);

    qreal labelX() const;
    qreal labelY() const;
    qreal labelWidth() const;
    qreal labelHeight() const;

signals:
    void sourceChanged();
    void labelChanged();
    void labelColorChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void setStyleValue(qreal& field, qreal value);
    void measure();

    QUrl m_source;
    QString m_label;
    QFont m_font;
    QColor m_labelColor = Qt::white;
    qreal m_leftOffset = 0;
    qreal m_topPadding = 0;
    qreal m_paddingLeft = std::numeric_limits<qreal>::quiet_NaN();
    qreal m_paddingTop = std::numeric_limits<qreal>::quiet_NaN();
};
