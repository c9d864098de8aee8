#pragma once

#include <QGeoPositionInfo>
#include <QObject>
#include <functional>

class QGeoPositionInfoSource;

// The device's last known position. init starts listening (an update every 100 ms until a
// position arrives, then every 60 s); dispose parks the source at one update every
// 10,000,000 ms without listening. The manager takes each update before anyone else:
// screens connect to positionUpdated of instance(), which fires after latitude, longitude
// and hasValidData already hold the new position. On the desktop the setting nmea_file
// names an NMEA simulation file that stands in for the device.
class GeolocationManager : public QObject {
    Q_OBJECT
public:
    static constexpr int SEARCHING_INTERVAL_MS = 100;
    static constexpr int SETTLED_INTERVAL_MS = 60000;
    static constexpr int PARKED_INTERVAL_MS = 10000000;

    // The object whose signals screens connect to.
    static GeolocationManager* instance();

    static void init();
    static void dispose();

    // Degrees; not-a-number before the first position of the run.
    static double latitude();
    static double longitude();
    // False until the first position of the run, then true for the rest of it.
    static bool hasValidData();
    // True when a source exists (after the first init on a device that has one).
    static bool isEnabled();
    // The platform source; null until the first init.
    static QGeoPositionInfoSource* geoLocation();

    // Makes the source on the first init (null when the device has none). The default
    // reads the nmea_file setting, else the platform's default source. Tests replace it.
    using SourceFactory = std::function<QGeoPositionInfoSource*(QObject* parent)>;
    static void setSourceFactory(SourceFactory factory);
    static QGeoPositionInfoSource* createDefaultSource(QObject* parent);
    // Tests: forgets the source, the position and the factory.
    static void reset();

signals:
    // A new position, after the manager has taken it.
    void positionUpdated(const QGeoPositionInfo& info);

private:
    GeolocationManager() = default;
    void onSourcePositionUpdated(const QGeoPositionInfo& update);
};
