/*
 * Builds hit addresses and sends each as a GET through one shared network manager, counting hits
 * from the start of the request until it finishes.
 */
#include "platform/analytics/AnalyticsHttp.h"

#include "platform/foundation/AppScope.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RequestGate.h"

#include "platform/http/WebRequests.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace AnalyticsHttp {
namespace {

int g_pending = 0;

QNetworkAccessManager* manager()
{
    // Becomes null when the manager is deleted with its owner, so the next call makes a new one
    // instead of using a dangling pointer.
    static QPointer<QNetworkAccessManager> nam;
    if (!nam)
        nam = new QNetworkAccessManager(AppScope::owner());
    return nam;
}

} // namespace

QUrl hitUrl(const QString& collectionUrl, const Variables& variables)
{
    QUrl url(collectionUrl, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return {};
    // Works on the encoded text, so an existing query is kept as it is: a=1 with the variable b =
    // "x y" gives a=1&b=x%20y.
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
    if (!WebRequests::isWebUrl(url))
        return;
    RequestGate::run(AppScope::owner(), [url] {
        QNetworkAccessManager* nam = manager();
        QNetworkReply* reply = nam->get(WebRequests::request(url, 15000));
        // The reply is never read: the limit keeps it from piling up.
        WebRequests::limitReply(reply);
        // Counted when the gate runs this lambda, which is not necessarily when send() is called.
        ++g_pending;
        QObject::connect(reply, &QNetworkReply::finished, reply, ErrorGuard::wrap([reply, nam] {
            --g_pending;
            WebRequests::finished(nam, reply);
            // Not a plain delete, because the reply is still emitting its signal.
            reply->deleteLater();
        }));
    });
}

int pendingHits() { return g_pending; }

} // namespace AnalyticsHttp
