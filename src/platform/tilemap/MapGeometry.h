#pragma once

#include "platform/tilemap/GeoTypes.h"

#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Web Mercator geometry of the tile map, in plain C++ (no drawing): the projection, the tiles
// of the XYZ scheme (256 px, x to the east and y to the south from the upper-left corner of
// the world), and the viewport of a map of a given pixel size.
namespace Mercator {

constexpr double TILE_SIZE = 256.0;
// The latitude at which the square Mercator world ends.
constexpr double MAX_LATITUDE = 85.05112877980659;

// A longitude brought into -180 to 180 (values already inside are kept, 180 among them).
double wrapLongitude(double longitude);
double clampLatitude(double latitude);

// The position in the world square: x and y from 0 to 1, (0, 0) being 180 W, 85.05 N.
QPointF toWorld(const GeoPoint& point);
GeoPoint fromWorld(const QPointF& world);

} // namespace Mercator

// One tile of the XYZ scheme.
struct TileId {
    int zoom = 0;
    int x = 0;
    int y = 0;

    // The tile of that zoom level that holds the point.
    static TileId containing(const GeoPoint& point, int zoom);
    bool isValid() const;
    // The upper-left corner of the tile.
    GeoPoint northWest() const;
    // The tile one level up that covers this one.
    TileId parent() const { return {zoom - 1, x >> 1, y >> 1}; }
    quint64 key() const { return (quint64(quint32(zoom)) << 58) | (quint64(quint32(x)) << 29) | quint64(quint32(y)); }
    friend bool operator==(const TileId& a, const TileId& b) { return a.zoom == b.zoom && a.x == b.x && a.y == b.y; }
};
inline size_t qHash(const TileId& t, size_t seed = 0) { return ::qHash(t.key(), seed); }
Q_DECLARE_METATYPE(TileId)

// A tile to draw: which tile, and where on the screen.
struct ViewTile {
    TileId id;
    QRectF rect;
};

// The part of the world a map of `size` pixels shows: a centre and a zoom level, which may be
// fractional while a pinch goes on. At zoom z the world is 256 * 2^z * pixelRatio pixels wide
// (pixelRatio > 1 enlarges the tiles on dense screens). The longitude of the centre wraps
// round the world; its latitude is kept such that the view never shows past the poles.
// The lowest zoom keeps the view narrower and lower than half the world, so the corners'
// longitudes always tell one rectangle.
class MapViewport {
public:
    MapViewport() = default;
    MapViewport(const QSizeF& size, const GeoPoint& center, double zoom, double pixelRatio = 1.0);

    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    double pixelRatio() const { return m_pixelRatio; }
    void setPixelRatio(double ratio);

    // The zoom limits asked for; the lowest zoom in force may be higher (minimumZoom()).
    void setZoomRange(double lowest, double highest);
    double requestedMinimumZoom() const { return m_minZoom; }
    double maximumZoom() const { return m_maxZoom; }
    // The lowest whole zoom level at which the view is narrower and lower than half the world,
    // or the requested minimum when that is higher.
    double minimumZoom() const;

    double zoom() const { return m_zoom; }
    // Clamped to the zoom range; the centre stays.
    void setZoom(double zoom);
    // The whole zoom level whose tiles are drawn.
    int tileZoom() const;

    GeoPoint center() const;
    void setCenter(const GeoPoint& center);
    // The centre in world coordinates (x wrapped into 0 to 1).
    QPointF centerWorld() const { return m_center; }
    void setCenterWorld(const QPointF& world);

    // The world's width in pixels at the current zoom.
    double worldSize() const;

    // Screen pixel of a position: the copy of the world nearest to the centre.
    QPointF toScreen(const GeoPoint& point) const;
    GeoPoint toGeo(const QPointF& screen) const;

    // The corners: upper-left (north, west) and lower-right (south, east), longitudes
    // within -180 to 180.
    GeoBounds bounds() const;

    // Moves the view by a screen distance: positive dx shows more of the east.
    void panBy(const QPointF& delta);
    // Zooms so that the position under `screenPoint` stays under it.
    void zoomAround(const QPointF& screenPoint, double zoom);

    // The tiles that cover the view, plus `border` rings around it, nearest to the centre first.
    QList<ViewTile> visibleTiles(int border = 0) const;

    // The centre and the highest whole zoom (not above `highestZoom`) at which `bounds` fits
    // inside the view less `padding` pixels on every side.
    void fitBounds(const GeoBounds& bounds, double padding = 0, double highestZoom = 1e9);

private:
    void clampCenter();
    double clampZoom(double zoom) const;

    QSizeF m_size;
    QPointF m_center{0.5, 0.5};
    double m_zoom = 0;
    double m_pixelRatio = 1.0;
    double m_minZoom = 0;
    double m_maxZoom = 19;
};

// Where a marker's image lies and what a tap on it hits.
namespace MarkerGeometry {

// The image's rectangle when its anchor point (fractions of its size: (0.5, 1) is the middle
// of its lower edge) stands on `screenPoint`.
QRectF imageRect(const QPointF& screenPoint, const QSizeF& imageSize, const QPointF& anchor);
// The area a tap hits: the image rectangle, widened about its centre to at least
// `minimumSize` on each side.
QRectF hitRect(const QRectF& imageRect, double minimumSize);

} // namespace MarkerGeometry

// The smallest rectangle holding every point; across the 180th meridian when that is narrower.
GeoBounds boundsOf(const QList<GeoPoint>& points);
