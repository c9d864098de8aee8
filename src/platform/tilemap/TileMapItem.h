#pragma once

#include "platform/tilemap/GeoTypes.h"
#include "platform/tilemap/MapGeometry.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class MapMarker;
class MapRollover;
class MapRouteLine;
class QVariantAnimation;
class TileLoader;
class TileSource;
class MapTileLayer;
class MapRouteLayer;
class MapMarkerLayer;
Q_MOC_INCLUDE("platform/tilemap/MapRollover.h")
Q_MOC_INCLUDE("platform/tilemap/MapMarker.h")
Q_MOC_INCLUDE("platform/tilemap/MapRouteLine.h")

// A tile map for touch screens: XYZ raster tiles (256 px, Web Mercator) from the address
// template of the setting map_tile_url with the service key, markers with one shared
// rollover window, a draggable marker, route lines and a fit to bounds.
//
//     auto* map = new TileMapItem(container);
//     map->configure(AppConfig::key(), AppConfig::mapStartZoomLevel4, AppConfig::mapStartType, 25);
//     map->setSize({w, h});
//     auto* pin = new MapMarker({28.43, -81.31}, DPIUtil::imageSource("map", "pin"), owner);
//     pin->setRolloverTitle("ORLANDO AIRPORT");
//     map->addMarker(pin);
//     connect(map->rollover(), &MapRollover::tapped, owner, [](MapMarker* m) { ... });
//     connect(map, &TileMapItem::moved, owner, [map] { GeoBounds b = map->bounds(); ... });
//     map->panTo({28.43, -81.31});
//
// Gestures: drag pans (a quick release glides on), pinch and the mouse wheel zoom, a double
// tap zooms in one level at the tapped point, a tap on a marker opens its rollover, a tap on
// the open rollover raises MapRollover::tapped, a tap elsewhere closes the rollover, and a
// drag that starts on a draggable marker moves the marker.
//
// Events: moveStarted, then moved repeatedly while the view moves, then moveEnded; zoomStarted
// and zoomEnded around a change of zoom (a pinch snaps to a whole level before zoomEnded).
// A change made by a call (setCenter, panTo, setZoom, fitToBounds) raises its events from the
// event loop after the call has returned (a short glide for a near panTo, else one step).
// viewableTilesLoaded and allTilesLoaded follow once the tiles of the view (and of the ring
// around it) are there or have failed; mapResized after a change of size; mapCleared after
// clear(). Missing tiles show a neutral background (or an enlarged part of a coarser tile held
// in memory). The lowest zoom keeps the view narrower than half the world.
class TileMapItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY sourceChanged)
    Q_PROPERTY(QString mapType READ mapType WRITE setMapType NOTIFY sourceChanged)
    Q_PROPERTY(double zoom READ zoom WRITE setZoom NOTIFY viewChanged)
    Q_PROPERTY(int maximumZoom READ maximumZoom WRITE setMaximumZoom NOTIFY zoomRangeChanged)
    Q_PROPERTY(double minimumZoom READ minimumZoom NOTIFY zoomRangeChanged)
    Q_PROPERTY(double latitude READ latitude NOTIFY viewChanged)
    Q_PROPERTY(double longitude READ longitude NOTIFY viewChanged)
    Q_PROPERTY(double pixelRatio READ pixelRatio WRITE setPixelRatio NOTIFY viewChanged)
    Q_PROPERTY(bool interactive READ isInteractive WRITE setInteractive NOTIFY interactiveChanged)
    Q_PROPERTY(bool animated READ isAnimated WRITE setAnimated NOTIFY interactiveChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(MapRollover* rollover READ rollover CONSTANT)
    Q_PROPERTY(int markerCount READ markerCount NOTIFY markersChanged)
public:
    // The map's own highest zoom level; a higher one asked for is capped to it.
    static constexpr int OWN_MAXIMUM_ZOOM = 19;
    // The centre until the map is moved.
    static constexpr GeoPoint DEFAULT_CENTER{38.134557, -98.4375};
    static constexpr int PAN_GLIDE_MS = 300;
    static constexpr int ZOOM_GLIDE_MS = 220;
    static constexpr int DOUBLE_TAP_MS = 300;
    // The smallest area a tap on a marker hits, in pixels at 160 dpi.
    static constexpr double MARKER_TOUCH_SIZE = 40;

    explicit TileMapItem(QQuickItem* parent = nullptr);
    ~TileMapItem() override;

    // Creation: the service key, the start zoom, the map type and the highest zoom level
    // (capped to OWN_MAXIMUM_ZOOM). Tiles come from the shared loader of that source.
    void configure(const QString& key, double startZoom, const QString& mapType, int highestZoom);

    QString key() const { return m_key; }
    void setKey(const QString& key);
    QString mapType() const { return m_mapType; }
    void setMapType(const QString& type);
    // Another loader (tests, a second template); the map does not own it.
    void setTileLoader(TileLoader* loader);
    TileLoader* tileLoader() const;

    // The view.
    const MapViewport& viewport() const { return m_view; }
    GeoPoint center() const { return m_view.center(); }
    double latitude() const { return center().latitude; }
    double longitude() const { return center().longitude; }
    // The corners of the view: upper-left (north, west), lower-right (south, east).
    GeoBounds bounds() const { return m_view.bounds(); }
    GeoPoint upperLeft() const { return bounds().upperLeft(); }
    GeoPoint lowerRight() const { return bounds().lowerRight(); }
    double zoom() const { return m_view.zoom(); }
    void setZoom(double zoom);
    int maximumZoom() const { return int(m_view.maximumZoom()); }
    void setMaximumZoom(int zoom);
    double minimumZoom() const { return m_view.minimumZoom(); }
    double pixelRatio() const { return m_view.pixelRatio(); }
    void setPixelRatio(double ratio);

    // Moves the centre there at once.
    Q_INVOKABLE void setCenter(double latitude, double longitude) { setCenter(GeoPoint{latitude, longitude}); }
    void setCenter(const GeoPoint& point);
    // Brings the position to the centre: a short glide when it is near and the map is shown,
    // else at once.
    Q_INVOKABLE void panTo(double latitude, double longitude) { panTo(GeoPoint{latitude, longitude}); }
    void panTo(const GeoPoint& point);
    // Moves the view by a screen distance (positive dx shows more of the east), as one step of
    // a drag: moveStarted on the first step, moved each time, moveEnded by endPan().
    void panBy(const QPointF& delta);
    void endPan();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    // Centres the rectangle and takes the highest whole zoom at which it fits with `padding`
    // pixels to spare on every side.
    void fitToBounds(const GeoBounds& bounds, double padding = 24);
    // The same for the route lines on the map (nothing without one).
    Q_INVOKABLE void fitToRouteLines(double padding = 24);

    bool isInteractive() const { return m_interactive; }
    void setInteractive(bool on);
    bool isAnimated() const { return m_animated; }
    void setAnimated(bool on);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);

    // Markers, drawn by z and then in the order they were added (the last on top). Adding a
    // marker that is on another map moves it here.
    void addMarker(MapMarker* marker);
    void removeMarker(MapMarker* marker);
    bool hasMarker(const MapMarker* marker) const;
    QList<MapMarker*> markers() const { return m_markers; }
    int markerCount() const { return int(m_markers.size()); }
    void removeAllMarkers();

    void addRouteLine(MapRouteLine* line);
    void removeRouteLine(MapRouteLine* line);
    QList<MapRouteLine*> routeLines() const { return m_lines; }
    void removeAllRouteLines();

    // Removes every marker and route line and closes the rollover; then mapCleared.
    Q_INVOKABLE void clear();

    MapRollover* rollover() const { return m_rollover; }
    // Opens the rollover for a marker of this map, as a tap on it does.
    void openRollover(MapMarker* marker);

    // Geometry of what is drawn, in map pixels.
    QPointF toScreen(const GeoPoint& point) const { return m_view.toScreen(point); }
    GeoPoint toGeo(const QPointF& point) const { return m_view.toGeo(point); }
    QRectF markerImageRect(const MapMarker* marker) const;
    QRectF markerHitRect(const MapMarker* marker) const;
    // The topmost marker a tap at `point` hits, or null.
    MapMarker* markerAt(const QPointF& point) const;
    // The tile under the centre of the view.
    TileId centerTile() const;

    // What the layers draw (also read by tests).
    struct TileDraw {
        TileId tile;
        QImage image;
        QRectF target;
        QRectF source; // part of `image`
    };
    QList<TileDraw> tileDraws() const;
    struct MarkerDraw {
        QImage image;
        QRectF target;
    };
    QList<MarkerDraw> markerDraws() const;
    QList<QPolygonF> routePolylines() const;

signals:
    void sourceChanged();
    void viewChanged();
    void zoomRangeChanged();
    void interactiveChanged();
    void backgroundColorChanged();
    void markersChanged();

    void moveStarted();
    void moved();
    void moveEnded();
    void zoomStarted();
    void zoomEnded();
    void viewableTilesLoaded();
    void allTilesLoaded();
    void mapCleared();
    void mapResized();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;
    void wheelEvent(QWheelEvent* event) override;
    void hoverMoveEvent(QHoverEvent* event) override;
    void hoverLeaveEvent(QHoverEvent* event) override;

private:
    enum class Target { None, Map, Marker, Rollover };
    enum class Glide { None, Pan, Zoom, Flick };

    void viewUpdated();
    void markersUpdated();
    // The markers bottom to top.
    QList<MapMarker*> paintOrder() const;
    void routesUpdated();
    void placeRollover();
    void announceChange(bool zoomChanged);
    void beginMove();
    void endMove();
    void beginZoom();
    void endZoom();

    void pointerPress(const QPointF& pos, quint64 time);
    void pointerMove(const QPointF& pos, quint64 time);
    void pointerRelease(const QPointF& pos, quint64 time);
    void pointerCancel();
    void pinchBegin(const QPointF& a, const QPointF& b);
    void pinchUpdate(const QPointF& a, const QPointF& b);
    void pinchEnd();
    void setPointerOverRollover(bool over);
    bool isOverRollover(const QPointF& pos) const;

    void stopGlide();
    void glidePan(const QPointF& fromWorld, const QPointF& toWorld, int ms, bool flick);
    void glideZoom(const QPointF& around, double toZoom, bool continuing);

    void requestTiles();
    void onTileArrived(const TileId& tile);
    void checkTilesLoaded();
    void rebuildSource();

    MapViewport m_view;
    QString m_key;
    QString m_mapType = QStringLiteral("map");
    QPointer<TileLoader> m_loader;
    QList<MapMarker*> m_markers;
    QList<MapRouteLine*> m_lines;
    MapTileLayer* m_tileLayer = nullptr;
    MapRouteLayer* m_routeLayer = nullptr;
    MapMarkerLayer* m_markerLayer = nullptr;
    MapRollover* m_rollover = nullptr;
    QColor m_background{0xe9, 0xe6, 0xe1};
    bool m_interactive = true;
    bool m_animated = true;

    // Events.
    bool m_moveOpen = false;
    bool m_zoomOpen = false;
    bool m_changeQueued = false;
    bool m_changeZoom = false;
    bool m_tileRequestQueued = false;
    bool m_viewableLoaded = false;
    bool m_allLoaded = false;

    // Gestures.
    Target m_target = Target::None;
    QPointer<MapMarker> m_pressedMarker;
    QPointF m_pressPos;
    QPointF m_lastPos;
    QPointF m_grabOffset;
    quint64 m_pressTime = 0;
    bool m_dragging = false;
    bool m_pinching = false;
    bool m_pinchDone = false;
    MapViewport m_pinchStart;
    QPointF m_pinchStartMid;
    QPointF m_pinchMid;
    double m_pinchStartDistance = 1;
    struct Sample {
        QPointF pos;
        quint64 time;
    };
    QList<Sample> m_samples;
    quint64 m_lastTapTime = 0;
    QPointF m_lastTapPos;
    bool m_lastTapValid = false;
    int m_wheelRemainder = 0;

    // Rollover.
    QTimer m_rolloverTimer;
    bool m_pointerOverRollover = false;

    // Glides.
    QVariantAnimation* m_glide = nullptr;
    Glide m_glideKind = Glide::None;
    QPointF m_glideFrom;
    QPointF m_glideTo;
    QPointF m_glideAround;
    bool m_glideStarted = false;
};
