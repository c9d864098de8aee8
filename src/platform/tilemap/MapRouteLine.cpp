/*
 * Holds a route's points, colour and width for a map to draw; the setters report changes through
 * one shared signal, on which the map repaints its lines.
 */
#include "platform/tilemap/MapRouteLine.h"

#include "platform/tilemap/MapGeometry.h"
#include "platform/tilemap/TileMapItem.h"

MapRouteLine::MapRouteLine(QObject* parent) : QObject(parent) {}

MapRouteLine::MapRouteLine(const QList<GeoPoint>& points, const QColor& color, QObject* parent)
    : QObject(parent), m_color(color)
{
    setPoints(points);
}

TileMapItem* MapRouteLine::map() const { return m_map; }

MapRouteLine::~MapRouteLine()
{
    // The map lists its lines by plain pointer, so a line has to leave before it is gone. The
    // guarded pointer is null if the map went first.
    if (m_map)
        m_map->removeRouteLine(this);
}

void MapRouteLine::setPoints(const QList<GeoPoint>& points)
{
    m_points.clear();
    m_points.reserve(points.size());
    for (const GeoPoint& p : points)
        if (p.isValid())
            m_points.append(p);
    emit changed();
}

void MapRouteLine::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit changed();
}

void MapRouteLine::setWidth(qreal width)
{
    if (qFuzzyCompare(width, m_width))
        return;
    m_width = width;
    emit changed();
}

GeoBounds MapRouteLine::bounds() const { return boundsOf(m_points); }
