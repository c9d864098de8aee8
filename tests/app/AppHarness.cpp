/*
 * Builds the application in a window for one test and takes it down again. The constructor resets
 * process-wide state, installs the fakes, then creates engine, window and application in that
 * order; the destructor starts with the application. Because settings, loaders and the position
 * source are static, two harnesses must not be alive at once. The push and key helpers settle the
 * window after acting, tap before it.
 */
#include "AppHarness.h"

#include "TestSupport.h"
#include "WindowItems.h"
#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/GeolocationManager.h"
#include "core/app/NavigationData.h"
#include "core/app/PopUpManager.h"
#include "core/app/SoftKeyboard.h"
#include "core/sql/SQLManager.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "views/QuorvelViewSkin.h"

#include <QGeoCoordinate>
#include <QTest>

void FakePositionSource::deliver(double latitude, double longitude)
{
    // Emitted whether or not updates were started, so a test can check that a parked manager
    // ignores it. The timestamp is needed for a valid position.
    emit positionUpdated(QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTime()));
}

void StepView::returnToFirstStep()
{
    ++returns;
    // With four screens on the stack and a popCount of 3, one remains.
    navigator()->popViews(navigationData() ? navigationData()->number(QStringLiteral("popCount"), 1) : 1);
}

void AppHarness::registerTestTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterType<StepView>("QuorvelAppTest", 1, 0, "StepView");
}

QString AppHarness::layout(const QString& name)
{
    return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/qml/") + name + QStringLiteral(".qml")).toString();
}

AppHarness::AppHarness() : AppHarness(Options{}) {}

AppHarness::AppHarness(const Options& options) : m_options(options)
{
    registerTestTypes();
    UncaughtErrorReporter::instance()->clear();
    Settings::setValue(QStringLiteral("data_dir"), data.path());
    Device::setOsText(options.os);
    Device::setDpiClass(options.dpi);
    // What the application must set itself.
    DPIUtil::deviceType = QStringLiteral("unset");
    DPIUtil::dpi = 0;
    QuorvelViewSkin::resetImagesForTests();
    SoftKeyboard::setResizeEnabled(false);
    StaticLoader::reset();
    StaticStore::clear();
    GeolocationManager::reset();
    // last stays null until the manager first asks for a source. The parent owns the source; last
    // only borrows it.
    GeolocationManager::setSourceFactory([](QObject* parent) {
        FakePositionSource::last = new FakePositionSource(parent);
        return FakePositionSource::last;
    });
    StepView::returns = 0;

    fake = FakeServiceTransport::install();
    // Runs after the resets above, so what a script loads into StaticLoader is still there when
    // the application is built.
    if (options.script)
        options.script(*fake);

    engine = TestSupport::createEngine();
    window = std::make_unique<QQuickWindow>();
    window->resize(options.size);
    window->setColor(Qt::white);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("AppHarness: the window was not exposed");
    app = TestTabProject::create(engine.get(), window.get(), options.beforeCompletion);
    if (!app)
        qFatal("AppHarness: the application cannot be built");
    for (int i = 0; i < app->tabCount(); ++i)
        if (ViewNavigator* nav = app->navigatorAt(i))
            nav->setTransitionDuration(0);
    if (options.complete) {
        // A timeout only warns, and the test goes on with an incomplete application.
        if (!QTest::qWaitFor([this] { return app->isApplicationComplete(); }, 5000))
            qWarning("AppHarness: the application did not complete");
        settle();
    }
}

AppHarness::~AppHarness()
{
    delete app;
    app = nullptr;
    window.reset();
    // Objects waiting in deleteLater go now, while the engine still exists; the second pass takes
    // those left by the engine's own end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SQLManager::releaseInstance();
    AuthenticationUtil::setTransport(nullptr);
    fake.reset();
    StaticLoader::reset();
    StaticStore::clear();
    GeolocationManager::reset();
    FakePositionSource::last = nullptr;
    // Zero brings back the real lengths, 720,000 ms here and 2,500 ms below. Tests set theirs
    // before building a harness, so the constructor must not touch them.
    TestTabProject::setReservationTimeoutForTests(0);
    TestTabProject::setGeolocationStopDelayForTests(0);
    Device::reset();
    DPIUtil::deviceType.clear();
    DPIUtil::dpi = 160;
    QuorvelViewSkin::resetImagesForTests();
    // Not done in the constructor, since tests may store values such as app_version beforehand.
    Settings::reset();
    UncaughtErrorReporter::instance()->clear();
}

// tabIndex must belong to a tab that has a navigator.
QuorvelView* AppHarness::push(int tabIndex, const QString& screen, int popCount)
{
    auto* data = new NavigationData;
    data->set(QStringLiteral("popCount"), popCount);
    QuorvelView* view = tab(tabIndex)->pushView(screen, data);
    settle();
    return view;
}

bool AppHarness::keyUp(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyRelease, key, modifiers);
    // Key events start out accepted; cleared, the flag turns true only if a receiver takes the
    // key.
    event.setAccepted(false);
    QCoreApplication::sendEvent(window.get(), &event);
    settle();
    return event.isAccepted();
}

bool AppHarness::keyDown(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    event.setAccepted(false);
    QCoreApplication::sendEvent(window.get(), &event);
    settle();
    return event.isAccepted();
}

QQuickItem* AppHarness::find(const QString& objectName) const
{
    return WindowItems::shown(window.get(), objectName).value(0);
}

QList<QQuickItem*> AppHarness::openAlerts() const
{
    QList<QQuickItem*> alerts;
    // Other kinds of pop-up, and alerts no longer open, are left out.
    for (QQuickItem* popup : PopUpManager::popUps(window.get()))
        if (auto* alert = qobject_cast<CustomAlertPopUp*>(popup); alert && alert->isOpen())
            alerts.append(alert);
    return alerts;
}

bool AppHarness::tap(const QString& objectName)
{
    settle();
    // The topmost one: the last in paint order.
    const QList<QQuickItem*> items = WindowItems::shown(window.get(), objectName);
    return !items.isEmpty() && WindowItems::tap(window.get(), items.constLast());
}

void AppHarness::settle(int ms)
{
    WindowItems::settle(window.get(), ms);
}

QString AppHarness::saveScreenshot(const QString& name)
{
    return WindowItems::saveScreenshot(window.get(), name);
}
