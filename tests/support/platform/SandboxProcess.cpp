/*
 * Starts the sandbox service as a child process, learns its address from the first line it prints,
 * and talks to it over a blocking socket. start() fills the root, origin and port that request()
 * and the address getters rely on, so it has to succeed before any call. The service calls build
 * on one another: bookReservation() uses call(), which signs through callRaw(), which sends
 * through request(). A data folder outlives stop(), so a restarted service finds its earlier
 * files.
 */
#include "SandboxProcess.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSslCertificate>
#include <QSslSocket>
#include <QUrl>

SandboxProcess::SandboxProcess(const QStringList& extraArguments, const QString& dataDir)
    : m_arguments(extraArguments), m_fixedDataDir(dataDir)
{
    // Set first, so that setEnvironmentValue() with the same name replaces it; mapKey() reads the
    // same table and so follows the change.
    m_environment.insert(QStringLiteral("QUORVEL_MAP_KEY"), QString::fromLatin1(DEFAULT_MAP_KEY));
}

QString SandboxProcess::mapKey() const { return m_environment.value(QStringLiteral("QUORVEL_MAP_KEY")); }

// Ends the process before the members go, so the temporary folder is not removed under a running
// service.
SandboxProcess::~SandboxProcess() { stop(); }

// Twice the reply limit: 60 s as a rule, 240 s in the sanitized build, where the time scale is 4.
int SandboxProcess::defaultStartMs() { return 2 * TestSupport::replyLimitMs(); }
int SandboxProcess::defaultReplyMs() { return TestSupport::replyLimitMs(); }

// The table is copied into the process by start(), so a change reaches a running sandbox only
// through restart().
void SandboxProcess::setEnvironmentValue(const QString& name, const QString& value) { m_environment.insert(name, value); }

// A given folder wins over a temporary one. Without either the result is empty, which is the case
// until the first start(), so the certificate and route paths mean nothing before then.
QString SandboxProcess::dataDir() const
{
    if (!m_fixedDataDir.isEmpty())
        return m_fixedDataDir;
    return m_tempDir ? m_tempDir->path() : QString();
}

QString SandboxProcess::certificatePath() const { return QDir(dataDir()).filePath(QStringLiteral("sandbox-cert.pem")); }
QString SandboxProcess::nmeaPath() const { return QDir(dataDir()).filePath(QStringLiteral("route.nmea")); }

bool SandboxProcess::isRunning() const { return m_process && m_process->state() == QProcess::Running; }

// On failure returns false with the reason in errorString(). The time limit applies first to
// launching the process and then afresh to its first line, so the whole wait can reach about twice
// `timeoutMs`.
bool SandboxProcess::start(int timeoutMs)
{
    stop();
    m_error.clear();
    // The temporary folder is made once and kept for later starts, which is how restart() keeps
    // the certificate and database.
    if (m_fixedDataDir.isEmpty() && !m_tempDir) {
        m_tempDir = std::make_unique<QTemporaryDir>();
        if (!m_tempDir->isValid()) {
            m_error = QStringLiteral("cannot create a temporary data folder");
            return false;
        }
    }
    const QString program = TestSupport::sandboxBinary();
    if (program.isEmpty()) {
        m_error = QStringLiteral("QUORVEL_SANDBOX_BIN is not set");
        return false;
    }
    QDir().mkpath(dataDir());
    const QString logPath = QDir(dataDir()).filePath(QStringLiteral("sandbox.log"));

    m_process = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Inserted after the system environment, so a value set by the test wins over an inherited one
    // of the same name.
    for (const QString& key : m_environment.keys())
        env.insert(key, m_environment.value(key));
    m_process->setProcessEnvironment(env);
    // Only stderr goes to the log, because stdout must stay readable for the root line. Appending
    // keeps the output of earlier runs in the same folder.
    m_process->setStandardErrorFile(logPath, QIODevice::Append);
    // The sandbox ends with this process, however it ends (a test killed by its runner too).
    m_process->start(program, QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"), dataDir(),
                                          QStringLiteral("--parent-pid"), QString::number(QCoreApplication::applicationPid())}
                                  + m_arguments);
    if (!m_process->waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("the sandbox did not start: %1").arg(m_process->errorString());
        return false;
    }
    QDeadlineTimer deadline(timeoutMs);
    // Waits in slices of 50 ms, so that a sandbox that exits early is noticed at once instead of
    // at the deadline. The tail of its log then becomes part of the error.
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || deadline.hasExpired()) {
            QFile log(logPath);
            log.open(QIODevice::ReadOnly);
            m_error = QStringLiteral("the sandbox printed no root: %1").arg(QString::fromLocal8Bit(log.readAll().right(2000)));
            stop();
            return false;
        }
        m_process->waitForReadyRead(50);
    }
    m_root = QString::fromUtf8(m_process->readLine()).trimmed();
    if (!m_root.startsWith(QLatin1String("http")) || !m_root.endsWith(QLatin1String("/RESTService.svc/"))) {
        m_error = QStringLiteral("unexpected first line: %1").arg(m_root);
        stop();
        return false;
    }
    m_origin = m_root.chopped(int(qstrlen("/RESTService.svc/")));
    m_port = quint16(QUrl(m_origin).port());
    return true;
}

// May block for up to 15 s: 10 s for a normal end, then 5 s after the kill. Root, origin and port
// keep their last values, so ask isRunning() whether they still lead anywhere.
void SandboxProcess::stop()
{
    if (!m_process)
        return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->terminate();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    m_process.reset();
}

// The port is chosen anew, so addresses taken from this object earlier have to be fetched again.
bool SandboxProcess::restart(int timeoutMs)
{
    stop();
    return start(timeoutMs);
}

// Reads the certificate file on each call, so it needs a sandbox that has already written one.
// Replacing the whole CA list means that the system's authorities do not count here.
QSslConfiguration SandboxProcess::sslConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setCaCertificates(QSslCertificate::fromPath(certificatePath()));
    config.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return config;
}

// Names match in any case. The first of several equal headers is returned, and a null array when
// there is none.
QByteArray SandboxProcess::Reply::header(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Blocks until the reply is complete, the peer closes or the time is up. A failed connection gives
// a default Reply; `connected` without `answered` means that no usable status line came back.
SandboxProcess::Reply SandboxProcess::request(const QByteArray& method, const QByteArray& target,
                                              const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body,
                                              int timeoutMs) const
{
    Reply reply;
    QSslSocket socket;
    if (isPlainHttp()) {
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
        if (!socket.waitForConnected(timeoutMs))
            return reply;
    } else {
        socket.setSslConfiguration(sslConfiguration());
        socket.setPeerVerifyName(QStringLiteral("127.0.0.1"));
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), m_port);
        if (!socket.waitForEncrypted(timeoutMs))
            return reply;
    }
    reply.connected = true;

    // Host, Connection and Content-Length are written here for every request, so `headers` should
    // hold only others.
    QByteArray out = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port)
        + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
    for (const auto& h : headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n" + body;
    socket.write(out);
    socket.flush();

    QByteArray in;
    qsizetype headEnd = -1;
    qint64 length = -1;
    QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        // The 4 is the blank line's "\r\n\r\n". With headEnd 100 and a length of 20, the reply is
        // complete at 124 bytes. Without a Content-Length the loop runs until the peer closes,
        // which "Connection: close" asks for.
        if (headEnd >= 0 && length >= 0 && in.size() - headEnd - 4 >= length)
            break;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // A closed socket ends the loop, and the read after it collects what is still
            // buffered. If still connected, the loop goes round and checks the deadline.
            if (socket.state() != QAbstractSocket::ConnectedState)
                break;
            continue;
        }
        in += socket.readAll();
        // The head is parsed once, when its end first arrives, even if it came in several pieces.
        if (headEnd < 0 && (headEnd = in.indexOf("\r\n\r\n")) >= 0) {
            const QList<QByteArray> lines = in.left(headEnd).split('\n');
            const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
            // "HTTP/1.1 200 OK" gives 200. A line without a number there gives 0, which leaves
            // `answered` false.
            reply.status = status.value(1).toInt();
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QByteArray line = lines.at(i).trimmed();
                const qsizetype colon = line.indexOf(':');
                if (colon <= 0)
                    continue;
                reply.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
                if (line.left(colon).trimmed().toLower() == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
            }
        }
    }
    in += socket.readAll();
    if (headEnd >= 0) {
        reply.answered = reply.status > 0;
        reply.body = in.mid(headEnd + 4);
        if (length >= 0)
            reply.body.truncate(length);
    }
    return reply;
}

// Walks the chunks by their hexadecimal sizes. For "5\r\nhello\r\n0\r\n\r\n" the first chunk's
// data starts at 3 and the next size line at 10, where size 0 ends the walk with "hello". A body
// that stops before the zero chunk gives null, so a cut reply is never taken for a whole one.
QByteArray SandboxProcess::Reply::dechunked() const
{
    QByteArray out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype eol = body.indexOf("\r\n", at);
        if (eol < 0)
            return {};
        bool ok = false;
        const qsizetype size = body.mid(at, eol - at).toLongLong(&ok, 16);
        if (!ok || size < 0 || eol + 2 + size + 2 > body.size())
            return {};
        // An empty body that is well framed returns an empty array that is not null, since null
        // stands for broken framing.
        if (size == 0)
            return out.isNull() ? QByteArray("") : out;
        out += body.mid(eol + 2, size);
        at = eol + 2 + size + 2;
    }
}

QString SandboxProcess::authorization(const QString& secret, const QString& query)
{
    return QStringLiteral("SorvanIPhone:") + ServiceQuery::sign(secret, query);
}

// The signature is made over the same query text that goes into the target, so any change to the
// query must come before this call. The request body stays empty.
SandboxProcess::Reply SandboxProcess::callRaw(const QString& query, const QString& secret) const
{
    return request("POST", "/RESTService.svc/?" + query.toUtf8(),
                   {{"PLOV-Authorization", authorization(secret, query).toLatin1()}});
}

SandboxProcess::Reply SandboxProcess::call(const QString& function, const ServiceValues& values, const QString& secret) const
{
    // This one function has its query built with the last argument false; the signature then
    // covers that form.
    const bool unescaped = function == QLatin1String("getsitecoretermbyguid");
    return callRaw(ServiceQuery::buildQuery(function, values, !unescaped), secret);
}

QString SandboxProcess::serviceDateTime(int daysAhead, int hour, int minute)
{
    const QDate d = QDate::currentDate().addDays(daysAhead);
    // Hours 0 and 12 both show as 12: 0 gives "12:00 AM", 12 gives "12:00 PM" and 13 gives "01:00
    // PM".
    const int h12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1/%2/%3 %4:%5 %6")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year())
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Pickup and return are at the same place, both at 10 AM; with the defaults, 14 and 17 days from
// today. `error` is written only on refusal, so a success leaves its old text.
QString SandboxProcess::bookReservation(const QString& lastName, const QString& pickup, int daysAhead, int days,
                                        const QString& sipp, QString* error) const
{
    auto refused = [error](const QString& message) {
        if (error)
            *error = message;
        return QString();
    };
    try {
        const QString from = serviceDateTime(daysAhead, 10), to = serviceDateTime(daysAhead + days, 10);
        const XmlElement shop = call(QStringLiteral("rateshop"), {{"brand", "Quorvel"}, {"source", "6I"}, {"pickup_loc", pickup},
                                                                 {"pickup_datetime", from}, {"return_loc", pickup},
                                                                 {"return_datetime", to}, {"car_type", sipp}})
                                    .xml();
        // The rate's InetID and TransactionID tie the booking to this offer, so rateshop has to
        // come first.
        const XmlElement rate = shop.child(QStringLiteral("Vehicles")).child(QStringLiteral("Vehicle")).child(QStringLiteral("Rate"));
        if (rate.isNull())
            return refused(shop.child(QStringLiteral("error")).attribute(QStringLiteral("msg")));
        const XmlElement booked = call(QStringLiteral("book"), {{"brand", "Quorvel"}, {"source", "6I"},
                                                               {"inetid", rate.attribute(QStringLiteral("InetID"))},
                                                               {"car_type", sipp}, {"pickup_loc", pickup}, {"pickup_datetime", from},
                                                               {"return_loc", pickup}, {"return_datetime", to},
                                                               {"first_name", "Sam"}, {"last_name", lastName},
                                                               {"email", "sam@example.com"}, {"phone", "407-555-0100"},
                                                               {"transactionid", rate.attribute(QStringLiteral("TransactionID"))}})
                                      .xml();
        const QString number = booked.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text();
        return number.isEmpty() ? refused(booked.child(QStringLiteral("error")).attribute(QStringLiteral("msg"))) : number;
    } catch (const XmlParseError& e) {
        // A reply that is not well-formed XML ends as a refusal too, so the parser's exception
        // does not reach the test.
        return refused(e.message());
    }
}

// A failed request or a body that is not a JSON array also gives an empty array, the same as no
// hits.
QJsonArray SandboxProcess::analyticsHits() const
{
    return QJsonDocument::fromJson(request("GET", "/analytics/hits").body).array();
}

void SandboxProcess::clearAnalyticsHits() const { request("DELETE", "/analytics/hits"); }
