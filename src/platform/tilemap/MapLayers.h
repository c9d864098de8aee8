#pragma once

#include <QQuickItem>
#include <QQuickPaintedItem>

class TileMapItem;

// The drawing layers of a tile map, bottom to top: the tiles (with the neutral background),
// the route lines, the markers. Each fills the map and draws what the map tells it.

class MapTileLayer : public QQuickItem {
public:
    explicit MapTileLayer(TileMapItem* map);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    TileMapItem* m_map;
};

class MapRouteLayer : public QQuickPaintedItem {
public:
    explicit MapRouteLayer(TileMapItem* map);
    void paint(QPainter* painter) override;

private:
    TileMapItem* m_map;
};

// All markers in one node: one picture painted per marker in view, in one pass, so a frame
// costs the pixels of the pins drawn rather than a scene-graph node per marker (a thousand
// nodes cost the software renderer several milliseconds a frame to walk, even unchanged).
class MapMarkerLayer : public QQuickPaintedItem {
public:
    explicit MapMarkerLayer(TileMapItem* map);
    void paint(QPainter* painter) override;

private:
    TileMapItem* m_map;
};
