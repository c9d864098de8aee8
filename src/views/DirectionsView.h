#pragma once

#include "views/LocationScreen.h"

#include <QGeoCoordinate>
#include <QPointer>
#include <QVariantList>

class DirectionsViewPresentor;
class DraggableMarker;
class TileMapItem;
Q_MOC_INCLUDE("viewpresentors/DirectionsViewPresentor.h")
Q_MOC_INCLUDE("platform/tilemap/TileMapItem.h")

// Driving directions to a rental location, pushed by the location details with {to, from}
// (QGeoCoordinate each; `from` only when the device position is known). The route shows as a
// numbered list of maneuvers with the totals, or on the map; without a start the customer
// places a draggable start pin on the map first. Tapping a maneuver opens DirectionItemView
// with it. goBack pops.
//
// Data keys: `to` (always given), `from` (written by the screen when the route starts from the
// pin), `directionsXML` (the last route document, written when the screen is covered, so that
// coming back shows the list without a new request). A `to` that is not a valid coordinate
// cannot be routed to: the screen shows the route error.
//
// States (the presenter's; unset shows as "default"):
//   "default"       the list with the totals
//   "pickLocation"  the map with the start pin and the start-route button; map button "Center Pin"
//   "map"           the map with the route; map button "List"
//   "loading"       the busy group; no map button
//   "error"         the error group with "Unable to find route. Please select other location."; no map button
class DirectionsView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DirectionsViewPresentor* model READ model NOTIFY presenterChanged)
    Q_PROPERTY(QString barTitle READ barTitle CONSTANT)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY currentStateChanged)
    Q_PROPERTY(QString mapButtonLabel READ mapButtonLabel NOTIFY currentStateChanged)
    Q_PROPERTY(bool mapButtonVisible READ mapButtonVisible NOTIFY currentStateChanged)
    Q_PROPERTY(bool listVisible READ listVisible NOTIFY currentStateChanged)
    Q_PROPERTY(bool mapVisible READ mapVisible NOTIFY currentStateChanged)
    Q_PROPERTY(bool busyVisible READ busyVisible NOTIFY currentStateChanged)
    Q_PROPERTY(bool errorVisible READ errorVisible NOTIFY currentStateChanged)
    Q_PROPERTY(bool directionsButtonVisible READ directionsButtonVisible NOTIFY currentStateChanged)
    Q_PROPERTY(QString directionsButtonLabel READ directionsButtonLabel CONSTANT)
    Q_PROPERTY(QVariantList directions READ directions NOTIFY routeChanged)
    Q_PROPERTY(QString distanceText READ distanceText NOTIFY routeChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY routeChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY routeChanged)
    Q_PROPERTY(TileMapItem* mapView READ mapView CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("DirectionsView");
    static inline const QString TO = QStringLiteral("to");
    static inline const QString FROM = QStringLiteral("from");
    static inline const QString DIRECTIONS_XML = QStringLiteral("directionsXML");
    static inline const QString PICK_HEADER = QStringLiteral("Pick up start point");

    explicit DirectionsView(QQuickItem* parent = nullptr);
    ~DirectionsView() override;

    DirectionsViewPresentor* model() const;
    QString barTitle() const { return QStringLiteral("Directions"); }
    QString currentState() const;
    QString headerText() const;
    QString mapButtonLabel() const;
    bool mapButtonVisible() const;
    bool listVisible() const;
    bool mapVisible() const;
    bool busyVisible() const;
    bool errorVisible() const;
    bool directionsButtonVisible() const;
    QString directionsButtonLabel() const { return QStringLiteral("Start Route"); }
    QVariantList directions() const;
    QString distanceText() const;
    QString timeText() const;
    QString errorText() const;

    // The map view, made once per screen object; the start pin, once placed.
    TileMapItem* mapView() const;
    DraggableMarker* startPin() const { return m_pin; }
    // Whether this screen object has asked for the route.
    bool routeRequested() const { return m_routeRequested; }

    // A coordinate of the data: a QGeoCoordinate (or a {latitude, longitude} map from QML).
    static QGeoCoordinate coordinateOf(const QVariant& value);

    // The map button: in "pickLocation" it places the pin again at the centre of the map;
    // otherwise it switches between "map" and "default", asking for the route the first time
    // the map is shown by this screen object.
    Q_INVOKABLE void mapButtonClicked();
    // The start-route button: the route from the pin, shown on the map.
    Q_INVOKABLE void startRoute();
    // Opens the maneuver screen with the maneuver at that index of the list.
    Q_INVOKABLE void selectManeuver(int index);

signals:
    void currentStateChanged();
    void routeChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    void placeStartPin();
    void requestRoute();
    void setPresenterState(const QString& state);
    void sizeMap();

    QPointer<TileMapItem> m_map;
    QPointer<QQuickItem> m_mapHolder;
    DraggableMarker* m_pin = nullptr;
    bool m_routeRequested = false;
};
