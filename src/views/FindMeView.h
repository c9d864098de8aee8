#pragma once

#include "platform/tilemap/GeoTypes.h"
#include "platform/xml/XmlElement.h"
#include "views/LocationScreen.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <optional>

class CustomAlertPopUp;
class FindMeViewPresentor;
class MapMarker;
class QGeoPositionInfo;
class TileMapItem;
Q_MOC_INCLUDE("platform/tilemap/TileMapItem.h")

// The first screen of the Find Me tab: a tile map with a marker for the device's position and
// one for each rental location inside the view. Tapping a location's marker shows its name in
// the map's rollover; tapping the open rollover opens the location's details. The action
// bar's button brings the map back to the device's position.
//
// Per screen object: the map (in the layout's container `uic`, hidden until the first
// activation), the fallback marker "Tmp Loc" at 39.740115, -104.984898 when there was no
// position at creation (the map panned to it), the device marker "Me" once a position is
// known, and one listener of the device position.
// Each activation: the page view "Find Me"; a new presenter; with a position the map is
// re-centred on it, without one (or without geolocation) the "Cannot find location" alert
// and the state "nogps" until it is closed; the location list from the store or the service;
// the map shown. Each list that arrives replaces the location markers (the device and
// fallback markers stay); they start detached and are attached by the re-check that every
// move and zoom-end event of the map runs: markers that left the view are taken off the map,
// those that entered it are put on. The same list set again (from the store, at an
// activation after a change of tab) keeps its markers where they are. Deactivation hides a
// rollover open over the map and puts the list into the store.
class FindMeView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    // The layout's map container.
    Q_PROPERTY(QQuickItem* uic READ uic WRITE setUic NOTIFY uicChanged)
    Q_PROPERTY(TileMapItem* map READ map CONSTANT)
    // "default", or "nogps" while the no-position alert is open.
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    // True while the presenter loads the list.
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString recenterLabel READ recenterLabel CONSTANT)
    Q_PROPERTY(QUrl recenterIcon READ recenterIcon CONSTANT)
    Q_PROPERTY(QString noPositionText READ noPositionText CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("Find Me");
    static inline const QString PAGE_VIEW = QStringLiteral("Find Me");
    static inline const QString NO_GPS = QStringLiteral("nogps");
    static inline const QString ALERT_TITLE = QStringLiteral("Cannot find location");
    static inline const QString ALERT_TEXT = QStringLiteral(
        "We are unable to find your location. Please turn on Location Services in your Settings to get the low "
        "rates in your area.");
    static inline const QString ME = QStringLiteral("Me");
    static inline const QString TMP_LOC = QStringLiteral("Tmp Loc");
    static constexpr GeoPoint FALLBACK_POSITION{39.740115, -104.984898};
    static constexpr int HIGHEST_ZOOM = 25;

    explicit FindMeView(QQuickItem* parent = nullptr);
    ~FindMeView() override;

    QQuickItem* uic() const { return m_uic; }
    void setUic(QQuickItem* container);
    TileMapItem* map() const { return m_map; }
    QString currentState() const { return m_currentState; }
    bool isLoading() const { return m_loading; }
    // The re-centre button shows an icon; its label is read out by accessibility.
    QString recenterLabel() const { return QStringLiteral("My Location"); }
    QUrl recenterIcon() const;
    QString noPositionText() const { return QStringLiteral("Your location is not available"); }

    FindMeViewPresentor* model() const;
    // The device position, none until the device marker exists.
    std::optional<GeoPoint> me() const { return m_me; }
    MapMarker* deviceMarker() const { return m_device; }
    MapMarker* fallbackMarker() const { return m_fallback; }
    // The markers on the map and those made but not on it, in their order.
    QList<MapMarker*> attachedMarkers() const { return _allPoi; }
    QList<MapMarker*> detachedMarkers() const { return _invisiblePoi; }
    // The Loc element a marker stands for ({Name: "Me"} for the device marker, {Name: "Tmp
    // Loc"} for the fallback marker); null for an unknown marker.
    XmlElement locationOf(const MapMarker* marker) const { return _dic.value(marker); }
    bool isLocationMarker(const MapMarker* marker) const;

    // The action-bar button: with a position, the device marker (made when missing) and the
    // map panned to it; without one nothing happens.
    Q_INVOKABLE void recenter();
    // The first screen of its tab: nothing pops it.
    void goBack() override {}

    // The rollover text size of the device and fallback markers: 13, 18 or 26 by density.
    static int rolloverTextSize();

signals:
    void uicChanged();
    void currentStateChanged();
    void loadingChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    void createMap();
    void fitMapToContainer();
    MapMarker* makeMarker(const GeoPoint& position, const QString& image, const QString& title, int textSize);
    void attach(MapMarker* marker);
    void createDeviceMarker(const GeoPoint& position);
    void onPositionUpdated(const QGeoPositionInfo& info);
    void onLocationsLoaded();
    void removeLocationMarkers();
    void recheck();
    void onRolloverTapped(MapMarker* marker);
    void showNoPositionAlert();
    void setCurrentState(const QString& state);
    void updateLoading();

    QPointer<QQuickItem> m_uic;
    TileMapItem* m_map = nullptr;
    std::optional<GeoPoint> m_me;
    QList<MapMarker*> _allPoi;
    QList<MapMarker*> _invisiblePoi;
    QHash<const MapMarker*, XmlElement> _dic;
    // The list the location markers were made from.
    std::optional<QList<XmlElement>> m_markedList;
    MapMarker* m_device = nullptr;
    MapMarker* m_fallback = nullptr;
    QString m_locationImage;
    QString m_deviceImage;
    QString m_currentState = QStringLiteral("default");
    bool m_loading = false;
    bool m_listening = false;
    QPointer<CustomAlertPopUp> m_alert;
};
