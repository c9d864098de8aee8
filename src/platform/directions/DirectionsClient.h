#pragma once

#include "platform/directions/IDirectionsClient.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRouteLine.h"
#include "platform/tilemap/TileMapItem.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The app's directions client: a Valhalla-compatible `/route` JSON API at the setting
// directions_root, authorised by the map key (setting map_key, never logged or shown; it is
// URL-encoded text and travels exactly as the setting holds it).
//
//     auto* client = new DirectionsClient(AppConfig::key(), this);
//     client->setLocations({from, to});
//     connect(client, &IDirectionsClient::routeSucceeded, this, ...);
//     client->route();
//
// On the wire: POST <directions root>/route?api_key=KEY with
//   {"locations":[{"lat":..,"lon":..,"type":"break"},..],"costing":"auto",
//    "costing_options":{"auto":{"shortest":false}},"units":"miles","language":"en-US",
//    "directions_type":"instructions","id":"quorvel-route-N"}  ("none" for a shape refresh)
// and the reply becomes the route document (RouteDocument::convert): a `trip` with legs is a
// route, `ambiguous_locations` an ambiguity, any other answer an error, no answer (or one
// beyond ReplyLimit, refused as it comes) a transport failure. The maneuvers' map pictures point at the map-picture address (none when it is
// empty). The application hands in both addresses (its settings directions_root and
// static_map_url, setAddresses). Requests follow the app's web rules (WebRequests: trusted certificate, time-out,
// connection cache cleared after a failed handshake).
//
// A later route() does not cancel an earlier one: each reports its own outcome. Destroying
// the client drops what is still under way without reporting it.
//
// Bound to a map view, the client draws the latest route there (the line in the route colour,
// a dot at the start, a pin at the destination) and fits the map to it when it arrives. After
// the customer has zoomed or moved the map it asks for the route's shape again (the route
// without maneuvers) and redraws the line; such a shape is reported as a routeSucceeded of
// kind ROUTE_SHAPE, and a shape request that fails is not reported. removeRoute() takes the
// drawing away and ends the refreshing.
class DirectionsClient : public IDirectionsClient {
    Q_OBJECT
public:
    static constexpr int TIMEOUT_MS = 20000;

    // Waits this long after the map came to rest before asking for the shape again.
    static constexpr int SHAPE_REFRESH_DELAY_MS = 300;

    // The service root the requests go to and the maneuvers' map-picture address, for every
    // request from now on.
    static void setAddresses(const QString& directionsRoot, const QString& staticMapUrl);

    explicit DirectionsClient(const QString& key, QObject* parent = nullptr);
    // Draws on `map` and takes its key.
    explicit DirectionsClient(TileMapItem* map, QObject* parent = nullptr);
    ~DirectionsClient() override;

    TileMapItem* map() const { return m_map; }
    // What is drawn (null when nothing is).
    MapRouteLine* routeLine() const { return m_line; }
    MapMarker* startMarker() const { return m_startMarker; }
    MapMarker* endMarker() const { return m_endMarker; }

    RouteDocument::Options options() const override { return m_options; }
    void setLocations(const QList<QGeoCoordinate>& locations) override { m_locations = locations; }
    QList<QGeoCoordinate> locations() const override { return m_locations; }
    void route() override;
    void removeRoute() override;

    // The request body of a route between `locations` (for tests).
    QByteArray requestBody(const QList<QGeoCoordinate>& locations, bool withManeuvers, int id) const;

private:
    // Asks for the route between `locations`; `kind` names the outcome (ROUTE or ROUTE_SHAPE).
    void request(const QList<QGeoCoordinate>& locations, const QString& kind);
    void draw(const XmlElement& document, bool fit);
    void mapCameToRest();
    void refreshShape();
    void finished(QNetworkReply* reply);
    void failLater(const QString& message);
    QNetworkAccessManager* network();

    QString m_key;
    RouteDocument::Options m_options;
    QList<QGeoCoordinate> m_locations;
    struct Pending {
        QString kind;
        int sequence;
        QList<QGeoCoordinate> locations;
    };
    QHash<QNetworkReply*, Pending> m_pending;
    int m_sequence = 0;
    int m_latestRoute = 0;

    QPointer<TileMapItem> m_map;
    QPointer<MapRouteLine> m_line;
    QPointer<MapMarker> m_startMarker;
    QPointer<MapMarker> m_endMarker;
    // The locations of the route drawn, for its shape refreshes.
    QList<QGeoCoordinate> m_drawnLocations;
    // The view the client's own fit left the map in: coming to rest there is not the customer's doing.
    struct View {
        double latitude = 0, longitude = 0, zoom = -1;
    } m_fittedView;
    QTimer* m_refreshTimer = nullptr;
};
