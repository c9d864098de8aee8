// The local sandbox service: the rental web service and the web endpoints around it, on
// 127.0.0.1, for running and testing the app without the brand's hosts.

#include "Certificate.h"
#include "Nmea.h"
#include "RawRequestTap.h"
#include "Routes.h"
#include "SandboxContext.h"

#include <QDir>
#include <QGuiApplication>
#include <QHttpServer>
#include <QSocketNotifier>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// How long a client may take over its TLS handshake. Qt's servers allow 5 s, less than the
// app's own connect limit (30 s), and an app busy setting up several connections at once (a
// loaded machine, the sanitizers) took longer: the sandbox hung up first. Twice the app's
// limit, so that a slow handshake meets the app's own.
constexpr int kHandshakeLimitMs = 60000;

int g_signalPipe[2] = {-1, -1};

// Qt's own messages (the platform's start-up warnings among them) are held back until the
// root has been printed, so that the root is the first line even of merged output.
bool g_holdMessages = true;
QByteArray g_heldMessages;
QtMessageHandler g_defaultHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_holdMessages)
        g_heldMessages += qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    else
        g_defaultHandler(type, context, message);
}

void releaseMessages()
{
    g_holdMessages = false;
    std::fputs(g_heldMessages.constData(), stderr);
    std::fflush(stderr);
    g_heldMessages.clear();
}

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}

// SIGTERM and SIGINT end the event loop, so that the database and files close cleanly.
void stopOnSignals(QCoreApplication& app)
{
    if (::pipe(g_signalPipe) != 0)
        return;
    ::fcntl(g_signalPipe[1], F_SETFL, O_NONBLOCK);
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char c;
        [[maybe_unused]] const ssize_t n = ::read(g_signalPipe[0], &c, 1);
        app.quit();
    });
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

// The sandbox gets SIGTERM when the process that started it ends, a SIGKILL of it included.
// Checked after setting: a parent that ended before has left the sandbox to another one.
bool endWithParent(qint64 parentPid)
{
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0)
        return false;
    return qint64(::getppid()) == parentPid;
}

} // namespace

int main(int argc, char* argv[])
{
    // Pictures are drawn offscreen; the sandbox never opens a window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(messageHandler);
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorvel-sandbox"));

    bool ok = false;
    int exitCode = 0;
    SandboxContext context;
    context.options = SandboxOptions::parse(QCoreApplication::arguments(), &ok, &exitCode);
    if (!ok) {
        releaseMessages();
        return exitCode;
    }
    if (context.options.parentPid != 0 && !endWithParent(context.options.parentPid)) {
        releaseMessages();
        std::fprintf(stderr, "quorvel-sandbox: process %lld, which started the sandbox, has ended\n",
                     static_cast<long long>(context.options.parentPid));
        return 1;
    }

    auto fail = [](const QString& message) {
        releaseMessages();
        std::fprintf(stderr, "quorvel-sandbox: %s\n", qPrintable(message));
        return 1;
    };
    if (!QDir().mkpath(context.options.dataDir))
        return fail(QStringLiteral("cannot create the data folder %1").arg(context.options.dataDir));
    context.dataDir = QDir(context.options.dataDir).absolutePath();
    QString error;
    if (!context.store.open(context.dataPath(QStringLiteral("sandbox.db")), &error))
        return fail(error);
    context.catalog = Catalog::create(context.options.syntheticLocations, context.options.seed);

    RawRequestTap tap;
    context.tap = &tap;
    QHttpServer server;
    QTcpServer* listener = nullptr;
    if (context.options.plainHttp) {
        listener = new TappedTcpServer(&tap, &server);
    } else {
        SandboxCertificate cert;
        if (!SandboxCertificate::ensure(context.dataDir, &cert, &error))
            return fail(error);
        auto* ssl = new TappedSslServer(&tap, &server);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(cert.certificate);
        config.setPrivateKey(cert.key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(config);
        ssl->setHandshakeTimeout(kHandshakeLimitMs);
        QObject::connect(ssl, &QSslServer::errorOccurred, &server,
                         [&context](QSslSocket* socket, QAbstractSocket::SocketError error) {
                             if (error != QAbstractSocket::RemoteHostClosedError)
                                 context.log(QStringLiteral("TLS handshake failed: %1").arg(
                                     error == QAbstractSocket::SocketTimeoutError ? QStringLiteral("timed out")
                                                                                   : socket->errorString()));
                         });
        listener = ssl;
    }
    if (!listener->listen(QHostAddress::LocalHost, quint16(context.options.port)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(context.options.port).arg(listener->errorString()));
    const quint16 port = listener->serverPort();
    context.origin = QStringLiteral("%1://127.0.0.1:%2").arg(context.options.plainHttp ? QStringLiteral("http") : QStringLiteral("https")).arg(port);
    context.root = context.origin + QStringLiteral("/RESTService.svc/");

    // One call per feature (see Routes.h).
    registerServiceRoutes(server, context);
    registerImageRoutes(server, context);
    registerAnalyticsRoutes(server, context);
    registerPageRoutes(server, context);
    registerDirectionsRoutes(server, context);
    registerTileRoutes(server, context);
    server.bind(listener);

    QString nmeaError;
    const bool nmeaWritten = writeNmeaRoute(context, context.dataPath(QStringLiteral("route.nmea")), &nmeaError);

    stopOnSignals(app);
    // The first line is the root; scripts and tests wait for it.
    std::printf("%s\n", qPrintable(context.root));
    std::printf("sandbox: origin %s, data %s\n", qPrintable(context.origin), qPrintable(context.dataDir));
    std::fflush(stdout);
    releaseMessages();
    if (!nmeaWritten)
        context.log(QStringLiteral("no NMEA route: %1").arg(nmeaError));

    const int rc = app.exec();
    context.store.close();
    context.log(QStringLiteral("sandbox stopped"));
    return rc;
}
