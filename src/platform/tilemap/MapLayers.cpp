#include "platform/tilemap/MapLayers.h"

#include "platform/tilemap/MapRouteLine.h"
#include "platform/tilemap/TileMapItem.h"

#include <QHash>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRectangleNode>
#include <QSGTexture>
#include <QSet>

namespace {

// The root node of a layer: owns the textures of the pictures it shows, one per picture.
// A transform node (with no transform of its own): the software renderer takes the position
// of nodes added later from their parent's recorded state, which it keeps for transform nodes
// but not for plain ones, so children added to a plain root would be drawn as if the item
// stood at the window's corner.
class TextureNode : public QSGTransformNode {
public:
    ~TextureNode() override { qDeleteAll(textures); }

    QSGTexture* textureFor(QQuickWindow* window, const QImage& image)
    {
        const qint64 key = image.cacheKey();
        used.insert(key);
        QSGTexture*& texture = textures[key];
        if (!texture) {
            texture = window->createTextureFromImage(image);
            texture->setFiltering(QSGTexture::Linear);
        }
        return texture;
    }
    // Drops the textures not used since the last call.
    void dropUnused()
    {
        for (auto it = textures.begin(); it != textures.end();) {
            if (!used.contains(it.key())) {
                delete it.value();
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        used.clear();
    }
    // Walks the image nodes after the first `first` children, making them when missing.
    void beginNodes()
    {
        cursor = firstChild();
        for (int i = 0; i < first && cursor; ++i)
            cursor = cursor->nextSibling();
        count = 0;
    }
    // The next image node, showing `source` of `texture` in `rect`. A new node is appended
    // only once it has its texture (the software renderer reads it at once).
    void nextNode(QQuickWindow* window, QSGTexture* texture, const QRectF& rect, const QRectF& source)
    {
        ++count;
        QSGImageNode* node = nullptr;
        if (cursor) {
            node = static_cast<QSGImageNode*>(cursor);
            cursor = cursor->nextSibling();
        } else {
            node = window->createImageNode();
            node->setOwnsTexture(false);
            node->setFiltering(QSGTexture::Linear);
        }
        if (node->texture() != texture)
            node->setTexture(texture);
        if (node->rect() != rect)
            node->setRect(rect);
        if (node->sourceRect() != source)
            node->setSourceRect(source);
        if (!node->parent())
            appendChildNode(node);
    }
    // Removes the nodes left over after the walk.
    void endNodes()
    {
        while (cursor) {
            QSGNode* next = cursor->nextSibling();
            removeChildNode(cursor);
            delete cursor;
            cursor = next;
        }
    }

    QSGNode* cursor = nullptr;
    int count = 0;
    int first = 0;
    QHash<qint64, QSGTexture*> textures;
    QSet<qint64> used;
};

QRectF pixelAligned(const QRectF& r)
{
    const qreal x0 = std::floor(r.left() + 0.5), y0 = std::floor(r.top() + 0.5);
    const qreal x1 = std::floor(r.right() + 0.5), y1 = std::floor(r.bottom() + 0.5);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

MapTileLayer::MapTileLayer(TileMapItem* map) : QQuickItem(map), m_map(map)
{
    setFlag(ItemHasContents);
}

QSGNode* MapTileLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    auto* root = static_cast<TextureNode*>(old);
    if (!root) {
        root = new TextureNode;
        QSGRectangleNode* background = window()->createRectangleNode();
        background->setRect(boundingRect());
        background->setColor(m_map->backgroundColor());
        root->appendChildNode(background);
        root->first = 1;
    }
    auto* background = static_cast<QSGRectangleNode*>(root->firstChild());
    if (background->rect() != boundingRect())
        background->setRect(boundingRect());
    if (background->color() != m_map->backgroundColor())
        background->setColor(m_map->backgroundColor());

    const QList<TileMapItem::TileDraw> draws = m_map->tileDraws();
    root->beginNodes();
    for (const TileMapItem::TileDraw& d : draws) {
        root->nextNode(window(), root->textureFor(window(), d.image), pixelAligned(d.target), d.source);
    }
    root->endNodes();
    root->dropUnused();
    return root;
}

MapRouteLayer::MapRouteLayer(TileMapItem* map) : QQuickPaintedItem(map), m_map(map)
{
    setAntialiasing(true);
}

void MapRouteLayer::paint(QPainter* painter)
{
    const QList<QPolygonF> polylines = m_map->routePolylines();
    const QList<MapRouteLine*> lines = m_map->routeLines();
    painter->setRenderHint(QPainter::Antialiasing);
    const double ratio = m_map->pixelRatio();
    for (qsizetype i = 0; i < polylines.size() && i < lines.size(); ++i) {
        const QPolygonF& line = polylines.at(i);
        if (line.size() < 2 || !line.boundingRect().adjusted(-20, -20, 20, 20).intersects(boundingRect()))
            continue;
        const qreal width = lines.at(i)->width() * ratio;
        // A pale casing keeps the line readable over any tile.
        painter->setPen(QPen(QColor(255, 255, 255, 200), width + 3 * ratio, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPolyline(line);
        QColor colour = lines.at(i)->color();
        colour.setAlpha(std::min(colour.alpha(), 220));
        painter->setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter->drawPolyline(line);
    }
}

MapMarkerLayer::MapMarkerLayer(TileMapItem* map) : QQuickPaintedItem(map), m_map(map) {}

void MapMarkerLayer::paint(QPainter* painter)
{
    // Whole pixels, the picture at its own size: each pin as sharp as its picture.
    for (const TileMapItem::MarkerDraw& d : m_map->markerDraws())
        painter->drawImage(pixelAligned(d.target).topLeft(), d.image);
}
