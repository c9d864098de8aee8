#include "platform/analytics/AnalyticsHttp.h"

#include "app/Settings.h"
#include "core/util/ErrorGuard.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#if QT_CONFIG(ssl)
#include <QSslCertificate>
#include <QSslConfiguration>
#endif

namespace AnalyticsHttp {
namespace {

int g_pending = 0;

QNetworkAccessManager* manager()
{
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(QCoreApplication::instance());
    return nam;
}

#if QT_CONFIG(ssl)
QSslConfiguration sslConfiguration()
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    const QString pem = Settings::value(QStringLiteral("trusted_certificate"));
    if (!pem.isEmpty()) {
        QFile file(pem);
        if (file.open(QIODevice::ReadOnly))
            conf.addCaCertificates(QSslCertificate::fromData(file.readAll(), QSsl::Pem));
    }
    return conf;
}
#endif

} // namespace

QUrl hitUrl(const QString& collectionUrl, const Variables& variables)
{
    QUrl url(collectionUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    QByteArray query = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& [key, value] : variables) {
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

void send(const QUrl& url)
{
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return;
    QNetworkRequest request(url);
    request.setTransferTimeout(15000);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
#if QT_CONFIG(ssl)
    if (url.scheme() == QLatin1String("https"))
        request.setSslConfiguration(sslConfiguration());
#endif
    QNetworkAccessManager* nam = manager();
    QNetworkReply* reply = nam->get(request);
    ++g_pending;
    QObject::connect(reply, &QNetworkReply::finished, reply, ErrorGuard::wrap([reply, nam] {
        --g_pending;
        // A failed TLS handshake poisons the connection cache until it is cleared.
        if (reply->error() == QNetworkReply::SslHandshakeFailedError)
            nam->clearConnectionCache();
        reply->deleteLater();
    }));
}

int pendingHits() { return g_pending; }

} // namespace AnalyticsHttp
