/*
 * Loads pictures by address, decodes them on worker threads and keeps the results in a bounded
 * cache ordered by use. load() answers from the source or the cache when it can; otherwise it
 * joins or creates the Fetch for the key, which startFetch(), decodeLater() and finishFetch()
 * carry through to its waiters. m_entries and m_order hold the same keys and must change together,
 * since an entry keeps an iterator into the list. m_fetches tells late callbacks whether a fetch
 * is still wanted.
 */
#include "platform/content/ContentCache.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/http/WebRequests.h"

#include <QBuffer>
#include <QFile>
#include <QFutureWatcher>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Carries the outcome from the worker back to the cache: a null image comes with an error text, a
// decoded one with an empty text.
struct Decoded {
    QImage image;
    QString error;
};

// Runs on a worker thread: reads a file (when `path` is set) and decodes the picture.
Decoded decode(QByteArray bytes, const QString& path)
{
    Decoded out;
    if (!path.isEmpty()) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            out.error = QStringLiteral("cannot read picture: ") + file.errorString();
            return out;
        }
        bytes = file.readAll();
    }
    // The buffer reads `bytes` in place, so the array must stay alive and unchanged until the
    // reader is done.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture's metadata, so a photo taken sideways comes
    // out upright.
    reader.setAutoTransform(true);
    out.image = reader.read();
    if (out.image.isNull())
        out.error = QStringLiteral("cannot decode picture: ") + reader.errorString();
    return out;
}

bool isSecurityError(QNetworkReply::NetworkError error)
{
    // InsecureRedirectError means a redirect from https to plain http.
    return error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::InsecureRedirectError;
}

} // namespace

ContentLoad::ContentLoad(ContentCache* cache, const QString& key, QObject* parent)
    : QObject(parent), m_cache(cache), m_key(key)
{
}

ContentLoad::~ContentLoad()
{
    // m_cache is null when the cache was destroyed first. A completed load no longer waits in any
    // fetch, so it has nothing to detach from.
    if (m_cache && !m_complete)
        m_cache->detach(this);
}

void ContentLoad::complete(const QImage& image, Error error, const QString& text)
{
    if (m_complete)
        return;
    // The outcome is stored before finished() goes out, because slots read image(), error() and
    // succeeded() from the handle.
    m_complete = true;
    m_image = image;
    m_error = error;
    m_errorText = text;
    ErrorGuard::run([this] { emit finished(); });
}

ContentCache::ContentCache(QObject* parent) : QObject(parent) {}

ContentCache::~ContentCache()
{
    for (Fetch* fetch : std::as_const(m_fetches)) {
        if (fetch->reply)
            fetch->reply->abort();
        delete fetch;
    }
    m_fetches.clear();
}

void ContentCache::setEnableCaching(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // cached() does not check m_enabled; it finds nothing while caching is off because the entries
    // go here and addEntry() refuses new ones. Fetches under way still complete their waiters.
    if (!enabled)
        removeAllEntries();
    emit settingsChanged();
}

void ContentCache::setMaxCacheEntries(int max)
{
    max = std::max(0, max);
    if (m_max == max)
        return;
    m_max = max;
    trim();
    emit settingsChanged();
}

std::optional<QImage> ContentCache::cached(const PictureSource& source)
{
    if (!source.isExternal())
        return std::nullopt;
    auto it = m_entries.find(source.key);
    if (it == m_entries.end())
        return std::nullopt;
    // splice() relinks the existing list node, so the iterator stored in the entry stays valid and
    // the move to the back takes constant time.
    m_order.splice(m_order.end(), m_order, it->position);
    return it->image;
}

bool ContentCache::contains(const QString& key) const { return m_entries.contains(key); }

QStringList ContentCache::keys() const { return QStringList(m_order.begin(), m_order.end()); }

void ContentCache::addEntry(const QString& key, const QImage& image)
{
    if (!m_enabled || m_max <= 0 || image.isNull())
        return;
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        it->image = image;
        m_order.splice(m_order.end(), m_order, it->position);
    } else {
        // A new key goes in at the back before trimming, so the front is dropped. With a bound of
        // 2 and the order a, b, a cached() hit on a gives b, a; adding c then drops b and leaves
        // a, c.
        m_order.push_back(key);
        m_entries.insert(key, Entry{image, std::prev(m_order.end())});
        trim();
    }
    emit entriesChanged();
}

void ContentCache::removeEntry(const QString& key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    // The list node goes first, because its iterator is stored in the entry that the next line
    // destroys.
    m_order.erase(it->position);
    m_entries.erase(it);
    emit entriesChanged();
}

void ContentCache::removeAllEntries()
{
    if (m_entries.isEmpty())
        return;
    m_entries.clear();
    m_order.clear();
    emit entriesChanged();
}

void ContentCache::trim()
{
    bool dropped = false;
    while (int(m_order.size()) > m_max) {
        // The hash entry is removed while the key can still be read from the front of the list. A
        // bound of 0 empties both containers.
        m_entries.remove(m_order.front());
        m_order.pop_front();
        dropped = true;
    }
    if (dropped)
        emit entriesChanged();
}

ContentLoad* ContentCache::load(const PictureSource& source, QObject* parent)
{
    auto* load = new ContentLoad(this, source.key, parent);
    QPointer<ContentLoad> guard(load);
    // Posts an outcome that is already known through a zero timer, so the caller has time to
    // connect to finished() after load() returns. The picture is captured by value and survives
    // eviction of its entry; the guard covers a handle deleted in the meantime.
    const auto completeLater = [guard](QImage image, ContentLoad::Error error, QString text) {
        QTimer::singleShot(0, guard.data(), [guard, image, error, text] {
            if (guard)
                guard->complete(image, error, text);
        });
    };
    if (source.kind == PictureSource::Kind::Embedded) {
        completeLater(source.image, ContentLoad::Error::None, {});
        return load;
    }
    if (source.kind == PictureSource::Kind::None) {
        completeLater({}, ContentLoad::Error::ReadError, QStringLiteral("no picture source"));
        return load;
    }
    if (!source.addressError.isEmpty()) {
        completeLater({}, ContentLoad::Error::SecurityError, source.addressError);
        return load;
    }
    if (const auto image = cached(source)) {
        completeLater(*image, ContentLoad::Error::None, {});
        return load;
    }
    // A second load of a key under way finds the Fetch here and just joins its waiters; the caller
    // that created it starts the work, after the Fetch is registered and has its first waiter.
    Fetch* fetch = m_fetches.value(source.key);
    const bool fresh = fetch == nullptr;
    if (fresh) {
        fetch = new Fetch{source.key, {}, {}};
        m_fetches.insert(source.key, fetch);
    }
    fetch->waiters.append(load);
    if (fresh)
        startFetch(fetch, source);
    return load;
}

void ContentCache::startFetch(Fetch* fetch, const PictureSource& source)
{
    const QString scheme = source.url.scheme().toLower();
    if (scheme == QLatin1String("file") || scheme == QLatin1String("qrc")) {
        // QFile opens resources by a colon path: qrc:/img/a.png becomes :/img/a.png.
        const QString path = scheme == QLatin1String("qrc") ? u':' + source.url.path() : source.url.toLocalFile();
        decodeLater(fetch->key, {}, true, path);
        return;
    }
    QNetworkRequest request = WebRequests::request(source.url);
    for (auto it = source.headers.begin(); it != source.headers.end(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toString().toUtf8());
    QNetworkReply* reply = networkAccessManager()->get(request);
    WebRequests::limitReply(reply);
    fetch->reply = reply;
    // The callback captures a copy of the key rather than the Fetch pointer, as detach() may
    // delete the Fetch before the reply finishes.
    const QString key = fetch->key;
    connect(reply, &QNetworkReply::finished, this, ErrorGuard::wrap([this, reply, key] {
        reply->deleteLater();
        // detach() removes the Fetch before aborting, so a cancelled reply without a Fetch has
        // nobody left to report to.
        if (reply->error() == QNetworkReply::OperationCanceledError && !m_fetches.contains(key))
            return;
        WebRequests::finished(networkAccessManager(), reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
            const auto kind = isSecurityError(reply->error()) ? ContentLoad::Error::SecurityError
                                                              : ContentLoad::Error::ReadError;
            finishFetch(key, {}, kind,
                        QStringLiteral("cannot fetch picture: ")
                            + (WebRequests::isTooLarge(reply) ? ReplyLimit::tooLargeReason() : reply->errorString()));
            return;
        }
        decodeLater(key, reply->readAll(), false, {});
    }));
}

void ContentCache::decodeLater(const QString& key, const QByteArray& bytes, bool fromFile, const QString& path)
{
    auto* watcher = new QFutureWatcher<Decoded>(this);
    // Connected before setFuture(), so that a decode which finishes quickly is not missed.
    connect(watcher, &QFutureWatcher<Decoded>::finished, this, ErrorGuard::wrap([this, watcher, key] {
        watcher->deleteLater();
        const Decoded result = watcher->result();
        if (result.image.isNull())
            finishFetch(key, {}, ContentLoad::Error::ReadError, result.error);
        else
            finishFetch(key, result.image, ContentLoad::Error::None, {});
    }));
    // The worker gets its own copies of the arguments and does not touch the cache; the result
    // comes back through the watcher.
    watcher->setFuture(QtConcurrent::run(decode, fromFile ? QByteArray() : bytes, fromFile ? path : QString()));
}

void ContentCache::finishFetch(const QString& key, const QImage& image, ContentLoad::Error error, const QString& text)
{
    // Taken out before any waiter is told, so a slot that calls load() for the same key does not
    // join a finished fetch. The picture is cached even if its Fetch is already gone.
    Fetch* fetch = m_fetches.take(key);
    if (error == ContentLoad::Error::None)
        addEntry(key, image);
    if (!fetch)
        return;
    // Copied because the Fetch is deleted before the slots run. A slot may delete another waiting
    // handle, hence the check of each pointer.
    const QList<QPointer<ContentLoad>> waiters = fetch->waiters;
    delete fetch;
    for (const QPointer<ContentLoad>& waiter : waiters)
        if (waiter)
            waiter->complete(image, error, text);
}

void ContentCache::detach(ContentLoad* load)
{
    auto it = m_fetches.find(load->key());
    if (it == m_fetches.end())
        return;
    Fetch* fetch = *it;
    // Called from the handle's destructor, where its QPointer is not yet cleared, so it has to be
    // matched by address as well.
    fetch->waiters.removeIf([load](const QPointer<ContentLoad>& w) { return w.isNull() || w == load; });
    // A network fetch that nobody waits for is aborted; a file being decoded still fills the cache.
    if (fetch->waiters.isEmpty() && fetch->reply) {
        m_fetches.erase(it);
        QNetworkReply* reply = fetch->reply;
        delete fetch;
        reply->abort();
    }
}

void ContentCache::setNetworkAccessManager(QNetworkAccessManager* manager)
{
    // Only a manager created by networkAccessManager() is deleted here; one passed in stays with
    // its owner. After a null argument the next use creates a new one.
    if (m_ownNetwork && m_network && m_network != manager)
        m_network->deleteLater();
    m_network = manager;
    m_ownNetwork = false;
}

QNetworkAccessManager* ContentCache::networkAccessManager()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        m_ownNetwork = true;
    }
    return m_network;
}
