#include "platform/http/WebRequests.h"

#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#endif

#include <memory>
#include <mutex>
#include <optional>

namespace WebRequests {

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

namespace {

// The file handed in by setTrustedCertificateFile.
QString& trustedCertificateFile()
{
    static QString path;
    return path;
}

#if QT_CONFIG(ssl)
// The TLS settings of the rules: the system's, with the handed-in file's certificates added.
QSslConfiguration tlsRules(const QString& path)
{
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!path.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem);
        if (!extra.isEmpty())
            ssl.addCaCertificates(extra);
    }
    return ssl;
}
#endif

#if QT_CONFIG(ssl)
// The TLS settings taken when the rules were, built at the first HTTPS request: building them
// loads the TLS library and reads the system's certificates, which a start that sends nothing
// over HTTPS before its first frame need not wait for. Safe from any manager's thread.
class LazyTls {
public:
    explicit LazyTls(QString trustedFile) : m_trustedFile(std::move(trustedFile)) {}
    const QSslConfiguration& get()
    {
        std::call_once(m_once, [this] { m_ssl = tlsRules(m_trustedFile); });
        return *m_ssl;
    }

private:
    const QString m_trustedFile;
    std::once_flag m_once;
    std::optional<QSslConfiguration> m_ssl; // even an empty one loads the TLS library
};
#endif

struct Rules {
    int transferTimeoutMs = 30000;
#if QT_CONFIG(ssl)
    std::shared_ptr<LazyTls> tls;
#endif
};

void apply(QNetworkRequest& request, const Rules& rules)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(rules.transferTimeoutMs);
#if QT_CONFIG(ssl)
    if (rules.tls && request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        request.setSslConfiguration(rules.tls->get());
#endif
}

// The engine's managers: the rules as taken on the GUI thread, applied on their own thread.
class RulesNetworkAccessManager : public QNetworkAccessManager {
public:
    RulesNetworkAccessManager(const Rules& rules, QObject* parent) : QNetworkAccessManager(parent), m_rules(rules) {}

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* data) override
    {
        if (!isWebUrl(original.url()))
            return QNetworkAccessManager::createRequest(op, original, data);
        QNetworkRequest ruled(original);
        apply(ruled, m_rules);
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, ruled, data);
        limitReply(reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { WebRequests::finished(this, reply); });
        return reply;
    }

private:
    const Rules m_rules;
};

// Called on whichever thread needs a manager (the engine's, its picture loader's): it reads
// only the rules taken last, under its lock.
class RulesFactory : public QQmlNetworkAccessManagerFactory {
public:
    void setRules(const Rules& rules)
    {
        const QMutexLocker lock(&m_mutex);
        m_rules = rules;
    }
    QNetworkAccessManager* create(QObject* parent) override
    {
        Rules rules;
        {
            const QMutexLocker lock(&m_mutex);
            rules = m_rules;
        }
        return new RulesNetworkAccessManager(rules, parent);
    }

private:
    QMutex m_mutex;
    Rules m_rules;
};

RulesFactory& factory()
{
    static RulesFactory f; // outlives every engine
    return f;
}

} // namespace

void setTrustedCertificateFile(const QString& path) { trustedCertificateFile() = path; }

QNetworkRequest request(const QUrl& url, int transferTimeoutMs)
{
    QNetworkRequest request(url);
    Rules rules;
    rules.transferTimeoutMs = transferTimeoutMs;
#if QT_CONFIG(ssl)
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        rules.tls = std::make_shared<LazyTls>(trustedCertificateFile());
#endif
    apply(request, rules);
    return request;
}

void applyToEngine(QQmlEngine* engine)
{
    if (!engine)
        return;
    Rules rules;
#if QT_CONFIG(ssl)
    rules.tls = std::make_shared<LazyTls>(trustedCertificateFile());
#endif
    factory().setRules(rules);
    engine->setNetworkAccessManagerFactory(&factory());
}

void preparePictureLoading(QQmlEngine* engine)
{
    if (!engine || engine->property("_quorvelPictureLoading").toBool())
        return;
    engine->setProperty("_quorvelPictureLoading", true);
    // An asynchronous picture goes through the loader, which Qt makes for the engine here.
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral("import QtQuick\nImage { asynchronous: true; source: \"qrc:/skins/deals/dpi160/dealArrow.png\" }\n"),
                      QUrl());
    delete component.create();
}

namespace {
constexpr char kTooLarge[] = "_quorvelTooLarge";
}

void limitReply(QNetworkReply* reply, qint64 maximumBytes)
{
    if (!reply)
        return;
    // The download waits while this much is unread: a little room beyond the limit (the
    // manager may stop short of a full buffer), so that the checks below see it passed.
    const qint64 bufferBytes = maximumBytes + 1024 * 1024;
    reply->setReadBufferSize(bufferBytes);
    // A request with a body (a POST) starts on the manager's next pass through the event loop,
    // and Qt hands a buffer size set before that to nothing: the download would go unthrottled
    // while the checks below wait their turn. Set again once it has started.
    QMetaObject::invokeMethod(
        reply, [reply, bufferBytes] { reply->setReadBufferSize(bufferBytes); }, Qt::QueuedConnection);
    const auto refuseBeyond = [reply, maximumBytes](qint64 bytes) {
        if (bytes <= maximumBytes || reply->isFinished() || reply->property(kTooLarge).toBool())
            return;
        reply->setProperty(kTooLarge, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuseBeyond] {
        bool known = false;
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known)
            refuseBeyond(announced);
    });
    // Bytes received so far (also those a client has already read), and those waiting unread.
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [refuseBeyond](qint64 received, qint64) { refuseBeyond(received); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, refuseBeyond] { refuseBeyond(reply->bytesAvailable()); });
}

bool isTooLarge(const QNetworkReply* reply) { return reply && reply->property(kTooLarge).toBool(); }

void finished(QNetworkAccessManager* manager, const QNetworkReply* reply)
{
    if (manager && reply && reply->error() == QNetworkReply::SslHandshakeFailedError)
        manager->clearConnectionCache();
}

} // namespace WebRequests
