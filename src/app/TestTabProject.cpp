#include "app/TestTabProject.h"

#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/AppVersionCheck.h"
#include "core/app/GeolocationManager.h"
#include "core/app/NavigationData.h"
#include "core/app/SoftKeyboard.h"
#include "core/app/ViewNavigator.h"
#include "core/splashscreen/SplashScreen.h"
#include "core/sql/SQLManager.h"
#include "core/user/PendingBookings.h"
#include "core/web/StaticLoader.h"
#include "events/AlertEvent.h"
#include "events/NewReservationEvent.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RequestGate.h"
#include "platform/stage/StageOrientation.h"
#include "platform/style/SkinStyleSheet.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/HomeView.h"
#include "views/IReservationProcessView.h"
#include "views/PlaceholderTabView.h"
#include "views/QuorvelView.h"

#include <QFile>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <cmath>
#include <cstdio>

namespace {

// Zero in either of these means that the real duration applies.
int g_reservationTimeoutForTests = 0;
int g_geolocationStopDelayForTests = 0;

// Looks in the resources built into the program, not on disk, so a new screen counts only once it
// is part of the QML module.
bool layoutExists(const QString& screen)
{
    return QFile::exists(QStringLiteral(":/qt/qml/Quorvel/Screens/%1.qml").arg(screen));
}

} // namespace

// The position in this list is the tab's index everywhere else, including in m_navigators, so a
// change of order here must be matched in the layout.
const QList<TestTabProject::TabDefinition>& TestTabProject::tabDefinitions()
{
    static const QList<TabDefinition> tabs{
        {QStringLiteral("home"), QStringLiteral("Home"), QStringLiteral("tab_home_button"), QStringLiteral("HomeView")},
        {QStringLiteral("findMe"), QStringLiteral("Find Me"), QStringLiteral("tab_find_me_button"), QStringLiteral("FindMeView")},
        {QStringLiteral("locations"), QStringLiteral("Locations"), QStringLiteral("tab_locations_button"),
         QStringLiteral("AllLocationsView")},
        {QStringLiteral("deals"), QStringLiteral("Deals"), QStringLiteral("tab_deals_button"), QStringLiteral("DealsView")},
        {QStringLiteral("myProfile"), QStringLiteral("My Profile"), QStringLiteral("tab_my_profile_button"),
         QStringLiteral("MyProfileView")},
    };
    return tabs;
}

// An index out of range gives an empty name.
QString TestTabProject::firstViewOf(int tab)
{
    if (tab < 0 || tab >= tabCount())
        return {};
    const QString own = tabDefinitions().at(tab).firstView;
    return layoutExists(own) ? own : PLACEHOLDER_VIEW;
}

// ---- construction and the phases

TestTabProject::TestTabProject(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setTransformOrigin(TopLeft);
    // The application shrinks to the area the soft keyboard leaves free.
    SoftKeyboard::setResizeEnabled(true);
    connect(SoftKeyboard::instance(), &SoftKeyboard::resizeEnabledChanged, this, &TestTabProject::updateGeometry);
    if (QInputMethod* im = QGuiApplication::inputMethod()) {
        connect(im, &QInputMethod::visibleChanged, this, &TestTabProject::updateGeometry);
        connect(im, &QInputMethod::keyboardRectangleChanged, this, &TestTabProject::updateGeometry);
    }
    m_appActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            ErrorGuard::wrap([this](Qt::ApplicationState state) { onApplicationStateChanged(state); }));

    // One restartable stop: a second deactivation moves it, it never leaves a stray one.
    m_geolocationStop.setSingleShot(true);
    connect(&m_geolocationStop, &QTimer::timeout, this, [this] {
        ErrorGuard::run([this] {
            // A stop before the start's updates began: they begin, then park, as they would have.
            startPendingGeolocation();
            GeolocationManager::dispose();
        });
    });
}

TestTabProject::~TestTabProject()
{
    // The screens are destroyed by the item base after this: a search field that loses the
    // focus then switches the keyboard resizing back on, which must not reach this object.
    // The same holds for the input method (the soft keyboard closing with that field) and
    // the application state.
    disconnect(SoftKeyboard::instance(), nullptr, this, nullptr);
    if (QInputMethod* im = QGuiApplication::inputMethod())
        disconnect(im, nullptr, this, nullptr);
    // The application object can already be gone when this item is destroyed late.
    if (qGuiApp) {
        disconnect(qGuiApp, nullptr, this, nullptr);
        qGuiApp->removeEventFilter(this);
    }
}

QObject* TestTabProject::preloadLayouts(QQmlEngine* engine)
{
    // In the order the build needs them (the loader reads one after the other): the
    // application, its tab bar, the first tab's first screen and that screen's skins.
    QList<QUrl> urls{QUrl(LAYOUT_URL), SkinStyleSheet::skinUrl(QStringLiteral("TabBar"), QString()),
                     ViewNavigator::layoutUrl(firstViewOf(0))};
    if (firstViewOf(0) == u"HomeView")
        urls += HomeView::skinUrls();
    auto* holder = new QObject(engine);
    for (const QUrl& url : urls)
        new QQmlComponent(engine, url, QQmlComponent::Asynchronous, holder);
    return holder;
}

TestTabProject* TestTabProject::create(QQmlEngine* engine, QQuickWindow* window,
                                       const std::function<void(TestTabProject*)>& beforeCompletion)
{
    // The layouts' errors go where every other error goes: the "Exception occurred" alert.
    UncaughtErrorReporter::instance()->watch(engine);
    QQmlComponent component(engine, QUrl(LAYOUT_URL), QQmlComponent::PreferSynchronous);
    QObject* object = component.beginCreate(engine->rootContext());
    auto* app = qobject_cast<TestTabProject*>(object);
    if (!app) {
        std::fprintf(stderr, "The application cannot be built: %s\n", qPrintable(component.errorString()));
        if (object) {
            component.completeCreate();
            delete object;
        }
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(app, QQmlEngine::CppOwnership);
    // The density rules and the pickers read the application's width from its window.
    Device::setAppWindow(window);
    app->setParentItem(window->contentItem());
    if (beforeCompletion)
        beforeCompletion(app);
    component.completeCreate();
    if (component.isError())
        std::fprintf(stderr, "The application was built with errors: %s\n", qPrintable(component.errorString()));
    return app;
}

SplashScreen* TestTabProject::createSplashScreen(QQuickWindow* window)
{
    auto* splash = new SplashScreen;
    splash->setSplashScreenScaleMode(SPLASH_SCREEN_SCALE_MODE);
    QQuickItem* area = window->contentItem();
    splash->setSize(area->size());
    // Added after construction, so that the splash sees itself arrive on the stage.
    splash->setParentItem(area);
    // The splash is the receiver of both connections, so they end with it and the captured pointer
    // is not used after its deletion.
    connect(area, &QQuickItem::widthChanged, splash, [splash, area] { splash->setWidth(area->width()); });
    connect(area, &QQuickItem::heightChanged, splash, [splash, area] { splash->setHeight(area->height()); });
    return splash;
}

// Each phase does its own work before its signal is sent, so a listener finds the values already
// set.
void TestTabProject::classBegin()
{
    QQuickItem::classBegin();
    onPreinitialize();
    emit preinitialize();
    onAppInitialization();
    emit initialize();
}

void TestTabProject::onPreinitialize() { DPIUtil::deviceType = Device::osText().toLower(); }

void TestTabProject::onAppInitialization()
{
    _defaultScale = true;
    DPIUtil::dpi = Device::dpiClass();
    updateTabs();
    // Every key press of the application passes here first (the Ctrl+Z toggle).
    qApp->installEventFilter(this);

    // Loading the positioning plug-in is not needed for the first frame: the updates start
    // with the start's requests, after it (at once when nothing holds the requests).
    m_geolocationPending = true;
    RequestGate::run(this, [this] { startPendingGeolocation(); });
    StaticLoader::loadAllLocations();

    connect(this, &TestTabProject::bubblingEvent, this,
            ErrorGuard::wrap([this](const QString& type, const QVariant&, QuorvelView*) { onBubblingEvent(type); }));
}

// The order matters: the size is set before the first screen is built, the tabs exist before the
// version check may open an alert over them, and m_creationComplete must be true before
// scheduleApplicationComplete() tests it.
void TestTabProject::componentComplete()
{
    QQuickItem::componentComplete();
    updateGeometry();
    setUpTabs();
    onCreationComplete();
    m_creationComplete = true;
    emit creationComplete();
    scheduleApplicationComplete();
}

void TestTabProject::setUpTabs()
{
    // A mismatch is reported but does not stop the start; the loop below covers only indexes that
    // both lists have.
    if (m_navigators.size() != tabCount())
        UncaughtErrorReporter::instance()->report(
            QStringLiteral("The application's layout has %1 tab stacks instead of %2").arg(m_navigators.size()).arg(tabCount()));
    for (int i = 0; i < m_navigators.size() && i < tabCount(); ++i)
        if (ViewNavigator* nav = m_navigators.at(i))
            nav->setActive(i == m_selectedIndex);
    // A tab selected before this point was not started by setSelectedIndex(), so the current one
    // is started here.
    startTab(m_selectedIndex);
}

// A tab's stack gets its first screen when the tab is shown for the first time, so that the
// start builds (and draws, and lets make its requests) only the screen the customer sees.
void TestTabProject::startTab(int index)
{
    ViewNavigator* nav = navigatorAt(index);
    // A first view that is already named marks a started tab, so calling this on every selection
    // does not rebuild anything.
    if (!nav || !nav->firstView().isEmpty())
        return;
    const QString first = firstViewOf(index);
    if (first == PLACEHOLDER_VIEW) {
        // The placeholder serves several tabs and learns from this data which label to show. The
        // navigator owns the data as its parent, and receives it before the first view is named.
        auto* data = new NavigationData(nav);
        data->set(PlaceholderTabView::TAB_NAME, tabDefinitions().at(index).label);
        nav->setFirstViewData(data);
    }
    nav->setFirstView(first);
}

void TestTabProject::updateTabs()
{
    QVariantList tabs;
    for (const TabDefinition& tab : tabDefinitions())
        tabs.append(QVariantMap{{QStringLiteral("name"), tab.name},
                                {QStringLiteral("label"), tab.label},
                                {QStringLiteral("icon"), DPIUtil::imageSource(QStringLiteral("app"), tab.icon, {160, 320})}});
    if (tabs == m_tabs)
        return;
    m_tabs = tabs;
    emit tabsChanged();
}

void TestTabProject::onCreationComplete()
{
    m_tabBarHeight = DPIUtil::getDPIValue({65, 100, 130});
    emit tabBarHeightChanged();
    // The icons' pictures by the same rule and at the same moment as the bar's height: a
    // window 768 wide, known only now, takes the iPad's 320-dpi pictures with its sizes.
    updateTabs();
    checkVersion();
}

void TestTabProject::scheduleApplicationComplete()
{
    // Called both when creation completes and when the item enters a window, because either can
    // come last. With create() the window comes first and the call from componentComplete()
    // succeeds; an item built without a window is scheduled later by itemChange(). The flag keeps
    // it to one run.
    if (m_applicationCompleteScheduled || !m_creationComplete || !window())
        return;
    m_applicationCompleteScheduled = true;
    // Waits for the event loop, so creation has fully returned first. isApplicationComplete()
    // turns true after the handler and before the signal.
    ErrorGuard::later(this, [this] {
        onApplicationCompleteHandler();
        m_applicationComplete = true;
        emit applicationComplete();
    });
}

void TestTabProject::onApplicationCompleteHandler()
{
    QQuickWindow* stage = window();
    if (!stage)
        return;
    if (StageOrientation* orientation = StageOrientation::of(stage); orientation->autoOrients())
        orientation->addChangingHandler(this, StageOrientation::PORTRAIT_LOCK_PRIORITY, &StageOrientation::keepPortrait);
    // The back key of this window from now on (the application's key filter sees each key
    // before the window and its items do).
    m_backKeyWindow = stage;
    CustomAlertPopUp::attachUncaughtErrorAlert(this);
    tellPendingBookings();
    connect(this, &TestTabProject::indexChanging, this, &TestTabProject::onIndexChanging, Qt::UniqueConnection);
    m_sql = SQLManager::getInstance();
}

void TestTabProject::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged) {
        if (QQuickItem* parent = parentItem()) {
            connect(parent, &QQuickItem::widthChanged, this, &TestTabProject::updateGeometry, Qt::UniqueConnection);
            connect(parent, &QQuickItem::heightChanged, this, &TestTabProject::updateGeometry, Qt::UniqueConnection);
        }
        updateGeometry();
    } else if (change == ItemSceneChange && value.window) {
        Device::setAppWindow(value.window);
        scheduleApplicationComplete();
    }
}

// Without a parent the size stays as it was.
void TestTabProject::updateGeometry()
{
    QQuickItem* parent = parentItem();
    if (!parent)
        return;
    qreal keyboard = 0;
    // With resizing switched off the keyboard covers the lower part of the screen instead of
    // shrinking it.
    if (QInputMethod* im = QGuiApplication::inputMethod(); SoftKeyboard::resizeEnabled() && im && im->isVisible())
        keyboard = im->keyboardRectangle().height();
    // A parent 480 high with a keyboard of 200 leaves 280; a keyboard taller than the parent
    // leaves 0, not a negative height.
    setSize(QSizeF(parent->width(), std::max<qreal>(0, parent->height() - keyboard)));
}

// ---- tabs

QQmlListProperty<QObject> TestTabProject::navigators()
{
    return QQmlListProperty<QObject>(this, nullptr, &TestTabProject::navigatorAppend, &TestTabProject::navigatorCount,
                                           &TestTabProject::navigatorAtList, &TestTabProject::navigatorClear);
}

// A rejected object takes no place, so later stacks move down: if the third of five is refused,
// the fourth gets index 2 and setUpTabs() reports 4 stacks instead of 5.
void TestTabProject::navigatorAppend(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* app = static_cast<TestTabProject*>(list->object);
    auto* navigator = qobject_cast<ViewNavigator*>(object);
    if (!navigator) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("A tab stack of the application is not a ViewNavigator"));
        return;
    }
    app->m_navigators.append(navigator);
    // Signal to signal: the event is sent on unchanged, with its type, detail and view.
    connect(navigator, &ViewNavigator::bubblingEvent, app, &TestTabProject::bubblingEvent);
}

qsizetype TestTabProject::navigatorCount(QQmlListProperty<QObject>* list)
{
    return static_cast<TestTabProject*>(list->object)->m_navigators.size();
}

// Gives null for an index outside the list as well as for a stack that has been destroyed.
QObject* TestTabProject::navigatorAtList(QQmlListProperty<QObject>* list, qsizetype index)
{
    return static_cast<TestTabProject*>(list->object)->m_navigators.value(index);
}

// The stacks are given once, by the layout, before the tabs are set up.
void TestTabProject::navigatorClear(QQmlListProperty<QObject>* list)
{
    auto* app = static_cast<TestTabProject*>(list->object);
    // Disconnected first, because a stack that outlives its place in the list would otherwise
    // still send events here.
    for (const QPointer<ViewNavigator>& nav : std::as_const(app->m_navigators))
        if (nav)
            disconnect(nav, &ViewNavigator::bubblingEvent, app, &TestTabProject::bubblingEvent);
    app->m_navigators.clear();
}

// Null has two causes, an index out of range or a destroyed stack, so callers test the result.
ViewNavigator* TestTabProject::navigatorAt(int index) const
{
    return index >= 0 && index < m_navigators.size() ? m_navigators.at(index).data() : nullptr;
}

QuorvelView* TestTabProject::activeView() const
{
    ViewNavigator* nav = selectedNavigator();
    return nav ? nav->activeView() : nullptr;
}

void TestTabProject::setSelectedIndex(int index)
{
    // The upper limit is the number of stacks present, not the number of tab definitions, so no
    // index is accepted before the stacks are given.
    if (index == m_selectedIndex || index < 0 || index >= m_navigators.size())
        return;
    const int from = m_selectedIndex;
    // Sent while m_selectedIndex still holds the old tab. onIndexChanging() uses this moment to
    // reset the chosen stack before it becomes active.
    emit indexChanging(from, index);
    if (ViewNavigator* old = navigatorAt(from))
        old->setActive(false);
    m_selectedIndex = index;
    if (ViewNavigator* chosen = navigatorAt(index))
        chosen->setActive(true);
    // Before creation completes, starting the tab is left to setUpTabs().
    if (m_creationComplete)
        startTab(index);
    // Comes last, so listeners find the new tab active and, after start-up, with its first screen
    // requested.
    emit selectedIndexChanged();
}

// With tab 0 selected, a tap on 2 switches to it, and a second tap on 2 returns that stack to its
// first screen.
void TestTabProject::selectTab(int index)
{
    ErrorGuard::run([&] {
        if (index != m_selectedIndex) {
            setSelectedIndex(index);
        } else if (ViewNavigator* nav = selectedNavigator()) {
            nav->popToFirstView();
        }
    });
}

// For a tab that was not shown before, the stack is still empty here, since startTab() runs later
// in setSelectedIndex().
void TestTabProject::onIndexChanging(int, int to)
{
    if (ViewNavigator* chosen = navigatorAt(to))
        chosen->popToFirstView();
}

// ---- keys

// Installed once on the application: every key event reaches it first, with the window it
// is sent to (the items that get it later are other receivers and are not looked at).
bool TestTabProject::eventFilter(QObject* watched, QEvent* event)
{
    // Without the window test one press would be seen again for each item it is delivered to, and
    // two toggles would cancel each other. The press is not consumed, so the focused item still
    // receives it.
    if (event->type() == QEvent::KeyPress && qobject_cast<QWindow*>(watched)) {
        ErrorGuard::run([&] { onKeyDown(static_cast<QKeyEvent*>(event)); });
    } else if (event->type() == QEvent::KeyRelease && watched == m_backKeyWindow.data()) {
        // m_backKeyWindow is null until the application is complete, so earlier releases go on to
        // their receiver untouched.
        bool handled = false;
        ErrorGuard::run([&] { handled = onKeyUp(static_cast<QKeyEvent*>(event)); });
        return handled;
    }
    return QQuickItem::eventFilter(watched, event);
}

void TestTabProject::onKeyDown(QKeyEvent* event)
{
    // Auto-repeat is ignored, as holding the keys would otherwise flip the scale again and again.
    if (event->key() != Qt::Key_Z || !(event->modifiers() & Qt::ControlModifier) || event->isAutoRepeat())
        return;
    // Uses the flag before it is flipped: the first press gives 0.5 and the next one 1.0.
    setScale(_defaultScale ? 0.5 : 1.0);
    _defaultScale = !_defaultScale;
    emit defaultScaleChanged();
}

// The result tells eventFilter() whether to stop the event. With no active screen the key goes on
// to the platform's own handling.
bool TestTabProject::onKeyUp(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Back)
        return false;
    QuorvelView* view = activeView();
    if (!view)
        return false;
    // Consumed: no other back handling (the platform's leaving the app) acts on this press.
    event->accept();
    view->goBack();
    return true;
}

// ---- background

void TestTabProject::onApplicationStateChanged(Qt::ApplicationState state)
{
    const bool active = state == Qt::ApplicationActive;
    // All states other than active count as one, so a step from inactive to suspended does not
    // restart the stop delay.
    if (active == m_appActive)
        return;
    m_appActive = active;
    if (active)
        onAppActivated();
    else
        onAppDeactivate();
}

void TestTabProject::onAppDeactivate()
{
    // start() on a running timer begins the delay anew, so at most one stop is pending.
    m_geolocationStop.start(geolocationStopDelay());
}

void TestTabProject::onAppActivated()
{
    m_geolocationStop.stop();
    m_geolocationPending = false;
    GeolocationManager::init();
}

void TestTabProject::startPendingGeolocation()
{
    if (!m_geolocationPending)
        return;
    m_geolocationPending = false;
    GeolocationManager::init();
}

int TestTabProject::lastId() const { return m_geolocationStop.isActive() ? m_geolocationStop.timerId() : -1; }

// A negative value becomes 0 and so restores the real delay.
void TestTabProject::setGeolocationStopDelayForTests(int ms) { g_geolocationStopDelayForTests = std::max(0, ms); }

int TestTabProject::geolocationStopDelay()
{
    return g_geolocationStopDelayForTests > 0 ? g_geolocationStopDelayForTests : GEOLOCATION_STOP_DELAY;
}

// ---- reservation session

void TestTabProject::setReservationTimeoutForTests(int ms) { g_reservationTimeoutForTests = std::max(0, ms); }

int TestTabProject::reservationTimeout()
{
    return g_reservationTimeoutForTests > 0 ? g_reservationTimeoutForTests : NEW_RESERVATION_TIMEOUT;
}

// Other event types pass without effect here.
void TestTabProject::onBubblingEvent(const QString& type)
{
    if (type == NewReservationEvent::NEW_RESERVATION_STARTED)
        onNewReservationStarted();
    else if (type == NewReservationEvent::NEW_RESERVATION_COMPLETED)
        onNewReservationCompleted();
}

void TestTabProject::onNewReservationStarted() { initiateNewReservationSession(); }

void TestTabProject::initiateNewReservationSession()
{
    // Ends the session still running, so there is one timer and the new start gets the full time:
    // a session restarted after 5 minutes runs out 17 minutes after the first start.
    onNewReservationCompleted();
    _reservatonTimer = new QTimer(this);
    _reservatonTimer->setSingleShot(true);
    // The length is read here, so a change for tests applies from the next session, not to the
    // running one.
    _reservatonTimer->setInterval(reservationTimeout());
    connect(_reservatonTimer, &QTimer::timeout, this, [this] { ErrorGuard::run([this] { onNewReservationTimer(); }); });
    _reservatonTimer->start();
}

// Does nothing without a session, which lets the start, the completion and the timeout all call
// it.
void TestTabProject::onNewReservationCompleted()
{
    if (!_reservatonTimer)
        return;
    QTimer* timer = _reservatonTimer;
    // Cleared first, so reservationTimer() reports no session from here on.
    _reservatonTimer = nullptr;
    timer->disconnect(this);
    timer->stop();
    // Deleted later because this can run inside the timer's own timeout signal, where deleting the
    // sender at once would be an error.
    timer->deleteLater();
}

qreal TestTabProject::alertTextSize() { return AppVersionCheck::alertTextSize(); }

// The phone numbers are read at each call, so a forced setting shows in the next text.
QString TestTabProject::reservationTimeoutText()
{
    return QStringLiteral("We are sorry, but your rate shop is no longer valid. We apologize for any inconvenience this "
                          "has caused. Please try again.")
        + QStringLiteral("\n\n") + QStringLiteral("Need help with a reservation?") + QStringLiteral("\n")
        + QStringLiteral("Call ") + Settings::value(QStringLiteral("reservations_phone_domestic"))
        + QStringLiteral(" within the United States or Canada or ")
        + Settings::value(QStringLiteral("reservations_phone_international"))
        + QStringLiteral(" outside the United States and Canada.");
}

void TestTabProject::onNewReservationTimer()
{
    // The session ends whether or not an alert follows. On a screen that is no booking step it
    // ends without a message.
    onNewReservationCompleted();
    if (!IReservationProcessView::of(activeView()))
        return;
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(RESERVATION_TIMEOUT_TITLE);
    alert->setContent(reservationTimeoutText());
    alert->setFontNumber(alertTextSize());
    connect(alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent*) { onNewReservationTimeoutAlertClosed(); });
    // An alert that did not open will not be closed by the customer, so it is removed here.
    if (!alert->open(this))
        alert->deleteLater();
}

void TestTabProject::onNewReservationTimeoutAlertClosed()
{
    // The screen shown now, which may not be the one shown when the alert opened.
    if (IReservationProcessView* step = IReservationProcessView::of(activeView()))
        step->returnToFirstStep();
}

// ---- version check

QString TestTabProject::appVersion() { return AppVersionCheck::appVersion(); }

double TestTabProject::versionNumber(const QString& version) { return AppVersionCheck::versionNumber(version); }

bool TestTabProject::isOutdated(const QString& appVersion, const QString& serviceVersion)
{
    return AppVersionCheck::isOutdated(appVersion, serviceVersion);
}

QString TestTabProject::outdatedVersionText() { return AppVersionCheck::outdatedVersionText(); }

void TestTabProject::checkVersion()
{
    const std::optional<QString> service = StaticLoader::sitecoreAppVersion();
    // Without a version from the service there is nothing to compare, and the start goes on
    // without an alert.
    if (!service || !isOutdated(appVersion(), *service))
        return;
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(QString());
    alert->setContent(outdatedVersionText());
    alert->setFontNumber(alertTextSize());
    // Closing this alert leads to onAlertClosed(), so an outdated application cannot be used
    // further once the message is shown.
    connect(alert, &CustomAlertPopUp::alertClosed, this, &TestTabProject::onAlertClosed);
    if (!alert->open(this))
        alert->deleteLater();
}

// Exit code 0 reports a normal end.
void TestTabProject::onAlertClosed(AlertEvent*) { Device::exitApp(0); }

void TestTabProject::tellPendingBookings()
{
    // Nothing of this run can be in flight yet: every booking recorded belongs to a run that
    // ended before its reply was handled, so the service may have booked the car.
    const QStringList pending = PendingBookings::keys();
    if (pending.isEmpty())
        return;
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(QStringLiteral("Error"));
    alert->setContent(ReservationReplies::bookPendingAtStartMessage());
    connect(alert, &CustomAlertPopUp::alertClosed, this, [pending](AlertEvent*) {
        for (const QString& key : pending)
            PendingBookings::remove(key);
    });
    if (!alert->open(this))
        alert->deleteLater();
}
