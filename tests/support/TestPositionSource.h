#pragma once

#include <QDateTime>
#include <QGeoPositionInfoSource>

// A device position source that the test moves: give it to GeolocationManager with
//     GeolocationManager::setSourceFactory([&](QObject* p) { return source = new TestPositionSource(p); });
// then source->move(lat, lon) delivers a position as the device would.
class TestPositionSource : public QGeoPositionInfoSource {
public:
    explicit TestPositionSource(QObject* parent) : QGeoPositionInfoSource(parent) {}
    QGeoPositionInfo lastKnownPosition(bool = false) const override { return m_last; }
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 1; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    void requestUpdate(int = 0) override {}
    void move(double lat, double lon)
    {
        m_last = QGeoPositionInfo(QGeoCoordinate(lat, lon), QDateTime::currentDateTimeUtc());
        emit positionUpdated(m_last);
    }

private:
    QGeoPositionInfo m_last;
};
