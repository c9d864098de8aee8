#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/BaseViewPresentor.h"

#include <QGeoCoordinate>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class IDirectionsClient;
class TileMapItem;

// The presenter of the directions screen: asks its directions client for the route and turns
// the route document into the maneuver list and the totals.
//
// States: "loading" while a route is asked for, "error" when it failed in any way (errorString
// is then ROUTE_ERROR); the screen itself sets "default", "map" and "pickLocation". doRoute
// remembers the state before "loading" and returns to it when the route arrives.
//
// A maneuver item (a row of the list, and the data of the maneuver screen) is a map of
//   text      the narrative
//   iconUrl   the icon address with its first "_sm.gif" replaced by ".gif" (the large icon)
//   mapUrl    the map address with its first "size=225,160" replaced by the size for the
//             density (300,220 at 160 dpi, 460,470 at 240, 600,500 at 320; others unchanged)
//   number    the running number from 1, across all legs
//   distance  two decimals and " mi" (the client's unit is miles) or " km"
//   time      the maneuver's formatted time ("00:00:00" for none)
class DirectionsViewPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QVariantList listOfDirections READ listOfDirections NOTIFY listOfDirectionsChanged)
    Q_PROPERTY(QString distance READ distance NOTIFY distanceChanged)
    Q_PROPERTY(QString time READ time NOTIFY timeChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(bool hasDirections READ hasDirections NOTIFY directionsXMLChanged)
public:
    static inline const QString MAP = QStringLiteral("map");
    static inline const QString PICK_LOCATION = QStringLiteral("pickLocation");
    static inline const QString ROUTE_ERROR = QStringLiteral("Unable to find route. Please select other location.");

    // Makes the client: bound to the map view when there is one (it draws the route there),
    // otherwise with the map key alone. Tests replace it; a null factory restores the default.
    using ClientFactory = std::function<IDirectionsClient*(TileMapItem* mapView, QObject* parent)>;
    static void setClientFactory(ClientFactory factory);
    static IDirectionsClient* createDefaultClient(TileMapItem* mapView, QObject* parent);

    explicit DirectionsViewPresentor(TileMapItem* mapView = nullptr, QObject* parent = nullptr);

    IDirectionsClient* client() const { return m_client; }

    QVariantList listOfDirections() const { return _listOfDirections; }
    QString distance() const { return _distance; }
    QString time() const { return _time; }
    QString errorString() const { return _errorString; }

    // The last route document (null before one arrived or was set). Setting it parses it into
    // the list and the totals.
    XmlElement directionsXML() const { return _directionsXML; }
    void setDirectionsXML(const XmlElement& document);
    bool hasDirections() const { return !_directionsXML.isNull(); }

    // Asks for the route from `from` to `to` (see the class comment). Without both points
    // the route cannot be asked for: "error" at once.
    void doRoute(const QGeoCoordinate& from, const QGeoCoordinate& to);

    // The rules of a maneuver item, on their own.
    static QString largeIconUrl(const QString& iconUrl);
    static QString mapUrlForDensity(const QString& mapUrl, double dpi);
    static QString formatDistance(const QString& number, const QString& unit);

signals:
    void listOfDirectionsChanged();
    void distanceChanged();
    void timeChanged();
    void errorStringChanged();
    void directionsXMLChanged();

private:
    void routeArrived(const XmlElement& document, const QString& kind);
    void routeFailed();
    void setErrorString(const QString& text);

    IDirectionsClient* m_client = nullptr;
    QVariantList _listOfDirections;
    QString _distance;
    QString _time;
    QString _errorString;
    XmlElement _directionsXML;
};
