#include "AppHarness.h"

#include "config/Settings.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/NextFrame.h"
#include "core/app/SoftKeyboard.h"
#include "core/splashscreen/SplashScreen.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/stage/StageOrientation.h"
#include "utils/AuthenticationUtil.h"
#include "views/PlaceholderTabView.h"
#include "views/QuorvelViewSkin.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QtTest>

namespace {

// The app's clock in the start-up cases that set it: 2031-06-16 10:00 UTC.
constexpr qint64 kStartUpMs = 1939370400000;

// Sees the key events that the window itself goes on to deliver to its items.
class KeyProbe : public QObject {
public:
    int releases = 0;
    int presses = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyRelease)
            ++releases;
        else if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

QList<int> lengths(const AppHarness& h)
{
    QList<int> out;
    for (int i = 0; i < h.app->tabCount(); ++i)
        out.append(h.tab(i)->length());
    return out;
}

} // namespace

class TestShell : public QObject {
    Q_OBJECT
private slots:
    // The start-up builds the application after the splash's first frame and reports the
    // home tab's first frame: once each, even when a threaded render loop swaps several
    // frames before the event loop gets to the queued call (seen under X: two applications,
    // two version checks, two consent pop-ups stacked).
    void nextFrameRunsOnceAfterSeveralSwaps()
    {
        QQuickWindow window;
        int runs = 0;
        NextFrame::after(&window, &window, [&] { ++runs; });
        QCoreApplication::processEvents();
        QCOMPARE(runs, 0);
        emit window.frameSwapped();
        emit window.frameSwapped();
        emit window.frameSwapped();
        QCOMPARE(runs, 0); // from the event loop, not inside the swap
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
        emit window.frameSwapped();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);

        // The context gone before the frame: nothing runs.
        auto context = std::make_unique<QObject>();
        NextFrame::after(&window, context.get(), [&] { ++runs; });
        emit window.frameSwapped();
        context.reset();
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }

    // The operating-system text and the density are set before any screen exists; the
    // start-up requests go out at initialize; the first screens exist by creationComplete;
    // the database is opened at applicationComplete, from the event loop.
    void startUpPhasesInOrder()
    {
        QStringList seen;
        QStringList phases;
        QStringList sentAtInitialize;
        AppHarness::Options o;
        o.size = {640, 960};
        o.dpi = 320;
        o.os = QStringLiteral("Android 14 (Pixel)");
        o.beforeCompletion = [&](TestTabProject* app) {
            seen << QStringLiteral("deviceType=") + DPIUtil::deviceType << QStringLiteral("dpi=%1").arg(DPIUtil::dpi);
            int screens = 0;
            for (int i = 0; i < app->tabCount(); ++i)
                screens += app->navigatorAt(i) ? app->navigatorAt(i)->length() : 0;
            seen << QStringLiteral("screens=%1").arg(screens);
            // What initialize sent, before any screen could send anything.
            auto fake = std::dynamic_pointer_cast<FakeServiceTransport>(AuthenticationUtil::transport());
            for (const ServiceRequest& r : fake->requests())
                sentAtInitialize << r.functionName;
            QObject::connect(app, &TestTabProject::creationComplete, app, [&phases, app] {
                phases << QStringLiteral("creationComplete tabBar=%1 home=%2 sql=%3")
                              .arg(app->tabBarHeight())
                              .arg(app->navigatorAt(0)->length())
                              .arg(app->sql() != nullptr);
            });
            QObject::connect(app, &TestTabProject::applicationComplete, app, [&phases, app] {
                phases << QStringLiteral("applicationComplete sql=%1").arg(app->sql() != nullptr);
            });
        };
        o.complete = false;
        AppHarness h(o);
        QCOMPARE(seen, QStringList({"deviceType=android 14 (pixel)", "dpi=320", "screens=0"}));
        QCOMPARE(phases, QStringList({"creationComplete tabBar=130 home=1 sql=0"}));
        QVERIFY(!h.app->isApplicationComplete());
        // The version request first, then the location list; each once.
        QCOMPARE(sentAtInitialize, QStringList({"getmobileappversion", "locations"}));
        QCOMPARE(h.fake->count(QStringLiteral("getmobileappversion")), 1);
        QCOMPARE(h.fake->count(QStringLiteral("locations")), 1);
        QVERIFY(FakePositionSource::last);
        QCOMPARE(FakePositionSource::last->updateInterval(), 100);
        QVERIFY(FakePositionSource::last->starts >= 1);

        QTRY_VERIFY(h.app->isApplicationComplete());
        QCOMPARE(phases.last(), QStringLiteral("applicationComplete sql=1"));
        QCOMPARE(h.app->sql(), SQLManager::getInstance());
        QTRY_VERIFY(h.app->sql()->isOpen());
        QVERIFY(QFile::exists(h.data.filePath(QStringLiteral("reservations.db"))));
        // The screens' skin took the density's side-bar images.
        h.settle();
        QVERIFY2(QuorvelViewSkin::sideBarLeftSource().contains(QLatin1String("dpi320")),
                 qPrintable(QuorvelViewSkin::sideBarLeftSource()));
    }

    void fiveTabsInFixedOrderWithTheirFirstScreens()
    {
        AppHarness h;
        QCOMPARE(h.app->tabCount(), 5);
        QStringList labels;
        for (const QVariant& tab : h.app->tabs())
            labels << tab.toMap().value("label").toString();
        QCOMPARE(labels, QStringList({"Home", "Find Me", "Locations", "Deals", "My Profile"}));
        const QStringList firstViews{"HomeView", "FindMeView", "AllLocationsView", "DealsView", "MyProfileView"};
        // At the start only the home tab's first screen exists; the others are built when
        // their tab is first chosen.
        QCOMPARE(lengths(h), QList<int>({1, 0, 0, 0, 0}));
        QCOMPARE(h.app->selectedIndex(), 0);
        QPointer<QuorvelView> previous;
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(TestTabProject::tabDefinitions().at(i).firstView, firstViews.at(i));
            QVERIFY(h.find(QStringLiteral("tab_") + TestTabProject::tabDefinitions().at(i).name));
            h.app->setSelectedIndex(i);
            h.settle();
            ViewNavigator* nav = h.tab(i);
            QVERIFY(nav);
            QCOMPARE(nav->length(), 1);
            QCOMPARE(nav->viewNameAt(0), TestTabProject::firstViewOf(i));
            QVERIFY(nav->isActive());
            QVERIFY(nav->activeView());
            QVERIFY(nav->activeView()->isActive());
            QCOMPARE(h.app->activeView(), nav->activeView());
            if (previous)
                QVERIFY(!previous->isActive());
            previous = nav->activeView();
            // Until a tab's own first screen is part of the app, it shows its name.
            if (auto* placeholder = qobject_cast<PlaceholderTabView*>(nav->activeView())) {
                QCOMPARE(placeholder->tabName(), labels.at(i));
                QCOMPARE(h.find(QStringLiteral("tabNameLabel"))->property("text").toString(), labels.at(i));
            }
        }
        QCOMPARE(lengths(h), QList<int>({1, 1, 1, 1, 1}));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // The tab bar's height by density, the iPad rule included, and the start as the customer
    // sees it.
    void tabBarHeightByDensity_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("os");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<QString>("shot");
        // The tab icons' pictures (drawn for 160 and 320 dpi): an iPad's are those of 320 dpi,
        // like its sizes.
        QTest::addColumn<QString>("iconFolder");
        QTest::newRow("160") << 160 << QSize(320, 480) << "Android 14" << 65.0 << "app_start_160" << "/dpi160/";
        QTest::newRow("240") << 240 << QSize(480, 800) << "Android 14" << 100.0 << "app_start_240" << "/dpi320/";
        QTest::newRow("320") << 320 << QSize(640, 960) << "Android 14" << 130.0 << "app_start_320" << "/dpi320/";
        QTest::newRow("iPad at 160") << 160 << QSize(768, 1024) << "iPad OS 17" << 130.0 << "app_start_ipad" << "/dpi320/";
        QTest::newRow("windows 768 wide") << 160 << QSize(768, 1024) << "Windows 10" << 130.0 << "" << "/dpi320/";
        QTest::newRow("windows 769 wide") << 160 << QSize(769, 1024) << "Windows 10" << 65.0 << "" << "/dpi160/";
    }
    void tabBarHeightByDensity()
    {
        QFETCH(int, dpi);
        QFETCH(QSize, size);
        QFETCH(QString, os);
        QFETCH(qreal, height);
        QFETCH(QString, shot);
        QFETCH(QString, iconFolder);
        AppHarness::Options o;
        o.dpi = dpi;
        o.size = size;
        o.os = os;
        AppHarness h(o);
        QCOMPARE(h.app->tabBarHeight(), height);
        QQuickItem* bar = h.find(QStringLiteral("tabBar"));
        QVERIFY(bar);
        QCOMPARE(bar->height(), height);
        QCOMPARE(bar->mapToScene(QPointF(0, bar->height())).y(), qreal(size.height()));
        QCOMPARE(bar->width(), qreal(size.width()));
        QQuickItem* stacks = h.find(QStringLiteral("tabStacks"));
        QCOMPARE(stacks->height(), size.height() - height);
        // Every tab shows its icon, loaded, and its label inside its button.
        for (const TestTabProject::TabDefinition& def : TestTabProject::tabDefinitions()) {
            QQuickItem* button = h.find(QStringLiteral("tab_") + def.name);
            QVERIFY(button);
            const QList<QQuickItem*> icons = button->findChildren<QQuickItem*>(QStringLiteral("tabIcon"));
            QCOMPARE(icons.size(), 1);
            QCOMPARE(icons.first()->property("status").toInt(), 1); // Image.Ready
            QVERIFY2(icons.first()->property("source").toString().contains(iconFolder),
                     qPrintable(icons.first()->property("source").toString()));
            const QList<QQuickItem*> texts = button->findChildren<QQuickItem*>(QStringLiteral("tabLabel"));
            QCOMPARE(texts.size(), 1);
            QCOMPARE(texts.first()->property("text").toString(), def.label);
            QVERIFY2(texts.first()->property("contentWidth").toReal() <= button->width(), qPrintable(def.label));
        }
        // A selected tab's bold label stays inside its highlight, whose picture leaves a clear
        // edge of 2 units (of 65 to the bar's height) each side.
        const qreal unit = height / 65;
        for (int i = 0; i < TestTabProject::tabDefinitions().size(); ++i) {
            const TestTabProject::TabDefinition& def = TestTabProject::tabDefinitions().at(i);
            h.app->selectTab(i);
            h.settle();
            QQuickItem* button = h.find(QStringLiteral("tab_") + def.name);
            QQuickItem* label = button->findChildren<QQuickItem*>(QStringLiteral("tabLabel")).constFirst();
            QVERIFY(label->property("font").value<QFont>().bold());
            const qreal drawn = label->property("contentWidth").toReal();
            const QPointF left = label->mapToItem(button, QPointF((label->width() - drawn) / 2, 0));
            QVERIFY2(left.x() >= 2 * unit - 0.5 && left.x() + drawn <= button->width() - 2 * unit + 0.5,
                     qPrintable(QStringLiteral("%1: %2 + %3 in %4").arg(def.label).arg(left.x()).arg(drawn).arg(button->width())));
            QVERIFY(!label->property("truncated").toBool());
        }
        h.app->selectTab(4);
        h.settle();
        if (!shot.isEmpty())
            h.saveScreenshot(shot + QStringLiteral("_profile_tab"));
        h.app->selectTab(0);
        h.settle();
        if (!shot.isEmpty())
            h.saveScreenshot(shot);
    }

    // The back key over each first screen is taken and does nothing.
    void backKeyOnFirstScreens_data()
    {
        QTest::addColumn<int>("tab");
        for (int i = 0; i < 5; ++i)
            QTest::newRow(qPrintable(TestTabProject::tabDefinitions().at(i).name)) << i;
    }
    void backKeyOnFirstScreens()
    {
        QFETCH(int, tab);
        AppHarness h;
        h.app->setSelectedIndex(tab);
        h.settle();
        QuorvelView* first = h.app->activeView();
        KeyProbe probe;
        h.window->installEventFilter(&probe);
        QVERIFY(h.keyUp(Qt::Key_Back));
        QCOMPARE(probe.releases, 0); // no later back handling saw it
        QCOMPARE(h.tab(tab)->length(), 1);
        QCOMPARE(h.app->activeView(), first);
        h.window->removeEventFilter(&probe);
    }

    // The back key pops the selected tab's third screen only; its key-down is not handled,
    // and other keys pass on.
    void backKeyOnThirdScreen()
    {
        AppHarness h;
        h.app->setSelectedIndex(1);
        h.push(1, AppHarness::layout("PlainView"));
        h.app->setSelectedIndex(2);
        h.push(2, AppHarness::layout("PlainView"));
        h.push(2, AppHarness::layout("PlainView"));
        QCOMPARE(lengths(h), QList<int>({1, 2, 3, 0, 0}));

        KeyProbe probe;
        h.window->installEventFilter(&probe);
        QVERIFY(!h.keyDown(Qt::Key_Back));
        QCOMPARE(probe.presses, 1);
        QCOMPARE(h.tab(2)->length(), 3);
        QVERIFY(!h.keyUp(Qt::Key_Escape));
        QCOMPARE(probe.releases, 1);
        QCOMPARE(h.tab(2)->length(), 3);

        QVERIFY(h.keyUp(Qt::Key_Back));
        QCOMPARE(probe.releases, 1);
        QCOMPARE(lengths(h), QList<int>({1, 2, 2, 0, 0}));
        QCOMPARE(h.tab(2)->viewNameAt(1), AppHarness::layout("PlainView"));
        QVERIFY(h.find(QStringLiteral("plainLabel")));
        h.window->removeEventFilter(&probe);
    }

    // An open alert stays open: the key goes to the screen under it.
    void backKeyWithAlertOpen()
    {
        AppHarness h;
        h.push(0, AppHarness::layout("PlainView"));
        CustomAlertPopUp* alert = CustomAlertPopUp::show(h.app, QStringLiteral("Note"), QStringLiteral("Still here"));
        QVERIFY(alert);
        QVERIFY(alert->isOpen());
        QVERIFY(h.keyUp(Qt::Key_Back));
        QCOMPARE(h.tab(0)->length(), 1);
        QVERIFY(alert->isOpen());
        QCOMPARE(h.openAlerts().size(), 1);
    }

    // Until the application is complete the back key is not routed.
    void backKeyNotRoutedBeforeApplicationComplete()
    {
        AppHarness::Options o;
        o.complete = false;
        AppHarness h(o);
        h.tab(0)->pushView(AppHarness::layout("PlainView"));
        QVERIFY(!h.app->isApplicationComplete());
        QKeyEvent event(QEvent::KeyRelease, Qt::Key_Back, Qt::NoModifier);
        event.setAccepted(false);
        QCoreApplication::sendEvent(h.window.get(), &event);
        QVERIFY(!event.isAccepted());
        QCOMPARE(h.tab(0)->length(), 2);
        QTRY_VERIFY(h.app->isApplicationComplete());
        QVERIFY(h.keyUp(Qt::Key_Back));
        QCOMPARE(h.tab(0)->length(), 1);
    }

    // A tab left at its third screen shows its first screen when chosen again; leaving it
    // does not touch it. The tab bar's buttons do the same; a tap on the chosen tab returns it
    // to its first screen.
    void tabResetWhenChosen()
    {
        AppHarness h;
        // A device position: without one, Find Me opens its modal no-position alert.
        FakePositionSource::last->deliver(28.4312, -81.3081);
        h.app->setSelectedIndex(1);
        h.push(1, AppHarness::layout("PlainView"));
        h.push(1, AppHarness::layout("PlainView"));
        QCOMPARE(h.tab(1)->length(), 3);
        h.app->setSelectedIndex(0);
        h.settle();
        QCOMPARE(h.tab(1)->length(), 3);
        QVERIFY(!h.tab(1)->activeView()->isActive());
        QVERIFY(h.tab(0)->activeView()->isActive());
        h.app->setSelectedIndex(1);
        h.settle();
        QCOMPARE(h.tab(1)->length(), 1);
        QVERIFY(h.tab(1)->activeView()->isActive());
        QVERIFY(!h.tab(0)->activeView()->isActive());

        h.push(1, AppHarness::layout("PlainView"));
        h.push(1, AppHarness::layout("PlainView"));
        QVERIFY(h.tap(QStringLiteral("tab_locations")));
        QCOMPARE(h.app->selectedIndex(), 2);
        QCOMPARE(h.tab(1)->length(), 3);
        QVERIFY(h.tap(QStringLiteral("tab_findMe")));
        QCOMPARE(h.app->selectedIndex(), 1);
        QCOMPARE(h.tab(1)->length(), 1);
        QCOMPARE(h.tab(1)->viewNameAt(0), TestTabProject::firstViewOf(1));
        QVERIFY(h.tab(1)->activeView()->isActive());

        h.push(1, AppHarness::layout("PlainView"));
        QVERIFY(h.tap(QStringLiteral("tab_findMe")));
        QCOMPARE(h.app->selectedIndex(), 1);
        QCOMPARE(h.tab(1)->length(), 1);
    }

    void orientationLock_data()
    {
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("turned");
        QTest::newRow("landscape, turned left") << int(Qt::LandscapeOrientation) << false;
        QTest::newRow("landscape, turned right") << int(Qt::InvertedLandscapeOrientation) << false;
        QTest::newRow("upside down") << int(Qt::InvertedPortraitOrientation) << true;
    }
    // Landscape is refused, upside-down portrait goes through, and no handler after the lock
    // hears of any change.
    void orientationLock()
    {
        QFETCH(int, to);
        QFETCH(bool, turned);
        AppHarness h;
        StageOrientation* stage = StageOrientation::of(h.window.get());
        QVERIFY(stage->hasChangingHandler(h.app));
        int later = 0;
        QObject listener;
        stage->addChangingHandler(&listener, 0, [&later](StageOrientationEvent&) { ++later; });
        const QSizeF size = h.app->size();
        QCOMPARE(stage->deviceTurned(Qt::ScreenOrientation(to)), turned);
        QCOMPARE(stage->orientation(), turned ? Qt::ScreenOrientation(to) : Qt::PortraitOrientation);
        QCOMPARE(h.window->contentOrientation(), turned ? Qt::ScreenOrientation(to) : Qt::PrimaryOrientation);
        QCOMPARE(later, 0);
        QCOMPARE(h.app->size(), size);
        if (turned) {
            QVERIFY(stage->deviceTurned(Qt::PortraitOrientation));
            QCOMPARE(stage->orientation(), Qt::PortraitOrientation);
        }
    }

    // The lock is attached once however often the application completes on a stage, and the
    // splash screen holds the same lock while it is shown.
    void orientationLockAttachedOnce()
    {
        AppHarness h;
        StageOrientation* stage = StageOrientation::of(h.window.get());
        int calls = 0;
        QObject first;
        stage->addChangingHandler(&first, 500, [&calls](StageOrientationEvent&) { ++calls; });
        QVERIFY(!stage->deviceTurned(Qt::LandscapeOrientation));
        QCOMPARE(calls, 1);
        stage->addChangingHandler(&first, 500, [&calls](StageOrientationEvent&) { calls += 10; });
        QVERIFY(!stage->deviceTurned(Qt::LandscapeOrientation));
        QCOMPARE(calls, 11);

        SplashScreen* splash = TestTabProject::createSplashScreen(h.window.get());
        QVERIFY(stage->hasChangingHandler(splash));
        splash->finish();
        QVERIFY(!stage->hasChangingHandler(splash));
        QVERIFY(stage->hasChangingHandler(h.app));
    }

    // Ctrl+Z halves the whole application, a second one restores it; other keys do nothing.
    void ctrlZTogglesHalfScale()
    {
        AppHarness h;
        QCOMPARE(h.app->scale(), 1.0);
        QVERIFY(h.app->defaultScale());
        h.keyDown(Qt::Key_Z);
        QCOMPARE(h.app->scale(), 1.0);
        h.keyDown(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h.app->scale(), 1.0);
        h.keyDown(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.app->scale(), 0.5);
        QVERIFY(!h.app->defaultScale());
        QQuickItem* bar = h.find(QStringLiteral("tabBar"));
        QCOMPARE(bar->mapToScene(QPointF(bar->width(), bar->height())), QPointF(160, 240));
        h.saveScreenshot(QStringLiteral("app_half_scale"));
        h.keyDown(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.app->scale(), 1.0);
        QVERIFY(h.app->defaultScale());
    }

    // An error that nothing caught is shown in the "Exception occurred" alert, at most 0.9 of
    // the application's height; the application goes on.
    void uncaughtErrorAlert()
    {
        AppHarness h;
        UncaughtErrorReporter::instance()->report(QStringLiteral("Something broke"));
        h.settle();
        const QList<QQuickItem*> alerts = h.openAlerts();
        QCOMPARE(alerts.size(), 1);
        auto* alert = qobject_cast<CustomAlertPopUp*>(alerts.first());
        QCOMPARE(alert->title(), QStringLiteral("Exception occurred"));
        QCOMPARE(alert->content(), QStringLiteral("Something broke"));
        QCOMPARE(alert->maximumHeight(), h.app->height() * 0.9);
        alert->continue_clickHandler();
        h.settle();
        QVERIFY(h.openAlerts().isEmpty());
        QCOMPARE(h.tab(0)->length(), 1);
    }

    // Errors reported at start, before the alert listens, show when it attaches, each once:
    // a location cache cut short (a truncated write) gives one alert with the parse error,
    // and the home menu under it. The cache was written an hour before the app's clock says
    // now (its file time set so, whatever the file system's clock), so it is fresh and read.
    void startUpErrorsReachTheAlert()
    {
        AppHarness::Options o;
        o.script = [](FakeServiceTransport&) {
            Device::setClock([] { return kStartUpMs; });
            QDir().mkpath(Settings::value(QStringLiteral("data_dir")));
            QFile cache(QDir(Settings::value(QStringLiteral("data_dir"))).filePath(QStringLiteral("locations.xml")));
            QVERIFY(cache.open(QIODevice::WriteOnly));
            cache.write("<Locs>\n  <Loc Code=\"MCO\" Name=\"ORLANDO\"/>\n  <Loc Code=\"TP");
            cache.flush();
            QVERIFY(cache.setFileTime(QDateTime::fromMSecsSinceEpoch(kStartUpMs - 3600 * 1000), QFileDevice::FileModificationTime));
        };
        AppHarness h(o);
        QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        h.settle(50);
        const QList<QQuickItem*> alerts = h.openAlerts();
        QCOMPARE(alerts.size(), 1);
        auto* alert = qobject_cast<CustomAlertPopUp*>(alerts.first());
        QCOMPARE(alert->title(), QStringLiteral("Exception occurred"));
        QCOMPARE(alert->content(), UncaughtErrorReporter::instance()->reported().first());
        QVERIFY(!alert->content().isEmpty());
        h.saveScreenshot(QStringLiteral("app_startup_error_160"));
        alert->continue_clickHandler();
        h.settle();
        QVERIFY(h.openAlerts().isEmpty());
        QVERIFY(h.tab(0)->activeView()->inherits("HomeView"));
    }

    // Reports made before any alert listens wait for one, each shown once; while an alert
    // listens nothing waits.
    void earlierReportsShowOnce()
    {
        UncaughtErrorReporter* reporter = UncaughtErrorReporter::instance();
        reporter->clear();
        reporter->report(QStringLiteral("first"));
        reporter->report(QStringLiteral("second"));
        {
            QObject shower;
            QCOMPARE(reporter->showFrom(&shower), (QStringList{"first", "second"}));
            reporter->report(QStringLiteral("while shown"));
            QCOMPARE(reporter->showFrom(&shower), QStringList());
        }
        reporter->report(QStringLiteral("after"));
        QObject next;
        QCOMPARE(reporter->showFrom(&next), QStringList{"after"});
        QCOMPARE(reporter->reported().size(), 4);
        reporter->clear();
    }

    // The layouts' errors (exceptions thrown in bindings and handlers) reach the alert; the
    // engine's warnings do not.
    void qmlErrorsReachTheAlert()
    {
        AppHarness h;
        QQmlComponent component(h.engine.get());
        component.setData("import QtQuick\n"
                          "Item {\n"
                          "    id: r\n"
                          "    property var missing: null\n"
                          "    property int fromNull: missing.size\n"
                          "    property int d: r.e\n"
                          "    property int e: r.d + 1\n"
                          "    property int unset: undefined\n"
                          "}\n",
                          QUrl(QStringLiteral("qrc:/probe/Broken.qml")));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        h.settle();
        const QStringList reported = UncaughtErrorReporter::instance()->reported();
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains(QStringLiteral("Broken.qml:5")), qPrintable(reported.first()));
        QVERIFY(reported.first().contains(QStringLiteral("TypeError")));
        const QList<QQuickItem*> alerts = h.openAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(qobject_cast<CustomAlertPopUp*>(alerts.first())->content(), reported.first());
        qobject_cast<CustomAlertPopUp*>(alerts.first())->continue_clickHandler();
        UncaughtErrorReporter::instance()->clear();
    }

    // Construction switches resizing for the soft keyboard on.
    void softKeyboardResizingOn()
    {
        SoftKeyboard::setResizeEnabled(false);
        AppHarness h;
        QVERIFY(SoftKeyboard::resizeEnabled());
        QCOMPARE(h.app->size(), QSizeF(320, 480));
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
