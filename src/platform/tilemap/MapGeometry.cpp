/*
 * Converts between degrees, the unit Mercator square, tile numbers and screen pixels, and keeps a
 * map's view within its limits. The viewport holds its centre in world units, so a screen distance
 * becomes a world distance by dividing by worldSize(). Changes of size, pixel ratio, range or zoom
 * clamp the zoom first and the centre second, because the room left to the centre depends on
 * worldSize(), which follows the zoom. Tile lists and marker positions are computed from that
 * stored state on demand.
 */
#include "platform/tilemap/MapGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Also wraps negative values: -0.25 becomes 0.75, and 1.0 becomes 0.
double wrapUnit(double x) { return x - std::floor(x); }

} // namespace

namespace Mercator {

double wrapLongitude(double longitude)
{
    // Returning early keeps 180 as it is; the arithmetic below would turn it into -180.
    if (!std::isfinite(longitude) || (longitude >= -180.0 && longitude <= 180.0))
        return longitude;
    const double wrapped = std::fmod(longitude + 180.0, 360.0);
    // fmod keeps the sign of its input, hence the extra turn: -190 gives -10, then 350, then 170.
    return (wrapped < 0 ? wrapped + 360.0 : wrapped) - 180.0;
}

double clampLatitude(double latitude) { return std::clamp(latitude, -MAX_LATITUDE, MAX_LATITUDE); }

QPointF toWorld(const GeoPoint& point)
{
    // x is not wrapped here, so a longitude of 190 lands beyond 1; callers that need 0 to 1 wrap
    // it first.
    const double x = (point.longitude + 180.0) / 360.0;
    // Without the clamp a pole would give a sine of 1 and a division by zero in the next step.
    const double s = std::sin(clampLatitude(point.latitude) * kPi / 180.0);
    const double y = 0.5 - std::log((1.0 + s) / (1.0 - s)) / (4.0 * kPi);
    return {x, y};
}

GeoPoint fromWorld(const QPointF& world)
{
    // n falls from pi at the upper edge (y = 0) to -pi at the lower one; the equator, y = 0.5,
    // gives 0.
    const double n = kPi - 2.0 * kPi * world.y();
    const double latitude = 180.0 / kPi * std::atan(std::sinh(n));
    return {latitude, wrapLongitude(world.x() * 360.0 - 180.0)};
}

} // namespace Mercator

TileId TileId::containing(const GeoPoint& point, int zoom)
{
    const int n = 1 << zoom;
    const QPointF w = Mercator::toWorld({point.latitude, Mercator::wrapLongitude(point.longitude)});
    // Longitude 180 gives x = 1 and so column n, one too many; the clamp puts it into the last
    // column.
    const int x = std::clamp(int(std::floor(w.x() * n)), 0, n - 1);
    const int y = std::clamp(int(std::floor(w.y() * n)), 0, n - 1);
    return {zoom, x, y};
}

bool TileId::isValid() const
{
    // Checked before the shift, which is undefined for a negative zoom. Up to level 28 the
    // coordinates also fit the 29 bits that key() gives each of them.
    if (zoom < 0 || zoom > 28)
        return false;
    const int n = 1 << zoom;
    return x >= 0 && x < n && y >= 0 && y < n;
}

GeoPoint TileId::northWest() const
{
    const double n = double(1 << zoom);
    return Mercator::fromWorld({x / n, y / n});
}

MapViewport::MapViewport(const QSizeF& size, const GeoPoint& center, double zoom, double pixelRatio)
    : m_size(size), m_pixelRatio(pixelRatio > 0 ? pixelRatio : 1.0)
{
    // The zoom must be settled before setCenter(), which clamps the latitude by the world's size
    // at that zoom.
    m_zoom = clampZoom(zoom);
    setCenter(center);
}

void MapViewport::setSize(const QSizeF& size)
{
    m_size = size;
    m_zoom = clampZoom(m_zoom);
    clampCenter();
}

void MapViewport::setPixelRatio(double ratio)
{
    m_pixelRatio = ratio > 0 ? ratio : 1.0;
    m_zoom = clampZoom(m_zoom);
    clampCenter();
}

void MapViewport::setZoomRange(double lowest, double highest)
{
    m_minZoom = std::max(0.0, lowest);
    m_maxZoom = std::max(m_minZoom, highest);
    m_zoom = clampZoom(m_zoom);
    clampCenter();
}

double MapViewport::minimumZoom() const
{
    const double longest = std::max(m_size.width(), m_size.height());
    double lowest = 0;
    if (longest > 0) {
        // 256 * ratio * 2^z > 2 * longest, at the first whole z.
        lowest = std::max(0.0, std::floor(std::log2(2.0 * longest / (Mercator::TILE_SIZE * m_pixelRatio))) + 1.0);
    }
    // The need of the view's size wins over the highest zoom. For a longest side of 1024 at ratio
    // 1, log2(2048 / 256) = 3 gives level 4, even if the highest zoom is 3.
    return std::min(std::max(lowest, m_minZoom), std::max(m_maxZoom, lowest));
}

double MapViewport::clampZoom(double zoom) const
{
    // A zoom that is not a finite number leaves the current one in force.
    if (!std::isfinite(zoom))
        zoom = m_zoom;
    const double lowest = minimumZoom();
    return std::clamp(zoom, lowest, std::max(lowest, m_maxZoom));
}

void MapViewport::setZoom(double zoom)
{
    m_zoom = clampZoom(zoom);
    clampCenter();
}

int MapViewport::tileZoom() const
{
    // Zoom 12.4 draws level 12 enlarged, 12.6 draws level 13 reduced. Rounding down the limit
    // stops a fractional maximum such as 18.7 from asking for level 19.
    return std::clamp(int(std::lround(m_zoom)), 0, int(std::floor(std::max(m_maxZoom, minimumZoom()))));
}

GeoPoint MapViewport::center() const { return Mercator::fromWorld(m_center); }

void MapViewport::setCenter(const GeoPoint& center)
{
    if (!std::isfinite(center.latitude) || !std::isfinite(center.longitude))
        return;
    m_center = Mercator::toWorld({center.latitude, Mercator::wrapLongitude(center.longitude)});
    clampCenter();
}

void MapViewport::setCenterWorld(const QPointF& world)
{
    if (!std::isfinite(world.x()) || !std::isfinite(world.y()))
        return;
    m_center = world;
    clampCenter();
}

double MapViewport::worldSize() const { return Mercator::TILE_SIZE * m_pixelRatio * std::exp2(m_zoom); }

void MapViewport::clampCenter()
{
    m_center.setX(wrapUnit(m_center.x()));
    // Half the view's height in world units: 512 pixels in a world of 1024 keep y within 0.25 to
    // 0.75. The cap at 0.5 keeps the lower limit from passing the upper one.
    const double half = std::min(0.5, m_size.height() / 2.0 / worldSize());
    m_center.setY(std::clamp(m_center.y(), half, 1.0 - half));
}

QPointF MapViewport::toScreen(const GeoPoint& point) const
{
    const QPointF w = Mercator::toWorld(point);
    double dx = w.x() - m_center.x();
    // Takes the shorter way round the world: from centre 0.98 to a point at 0.01, -0.97 becomes
    // 0.03, just to the right.
    dx -= std::round(dx);
    const double dy = w.y() - m_center.y();
    const double ws = worldSize();
    return {m_size.width() / 2.0 + dx * ws, m_size.height() / 2.0 + dy * ws};
}

GeoPoint MapViewport::toGeo(const QPointF& screen) const
{
    const double ws = worldSize();
    const QPointF w(m_center.x() + (screen.x() - m_size.width() / 2.0) / ws,
                    m_center.y() + (screen.y() - m_size.height() / 2.0) / ws);
    return Mercator::fromWorld(w);
}

GeoBounds MapViewport::bounds() const
{
    const GeoPoint ul = toGeo({0, 0});
    const GeoPoint lr = toGeo({m_size.width(), m_size.height()});
    // A view across the 180th meridian comes out with west > east, as GeoBounds expects.
    return {ul.latitude, Mercator::wrapLongitude(ul.longitude), lr.latitude, Mercator::wrapLongitude(lr.longitude)};
}

void MapViewport::panBy(const QPointF& delta)
{
    const double ws = worldSize();
    m_center += QPointF(delta.x() / ws, delta.y() / ws);
    clampCenter();
}

void MapViewport::zoomAround(const QPointF& screenPoint, double zoom)
{
    const QPointF offset = screenPoint - QPointF(m_size.width() / 2.0, m_size.height() / 2.0);
    // Must be read before the zoom changes, since worldSize() follows m_zoom. With an offset of
    // 256 in a world of 1024 the point lies 0.25 from the centre; after one level more it is
    // 0.125, so the centre moves 0.125 towards it. Near the poles clampCenter() can still shift
    // the point vertically.
    const QPointF world = m_center + offset / worldSize();
    m_zoom = clampZoom(zoom);
    m_center = world - offset / worldSize();
    clampCenter();
}

QList<ViewTile> MapViewport::visibleTiles(int border) const
{
    QList<ViewTile> tiles;
    if (m_size.isEmpty())
        return tiles;
    const int tz = tileZoom();
    const int n = 1 << tz;
    const double ws = worldSize();
    const double tilePx = ws / n;
    // World pixel of the view's upper-left corner; ox is negative when the view reaches west over
    // the 180th meridian.
    const double ox = m_center.x() * ws - m_size.width() / 2.0;
    const double oy = m_center.y() * ws - m_size.height() / 2.0;
    const int x0 = int(std::floor(ox / tilePx)) - border;
    // The tiny subtraction keeps a view that ends exactly on a tile edge from taking in the next
    // column. Columns are left unclamped because the world repeats sideways, while rows stop at
    // its edges.
    const int x1 = int(std::floor((ox + m_size.width() - 1e-9) / tilePx)) + border;
    const int y0 = std::max(0, int(std::floor(oy / tilePx)) - border);
    const int y1 = std::min(n - 1, int(std::floor((oy + m_size.height() - 1e-9) / tilePx)) + border);
    for (int j = y0; j <= y1; ++j) {
        for (int i = x0; i <= x1; ++i) {
            // The second modulo handles negative columns: -1 of 8 becomes 7. The rectangle uses
            // the unwrapped i, so one tile may be listed twice at different places, as at level 0
            // across the 180th meridian.
            const TileId id{tz, ((i % n) + n) % n, j};
            tiles.append({id, QRectF(i * tilePx - ox, j * tilePx - oy, tilePx, tilePx)});
        }
    }
    const QPointF mid(m_size.width() / 2.0, m_size.height() / 2.0);
    std::stable_sort(tiles.begin(), tiles.end(), [&mid](const ViewTile& a, const ViewTile& b) {
        const QPointF da = a.rect.center() - mid;
        const QPointF db = b.rect.center() - mid;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return tiles;
}

void MapViewport::fitBounds(const GeoBounds& b, double padding, double highestZoom)
{
    if (!b.isValid())
        return;
    const double westX = (b.west + 180.0) / 360.0;
    double eastX = (b.east + 180.0) / 360.0;
    // From 170 to -170, eastX goes from 0.028 to 1.028, so the span is 0.056 and the middle is
    // 1.0, which clampCenter() wraps to 0.
    if (b.crossesAntimeridian())
        eastX += 1.0;
    const double northY = Mercator::toWorld({b.north, 0}).y();
    const double southY = Mercator::toWorld({b.south, 0}).y();
    const double spanX = eastX - westX;
    const double spanY = southY - northY;
    // At least one pixel remains when the padding uses up the view, so the logarithms below stay
    // defined.
    const double availW = std::max(1.0, m_size.width() - 2 * padding);
    const double availH = std::max(1.0, m_size.height() - 2 * padding);
    const double unit = Mercator::TILE_SIZE * m_pixelRatio;
    double zoom = std::min(highestZoom, m_maxZoom);
    // A zero span sets no limit, so a single point gets the highest zoom allowed.
    if (spanX > 0)
        zoom = std::min(zoom, std::log2(availW / (spanX * unit)));
    if (spanY > 0)
        zoom = std::min(zoom, std::log2(availH / (spanY * unit)));
    // Rounding down keeps the rectangle inside: 5.17 becomes 5. clampZoom() may raise the result
    // to the minimum zoom, and the rectangle is then larger than the room.
    m_zoom = clampZoom(std::floor(zoom));
    m_center = QPointF(westX + spanX / 2.0, northY + spanY / 2.0);
    clampCenter();
}

namespace MarkerGeometry {

QRectF imageRect(const QPointF& screenPoint, const QSizeF& imageSize, const QPointF& anchor)
{
    return {screenPoint.x() - anchor.x() * imageSize.width(), screenPoint.y() - anchor.y() * imageSize.height(),
            imageSize.width(), imageSize.height()};
}

QRectF hitRect(const QRectF& image, double minimumSize)
{
    // An image 30 wide with a minimum of 44 grows by 7 on either side; a larger one keeps its
    // size.
    const double dw = std::max(0.0, minimumSize - image.width()) / 2.0;
    const double dh = std::max(0.0, minimumSize - image.height()) / 2.0;
    return image.adjusted(-dw, -dh, dw, dh);
}

} // namespace MarkerGeometry

GeoBounds boundsOf(const QList<GeoPoint>& points)
{
    // Stays not-a-number, and so invalid, when no point is valid.
    GeoBounds b;
    QList<double> lngs;
    for (const GeoPoint& p : points) {
        if (!p.isValid())
            continue;
        b.north = std::isnan(b.north) ? p.latitude : std::max(b.north, p.latitude);
        b.south = std::isnan(b.south) ? p.latitude : std::min(b.south, p.latitude);
        lngs.append(Mercator::wrapLongitude(p.longitude));
    }
    if (lngs.isEmpty())
        return b;
    std::sort(lngs.begin(), lngs.end());
    // The widest gap between neighbouring longitudes is the part the rectangle leaves out.
    double widest = lngs.first() + 360.0 - lngs.last();
    b.west = lngs.first();
    b.east = lngs.last();
    // For -170, 170 and 175 the gap across the 180th meridian is 15, but the one from -170 to 170
    // is 340, so west becomes 170 and east -170. On a tie the rectangle that does not cross is
    // kept.
    for (qsizetype i = 0; i + 1 < lngs.size(); ++i) {
        const double gap = lngs.at(i + 1) - lngs.at(i);
        if (gap > widest) {
            widest = gap;
            b.west = lngs.at(i + 1);
            b.east = lngs.at(i);
        }
    }
    return b;
}
