#include "SandboxApp.h"

#include "SandboxProcess.h"
#include "TestSupport.h"
#include "app/AppConfig.h"
#include "app/Settings.h"
#include "app/TestTabProject.h"
#include "components/ConsentRecord.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "core/sql/SQLManager.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/QuorvelViewSkin.h"

#include <QTest>

void SandboxApp::useSandbox(const SandboxProcess& sandbox, const QString& dataDir)
{
    Settings::load();
    sandbox.applyToSettings();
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
    DPIUtil::dpi = 0;
    QuorvelViewSkin::resetImagesForTests();
    UncaughtErrorReporter::instance()->clear();
    engine = TestSupport::createEngine();
    window = std::make_unique<QQuickWindow>();
    window->resize(size);
    window->setColor(Qt::white);
}

SandboxApp::~SandboxApp() { delete app; }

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
    for (int i = 0; i < app->tabCount(); ++i)
        app->navigatorAt(i)->setTransitionDuration(0);
    return true;
}
