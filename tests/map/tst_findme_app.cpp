// The Find Me tab of the whole application against the sandbox service, as the run command
// starts it: the device position from the sandbox's NMEA route (which starts at the airport),
// the map over the sandbox's tiles centred on it with the marker of the sandbox's airport
// location; a tap on the marker and on its rollover opens that location's details.

#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"

#include "app/TestTabProject.h"
#include "config/Settings.h"
#include "core/app/GeolocationManager.h"
#include "core/app/ViewNavigator.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/TileMapItem.h"
#include "views/FindMeView.h"
#include "views/NearbyDetailsView.h"

#include <QFile>
#include <QJsonObject>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>


class TestFindMeApp : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;

    int pageViews(const QString& name) const
    {
        int n = 0;
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject o = hit.toObject();
            const QJsonObject q = o.value("query").toObject();
            if (o.value("path").toString() == QLatin1String("/analytics/track")
                && q.value("t").toString() == QLatin1String("pageview") && q.value("dp").toString() == name)
                ++n;
        }
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void findMeTab()
    {
        GeolocationManager::reset();
        QVERIFY(QFile::exists(Settings::value(QStringLiteral("nmea_file"))));
        SandboxApp a;
        QVERIFY(a.start());
        TestTabProject* app = a.app;
        QQuickWindow* window = a.window.get();
        // The simulated route's first fix.
        QTRY_VERIFY_WITH_TIMEOUT(GeolocationManager::hasValidData(), 20000 * TestSupport::timeScale());
        QVERIFY(std::abs(GeolocationManager::latitude() - 28.4312) < 0.01);
        QVERIFY(std::abs(GeolocationManager::longitude() + 81.3081) < 0.01);
        // The list the application loaded at start-up.
        QTRY_VERIFY_WITH_TIMEOUT(StaticStore::locationsData().has_value(), 20000 * TestSupport::timeScale());

        app->selectTab(1);
        ViewNavigator* tab = app->navigatorAt(1);
        auto* view = qobject_cast<FindMeView*>(tab->activeView());
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(pageViews(QStringLiteral("Find Me")), 1, 10000 * TestSupport::timeScale());
        TileMapItem* map = view->map();
        QSignalSpy tiles(map, &TileMapItem::allTilesLoaded);
        QVERIFY(tiles.wait(20000));
        QTRY_VERIFY(map->markerCount() >= 2);
        MapMarker* airport = nullptr;
        for (MapMarker* m : map->markers())
            if (m->rolloverTitle() == QLatin1String("ORLANDO INTL AIRPORT"))
                airport = m;
        QVERIFY(airport);
        QVERIFY(view->deviceMarker());
        QVERIFY(std::abs(view->map()->center().latitude - GeolocationManager::latitude()) < 0.01);
        // Only the locations in view are on the map.
        QVERIFY(view->detachedMarkers().size() > 10);
        for (MapMarker* m : map->markers())
            QVERIFY(insideView(map, m));
        WindowItems::settle(window);
        const QImage shot = window->grabWindow();
        // Tiles drawn by the sandbox, not the neutral background, under the map's corner.
        const QPointF corner = map->mapToScene(QPointF(20, 20));
        QVERIFY(shot.pixelColor(corner.toPoint()) != map->backgroundColor());
        WindowItems::saveScreenshot(window, QStringLiteral("findme-app-160"));

        // Tap the pin's head, then the rollover.
        const QRectF pin = map->markerImageRect(airport);
        QTest::mouseClick(window, Qt::LeftButton, {}, map->mapToScene(QPointF(pin.center().x(), pin.top() + 8)).toPoint());
        QVERIFY(map->rollover()->isOpen());
        QCOMPARE(map->rollover()->marker(), airport);
        WindowItems::settle(window);
        WindowItems::saveScreenshot(window, QStringLiteral("findme-app-rollover-160"));
        QVERIFY(WindowItems::tap(window, map->rollover()));
        WindowItems::settle(window);
        auto* details = qobject_cast<NearbyDetailsView*>(tab->activeView());
        QVERIFY(details);
        QCOMPARE(details->locationName(), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(details->phone(), QStringLiteral("(407) 555-0143"));
        WindowItems::saveScreenshot(window, QStringLiteral("findme-app-details-160"));

        // Back to the map, built anew, with the list from the store.
        details->goBack();
        WindowItems::settle(window);
        auto* again = qobject_cast<FindMeView*>(tab->activeView());
        QVERIFY(again);
        QTRY_VERIFY(again->map()->markerCount() >= 2);
        QTRY_COMPARE_WITH_TIMEOUT(pageViews(QStringLiteral("Find Me")), 2, 10000 * TestSupport::timeScale());
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

private:
    static bool insideView(const TileMapItem* map, const MapMarker* marker)
    {
        const GeoBounds b = map->bounds();
        const GeoPoint p = marker->position();
        return p.latitude <= b.north && p.latitude >= b.south && p.longitude >= b.west && p.longitude <= b.east;
    }
};

QTEST_MAIN(TestFindMeApp)
#include "tst_findme_app.moc"
