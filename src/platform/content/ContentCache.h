#pragma once

#include "platform/content/PictureSource.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <list>
#include <optional>

class ContentCache;
class QNetworkAccessManager;
class QNetworkReply;

// One picture being fetched for one caller. It reports finished() once, from the event loop
// (never before ContentCache::load has returned). Deleting it cancels: no report follows,
// and a network fetch that nobody waits for any more is aborted.
class ContentLoad : public QObject {
    Q_OBJECT
public:
    enum class Error { None, ReadError, SecurityError };
    ~ContentLoad() override;

    QString key() const { return m_key; }
    bool isComplete() const { return m_complete; }
    bool succeeded() const { return m_complete && m_error == Error::None; }
    QImage image() const { return m_image; }
    Error error() const { return m_error; }
    QString errorText() const { return m_errorText; }

signals:
    void finished();

private:
    friend class ContentCache;
    ContentLoad(ContentCache* cache, const QString& key, QObject* parent);
    void complete(const QImage& image, Error error, const QString& text);

    QPointer<ContentCache> m_cache;
    QString m_key;
    bool m_complete = false;
    QImage m_image;
    Error m_error = Error::None;
    QString m_errorText;
};

// Fetches pictures from addresses (local files, resources, http and https) and keeps the
// decoded pictures of the most recently used addresses, at most `maxCacheEntries` of them:
// adding one more drops the entry that was used least recently. Concurrent loads of one
// address share a single fetch. Reading and decoding run off the GUI thread; outcomes are
// delivered on it. Failed fetches are not cached.
class ContentCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableCaching READ enableCaching WRITE setEnableCaching NOTIFY settingsChanged)
    Q_PROPERTY(int maxCacheEntries READ maxCacheEntries WRITE setMaxCacheEntries NOTIFY settingsChanged)
    Q_PROPERTY(int entryCount READ entryCount NOTIFY entriesChanged)
public:
    explicit ContentCache(QObject* parent = nullptr);
    ~ContentCache() override;

    bool enableCaching() const { return m_enabled; }
    // Switching caching off drops every entry.
    void setEnableCaching(bool enabled);
    int maxCacheEntries() const { return m_max; }
    // Lowering the bound drops the least recently used entries beyond it.
    void setMaxCacheEntries(int max);
    int entryCount() const { return int(m_order.size()); }

    // The cached picture of an external source, which becomes the most recently used.
    std::optional<QImage> cached(const PictureSource& source);
    // Whether a key is cached, without changing its recency.
    Q_INVOKABLE bool contains(const QString& key) const;
    // The cached keys, least recently used first.
    Q_INVOKABLE QStringList keys() const;
    void addEntry(const QString& key, const QImage& image);
    Q_INVOKABLE void removeEntry(const QString& key);
    Q_INVOKABLE void removeAllEntries();

    // Starts fetching a source (an embedded picture or a cached one completes with it, an
    // address that may not be fetched fails with a security error). The caller owns the
    // handle; `parent`, when given, owns it instead.
    ContentLoad* load(const PictureSource& source, QObject* parent = nullptr);

    // The network access used for http and https; by default one of the cache's own that
    // trusts the certificate named by the setting trusted_certificate in addition to the
    // system's.
    void setNetworkAccessManager(QNetworkAccessManager* manager);
    QNetworkAccessManager* networkAccessManager();

signals:
    void settingsChanged();
    void entriesChanged();

private:
    friend class ContentLoad;
    struct Fetch {
        QString key;
        QList<QPointer<ContentLoad>> waiters;
        QPointer<QNetworkReply> reply;
    };
    void startFetch(Fetch* fetch, const PictureSource& source);
    void decodeLater(const QString& key, const QByteArray& bytes, bool fromFile, const QString& path);
    void finishFetch(const QString& key, const QImage& image, ContentLoad::Error error, const QString& text);
    void detach(ContentLoad* load);
    void trim();

    bool m_enabled = true;
    int m_max = 100;
    // Most recently used at the back.
    std::list<QString> m_order;
    struct Entry {
        QImage image;
        std::list<QString>::iterator position;
    };
    QHash<QString, Entry> m_entries;
    QHash<QString, Fetch*> m_fetches;
    QPointer<QNetworkAccessManager> m_network;
    bool m_ownNetwork = false;
};
