#pragma once

#include "platform/xml/XmlElement.h"
#include "views/LocationScreen.h"

#include <QGeoCoordinate>

// The details of one rental location, pushed with {loc: a Loc element} by the Locations list
// and the Find Me map: its name, its two-line address and its phone, refilled at each
// activation. The phone line dials ("tel:" and what of the phone text a dial string carries:
// digits, "*", "#", and a leading "+"; spaces, brackets, dashes and the rest are left out, as a
// tel: address cannot hold a space); directions open the
// directions screen with {to, from} or {to} alone; reserve opens the search form with
// {pickUpLocation: a new holder whose location is this one}. goBack pops.
//
// Directions: `to` is a QGeoCoordinate of the location's Lat and Long. When either is not a
// number (or lies outside the coordinate ranges) `to` is an invalid QGeoCoordinate, which
// the directions screen must never hand to the map: it shows its route error instead.
// `from` (a QGeoCoordinate) is the device's last position, given only when geolocation is
// enabled and a position has arrived.
class NearbyDetailsView : public LocationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString headerText READ headerText CONSTANT)
    Q_PROPERTY(QString locationName READ locationName NOTIFY locationChanged)
    Q_PROPERTY(QString address READ address NOTIFY locationChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY locationChanged)
public:
    static inline const QString TITLE = QStringLiteral("Nearby Details");
    static inline const QString LOC = QStringLiteral("loc");

    explicit NearbyDetailsView(QQuickItem* parent = nullptr);

    QString headerText() const { return QStringLiteral("Location Details"); }
    QString locationName() const { return m_name; }
    QString address() const { return m_address; }
    QString phone() const { return m_phone; }
    XmlElement location() const;

    // Addr1, a line break, then City, ", ", State and one space when the location has a
    // State attribute (also an empty one), CountryName, a space and ZIP.
    static QString addressOf(const XmlElement& loc);
    // The location's Lat and Long, or an invalid coordinate when they are not usable numbers.
    static QGeoCoordinate coordinateOf(const XmlElement& loc);

    Q_INVOKABLE void dial();
    // The dialer address of a phone text: "tel:" alone when it holds nothing to dial.
    static QString dialUrl(const QString& phone);
    Q_INVOKABLE void showDirections();
    Q_INVOKABLE void reserve();

signals:
    void locationChanged();

protected:
    void onActivate() override;

private:
    QString m_name;
    QString m_address;
    QString m_phone;
};
