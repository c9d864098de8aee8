#pragma once

#include <QMetaType>
#include <cmath>

// A position on the earth in degrees (WGS 84). Not-a-number in either value makes it invalid.
struct GeoPoint {
    double latitude = qQNaN();
    double longitude = qQNaN();

    constexpr GeoPoint() = default;
    constexpr GeoPoint(double lat, double lng) : latitude(lat), longitude(lng) {}

    bool isValid() const
    {
        return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90;
    }
    friend bool operator==(const GeoPoint& a, const GeoPoint& b)
    {
        return a.latitude == b.latitude && a.longitude == b.longitude;
    }
};

// A latitude-longitude rectangle given by its upper-left (north, west) and lower-right
// (south, east) corners. Longitudes lie within -180 to 180; a rectangle that crosses the 180th
// meridian has west > east.
struct GeoBounds {
    double north = qQNaN();
    double west = qQNaN();
    double south = qQNaN();
    double east = qQNaN();

    GeoPoint upperLeft() const { return {north, west}; }
    GeoPoint lowerRight() const { return {south, east}; }
    bool isValid() const
    {
        return std::isfinite(north) && std::isfinite(south) && std::isfinite(west) && std::isfinite(east)
            && north >= south;
    }
    bool crossesAntimeridian() const { return west > east; }
    // The longitude span in degrees (0 to 360), crossing the antimeridian when west > east.
    double longitudeSpan() const { return west <= east ? east - west : 360.0 - (west - east); }
};

Q_DECLARE_METATYPE(GeoPoint)
Q_DECLARE_METATYPE(GeoBounds)
