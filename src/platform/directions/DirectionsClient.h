#pragma once

#include "platform/directions/IDirectionsClient.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;

// The app's directions client: a Valhalla-compatible `/route` JSON API at the setting
// directions_root, authorised by the map key (setting map_key, never logged or shown).
//
//     auto* client = new DirectionsClient(AppConfig::key(), this);
//     client->setLocations({from, to});
//     connect(client, &IDirectionsClient::routeSucceeded, this, ...);
//     client->route();
//
// On the wire: POST <directions_root>/route?api_key=KEY with
//   {"locations":[{"lat":..,"lon":..,"type":"break"},..],"costing":"auto",
//    "costing_options":{"auto":{"shortest":false}},"units":"miles","language":"en-US",
//    "directions_type":"maneuvers","id":"quorvel-route-N"}
// and the reply becomes the route document (RouteDocument::convert): a `trip` with legs is a
// route, `ambiguous_locations` an ambiguity, any other answer an error, no answer a transport
// failure. Requests follow the app's web rules (WebRequests: trusted certificate, time-out,
// connection cache cleared after a failed handshake).
//
// A later route() does not cancel an earlier one: each reports its own outcome. Destroying
// the client drops what is still under way without reporting it.
class DirectionsClient : public IDirectionsClient {
    Q_OBJECT
public:
    static constexpr int TIMEOUT_MS = 20000;

    explicit DirectionsClient(const QString& key, QObject* parent = nullptr);
    ~DirectionsClient() override;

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
    void finished(QNetworkReply* reply);
    void failLater(const QString& message);
    QNetworkAccessManager* network();

    QString m_key;
    RouteDocument::Options m_options;
    QList<QGeoCoordinate> m_locations;
    struct Pending {
        QString kind;
        int sequence;
    };
    QHash<QNetworkReply*, Pending> m_pending;
    int m_sequence = 0;
    int m_latestRoute = 0;
};
