#pragma once

#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The one set of rules for the app's ordinary HTTP requests (pictures, tiles, directions,
// analytics): TLS verification always on, with the certificate of the trusted_certificate
// setting trusted in addition to the system's; redirects never from https to http; a time-out
// for stalled transfers.
namespace WebRequests {

// True for the schemes these requests may use (http and https).
bool isWebUrl(const QUrl& url);

// A request for `url` with the rules above.
QNetworkRequest request(const QUrl& url, int transferTimeoutMs = 30000);

// To call when a reply has finished: after a failed TLS handshake the manager keeps failing
// until its connection cache is cleared.
void finished(QNetworkAccessManager* manager, const QNetworkReply* reply);

} // namespace WebRequests
