// The whole application against the sandbox, with the device position simulated by the
// sandbox's NMEA drive (it starts at the airport's rental garage): a location's details open
// the directions from that position, with the maneuvers and then the route on the map.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/tilemap/TileMapItem.h"
#include "renderer/LocationItemRenderer.h"
#include "renderer/ManeuverItemRenderer.h"
#include "viewpresentors/DirectionsViewPresentor.h"
#include "views/AllLocationsView.h"
#include "views/DirectionsView.h"
#include "views/NearbyDetailsView.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Walks the item tree depth first, the given item included, and adds to `out` without clearing it.
// isVisible() is false under a hidden parent, so rows of a hidden page are left out although the
// walk passes through them.
template <class T>
void collect(QQuickItem* item, QList<T*>& out)
{
    if (auto* t = qobject_cast<T*>(item); t && t->isVisible())
        out.append(t);
    for (QQuickItem* child : item->childItems())
        collect(child, out);
}

} // namespace

// Runs the app as a user would, by typing and tapping in its window, and looks at the view objects
// behind it to check where each step led. A step works on the view that the one before it opened:
// the list, one location's details, then the directions, first as text and then as a map. The
// sandbox has to be running before the app starts, as useSandbox() is handed the started process.
class TestDirectionsEndToEnd : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void directionsFromTheSimulatedPosition()
    {
        // The window belongs to this object, so the raw pointers below are for use only while it
        // lives.
        SandboxApp run;
        QVERIFY(run.start());
        TestTabProject* app = run.app;
        QQuickWindow* window = run.window.get();
        // The simulated drive gives the first position.
        QTRY_VERIFY_WITH_TIMEOUT(GeolocationManager::hasValidData(), 15000 * TestSupport::timeScale());

        app->selectTab(2);
        ViewNavigator* tab = app->navigatorAt(2);
        auto* list = qobject_cast<AllLocationsView*>(tab->activeView());
        QVERIFY(list);
        // The list is loaded before typing starts, so the single row found later is the search's
        // doing and not a half-filled list.
        QTRY_VERIFY_WITH_TIMEOUT(list->locations()->count() > 50, 20000 * TestSupport::timeScale());
        QTRY_VERIFY(list->searchBox()->searchInput()->hasActiveFocus());
        for (const char c : QByteArrayLiteral("international drive"))
            if (c)
                QTest::keyClick(window, c);
        // Grabbing draws a frame, which lets the list lay out its rows for the search before they
        // are collected.
        window->grabWindow();
        QList<LocationItemRenderer*> rows;
        collect(list, rows);
        QCOMPARE(rows.size(), 1);
        QVERIFY(WindowItems::tap(window, rows.first()));
        auto* details = qobject_cast<NearbyDetailsView*>(tab->activeView());
        QVERIFY(details);
        QCOMPARE(details->locationName(), QStringLiteral("ORLANDO INTERNATIONAL DRIVE"));

        QVERIFY(WindowItems::tap(window, qobject_cast<QQuickItem*>(WindowItems::find(window, QStringLiteral("btnDirections")))));
        auto* directions = qobject_cast<DirectionsView*>(tab->activeView());
        QVERIFY(directions);
        // A missing start would give an invalid coordinate here, which the next line catches.
        const QGeoCoordinate from = directions->navigationData()->value(DirectionsView::FROM).value<QGeoCoordinate>();
        QVERIFY(from.isValid());
        QCOMPARE(from.latitude(), GeolocationManager::latitude());
        QTRY_COMPARE_WITH_TIMEOUT(directions->currentState(), QStringLiteral("default"), 15000 * TestSupport::timeScale());
        QVERIFY(directions->directions().size() >= 4);
        QVERIFY(directions->distanceText().startsWith(QStringLiteral("Total Distance: ")));
        QTest::qWait(400); // the rows' icons
        QList<ManeuverItemRenderer*> maneuvers;
        collect(directions, maneuvers);
        QVERIFY(maneuvers.size() >= 3);
        WindowItems::saveScreenshot(window, QStringLiteral("directions-app-list-160"));

        QVERIFY(WindowItems::tap(window, qobject_cast<QQuickItem*>(WindowItems::find(window, QStringLiteral("mapButton")))));
        QCOMPARE(directions->currentState(), QStringLiteral("map"));
        auto* client = qobject_cast<DirectionsClient*>(directions->model()->client());
        QVERIFY(client && client->routeLine() && client->routeLine()->pointCount() > 1);
        QSignalSpy tiles(directions->mapView(), &TileMapItem::allTilesLoaded);
        // The result is not checked: the tiles matter for the picture alone, and if they were all
        // in before the spy was set, the wait just runs out its time.
        tiles.wait(TestSupport::replyLimitMs());
        window->grabWindow();
        QTest::qWait(100);
        WindowItems::saveScreenshot(window, QStringLiteral("directions-app-map-160"));
        // An error that was only reported, with the screens still as expected, would otherwise go
        // unnoticed.
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_MAIN(TestDirectionsEndToEnd)
#include "tst_directions_e2e.moc"
