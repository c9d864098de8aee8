// The directions client over HTTP: what it sends, and one outcome per route for recorded
// replies (a route, an error, an ambiguity), a dropped connection and a refused one; then
// against the sandbox over HTTPS with its certificate trusted, and not trusted.

#include "HugeReplyServer.h"
#include "PlatformValues.h"
#include "RouteFixtures.h"
#include "SandboxProcess.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/http/ReplyLimit.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray fixture(const QString& name) { return directionsFixture(name); }

// A map key is URL-encoded text: it must travel exactly like this.
const QString kKey = QStringLiteral("test-key%2Fwith%2Bodd%3Dchars");
const QGeoCoordinate kAirport(28.4312, -81.3081);
const QGeoCoordinate kIDrive(28.4310, -81.4700);

// A directions service of the test's own on 127.0.0.1: answers /directions/route with the
// reply it is given (or drops the connection) and records every request.
class RouteServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool drop = false;
    };
    struct Seen {
        QUrl url;
        QByteArray contentType;
        QByteArray body;
    };

    RouteServer()
    {
        // The handler runs from the test thread's event loop, so a request is answered only while
        // the test waits in it, and the members need no lock. It reads m_answer when the request
        // comes in, not when the route was started.
        m_server.route(QStringLiteral("/directions/route"), [this](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
            // Recorded before the branch, so a dropped request counts as seen too.
            m_seen.append({request.url(), request.value("Content-Type"), request.body()});
            if (m_answer.drop) {
                responder.socket()->abort();
                return;
            }
            responder.write(m_answer.body, "application/json", QHttpServerResponder::StatusCode(m_answer.status));
        });
        // Port 0 asks the system for a free one. A failed listen gives 0, which init() checks.
        m_port = m_server.listen(QHostAddress::LocalHost, 0);
    }
    quint16 port() const { return m_port; }
    QString root() const { return QStringLiteral("http://127.0.0.1:%1/directions").arg(m_port); }
    void answer(int status, const QByteArray& body) { m_answer = {status, body, false}; }
    void drop() { m_answer = {0, {}, true}; }
    QList<Seen> seen() const { return m_seen; }

private:
    QHttpServer m_server;
    quint16 m_port = 0;
    Answer m_answer;
    QList<Seen> m_seen;
};

// Every outcome signal of a client, recorded.
struct Outcomes {
    // The spies connect here, so an instance has to exist before the outcome can come. They may
    // outlive the client, which a_destroyed_client_reports_nothing relies on.
    explicit Outcomes(IDirectionsClient* c)
        : success(c, &IDirectionsClient::routeSucceeded), error(c, &IDirectionsClient::routeError),
          ambiguity(c, &IDirectionsClient::routeAmbiguous), transport(c, &IDirectionsClient::routeTransportFailed)
    {
    }
    int total() const { return int(success.size() + error.size() + ambiguity.size() + transport.size()); }
    // Waits for `n` outcomes, then a little longer to see that no more come.
    bool waitFor(int n, int ms = TestSupport::replyLimitMs())
    {
        // qWait() runs the event loop, without which neither the client nor a RouteServer would
        // get any further. The count covers the whole life of the instance: after one outcome, a
        // second route on the same client is awaited with 2, not 1.
        QElapsedTimer t;
        t.start();
        while (total() < n && t.elapsed() < ms)
            QTest::qWait(10);
        QTest::qWait(50);
        // Equality, not at least: for an `n` of 1, two outcomes from one route give false.
        return total() == n;
    }
    QSignalSpy success, error, ambiguity, transport;
};

// A loopback server on a thread of its own that streams one chunked reply as fast as the
// client takes it, however busy the test's thread is; it counts the bytes that left it.
class FloodServer {
public:
    // On a failed socket call the port stays 0 and no thread is started; the test checks the port
    // before it goes on.
    explicit FloodServer(qint64 bodyBytes) : m_bodyBytes(bodyBytes)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The address was zeroed, so bind() gets port 0 and the system picks a free one;
        // getsockname() then writes the real port back into `address`. The chain stops at the
        // first failure.
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        // Started last, when the socket listens and every member has its initial value, as the
        // thread uses both at once.
        m_thread = std::thread([this] { serve(); });
    }
    // Shutdown first, then join, then close: the shutdown wakes a blocked accept() or send(), and
    // the descriptors stay open until the thread is done with them, so their numbers can't be
    // reused under it.
    ~FloodServer()
    {
        // Ends a wait for a client that never came, or a send to one that never hung up.
        ::shutdown(m_listener, SHUT_RDWR);
        if (const int client = m_client; client >= 0)
            ::shutdown(client, SHUT_RDWR);
        // Not joinable when the constructor gave up early; join() would then throw.
        if (m_thread.joinable())
            m_thread.join();
        if (m_client >= 0)
            ::close(m_client);
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }
    bool requested() const { return m_requested; }
    qint64 bytesSent() const { return m_sent; }
    bool sentWhole() const { return m_sentWhole; }

private:
    void serve()
    {
        // Published through the member so that the destructor can shut the connection down; the
        // thread itself goes on with its local copy.
        const int client = m_client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        QByteArray request;
        char buffer[4096];
        qsizetype end = -1;
        qint64 length = 0;
        // Reads the whole request, headers and body, before answering. `end` is where the blank
        // line starts, so with it at 200 and a content length of 300 the loop ends once 504 bytes
        // are in. Without a content length, `length` stays 0 and the headers suffice.
        while (end < 0 || request.size() < end + 4 + length) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::shutdown(client, SHUT_RDWR);
                return;
            }
            request.append(buffer, n);
            // The header block is parsed once, when its end first appears. The 15 skipped
            // characters are the header's name and colon; trimmed() drops the carriage return that
            // splitting at the newline leaves.
            if (end < 0 && (end = request.indexOf("\r\n\r\n")) >= 0)
                for (const QByteArray& line : request.left(end).split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
        }
        m_requested = true;
        // A chunk starts with its size in hex: 10000 is 65536, the number of spaces that follow.
        const QByteArray chunk = "10000\r\n" + QByteArray(0x10000, ' ') + "\r\n";
        QByteArray out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n"
                         "Connection: close\r\n\r\n";
        // One pass more than there are chunks: for a body of 131072 bytes, the passes at 0 and
        // 65536 send a chunk and the one at 131072 sends the closing empty chunk. That last pass
        // comes only if the body is a multiple of 65536.
        for (qint64 body = 0; body <= m_bodyBytes; body += 0x10000) {
            out += body < m_bodyBytes ? chunk : QByteArray("0\r\n\r\n");
            for (qsizetype at = 0; at < out.size();) {
                // send() may take only part of the data, hence the loop, and blocks while the
                // buffers are full: a client that stops reading holds the stream here.
                // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE
                // would end the test program.
                const ssize_t n = ::send(client, out.constData() + at, size_t(out.size() - at), MSG_NOSIGNAL);
                if (n <= 0) { // the client hung up
                    ::shutdown(client, SHUT_RDWR);
                    return;
                }
                at += n;
                // Counts what the system accepted, headers and chunk framing included, so it can
                // run ahead of what the client has read.
                m_sent += n;
            }
            out.clear();
        }
        m_sentWhole = true;
        ::shutdown(client, SHUT_RDWR);
    }

    const qint64 m_bodyBytes;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    // Written by the server thread while the test thread reads them, hence atomic; -1 stands for
    // no client yet.
    std::atomic<int> m_client{-1};
    std::atomic<bool> m_requested{false};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_sentWhole{false};
};

} // namespace

// A typical test sets the service's answer, makes a client, attaches an Outcomes to it, starts a
// route and waits for an exact number of outcome signals. init() gives every test a fresh
// RouteServer and values that point at it; tests that need another service change m_values and
// apply them again before they call route(). The answer has to be in place before the test waits,
// as that is when the request is handled.
class TestDirectionsClient : public QObject {
    Q_OBJECT

    std::unique_ptr<RouteServer> m_server;
    // What the platform is handed; a test changes a value, then hands them in again.
    PlatformValues m_values;

private slots:
    // Runs before every test and every data row. The values are reset, so nothing a previous test
    // changed carries over, and the server is made before they are filled because the root holds
    // its port.
    void init()
    {
        m_server = std::make_unique<RouteServer>();
        QVERIFY(m_server->port() != 0);
        m_values = {};
        m_values.directionsRoot = m_server->root();
        m_values.apply();
    }
    // The defaults go back in, so that the platform doesn't keep the root of a server that is
    // gone.
    void cleanup()
    {
        m_server.reset();
        PlatformValues{}.apply();
    }

    void options_fixed_at_creation()
    {
        DirectionsClient client(kKey);
        const RouteDocument::Options o = client.options();
        QCOMPARE(o.routeType, QStringLiteral("fastest"));
        QCOMPARE(o.unit, QStringLiteral("m"));
        QCOMPARE(o.locale, QStringLiteral("en_US"));
        QCOMPARE(o.shapeFormat, QStringLiteral("raw"));
        QCOMPARE(o.routeColor, 0x0000EEu);
    }

    void sends_a_route_request()
    {
        m_server->answer(200, fixture(QStringLiteral("route_airport_to_idrive.json")));
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        QCOMPARE(out.total(), 0); // never inside the call
        QVERIFY(out.waitFor(1));
        QCOMPARE(m_server->seen().size(), 1);
        const RouteServer::Seen seen = m_server->seen().first();
        QCOMPARE(seen.url.path(), QStringLiteral("/directions/route"));
        // The key already holds escapes such as %2F. Encoding it again would send %252F, and
        // decoding it a bare slash; the fully encoded query shows either.
        QCOMPARE(seen.url.query(QUrl::FullyEncoded), QStringLiteral("api_key=") + kKey);
        QCOMPARE(seen.contentType, QByteArray("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(seen.body).object();
        QCOMPARE(body.value(QStringLiteral("costing")).toString(), QStringLiteral("auto"));
        // toBool(true) makes a missing entry fail: the body has to say false itself.
        QCOMPARE(body.value(QStringLiteral("costing_options")).toObject().value(QStringLiteral("auto")).toObject().value(QStringLiteral("shortest")).toBool(true), false);
        // The client's own options are `m` and `en_US`; the service's spelling of them is checked
        // here and below.
        QCOMPARE(body.value(QStringLiteral("units")).toString(), QStringLiteral("miles"));
        QCOMPARE(body.value(QStringLiteral("language")).toString(), QStringLiteral("en-US"));
        // "instructions": the maneuvers with their texts ("maneuvers" would leave the texts out).
        QCOMPARE(body.value(QStringLiteral("directions_type")).toString(), QStringLiteral("instructions"));
        // A shape refresh asks for no maneuvers at all.
        const QJsonObject shape = QJsonDocument::fromJson(client.requestBody({kAirport, kIDrive}, false, 2)).object();
        QCOMPARE(shape.value(QStringLiteral("directions_type")).toString(), QStringLiteral("none"));
        const QJsonArray locations = body.value(QStringLiteral("locations")).toArray();
        QCOMPARE(locations.size(), 2);
        QCOMPARE(locations.at(0).toObject().value(QStringLiteral("lat")).toDouble(), 28.4312);
        QCOMPARE(locations.at(1).toObject().value(QStringLiteral("lon")).toDouble(), -81.47);
        QCOMPARE(locations.at(1).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("break"));
    }

    // The static-map setting names the maneuvers' pictures; without it there are none.
    void map_pictures_follow_their_setting()
    {
        // Each setting gets a new client, made after apply(), so the test doesn't depend on when a
        // client reads the setting.
        for (const QString& setting : {QStringLiteral("https://pictures.test/staticmap"), QString()}) {
            m_values.staticMapUrl = setting;
            m_values.apply();
            m_server->answer(200, fixture(QStringLiteral("route_airport_to_idrive.json")));
            DirectionsClient client(kKey);
            Outcomes out(&client);
            client.setLocations({kAirport, kIDrive});
            client.route();
            QVERIFY(out.waitFor(1));
            QCOMPARE(out.success.size(), 1);
            const XmlElement first = out.success.first().at(0).value<XmlElement>().child(QStringLiteral("route"))
                                         .child(QStringLiteral("legs")).child(QStringLiteral("leg"))
                                         .child(QStringLiteral("maneuvers")).child(QStringLiteral("maneuver"));
            const QString address = first.child(QStringLiteral("mapUrl")).text();
            if (setting.isEmpty()) {
                QCOMPARE(address, QString());
            } else {
                QVERIFY2(address.startsWith(setting + QStringLiteral("?size=225,160&")), qPrintable(address));
                QVERIFY2(address.endsWith(QStringLiteral("&key=") + kKey), qPrintable(address));
            }
        }
    }

    void one_outcome_per_reply_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QString>("outcome");
        // The expected message; it stays empty in the rows whose branch doesn't compare it.
        QTest::addColumn<QString>("text");
        QTest::newRow("route") << 200 << fixture(QStringLiteral("route_airport_to_idrive.json")) << false << QStringLiteral("success") << QString();
        QTest::newRow("no route") << 400 << fixture(QStringLiteral("error_no_route.json")) << false << QStringLiteral("error")
                                  << QStringLiteral("No path could be found for input");
        QTest::newRow("ambiguous") << 300 << fixture(QStringLiteral("ambiguous_destination.json")) << false << QStringLiteral("ambiguity")
                                   << QStringLiteral("A location matches more than one place");
        // A status of 200 is not enough: a body that can't be parsed is an error, not a success
        // with no route. With the 503 below, the message gives the status instead.
        QTest::newRow("not json") << 200 << QByteArray("<html>maintenance</html>") << false << QStringLiteral("error")
                                  << QStringLiteral("The directions service sent a reply that is not JSON.");
        QTest::newRow("server error page") << 503 << QByteArray("busy") << false << QStringLiteral("error")
                                           << QStringLiteral("The directions service answered with HTTP status 503.");
        // No HTTP reply comes at all, so this is a transport failure, unlike the 503, which is an
        // answer.
        QTest::newRow("dropped connection") << 0 << QByteArray() << true << QStringLiteral("transport") << QString();
    }
    void one_outcome_per_reply()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, drop);
        QFETCH(QString, outcome);
        QFETCH(QString, text);
        if (drop)
            m_server->drop();
        else
            m_server->answer(status, body);
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        QVERIFY(out.waitFor(1));
        if (outcome == QLatin1String("success")) {
            // waitFor(1) has shown that there was one outcome in total, so this also proves that
            // none of the other signals came.
            QCOMPARE(out.success.size(), 1);
            QCOMPARE(out.success.first().at(1).toString(), IDirectionsClient::ROUTE);
            const XmlElement doc = out.success.first().at(0).value<XmlElement>();
            QCOMPARE(doc.child(QStringLiteral("route")).child(QStringLiteral("formattedTime")).text(), QStringLiteral("00:11:25"));
            const XmlElement first = doc.child(QStringLiteral("route")).child(QStringLiteral("legs")).child(QStringLiteral("leg"))
                                         .child(QStringLiteral("maneuvers")).child(QStringLiteral("maneuver"));
            QCOMPARE(first.child(QStringLiteral("narrative")).text().isEmpty(), false);
        } else if (outcome == QLatin1String("error")) {
            QCOMPARE(out.error.size(), 1);
            QCOMPARE(out.error.first().at(0).toString(), text);
        } else if (outcome == QLatin1String("ambiguity")) {
            QCOMPARE(out.ambiguity.size(), 1);
            QCOMPARE(out.ambiguity.first().at(1).toString(), text);
            QCOMPARE(out.ambiguity.first().at(0).value<XmlElement>().child(QStringLiteral("location")).childCount(), 2);
        } else {
            QCOMPARE(out.transport.size(), 1);
            const QString reason = out.transport.first().at(0).toString();
            QVERIFY(reason.startsWith(QStringLiteral("No answer from the directions service")));
            // Looks for just the start of the key, up to its first escape, so the key is found in
            // decoded form as well.
            QVERIFY(!reason.contains(QStringLiteral("test-key")));
        }
    }

    void refused_connection_is_a_transport_failure()
    {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        // Listening and closing again yields a port that nobody answers on, so the connection is
        // refused.
        closed.close();
        m_values.directionsRoot = QStringLiteral("http://127.0.0.1:%1/directions").arg(port);
        m_values.apply();
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        QVERIFY(out.waitFor(1));
        QCOMPARE(out.transport.size(), 1);
        QVERIFY(!out.transport.first().at(0).toString().contains(kKey));
    }

    // A reply beyond the limit ends as a transport failure (the route screen's "no answer"),
    // refused on its announced length or once more has come, never read whole. Its body is a
    // real route with padding, which a client without the limit would take as a route.
    void oversized_reply_is_a_transport_failure_data()
    {
        HugeReplyServer::addOversizedRows(ReplyLimit::MAX_REPLY_BYTES, 4 * ReplyLimit::MAX_REPLY_BYTES);
    }
    void oversized_reply_is_a_transport_failure()
    {
        QFETCH(HugeReplyServer::Form, form);
        QFETCH(qint64, bodyBytes);
        // trimmed() takes off trailing white space so that the last character is the closing
        // brace. With that cut, the padding goes in as one more member: {"a":1} becomes
        // {"a":1,"padding":"xxx"}, still valid JSON.
        QByteArray route = fixture(QStringLiteral("route_airport_to_idrive.json")).trimmed();
        QVERIFY(route.endsWith('}'));
        route.chop(1);
        HugeReplyServer server(form, bodyBytes, route + ",\"padding\":\"", "\"}", 'x', "application/json");
        QVERIFY(server.isListening());
        m_values.directionsRoot = server.url(QStringLiteral("/directions")).toString();
        m_values.apply();
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        QVERIFY(out.waitFor(1, 60000));
        QCOMPARE(out.transport.size(), 1);
        QVERIFY(!out.transport.first().at(0).toString().contains(kKey));
        server.verifyCutShort(2 * ReplyLimit::MAX_REPLY_BYTES);
    }

    // The limit holds while the app's thread is busy elsewhere and the reply streams in
    // faster than it looks: the download waits at the limit instead of taking it all.
    // (Qt starts a request with a body, as a route's, a pass of the event loop later, and a
    // buffer size set on it before then was lost.)
    void oversized_reply_waits_for_a_busy_app()
    {
        // Sixteen times the limit, far above the four allowed below, so a client that took
        // everything can't be mistaken for one that stopped.
        const qint64 streamed = 16 * ReplyLimit::MAX_REPLY_BYTES;
        FloodServer server(streamed);
        QVERIFY(server.port() != 0);
        m_values.directionsRoot = QStringLiteral("http://127.0.0.1:%1/directions").arg(server.port());
        m_values.apply();
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        // This wait runs the event loop, which the client needs to send its request; only after
        // that may the thread be blocked.
        QTRY_VERIFY_WITH_TIMEOUT(server.requested(), TestSupport::replyLimitMs());
        QThread::msleep(3000); // the busy thread: no event is handled meanwhile
        QVERIFY(out.waitFor(1, 60000));
        QCOMPARE(out.transport.size(), 1);
        // At the limit, the 1 MiB of room and what the loopback's buffers hold, not much more.
        QVERIFY2(!server.sentWhole() && server.bytesSent() < 4 * ReplyLimit::MAX_REPLY_BYTES,
                 qPrintable(QString::number(server.bytesSent())));
    }

    void unusable_requests_are_errors_data()
    {
        QTest::addColumn<QList<QGeoCoordinate>>("locations");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("message");
        const QString route = QStringLiteral("A route needs a valid start and destination.");
        // A null root keeps the RouteServer from init(); the rows with a root of their own replace
        // it.
        QTest::newRow("no locations") << QList<QGeoCoordinate>{} << QString() << route;
        QTest::newRow("destination only") << QList<QGeoCoordinate>{kIDrive} << QString() << route;
        QTest::newRow("invalid start") << QList<QGeoCoordinate>{QGeoCoordinate(), kIDrive} << QString() << route;
        QTest::newRow("no service") << QList<QGeoCoordinate>{kAirport, kIDrive} << QStringLiteral("") << QStringLiteral("No directions service is set.");
        QTest::newRow("not a web address") << QList<QGeoCoordinate>{kAirport, kIDrive} << QStringLiteral("file:///etc") << QStringLiteral("No directions service is set.");
    }
    void unusable_requests_are_errors()
    {
        QFETCH(QList<QGeoCoordinate>, locations);
        QFETCH(QString, root);
        QFETCH(QString, message);
        if (!root.isNull()) {
            m_values.directionsRoot = root;
            m_values.apply();
        }
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations(locations);
        client.route();
        // Even a failure that needs no network is reported later, from the event loop, so the
        // caller doesn't get the signal inside route().
        QCOMPARE(out.total(), 0);
        QVERIFY(out.waitFor(1, 2000));
        QCOMPARE(out.error.size(), 1);
        QCOMPARE(out.error.first().at(0).toString(), message);
        QVERIFY(m_server->seen().isEmpty());
    }

    void every_route_gets_its_outcome()
    {
        m_server->answer(200, fixture(QStringLiteral("route_two_legs.json")));
        DirectionsClient client(kKey);
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        // The second call comes while the first is still under way: it must neither cancel nor
        // replace it.
        client.route();
        QVERIFY(out.waitFor(2));
        QCOMPARE(out.success.size(), 2);
        QCOMPARE(m_server->seen().size(), 2);
    }

    void a_destroyed_client_reports_nothing()
    {
        m_server->answer(200, fixture(QStringLiteral("route_two_legs.json")));
        auto* client = new DirectionsClient(kKey);
        Outcomes out(client);
        client->setLocations({kAirport, kIDrive});
        client->route();
        // Deleted with the request still unanswered. The wait then gives a reply time to come in,
        // when nothing may be reported or touch the dead client.
        delete client;
        QTest::qWait(300);
        QCOMPARE(out.total(), 0);
    }

    // HTTPS to the sandbox: refused while its certificate is not trusted, and fine once it is
    // (the failed handshake does not stick to the connection).
    void sandbox_over_https()
    {
        // The two coordinates are repeated further down as destinations; the sandbox answers one
        // with an error and the other with an ambiguity, so both places must agree.
        SandboxProcess sandbox({QStringLiteral("--route-error"), QStringLiteral("28.45,-81.40"), QStringLiteral("--route-ambiguous"),
                                QStringLiteral("28.5383,-81.3792")});
        QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
        m_values.directionsRoot = sandbox.directionsRoot();
        m_values.apply();
        DirectionsClient client(sandbox.mapKey());
        Outcomes out(&client);
        client.setLocations({kAirport, kIDrive});
        client.route();
        QVERIFY(out.waitFor(1));
        QCOMPARE(out.transport.size(), 1);
        // Tells the refused certificate from another transport failure, such as a sandbox that
        // isn't there.
        QVERIFY(out.transport.first().at(0).toString().contains(QStringLiteral("Ssl")));

        m_values.trustedCertificate = sandbox.certificatePath();
        // The client stays the same, so a certificate that becomes trusted later must take effect
        // at its next route().
        m_values.apply();
        client.route();
        QVERIFY(out.waitFor(2));
        QCOMPARE(out.success.size(), 1);
        const XmlElement route = out.success.first().at(0).value<XmlElement>().child(QStringLiteral("route"));
        const XmlElement maneuvers = route.child(QStringLiteral("legs")).child(QStringLiteral("leg")).child(QStringLiteral("maneuvers"));
        QCOMPARE(maneuvers.childCount(), 7);
        // Every maneuver has its text: the request asked for instructions.
        for (const XmlElement& m : maneuvers.children(QStringLiteral("maneuver")))
            QVERIFY(!m.child(QStringLiteral("narrative")).text().isEmpty());

        client.setLocations({kAirport, QGeoCoordinate(28.45, -81.40)});
        client.route();
        QVERIFY(out.waitFor(3));
        QCOMPARE(out.error.size(), 1);
        client.setLocations({kAirport, QGeoCoordinate(28.5383, -81.3792)});
        client.route();
        QVERIFY(out.waitFor(4));
        QCOMPARE(out.ambiguity.size(), 1);

        // A wrong key is refused by the service: an error, and the key is not in its text.
        DirectionsClient wrong(QStringLiteral("not-the-key"));
        // A recorder of its own, so its count starts at 0 and not at the four outcomes so far.
        Outcomes wrongOut(&wrong);
        wrong.setLocations({kAirport, kIDrive});
        wrong.route();
        QVERIFY(wrongOut.waitFor(1));
        QCOMPARE(wrongOut.error.size(), 1);
        QVERIFY(!wrongOut.error.first().at(0).toString().contains(QStringLiteral("not-the-key")));
    }
};

QTEST_GUILESS_MAIN(TestDirectionsClient)
#include "tst_directionsclient.moc"
