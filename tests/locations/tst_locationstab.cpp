// The Locations tab of the whole application against the sandbox service: its first screen
// lists the sandbox's locations, a search narrows them, a location's details show its
// address and phone, and reserving from it opens the search form in the same tab.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/LocationItemRenderer.h"
#include "views/AllLocationsView.h"
#include "views/NearbyDetailsView.h"
#include "views/NewReservationView.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

// The sandbox process and the data directory last for the whole class: initTestCase() starts the
// service once and points the application at both before any test creates it.
class TestLocationsTab : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;

    // Walks the item tree depth first and takes every visible row renderer, including rows laid
    // out beyond the window's edges; visibleRows() drops those.
    static void collectRows(QQuickItem* item, QList<QQuickItem*>& out)
    {
        if (auto* row = qobject_cast<LocationItemRenderer*>(item); row && row->isVisible())
            out.append(row);
        for (QQuickItem* child : item->childItems())
            collectRows(child, out);
    }

    // The rows drawn in the window, top to bottom.
    static QList<QQuickItem*> visibleRows(QQuickItem* root)
    {
        QList<QQuickItem*> all;
        collectRows(root, all);
        QList<QQuickItem*> out;
        for (QQuickItem* row : all) {
            const qreal top = row->mapToScene(QPointF(0, 0)).y();
            // A row counts as soon as part of it lies inside the window: one 40 high is kept at
            // top -39 and dropped at -40.
            if (top + row->height() > 0 && top < root->window()->height())
                out.append(row);
        }
        // Child order need not follow position on the screen, and the test picks rows by index, so
        // they are sorted by scene y.
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
        return out;
    }

    // Clicks the item's centre, then handles pending events and renders a frame, so the caller
    // finds the result of the click already laid out.
    static void click(QQuickWindow* window, QQuickItem* item)
    {
        QTest::mouseClick(window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        QCoreApplication::processEvents();
        window->grabWindow();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void locationsTab()
    {
        // Has to be set before the application starts, so that it starts up without a position
        // source.
        GeolocationManager::setSourceFactory([](QObject*) { return nullptr; }); // a device without one
        SandboxApp a;
        QVERIFY(a.start());
        TestTabProject* app = a.app;
        QQuickWindow* window = a.window.get();

        app->selectTab(2);
        ViewNavigator* tab = app->navigatorAt(2);
        auto* list = qobject_cast<AllLocationsView*>(tab->activeView());
        QVERIFY(list);
        // The list comes from the service asynchronously, so the wait is long and is stretched by
        // the time scale for slow machines.
        QTRY_VERIFY_WITH_TIMEOUT(list->locations()->count() > 50, 20000 * TestSupport::timeScale());
        window->grabWindow();
        QVERIFY(visibleRows(list).size() >= 6);
        WindowItems::saveScreenshot(window, "locations-app-tab-160");

        // Keys go to whichever item has focus, so typing must wait until the search input has it.
        QTRY_VERIFY(list->searchBox()->searchInput()->hasActiveFocus());
        for (const char c : QByteArrayLiteral("orlando"))
            if (c)
                QTest::keyClick(window, c);
        window->grabWindow();
        // Compared without a wait: the filter must have taken effect by the time the last key is
        // handled and the frame is drawn.
        QCOMPARE(list->locations()->count(), 2);
        const QList<QQuickItem*> rows = visibleRows(list);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.first()->property("labelText").toString(), QStringLiteral("Orlando International Drive"));
        WindowItems::saveScreenshot(window, "locations-app-search-160");

        click(window, rows.at(1));
        auto* details = qobject_cast<NearbyDetailsView*>(tab->activeView());
        QVERIFY(details);
        QCOMPARE(details->locationName(), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(details->address(), QStringLiteral("1 Jeff Fuqua Blvd\nORLANDO, FL UNITED STATES 32827"));
        QCOMPARE(details->phone(), QStringLiteral("(407) 555-0143"));
        WindowItems::saveScreenshot(window, "locations-app-details-160");

        details->reserve();
        QCoreApplication::processEvents();
        // Three views are stacked now: the list, the details and the form at index 2. Choosing the
        // tab again must later bring this down to 1.
        QCOMPARE(tab->length(), 3);
        QCOMPARE(tab->viewNameAt(2), QStringLiteral("NewReservationView"));
        auto* form = qobject_cast<NewReservationView*>(tab->activeView());
        QVERIFY(form);
        QCOMPARE(form->pickupLocationText(), QStringLiteral("ORLANDO INTL AIRPORT"));

        // Choosing the tab again returns it to the list.
        app->selectTab(0);
        app->selectTab(2);
        QCOMPARE(tab->length(), 1);
        // An error caught by the application does not fail a check by itself, so the reporter is
        // asked at the end.
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_MAIN(TestLocationsTab)
#include "tst_locationstab.moc"
