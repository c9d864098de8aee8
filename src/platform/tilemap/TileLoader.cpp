/*
 * Supplies map tiles as pictures, looking in memory, then on disk, then on the network. want()
 * records the tiles a client needs and starts the missing ones: start() tries the disk on the
 * worker thread, and a miss goes through fetch() into a queue that pump() empties a few requests
 * at a time. onReply() sends the bytes back to the worker for decoding, and finish() or fail()
 * ends the tile with a signal. m_pending holds a tile from its start to its outcome or cancelling,
 * which prevents double loads and lets late callbacks see that a tile was dropped.
 */
#include "platform/tilemap/TileLoader.h"

#include "platform/foundation/AppScope.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/PrivateStorage.h"
#include "platform/http/WebRequests.h"
#include "platform/tilemap/TileDiskCache.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent>
#include <climits>

namespace {

// Milliseconds since the first call, so a change of the system's date cannot shorten or lengthen
// the retry pause in hasFailed().
qint64 monotonicMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

// Runs on the worker, including the conversion to the premultiplied format, which spares the GUI
// thread that work. Null means unreadable bytes or a side above 1024 pixels.
QImage decode(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(64); // MB: refuses absurd picture sizes
    QImage image = reader.read();
    if (image.isNull() || image.width() > 1024 || image.height() > 1024)
        return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Runs `work` on the loader's worker thread and hands its picture to `done` on the GUI
// thread, unless the loader has gone.
template <class Work, class Done>
void onWorker(QThreadPool* pool, QObject* context, Work work, Done done)
{
    // The watcher is a child of the context and the slot is bound to it, so destroying the context
    // drops both. Connecting before setFuture() makes sure that a job which ends at once is still
    // noticed.
    auto* watcher = new QFutureWatcher<QImage>(context);
    QObject::connect(watcher, &QFutureWatcher<QImage>::finished, context, ErrorGuard::wrap([watcher, done] {
        const QImage image = watcher->future().result();
        watcher->deleteLater();
        done(image);
    }));
    watcher->setFuture(QtConcurrent::run(pool, std::move(work)));
}

} // namespace

namespace {
int g_diskCacheMegabytes = 50;
} // namespace

// Takes effect for loaders that shared() makes afterwards; an existing one keeps its limit.
void TileLoader::setDiskCacheMegabytes(int megabytes) { g_diskCacheMegabytes = megabytes; }

TileLoader* TileLoader::shared(const TileSource& source)
{
    // Guarded pointers: an entry whose loader was destroyed turns null and is skipped, and a new
    // loader is made for its source.
    static QList<QPointer<TileLoader>> loaders;
    for (const QPointer<TileLoader>& loader : std::as_const(loaders))
        if (loader && loader->source() == source)
            return loader;
    auto* loader = new TileLoader(source, AppScope::owner());
    // Held in 64 bits before the multiplication, as 2048 MB in bytes no longer fits an int. The
    // initial 50 gives 52428800 bytes.
    const qint64 megabytes = std::max(1, g_diskCacheMegabytes);
    loader->setDiskCache(PrivateStorage::directory() + QStringLiteral("/tiles/") + source.cacheName(),
                         megabytes * 1024 * 1024);
    loaders.append(loader);
    return loader;
}

TileLoader::TileLoader(const TileSource& source, QObject* parent) : QObject(parent), m_source(source)
{
    // One thread, because the disk cache is not thread-safe: its reads, writes and removals run
    // one after another.
    m_pool.setMaxThreadCount(1);
    m_memory.setMaxCost(DEFAULT_MEMORY_TILES);
}

TileLoader::~TileLoader()
{
    m_queue.clear();
    for (const Pending& p : std::as_const(m_pending)) {
        if (p.reply) {
            // abort() emits finished at once; without the disconnect onReply() would run on a
            // loader being destroyed.
            p.reply->disconnect(this);
            p.reply->abort();
        }
    }
    m_pool.clear();
    m_pool.waitForDone();
}

void TileLoader::setDiskCache(const QString& folder, qint64 maximumBytes)
{
    // Work already queued keeps the cache it was given.
    m_disk = folder.isEmpty() ? nullptr : std::make_shared<TileDiskCache>(folder, maximumBytes);
}

QString TileLoader::diskCacheFolder() const { return m_disk ? m_disk->folder() : QString(); }

void TileLoader::setMemoryLimit(int tiles) { m_memory.setMaxCost(std::max(1, tiles)); }

QImage TileLoader::image(const TileId& tile) const
{
    const QImage* image = m_memory.object(tile);
    return image ? *image : QImage();
}

bool TileLoader::hasFailed(const TileId& tile) const
{
    // An old failure stays in the table but stops counting after RETRY_AFTER_MS, so the next
    // want() tries the tile again.
    const auto it = m_failedAt.constFind(tile);
    return it != m_failedAt.constEnd() && monotonicMs() - it.value() < RETRY_AFTER_MS;
}

bool TileLoader::isWanted(const TileId& tile) const
{
    for (const QSet<TileId>& set : m_wanted)
        if (set.contains(tile))
            return true;
    return false;
}

void TileLoader::want(const QObject* client, const QList<TileId>& tiles)
{
    // The new list replaces the client's earlier one; the client pointer serves as a key and is
    // not dereferenced here.
    QSet<TileId>& set = m_wanted[client];
    set = QSet<TileId>(tiles.cbegin(), tiles.cend());
    for (const TileId& tile : tiles) {
        if (!tile.isValid() || m_pending.contains(tile) || m_memory.contains(tile) || hasFailed(tile))
            continue;
        start(tile);
    }
    // Waiting fetches go in the order asked for now.
    QHash<TileId, int> rank;
    for (int i = 0; i < tiles.size(); ++i)
        rank.insert(tiles.at(i), i);
    // Tiles outside this list rank last and keep their order: a queue of C, B, A with A, B asked
    // for becomes A, B, C. C then stays only if another client wants it.
    std::stable_sort(m_queue.begin(), m_queue.end(), [&rank](const TileId& a, const TileId& b) {
        return rank.value(a, INT_MAX) < rank.value(b, INT_MAX);
    });
    cancelUnwanted();
}

void TileLoader::release(const QObject* client)
{
    if (m_wanted.remove(client))
        cancelUnwanted();
}

void TileLoader::cancelUnwanted()
{
    // Disk reads and fetches under way finish anyway; waiting fetches are dropped.
    for (auto it = m_queue.begin(); it != m_queue.end();) {
        if (!isWanted(*it)) {
            // Leaves m_pending together with the queue, or a later want() would take the tile for
            // one still loading.
            m_pending.remove(*it);
            it = m_queue.erase(it);
        } else {
            ++it;
        }
    }
}

void TileLoader::start(const TileId& tile)
{
    m_pending.insert(tile, {});
    if (!m_disk) {
        fetch(tile);
        return;
    }
    // The job shares ownership, so the cache outlives a setDiskCache() call made meanwhile.
    std::shared_ptr<TileDiskCache> disk = m_disk;
    onWorker(&m_pool, this, [disk, tile] {
        const QByteArray bytes = disk->read(tile);
        if (bytes.isEmpty())
            return QImage();
        QImage image = decode(bytes);
        // A file that does not decode is deleted, and the null picture sends the tile to the
        // network like a plain miss.
        if (image.isNull())
            disk->remove(tile);
        return image;
    }, [this, tile](const QImage& image) {
        if (!m_pending.contains(tile))
            return;
        if (!image.isNull())
            finish(tile, image);
        else if (isWanted(tile))
            fetch(tile);
        else
            m_pending.remove(tile);
    });
}

QNetworkAccessManager* TileLoader::network()
{
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    return m_network;
}

void TileLoader::fetch(const TileId& tile)
{
    m_pending[tile].stage = Pending::Queued;
    m_queue.append(tile);
    pump();
}

void TileLoader::pump()
{
    while (m_inFlight < MAX_PARALLEL_FETCHES && !m_queue.isEmpty())
        startNetwork(m_queue.takeFirst());
}

void TileLoader::startNetwork(const TileId& tile)
{
    const QUrl url = m_source.url(tile);
    if (!url.isValid()) {
        // Stays pending but takes no fetch slot. Failing later keeps tileFailed from being raised
        // inside the want() call that may have led here.
        m_pending[tile].stage = Pending::Decode;
        ErrorGuard::later(this, [this, tile] {
            if (m_pending.contains(tile))
                fail(tile);
        });
        return;
    }
    const QNetworkRequest request = WebRequests::request(url, 20000);
    QNetworkReply* reply = network()->get(request);
    // No tile is larger: a bigger reply is refused as it comes.
    WebRequests::limitReply(reply, MAX_TILE_BYTES);
    ++m_networkRequests;
    ++m_inFlight;
    m_pending[tile] = {Pending::Network, reply};
    connect(reply, &QNetworkReply::finished, this, ErrorGuard::wrap([this, tile, reply] { onReply(tile, reply); }));
}

void TileLoader::onReply(const TileId& tile, QNetworkReply* reply)
{
    reply->deleteLater();
    // Frees the slot before any early return; otherwise each ignored or failed reply would lower
    // the number of parallel fetches for good.
    --m_inFlight;
    // The next waiting fetch starts from the event loop, after this outcome is handled.
    ErrorGuard::later(this, [this] { pump(); });
    WebRequests::finished(network(), reply);
    const auto it = m_pending.constFind(tile);
    if (it == m_pending.constEnd() || it->reply != reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200 || reply->bytesAvailable() > MAX_TILE_BYTES) {
        fail(tile);
        return;
    }
    const QByteArray bytes = reply->readAll();
    // Clears the reply, which is about to be deleted, so that the destructor does not touch it
    // during decoding.
    m_pending[tile] = {Pending::Decode, nullptr};
    std::shared_ptr<TileDiskCache> disk = m_disk;
    onWorker(&m_pool, this, [disk, tile, bytes] {
        QImage image = decode(bytes);
        // The bytes are stored as received, and only once they have proved to be a picture. A
        // failed write does not affect the result.
        if (!image.isNull() && disk)
            disk->write(tile, bytes);
        return image;
    }, [this, tile](const QImage& image) {
        if (!m_pending.contains(tile))
            return;
        if (image.isNull())
            fail(tile);
        else
            finish(tile, image);
    });
}

void TileLoader::finish(const TileId& tile, const QImage& image)
{
    m_pending.remove(tile);
    m_failedAt.remove(tile);
    // The cache owns the copy and counts each tile as cost 1, so its limit is a number of tiles.
    // Inserting before the signal lets a slot find the picture through image().
    m_memory.insert(tile, new QImage(image));
    emit tileLoaded(tile);
}

void TileLoader::fail(const TileId& tile)
{
    m_pending.remove(tile);
    // Noted before the signal, so a slot that calls want() again does not restart the tile at
    // once.
    m_failedAt.insert(tile, monotonicMs());
    emit tileFailed(tile);
}
