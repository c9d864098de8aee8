#pragma once

#include "platform/directions/IDirectionsClient.h"

// A directions client for tests: it records what it is asked and reports the outcome the test
// chooses, when the test chooses (a route() stays unanswered until then).
//
//     auto* fake = new FakeDirectionsClient(this);
//     ... the code under test calls setLocations and route() ...
//     QCOMPARE(fake->routeCount(), 1);
//     fake->succeed(document);               // or fail(), ambiguous(), dropConnection()
class FakeDirectionsClient : public IDirectionsClient {
    Q_OBJECT
public:
    explicit FakeDirectionsClient(QObject* parent = nullptr) : IDirectionsClient(parent) {}

    RouteDocument::Options options() const override { return m_options; }
    void setOptions(const RouteDocument::Options& options) { m_options = options; }
    void setLocations(const QList<QGeoCoordinate>& locations) override { m_locations = locations; }
    QList<QGeoCoordinate> locations() const override { return m_locations; }
    void route() override;
    void removeRoute() override { ++m_removeCount; }

    int routeCount() const { return m_routeCount; }
    int removeCount() const { return m_removeCount; }
    // route() calls not answered yet.
    int pending() const { return m_pending; }
    // The locations of each route() call, in order.
    QList<QList<QGeoCoordinate>> routedLocations() const { return m_routed; }

    // Answers the oldest unanswered route() (false when none is waiting).
    bool succeed(const XmlElement& document);
    bool fail(const QString& message = QStringLiteral("No path could be found for input"));
    bool ambiguous(const QString& message = QStringLiteral("A location matches more than one place"));
    bool dropConnection(const QString& reason = QStringLiteral("No answer from the directions service (RemoteHostClosedError)."));
    // A shape the client fetched by itself (no route() is answered).
    void refreshShape(const XmlElement& document) { emit routeSucceeded(document, ROUTE_SHAPE); }

private:
    bool take();

    RouteDocument::Options m_options;
    QList<QGeoCoordinate> m_locations;
    QList<QList<QGeoCoordinate>> m_routed;
    int m_routeCount = 0;
    int m_removeCount = 0;
    int m_pending = 0;
};
