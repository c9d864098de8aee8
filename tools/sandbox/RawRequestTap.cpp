/*
 * Splits the bytes of each connection into requests and queues their targets. The two servers pass
 * each new socket to watch, which feeds consume as data arrives; consume keeps a Stream per
 * socket, cuts heads at the blank line and steps over bodies. takeTarget later draws from the same
 * queue, so targets come out in arrival order.
 */
#include "RawRequestTap.h"

#include <QTcpSocket>

namespace {
// A request head that grows beyond this without ending is not HTTP; forget it.
constexpr qsizetype kMaxHead = 1 << 20;

// Header names are matched in any case. A missing, unreadable or negative length counts as 0,
// meaning no body to skip.
qint64 contentLength(QByteArrayView head)
{
    const QList<QByteArray> lines = head.toByteArray().split('\n');
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        if (line.left(colon).trimmed().toLower() == "content-length") {
            bool ok = false;
            const qint64 n = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok && n > 0 ? n : 0;
        }
    }
    return 0;
}
} // namespace

void RawRequestTap::watch(QTcpSocket* socket)
{
    if (!socket)
        return;
    // The entry must exist before consume runs, since consume ignores sockets it does not know.
    m_streams.insert(socket, Stream{});
    // Connected before the HTTP server's own handler, so it sees every byte first.
    connect(socket, &QIODevice::readyRead, this, [this, socket] { consume(socket, socket->peek(socket->bytesAvailable())); });
    // The key is a bare address, so the entry must go before a new socket can reuse it.
    connect(socket, &QObject::destroyed, this, [this, socket] { m_streams.remove(socket); });
    // Bytes that came before the connection to readyRead may raise no further signal.
    if (socket->bytesAvailable() > 0)
        consume(socket, socket->peek(socket->bytesAvailable()));
}

void RawRequestTap::consume(QTcpSocket* socket, const QByteArray& bytes)
{
    auto it = m_streams.find(socket);
    if (it == m_streams.end())
        return;
    Stream& s = it.value();
    s.pending += bytes;
    // One delivery can hold several requests, or only part of one; what is incomplete waits in
    // pending.
    for (;;) {
        if (s.bodyToSkip > 0) {
            const qint64 n = qMin<qint64>(s.bodyToSkip, s.pending.size());
            s.pending.remove(0, n);
            s.bodyToSkip -= n;
            if (s.bodyToSkip > 0)
                return;
        }
        // Blank lines between requests are allowed before a request line.
        while (s.pending.startsWith("\r\n"))
            s.pending.remove(0, 2);
        const qsizetype end = s.pending.indexOf("\r\n\r\n");
        if (end < 0) {
            if (s.pending.size() > kMaxHead)
                s.pending.clear();
            return;
        }
        const QByteArray head = s.pending.left(end);
        s.pending.remove(0, end + 4);
        const qsizetype lineEnd = head.indexOf("\r\n");
        const QByteArray requestLine = lineEnd < 0 ? head : head.left(lineEnd);
        const QList<QByteArray> parts = requestLine.split(' ');
        if (parts.size() >= 2)
            s.targets.append(parts.at(1));
        s.bodyToSkip = contentLength(head);
    }
}

QByteArray RawRequestTap::takeTarget(QTcpSocket* socket, QByteArrayView pathPrefix)
{
    auto it = m_streams.find(socket);
    if (it == m_streams.end())
        return {};
    QList<QByteArray>& targets = it.value().targets;
    while (!targets.isEmpty()) {
        QByteArray target = targets.takeFirst();
        // An absolute target ("https://host/path?...") names the same path.
        if (target.startsWith("http://") || target.startsWith("https://")) {
            const qsizetype slash = target.indexOf('/', target.indexOf("//") + 2);
            target = slash < 0 ? QByteArray("/") : target.mid(slash);
        }
        if (target.startsWith(pathPrefix.toByteArray()))
            return target;
    }
    return {};
}

QTcpSocket* TappedTcpServer::nextPendingConnection()
{
    QTcpSocket* socket = QTcpServer::nextPendingConnection();
    // The pointer is null when no connection waits; watch ignores that.
    m_tap->watch(socket);
    return socket;
}

QTcpSocket* TappedSslServer::nextPendingConnection()
{
    QTcpSocket* socket = QSslServer::nextPendingConnection();
    m_tap->watch(socket);
    return socket;
}
