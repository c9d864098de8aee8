#pragma once

#include "Catalog.h"
#include "SandboxOptions.h"
#include "SandboxStore.h"

#include <QString>

#include <QByteArray>

class QHttpServerRequest;
class QTcpSocket;
class RawRequestTap;

// What every feature of the sandbox shares: its settings, the addresses it serves, its
// sample data, its database and the raw request targets of the connections.
struct SandboxContext {
    SandboxOptions options;
    QString origin;   // "https://127.0.0.1:PORT"
    QString root;     // origin + "/RESTService.svc/"
    QString dataDir;
    Catalog catalog;
    SandboxStore store;
    RawRequestTap* tap = nullptr;

    QString dataPath(const QString& fileName) const;
    // The request target exactly as it came on the wire (the tap's, else the request's own).
    QByteArray rawTarget(QTcpSocket* socket, QByteArrayView pathPrefix, const QHttpServerRequest& request) const;
    // The map key that tiles, routes and map pictures accept: QUORVEL_MAP_KEY, else the
    // app's development value. It is URL-encoded text and is compared with the raw wire
    // text, so a key that the client encoded again is refused.
    static QByteArray mapKey();
    // The raw value of `name` in a target's query, not decoded (empty when absent).
    static QByteArray rawQueryValue(const QByteArray& target, const QByteArray& name);
    // One line on standard error; never a secret, a signature or a customer's data.
    void log(const QString& line) const;

    // The size of a reply of the failure switch "huge": far beyond what the app takes.
    static constexpr qint64 HUGE_REPLY_BYTES = qint64(24) << 20;
    // Answers on `socket` with status 200 and a body of HUGE_REPLY_BYTES: `prefix`, padding
    // of `fill`, `suffix`, in chunks without a Content-Length; then closes the connection.
    static void writeHugeReply(QTcpSocket* socket, const QByteArray& contentType, const QByteArray& prefix, char fill,
                               const QByteArray& suffix);
};
