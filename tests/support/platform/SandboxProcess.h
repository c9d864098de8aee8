#pragma once

#include "platform/http/ServiceQuery.h"
#include "platform/xml/XmlElement.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Runs the built sandbox service (TestSupport::sandboxBinary()) for a test: on 127.0.0.1 and
// a free port, with a data folder of its own (temporary unless one is given), and stops it
// with SIGTERM when the object goes away. The sandbox also ends when the test process ends,
// however it ends (--parent-pid; the signal comes when the thread that started it ends, so
// start it from the test's main thread).
//
//     SandboxProcess sandbox;                       // HTTPS, fresh data folder
//     QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
//     auto reply = sandbox.call("locations", {{"brand", "Quorvel"}});
//     XmlElement root = reply.xml();
//
// Extra command-line options (for example {"--fail", "book=drop"} or {"--plain-http"}) are
// given to the constructor; restart() keeps the data folder (and its certificate and
// database) and starts the service again, on a new free port.
class SandboxProcess {
public:
    explicit SandboxProcess(const QStringList& extraArguments = {}, const QString& dataDir = {});
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    // Limits of the waits below unless given: what a loaded machine meets (longer in the build
    // with the sanitizers). A wait ends as soon as what it waits for has happened.
    static int defaultStartMs();
    static int defaultReplyMs();

    // Starts the service and waits (up to `timeoutMs`) for the first line of its output.
    bool start(int timeoutMs = defaultStartMs());
    // Stops it (SIGTERM, then a kill after 10 s). Safe to call when it is not running.
    void stop();
    bool restart(int timeoutMs = defaultStartMs());
    bool isRunning() const;
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    QString errorString() const { return m_error; }

    // The map key the sandbox accepts unless a test sets QUORVEL_MAP_KEY itself: URL-encoded
    // text holding %2B and %2F, so that a client that encodes the key again is refused.
    static constexpr const char* DEFAULT_MAP_KEY = "sandbox%2Bmap%2Fkey-00000000000000";
    QString mapKey() const;

    // Environment for the sandbox process (added to the test's own environment).
    void setEnvironmentValue(const QString& name, const QString& value);
    void setArguments(const QStringList& extraArguments) { m_arguments = extraArguments; }

    QString root() const { return m_root; }       // "https://127.0.0.1:PORT/RESTService.svc/"
    QString origin() const { return m_origin; }   // "https://127.0.0.1:PORT"
    quint16 port() const { return m_port; }
    // The map service's addresses on the sandbox: tiles (with the {key} placeholder),
    // directions and static maps.
    QString tileUrlTemplate() const { return m_origin + QStringLiteral("/tiles/{z}/{x}/{y}.png?key={key}"); }
    QString directionsRoot() const { return m_origin + QStringLiteral("/directions"); }
    QString staticMapUrl() const { return m_origin + QStringLiteral("/directions/staticmap"); }
    bool isPlainHttp() const { return m_origin.startsWith(QLatin1String("http:")); }
    QString dataDir() const;
    QString certificatePath() const;              // <data-dir>/sandbox-cert.pem (HTTPS only)
    QString nmeaPath() const;                     // <data-dir>/route.nmea
    // A TLS configuration that trusts exactly the sandbox's certificate.
    QSslConfiguration sslConfiguration() const;

    // One HTTP exchange, with the bytes sent exactly as given (no URL rewriting).
    struct Reply {
        bool connected = false;   // a connection (and TLS session) was made
        bool answered = false;    // a status line came back (false: connection dropped)
        int status = 0;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        QByteArray header(const QByteArray& name) const;
        // The body parsed as one XML document (throws XmlParseError).
        XmlElement xml() const { return XmlElement::parse(QString::fromUtf8(body)); }
        // The body of a chunked reply, its chunks joined (null when the framing is broken).
        QByteArray dechunked() const;
    };
    Reply request(const QByteArray& method, const QByteArray& target,
                  const QList<QPair<QByteArray, QByteArray>>& headers = {}, const QByteArray& body = {},
                  int timeoutMs = defaultReplyMs()) const;

    // A signed call of the rental web service: the query of ServiceQuery::buildQuery,
    // signed with `secret` (the development default unless given).
    Reply call(const QString& function, const ServiceValues& values = {}, const QString& secret = defaultSecret()) const;
    // A call whose query text is given as it goes on the wire.
    Reply callRaw(const QString& query, const QString& secret = defaultSecret()) const;
    static QString authorization(const QString& secret, const QString& query);
    static QString defaultSecret() { return QStringLiteral("5A3C9E10"); }

    // A service date-time ("MM/dd/yyyy hh:mm AM") some days from today.
    static QString serviceDateTime(int daysAhead, int hour, int minute = 0);
    // Books a reservation through rateshop and book (no extras) and returns its confirmation
    // number; empty, with `error` set, when the sandbox refuses.
    QString bookReservation(const QString& lastName, const QString& pickup = QStringLiteral("MCO"), int daysAhead = 14,
                            int days = 3, const QString& sipp = QStringLiteral("ICAR"), QString* error = nullptr) const;

    // The analytics hits recorded so far (GET /analytics/hits), and clearing them.
    QJsonArray analyticsHits() const;
    void clearAnalyticsHits() const;

private:
    QStringList m_arguments;
    QString m_fixedDataDir;
    std::unique_ptr<QTemporaryDir> m_tempDir;
    std::unique_ptr<QProcess> m_process;
    QProcessEnvironment m_environment;
    QString m_root;
    QString m_origin;
    quint16 m_port = 0;
    QString m_error;
};
