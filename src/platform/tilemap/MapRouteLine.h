#pragma once

#include "platform/tilemap/GeoTypes.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class TileMapItem;

// A line drawn on a tile map through a list of positions (a route's shape). Like a marker,
// it is owned by whoever makes it and leaves its map when destroyed.
class MapRouteLine : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY changed)
public:
    explicit MapRouteLine(QObject* parent = nullptr);
    MapRouteLine(const QList<GeoPoint>& points, const QColor& color, QObject* parent = nullptr);
    ~MapRouteLine() override;

    QList<GeoPoint> points() const { return m_points; }
    // Invalid positions are left out.
    void setPoints(const QList<GeoPoint>& points);
    int pointCount() const { return int(m_points.size()); }
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    // Pixels at 160 dpi; the map widens it on denser screens.
    qreal width() const { return m_width; }
    void setWidth(qreal width);

    // The smallest rectangle holding the line (invalid for a line without points).
    GeoBounds bounds() const;

    TileMapItem* map() const;

signals:
    void changed();

private:
    friend class TileMapItem;
    QList<GeoPoint> m_points;
    QColor m_color{0x00, 0x00, 0xEE};
    qreal m_width = 5;
    QPointer<TileMapItem> m_map;
};
