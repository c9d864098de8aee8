#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslServer>
#include <QTcpServer>

class QTcpSocket;

// Keeps the request targets exactly as they arrived on each connection. The service's
// signature covers the query text byte for byte, and QHttpServerRequest::url() hands over
// a QUrl that has already rewritten it (%uXXXX becomes %25uXXXX, %41 becomes A). The tap
// looks at each connection's bytes before the HTTP server reads them (peek, so nothing is
// consumed) and records the target of every request line in order.
class RawRequestTap : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts watching a connection the server has just handed over.
    void watch(QTcpSocket* socket);

    // The oldest recorded target on the connection whose path begins with `pathPrefix`;
    // older targets before it (requests already answered by other routes) are dropped.
    // Empty when none is recorded.
    QByteArray takeTarget(QTcpSocket* socket, QByteArrayView pathPrefix);

private:
    struct Stream {
        QByteArray pending;          // bytes not yet split into requests
        qint64 bodyToSkip = 0;       // body bytes of the last request still to come
        QList<QByteArray> targets;   // request targets not yet taken
    };
    void consume(QTcpSocket* socket, const QByteArray& bytes);

    QHash<QTcpSocket*, Stream> m_streams;
};

// The listening servers: each hands its new connections to the tap before the HTTP server
// starts reading them.
class TappedTcpServer : public QTcpServer {
public:
    TappedTcpServer(RawRequestTap* tap, QObject* parent = nullptr) : QTcpServer(parent), m_tap(tap) {}
    QTcpSocket* nextPendingConnection() override;

private:
    RawRequestTap* m_tap;
};

class TappedSslServer : public QSslServer {
public:
    TappedSslServer(RawRequestTap* tap, QObject* parent = nullptr) : QSslServer(parent), m_tap(tap) {}
    QTcpSocket* nextPendingConnection() override;

private:
    RawRequestTap* m_tap;
};
