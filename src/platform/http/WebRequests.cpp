/*
 * Builds QNetworkRequest objects that share one redirect policy, transfer time-out and TLS set-up,
 * and drops a manager's cached connections after a failed handshake. The certificate setting is
 * looked up for each https request, not once at start.
 */
#include "platform/http/WebRequests.h"

#include "app/Settings.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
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
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(transferTimeoutMs);
#if QT_CONFIG(ssl)
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        // A copy of the default configuration: the extra certificates are added for this request
        // alone, and the process-wide default stays unchanged.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        const QString path = Settings::value(QStringLiteral("trusted_certificate"));
        if (!path.isEmpty()) {
            // A path that yields no PEM certificate gives an empty list, and the request goes out
            // with the default authorities.
            const QList<QSslCertificate> extra = QSslCertificate::fromPath(path, QSsl::Pem);
            if (!extra.isEmpty())
                ssl.addCaCertificates(extra);
        }
        request.setSslConfiguration(ssl);
    }
#endif
    return request;
}

void finished(QNetworkAccessManager* manager, const QNetworkReply* reply)
{
    if (manager && reply && reply->error() == QNetworkReply::SslHandshakeFailedError)
        manager->clearConnectionCache();
}

} // namespace WebRequests
