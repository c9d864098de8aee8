#pragma once

#include "platform/tilemap/MapMarker.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>

// The one rollover window of a tile map, shared by its markers: a bubble with the title of
// the marker it shows, pointing at the marker's picture. The map opens it when a marker is
// tapped and keeps it beside the marker while the map moves; a tap on it raises tapped().
// It keeps the last text size it was given: a marker that asks for no size of its own shows
// at the size the previous marker set.
class MapRollover : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(MapMarker* marker READ marker NOTIFY markerChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY markerChanged)
    Q_PROPERTY(QString title READ title NOTIFY markerChanged)
    Q_PROPERTY(int textSize READ textSize NOTIFY textSizeChanged)
public:
    // Where the window goes: `tip` is the point just above the marker's picture; the bubble is
    // kept inside a view of `viewWidth` pixels, the tail pointing at the tip.
    struct Layout {
        QRectF rect;     // the whole window (bubble and tail), in map pixels
        qreal tailX = 0; // the tail's x inside the window
        QString text;    // the title, elided to fit
        qreal padding = 0;
        qreal tailHeight = 0;
        qreal arrowWidth = 0;
    };
    static Layout layoutFor(const QString& title, int textSize, bool disclosure, const QPointF& tip, qreal viewWidth);

    explicit MapRollover(QQuickItem* parent = nullptr);

    // The marker shown while open; null when closed.
    MapMarker* marker() const { return m_marker; }
    bool isOpen() const { return m_marker != nullptr; }
    QString title() const { return m_title; }
    int textSize() const { return m_textSize; }
    void setTextSize(int pixels);

    // Closes the window (nothing when it is closed).
    Q_INVOKABLE void hide();

    void paint(QPainter* painter) override;

signals:
    void markerChanged();
    void textSizeChanged();
    // The open window was tapped, showing `marker`.
    void tapped(MapMarker* marker);

private:
    friend class TileMapItem;
    void showFor(MapMarker* marker);
    void place(const QPointF& tip, qreal viewWidth);

    QPointer<MapMarker> m_marker;
    QString m_title;
    int m_textSize = 13;
    bool m_disclosure = false;
    Layout m_layout;
};
