#include "app/FramePacing.h"
#include "app/QmlModule.h"
#include "app/TestTabProject.h"
#include "config/Settings.h"
#include "core/app/NextFrame.h"
#include "core/splashscreen/SplashScreen.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RequestGate.h"
#include "platform/http/WebRequests.h"
#include "platform/webview/WebViewBackend.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QThreadPool>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Quorvel_ScreensPlugin)

namespace {

// Desktop options (scripts, benchmarks, screenshots):
//   --quit-after-first-frame   exit once the first frame of the home tab is on the screen
//   --quit-after-ms N          exit N ms after that frame
//   --screenshot FILE          save a picture of the window just before exiting
struct Options {
    bool quitAfterFirstFrame = false;
    int quitAfterMs = -1;
    QString screenshot;
};

Options readOptions(const QStringList& args)
{
    Options o;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        if (a == QLatin1String("--quit-after-first-frame"))
            o.quitAfterFirstFrame = true;
        else if (a == QLatin1String("--quit-after-ms") && i + 1 < args.size())
            o.quitAfterMs = std::max(0, args.at(++i).toInt());
        else if (a == QLatin1String("--screenshot") && i + 1 < args.size())
            o.screenshot = args.at(++i);
    }
    return o;
}

} // namespace

int main(int argc, char* argv[])
{
    // This thread alone runs until the environment is set and the application object (which
    // sets the locale) exists: changing either while another thread reads them can crash the
    // start (fontconfig and its XML parser read the environment without Qt's lock).
    // Sizes are device pixels chosen per density class; Qt's own scaling would change them.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    if (!qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    // The web view's engine must be prepared before the application object exists.
    WebViewBackend::initialize();
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QGuiApplication::setApplicationName(QStringLiteral("Quorvel"));
    QGuiApplication::setApplicationVersion(QStringLiteral(QUORVEL_APP_VERSION));
    Settings::load();
    const Options options = readOptions(app.arguments());
    FramePacing::apply();
    // While the engine and the window are made, worker threads decode the splash's picture
    // and load the image plug-ins (the layouts' first picture asks for every one of them).
    // They start after the last change to the environment and end before the exit (below).
    SplashScreen::prepareImage(Device::dpiClass(), Device::osText(), QSize(Device::appWidth(), Device::appHeight()));
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });

    // The start's requests go out after its first frame (below), which needs none of them.
    RequestGate::hold();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    WebRequests::applyToEngine(&engine);
    QObject::connect(&engine, &QQmlEngine::quit, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    // The layouts import the app's types: they are registered before the first is read.
    QmlModule::registerTypes();
    QPointer<QObject> preloaded = TestTabProject::preloadLayouts(&engine);

    QQuickWindow window;
    window.setTitle(QStringLiteral("Quorvel"));
    window.setColor(Qt::white);
    window.resize(Device::appWidth(), Device::appHeight());
    // From here on the application's width and height are the window's.
    Device::setAppWindow(&window);

    // The splash is on the screen before the application is built under it.
    QPointer<SplashScreen> splash = TestTabProject::createSplashScreen(&window);
    QPointer<TestTabProject> application;

    auto leave = [&window, options] {
        if (!options.screenshot.isEmpty() && !window.grabWindow().save(options.screenshot))
            std::fprintf(stderr, "Cannot save the screenshot %s\n", qPrintable(options.screenshot));
        QCoreApplication::quit();
    };
    // The first frame without the splash shows the home tab.
    auto onHomeFrame = [&] {
        std::printf("first frame\n");
        std::fflush(stdout);
        if (options.quitAfterMs >= 0)
            QTimer::singleShot(options.quitAfterMs, &app, leave);
        else if (options.quitAfterFirstFrame)
            leave();
        // In the order they were asked for, from the event loop (a quit at this frame comes first).
        QTimer::singleShot(0, &app, [] { ErrorGuard::run(RequestGate::release); });
    };
    auto build = [&] {
        // Hidden under the splash until it is complete: no frame is spent drawing it unseen.
        application = TestTabProject::create(&engine, &window, [](TestTabProject* a) { a->setVisible(false); });
        delete preloaded;
        if (!application) {
            QCoreApplication::exit(1);
            return;
        }
        QObject::connect(application, &TestTabProject::applicationComplete, &window, [&] {
            application->setVisible(true);
            if (splash)
                splash->finish();
            NextFrame::after(&window, &app, onHomeFrame);
            window.update();
        });
    };
    // Once: a second build would stack a second application (and its requests and pop-ups).
    NextFrame::after(&window, &app, build);

    window.show();
    const int code = app.exec();
    // No worker of the start outlives the window, the engine and the application object.
    QThreadPool::globalInstance()->waitForDone();
    return code;
}
