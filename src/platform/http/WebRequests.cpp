#include "platform/http/WebRequests.h"

#include "app/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#endif

namespace WebRequests {

bool isWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QNetworkRequest request(const QUrl& url, int transferTimeoutMs)
{
    QNetworkRequest request(url);
    applyRules(request, transferTimeoutMs);
    return request;
}

void applyRules(QNetworkRequest& request, int transferTimeoutMs)
{
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
#if QT_CONFIG(ssl)
    if (request.url().scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        const QString path = Settings::value(QStringLiteral("trusted_certificate"));
        if (!path.isEmpty()) {
            const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem);
            if (!extra.isEmpty())
                ssl.addCaCertificates(extra);
        }
        request.setSslConfiguration(ssl);
    }
#endif
}

namespace {

class RulesNetworkAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& original, QIODevice* data) override
    {
        if (!isWebUrl(original.url()))
            return QNetworkAccessManager::createRequest(op, original, data);
        QNetworkRequest ruled(original);
        applyRules(ruled);
        QNetworkReply* reply = QNetworkAccessManager::createRequest(op, ruled, data);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { WebRequests::finished(this, reply); });
        return reply;
    }
};

// Called on whichever thread needs a manager (the engine's, its picture loader's); it keeps
// no state.
class RulesFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override { return new RulesNetworkAccessManager(parent); }
};

} // namespace

void applyToEngine(QQmlEngine* engine)
{
    static RulesFactory factory; // outlives every engine
    if (engine)
        engine->setNetworkAccessManagerFactory(&factory);
}

void finished(QNetworkAccessManager* manager, const QNetworkReply* reply)
{
    if (manager && reply && reply->error() == QNetworkReply::SslHandshakeFailedError)
        manager->clearConnectionCache();
}

} // namespace WebRequests
