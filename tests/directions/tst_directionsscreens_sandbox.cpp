// The directions screens against the sandbox: a route from the airport to International
// Drive as a list, on the map with its line, stop markers and tiles, a maneuver with its map
// picture, a start pin placed by the customer, a place the service finds no route to, and the
// shape the client fetches again after the customer zooms.

#include "DirectionsFixtures.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "config/Settings.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/TileMapItem.h"
#include "renderer/ManeuverItemRenderer.h"
#include "viewpresentors/DirectionsViewPresentor.h"
#include "views/DirectionItemView.h"
#include "views/DirectionsView.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QGeoCoordinate kAirport(28.4312, -81.3081);
const QGeoCoordinate kIDrive(28.4310, -81.4700);
const QGeoCoordinate kNoRoute(28.45, -81.40);


DirectionsClient* clientOf(DirectionsView* view) { return qobject_cast<DirectionsClient*>(view->model()->client()); }


// Lets the map fetch and draw its tiles.
void waitForTiles(ScreenHarness& h, TileMapItem* map)
{
    QSignalSpy loaded(map, &TileMapItem::allTilesLoaded);
    h.settle();
    loaded.wait(TestSupport::replyLimitMs());
    h.settle(100);
}

} // namespace

class TestDirectionsScreensSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox{{QStringLiteral("--route-error"), QStringLiteral("28.45,-81.40")}};

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxSettings::apply(m_sandbox);
    }
    void cleanupTestCase() { Settings::reset(); }

    void route_as_list_map_and_maneuver()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kIDrive, kAirport));
        QVERIFY(view);
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("default"), 10000 * TestSupport::timeScale());
        QCOMPARE(h.find("directions")->property("count").toInt(), 7);
        QCOMPARE(h.find("lblDistance")->property("text").toString(), QStringLiteral("Total Distance: 10.45 mi"));
        QCOMPARE(h.find("lblTime")->property("text").toString(), QStringLiteral("Total Time: 00:11:25"));
        h.settle(400); // the rows' icons
        h.saveScreenshot("directions-sandbox-list-160");

        // The route is drawn on the map, which shows it whole.
        DirectionsClient* client = clientOf(view);
        TileMapItem* map = view->mapView();
        QVERIFY(client->routeLine());
        QCOMPARE(client->routeLine()->map(), map);
        QCOMPARE(client->routeLine()->color(), QColor(0x00, 0x00, 0xEE));
        QVERIFY(client->routeLine()->pointCount() > 10);
        QVERIFY(map->hasMarker(client->startMarker()));
        QVERIFY(map->hasMarker(client->endMarker()));
        QVERIFY(std::abs(client->endMarker()->position().longitude - kIDrive.longitude()) < 1e-6);
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        waitForTiles(h, map);
        const GeoBounds view_ = map->bounds();
        for (const GeoPoint& p : client->routeLine()->points()) {
            QVERIFY(p.latitude <= view_.north && p.latitude >= view_.south);
            QVERIFY(p.longitude >= view_.west && p.longitude <= view_.east);
        }
        QVERIFY(map->zoom() >= 11);
        h.saveScreenshot("directions-sandbox-map-160");

        // Back to the list, and one maneuver with its map picture.
        QVERIFY(h.tap("mapButton"));
        h.settle();
        auto* list = h.find<QQuickItem>(QStringLiteral("directions"));
        const auto* flick = list->property("contentItem").value<QQuickItem*>();
        ManeuverItemRenderer* second = nullptr;
        for (QQuickItem* child : flick->childItems())
            if (auto* row = qobject_cast<ManeuverItemRenderer*>(child); row && row->data().toMap().value("number").toInt() == 2)
                second = row;
        QVERIFY(second);
        QVERIFY(h.tap(second));
        auto* item = h.active<DirectionItemView>();
        QVERIFY(item);
        QCOMPARE(item->resultText(), QStringLiteral("Take the ramp on the right onto SR-408 West.\n\nDistance: 0.30 mi\nTime: 00:00:31"));
        QVERIFY(item->mapSource().contains(QStringLiteral("/directions/staticmap?size=300,220&")));
        QTRY_VERIFY_WITH_TIMEOUT(h.find("mapImage")->property("hasPicture").toBool(), 10000 * TestSupport::timeScale());
        QCOMPARE(h.find("mapImage")->property("pictureWidth").toInt(), 300);
        h.settle();
        h.saveScreenshot("directions-sandbox-maneuver-160");

        // Back: the same list at once, no request; the map asks for the route again to draw it.
        h.navigator()->popView();
        h.settle();
        view = h.active<DirectionsView>();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(h.find("directions")->property("count").toInt(), 7);
        QVERIFY(!clientOf(view)->routeLine());
        QVERIFY(h.tap("mapButton"));
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("map"), 10000 * TestSupport::timeScale());
        QVERIFY(clientOf(view)->routeLine());
    }

    // Zooming the map fetches the shape again: the line is redrawn, the list and state stay.
    void shape_after_zoom()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kIDrive, kAirport));
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("default"), 10000 * TestSupport::timeScale());
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        DirectionsClient* client = clientOf(view);
        QSignalSpy outcomes(client, &IDirectionsClient::routeSucceeded);
        // The client's own fit brings no refresh.
        QTest::qWait(DirectionsClient::SHAPE_REFRESH_DELAY_MS + 200);
        QCOMPARE(outcomes.size(), 0);
        const QVariantList before = view->directions();
        view->mapView()->zoomIn();
        QTRY_COMPARE_WITH_TIMEOUT(outcomes.size(), 1, 10000 * TestSupport::timeScale());
        QCOMPARE(outcomes.first().at(1).toString(), IDirectionsClient::ROUTE_SHAPE);
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        QCOMPARE(view->directions(), before);
        QVERIFY(client->routeLine() && client->routeLine()->pointCount() > 10);
    }

    // No start: the customer moves the map, centres the pin, starts the route and sees it on the map.
    void route_from_the_pin()
    {
        ScreenHarness h;
        NavigationData* data = directionsData(kIDrive);
        auto* view = h.push<DirectionsView>(data);
        QCOMPARE(view->currentState(), QStringLiteral("pickLocation"));
        TileMapItem* map = view->mapView();
        map->setCenter(28.4500, -81.3300);
        QVERIFY(h.tap("mapButton"));
        waitForTiles(h, map);
        h.saveScreenshot("directions-sandbox-pick-160");
        QVERIFY(h.tap("directionsButton"));
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("map"), 10000 * TestSupport::timeScale());
        const QGeoCoordinate from = data->value(DirectionsView::FROM).value<QGeoCoordinate>();
        QVERIFY(std::abs(from.latitude() - 28.45) < 1e-6 && std::abs(from.longitude() + 81.33) < 1e-6);
        QVERIFY(clientOf(view)->routeLine());
        waitForTiles(h, map);
        QVERIFY(shownOnScreen(h, "mapHolder"));
        QCOMPARE(h.find("mapButton")->property("label").toString(), QStringLiteral("List"));
        h.saveScreenshot("directions-sandbox-pin-route-160");
        const QImage shot = h.grab();
        // The destination pin stands where the line ends (its tip, in the window).
        const QPointF end = map->mapToScene(map->toScreen(clientOf(view)->endMarker()->position()));
        const QColor tip = shot.pixelColor((end - QPointF(0, 8)).toPoint());
        QVERIFY2(tip.red() > 150 && tip.green() < 80, qPrintable(tip.name()));
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(h.find("directions")->property("count").toInt(), int(view->model()->listOfDirections().size()));
        QVERIFY(view->model()->listOfDirections().size() >= 4);
    }

    void no_route_there()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(QGeoCoordinate(28.4502, -81.4001), kAirport));
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("error"), 10000 * TestSupport::timeScale());
        h.settle();
        QCOMPARE(h.find("errorLabel")->property("text").toString(), QStringLiteral("Unable to find route. Please select other location."));
        QVERIFY(!shownOnScreen(h, "mapButton"));
    }
};

QTEST_MAIN(TestDirectionsScreensSandbox)
#include "tst_directionsscreens_sandbox.moc"
