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

class MapMarkerLayer : public QQuickItem {
public:
    explicit MapMarkerLayer(TileMapItem* map);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    TileMapItem* m_map;
};
