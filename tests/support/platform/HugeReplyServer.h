#pragma once

#include "TestEnvironment.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QtTest>
#include <QUrl>
#include <algorithm>
#include <memory>

// A loopback HTTP server whose every reply is far larger than a client may take: `prefix`, as
// many `fill` bytes as make the body `bodyBytes` long, then `suffix` (so a client without a
// limit would read a whole, well-formed reply). In one of three forms:
//   Announced  - Content-Length tells the true size;
//   Claimed    - Content-Length claims 4 GiB;
//   Streamed   - no Content-Length: chunked transfer encoding, to the end.
// With a length, only the first piece of the body follows, then a byte every 100 ms (so that
// no stall limit of the client ends it): a client must refuse the reply on its header, and
// the test need not race the sending. The body goes out a little at a time, only while the
// socket has room, so the bytes that left the server bound what a client can have received.
//
//     HugeReplyServer server(HugeReplyServer::Form::Streamed, 64 << 20, "<r status=\"ok\"><!--", "--></r>");
//     ... ask server.url("/x") ...; QTRY_VERIFY(failed); QVERIFY(server.bytesSent() < ...);
class HugeReplyServer : public QObject {
public:
    enum class Form { Announced, Claimed, Streamed };
    static constexpr qint64 CLAIMED_BYTES = qint64(4) << 30;

    HugeReplyServer(Form form, qint64 bodyBytes, QByteArray prefix = {}, QByteArray suffix = {}, char fill = ' ',
                    QByteArray contentType = "application/octet-stream")
        : m_form(form), m_bodyBytes(bodyBytes), m_prefix(std::move(prefix)), m_suffix(std::move(suffix)), m_fill(fill),
          m_contentType(std::move(contentType))
    {
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { take(); });
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString& path = QStringLiteral("/")) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    // Requests answered so far.
    int requests() const { return m_requests; }
    // Bytes of replies (head and body) that the sockets took for sending.
    qint64 bytesSent() const { return m_sent; }
    // Whether a client hung up before its reply had gone whole.
    bool cutShort() const { return m_cutShort; }
    // Whether a reply has gone whole.
    bool sentWhole() const { return m_sentWhole; }

    // The rows "form" and "bodyBytes" of a test of a client that takes at most `limit` bytes: a
    // length announced 1 MiB over it, a claimed 4 GiB, and `streamed` bytes without a length.
    static void addOversizedRows(qint64 limit, qint64 streamed)
    {
        QTest::addColumn<Form>("form");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::newRow("announced, 1 MiB too large") << Form::Announced << limit + (1 << 20);
        QTest::newRow("claims 4 GiB") << Form::Claimed << limit;
        QTest::newRow("streamed without length") << Form::Streamed << streamed;
    }
    // That the client hung up before the reply had gone whole: on its header, before more than
    // a first piece had left; streamed, before `streamedBound` bytes had.
    void verifyCutShort(qint64 streamedBound) const
    {
        QVERIFY(!sentWhole());
        QTRY_VERIFY_WITH_TIMEOUT(cutShort(), TestSupport::replyLimitMs());
        const qint64 bound = m_form == Form::Streamed ? streamedBound : 1024 * 1024;
        QVERIFY2(bytesSent() < bound, qPrintable(QString::number(bytesSent())));
    }

private:
    struct Reply {
        QPointer<QTcpSocket> socket;
        qint64 bodySent = 0; // body bytes queued so far
        bool done = false;
    };

    void take()
    {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            s->setParent(this);
            auto request = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, this, [this, s, request] {
                request->append(s->readAll());
                const qsizetype end = request->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                qsizetype length = 0;
                for (const QByteArray& line : request->left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (request->size() < end + 4 + length)
                    return;
                disconnect(s, &QTcpSocket::readyRead, this, nullptr);
                answer(s);
            });
        }
    }

    void answer(QTcpSocket* s)
    {
        ++m_requests;
        auto reply = std::make_shared<Reply>();
        reply->socket = s;
        QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType + "\r\nConnection: close\r\n";
        if (m_form == Form::Announced)
            head += "Content-Length: " + QByteArray::number(m_bodyBytes) + "\r\n";
        else if (m_form == Form::Claimed)
            head += "Content-Length: " + QByteArray::number(CLAIMED_BYTES) + "\r\n";
        else
            head += "Transfer-Encoding: chunked\r\n";
        head += "\r\n";
        connect(s, &QTcpSocket::bytesWritten, this, [this, reply](qint64 bytes) {
            m_sent += bytes;
            pump(*reply);
        });
        connect(s, &QTcpSocket::disconnected, this, [this, reply] {
            if (!reply->done)
                m_cutShort = true;
        });
        s->write(head);
        pump(*reply);
        if (m_form != Form::Streamed) {
            auto* trickle = new QTimer(s);
            connect(trickle, &QTimer::timeout, s, [this, reply] {
                QTcpSocket* socket = reply->socket;
                if (socket && socket->state() == QAbstractSocket::ConnectedState && reply->bodySent < m_bodyBytes) {
                    socket->write(QByteArray(1, m_fill));
                    ++reply->bodySent;
                }
            });
            trickle->start(100);
        }
    }

    // Queues the next piece of the body while the socket has little waiting.
    void pump(Reply& reply)
    {
        QTcpSocket* s = reply.socket;
        if (!s || reply.done || s->state() != QAbstractSocket::ConnectedState || s->bytesToWrite() > kPiece)
            return;
        if (m_form != Form::Streamed && reply.bodySent > 0)
            return; // holds the connection open
        const qint64 left = m_bodyBytes - reply.bodySent;
        if (left <= 0) {
            if (m_form == Form::Streamed)
                s->write("0\r\n\r\n");
            reply.done = true;
            m_sentWhole = true;
            s->disconnectFromHost();
            return;
        }
        QByteArray piece;
        const qint64 fillEnd = m_bodyBytes - m_suffix.size();
        for (qint64 at = reply.bodySent; at < reply.bodySent + std::min(left, kPiece);) {
            if (at < m_prefix.size()) {
                piece += m_prefix.mid(at);
                at = m_prefix.size();
            } else if (at < fillEnd) {
                const qint64 n = std::min(fillEnd, reply.bodySent + std::min(left, kPiece)) - at;
                piece += QByteArray(n, m_fill);
                at += n;
            } else {
                piece += m_suffix.mid(at - fillEnd);
                at = m_bodyBytes;
            }
        }
        reply.bodySent += piece.size();
        if (m_form == Form::Streamed)
            piece = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        s->write(piece);
    }

    static constexpr qint64 kPiece = 64 * 1024;

    QTcpServer m_server;
    const Form m_form;
    const qint64 m_bodyBytes;
    const QByteArray m_prefix, m_suffix;
    const char m_fill;
    const QByteArray m_contentType;
    int m_requests = 0;
    qint64 m_sent = 0;
    bool m_cutShort = false;
    bool m_sentWhole = false;
};

Q_DECLARE_METATYPE(HugeReplyServer::Form)
