#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The skin of a spinner-list container, the rounded frame that holds spinner lists side by
// side: a background, a shadow over the lists' visible area and a selection band across the
// frame, drawn from the container symbols of the density (area "spinner"), and the content
// group holding the lists, masked to the rounded rectangle the shadow covers. Metrics and
// symbols are chosen once, when the skin is made, by the density the application reports
// (no iPad rule): 320: radius 10, border 2, band 96; 240: 8, 1, 72; other: 5, 1, 48.
// Layout (every layout, width w, height h, border t, band s, radius r):
// h' = max(h, s + 4t); content (w-2t) x (h'-2t) at (t, t); background (w-2t) x h' at (t, 0);
// shadow and mask (w-4t) x (h'-2t) at (2t, t), mask corners 2r x 2r; band w x s at
// (0, floor((h'-s)/2)). Layout: CustomDateSpinnerSkin.qml.
class CustomDateSpinnerSkin : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The lists' holder; the skin puts it into its content group.
    Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(QQuickItem* contentGroup MEMBER m_contentGroup WRITE setContentGroup NOTIFY contentChanged)
    Q_PROPERTY(int density READ density CONSTANT)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(qreal borderThickness READ borderThickness CONSTANT)
    Q_PROPERTY(qreal selectionIndicatorHeight READ selectionIndicatorHeight CONSTANT)
    Q_PROPERTY(qreal minimumWidth READ minimumWidth CONSTANT)
    Q_PROPERTY(QUrl backgroundSymbol READ backgroundSymbol CONSTANT)
    Q_PROPERTY(QUrl shadowSymbol READ shadowSymbol CONSTANT)
    Q_PROPERTY(QUrl selectionIndicatorSymbol READ selectionIndicatorSymbol CONSTANT)
    Q_PROPERTY(QRectF contentRect READ contentRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF backgroundRect READ backgroundRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF shadowRect READ shadowRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF maskRect READ shadowRect NOTIFY layoutChanged)
    Q_PROPERTY(QRectF selectionIndicatorRect READ selectionIndicatorRect NOTIFY layoutChanged)
public:
    explicit CustomDateSpinnerSkin(QQuickItem* parent = nullptr);

    QQuickItem* content() const { return m_content; }
    void setContent(QQuickItem* content);
    void setContentGroup(QQuickItem* group);
    int density() const { return m_density; }
    qreal cornerRadius() const { return m_radius; }
    qreal borderThickness() const { return m_border; }
    qreal selectionIndicatorHeight() const { return m_indicator; }
    qreal minimumWidth() const { return 30; }
    QUrl backgroundSymbol() const;
    QUrl shadowSymbol() const;
    QUrl selectionIndicatorSymbol() const;

    // The laid-out height: the skin's, but never below band + 4 borders.
    qreal layoutHeight() const;
    QRectF contentRect() const;
    QRectF backgroundRect() const;
    QRectF shadowRect() const;
    QRectF selectionIndicatorRect() const;

signals:
    void contentChanged();
    void layoutChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void adopt();

    QPointer<QQuickItem> m_content, m_contentGroup;
    int m_density;
    qreal m_radius, m_border, m_indicator;
};

// The skin of one spinner list (one wheel): it replaces the list's background with two
// black edge lines (t wide at each side) and two metallic bars (2t wide inside them) painted
// from one top-to-bottom gradient over the whole list, the left bar one unit higher than the
// right; the middle, from 3t to w - 3t, is left unpainted. t: the container's border for
// the density the application reports.
class CustomSpinnerListSkin : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal borderThickness READ borderThickness CONSTANT)
public:
    explicit CustomSpinnerListSkin(QQuickItem* parent = nullptr);

    qreal borderThickness() const { return m_border; }
    void paint(QPainter* painter) override;

    // The gradient's stops: (ratio on the 0 to 255 scale, colour).
    static QList<QPair<qreal, QRgb>> gradientStops();

private:
    qreal m_border;
};
