#pragma once

#include "platform/directions/RouteDocument.h"
#include "platform/xml/XmlElement.h"

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QString>

// A driving-directions client: it is given the locations of a route, asks the directions
// service for the route and reports exactly one outcome per route() call, from the event
// loop (never inside the call):
//   - routeSucceeded with the route document (RouteDocument.h) and the result kind: ROUTE for
//     the answer to route(), ROUTE_SHAPE for a shape the client fetched again by itself (a
//     client bound to a map does so after the map has been zoomed or moved);
//   - routeError: the service refused or sent something that is not a route;
//   - routeAmbiguous: a location matches several places (<ambiguities>, see RouteDocument);
//   - routeTransportFailed: no answer at all (connection refused or dropped, time-out, TLS).
// Texts passed with the outcomes never contain the map key.
class IDirectionsClient : public QObject {
    Q_OBJECT
public:
    static inline const QString ROUTE = QStringLiteral("route");
    static inline const QString ROUTE_SHAPE = QStringLiteral("routeShape");

    using QObject::QObject;

    virtual RouteDocument::Options options() const = 0;
    // The start first, then every further stop; a route needs at least two valid ones.
    virtual void setLocations(const QList<QGeoCoordinate>& locations) = 0;
    virtual QList<QGeoCoordinate> locations() const = 0;
    // Requests the route between the locations.
    virtual void route() = 0;
    // Takes away the route drawn before (and stops refreshing its shape).
    virtual void removeRoute() = 0;

signals:
    void routeSucceeded(const XmlElement& document, const QString& resultKind);
    void routeError(const QString& message);
    void routeAmbiguous(const XmlElement& ambiguities, const QString& message);
    void routeTransportFailed(const QString& reason);
};
