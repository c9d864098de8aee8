#pragma once

#include "core/util/FileStore.h"
#include "platform/xml/XmlElement.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

struct ReplyEnvelope;

// The start-up loads: the service's latest app version, and the list of all rental
// locations into StaticStore ("locationsData"), from the cache file "locations.xml" while it
// is less than seven days old, otherwise from the service (once per run). A downloaded list
// is cached only when it holds at least one Loc, and the file is replaced atomically. A cache
// file that cannot be parsed is reported, deleted and the list downloaded instead.
class StaticLoader : public QObject {
    Q_OBJECT
public:
    static inline const QString LOCATIONS_FILE = QStringLiteral("locations.xml");
    static constexpr qint64 CACHE_LIFETIME_MS = 604800000; // seven days of 24 hours

    // The object whose signals tell of the loads.
    static StaticLoader* instance();

    // Sends the version request, then fills the location list. Returns at once.
    static void loadAllLocations();

    // The version the service reported; nothing until a successful version reply.
    static std::optional<QString> sitecoreAppVersion();

    // Fresh while the modification time plus seven days is strictly later than now.
    static bool isCacheFresh(const std::optional<QDateTime>& modified, qint64 nowMs);

    // The cache file's store; null before the first loadAllLocations.
    static FileStore* fileStore();

    // True for a list that holds at least one Loc record.
    static bool holdsLocations(const QList<XmlElement>& list);

    // Tests: forgets the version, the request guard and the file store.
    static void reset();

signals:
    void sitecoreAppVersionChanged();
    // The location list was put into the store (from the file or the service).
    void locationsStored();

private:
    StaticLoader() = default;
    void requestLocations();
    void onVersionReply(const ReplyEnvelope& reply);
    void onLocationsReply(const ReplyEnvelope& reply);
    void onCacheRead();
    void onCacheFailed(FileStore::Failure failure);
    void discardCache();
};
