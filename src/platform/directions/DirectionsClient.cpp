/*
 * Turns a list of coordinates into one HTTP POST, keeps a record of it until the reply ends, and
 * reports the converted result by signal. request() serves both route() and the shape refresh; the
 * kind and sequence number stored in m_pending let finished() tell them apart. The newest route
 * replaces the drawing, and its locations, kept in m_drawnLocations, are what later refreshes ask
 * for. When the map comes to rest away from the fitted view, a single-shot timer starts such a
 * refresh. The service addresses and the network manager are shared by all clients.
 */
#include "platform/directions/DirectionsClient.h"

#include "platform/directions/RouteDocument.h"
#include "platform/foundation/AppScope.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/WebRequests.h"
#include "platform/tilemap/MapGeometry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

namespace {

// Anything but "m" counts as kilometers. RouteDocument::fromTrip makes the same test on the unit,
// so the request and the document agree.
QString wireUnits(const QString& unit) { return unit == QLatin1String("m") ? QStringLiteral("miles") : QStringLiteral("kilometers"); }

// Takes the locale by value because replace() edits in place; "en_US" becomes "en-US".
QString wireLanguage(QString locale) { return locale.replace(u'_', u'-'); }

// A transport failure by its kind only: Qt's own texts name the address, and with it the key.
QString failureText(QNetworkReply::NetworkError error)
{
    // valueToKey() returns null for a value that has no enumerator, hence the fallback name.
    const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
    return QStringLiteral("No answer from the directions service (%1).").arg(QString::fromLatin1(name ? name : "UnknownNetworkError"));
}

// Kept as handed in; the two readers below tidy them on each use.
QString g_directionsRoot;
QString g_staticMapUrl;

QString directionsRoot()
{
    // Slashes at the end are cut so that request() can append "/route": a root ending in "/api//"
    // gives "/api/route".
    QString root = g_directionsRoot;
    while (root.endsWith(u'/'))
        root.chop(1);
    return root;
}

QString staticMapUrl() { return g_staticMapUrl.trimmed(); }

int iconDensity()
{
    static const int densities[] = {160, 240, 320};
    // The table has three entries, so an index above 2 is held at 2 and gives 320.
    return densities[std::min(DPIUtil::indexFor(3), 2)];
}

GeoPoint geoPointOf(const XmlElement& point)
{
    bool okLat = false, okLng = false;
    const double lat = point.child(QStringLiteral("lat")).text().toDouble(&okLat);
    const double lng = point.child(QStringLiteral("lng")).text().toDouble(&okLng);
    return okLat && okLng ? GeoPoint{lat, lng} : GeoPoint{};
}

} // namespace

void DirectionsClient::setAddresses(const QString& directionsRoot, const QString& staticMapUrl)
{
    g_directionsRoot = directionsRoot;
    g_staticMapUrl = staticMapUrl;
}

DirectionsClient::DirectionsClient(const QString& key, QObject* parent) : IDirectionsClient(parent), m_key(key) {}

// A null map leaves the client with an empty key and no timer, which is why removeRoute() tests
// the timer and draw() the map.
DirectionsClient::DirectionsClient(TileMapItem* map, QObject* parent) : DirectionsClient(map ? map->key() : QString(), parent)
{
    m_map = map;
    if (!map)
        return;
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setSingleShot(true);
    m_refreshTimer->setInterval(SHAPE_REFRESH_DELAY_MS);
    connect(m_refreshTimer, &QTimer::timeout, this, [this] { ErrorGuard::run([this] { refreshShape(); }); });
    connect(map, &TileMapItem::moveEnded, this, ErrorGuard::wrap([this] { mapCameToRest(); }));
    connect(map, &TileMapItem::zoomEnded, this, ErrorGuard::wrap([this] { mapCameToRest(); }));
}

DirectionsClient::~DirectionsClient()
{
    removeRoute();
    // The replies are disconnected before abort() because abort() emits finished() at once, which
    // would call back into a client that is being destroyed.
    const QList<QNetworkReply*> replies = m_pending.keys();
    m_pending.clear();
    for (QNetworkReply* reply : replies) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

QNetworkAccessManager* DirectionsClient::network()
{
    // One manager serves every client. It belongs to AppScope::owner(), so when that owner is
    // destroyed the QPointer turns null and the next call makes a new manager instead of using a
    // dangling one.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(AppScope::owner());
    return nam;
}

// `id` is the sequence number from request(): the seventh request goes out as quorvel-route-7.
QByteArray DirectionsClient::requestBody(const QList<QGeoCoordinate>& locations, bool withManeuvers, int id) const
{
    QJsonArray points;
    for (const QGeoCoordinate& c : locations)
        points.append(QJsonObject{{QStringLiteral("lat"), c.latitude()}, {QStringLiteral("lon"), c.longitude()}, {QStringLiteral("type"), QStringLiteral("break")}});
    const QJsonObject body{
        {QStringLiteral("locations"), points},
        {QStringLiteral("costing"), QStringLiteral("auto")},
        {QStringLiteral("costing_options"),
         QJsonObject{{QStringLiteral("auto"), QJsonObject{{QStringLiteral("shortest"), m_options.routeType == QLatin1String("shortest")}}}}},
        {QStringLiteral("units"), wireUnits(m_options.unit)},
        {QStringLiteral("language"), wireLanguage(m_options.locale)},
        // "instructions": maneuvers with their text ("maneuvers" would leave the text out);
        // "none": the shape alone.
        {QStringLiteral("directions_type"), withManeuvers ? QStringLiteral("instructions") : QStringLiteral("none")},
        {QStringLiteral("id"), QStringLiteral("quorvel-route-%1").arg(id)},
    };
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

void DirectionsClient::route() { request(m_locations, ROUTE); }

void DirectionsClient::removeRoute()
{
    // With no drawn locations, mapCameToRest() and refreshShape() do nothing, and finished() drops
    // a shape reply still under way.
    m_drawnLocations.clear();
    if (m_refreshTimer)
        m_refreshTimer->stop();
    // Deleting the object also turns its QPointer null, so the next draw() makes a new one and a
    // repeated call here deletes nothing.
    delete m_line;
    delete m_startMarker;
    delete m_endMarker;
}

void DirectionsClient::draw(const XmlElement& document, bool fit)
{
    if (!m_map)
        return;
    QList<GeoPoint> points;
    for (const QPointF& p : RouteDocument::shapePoints(document))
        points.append({p.x(), p.y()});
    // A shape refresh keeps the existing line and swaps its points; after removeRoute() there is
    // none, so a new route gets a new line in the current colour.
    if (!m_line) {
        m_line = new MapRouteLine(points, QColor(QRgb(m_options.routeColor)), this);
        m_map->addRouteLine(m_line);
    } else {
        m_line->setPoints(points);
    }
    if (!fit)
        return;
    const QList<XmlElement> stops = document.child(QStringLiteral("route")).child(QStringLiteral("locations")).children(QStringLiteral("location"));
    // value() returns a default element for an index out of range, including the -1 that an empty
    // list gives for the last stop.
    const GeoPoint start = geoPointOf(stops.value(0));
    const GeoPoint end = geoPointOf(stops.value(stops.size() - 1));
    // With a single stop only the destination marker is made.
    if (start.isValid() && stops.size() > 1) {
        m_startMarker = new MapMarker(start, DPIUtil::imageSource(QStringLiteral("directions"), QStringLiteral("routeStart")), this);
        m_startMarker->setAnchor({0.5, 0.5});
        m_startMarker->setRolloverTitle(QStringLiteral("Start"));
        m_map->addMarker(m_startMarker);
    }
    if (end.isValid()) {
        m_endMarker = new MapMarker(end, DPIUtil::imageSource(QStringLiteral("directions"), QStringLiteral("routeEnd")), this);
        m_endMarker->setRolloverTitle(QStringLiteral("Destination"));
        m_map->addMarker(m_endMarker);
    }
    if (!points.isEmpty()) {
        m_map->fitToBounds(boundsOf(points), 32);
        // Read back from the map after the fit, since the map settles the centre and zoom itself;
        // mapCameToRest() compares against exactly these values.
        m_fittedView = {m_map->latitude(), m_map->longitude(), m_map->zoom()};
    }
}

void DirectionsClient::mapCameToRest()
{
    if (!m_map || m_drawnLocations.isEmpty())
        return;
    if (m_map->latitude() == m_fittedView.latitude && m_map->longitude() == m_fittedView.longitude && m_map->zoom() == m_fittedView.zoom)
        return;
    // Starting a running timer restarts it, so several moves in quick succession end in one
    // request.
    m_refreshTimer->start();
}

void DirectionsClient::refreshShape()
{
    // Uses the locations of the drawn route, not m_locations, which setLocations() may have
    // changed since.
    if (!m_drawnLocations.isEmpty())
        request(m_drawnLocations, ROUTE_SHAPE);
}

void DirectionsClient::failLater(const QString& message)
{
    // request() reports through here what it finds wrong before posting, so that the signal is not
    // emitted inside route().
    ErrorGuard::later(this, [this, message] { emit routeError(message); });
}

void DirectionsClient::request(const QList<QGeoCoordinate>& locations, const QString& kind)
{
    // Both kinds of request take a number, but only a ROUTE becomes the latest. This happens
    // before the checks below, so even a refused route() keeps an older reply from being drawn.
    const int sequence = ++m_sequence;
    if (kind == ROUTE)
        m_latestRoute = sequence;
    int valid = 0;
    for (const QGeoCoordinate& c : locations)
        valid += c.isValid() ? 1 : 0;
    // One invalid location refuses the whole request: with three locations of which two are valid,
    // 2 != 3.
    if (locations.size() < 2 || valid != locations.size()) {
        failLater(QStringLiteral("A route needs a valid start and destination."));
        return;
    }
    QUrl url(directionsRoot() + QStringLiteral("/route"), QUrl::StrictMode);
    if (!WebRequests::isWebUrl(url)) {
        failLater(QStringLiteral("No directions service is set."));
        return;
    }
    // The key is URL-encoded text already: it goes in as it is, never encoded again.
    url.setQuery(QStringLiteral("api_key=") + m_key, QUrl::StrictMode);
    // Strict parsing makes the URL invalid when the key holds, for example, a percent sign without
    // two hex digits after it.
    if (!url.isValid()) {
        failLater(QStringLiteral("The map key is not URL-encoded text."));
        return;
    }
    QNetworkRequest request = WebRequests::request(url, TIMEOUT_MS);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = network()->post(request, requestBody(locations, kind == ROUTE, sequence));
    WebRequests::limitReply(reply);
    // The locations are stored with the request so that finished() knows what the reply answers,
    // whatever setLocations() has been given meanwhile.
    m_pending.insert(reply, Pending{kind, sequence, locations});
    connect(reply, &QNetworkReply::finished, this, ErrorGuard::wrap([this, reply] { finished(reply); }));
}

void DirectionsClient::finished(QNetworkReply* reply)
{
    reply->deleteLater();
    WebRequests::finished(network(), reply);
    const auto it = m_pending.constFind(reply);
    if (it == m_pending.constEnd())
        return;
    const Pending pending = it.value();
    m_pending.erase(it);

    // The attribute is unset when no HTTP response came, and toInt() then gives 0. An HTTP error
    // such as 400 has a status and goes on to convert(), which can read the service's message from
    // its body.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool shape = pending.kind == ROUTE_SHAPE;
    if (status == 0 || WebRequests::isTooLarge(reply)) {
        if (!shape)
            emit routeTransportFailed(WebRequests::isTooLarge(reply) ? QStringLiteral("The directions service's answer is too large.")
                                                                     : failureText(reply->error()));
        return;
    }
    const RouteDocument::Conversion c = RouteDocument::convert(status, reply->readAll(), m_options, staticMapUrl(), m_key,
                                                               iconDensity());
    // A shape refresh that failed, or of a route that has been taken away or replaced meanwhile, is dropped.
    if (shape && (c.kind != RouteDocument::Kind::Route || m_drawnLocations.isEmpty() || pending.locations != m_drawnLocations))
        return;
    switch (c.kind) {
    case RouteDocument::Kind::Route:
        if (shape) {
            draw(c.document, false);
        } else if (pending.sequence == m_latestRoute) {
            // removeRoute() clears m_drawnLocations, so it has to run before the new locations are
            // stored. A route that is no longer the latest skips this block but is still reported
            // below.
            removeRoute();
            m_drawnLocations = pending.locations;
            draw(c.document, true);
        }
        // Emitted after the drawing, so a slot that asks for routeLine() or the markers finds the
        // current ones.
        emit routeSucceeded(c.document, pending.kind);
        break;
    case RouteDocument::Kind::Ambiguity:
        emit routeAmbiguous(c.document, c.message);
        break;
    case RouteDocument::Kind::Error:
        emit routeError(c.message);
        break;
    }
}
