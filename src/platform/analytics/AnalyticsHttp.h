#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// Sends analytics hits: one HTTP GET per hit with the variables in the query, through one
// shared QNetworkAccessManager. Never blocks and never reports: a hit that fails (offline,
// refused, bad certificate) is dropped quietly. The sandbox's certificate (setting
// trusted_certificate) is trusted in addition to the system's.
namespace AnalyticsHttp {

using Variables = QList<QPair<QString, QString>>;

// The hit address: `collectionUrl` with the variables appended to its query, each key and
// value percent-encoded (only letters, digits and - . _ ~ stay as they are).
QUrl hitUrl(const QString& collectionUrl, const Variables& variables);

// Sends one hit; an empty or invalid collection address sends nothing.
void send(const QUrl& url);

// Hits started and not yet finished (tests wait on it).
int pendingHits();

} // namespace AnalyticsHttp
