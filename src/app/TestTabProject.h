#pragma once

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QTimer>
#include <QVariantList>
#include <functional>

class AlertEvent;
class QKeyEvent;
class QQmlEngine;
class QQuickWindow;
class QuorvelView;
class SplashScreen;
class SQLManager;
class ViewNavigator;
Q_MOC_INCLUDE("core/app/ViewNavigator.h")
Q_MOC_INCLUDE("views/QuorvelView.h")

// The application object: five tabs, each a stack of screens, and everything that applies to
// all screens at once. Its layout is src/qml/TestTabProject.qml (the five TabStacks and the
// tab bar); create it with TestTabProject::create, which puts it into a window before its
// creation completes.
//
// Start-up, in this order:
//   construction        soft-keyboard resizing on; activation handlers registered
//   preinitialize       DPIUtil::deviceType = the lower-cased operating-system text
//   initialize          _defaultScale = true; DPIUtil::dpi = the density class; the Ctrl+Z
//                       listener; GeolocationManager::init; StaticLoader::loadAllLocations;
//                       the reservation-session listeners
//   (the first screens of the five tabs are built)
//   creationComplete    tab-bar height 65 / 100 / 130 by density; the start-up version check
//   applicationComplete (from the event loop, once in a window) the portrait lock, the back
//                       key routed to the selected tab's screen, the "Exception occurred"
//                       alert, the tab reset, SQLManager::getInstance
// The first two run when QML begins the object (classBegin), before any child, screen or
// skin exists, since the density rules read those values.
//
// Tabs: tabDefinitions() in their fixed order. A tab's first screen is the layout named
// there (HomeView, FindMeView, ...) as soon as src/qml/<name>.qml exists; until then the tab
// shows a PlaceholderTabView with the tab's name. The selected tab's first screen is built
// before creationComplete; every other tab's when that tab is first chosen (its stack is
// empty until then).
//
// Reservation session: a bubbling "newReservationStarted" from any screen (re)starts the one
// session timer of NEW_RESERVATION_TIMEOUT ms; "newReservationCompleted" stops it. When it
// fires over a booking step (IReservationProcessView) the "Reservation timeout" alert opens;
// closing it calls returnToFirstStep of the step shown at that moment.
//
// Background: the position stops GEOLOCATION_STOP_DELAY ms after the application is left,
// unless it comes back first; every activation starts it again.
class TestTabProject : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    // The five tab stacks (ViewNavigators), in the tabs' order.
    Q_PROPERTY(QQmlListProperty<QObject> navigators READ navigators)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(qreal tabBarHeight READ tabBarHeight NOTIFY tabBarHeightChanged)
    // One map per tab: name, label, icon (an image address).
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY tabsChanged)
    Q_PROPERTY(bool defaultScale READ defaultScale NOTIFY defaultScaleChanged)
public:
    static constexpr int NEW_RESERVATION_TIMEOUT = 12 * 60 * 1000;
    static constexpr int GEOLOCATION_STOP_DELAY = 2500;
    static inline const QString RESERVATION_TIMEOUT_TITLE = QStringLiteral("Reservation timeout");
    static inline const QString SPLASH_SCREEN_SCALE_MODE = QStringLiteral("zoom");
    static inline const QString LAYOUT_URL = QStringLiteral("qrc:/qt/qml/Quorvel/Screens/TestTabProject.qml");

    struct TabDefinition {
        QString name;      // objectName part of the tab button: "tab_" + name
        QString label;     // shown under the icon
        QString icon;      // image name in src/skins/app (160 and 320 dpi)
        QString firstView; // the screen the tab starts with
    };
    static const QList<TabDefinition>& tabDefinitions();
    static int tabCount() { return int(tabDefinitions().size()); }
    // The tab's first screen: its own when its layout exists, else "PlaceholderTabView".
    static QString firstViewOf(int tab);
    static inline const QString PLACEHOLDER_VIEW = QStringLiteral("PlaceholderTabView");

    explicit TestTabProject(QQuickItem* parent = nullptr);
    ~TestTabProject() override;

    // Starts reading the application's layout and the first tab's first screen, with the types
    // they use, on the engine's loader thread while the window and the splash come up; create()
    // then finds them read. The returned object holds them: delete it once the app is built.
    static QObject* preloadLayouts(QQmlEngine* engine);

    // Builds the application from its layout into `window` (filling it). `beforeCompletion`
    // runs after preinitialize and initialize, before the first screens and creationComplete.
    // Null when the layout cannot be built (the errors are printed).
    static TestTabProject* create(QQmlEngine* engine, QQuickWindow* window,
                                  const std::function<void(TestTabProject*)>& beforeCompletion = {});
    // The splash screen over the whole window, in the application's scale mode.
    static SplashScreen* createSplashScreen(QQuickWindow* window);

    QQmlListProperty<QObject> navigators();
    ViewNavigator* navigatorAt(int index) const;
    int selectedIndex() const { return m_selectedIndex; }
    // Changes the selected tab (the tab being chosen returns to its first screen once the
    // application is complete); nothing for the selected tab or an index out of range.
    void setSelectedIndex(int index);
    ViewNavigator* selectedNavigator() const { return navigatorAt(m_selectedIndex); }
    // The shown screen of the selected tab.
    QuorvelView* activeView() const;
    // A tap on a tab button: another tab is selected; the selected one returns to its first screen.
    Q_INVOKABLE void selectTab(int index);

    qreal tabBarHeight() const { return m_tabBarHeight; }
    QVariantList tabs() const { return m_tabs; }
    bool defaultScale() const { return _defaultScale; }
    bool isCreationComplete() const { return m_creationComplete; }
    bool isApplicationComplete() const { return m_applicationComplete; }
    // The reservations database, from applicationComplete on.
    SQLManager* sql() const { return m_sql; }

    // The running session timer, or null.
    QTimer* reservationTimer() const { return _reservatonTimer; }
    // Tests only: the session length in ms (0 restores NEW_RESERVATION_TIMEOUT) and the delay
    // of the geolocation stop (0 restores GEOLOCATION_STOP_DELAY).
    static void setReservationTimeoutForTests(int ms);
    static int reservationTimeout();
    static void setGeolocationStopDelayForTests(int ms);
    static int geolocationStopDelay();
    // The identifier of the pending geolocation stop, -1 when none is pending.
    int lastId() const;

    // The version rule: the last two characters (the whole text when shorter) read as a
    // number; blanks around are ignored, "" reads 0, ".9" reads 0.9, anything that is no
    // number is not-a-number.
    static double versionNumber(const QString& version);
    // True when the app's number is smaller than the service's (never with a not-a-number).
    static bool isOutdated(const QString& appVersion, const QString& serviceVersion);
    // The application's version number (setting app_version).
    static QString appVersion();
    static QString outdatedVersionText();
    static QString reservationTimeoutText();
    static qreal alertTextSize();

    // Activation handlers (the platform's application state calls them).
    void onAppActivated();
    // Starts the location updates asked for at the start, if they have not started yet.
    void startPendingGeolocation();
    void onAppDeactivate();

signals:
    void selectedIndexChanged();
    void tabBarHeightChanged();
    void tabsChanged();
    void defaultScaleChanged();
    void preinitialize();
    void initialize();
    void creationComplete();
    void applicationComplete();
    // The selected tab is about to change from `from` to `to`.
    void indexChanging(int from, int to);
    // A bubbling event of a screen of any tab, handed on to the application.
    void bubblingEvent(const QString& type, const QVariant& detail, QuorvelView* view);

protected:
    void classBegin() override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onPreinitialize();
    void onAppInitialization();
    void setUpTabs();
    void startTab(int index);
    void onCreationComplete();
    // The five tabs' names, labels and icon pictures for the density rule in force.
    void updateTabs();
    void scheduleApplicationComplete();
    void onApplicationCompleteHandler();
    void onKeyDown(QKeyEvent* event);
    bool onKeyUp(QKeyEvent* event);
    void onIndexChanging(int from, int to);
    void onApplicationStateChanged(Qt::ApplicationState state);
    void updateGeometry();

    void onBubblingEvent(const QString& type);
    void onNewReservationStarted();
    void initiateNewReservationSession();
    void onNewReservationCompleted();
    void onNewReservationTimer();
    void onNewReservationTimeoutAlertClosed();
    void checkVersion();
    void onAlertClosed(AlertEvent* event);
    // Bookings still in flight when the last run ended: told once, forgotten when closed.
    void tellPendingBookings();

    static void navigatorAppend(QQmlListProperty<QObject>* list, QObject* navigator);
    static qsizetype navigatorCount(QQmlListProperty<QObject>* list);
    static QObject* navigatorAtList(QQmlListProperty<QObject>* list, qsizetype index);
    static void navigatorClear(QQmlListProperty<QObject>* list);

    QList<QPointer<ViewNavigator>> m_navigators;
    int m_selectedIndex = 0;
    qreal m_tabBarHeight = 0;
    QVariantList m_tabs;
    bool _defaultScale = true;
    bool m_creationComplete = false;
    bool m_applicationCompleteScheduled = false;
    bool m_applicationComplete = false;
    bool m_appActive = false;
    // The start's location updates wait for its first frame (they load the positioning plug-in).
    bool m_geolocationPending = false;
    QPointer<QQuickWindow> m_backKeyWindow;
    SQLManager* m_sql = nullptr;
    QTimer* _reservatonTimer = nullptr;
    QTimer m_geolocationStop;
};
