#pragma once

#include "platform/http/ReplyLimit.h"

#include <QNetworkRequest>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QQmlEngine;

// The one set of rules for the app's ordinary HTTP requests (pictures, tiles, directions,
// analytics): TLS verification always on, with the certificates of a file that the application
// hands in (its trusted_certificate setting) trusted in addition to the system's; redirects
// never from https to http; a time-out for stalled transfers; replies bounded (limitReply).
namespace WebRequests {

// True for the schemes these requests may use (http and https).
bool isWebUrl(const QUrl& url);

// The PEM file of certificates trusted in addition to the system's; empty: none.
void setTrustedCertificateFile(const QString& path);

// A request for `url` with the rules above.
QNetworkRequest request(const QUrl& url, int transferTimeoutMs = 30000);

// Makes the engine's own requests (the pictures of Image items and of rich text) follow the
// rules: its network managers, made on whichever thread needs one, apply them to every web
// request. The rules are taken at this call, on the GUI thread (the settings are read there
// only); a later call takes them again for every manager made after it.
void applyToEngine(QQmlEngine* engine);

// Starts the engine's picture loader (a thread of its own) from the GUI thread, once per
// engine. Qt starts it with the first picture it needs, and a picture of rich text is first
// asked for while the text is drawn: on the render thread under a threaded render loop,
// where the loader cannot become the engine's child ("Cannot create children for a parent
// that is in a different thread") and is then never stopped with its engine.
void preparePictureLoading(QQmlEngine* engine);

// Refuses `reply` once it announces (Content-Length) or brings more than `maximumBytes`: it
// is aborted then, so it finishes with OperationCanceledError and its client takes the path of
// a transport failure, and isTooLarge() tells why. Meanwhile it holds at most `maximumBytes`
// and 1 MiB unread (the download waits while its buffer is full). To call right after
// the request is made, before the client's own connections.
void limitReply(QNetworkReply* reply, qint64 maximumBytes = ReplyLimit::MAX_REPLY_BYTES);
// Whether limitReply refused `reply`.
bool isTooLarge(const QNetworkReply* reply);

// To call when a reply has finished: after a failed TLS handshake the manager keeps failing
// until its connection cache is cleared.
void finished(QNetworkAccessManager* manager, const QNetworkReply* reply);

} // namespace WebRequests
