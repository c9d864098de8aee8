#pragma once

#include "platform/tilemap/MapGeometry.h"
#include "platform/tilemap/TileSource.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class TileDiskCache;

// Loads the tiles of one source asynchronously and keeps them: the decoded pictures of the
// most recently used tiles in memory, their files in a bounded disk cache. Each map says
// which tiles it wants now (most wanted first); the loader fetches the missing ones from the
// disk cache, else from the network, a few at a time in that order, and drops the waiting
// fetches that no map wants any more (fetches under way finish and are kept). Reading,
// decoding and writing run on a worker thread; outcomes arrive on the GUI thread, never
// before the call that asked has returned. A tile that fails (no answer, an HTTP error, more
// than MAX_TILE_BYTES, not a picture) is not asked for again for a while; maps draw a neutral
// background in its place.
//
// Requests follow the app's web-request rules (WebRequests: TLS always verified, the
// trusted_certificate setting, no redirect to http). Tile addresses carry the map key and are
// never logged.
class TileLoader : public QObject {
    Q_OBJECT
public:
    // About 25 MB of decoded tiles: several views' worth, also on a tablet.
    static constexpr int DEFAULT_MEMORY_TILES = 96;
    static constexpr int RETRY_AFTER_MS = 15000;
    static constexpr qint64 MAX_TILE_BYTES = 2 * 1024 * 1024;
    static constexpr int MAX_PARALLEL_FETCHES = 4;

    // The loader of a source shared by every map of the run, with the disk cache
    // <private storage>/tiles/<source's cache name>, bounded by setDiskCacheMegabytes.
    static TileLoader* shared(const TileSource& source);
    // The bound of the shared loaders' disk caches made from now on, in megabytes (at least
    // 1; the application hands in its setting map_tile_cache_mb; 50 until then).
    static void setDiskCacheMegabytes(int megabytes);

    explicit TileLoader(const TileSource& source, QObject* parent = nullptr);
    ~TileLoader() override;

    const TileSource& source() const { return m_source; }
    // An empty folder keeps tiles in memory only (the default of a loader made directly).
    void setDiskCache(const QString& folder, qint64 maximumBytes);
    QString diskCacheFolder() const;
    void setMemoryLimit(int tiles);
    int memoryCount() const { return int(m_memory.size()); }
    void clearMemory() { m_memory.clear(); }

    // The picture of a tile held in memory, or a null image.
    QImage image(const TileId& tile) const;
    // True while a failed tile waits before it is asked for again.
    bool hasFailed(const TileId& tile) const;
    bool isLoading(const TileId& tile) const { return m_pending.contains(tile); }
    int pendingCount() const { return int(m_pending.size()); }
    // Network requests started so far, and those under way.
    int networkRequestCount() const { return m_networkRequests; }
    int fetchesUnderWay() const { return m_inFlight; }

    // Replaces the tiles `client` wants; starts loading the missing ones in that order and
    // drops the waiting fetches of tiles that no client wants any more.
    void want(const QObject* client, const QList<TileId>& tiles);
    // Forgets everything `client` wanted (a map going away).
    void release(const QObject* client);

signals:
    void tileLoaded(const TileId& tile);
    void tileFailed(const TileId& tile);

private:
    struct Pending {
        enum Stage { Disk, Queued, Network, Decode } stage = Disk;
        QPointer<QNetworkReply> reply;
    };
    bool isWanted(const TileId& tile) const;
    void start(const TileId& tile);
    void fetch(const TileId& tile);
    void pump();
    void startNetwork(const TileId& tile);
    void onReply(const TileId& tile, QNetworkReply* reply);
    void finish(const TileId& tile, const QImage& image);
    void fail(const TileId& tile);
    void cancelUnwanted();
    QNetworkAccessManager* network();

    TileSource m_source;
    std::shared_ptr<TileDiskCache> m_disk;
    QThreadPool m_pool;
    QNetworkAccessManager* m_network = nullptr;
    mutable QCache<TileId, QImage> m_memory;
    QHash<TileId, Pending> m_pending;
    QList<TileId> m_queue;
    int m_inFlight = 0;
    QHash<TileId, qint64> m_failedAt;
    QHash<const QObject*, QSet<TileId>> m_wanted;
    int m_networkRequests = 0;
};
