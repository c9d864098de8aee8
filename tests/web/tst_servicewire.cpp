// The libcurl transport on the wire: a server of the test's own on 127.0.0.1, over plain HTTP
// and over HTTPS with a certificate the test makes and trusts.
#include "HugeReplyServer.h"
#include "TestSupport.h"
#include "config/Settings.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/ReplyLimit.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"

#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Runs the real CurlTransport against small servers in the same process and checks the bytes that
// arrive, the decoding of replies and the outcome of failures. A case starts a server, writes its
// port into service_root and uses call, which records the result in a shared Outcome. The servers
// answer from the test's event loop, so a case has to wait with the QTRY macros and must not
// block. WireServer records, answers or holds requests, DroppingServer cuts a reused connection,
// and HugeReplyServer sends bodies around the size limit. cleanup drops the transport, so
// connections are reused only within one case.
const QString kSecret = QStringLiteral("C0FFEE42");

// Takes the query as bytes, so that a test can sign exactly the text it expects to find in the
// request line.
QString signatureOf(const QByteArray& query)
{
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(query, kSecret.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

// Records each request's raw bytes and answers it: at once with the scripted status and body,
// or, when holding, when the test says so.
class WireServer : public QObject {
public:
    // Takes over any QTcpServer; a QSslServer gives the same recording over TLS. Port 0 lets the
    // system pick a free port, which port() then reports, so runs do not collide on a fixed one.
    explicit WireServer(std::unique_ptr<QTcpServer> server) : m_server(std::move(server))
    {
        // A connection may be announced by both signals. take empties the queue, so a second call
        // for the same connection finds nothing and does no harm.
        connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] { take(); });
        connect(m_server.get(), &QTcpServer::newConnection, this, [this] { take(); });
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
    }
    quint16 port() const { return m_server->serverPort(); }

    // These are read when a whole request has arrived, not when the connection opens.
    // closeWithoutReply goes before holding, and holding before the scripted status and body.
    int status = 200;
    QByteArray body = "<r status=\"ok\"/>";
    bool holding = false;
    bool closeWithoutReply = false;
    // In the order in which requests became complete. With holding set from the start, an index
    // here belongs to the same index among the held sockets; callsCompleteIndependently relies on
    // that.
    QList<QByteArray> requests;

    // Answers the held request with this index.
    void answer(int index, const QByteArray& replyBody)
    {
        // value gives null for an index that does not exist, and the QPointer is null if the
        // socket has been deleted; the check catches both.
        QTcpSocket* s = m_held.value(index);
        QVERIFY(s);
        respond(s, 200, replyBody);
    }
    // Answered sockets stay in the list, so indexes do not shift. This counts the requests held so
    // far, not those still waiting.
    int heldCount() const { return int(m_held.size()); }

private:
    void take()
    {
        // One signal may stand for several connections, so all that are pending are taken.
        while (QTcpSocket* s = m_server->nextPendingConnection()) {
            // The socket would otherwise belong to the QTcpServer; as a child of this object it
            // lives until the WireServer goes.
            s->setParent(this);
            // A request may arrive in pieces. Each connection collects its own bytes here across
            // readyRead signals, and the lambda keeps the buffer alive.
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                buffer->append(s->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                // The body that Content-Length announces (0 for our client) must have arrived.
                qsizetype length = 0;
                const QList<QByteArray> lines = buffer->left(end).split('\n');
                for (const QByteArray& line : lines) {
                    // The name with its colon has 15 characters, so mid(15) starts right behind
                    // it. trimmed removes the blank and also the carriage return, which splitting
                    // at the line feed leaves on each line.
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                }
                // end is where the blank line starts and 4 is its length. With end at 200 and a
                // length of 0, the request is whole at 204 bytes.
                if (buffer->size() < end + 4 + length)
                    return;
                // One request per connection: bytes that came later would otherwise record the
                // same buffer again.
                disconnect(s, &QTcpSocket::readyRead, this, nullptr);
                requests.append(*buffer);
                if (closeWithoutReply)
                    s->disconnectFromHost();
                else if (holding)
                    m_held.append(s);
                else
                    respond(s, status, body);
            });
            // Bytes that came before the connection to readyRead was made raised the signal with
            // nobody listening. Raising it by hand keeps such a request from waiting for good.
            if (s->bytesAvailable())
                emit s->readyRead();
        }
    }
    static void respond(QTcpSocket* s, int code, const QByteArray& replyBody)
    {
        s->write("HTTP/1.1 " + QByteArray::number(code) + " X\r\nContent-Type: text/xml; charset=utf-8\r\n"
                 "Content-Length: " + QByteArray::number(replyBody.size()) + "\r\nConnection: close\r\n\r\n"
                 + replyBody);
        // Unlike abort, this first lets the written bytes go out. Together with the Connection:
        // close header it makes the client open a new connection for its next request.
        s->disconnectFromHost();
    }

    std::unique_ptr<QTcpServer> m_server;
    QList<QPointer<QTcpSocket>> m_held;
};

// Answers the first request it gets and keeps that connection open, as a server does; then
// it closes every connection that brings another request, without a reply: a kept-alive
// connection that dies under the next request.
class DroppingServer : public QObject {
public:
    DroppingServer()
    {
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] { take(); });
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
    }
    quint16 port() const { return m_server.serverPort(); }
    // The function of each request received, in order.
    QStringList functions;

private:
    void take()
    {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            s->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
                buffer->append(s->readAll());
                qsizetype end;
                // A kept-alive connection can bring several requests, even in one read. Each head
                // is cut off the buffer and the rest stays for the next round. Bodies are not
                // looked for, as the client sends none.
                while ((end = buffer->indexOf("\r\n\r\n")) >= 0) {
                    const QByteArray head = buffer->left(end);
                    buffer->remove(0, end + 4);
                    const qsizetype at = head.indexOf("function=");
                    // The search text has 9 characters, so the name starts at at + 9 and runs to
                    // the next ampersand: "function=get&brand=" gives "get".
                    functions << QString::fromLatin1(head.mid(at + 9, head.indexOf('&', at) - at - 9));
                    // The count runs over all connections, so just the first request this server
                    // ever gets is answered. The reply has no Connection: close, and the client
                    // keeps the connection for its next call.
                    if (functions.size() == 1) {
                        const QByteArray body = "<r status=\"ok\"/>";
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: "
                                 + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    } else {
                        // Drops the connection at once, without a single reply byte, which is the
                        // condition under which libcurl may resend. The socket is finished, so the
                        // loop must not go on with it.
                        s->abort();
                        return;
                    }
                }
            });
        }
    }
    QTcpServer m_server;
};

// Filled in by one of the two handlers in call. ok == false means a failure only once done is
// true, so tests wait for done first.
struct Outcome {
    bool done = false;
    bool ok = false;
    QString text;
    bool unsent = false; // failed before any byte of the request left
};

// Starts a call and records its outcome.
std::shared_ptr<Outcome> call(const QString& function, const ServiceValues& values = {})
{
    // Shared by the test and both lambdas: an outcome that comes after a test has given up still
    // has a place to go.
    auto out = std::make_shared<Outcome>();
    PendingRequest* req = AuthenticationUtil::executeFunction(function, values);
    // The request is its own context, so both connections, and the copies of out they hold, end
    // with it. Connecting after the call is early enough, since outcomes wait for the event loop.
    QObject::connect(req, &PendingRequest::completed, req, [out](const QString& t) {
        *out = {true, true, t};
    });
    // failedUnsent has to be asked here, during delivery, because the request deletes itself
    // afterwards.
    QObject::connect(req, &PendingRequest::failed, req,
                     [out, req](const QString& t) { *out = {true, false, t, req->failedUnsent()}; });
    return out;
}

} // namespace

// The certificates are made once and shared; server, settings and transport belong to the single
// case. Whatever a case changes beyond its local variables has to be undone in cleanup or by the
// case itself.
class TestServiceWire : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Files in dir, removed with it. The servers use the first pair unless told otherwise. The
    // second is made for the same address but is unrelated, so it can act as the wrong certificate
    // to trust or as the system's bundle.
    QString certPath, keyPath, otherCertPath, otherKeyPath;

    std::unique_ptr<WireServer> plainServer() { return std::make_unique<WireServer>(std::make_unique<QTcpServer>()); }
    std::unique_ptr<WireServer> tlsServer() { return tlsServer(certPath, keyPath); }
    // Returns null when a file cannot be opened, so callers check the result before using it.
    std::unique_ptr<WireServer> tlsServer(const QString& cert, const QString& key)
    {
        QFile certFile(cert), keyFile(key);
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return {};
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(&certFile, QSsl::Pem));
        // The key type has to agree with makeCertificate, which makes an elliptic-curve key.
        config.setPrivateKey(QSslKey(&keyFile, QSsl::Ec, QSsl::Pem));
        // The server asks the client for no certificate. Whether the client checks the server's is
        // what the tests are about.
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(config);
        // Qt's 5 s handshake limit is less than a loaded machine needs.
        server->setHandshakeTimeout(TestSupport::replyLimitMs());
        return std::make_unique<WireServer>(std::move(server));
    }
    // Only the wrong-host case passes another host: localhost reaches the same server under a name
    // its certificate does not carry.
    static QString root(const char* scheme, quint16 port, const char* host = "127.0.0.1")
    {
        return QStringLiteral("%1://%2:%3/RESTService.svc/").arg(QLatin1String(scheme), QLatin1String(host)).arg(port);
    }

    // The certificate is self-signed, so the same file serves as the server's certificate and as
    // the one the client trusts. -nodes leaves the key without a passphrase, so it can be read
    // unattended. The address stands in subjectAltName as an IP entry, which is what a client
    // compares when the URL holds an address.
    bool makeCertificate(const QString& cert, const QString& key)
    {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                  "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                                  "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert});
        // waitForFinished is also false when openssl cannot be started or takes more than 30
        // seconds; the exit code counts only after that.
        return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        certPath = dir.filePath("cert.pem");
        keyPath = dir.filePath("key.pem");
        otherCertPath = dir.filePath("other.pem");
        QVERIFY(makeCertificate(certPath, keyPath));
        otherKeyPath = dir.filePath("other-key.pem");
        QVERIFY(makeCertificate(otherCertPath, otherKeyPath));
        QVERIFY(QSslSocket::supportsSsl());
    }
    void init() { Settings::setValue("signing_secret", kSecret); }
    void cleanup()
    {
        AuthenticationUtil::setTransport(nullptr); // a fresh libcurl client for every case
        // The path is static and outlives the transport. Without this the bundle set by one case
        // would decide what later cases trust.
        CurlTransport::setSystemCertificatesFile({});
        Settings::reset();
    }

    void requestOnTheWire_data()
    {
        QTest::addColumn<bool>("tls");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }
    void requestOnTheWire()
    {
        QFETCH(bool, tls);
        auto server = tls ? tlsServer() : plainServer();
        QVERIFY(server);
        // The reply carries the same kind of characters as the request, so both directions are
        // checked.
        server->body = QString::fromUtf8("<r status=\"ok\" name=\"\u0141ukasz \u20ac\"/>").toUtf8();
        Settings::setValue("service_root", root(tls ? "https" : "http", server->port()));
        if (tls)
            Settings::setValue("trusted_certificate", certPath);

        // The empty promo_code is left out of the query altogether, not sent as a name without a
        // value; the query expected below has no trace of it.
        const auto out = call("book", {{"first_name", QString::fromUtf8("\u0141ukasz")},
                                       {"note", QString::fromUtf8("100\u20ac")}, {"promo_code", ""}});
        // An upper limit, not a delay: the wait ends as soon as the outcome is there. The scale
        // stretches it on slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY2(out->ok, qPrintable(out->text));
        QCOMPARE(out->text, QString::fromUtf8("<r status=\"ok\" name=\"\u0141ukasz \u20ac\"/>"));

        QCOMPARE(server->requests.size(), 1);
        const QByteArray raw = server->requests.first();
        const QByteArray query = "function=book&first_name=%u0141ukasz&note=100%u20AC";
        // The query must arrive byte for byte as it was signed. Were its percent signs escaped
        // again, %u0141 would go out as %25u0141 and the signature would belong to another text.
        QVERIFY2(raw.startsWith("POST /RESTService.svc/?" + query + " HTTP/1.1\r\n"), raw.constData());
        QVERIFY2(raw.contains("\r\nPLOV-Authorization: SorvanIPhone:" + signatureOf(query).toLatin1() + "\r\n"),
                 raw.constData());
        // All parameters travel in the URL. The POST therefore announces a length of 0 and names
        // no content type.
        QVERIFY(raw.contains("\r\nContent-Length: 0\r\n"));
        QVERIFY(!raw.toLower().contains("content-type:"));
        QVERIFY(raw.endsWith("\r\n\r\n")); // no body
        QVERIFY(!raw.contains(kSecret.toLatin1()));
    }

    // The body is read as XML says: its byte-order mark or declared encoding, else UTF-8.
    // Bytes that are no valid text go to the error report like any malformed reply.
    void replyBodiesAreDecoded_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text"); // what the handler gets; empty: nothing, one report
        QTest::newRow("UTF-8") << QByteArray("<r status=\"ok\" n=\"caf\xC3\xA9\"/>") << "<r status=\"ok\" n=\"caf\u00E9\"/>";
        // The server's Content-Type says utf-8 for this body too, yet the encoding declared in the
        // XML wins, and the byte E9 is read as Latin-1.
        QTest::newRow("declared Latin-1")
            << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"caf\xE9\"/>")
            << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r n=\"caf\u00E9\"/>";
        // The length is given because the literal holds zero bytes, at which it would otherwise
        // end. FF FE marks little-endian UTF-16; the other eight bytes are the four characters of
        // the expected text, and the mark itself is dropped.
        QTest::newRow("UTF-16 with mark") << QByteArray("\xFF\xFE<\0r\0/\0>\0", 10) << "<r/>";
        // The expected text is empty but not null: the handler is called with nothing in it. A
        // null QString, as in the next row, says that no handler is called at all.
        QTest::newRow("empty") << QByteArray() << "";
        QTest::newRow("invalid UTF-8") << QByteArray("<r status=\"ok\" n=\"caf\xE9\"/>") << QString();
    }
    void replyBodiesAreDecoded()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        auto server = plainServer();
        server->body = body;
        Settings::setValue("service_root", root("http", server->port()));
        UncaughtErrorReporter::instance()->clear();
        const auto out = call("get");
        if (!text.isNull()) {
            QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
            QVERIFY(out->ok);
            QCOMPARE(out->text, text);
            QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(UncaughtErrorReporter::instance()->reported().size(), 1, 10000 * TestSupport::timeScale());
            QVERIFY(UncaughtErrorReporter::instance()->reported().first().contains(QStringLiteral("not valid UTF-8")));
            // Allows for a signal that might follow the report. For bytes that cannot be decoded
            // neither completed nor failed is expected, so done stays false.
            QTest::qWait(50);
            QVERIFY(!out->done);
        }
    }

    void contentFunctionTravelsAsSigned()
    {
        auto server = plainServer();
        Settings::setValue("service_root", root("http", server->port()));
        const auto out = call("getsitecoretermbyguid",
                              {{"culture", "US"}, {"guid", "{C762F279-075E-4784-A634-181E86266A33}"}});
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY(out->ok);
        // The braces go out as they are, and the signature covers them in that form.
        const QByteArray query = "function=getsitecoretermbyguid&culture=US&guid={C762F279-075E-4784-A634-181E86266A33}";
        QVERIFY(server->requests.first().startsWith("POST /RESTService.svc/?" + query + " HTTP/1.1\r\n"));
        QVERIFY(server->requests.first().contains("SorvanIPhone:" + signatureOf(query).toLatin1()));
    }

    void unsendableBytesCannotBreakTheRequest()
    {
        // Values of the content function are not escaped; a line break must not start a header.
        auto server = plainServer();
        Settings::setValue("service_root", root("http", server->port()));
        const auto out = call("getsitecoretermbyguid", {{"guid", "x\r\nX-Injected: 1"}});
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY(out->ok);
        const QByteArray raw = server->requests.first();
        // Carriage return, line feed and blank become %0D, %0A and %20, while the colon stays. The
        // whole value thus remains inside the request line.
        QVERIFY2(raw.startsWith("POST /RESTService.svc/?function=getsitecoretermbyguid&guid=x%0D%0AX-Injected:%201 "),
                 raw.constData());
        QVERIFY(!raw.contains("\r\nX-Injected"));
    }

    void wireUrl_data()
    {
        QTest::addColumn<QByteArray>("url");
        QTest::addColumn<QByteArray>("wire");
        // Percent signs are left alone: escaping them again would turn %20 into %2520 and change a
        // query that is already signed. Braces, bar and caret pass as well.
        QTest::newRow("escaped query unchanged") << QByteArray("https://h/R/?function=x&a=%u20AC%20{}|^") << QByteArray("https://h/R/?function=x&a=%u20AC%20{}|^");
        // Blank, tab and DEL (7F) are replaced, with upper-case hex digits.
        QTest::newRow("blank and controls") << QByteArray("http://h/?a=b c\t\x7f") << QByteArray("http://h/?a=b%20c%09%7F");
        QTest::newRow("line break") << QByteArray("http://h/?a=\r\n") << QByteArray("http://h/?a=%0D%0A");
        // A bare # would begin the fragment, which is not sent, so the query would be cut off
        // after "a=".
        QTest::newRow("hash") << QByteArray("http://h/?a=#1") << QByteArray("http://h/?a=%231");
        // Bytes above 7F are escaped one by one: U+00E9 is C3 A9 in UTF-8.
        QTest::newRow("utf-8 bytes") << QString::fromUtf8("http://h/?a=\u00e9").toUtf8() << QByteArray("http://h/?a=%C3%A9");
    }
    void wireUrl()
    {
        QFETCH(QByteArray, url);
        QFETCH(QByteArray, wire);
        QCOMPARE(CurlTransport::wireUrl(url), wire);
    }

    // libcurl sends a request again by itself when the reused connection it went out on dies
    // before a reply: harmless for a read, a second booking for "book". A call that changes
    // data reaches the service once; the read shows that the server does provoke the resend.
    void dataChangingCallsAreNeverResent_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<int>("sent");
        QTest::newRow("book") << "book" << 1;
        QTest::newRow("modify") << "modify" << 1;
        QTest::newRow("cancel") << "cancel" << 1;
        QTest::newRow("opt-in") << "optinoptout" << 1;
        // The first attempt goes out on the connection kept from the warm-up and is cut off. The
        // second comes on a new connection and is cut off too, so this call fails like the others.
        QTest::newRow("a read is resent") << "get" << 2;
    }
    void dataChangingCallsAreNeverResent()
    {
        QFETCH(QString, function);
        QFETCH(int, sent);
        DroppingServer server;
        Settings::setValue("service_root", root("http", server.port()));
        // Leaves an open connection behind for the next call to reuse. On a new connection libcurl
        // would have no reason to resend, and the test would prove nothing.
        const auto warmUp = call("getmobileappversion");
        QTRY_VERIFY_WITH_TIMEOUT(warmUp->done, 10000 * TestSupport::timeScale());
        QVERIFY2(warmUp->ok, qPrintable(warmUp->text));
        const auto out = call(function, {{"brand", "Quorvel"}, {"confirmation_number", "QV1"}});
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY(!out->ok);
        // Time for a stray further request to arrive before they are counted.
        QTest::qWait(200);
        QCOMPARE(server.functions.count(function), sent);
        // The list behind changesData has to agree with what was seen on the wire: true for the
        // functions sent once, false for the read.
        QCOMPARE(CurlTransport::changesData(function), sent == 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        // Whether the failure says that nothing of the request left (the service cannot have
        // acted on it), or that it may have reached the service.
        QTest::addColumn<bool>("unsent");
        QTest::newRow("HTTP 500") << "500" << false;
        QTest::newRow("HTTP 302") << "302" << false;
        QTest::newRow("closed without reply") << "close" << false;
        // No connection comes about, so the caller may be told that the service cannot have acted.
        QTest::newRow("refused") << "refused" << true;
        // A rejected certificate ends the handshake, and the signed query would only have followed
        // it. The same holds for the next row.
        QTest::newRow("certificate not trusted") << "untrusted" << true;
        QTest::newRow("certificate of another host") << "wronghost" << true;
        // Plain HTTP does work for the loopback address in other cases; for a remote host the call
        // must fail with nothing sent. The address used is from a range reserved for
        // documentation.
        QTest::newRow("plain HTTP to a remote host") << "remote" << true;
        QTest::newRow("trusted certificate file missing") << "nofile" << true;
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, unsent);
        const bool tls = kind == "untrusted" || kind == "wronghost" || kind == "nofile";
        auto server = tls ? tlsServer() : plainServer();
        QVERIFY(server);
        // Read before the server may be destroyed below: the refused case needs a port on which
        // nothing listens any more.
        quint16 port = server->port();
        if (kind == "500" || kind == "302") {
            server->status = kind.toInt();
            // A perfectly good envelope, so that the failure can come from the HTTP status alone.
            server->body = "<r status=\"ok\"/>";
        } else if (kind == "close") {
            server->closeWithoutReply = true;
        } else if (kind == "refused") {
            server.reset();
        }
        // In the untrusted case the address matches and just the trust is missing. In the
        // wrong-host case it is the other way round: the certificate is trusted but made for
        // another host.
        Settings::setValue("trusted_certificate", kind == "untrusted" ? otherCertPath : certPath);
        if (kind == "nofile")
            Settings::setValue("trusted_certificate", dir.filePath("missing.pem"));
        if (kind == "wronghost")
            Settings::setValue("service_root", root("https", port, "localhost"));
        else if (kind == "remote")
            Settings::setValue("service_root", "http://192.0.2.1/RESTService.svc/");
        else
            Settings::setValue("service_root", root(tls ? "https" : "http", port));

        const auto out = call("locations", {{"brand", "Quorvel"}});
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY2(!out->ok, qPrintable(out->text));
        QVERIFY(!out->text.isEmpty());
        QVERIFY(!out->text.contains(kSecret));
        if (kind == "500")
            QCOMPARE(out->text, QStringLiteral("HTTP status 500"));
        // server is null in the refused case, hence the guard here and below.
        if (server && (tls || kind == "remote"))
            QVERIFY(server->requests.isEmpty());
        QCOMPARE(out->unsent, unsent);
        // Exactly one, also for the connection closed without a reply: it was a new connection and
        // not a reused one, so libcurl does not resend.
        if (server && !unsent)
            QCOMPARE(server->requests.size(), 1);
    }

    // The added certificate is trusted together with the system's, not instead of them.
    void addedCertificateKeepsTheSystemOnes_data()
    {
        QTest::addColumn<bool>("serverHasAddedCertificate");
        QTest::addColumn<bool>("addCertificate");
        QTest::addColumn<bool>("trusted");
        QTest::newRow("added certificate") << true << true << true;
        // The server shows the second certificate, which only the system's bundle contains. If the
        // added one replaced that bundle, this row would fail.
        QTest::newRow("system certificate, one added") << false << true << true;
        QTest::newRow("system certificate, none added") << false << false << true;
        QTest::newRow("unknown certificate, none added") << true << false << false;
    }
    void addedCertificateKeepsTheSystemOnes()
    {
        QFETCH(bool, serverHasAddedCertificate);
        QFETCH(bool, addCertificate);
        QFETCH(bool, trusted);
        // The "system" bundle here holds only the other certificate.
        CurlTransport::setSystemCertificatesFile(otherCertPath);
        if (addCertificate)
            Settings::setValue("trusted_certificate", certPath);
        auto server = serverHasAddedCertificate ? tlsServer() : tlsServer(otherCertPath, otherKeyPath);
        QVERIFY(server);
        Settings::setValue("service_root", root("https", server->port()));
        const auto out = call("locations");
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        QVERIFY2(out->ok == trusted, qPrintable(out->text));
        // Without trust the handshake fails before a request is sent, so the server has nothing to
        // record.
        QCOMPARE(server->requests.size(), trusted ? 1 : 0);
    }

    void callsCompleteIndependently()
    {
        auto server = plainServer();
        server->holding = true;
        Settings::setValue("service_root", root("http", server->port()));
        QList<std::shared_ptr<Outcome>> outs;
        for (int i = 0; i < 3; ++i)
            outs << call("getsitecoretermbyguid", {{"guid", QString::number(i)}});
        // All three must be waiting at the same time before any is answered. A client that sent
        // them one after the other would stop at a count of 1.
        QTRY_COMPARE_WITH_TIMEOUT(server->heldCount(), 3, 10000 * TestSupport::timeScale());
        // Answer in reverse order, each with the guid its own request carried.
        for (int i = 2; i >= 0; --i) {
            const QByteArray raw = server->requests.at(i);
            // "guid=" has five characters and the values are single digits, so one character is
            // enough. Connections may be taken in another order than the calls were made, so this
            // digit, not i, tells which outcome to expect.
            const QByteArray guid = raw.mid(raw.indexOf("guid=") + 5, 1);
            server->answer(i, "<r status=\"ok\" guid=\"" + guid + "\"/>");
            // Waiting for each answer before giving the next shows that a call completes while
            // others are still open.
            QTRY_VERIFY_WITH_TIMEOUT(outs.at(guid.toInt())->done, 10000 * TestSupport::timeScale());
        }
        for (int i = 0; i < 3; ++i) {
            QVERIFY(outs.at(i)->ok);
            QCOMPARE(ReplyEnvelope::parse(outs.at(i)->text).root.attribute("guid"), QString::number(i));
        }
    }

    // A server that takes the request and then says nothing ends the call as a transport
    // failure once the reply has been silent for the limit, instead of a wait without end.
    void aSilentServerEndsTheCall()
    {
        auto server = plainServer();
        server->holding = true;
        Settings::setValue("service_root", root("http", server->port()));
        CurlTransport::setStallLimits(30, 1);
        const auto out = call("book", {{"brand", "Quorvel"}});
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 10000 * TestSupport::timeScale());
        // The limits are static and outlive the transport. They are set back before the checks, so
        // that a failing check below cannot leave the short limit to later cases.
        CurlTransport::setStallLimits(30, 60);
        QVERIFY(!out->ok);
        // Either spelling will do, in any case, so the test does not hang on the exact wording.
        QVERIFY2(out->text.contains(QLatin1String("timeout"), Qt::CaseInsensitive)
                     || out->text.contains(QLatin1String("timed out"), Qt::CaseInsensitive),
                 qPrintable(out->text));
        // The timeout must not lead to a second request, which for book could mean a second
        // booking.
        QCOMPARE(server->heldCount(), 1);
        // The request had left: the service may have acted on it.
        QVERIFY(!out->unsent);
    }

    // A reply beyond the limit is a transport failure, refused on its announced length or as
    // soon as more has come, never taken in whole; a reply of exactly the limit is whole.
    void oversizedRepliesFail_data()
    {
        QTest::addColumn<HugeReplyServer::Form>("form");
        QTest::addColumn<qint64>("bodyBytes");
        QTest::addColumn<bool>("refused");
        constexpr qint64 limit = ReplyLimit::MAX_REPLY_BYTES;
        QTest::newRow("announced, 1 MiB too large") << HugeReplyServer::Form::Announced << limit + (1 << 20) << true;
        // The body size passed is just the limit, which the last row accepts, so the refusal has
        // to come from the length claimed.
        QTest::newRow("claims 4 GiB") << HugeReplyServer::Form::Claimed << limit << true;
        // With no length to look at beforehand, the refusal depends on counting the bytes as they
        // come.
        QTest::newRow("streamed without length") << HugeReplyServer::Form::Streamed << 4 * limit << true;
        // The edge of the rule: only more than the limit is refused, so a comparison with "at
        // least" would fail here.
        QTest::newRow("streamed, exactly the limit") << HugeReplyServer::Form::Streamed << limit << false;
    }
    void oversizedRepliesFail()
    {
        QFETCH(HugeReplyServer::Form, form);
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, refused);
        // The filler stands inside an XML comment, so the body is well-formed at whatever size and
        // can be parsed in the case that is accepted.
        HugeReplyServer server(form, bodyBytes, "<r status=\"ok\"><!--", "--></r>", 'x', "text/xml; charset=utf-8");
        QVERIFY(server.isListening());
        Settings::setValue("service_root", server.url("/RESTService.svc/").toString());
        const auto out = call("locations", {{"brand", "Quorvel"}});
        // Longer than elsewhere, since these bodies are large.
        QTRY_VERIFY_WITH_TIMEOUT(out->done, 60000 * TestSupport::timeScale());
        QCOMPARE(server.requests(), 1);
        if (!refused) {
            QVERIFY2(out->ok, qPrintable(out->text.left(200)));
            // The body is pure ASCII, one byte to a character, so the text must be as long as the
            // body, opening and closing parts included.
            QCOMPARE(out->text.size(), bodyBytes);
            QVERIFY(ReplyEnvelope::parse(out->text).ok);
            return;
        }
        QVERIFY(!out->ok);
        QCOMPARE(out->text, ReplyLimit::tooLargeReason());
        server.verifyCutShort(2 * ReplyLimit::MAX_REPLY_BYTES);
    }

    void outstandingCallsFailWhenTheClientCloses()
    {
        auto server = plainServer();
        server->holding = true;
        Settings::setValue("service_root", root("http", server->port()));
        const auto out = call("locations");
        // The request must have reached the server first; otherwise the call might fail before it
        // was really outstanding.
        QTRY_COMPARE_WITH_TIMEOUT(server->heldCount(), 1, 10000 * TestSupport::timeScale());
        // Closing the client has to settle the calls it still has. The server never answers this
        // one, so without that its caller would wait for good.
        AuthenticationUtil::setTransport(nullptr);
        QTRY_VERIFY(out->done);
        QVERIFY(!out->ok);
    }
};

QTEST_GUILESS_MAIN(TestServiceWire)
#include "tst_servicewire.moc"
