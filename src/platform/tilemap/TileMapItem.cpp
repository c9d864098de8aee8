/*
 * Shows a slippy map by keeping one viewport, m_view, and deriving from it the tiles to ask for
 * and the lists of tiles, markers and lines to draw. Calls, gestures and glides change m_view and
 * then go through viewUpdated(), which repaints the layers, moves the rollover and queues a tile
 * request. The loader answers later through onTileArrived(), which repaints and checks whether the
 * view is complete. Move and zoom events open and close through flags, so a drag, the flick after
 * it or a pinch with its snap reports one start and one end. A pointer sequence runs press, move,
 * release, with pointerCancel() for one that breaks off.
 */
#include "platform/tilemap/TileMapItem.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/tilemap/MapLayers.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/MapRouteLine.h"
#include "platform/tilemap/TileLoader.h"
#include "platform/tilemap/TileSource.h"

#include <QEasingCurve>
#include <QGuiApplication>
#include <QStyleHints>
#include <QVariantAnimation>
#include <cmath>

namespace {

double distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

// Levels up the tree searched for a coarser tile to stand in for a missing one.
constexpr int kStandInLevels = 4;
// A release faster than this (pixels per second at 160 dpi) glides on.
constexpr double kFlickSpeed = 250;
// Besides its length in time, this sets how far a flick carries: a release at 1000 pixels per
// second travels 1000 * 0.65 / 2 = 325 pixels.
constexpr int kFlickMs = 650;

// Tiles, pins' touch areas, lines and gestures at the screen's scale: twice at 320 dpi, and
// on an iPad, which takes the 320-dpi values whatever its density class.
double screenScale() { return std::max(DPIUtil::isIPad() ? 2.0 : 1.0, DPIUtil::dpi / 160.0); }

} // namespace

TileMapItem::TileMapItem(QQuickItem* parent) : QQuickItem(parent)
{
    setClip(true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    // The size is still empty here, and requestTiles() asks for nothing until geometryChange() has
    // brought a real one.
    m_view = MapViewport(QSizeF(), DEFAULT_CENTER, 3, screenScale());
    m_view.setZoomRange(0, OWN_MAXIMUM_ZOOM);

    // Siblings paint in the order they are created, so this order puts lines over tiles, markers
    // over lines and the rollover on top.
    m_tileLayer = new MapTileLayer(this);
    m_routeLayer = new MapRouteLayer(this);
    m_markerLayer = new MapMarkerLayer(this);
    m_markerLayer->setVisible(false);
    m_rollover = new MapRollover(this);
    // Until a marker gives it a size of its own.
    m_rollover->setTextSize(int(std::lround(13 * pixelRatio())));

    m_rolloverTimer.setSingleShot(true);
    // While the pointer rests on the rollover it stays open; setPointerOverRollover() starts the
    // timer again once the pointer leaves.
    connect(&m_rolloverTimer, &QTimer::timeout, this, [this] {
        ErrorGuard::run([this] {
            if (!m_pointerOverRollover)
                m_rollover->hide();
        });
    });

    m_glide = new QVariantAnimation(this);
    connect(m_glide, &QVariantAnimation::valueChanged, this, ErrorGuard::wrap([this](const QVariant& value) {
        // The start value comes at once from start(): the view has not moved yet, and a call
        // that starts a glide raises no event before it returns.
        if (m_glideKind == Glide::None || m_glide->currentTime() == 0)
            return;
        // The events open with the first real step, so a glide stopped before it raises neither a
        // start nor an end. A glide that takes over open events arrives with the flag already set.
        if (!m_glideStarted) {
            m_glideStarted = true;
            if (m_glideKind == Glide::Zoom)
                beginZoom();
            beginMove();
        }
        // For a zoom the animated value is the level itself. For a pan or flick it is the fraction
        // of the way: from x 0.50 to 0.54, a value of 0.25 gives 0.51.
        const double t = value.toDouble();
        if (m_glideKind == Glide::Zoom)
            m_view.zoomAround(m_glideAround, t);
        else
            m_view.setCenterWorld(m_glideFrom + (m_glideTo - m_glideFrom) * t);
        viewUpdated();
        emit moved();
    }));
    // The kind is cleared before the end events go out, so a handler that starts another glide
    // does not have it wiped afterwards.
    connect(m_glide, &QVariantAnimation::finished, this, ErrorGuard::wrap([this] {
        const Glide kind = m_glideKind;
        m_glideKind = Glide::None;
        m_glideStarted = false;
        if (kind == Glide::Zoom)
            endZoom();
        endMove();
    }));
}

// The map does not delete its markers and lines. It clears their back pointers, which would
// otherwise dangle, and withdraws its wishes from the loader, which other maps may share and which
// knows this map by its address.
TileMapItem::~TileMapItem()
{
    if (m_loader)
        m_loader->release(this);
    for (MapMarker* marker : std::as_const(m_markers)) {
        marker->disconnect(this);
        marker->m_map = nullptr;
    }
    for (MapRouteLine* line : std::as_const(m_lines)) {
        line->disconnect(this);
        line->m_map = nullptr;
    }
}

// Key and type are stored together so that the source is built once, not once for each. The zoom
// range comes before the start zoom, so the level is set against the new range. No move or zoom
// events are announced.
void TileMapItem::configure(const QString& key, double startZoom, const QString& mapType, int highestZoom)
{
    m_key = key;
    m_mapType = mapType;
    setMaximumZoom(highestZoom);
    m_view.setZoom(startZoom);
    rebuildSource();
    viewUpdated();
}

void TileMapItem::setKey(const QString& key)
{
    if (key == m_key)
        return;
    m_key = key;
    rebuildSource();
}

void TileMapItem::setMapType(const QString& type)
{
    if (type == m_mapType)
        return;
    m_mapType = type;
    rebuildSource();
}

// sourceChanged goes out even when the loader turns out to be the one in use, in which case
// setTileLoader() returns without doing anything.
void TileMapItem::rebuildSource()
{
    setTileLoader(TileLoader::shared(TileSource::fromSettings(m_key, m_mapType)));
    emit sourceChanged();
}

void TileMapItem::setTileLoader(TileLoader* loader)
{
    if (loader == m_loader)
        return;
    // Without the release the old loader would go on fetching tiles for this map, and without the
    // disconnect its arrivals would still count for the new source.
    if (m_loader) {
        m_loader->release(this);
        m_loader->disconnect(this);
    }
    m_loader = loader;
    if (m_loader) {
        // Failures take the same path as arrivals, because a failed tile also counts as settled in
        // checkTilesLoaded().
        connect(m_loader, &TileLoader::tileLoaded, this, &TileMapItem::onTileArrived);
        connect(m_loader, &TileLoader::tileFailed, this, &TileMapItem::onTileArrived);
    }
    m_viewableLoaded = m_allLoaded = false;
    requestTiles();
    m_tileLayer->update();
}

TileLoader* TileMapItem::tileLoader() const { return m_loader; }

// ---- view -------------------------------------------------------------------------------

void TileMapItem::setZoom(double zoom)
{
    // The levels are compared after the viewport has taken the value, not with the argument, so a
    // request that leaves the level where it was raises no events.
    const double before = m_view.zoom();
    m_view.setZoom(zoom);
    if (m_view.zoom() == before)
        return;
    viewUpdated();
    announceChange(true);
}

void TileMapItem::setMaximumZoom(int zoom)
{
    const int capped = std::clamp(zoom, 0, OWN_MAXIMUM_ZOOM);
    if (capped == maximumZoom())
        return;
    m_view.setZoomRange(0, capped);
    emit zoomRangeChanged();
    viewUpdated();
}

void TileMapItem::setPixelRatio(double ratio)
{
    if (ratio <= 0 || ratio == m_view.pixelRatio())
        return;
    m_view.setPixelRatio(ratio);
    emit zoomRangeChanged();
    viewUpdated();
}

// A point with a NaN or infinite coordinate is ignored. A running glide has to stop first, since
// its next step would overwrite the new centre.
void TileMapItem::setCenter(const GeoPoint& point)
{
    if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude))
        return;
    stopGlide();
    m_view.setCenter(point);
    viewUpdated();
    announceChange(false);
}

void TileMapItem::panTo(const GeoPoint& point)
{
    if (!std::isfinite(point.latitude) || !std::isfinite(point.longitude))
        return;
    const QPointF target = m_view.toScreen(point);
    const QPointF mid(width() / 2, height() / 2);
    // Farther than this the map jumps instead of gliding: on a 400 by 800 map, a target more than
    // 1600 pixels from the middle.
    const double reach = 2 * std::max(width(), height());
    if (!m_animated || !isVisible() || !window() || width() <= 0 || distance(target, mid) > reach) {
        setCenter(point);
        return;
    }
    stopGlide();
    const QPointF from = m_view.centerWorld();
    // The short way round: the target's copy nearest the current centre.
    MapViewport probe = m_view;
    probe.setCenter(point);
    QPointF to = probe.centerWorld();
    // The world is 1 wide, so a gap over 0.5 is shorter the other way. From x 0.98 to 0.03 the gap
    // is -0.95; adding 1 makes the target 1.03, a glide of 0.05 across the 180th meridian.
    if (to.x() - from.x() > 0.5)
        to.rx() -= 1;
    else if (from.x() - to.x() > 0.5)
        to.rx() += 1;
    glidePan(from, to, PAN_GLIDE_MS, false);
}

// Leaves the move open, so a series of calls reports one moveStarted; the caller closes it with
// endPan().
void TileMapItem::panBy(const QPointF& delta)
{
    stopGlide();
    beginMove();
    m_view.panBy(delta);
    viewUpdated();
    emit moved();
}

void TileMapItem::endPan() { endMove(); }

// Steps go to whole levels, counted from the nearest one: from 5.4 to 6, from 5.6 to 7.
void TileMapItem::zoomIn() { glideZoom(QPointF(width() / 2, height() / 2), std::round(zoom()) + 1, false); }

void TileMapItem::zoomOut() { glideZoom(QPointF(width() / 2, height() / 2), std::round(zoom()) - 1, false); }

void TileMapItem::fitToBounds(const GeoBounds& bounds, double padding)
{
    if (!bounds.isValid())
        return;
    stopGlide();
    const double before = m_view.zoom();
    // The padding is given in unscaled units and multiplied by the pixel ratio here: 20 at a ratio
    // of 2 keeps 40 pixels.
    m_view.fitBounds(bounds, padding * pixelRatio());
    viewUpdated();
    announceChange(m_view.zoom() != before);
}

void TileMapItem::fitToRouteLines(double padding)
{
    QList<GeoPoint> points;
    for (const MapRouteLine* line : std::as_const(m_lines))
        points += line->points();
    // Without a single point the view stays as it is, as there is nothing to take bounds of.
    if (!points.isEmpty())
        fitToBounds(boundsOf(points), padding);
}

void TileMapItem::setInteractive(bool on)
{
    if (on == m_interactive)
        return;
    m_interactive = on;
    // A drag or pinch in progress ends here, so its start events still get their end events.
    if (!on)
        pointerCancel();
    emit interactiveChanged();
}

void TileMapItem::setAnimated(bool on)
{
    if (on == m_animated)
        return;
    m_animated = on;
    emit interactiveChanged();
}

void TileMapItem::setBackgroundColor(const QColor& color)
{
    if (color == m_background)
        return;
    m_background = color;
    m_tileLayer->update();
    emit backgroundColorChanged();
}

// The common last step after a change to m_view. The loaded flags fall because another view needs
// other tiles, and viewChanged comes last, so its handlers find the rollover already in place.
// Move and zoom events are left to the callers.
void TileMapItem::viewUpdated()
{
    m_viewableLoaded = m_allLoaded = false;
    m_tileLayer->update();
    if (!m_markers.isEmpty())
        m_markerLayer->update();
    if (!m_lines.isEmpty())
        m_routeLayer->update();
    placeRollover();
    requestTiles();
    emit viewChanged();
}

// Gathers the changes made by calls into one set of events, raised later: setZoom() followed by
// setCenter() in the same turn gives one zoom and one move. m_changeZoom remembers whether any of
// those calls changed the level.
void TileMapItem::announceChange(bool zoomChanged)
{
    m_changeZoom = m_changeZoom || zoomChanged;
    if (m_changeQueued)
        return;
    m_changeQueued = true;
    ErrorGuard::later(this, [this] {
        m_changeQueued = false;
        const bool zoom = std::exchange(m_changeZoom, false);
        // Only what is opened here is closed here. If a gesture or glide already has its move
        // open, it gets just another moved and keeps its own end.
        const bool openedZoom = zoom && !m_zoomOpen;
        const bool openedMove = !m_moveOpen;
        if (openedZoom)
            beginZoom();
        if (openedMove)
            beginMove();
        emit moved();
        if (openedMove)
            endMove();
        if (openedZoom)
            endZoom();
    });
}

// Calls may repeat: only the one that finds the move closed raises the event. The flag changes
// before the signal, so a handler that calls back in does not raise it twice. endMove(),
// beginZoom() and endZoom() work alike.
void TileMapItem::beginMove()
{
    if (m_moveOpen)
        return;
    m_moveOpen = true;
    emit moveStarted();
}

void TileMapItem::endMove()
{
    if (!m_moveOpen)
        return;
    m_moveOpen = false;
    emit moveEnded();
}

void TileMapItem::beginZoom()
{
    if (m_zoomOpen)
        return;
    m_zoomOpen = true;
    emit zoomStarted();
}

void TileMapItem::endZoom()
{
    if (!m_zoomOpen)
        return;
    m_zoomOpen = false;
    emit zoomEnded();
}

void TileMapItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A change of position alone alters nothing in the view.
    if (newGeometry.size() == oldGeometry.size())
        return;
    for (QQuickItem* layer : {static_cast<QQuickItem*>(m_tileLayer), static_cast<QQuickItem*>(m_routeLayer),
                              static_cast<QQuickItem*>(m_markerLayer)})
        layer->setSize(newGeometry.size());
    // The lowest zoom can depend on the size of the map, so it is compared around setSize().
    const double minBefore = m_view.minimumZoom();
    m_view.setSize(newGeometry.size());
    if (m_view.minimumZoom() != minBefore)
        emit zoomRangeChanged();
    viewUpdated();
    emit mapResized();
}

void TileMapItem::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    // A hidden map may never see the release of its gesture, so drag, pinch and glide end here
    // with their closing events.
    if (change == ItemVisibleHasChanged && !data.boolValue) {
        pointerCancel();
        stopGlide();
    }
}

// ---- markers and lines ------------------------------------------------------------------

void TileMapItem::addMarker(MapMarker* marker)
{
    if (!marker || marker->m_map == this)
        return;
    // A marker belongs to one map at a time; its old map must let go first, so that the marker
    // leaves that list, its connections and a rollover open there.
    if (marker->m_map)
        marker->m_map->removeMarker(marker);
    marker->m_map = this;
    m_markers.append(marker);
    connect(marker, &MapMarker::positionChanged, this, &TileMapItem::markersUpdated);
    connect(marker, &MapMarker::imageChanged, this, &TileMapItem::markersUpdated);
    markersUpdated();
    emit markersChanged();
}

void TileMapItem::removeMarker(MapMarker* marker)
{
    if (!marker || marker->m_map != this)
        return;
    // The rollover and a press in progress still hold the marker, so both let go of it before the
    // link is cut.
    if (m_rollover->marker() == marker)
        m_rollover->hide();
    if (m_pressedMarker == marker)
        m_pressedMarker = nullptr;
    marker->disconnect(this);
    marker->m_map = nullptr;
    m_markers.removeOne(marker);
    markersUpdated();
    emit markersChanged();
}

// The back pointer answers this without a search through the list.
bool TileMapItem::hasMarker(const MapMarker* marker) const { return marker && marker->m_map == this; }

void TileMapItem::removeAllMarkers()
{
    // A copy, because removeMarker() takes entries out of m_markers during the loop.
    const QList<MapMarker*> all = m_markers;
    for (MapMarker* marker : all)
        removeMarker(marker);
}

void TileMapItem::addRouteLine(MapRouteLine* line)
{
    if (!line || line->m_map == this)
        return;
    if (line->m_map)
        line->m_map->removeRouteLine(line);
    line->m_map = this;
    m_lines.append(line);
    connect(line, &MapRouteLine::changed, this, &TileMapItem::routesUpdated);
    routesUpdated();
}

void TileMapItem::removeRouteLine(MapRouteLine* line)
{
    if (!line || line->m_map != this)
        return;
    line->disconnect(this);
    line->m_map = nullptr;
    m_lines.removeOne(line);
    routesUpdated();
}

void TileMapItem::removeAllRouteLines()
{
    // removeRouteLine() shortens m_lines, so the loop needs its own copy.
    const QList<MapRouteLine*> all = m_lines;
    for (MapRouteLine* line : all)
        removeRouteLine(line);
}

void TileMapItem::clear()
{
    removeAllMarkers();
    removeAllRouteLines();
    m_rollover->hide();
    emit mapCleared();
}

// Runs when a marker is added, removed, moved or given another picture. The rollover is placed
// again because its position follows the image of its marker.
void TileMapItem::markersUpdated()
{
    // A map without markers draws no marker layer at all.
    m_markerLayer->setVisible(!m_markers.isEmpty());
    m_markerLayer->update();
    placeRollover();
}

void TileMapItem::routesUpdated() { m_routeLayer->update(); }

QRectF TileMapItem::markerImageRect(const MapMarker* marker) const
{
    if (!marker || !marker->position().isValid())
        return {};
    return MarkerGeometry::imageRect(m_view.toScreen(marker->position()), marker->image().size(), marker->anchor());
}

QRectF TileMapItem::markerHitRect(const MapMarker* marker) const
{
    const QRectF image = markerImageRect(marker);
    // A marker with a valid position but no picture still gets a touch area. Without a valid
    // position the result is a null rectangle, which contains no point, so markerAt() passes over
    // it.
    if (image.isNull() && !(marker && marker->position().isValid()))
        return {};
    return MarkerGeometry::hitRect(image, MARKER_TOUCH_SIZE * pixelRatio());
}

// From bottom to top. The stable sort keeps markers of equal z in the order they were added: A
// with z 1, then B and C with z 0, give B, C, A. When every z is 0 the list is in order already.
QList<MapMarker*> TileMapItem::paintOrder() const
{
    const bool layered = std::any_of(m_markers.cbegin(), m_markers.cend(), [](const MapMarker* m) { return m->z() != 0; });
    if (!layered)
        return m_markers;
    QList<MapMarker*> order = m_markers;
    std::stable_sort(order.begin(), order.end(), [](const MapMarker* a, const MapMarker* b) { return a->z() < b->z(); });
    return order;
}

MapMarker* TileMapItem::markerAt(const QPointF& point) const
{
    const QList<MapMarker*> order = paintOrder();
    // Backwards through the paint order, so where touch areas overlap the marker drawn on top
    // wins.
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        MapMarker* marker = order.at(i);
        if (markerHitRect(marker).contains(point))
            return marker;
    }
    return nullptr;
}

TileId TileMapItem::centerTile() const { return TileId::containing(center(), m_view.tileZoom()); }

void TileMapItem::openRollover(MapMarker* marker)
{
    if (!hasMarker(marker))
        return;
    // The timer may still be running for the rollover shown before and would close this one too
    // early.
    m_rolloverTimer.stop();
    m_rollover->showFor(marker);
    marker->markRolloverShown();
    placeRollover();
    // A handler of rolloverOpened may delete the marker, so it is checked before its timeout is
    // read. With a timeout of 0 or less the timer is not started.
    QPointer<MapMarker> guard(marker);
    emit marker->rolloverOpened(marker);
    if (guard && !m_pointerOverRollover && marker->rolloverTimeout() > 0)
        m_rolloverTimer.start(marker->rolloverTimeout());
}

void TileMapItem::placeRollover()
{
    MapMarker* marker = m_rollover->marker();
    if (!marker)
        return;
    const QRectF image = markerImageRect(marker);
    const QPointF point = m_view.toScreen(marker->position());
    // The anchor is one pixel above the picture, or the marker's own point when there is no
    // picture.
    m_rollover->place(QPointF(point.x(), image.isNull() ? point.y() : image.top() - 1), width());
}

// Entering pauses the closing and leaving starts the full timeout again. Calls that change nothing
// return early, or each hover move outside would restart the timer.
void TileMapItem::setPointerOverRollover(bool over)
{
    if (over == m_pointerOverRollover)
        return;
    m_pointerOverRollover = over;
    if (over) {
        m_rolloverTimer.stop();
    } else if (MapMarker* marker = m_rollover->marker(); marker && marker->rolloverTimeout() > 0) {
        m_rolloverTimer.start(marker->rolloverTimeout());
    }
}

bool TileMapItem::isOverRollover(const QPointF& pos) const
{
    MapMarker* marker = m_rollover->marker();
    if (!marker)
        return false;
    // The marker's touch area counts as well, so pointing at the marker also keeps its rollover
    // open.
    return QRectF(m_rollover->position(), m_rollover->size()).contains(pos) || markerHitRect(marker).contains(pos);
}

// ---- drawing lists ----------------------------------------------------------------------

QList<TileMapItem::TileDraw> TileMapItem::tileDraws() const
{
    QList<TileDraw> draws;
    if (!m_loader)
        return draws;
    const QList<ViewTile> tiles = m_view.visibleTiles(0);
    draws.reserve(tiles.size());
    for (const ViewTile& t : tiles) {
        QImage image = m_loader->image(t.id);
        if (!image.isNull()) {
            draws.append({t.id, image, t.rect, QRectF(QPointF(0, 0), image.size())});
            continue;
        }
        // A part of a coarser tile stands in while this one loads.
        TileId up = t.id;
        // The nearest coarser tile in memory wins, as it is the least blurred. If none is found
        // within these levels the tile gets no entry and the background shows.
        for (int level = 1; level <= kStandInLevels && up.zoom > 0; ++level) {
            up = up.parent();
            image = m_loader->image(up);
            if (image.isNull())
                continue;
            // Tile x 13, y 6 seen from two levels up lies in parent x 3, y 1, which spans 4 by 4
            // such tiles. With a 256-pixel picture a part is 64 pixels, and the source starts at
            // (13 - 12) * 64 = 64 and (6 - 4) * 64 = 128.
            const int n = 1 << level;
            const double part = double(image.width()) / n;
            const QRectF source((t.id.x - (up.x << level)) * part, (t.id.y - (up.y << level)) * part, part, part);
            draws.append({t.id, image, t.rect, source});
            break;
        }
    }
    // Coarser stand-ins go below the tiles of the level itself.
    std::stable_sort(draws.begin(), draws.end(), [](const TileDraw& a, const TileDraw& b) {
        return (a.source.width() < a.image.width()) > (b.source.width() < b.image.width());
    });
    return draws;
}

QList<TileMapItem::MarkerDraw> TileMapItem::markerDraws() const
{
    QList<MarkerDraw> draws;
    const QRectF view(0, 0, width(), height());
    for (const MapMarker* marker : paintOrder()) {
        const QImage image = marker->image();
        if (image.isNull())
            continue;
        const QRectF rect = markerImageRect(marker);
        // Markers outside the view are left out by their picture, not their point, so one whose
        // point is just off the edge still shows the part that reaches in.
        if (rect.intersects(view))
            draws.append({image, rect});
    }
    return draws;
}

QList<QPolygonF> TileMapItem::routePolylines() const
{
    QList<QPolygonF> out;
    const double ws = m_view.worldSize();
    const QPointF c = m_view.centerWorld();
    const QPointF half(width() / 2, height() / 2);
    for (const MapRouteLine* line : m_lines) {
        QPolygonF poly;
        const QList<GeoPoint> points = line->points();
        QPointF previous;
        for (qsizetype i = 0; i < points.size(); ++i) {
            QPointF w = Mercator::toWorld(points.at(i));
            // With the centre at x 0.99, a first point at 0.02 gives round(-0.97) = -1 and moves
            // to 1.02, just right of the centre. A following point at 0.01 is then measured from
            // 1.02 and becomes 1.01, not a jump back to the left.
            if (i == 0) {
                // The copy of the world nearest the centre.
                w.rx() -= std::round(w.x() - c.x());
            } else {
                // Each next point continues on the same copy, so a line over the 180th
                // meridian does not jump back across the world.
                w.rx() -= std::round(w.x() - previous.x());
            }
            previous = w;
            const QPointF screen = (w - c) * ws + half;
            // Points closer than 0.75 pixel to the last one kept add nothing visible. Measuring
            // from the kept point lets small steps add up: at 0.5 pixel each, every second point
            // stays. The final point is kept in any case, so the line reaches its end.
            if (!poly.isEmpty() && distance(screen, poly.constLast()) < 0.75 && i + 1 < points.size())
                continue;
            poly.append(screen);
        }
        // Lines without points add an empty polygon too, so the result matches m_lines index by
        // index.
        out.append(poly);
    }
    return out;
}

// ---- tiles ------------------------------------------------------------------------------

void TileMapItem::requestTiles()
{
    // Many view changes in one turn lead to one request, which reads the view when it runs and so
    // asks for the latest state.
    if (m_tileRequestQueued || !m_loader)
        return;
    m_tileRequestQueued = true;
    ErrorGuard::later(this, [this] {
        m_tileRequestQueued = false;
        // The loader or the size may have gone since the request was queued. A new loader or size
        // queues another one.
        if (!m_loader || m_view.size().isEmpty())
            return;
        QList<TileId> wanted;
        // The margin of 1 also fetches tiles just outside the view. A tile can appear more than
        // once when the world repeats across a wide map; it is listed once, at its first place,
        // since the order is the loader's order of fetching.
        for (const ViewTile& t : m_view.visibleTiles(1))
            if (!wanted.contains(t.id))
                wanted.append(t.id);
        m_loader->want(this, wanted);
        // Tiles already in memory bring no arrival signal, so a view that needs no loading is
        // recognised here.
        checkTilesLoaded();
    });
}

void TileMapItem::onTileArrived(const TileId& tile)
{
    // A shared loader also reports tiles wanted by other maps. At tile level 10, levels 6 to 9 can
    // stand in and count, while 5 and lower are too coarse to be drawn.
    if (tile.zoom != m_view.tileZoom() && tile.zoom + kStandInLevels < m_view.tileZoom())
        return;
    m_tileLayer->update();
    checkTilesLoaded();
}

void TileMapItem::checkTilesLoaded()
{
    // Each of the two signals goes out once, until viewUpdated() or a new loader resets the flags.
    if (!m_loader || m_view.size().isEmpty() || (m_viewableLoaded && m_allLoaded))
        return;
    auto done = [this](const QList<ViewTile>& tiles) {
        // A failed tile counts as settled, or one missing tile would hold back the signals for
        // good.
        for (const ViewTile& t : tiles)
            if (m_loader->image(t.id).isNull() && !m_loader->hasFailed(t.id))
                return false;
        return true;
    };
    if (!m_viewableLoaded && done(m_view.visibleTiles(0))) {
        m_viewableLoaded = true;
        emit viewableTilesLoaded();
    }
    // m_viewableLoaded is read again because a handler of the signal above may have moved the
    // view, which resets it; the outer tiles then wait for the next check.
    if (m_viewableLoaded && !m_allLoaded && done(m_view.visibleTiles(1))) {
        m_allLoaded = true;
        emit allTilesLoaded();
    }
}

// ---- gestures ---------------------------------------------------------------------------

void TileMapItem::stopGlide()
{
    if (m_glideKind == Glide::None)
        return;
    // Its events end as if it had finished.
    m_glide->stop();
    // Stopping midway does not raise finished, so the end events are sent from here, and only if
    // the glide had taken its first step or taken over open events.
    const Glide kind = std::exchange(m_glideKind, Glide::None);
    if (m_glideStarted) {
        m_glideStarted = false;
        if (kind == Glide::Zoom)
            endZoom();
        endMove();
    }
}

void TileMapItem::glidePan(const QPointF& fromWorld, const QPointF& toWorld, int ms, bool flick)
{
    // An earlier glide ends with its own events before its fields are overwritten.
    stopGlide();
    m_glideKind = flick ? Glide::Flick : Glide::Pan;
    m_glideFrom = fromWorld;
    m_glideTo = toWorld;
    // A flick continues a move that is already open.
    m_glideStarted = flick && m_moveOpen;
    m_glide->setDuration(ms);
    m_glide->setEasingCurve(flick ? QEasingCurve::OutQuad : QEasingCurve::OutCubic);
    m_glide->setStartValue(0.0);
    m_glide->setEndValue(1.0);
    m_glide->start();
}

// The target is held between whole levels: with a lowest zoom of 1.3 the map stops at 2. The small
// subtraction keeps a rounding error such as 2.0000000001 from being rounded up to 3.
void TileMapItem::glideZoom(const QPointF& around, double toZoom, bool continuing)
{
    // `continuing`: the zoom and move events are open already (a pinch that snaps).
    const double target = std::clamp(toZoom, std::ceil(m_view.minimumZoom() - 1e-9), double(maximumZoom()));
    if (m_glideKind == Glide::Zoom) {
        // Another step while one glides: go on from where it is, the events still open.
        m_glide->stop();
        m_glideKind = Glide::None;
        continuing = continuing || std::exchange(m_glideStarted, false);
    } else {
        stopGlide();
    }
    // Already at the target, for example after a pinch that ended on a whole level. No animation
    // will run to close events that are still open, so they are closed here.
    if (std::abs(target - zoom()) < 1e-9) {
        if (continuing) {
            endZoom();
            endMove();
        }
        return;
    }
    // Without animation the whole sequence happens inside the call. Events that are open already
    // are not started again, but they do end here.
    if (!m_animated || !window()) {
        beginZoom();
        beginMove();
        m_view.zoomAround(around, target);
        viewUpdated();
        emit moved();
        endMove();
        endZoom();
        return;
    }
    m_glideKind = Glide::Zoom;
    m_glideAround = around;
    // When continuing, the first step must not open the events again; the end of the glide closes
    // them.
    m_glideStarted = continuing;
    m_glide->setDuration(ZOOM_GLIDE_MS);
    m_glide->setEasingCurve(QEasingCurve::OutCubic);
    m_glide->setStartValue(zoom());
    m_glide->setEndValue(target);
    m_glide->start();
}

void TileMapItem::pointerPress(const QPointF& pos, quint64 time)
{
    // A touch catches a gliding map where it is.
    stopGlide();
    m_pressPos = m_lastPos = pos;
    m_pressTime = time;
    m_dragging = false;
    m_samples = {{pos, time}};
    m_pressedMarker = nullptr;
    // Tested from the top down, as painted: rollover, then markers, then the map itself.
    if (m_rollover->isOpen() && QRectF(m_rollover->position(), m_rollover->size()).contains(pos)) {
        m_target = Target::Rollover;
    } else if (MapMarker* marker = markerAt(pos)) {
        m_target = Target::Marker;
        m_pressedMarker = marker;
        // Keeps the marker from jumping under the finger. With its point at (100, 200) and a press
        // at (104, 190) the offset is (-4, 10), which pointerMove() adds to each new position.
        m_grabOffset = m_view.toScreen(marker->position()) - pos;
    } else {
        m_target = Target::Map;
    }
    setPointerOverRollover(isOverRollover(pos));
}

void TileMapItem::pointerMove(const QPointF& pos, quint64 time)
{
    if (m_target == Target::None)
        return;
    // Below the threshold the press can still become a tap. Beyond it, a draggable marker is
    // dragged; a press on any other marker or on the rollover pans the map.
    if (!m_dragging) {
        const double threshold = QGuiApplication::styleHints()->startDragDistance() * pixelRatio();
        if (distance(pos, m_pressPos) < threshold)
            return;
        m_dragging = true;
        if (m_target == Target::Marker && m_pressedMarker && m_pressedMarker->isDraggable())
            emit m_pressedMarker->dragStarted();
        else
            beginMove();
    }
    m_samples.append({pos, time});
    // Keeps roughly the last 100 ms, so the release speed reflects the end of the drag and not its
    // whole course. Two samples remain even after a pause.
    while (m_samples.size() > 2 && time - m_samples.first().time > 100)
        m_samples.removeFirst();
    if (m_target == Target::Marker && m_pressedMarker && m_pressedMarker->isDraggable()) {
        m_pressedMarker->setPosition(m_view.toGeo(pos + m_grabOffset));
        emit m_pressedMarker->dragged();
    } else {
        // At the first step m_lastPos is still the press position, so the distance covered below
        // the threshold is made up and the map stays under the finger.
        m_view.panBy(m_lastPos - pos);
        viewUpdated();
        emit moved();
    }
    m_lastPos = pos;
}

void TileMapItem::pointerRelease(const QPointF& pos, quint64 time)
{
    // Cleared before any signal, so a handler that ends up in pointerCancel() finds no press to
    // end a second time.
    const Target target = std::exchange(m_target, Target::None);
    if (target == Target::None)
        return;
    // The handlers of the signals below may delete the map; its fields are touched again at the
    // end only if it still exists.
    QPointer<TileMapItem> self(this);
    if (m_dragging) {
        m_dragging = false;
        if (target == Target::Marker && m_pressedMarker && m_pressedMarker->isDraggable()) {
            emit m_pressedMarker->dragEnded();
        } else {
            // A quick release glides on in the same direction.
            const Sample first = m_samples.constFirst();
            // At least 1 ms, so that a release with the time stamp of the first sample does not
            // divide by zero.
            const double seconds = std::max<quint64>(1, time - first.time) / 1000.0;
            const QPointF velocity = (pos - first.pos) / seconds;
            const double speed = std::hypot(velocity.x(), velocity.y());
            // A finger that rested for 80 ms or more before lifting does not flick, however fast
            // it moved earlier.
            if (m_animated && time - m_samples.constLast().time < 80 && speed > kFlickSpeed * pixelRatio()) {
                // The easing curve starts at twice its average speed, so half of speed times
                // duration makes the glide begin as fast as the finger moved. The sign turns
                // because the centre moves against the finger.
                const QPointF travel = -velocity * (kFlickMs / 1000.0) / 2.0;
                const QPointF from = m_view.centerWorld();
                // Pixels divided by the world's size in pixels give world units.
                glidePan(from, from + travel / m_view.worldSize(), kFlickMs, true);
            } else {
                endMove();
            }
        }
    } else if (target == Target::Rollover) {
        if (MapMarker* marker = m_rollover->marker())
            emit m_rollover->tapped(marker);
    } else if (target == Target::Marker && m_pressedMarker) {
        if (!m_pressedMarker->rolloverTitle().isEmpty())
            openRollover(m_pressedMarker);
    } else {
        // Two taps make a pair when they are close in both time and place. The pair uses up the
        // first tap, so a quick third tap starts a new pair instead of zooming again.
        const bool second = m_lastTapValid && time - m_lastTapTime < DOUBLE_TAP_MS
            && distance(pos, m_lastTapPos) < MARKER_TOUCH_SIZE * pixelRatio();
        if (second) {
            m_lastTapValid = false;
            glideZoom(pos, std::round(zoom()) + 1, false);
        } else {
            m_lastTapValid = true;
            m_lastTapTime = time;
            m_lastTapPos = pos;
            m_rollover->hide();
        }
    }
    if (!self)
        return;
    m_pressedMarker = nullptr;
    // The touch has left the marker and the rollover.
    setPointerOverRollover(false);
}

// Ends what is in progress without a tap or a flick. With nothing in progress it sends no drag,
// move or zoom events, and it leaves a glide running, so a grab lost after the release does not
// stop a flick or a snap.
void TileMapItem::pointerCancel()
{
    const Target target = std::exchange(m_target, Target::None);
    if (m_dragging) {
        m_dragging = false;
        if (target == Target::Marker && m_pressedMarker && m_pressedMarker->isDraggable())
            emit m_pressedMarker->dragEnded();
        else
            endMove();
    }
    if (m_pinching) {
        m_pinching = false;
        endZoom();
        endMove();
    }
    m_pressedMarker = nullptr;
    setPointerOverRollover(false);
}

void TileMapItem::pinchBegin(const QPointF& a, const QPointF& b)
{
    stopGlide();
    if (m_target != Target::None) {
        // The first finger's drag becomes part of the pinch.
        m_target = Target::None;
        m_dragging = false;
        m_pressedMarker = nullptr;
    }
    m_pinching = true;
    m_pinchDone = false;
    beginZoom();
    beginMove();
    // Each update starts from this copy, so rounding errors do not pile up and returning the
    // fingers to where they began restores the view.
    m_pinchStart = m_view;
    m_pinchStartMid = m_pinchMid = (a + b) / 2;
    // At least 1 pixel, because pinchUpdate() divides by it and takes a logarithm.
    m_pinchStartDistance = std::max(1.0, distance(a, b));
}

void TileMapItem::pinchUpdate(const QPointF& a, const QPointF& b)
{
    if (!m_pinching)
        return;
    m_pinchMid = (a + b) / 2;
    // Fingers spread from 100 to 200 pixels apart give log2(2) = 1 level in; closed to 50 they
    // give one level out. The pan then lets the place under the first midpoint follow the fingers.
    MapViewport v = m_pinchStart;
    v.zoomAround(m_pinchStartMid, m_pinchStart.zoom() + std::log2(std::max(1.0, distance(a, b)) / m_pinchStartDistance));
    v.panBy(m_pinchStartMid - m_pinchMid);
    // The copy has the size of the map when the pinch began, and the map may have been resized
    // since.
    v.setSize(m_view.size());
    m_view = v;
    viewUpdated();
    emit moved();
}

// A pinch left at 6.4 glides to 6, one at 6.6 to 7, around the last midpoint. Its events stay open
// until that glide has ended.
void TileMapItem::pinchEnd()
{
    if (!m_pinching)
        return;
    m_pinching = false;
    m_pinchDone = true;
    // Tiles are sharpest at whole levels.
    glideZoom(m_pinchMid, std::round(zoom()), true);
}

void TileMapItem::mousePressEvent(QMouseEvent* event)
{
    if (!m_interactive) {
        // An ignored press is passed on to the items underneath, so a map that is not interactive
        // does not swallow it.
        event->ignore();
        return;
    }
    pointerPress(event->position(), event->timestamp());
    event->accept();
}

void TileMapItem::mouseMoveEvent(QMouseEvent* event)
{
    ErrorGuard::run([&] { pointerMove(event->position(), event->timestamp()); });
    event->accept();
}

void TileMapItem::mouseReleaseEvent(QMouseEvent* event)
{
    ErrorGuard::run([&] { pointerRelease(event->position(), event->timestamp()); });
    event->accept();
}

void TileMapItem::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double tap; the release tells it apart.
    mousePressEvent(event);
}

// Another item has taken the grab, so no release will come and the gesture has to end here.
void TileMapItem::mouseUngrabEvent() { pointerCancel(); }

void TileMapItem::touchEvent(QTouchEvent* event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // The fingers still on the screen; the event also lists those lifted just now.
    QList<QEventPoint> down;
    for (const QEventPoint& p : event->points())
        if (p.state() != QEventPoint::Released)
            down.append(p);
    const quint64 time = event->timestamp();
    ErrorGuard::run([&] {
        if (event->type() == QEvent::TouchCancel) {
            pointerCancel();
            return;
        }
        // Checked before single touches, so a second finger turns a drag into a pinch. Further
        // fingers are ignored.
        if (down.size() >= 2) {
            if (!m_pinching)
                pinchBegin(down.at(0).position(), down.at(1).position());
            else
                pinchUpdate(down.at(0).position(), down.at(1).position());
            return;
        }
        if (m_pinching || m_pinchDone) {
            // After a pinch, nothing happens until every finger is up.
            pinchEnd();
            // pinchEnd() does nothing when called again, so the snap starts once, as the first
            // finger lifts. The flag holds until the last one is up, or the remaining finger would
            // drag the map.
            if (down.isEmpty())
                m_pinchDone = false;
            return;
        }
        const QEventPoint& p = event->points().constFirst();
        switch (p.state()) {
        case QEventPoint::Pressed:
            pointerPress(p.position(), time);
            break;
        case QEventPoint::Released:
            pointerRelease(p.position(), time);
            break;
        // Moved and resting fingers both count as a move; for a resting one the position is simply
        // the same.
        default:
            pointerMove(p.position(), time);
            break;
        }
    });
    event->accept();
}

void TileMapItem::touchUngrabEvent() { pointerCancel(); }

void TileMapItem::wheelEvent(QWheelEvent* event)
{
    if (!m_interactive) {
        event->ignore();
        return;
    }
    // One notch of a usual wheel is 120; touchpads send smaller amounts, which add up. Three times
    // 50 gives 150, so one step with 30 left over. Division and remainder both keep the sign, so
    // it works the same downwards.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder %= 120;
    if (steps != 0) {
        // During a glide the steps count from its target, so quick notches add up: while gliding
        // from 5 to 6, another notch goes to 7 even if the map has only reached 5.4.
        const double from = m_glideKind == Glide::Zoom ? m_glide->endValue().toDouble() : std::round(zoom());
        ErrorGuard::run([&] { glideZoom(event->position(), from + steps, false); });
    }
    event->accept();
}

void TileMapItem::hoverMoveEvent(QHoverEvent* event)
{
    // During a press pointerPress() has decided whether the rollover is held open, and hovering
    // must not override that.
    if (m_target == Target::None)
        setPointerOverRollover(isOverRollover(event->position()));
    QQuickItem::hoverMoveEvent(event);
}

void TileMapItem::hoverLeaveEvent(QHoverEvent* event)
{
    if (m_target == Target::None)
        setPointerOverRollover(false);
    QQuickItem::hoverLeaveEvent(event);
}
