/*
 * Runs the real application inside the test process against a sandbox and turns a warning it
 * prints into a test failure. useSandbox() prepares the settings, the constructor sets the device
 * values and starts recording, start() builds the application, and the destructor tears it down
 * before it reads what was recorded. The recording is process-wide: living instances share one
 * list and one message handler through a count, so overlapping instances are judged together when
 * the last one goes.
 */
#include "SandboxApp.h"

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "TestSupport.h"
#include "app/TestTabProject.h"
#include "components/ConsentRecord.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "core/sql/SQLManager.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/QuorvelViewSkin.h"

#include <QMutex>
#include <QTest>

namespace {

// The warnings of the application's life, recorded on any thread, then passed on.
QMutex g_warningsLock;
QStringList g_warnings;
QtMessageHandler g_passOn = nullptr;
int g_recorders = 0;

void recordWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        const QMutexLocker lock(&g_warningsLock);
        g_warnings.append(message);
    }
    // The lock is released before the message goes on, so a slow handler does not hold up
    // recording on other threads.
    if (g_passOn)
        g_passOn(type, context, message);
}

} // namespace

QStringList SandboxApp::warnings() const
{
    // Returns a copy made under the lock, because another thread may be appending at the same
    // time.
    const QMutexLocker lock(&g_warningsLock);
    return g_warnings;
}

void SandboxApp::useSandbox(const SandboxProcess& sandbox, const QString& dataDir)
{
    Settings::load();
    // The order matters: the sandbox's values must come after load(), so that they replace what
    // the settings file or environment gave for the same names.
    SandboxSettings::apply(sandbox);
    Settings::setValue(QStringLiteral("data_dir"), dataDir);
    acceptPrivacyPolicy(sandbox);
}

void SandboxApp::acceptPrivacyPolicy(const SandboxProcess& sandbox)
{
    const SandboxProcess::Reply reply = sandbox.call(
        AppConfig::privacyPolicyCsFuntionName,
        {{QStringLiteral("culture"), QStringLiteral("US")}, {QStringLiteral("brand"), AppConfig::BRAND},
         {QStringLiteral("source"), AppConfig::SOURCE()}, {QStringLiteral("requestsource"), QStringLiteral("mobileapp")},
         {QStringLiteral("guid"), AppConfig::guidForSitecorePrivacyVersion}});
    const QString version = reply.xml().child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description"));
    ConsentRecord(ConsentRecord::VERSION).setValue(version);
    ConsentRecord(ConsentRecord::ACCEPTED).setValue(ConsentRecord::YES);
}

void SandboxApp::resetAll()
{
    SQLManager::releaseInstance();
    StaticLoader::reset();
    StaticStore::clear();
    GeolocationManager::reset();
    Device::reset();
    DPIUtil::deviceType.clear();
    DPIUtil::dpi = 160;
    QuorvelViewSkin::resetImagesForTests();
    Settings::reset();
}

SandboxApp::SandboxApp(const QSize& size)
{
    Device::setOsText(QStringLiteral("Android 14"));
    Device::setDpiClass(160);
    DPIUtil::deviceType = QStringLiteral("unset");
    // Device reports 160 while DPIUtil holds no usable density; a 160 left by resetAll() would
    // hide a start-up that never set it.
    DPIUtil::dpi = 0;
    QuorvelViewSkin::resetImagesForTests();
    UncaughtErrorReporter::instance()->clear();
    // Only the first living instance installs the handler. A second installation would return
    // recordWarning itself as the previous handler, and passing a message on would then recurse
    // without end.
    if (g_recorders++ == 0) {
        {
            const QMutexLocker lock(&g_warningsLock);
            g_warnings.clear();
        }
        g_passOn = qInstallMessageHandler(recordWarning);
    }
    engine = TestSupport::createEngine();
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    window->setColor(Qt::white);
}

SandboxApp::~SandboxApp()
{
    // The quit: the application, its window and engine, and what they left for later.
    delete app;
    // The application was given raw pointers to the window and engine, so it has to go before
    // them.
    app = nullptr;
    window.reset();
    engine.reset();
    // Objects handed to deleteLater() are destroyed now, while recording is still on, so warnings
    // from their destructors count too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (--g_recorders > 0)
        return;
    qInstallMessageHandler(g_passOn);
    g_passOn = nullptr;
    const QStringList printed = warnings();
    if (!printed.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("the application printed warnings:\n") + printed.join(QLatin1Char('\n'))),
                     __FILE__, __LINE__);
}

bool SandboxApp::start()
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return false;
    app = TestTabProject::create(engine.get(), window.get(), {});
    if (!app)
        return false;
    if (!QTest::qWaitFor([this] { return app->isApplicationComplete(); }, 10000 * TestSupport::timeScale()))
        return false;
    // Each tab has a navigator of its own, so the duration is set on all of them, once the
    // application is complete.
    for (int i = 0; i < app->tabCount(); ++i)
        app->navigatorAt(i)->setTransitionDuration(0);
    return true;
}
