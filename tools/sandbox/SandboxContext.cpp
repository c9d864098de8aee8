/*
 * Gives the sandbox's features their shared helpers: data file paths, log lines on standard error,
 * and requests in their wire form. rawTarget() fetches an undecoded target, and rawQueryValue()
 * cuts a value out of such text without decoding it. writeHugeReply() writes its own HTTP response
 * straight to the socket.
 */
#include "SandboxContext.h"

#include "RawRequestTap.h"

#include <QDateTime>
#include <QDir>
#include <QHttpServerRequest>
#include <QTcpSocket>
#include <cstdio>

QString SandboxContext::dataPath(const QString& fileName) const { return QDir(dataDir).filePath(fileName); }

void SandboxContext::log(const QString& line) const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stderr);
}

QByteArray SandboxContext::rawTarget(QTcpSocket* socket, QByteArrayView pathPrefix, const QHttpServerRequest& request) const
{
    // Taking a target removes it from the tap, so call this once per request.
    QByteArray target = tap ? tap->takeTarget(socket, pathPrefix) : QByteArray();
    if (target.isEmpty())
        target = request.url().toEncoded();
    return target;
}

QByteArray SandboxContext::mapKey()
{
    return qEnvironmentVariableIsSet("QUORVEL_MAP_KEY") ? qgetenv("QUORVEL_MAP_KEY")
                                                        : QByteArray("sandbox-map-key-0000000000000000000");
}

QByteArray SandboxContext::rawQueryValue(const QByteArray& target, const QByteArray& name)
{
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return {};
    for (const QByteArray& pair : target.mid(q + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        // The first match wins, and only the first equals sign splits: a=b=c yields b=c.
        if (eq > 0 && pair.left(eq) == name)
            return pair.mid(eq + 1);
    }
    return {};
}

void SandboxContext::writeHugeReply(QTcpSocket* socket, const QByteArray& contentType, const QByteArray& prefix, char fill,
                                    const QByteArray& suffix)
{
    if (!socket)
        return;
    socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + contentType
                  + "\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n");
    const auto chunk = [socket](const QByteArray& bytes) {
        socket->write(QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n");
    };
    chunk(prefix);
    // With a 100-byte prefix and a 50-byte suffix, 25,165,674 bytes remain: 23 full pieces and one
    // of 1,048,426.
    const qint64 padding = HUGE_REPLY_BYTES - prefix.size() - suffix.size();
    const QByteArray piece(1 << 20, fill);
    for (qint64 left = padding; left > 0; left -= piece.size())
        chunk(left >= piece.size() ? piece : piece.left(left));
    chunk(suffix);
    socket->write("0\r\n\r\n");
    // Closes after the buffered bytes are sent, whereas abort() would discard them.
    socket->disconnectFromHost();
}
