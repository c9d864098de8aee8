// The directions screen and the maneuver screen through their real layouts, offscreen: the
// ways the screen opens, its states and buttons, the start pin, a stored route, errors in the
// screen's own error area, and the maneuver texts. The routes come from a fake client here;
// tst_directionsscreens_sandbox runs them against the sandbox's routing service.

#include "DirectionsFixtures.h"
#include "ScreenHarness.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/directions/FakeDirectionsClient.h"
#include "platform/directions/RouteDocument.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/TileMapItem.h"
#include "renderer/ManeuverItemRenderer.h"
#include "viewpresentors/DirectionsViewPresentor.h"
#include "views/DirectionItemView.h"
#include "views/DirectionsView.h"

#include <QQuickItem>
#include <QtTest>
#include <algorithm>

namespace {

// directionsData takes the destination first and the start second, while the client is handed the
// two in travel order, {kFrom, kTo}. Left out, the second argument means that the customer still
// has to choose a start. The points differ by 0.0002 degrees of latitude and about 0.16 of
// longitude, so the route runs almost due west.
const QGeoCoordinate kFrom(28.4312, -81.3081);
const QGeoCoordinate kTo(28.4310, -81.4700);

// Runs a recorded service reply through the real converter, as a reply with HTTP status 200, so
// the screens get a document of the form they get from the service. The density ends up in the
// icon addresses inside the document, so a test at another density must pass it here as well as to
// the harness.
XmlElement routeDocument(const QString& fixture = QStringLiteral("route_airport_to_idrive.json"), int iconDensity = 160)
{
    return RouteDocument::convert(200, directionsFixture(fixture), {}, QStringLiteral("https://maps.test/directions/staticmap"), QStringLiteral("k"), iconDensity).document;
}


// Returns null when there is no view, no model, or the client is of another class. Call it again
// whenever the screen has been rebuilt: a new screen object comes with a client of its own, whose
// request count starts at 0.
FakeDirectionsClient* fakeOf(DirectionsView* view)
{
    return view && view->model() ? qobject_cast<FakeDirectionsClient*>(view->model()->client()) : nullptr;
}

// Compares in degrees, with room for the rounding of converting between screen and map positions;
// 1e-9 degrees is about a tenth of a millimetre on the ground. It does not join longitudes across
// the 180th meridian.
bool near(const GeoPoint& a, const GeoPoint& b) { return std::abs(a.latitude - b.latitude) < 1e-9 && std::abs(a.longitude - b.longitude) < 1e-9; }


// A missing object reads as an empty text, so a comparison with a non-empty text fails instead of
// crashing. A comparison with an empty text does not prove that the object is there.
QString textOf(const ScreenHarness& h, const QString& name)
{
    const QObject* o = h.find(name);
    return o ? o->property("text").toString() : QString();
}

QString labelOf(const ScreenHarness& h, const QString& name)
{
    const QObject* o = h.find(name);
    return o ? o->property("label").toString() : QString();
}

// The maneuver rows in view, top to bottom.
QList<ManeuverItemRenderer*> rows(const ScreenHarness& h)
{
    // The rows are children of the list's content item, not of the list, and they share it with
    // whatever else the list puts there; the cast drops those others and isVisible drops hidden
    // rows. The result can be shorter than the list's count property, so the tests take the total
    // from count and the looks of a row from here.
    QList<ManeuverItemRenderer*> out;
    auto* list = h.find<QQuickItem>(QStringLiteral("directions"));
    if (!list)
        return out;
    const auto* flick = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* child : flick->childItems())
        if (auto* row = qobject_cast<ManeuverItemRenderer*>(child); row && row->isVisible())
            out.append(row);
    // childItems follows the stacking order, which need not match the order on screen. Tests that
    // take the first or third row as maneuver 1 or 3 depend on this sort.
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return out;
}

} // namespace

// A test that opens a screen builds its own ScreenHarness, pushes a view with navigation data and
// then plays the service's part itself. The fake client holds a request open until the test calls
// succeed, fail, ambiguous or dropConnection, so "loading" can be checked at leisure between
// request and reply. routeCount tells whether a step asked for a route or worked with what was
// there. currentState is the state's name at once, while what is on screen is checked after
// h.settle.
class TestDirectionsView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The factory is shared by all presentors in the process, so it has to be in place before
        // the first view is pushed. The fake draws nothing and therefore ignores the map it is
        // offered; it belongs to the parent it is given.
        DirectionsViewPresentor::setClientFactory([](TileMapItem*, QObject* parent) { return new FakeDirectionsClient(parent); });
    }
    void cleanupTestCase() { DirectionsViewPresentor::setClientFactory(nullptr); }

    // With a start: "loading" (busy, no map button, no list), then the list with the totals.
    void opens_with_the_route()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kTo, kFrom));
        QVERIFY(view);
        FakeDirectionsClient* fake = fakeOf(view);
        QVERIFY(fake);
        // Pushing the view is enough to send the request: it is already counted here, before any
        // events have been processed.
        QCOMPARE(fake->routeCount(), 1);
        QCOMPARE(fake->routedLocations().first(), (QList<QGeoCoordinate>{kFrom, kTo}));
        QVERIFY(view->routeRequested());
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        h.settle();
        QVERIFY(shownOnScreen(h, "busyGroup"));
        QVERIFY(!shownOnScreen(h, "mapButton"));
        QVERIFY(!shownOnScreen(h, "listHolder"));
        QVERIFY(!shownOnScreen(h, "mapHolder"));
        h.saveScreenshot("directions-loading-160");

        QVERIFY(fake->succeed(routeDocument()));
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(shownOnScreen(h, "listHolder"));
        // The icon's picture arrives some time after the row, so the condition is tried
        // repeatedly. The order of its parts matters: first() may not be called on an empty list,
        // and iconDisplay may still be null.
        QTRY_VERIFY(!rows(h).isEmpty() && rows(h).first()->iconDisplay() && rows(h).first()->iconDisplay()->hasPicture());
        QVERIFY(!shownOnScreen(h, "busyGroup"));
        QVERIFY(!shownOnScreen(h, "mapHolder"));
        QVERIFY(!shownOnScreen(h, "directionsButton"));
        QCOMPARE(labelOf(h, "mapButton"), QStringLiteral("Map"));
        // The document holds 10.449 miles and 685 seconds. The screen rounds the distance to two
        // decimals, and 685 = 11 * 60 + 25 gives 00:11:25.
        QCOMPARE(textOf(h, "lblDistance"), QStringLiteral("Total Distance: 10.45 mi"));
        QCOMPARE(textOf(h, "lblTime"), QStringLiteral("Total Time: 00:11:25"));
        QCOMPARE(h.find("directions")->property("count").toInt(), 7);
        const QList<ManeuverItemRenderer*> shownRows = rows(h);
        // A lower bound, since how many of the seven rows are in view depends on the size of the
        // screen.
        QVERIFY(shownRows.size() >= 4);
        QCOMPARE(shownRows.first()->messageText(), QStringLiteral("<b>1.</b>&nbsp;Drive south on Willow Street.<br><font color=\"#666666\">0.28 mi &middot; 00:00:40</font>"));
        QCOMPARE(shownRows.first()->iconDisplay() != nullptr, true);
        h.saveScreenshot("directions-list-160");
    }

    // Without a start: the map with the start pin at the map's centre and the start-route button.
    void opens_with_the_start_pin()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kTo));
        FakeDirectionsClient* fake = fakeOf(view);
        // Nothing may be requested until the customer has chosen a start, so the count stays 0
        // until the start-route button is tapped.
        QCOMPARE(fake->routeCount(), 0);
        QVERIFY(!view->routeRequested());
        QCOMPARE(view->currentState(), QStringLiteral("pickLocation"));
        h.settle();
        QVERIFY(shownOnScreen(h, "mapHolder"));
        QVERIFY(shownOnScreen(h, "directionsButton"));
        QVERIFY(!shownOnScreen(h, "listHolder"));
        QCOMPARE(labelOf(h, "mapButton"), QStringLiteral("Center Pin"));
        QCOMPARE(labelOf(h, "header"), QStringLiteral("Pick up start point"));
        // The bar's title keeps clear of the map button.
        const auto* title = h.find<QQuickItem>(QStringLiteral("actionBarTitle"));
        const auto* button = h.find<QQuickItem>(QStringLiteral("mapButton"));
        // Both edges are mapped to the scene, because x values of items with different parents
        // cannot be compared directly.
        QVERIFY(title->mapToScene(QPointF(title->width(), 0)).x() <= button->mapToScene(QPointF(0, 0)).x());
        // Equal to the implicit width means the title has its full natural width and was not
        // narrowed to make room for the button.
        QCOMPARE(title->width(), title->implicitWidth());
        TileMapItem* map = view->mapView();
        QVERIFY(map);
        QCOMPARE(map->zoom(), 10.0);
        QCOMPARE(map->center(), TileMapItem::DEFAULT_CENTER);
        // The map fills the content area below the header.
        const auto* holder = h.find<QQuickItem>(QStringLiteral("uic"));
        QCOMPARE(map->size(), holder->size());
        QVERIFY(holder->height() > 300);
        DraggableMarker* pin = view->startPin();
        QVERIFY(pin);
        QVERIFY(map->hasMarker(pin));
        QVERIFY(pin->isDraggable());
        QCOMPARE(pin->position(), map->center());

        // Centre Pin brings the pin back to the centre of wherever the map now is.
        map->setCenter(28.45, -81.35);
        QVERIFY(h.tap("mapButton"));
        QVERIFY(near(pin->position(), map->center()));
        // The comparison with the map's centre alone would also pass if setCenter had done
        // nothing; the fixed coordinate rules that out.
        QVERIFY(near(pin->position(), GeoPoint{28.45, -81.35}));
        // The same pin was moved; a second one was not added.
        QCOMPARE(map->markerCount(), 1);
        QCOMPARE(fake->routeCount(), 0);
        h.saveScreenshot("directions-pick-start-160");

        // The customer drags the pin; the start-route button routes from where it stands.
        const QPointF at = map->mapToScene(map->toScreen(pin->position()) - QPointF(0, 10));
        // The press lands 10 pixels above the point of the pin's coordinate, on the marker and not
        // at its very tip. It has to hit the marker, as a press beside it would drag the map,
        // which the check of the map's centre below would show.
        QTest::mousePress(h.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
        // The pointer moves in six steps because a drag starts after some movement, not with a
        // single jump. The last step, i = 6, is (-60, 48), the point where the button is released.
        // Left is west and down is south, so both longitude and latitude must become smaller.
        for (int i = 1; i <= 6; ++i)
            QTest::mouseMove(h.window(), (at + QPointF(-10 * i, 8 * i)).toPoint(), 16);
        QTest::mouseRelease(h.window(), Qt::LeftButton, Qt::NoModifier, (at + QPointF(-60, 48)).toPoint(), 16);
        h.settle();
        // How far the pin gets depends on when the drag takes hold, so just the direction is
        // checked. The position reached is then used as the expected start of the route.
        const GeoPoint dragged = pin->position();
        QVERIFY(dragged.longitude < -81.35);
        QVERIFY(dragged.latitude < 28.45);
        QVERIFY(near(map->center(), GeoPoint{28.45, -81.35})); // the map itself did not move

        QVERIFY(h.tap("directionsButton"));
        QCOMPARE(fake->routeCount(), 1);
        const QGeoCoordinate from(dragged.latitude, dragged.longitude);
        QCOMPARE(fake->routedLocations().first(), (QList<QGeoCoordinate>{from, kTo}));
        // The chosen start is also written to the screen's navigation data, under the key FROM.
        QCOMPARE(view->navigationData()->value(DirectionsView::FROM).value<QGeoCoordinate>(), from);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        h.settle();
        QVERIFY(!shownOnScreen(h, "directionsButton"));
        QVERIFY(!shownOnScreen(h, "mapButton"));
        QVERIFY(fake->succeed(routeDocument()));
        h.settle();
        // The same reply ended in "default", the list, when the start was given on opening. Here
        // the route was asked for from the map, so the screen returns to the map.
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        QVERIFY(shownOnScreen(h, "mapHolder"));
        QVERIFY(!shownOnScreen(h, "listHolder"));
        QCOMPARE(labelOf(h, "mapButton"), QStringLiteral("List"));
        QCOMPARE(labelOf(h, "header"), QStringLiteral("Driving Directions"));

        // Then the map button switches to the list and back, without asking again.
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(shownOnScreen(h, "listHolder"));
        QCOMPARE(h.find("directions")->property("count").toInt(), 7);
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        QCOMPARE(fake->routeCount(), 1);
    }

    // The map button toggles, and the first switch to the map of a screen object that has not
    // asked for the route yet asks for it.
    void stored_route_then_map()
    {
        ScreenHarness h;
        NavigationData* data = directionsData(kTo, kFrom);
        // The document has to be in the data before the push, since the view decides on opening
        // whether it needs a request. With a stored document it goes straight to the list.
        data->setElement(DirectionsView::DIRECTIONS_XML, routeDocument(QStringLiteral("route_two_legs.json")));
        auto* view = h.push<DirectionsView>(data);
        FakeDirectionsClient* fake = fakeOf(view);
        QCOMPARE(fake->routeCount(), 0);
        // A null state shows that the list came from the stored document and not from a request
        // through the model.
        QVERIFY(view->model()->state().isNull());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        QVERIFY(shownOnScreen(h, "listHolder"));
        // Two legs with four maneuvers each; the list runs through both legs.
        QCOMPARE(h.find("directions")->property("count").toInt(), 8);
        QCOMPARE(labelOf(h, "mapButton"), QStringLiteral("Map"));

        QVERIFY(h.tap("mapButton"));
        // The stored document fills the list but leaves nothing drawn on the map, hence the
        // request. The tap leads to "loading" first, and the reply then opens the map the customer
        // asked for, not the list.
        QCOMPARE(fake->routeCount(), 1);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(fake->succeed(routeDocument(QStringLiteral("route_two_legs.json"))));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
        // Once the route has been drawn, switching between list and map reuses it, so the count is
        // still 1 after the second visit to the map.
        QCOMPARE(fake->routeCount(), 1);
    }

    // A maneuver opens the maneuver screen; coming back shows the same list without a request,
    // and the map then asks for the route once to draw it.
    void maneuver_and_back()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kTo, kFrom));
        QVERIFY(fakeOf(view)->succeed(routeDocument()));
        h.settle();
        QList<ManeuverItemRenderer*> shownRows = rows(h);
        QVERIFY(shownRows.size() >= 3);
        // Index 2 is the third row, which is why the maneuver screen gets number 3 below.
        QVERIFY(h.tap(shownRows.at(2)));
        auto* item = h.active<DirectionItemView>();
        QVERIFY(item);
        QCOMPARE(item->resultText(), QStringLiteral("Merge onto SR-408 West.\n\nDistance: 8.83 mi\nTime: 00:08:09"));
        QCOMPARE(textOf(h, "taResult"), item->resultText());
        QVERIFY(item->mapVisible());
        // The document asks for pictures of 225 by 160; the maneuver screen replaces that with the
        // size it shows, 300 by 220, and keeps the rest of the address.
        QVERIFY(item->mapSource().startsWith(QStringLiteral("https://maps.test/directions/staticmap?size=300,220&")));
        QCOMPARE(item->navigationData()->value(QStringLiteral("number")).toInt(), 3);
        // Checked while the maneuver screen is open: the reply's document has been stored in the
        // navigation data. That is what lets the list come back without a request.
        NavigationData* data = h.navigator()->dataAt(0);
        QVERIFY(!data->element(DirectionsView::DIRECTIONS_XML).isNull());

        h.navigator()->popView();
        h.settle();
        // The view must be looked up again, as coming back builds a new screen object and the
        // earlier pointer may no longer be used. The count of 0 below belongs to the new object's
        // client.
        view = h.active<DirectionsView>();
        QVERIFY(view);
        FakeDirectionsClient* fake = fakeOf(view);
        QCOMPARE(fake->routeCount(), 0);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(h.find("directions")->property("count").toInt(), 7);
        QVERIFY(h.tap("mapButton"));
        QCOMPARE(fake->routeCount(), 1);
        QVERIFY(fake->succeed(routeDocument()));
        QCOMPARE(view->currentState(), QStringLiteral("map"));
    }

    void failures_show_in_the_error_area_data()
    {
        // The number selects how the fake ends the request: 0 an error from the service, 1 an
        // ambiguous place, 2 a lost connection. The customer sees the same text for all three.
        QTest::addColumn<int>("kind");
        QTest::newRow("error") << 0;
        QTest::newRow("ambiguity") << 1;
        QTest::newRow("no answer") << 2;
    }
    void failures_show_in_the_error_area()
    {
        QFETCH(int, kind);
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(kTo, kFrom));
        FakeDirectionsClient* fake = fakeOf(view);
        QVERIFY(kind == 0 ? fake->fail() : kind == 1 ? fake->ambiguous() : fake->dropConnection());
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        QVERIFY(shownOnScreen(h, "errorGroup"));
        QCOMPARE(textOf(h, "errorLabel"), QStringLiteral("Unable to find route. Please select other location."));
        QVERIFY(!shownOnScreen(h, "mapButton"));
        QVERIFY(!shownOnScreen(h, "busyGroup"));
        QVERIFY(!shownOnScreen(h, "lblDistance"));
        // Not in an alert.
        QVERIFY(!h.find("alertTitle") && !h.find("CustomAlertPopUp"));
        if (kind == 0)
            h.saveScreenshot("directions-error-160");
        // Going back is all that is left.
        view->goBack();
        QCOMPARE(h.navigator()->length(), 1);
    }

    // A route that fails after a list was shown: the error group stands after the list area,
    // over none of its totals and rows, and inside the screen; without a list it follows the header.
    void error_group_after_the_list_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("160") << "160";
        QTest::newRow("240") << "240";
        QTest::newRow("320") << "320";
        QTest::newRow("tablet") << "tablet";
    }
    void error_group_after_the_list()
    {
        QFETCH(QString, form);
        // The tablet is a 160 density screen with another size and system name. The other forms
        // are the density itself as text, so toInt must not be reached for "tablet", where it
        // would give 0.
        ScreenHarness::Options options = ScreenHarness::phone(form == "tablet" ? 160 : form.toInt());
        if (form == "tablet") {
            options.size = QSize(768, 1024);
            options.os = QStringLiteral("iPad OS 17");
        }
        ScreenHarness h(options);
        NavigationData* data = directionsData(kTo, kFrom);
        // The stored document puts a list on screen without a request. The tap on the map button
        // then sends the first request, and its failure meets a list that is already showing.
        data->setElement(DirectionsView::DIRECTIONS_XML, routeDocument());
        auto* view = h.push<DirectionsView>(data);
        h.settle();
        QVERIFY(h.tap("mapButton"));
        QVERIFY(fakeOf(view)->fail());
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        QVERIFY(shownOnScreen(h, "errorGroup"));
        QVERIFY(shownOnScreen(h, "listHolder"));
        // A missing item gives an empty rectangle, which intersects nothing. So the overlap checks
        // mean something only together with the checks that the group and the list are shown and
        // that the list has a height.
        const auto scene = [&](const char* name) {
            auto* item = h.find<QQuickItem>(name);
            return item ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) : QRectF();
        };
        const QRectF error = scene("errorGroup");
        const QRectF list = scene("listHolder");
        QVERIFY(!scene("lblDistance").intersects(error));
        // Half a pixel of tolerance covers the rounding of positions and heights at the different
        // densities; it is used again for the bottom edge.
        QVERIFY(error.top() >= list.bottom() - 0.5);
        QVERIFY(error.bottom() <= view->height() + 0.5);
        QVERIFY(list.height() > 0);
        // A row at the end of the list can reach beyond the list's area, so its rectangle is first
        // cut down to that area. A row wholly outside leaves an invalid rectangle and counts as
        // not overlapping.
        for (ManeuverItemRenderer* row : rows(h)) {
            const QRectF r = row->mapRectToScene(QRectF(0, 0, row->width(), row->height())).intersected(list);
            QVERIFY(!r.isValid() || !r.intersects(error));
        }
        h.saveScreenshot(QStringLiteral("directions-error-after-list-%1").arg(form));

        // Without a list: right below the header.
        ScreenHarness bare(options);
        auto* first = bare.push<DirectionsView>(directionsData(kTo, kFrom));
        QVERIFY(fakeOf(first)->fail());
        bare.settle();
        auto* header = bare.find<QQuickItem>("header");
        auto* group = bare.find<QQuickItem>("errorGroup");
        QVERIFY(header && group);
        QCOMPARE(group->mapToScene(QPointF(0, 0)).y(), header->mapToScene(QPointF(0, header->height())).y());
    }

    // A destination that is not a valid coordinate is never routed to.
    void destination_without_coordinates()
    {
        ScreenHarness h;
        auto* view = h.push<DirectionsView>(directionsData(QGeoCoordinate(), kFrom));
        // The valid start does not help: without a usable destination the screen goes to "error"
        // on opening, with no request and no pin to place.
        QCOMPARE(fakeOf(view)->routeCount(), 0);
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        h.settle();
        QCOMPARE(textOf(h, "errorLabel"), DirectionsViewPresentor::ROUTE_ERROR);
        QVERIFY(!view->startPin());
    }

    // A coordinate given from QML as a plain object.
    void coordinates_of_the_data()
    {
        // A coordinate object and a map with two numbers are accepted. One value that is not a
        // number spoils the whole coordinate, even when the other is good, and a "lat,lng" text or
        // an empty variant gives an invalid coordinate instead of a guess.
        QCOMPARE(DirectionsView::coordinateOf(QVariant::fromValue(kTo)), kTo);
        QCOMPARE(DirectionsView::coordinateOf(QVariantMap{{"latitude", 28.431}, {"longitude", -81.47}}), QGeoCoordinate(28.431, -81.47));
        QVERIFY(!DirectionsView::coordinateOf(QVariantMap{{"latitude", "north"}, {"longitude", -81.47}}).isValid());
        QVERIFY(!DirectionsView::coordinateOf(QStringLiteral("28.4,-81.4")).isValid());
        QVERIFY(!DirectionsView::coordinateOf(QVariant()).isValid());
    }

    void maneuver_texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("mapUrl");
        QTest::addColumn<QString>("expected");
        // The expected text is the narrative and a line break, then for each known value another
        // line break and its line. "Make a U-turn." with only a time becomes "Make a
        // U-turn.\n\nTime: 00:00:20", and with neither value the single break after the narrative
        // remains.
        QTest::newRow("distance and time") << "Turn left onto Grand Avenue." << "0.72 mi" << "00:01:27" << "qrc:/skins/directions/dpi160/routeEnd.png"
                                           << "Turn left onto Grand Avenue.\n\nDistance: 0.72 mi\nTime: 00:01:27";
        QTest::newRow("no distance") << "Make a U-turn." << "0.00 mi" << "00:00:20" << "" << "Make a U-turn.\n\nTime: 00:00:20";
        QTest::newRow("no time") << "Keep right." << "0.10 mi" << "00:00:00" << "" << "Keep right.\n\nDistance: 0.10 mi";
        QTest::newRow("neither") << "You have arrived at your destination." << "0.00 mi" << "00:00:00"
                                 << "qrc:/skins/directions/dpi160/routeEnd.png" << "You have arrived at your destination.\n";
        // A zero distance is left out in either unit, so the test for it cannot rest on the text
        // "0.00 mi" alone.
        QTest::newRow("kilometres, none") << "Arrive." << "0.00 km" << "00:00:00" << "" << "Arrive.\n";
        // Without a narrative the whole text is empty, although distance and time are known, and
        // the picture stays hidden although there is an address for it.
        QTest::newRow("no narrative") << "" << "1.00 mi" << "00:02:00" << "qrc:/skins/directions/dpi160/routeEnd.png" << "";
    }
    void maneuver_texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, distance);
        QFETCH(QString, time);
        QFETCH(QString, mapUrl);
        QFETCH(QString, expected);
        ScreenHarness h;
        auto* view = h.push<DirectionItemView>(NavigationData::fromMap(
            {{"text", text}, {"distance", distance}, {"time", time}, {"mapUrl", mapUrl}, {"number", 4}, {"iconUrl", QString()}}));
        h.settle();
        QCOMPARE(view->resultText(), expected);
        QCOMPARE(textOf(h, "taResult"), expected);
        // The picture needs both a narrative and an address. The addresses used in the rows are
        // embedded resources, so waiting for the picture needs no network.
        const bool image = !text.isEmpty() && !mapUrl.isEmpty();
        QCOMPARE(view->mapVisible(), image);
        QCOMPARE(shownOnScreen(h, "mapImage"), image);
        if (image)
            QTRY_VERIFY(h.find("mapImage")->property("hasPicture").toBool());
        QCOMPARE(textOf(h, "actionBarTitle"), QStringLiteral("Maneuver"));
        QCOMPARE(view->title(), QStringLiteral("DirectionItemView"));
        view->goBack();
    }

    void rows_at_other_densities_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QSize>("size");
        QTest::newRow("240") << 240 << QSize(480, 800);
        QTest::newRow("320") << 320 << QSize(640, 960);
    }
    void rows_at_other_densities()
    {
        QFETCH(int, dpi);
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* view = h.push<DirectionsView>(directionsData(kTo, kFrom));
        // The density goes to the document as well as to the harness; otherwise the icon addresses
        // would name the folder for 160.
        QVERIFY(fakeOf(view)->succeed(routeDocument(QStringLiteral("route_airport_to_idrive.json"), dpi)));
        h.settle();
        const QList<ManeuverItemRenderer*> shownRows = rows(h);
        QVERIFY(!shownRows.isEmpty());
        // The width grows with the density from 36 at 160: 36 * 240 / 160 = 54 and 36 * 320 / 160
        // = 72.
        QCOMPARE(shownRows.first()->iconWidth(), dpi == 240 ? 54.0 : 72.0);
        // The large icon of the row's density, fetched through the row's icon cache.
        QTRY_VERIFY(shownRows.first()->iconDisplay() && shownRows.first()->iconDisplay()->hasPicture());
        // A large icon is 48 pixels at 160, so 72 at 240 and 96 at 320. The small icon named in
        // the document would give 36 and 48, so this also shows that the row switched to the large
        // one.
        QCOMPARE(shownRows.first()->iconDisplay()->pictureWidth(), 48 * dpi / 160);
        h.saveScreenshot(QStringLiteral("directions-list-%1").arg(dpi));
    }
};

// The screens need a GUI application object, which this macro creates before running the tests.
QTEST_MAIN(TestDirectionsView)
#include "tst_directionsview.moc"
