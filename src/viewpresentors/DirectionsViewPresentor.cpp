/*
 * Asks a directions client for a route and turns the returned document into display rows and
 * totals. doRoute starts the request; the client's signals, connected in the constructor, lead
 * either to routeArrived, which parses the document and brings back the earlier state, or to
 * routeFailed, which sets the error text and state. setDirectionsXML does the parsing and can also
 * be called directly with a document, without a request.
 */
#include "viewpresentors/DirectionsViewPresentor.h"

#include "config/AppConfig.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"

#include <cmath>

namespace {

// The factory lives in a function-local static, so it is constructed on first use and
// setClientFactory works however early it is called. It is shared by the whole process and read
// only when a presenter is constructed; existing presenters keep their client.
DirectionsViewPresentor::ClientFactory& factory()
{
    static DirectionsViewPresentor::ClientFactory f;
    return f;
}

// Changes the first occurrence only, where QString::replace with two strings would change them
// all. Text without a match comes back as it was.
QString replaceFirst(QString text, const QString& what, const QString& with)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.replace(at, what.size(), with);
    return text;
}

// The density whose map picture a maneuver shows: an iPad takes the 320-dpi size, as it
// takes the 320-dpi values everywhere else.
double mapDensity() { return DPIUtil::isIPad() ? 320.0 : DPIUtil::dpi; }

} // namespace

void DirectionsViewPresentor::setClientFactory(ClientFactory f) { factory() = std::move(f); }

IDirectionsClient* DirectionsViewPresentor::createDefaultClient(TileMapItem* mapView, QObject* parent)
{
    if (mapView)
        return new DirectionsClient(mapView, parent);
    return new DirectionsClient(AppConfig::key(), parent);
}

DirectionsViewPresentor::DirectionsViewPresentor(TileMapItem* mapView, QObject* parent) : BaseViewPresentor(parent)
{
    m_client = factory() ? factory()(mapView, this) : createDefaultClient(mapView, this);
    // Error, ambiguity and transport failure all end in routeFailed, which drops their details, so
    // the screen shows one text for each of them.
    connect(m_client, &IDirectionsClient::routeSucceeded, this, ErrorGuard::wrap([this](const XmlElement& doc, const QString& kind) {
        routeArrived(doc, kind);
    }));
    connect(m_client, &IDirectionsClient::routeError, this, ErrorGuard::wrap([this](const QString&) { routeFailed(); }));
    connect(m_client, &IDirectionsClient::routeAmbiguous, this, ErrorGuard::wrap([this](const XmlElement&, const QString&) { routeFailed(); }));
    connect(m_client, &IDirectionsClient::routeTransportFailed, this, ErrorGuard::wrap([this](const QString&) { routeFailed(); }));
}

QString DirectionsViewPresentor::largeIconUrl(const QString& iconUrl)
{
    return replaceFirst(iconUrl, QStringLiteral("_sm.gif"), QStringLiteral(".gif"));
}

QString DirectionsViewPresentor::mapUrlForDensity(const QString& mapUrl, double dpi)
{
    QString size;
    // Exact comparison works because these densities are whole numbers, which a double holds
    // exactly. A density in between, such as 200, keeps the address as it came.
    if (dpi == 160)
        size = QStringLiteral("size=300,220");
    else if (dpi == 240)
        size = QStringLiteral("size=460,470");
    else if (dpi == 320)
        size = QStringLiteral("size=600,500");
    else
        return mapUrl;
    return replaceFirst(mapUrl, QStringLiteral("size=225,160"), size);
}

QString DirectionsViewPresentor::formatDistance(const QString& number, const QString& unit)
{
    bool ok = false;
    double value = number.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    return QString::number(value, 'f', 2) + (unit == QLatin1String("m") ? QStringLiteral(" mi") : QStringLiteral(" km"));
}

void DirectionsViewPresentor::setDirectionsXML(const XmlElement& document)
{
    // Compared before the member is overwritten; afterwards the two would always be equal.
    const bool changed = document != _directionsXML;
    _directionsXML = document;
    const QString unit = m_client->options().unit;
    // Accepts the route element itself or a document that contains it.
    const XmlElement route = document.name() == QLatin1String("route") ? document : document.child(QStringLiteral("route"));
    QVariantList items;
    // Declared outside the leg loop so numbering runs on: legs of three and two maneuvers give 1
    // to 3, then 4 and 5.
    int number = 1;
    for (const XmlElement& leg : route.child(QStringLiteral("legs")).children(QStringLiteral("leg"))) {
        for (const XmlElement& maneuvers : leg.children(QStringLiteral("maneuvers"))) {
            for (const XmlElement& m : maneuvers.children(QStringLiteral("maneuver"))) {
                items.append(QVariantMap{
                    {QStringLiteral("text"), m.child(QStringLiteral("narrative")).text()},
                    {QStringLiteral("iconUrl"), largeIconUrl(m.child(QStringLiteral("iconUrl")).text())},
                    {QStringLiteral("mapUrl"), mapUrlForDensity(m.child(QStringLiteral("mapUrl")).text(), mapDensity())},
                    {QStringLiteral("number"), number++},
                    {QStringLiteral("distance"), formatDistance(m.child(QStringLiteral("distance")).text(), unit)},
                    {QStringLiteral("time"), m.child(QStringLiteral("formattedTime")).text()},
                });
            }
        }
    }
    // The list is replaced and announced on every call, the totals only when their text differs.
    // directionsXMLChanged comes last, so its listeners find list and totals already up to date.
    _listOfDirections = items;
    emit listOfDirectionsChanged();
    if (assign(_time, route.child(QStringLiteral("formattedTime")).text()))
        emit timeChanged();
    if (assign(_distance, formatDistance(route.child(QStringLiteral("distance")).text(), unit)))
        emit distanceChanged();
    if (changed)
        emit directionsXMLChanged();
}

void DirectionsViewPresentor::doRoute(const QGeoCoordinate& from, const QGeoCoordinate& to)
{
    // Must come before setState, or the state remembered for restoreState would be "loading"
    // itself.
    storeState();
    setState(LOADING);
    // Done before the points are checked, so a request that fails at once also clears the previous
    // route.
    m_client->removeRoute();
    QList<QGeoCoordinate> locations;
    if (from.isValid())
        locations.append(from);
    if (to.isValid())
        locations.append(to);
    if (locations.size() < 2) {
        // A route needs both ends; without them it has failed before it started.
        routeFailed();
        return;
    }
    m_client->setLocations(locations);
    m_client->route();
}

void DirectionsViewPresentor::routeArrived(const XmlElement& document, const QString& kind)
{
    // A shape the client fetched again by itself only redraws the line.
    if (kind == IDirectionsClient::ROUTE_SHAPE)
        return;
    // The rows are filled before the state returns, so a screen reacting to the state finds the
    // new list.
    setDirectionsXML(document);
    restoreState();
}

void DirectionsViewPresentor::routeFailed()
{
    // The text is set first so that it is in place when the "error" state is announced.
    setErrorString(ROUTE_ERROR);
    setState(ERROR);
}

void DirectionsViewPresentor::setErrorString(const QString& text)
{
    if (assign(_errorString, text))
        emit errorStringChanged();
}
