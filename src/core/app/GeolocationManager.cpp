/*
 * Keeps one position source and the last position it gave, in a single state that all the static
 * methods share. init makes or reuses the source and starts it, each update is stored and then
 * passed on through the instance's signal, and dispose stops listening but keeps the source for
 * the next init.
 */
#include "core/app/GeolocationManager.h"

#include "config/Settings.h"
#include "platform/foundation/ErrorGuard.h"

#include <QFile>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>
#include <limits>

namespace {

struct State {
    QGeoPositionInfoSource* source = nullptr;
    double latitude = std::numeric_limits<double>::quiet_NaN();
    double longitude = std::numeric_limits<double>::quiet_NaN();
    bool hasValidData = false;
    // Set by each init, unlike hasValidData, which stays true: after a dispose and a new init the
    // source searches at the short interval again until one more position arrives.
    bool awaitingFirstSinceInit = false;
    GeolocationManager::SourceFactory factory;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

GeolocationManager* GeolocationManager::instance()
{
    static GeolocationManager* manager = new GeolocationManager;
    return manager;
}

QGeoPositionInfoSource* GeolocationManager::createDefaultSource(QObject* parent)
{
    const QString nmeaFile = Settings::value(QStringLiteral("nmea_file"));
    if (!nmeaFile.isEmpty()) {
        auto* file = new QFile(nmeaFile);
        if (!file->open(QIODevice::ReadOnly)) {
            delete file;
            return nullptr;
        }
        // Simulation mode replays the recorded positions at the pace of their timestamps.
        // setDevice does not take ownership of the file, so the file is made a child of the source
        // and stays open as long as the source can read it.
        auto* source = new QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode, parent);
        file->setParent(source);
        source->setDevice(file);
        return source;
    }
    return QGeoPositionInfoSource::createDefaultSource(parent);
}

void GeolocationManager::init()
{
    State& s = state();
    GeolocationManager* self = instance();
    if (!s.source) {
        // A null result is not remembered as final: isEnabled stays false and the next init asks
        // the factory again.
        s.source = s.factory ? s.factory(self) : createDefaultSource(self);
        if (!s.source)
            return;
    }
    // Status changes (access granted or refused) are not followed; only positions are.
    connect(s.source, &QGeoPositionInfoSource::positionUpdated, self, &GeolocationManager::onSourcePositionUpdated,
            Qt::UniqueConnection);
    // Set before the updates start, so the first position finds it. A repeated init without a
    // dispose adds no second connection, because the connection is unique.
    s.awaitingFirstSinceInit = true;
    s.source->setUpdateInterval(SEARCHING_INTERVAL_MS);
    s.source->startUpdates();
}

void GeolocationManager::dispose()
{
    State& s = state();
    if (!s.source)
        return;
    disconnect(s.source, &QGeoPositionInfoSource::positionUpdated, instance(),
               &GeolocationManager::onSourcePositionUpdated);
    // The stored position and hasValidData survive, so latitude and longitude still answer after
    // dispose.
    s.awaitingFirstSinceInit = false;
    s.source->setUpdateInterval(PARKED_INTERVAL_MS);
}

void GeolocationManager::onSourcePositionUpdated(const QGeoPositionInfo& update)
{
    // A copy: the source may reset the update it handed over when its interval changes.
    const QGeoPositionInfo info = update;
    ErrorGuard::run([&] {
        State& s = state();
        s.hasValidData = true;
        if (s.awaitingFirstSinceInit) {
            s.awaitingFirstSinceInit = false;
            if (s.source)
                s.source->setUpdateInterval(SETTLED_INTERVAL_MS);
        }
        // Stored before the signal goes out, so a slot that calls latitude() or longitude() gets
        // this position and not the one before.
        s.latitude = info.coordinate().latitude();
        s.longitude = info.coordinate().longitude();
        emit positionUpdated(info);
    });
}

double GeolocationManager::latitude() { return state().latitude; }
double GeolocationManager::longitude() { return state().longitude; }
bool GeolocationManager::hasValidData() { return state().hasValidData; }
bool GeolocationManager::isEnabled() { return state().source != nullptr; }
QGeoPositionInfoSource* GeolocationManager::geoLocation() { return state().source; }

void GeolocationManager::setSourceFactory(SourceFactory factory) { state().factory = std::move(factory); }

void GeolocationManager::reset()
{
    State& s = state();
    // Deleted before the state is overwritten, which would lose the pointer. The instance itself
    // stays, so connections to its signal outlive a reset.
    delete s.source;
    s = State{};
}
