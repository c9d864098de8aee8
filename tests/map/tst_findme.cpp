/*
 * Drives the Find Me screen in a test window, with positions pushed by hand and the location list
 * served by a fake transport, and checks its markers, alerts, states and navigation. Settings, the
 * geolocation manager, the store and the transport are shared by the whole process, so init() sets
 * them up before each test and cleanup() undoes them. A test chooses its geolocation state before
 * pushing the view, because activation acts on it. Markers of a newly arrived list reach the map
 * with its next move, so tests wait for them and then nudge the map.
 */
#include "ScreenHarness.h"
#include "TestPositionSource.h"
#include "TestSupport.h"

#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/GeolocationManager.h"
#include "core/app/PopUpManager.h"
#include "core/app/ViewNavigator.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/TileMapItem.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/FindMeViewPresentor.h"
#include "views/FindMeView.h"
#include "views/NearbyDetailsView.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {


// The receivers of the manager's position signal (QObject::receivers is protected; a member
// pointer taken in a derived class reaches it without casting the manager to a type it is not).
class SignalCounter : public QObject {
public:
    // Counts connections, so a slot connected twice counts twice. The signature in SIGNAL is
    // matched as text: it must agree with the signal's declaration, or the count is 0.
    static int positionListeners()
    {
        const QObject* manager = GeolocationManager::instance();
        return (manager->*(&SignalCounter::receivers))(SIGNAL(positionUpdated(QGeoPositionInfo)));
    }
};

// The starting position of most tests. At the default zoom two of the fixture's locations are in
// view from here.
const GeoPoint kAirport{28.4312, -81.3081};

// Gives an empty text when the file cannot be opened; the tests then fail on missing markers, not
// here.
QString fixture()
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/fixtures/locations.xml"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Popups of other kinds are skipped, and so are alerts that are still listed but no longer open.
QList<CustomAlertPopUp*> openAlerts(QQuickWindow* window)
{
    QList<CustomAlertPopUp*> alerts;
    for (QQuickItem* popup : PopUpManager::popUps(window))
        if (auto* alert = qobject_cast<CustomAlertPopUp*>(popup); alert && alert->isOpen())
            alerts.append(alert);
    return alerts;
}

// Keeps the order and any duplicates, so a comparison with it also checks the order of markers and
// that none occurs twice.
QStringList titles(const QList<MapMarker*>& markers)
{
    QStringList out;
    for (const MapMarker* m : markers)
        out.append(m->rolloverTitle());
    return out;
}

// Meant for positions that have been through the map's panning, where exact equality is too
// strict. The default tolerance of 1e-6 degrees is about 11 cm of latitude.
bool near(const GeoPoint& a, const GeoPoint& b, double eps = 1e-6)
{
    return std::abs(a.latitude - b.latitude) < eps && std::abs(a.longitude - b.longitude) < eps;
}

} // namespace

class TestFindMe : public QObject {
    Q_OBJECT

    QTemporaryDir m_data;
    // Shared with the transport that AuthenticationUtil uses; the tests keep it to change replies
    // and count requests.
    std::shared_ptr<FakeServiceTransport> m_fake;
    // Set by the factory when the manager creates its source, and not owned here. It is null until
    // startGeolocation() has run, so only tests that call it may move the position.
    TestPositionSource* m_source = nullptr;

    // Geolocation on the device, started; no position yet.
    void startGeolocation()
    {
        // The factory must be in place before init(), which creates the source through it and so
        // fills m_source.
        GeolocationManager::setSourceFactory([this](QObject* parent) {
            m_source = new TestPositionSource(parent);
            return m_source;
        });
        GeolocationManager::init();
        QVERIFY(GeolocationManager::isEnabled());
    }

    // Geolocation with a first position at the airport.
    void atTheAirport()
    {
        // Must come first: it is what sets m_source.
        startGeolocation();
        m_source->move(kAirport.latitude, kAirport.longitude);
    }

    // The list's markers, once they are there, put on the map by a move.
    static bool showLocations(FindMeView* view)
    {
        // Four of the list's six elements get a marker, so four means the whole list has been
        // handled. On a timeout this returns false, which callers check with QVERIFY.
        if (!QTest::qWaitFor([view] { return locationMarkers(view).size() == 4; }, 5000))
            return false;
        nudge(view);
        return true;
    }

    // A move of the map, after which the markers in view are on it.
    static void nudge(FindMeView* view)
    {
        // One step there and one back leave the centre where it was; ending the pan is what makes
        // the view sort its markers into attached and detached again.
        view->map()->panBy({1, 0});
        view->map()->panBy({-1, 0});
        view->map()->endPan();
    }

    // A location marker may be on the map or waiting off it, so both lists are searched; the
    // device and fallback markers are left out.
    static QList<MapMarker*> locationMarkers(FindMeView* view)
    {
        QList<MapMarker*> out;
        for (MapMarker* m : view->attachedMarkers() + view->detachedMarkers())
            if (view->isLocationMarker(m))
                out.append(m);
        return out;
    }

    // Returns the first match, or null when there is none; the tests also use the null to show
    // that a location got no marker.
    static MapMarker* markerTitled(const QList<MapMarker*>& markers, const QString& title)
    {
        for (MapMarker* m : markers)
            if (m->rolloverTitle() == title)
                return m;
        return nullptr;
    }

private slots:
    void init()
    {
        Settings::setValue(QStringLiteral("data_dir"), m_data.path());
        // No tile service: the map shows its background, which is all these tests need.
        Settings::setValue(QStringLiteral("map_tile_url"), QStringLiteral("https://127.0.0.1:1/tiles/{z}/{x}/{y}.png"));
        Settings::setValue(QStringLiteral("analytics_tracker_url"), QStringLiteral("https://127.0.0.1:1/analytics/track"));
        // A position source or a stored list left by an earlier test would change what the view
        // does at activation and spoil the request counts.
        GeolocationManager::reset();
        StaticStore::clear();
        m_fake = FakeServiceTransport::install();
        m_fake->reply(QStringLiteral("locations"), fixture());
        // Forgets the source of the previous test, which went with the manager's reset.
        m_source = nullptr;
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        // A failure here leaves cleanup() at once. The next init() resets the manager and the
        // store again and installs a new fake, so the following test does not depend on the lines
        // below.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(QLatin1Char('\n'))));
        // Takes the fake out of AuthenticationUtil before this class gives up its own reference.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        GeolocationManager::reset();
        StaticStore::clear();
        Settings::reset();
    }

    // Geolocation is on but has not reported yet, so the view has to use its fallback position,
    // show the alert and still accept a first position later.
    void createdWithoutAPosition()
    {
        startGeolocation();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(view);
        QCOMPARE(view->title(), QStringLiteral("Find Me"));
        // The fallback marker, on the map, the map panned to it.
        MapMarker* fallback = view->fallbackMarker();
        QVERIFY(fallback);
        QCOMPARE(fallback->rolloverTitle(), QStringLiteral("Tmp Loc"));
        QCOMPARE(fallback->position(), (GeoPoint{39.740115, -104.984898}));
        QCOMPARE(fallback->rolloverTextSize(), 13);
        QCOMPARE(fallback->rolloverTimeout(), 3000);
        QCOMPARE(view->locationOf(fallback).attribute(QStringLiteral("Name")), QStringLiteral("Tmp Loc"));
        // The fallback has no element from the list; its own carries the name and nothing else.
        QCOMPARE(view->locationOf(fallback).attributeCount(), 1);
        QVERIFY(view->attachedMarkers().contains(fallback));
        QVERIFY(view->map()->hasMarker(fallback));
        QVERIFY(near(view->map()->center(), FindMeView::FALLBACK_POSITION));
        QVERIFY(!view->deviceMarker());
        QVERIFY(!view->me());
        QVERIFY(view->map()->isVisible());
        QCOMPARE(view->map()->zoom(), 14.0);

        // The alert, and "nogps" until it is closed.
        const QList<CustomAlertPopUp*> alerts = openAlerts(h.window());
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QStringLiteral("Cannot find location"));
        QCOMPARE(alerts.first()->content(),
                 QStringLiteral("We are unable to find your location. Please turn on Location Services in your Settings "
                                "to get the low rates in your area."));
        // The state belongs to the open alert: closing it with the button must bring back
        // "default" and hide the group.
        QCOMPARE(view->currentState(), QStringLiteral("nogps"));
        h.settle();
        QVERIFY(h.find<QQuickItem>("noGpsGroup")->isVisible());
        h.saveScreenshot("findme_no_position");
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QVERIFY(openAlerts(h.window()).isEmpty());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(!h.find<QQuickItem>("noGpsGroup")->isVisible());

        // A first position makes the device marker, without a pan; the fallback stays.
        const GeoPoint centre = view->map()->center();
        // The checks follow without handling events, so the position must pass from the source to
        // the view directly.
        m_source->move(kAirport.latitude, kAirport.longitude);
        QVERIFY(view->deviceMarker());
        QCOMPARE(view->deviceMarker()->rolloverTitle(), QStringLiteral("Me"));
        QCOMPARE(view->deviceMarker()->position(), kAirport);
        QVERIFY(view->attachedMarkers().contains(view->deviceMarker()));
        QVERIFY(view->map()->hasMarker(view->deviceMarker()));
        QCOMPARE(view->me()->latitude, kAirport.latitude);
        QCOMPARE(view->fallbackMarker(), fallback);
        h.settle();
        // Compared exactly, not with near(): the first position must not move the map at all.
        QCOMPARE(view->map()->center(), centre);
        // Later updates move it.
        m_source->move(28.44, -81.30);
        QCOMPARE(view->deviceMarker()->position(), (GeoPoint{28.44, -81.30}));
        QVERIFY(near(*view->me(), {28.44, -81.30}));
    }

    // The position is known before the view is pushed, so the map goes to it at once and neither
    // the alert nor the fallback marker appears.
    void activatedWithAPosition()
    {
        atTheAirport();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(openAlerts(h.window()).isEmpty());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(!view->fallbackMarker());
        QVERIFY(view->deviceMarker());
        QCOMPARE(view->deviceMarker()->rolloverTitle(), QStringLiteral("Me"));
        QCOMPARE(view->locationOf(view->deviceMarker()).attribute(QStringLiteral("Name")), QStringLiteral("Me"));
        QVERIFY(near(view->map()->center(), kAirport));
        QCOMPARE(m_fake->count(QStringLiteral("locations")), 1);
        QCOMPARE(m_fake->lastValues().value(QStringLiteral("brand")), QStringLiteral("Quorvel"));

        // The list arrives after the map's move: its markers wait for the next move.
        QTRY_COMPARE(locationMarkers(view).size(), 4);
        h.settle();
        // All four location markers exist by now but are still detached, so the device marker is
        // alone on the map.
        QCOMPARE(view->attachedMarkers(), QList<MapMarker*>({view->deviceMarker()}));
        QCOMPARE(view->map()->markerCount(), 1);
        nudge(view);
        // After the nudge, three of the five markers are in view; the other two stay detached.
        QCOMPARE(titles(view->attachedMarkers()), QStringList({"Me", "ORLANDO INTL AIRPORT", "ORLANDO AIRPORT EAST"}));
        QCOMPARE(titles(view->detachedMarkers()), QStringList({"ORLANDO INTERNATIONAL DRIVE", "NOWHERE"}));
        QCOMPARE(view->map()->markerCount(), 3);
        // Names exactly as in the list; the location without coordinates stands at 0, 0; the one
        // with a coordinate that is not a number has none.
        MapMarker* nowhere = markerTitled(view->detachedMarkers(), QStringLiteral("NOWHERE"));
        QCOMPARE(nowhere->position(), (GeoPoint{0, 0}));
        QVERIFY(!markerTitled(locationMarkers(view), QStringLiteral("BROKEN")));
        MapMarker* airport = markerTitled(view->attachedMarkers(), QStringLiteral("ORLANDO INTL AIRPORT"));
        // Zero means that the marker asks for no text size of its own, so the rollover keeps the
        // size it last had.
        QCOMPARE(airport->rolloverTextSize(), 0);
        QCOMPARE(airport->rolloverTimeout(), 3000);
        h.saveScreenshot("findme_markers");

        // Out of view again after a long way east.
        view->map()->setCenter({28.4312, -80.0});
        h.settle();
        QCOMPARE(view->map()->markerCount(), 0);
        QCOMPARE(view->attachedMarkers().size(), 0);
        // The device marker is treated like the others: four locations and the device make five
        // detached.
        QCOMPARE(view->detachedMarkers().size(), 5);
    }

    // Here the manager has no source at all, unlike in createdWithoutAPosition(), where it has one
    // that is silent.
    void geolocationOffShowsTheAlertEveryTime()
    {
        // A device without geolocation: init never ran.
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(view->fallbackMarker());
        QCOMPARE(openAlerts(h.window()).size(), 1);
        QCOMPARE(view->currentState(), QStringLiteral("nogps"));
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Another activation (a change of tab and back) shows it again.
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        h.settle();
        QCOMPARE(openAlerts(h.window()).size(), 1);
        QCOMPARE(view->currentState(), QStringLiteral("nogps"));
        // With geolocation off, activating the view twice must not have connected it to the
        // position signal.
        QCOMPARE(SignalCounter::positionListeners(), 0);
    }

    void recenterPansToTheLatestPosition()
    {
        atTheAirport();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        h.settle();
        m_source->move(28.4350, -81.3030);
        h.settle();
        // A new position moves the device marker but not the map; only the button brings the
        // centre to it.
        QVERIFY(near(view->map()->center(), kAirport));
        QVERIFY(h.tap("buttonGroup"));
        // The pan may take several frames, so the centre is polled.
        QTRY_VERIFY(near(view->map()->center(), {28.4350, -81.3030}));
        QCOMPARE(view->deviceMarker()->position(), (GeoPoint{28.4350, -81.3030}));
    }

    void recenterWithoutAPositionDoesNothing()
    {
        startGeolocation();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(h.tap("okayButton"));
        h.settle();
        const GeoPoint centre = view->map()->center();
        QVERIFY(h.tap("buttonGroup"));
        h.settle(50);
        // There is nothing to pan to, so the centre must be exactly the same value as before the
        // tap.
        QCOMPARE(view->map()->center(), centre);
        QVERIFY(!view->deviceMarker());
    }

    // A list that arrives again replaces the location markers instead of adding a second set,
    // and a rollover that shows one of them is closed; the device marker stays.
    void markersStayOnePerLocation()
    {
        atTheAirport();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(showLocations(view));
        MapMarker* airport = markerTitled(view->attachedMarkers(), QStringLiteral("ORLANDO INTL AIRPORT"));
        // Opened on a marker that the reload is about to delete, so the rollover has to close
        // before it is left pointing at it.
        view->map()->openRollover(airport);
        QVERIFY(view->map()->rollover()->isOpen());
        MapMarker* device = view->deviceMarker();
        // Turns null when the marker is deleted. A plain pointer could not show this, as a new
        // marker may get the same address.
        const QPointer<MapMarker> old(airport);

        view->model()->loadAllLocations();
        QTRY_COMPARE(m_fake->count(QStringLiteral("locations")), 2);
        // Waiting for the rollover to close also waits for the reply to be handled, so the counts
        // below see the new markers.
        QTRY_VERIFY(!view->map()->rollover()->isOpen());
        QCOMPARE(locationMarkers(view).size(), 4);
        QVERIFY(old.isNull());
        QCOMPARE(view->deviceMarker(), device);
        // The replacements start detached, just like a first list, and need the next nudge.
        QCOMPARE(view->attachedMarkers(), QList<MapMarker*>({device}));
        nudge(view);
        QCOMPARE(view->map()->markerCount(), 3);
        QCOMPARE(view->attachedMarkers().size() + view->detachedMarkers().size(), 5);

        // Activated again without being rebuilt (a change of tab): the list comes from the
        // store and still gives one marker per location.
        h.navigator()->setActive(false);
        QVERIFY(StaticStore::locationsData().has_value());
        h.navigator()->setActive(true);
        h.settle();
        QCOMPARE(h.activeView(), view);
        // Still 2: the second activation took the list from the store and sent no request.
        QCOMPARE(m_fake->count(QStringLiteral("locations")), 2);
        QCOMPARE(locationMarkers(view).size(), 4);
        nudge(view);
        QCOMPARE(view->map()->markerCount(), 3);
        QCOMPARE(view->attachedMarkers().size() + view->detachedMarkers().size(), 5);
        QStringList onMap = titles(view->map()->markers());
        onMap.sort();
        QCOMPARE(onMap, QStringList({"Me", "ORLANDO AIRPORT EAST", "ORLANDO INTL AIRPORT"}));
    }

    // Without a position nothing moves the map at an activation: after a change of tab the
    // markers in view stay on it, the same ones, without waiting for a move.
    void markersStayAfterAChangeOfTabWithoutAPosition()
    {
        // No position arrives in this test, so setCenter() below is the move that puts the two
        // airport markers on the map.
        startGeolocation();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QTRY_COMPARE(locationMarkers(view).size(), 4);
        view->map()->setCenter(kAirport);
        h.settle();
        QStringList onMap = titles(view->map()->markers());
        onMap.sort();
        QCOMPARE(onMap, QStringList({"ORLANDO AIRPORT EAST", "ORLANDO INTL AIRPORT"}));
        // Keeps the pointers, so the comparison after each round fails if the markers were
        // rebuilt, even with the same titles.
        const QList<MapMarker*> before = view->map()->markers();

        for (int round = 0; round < 2; ++round) {
            h.navigator()->setActive(false);
            h.navigator()->setActive(true);
            h.settle();
            QCOMPARE(view->currentState(), QStringLiteral("nogps"));
            QCOMPARE(view->map()->markers(), before);
            QCOMPARE(locationMarkers(view).size(), 4);
            QCOMPARE(view->attachedMarkers().size() + view->detachedMarkers().size(), 5);
            // Closed in every round, so that "nogps" in the next one comes from the new activation
            // and not from an alert left open.
            QVERIFY(h.tap("okayButton"));
            h.settle();
        }
        QCOMPARE(m_fake->count(QStringLiteral("locations")), 1);
    }

    // With the list in the store, its markers are there with the first move of the map.
    void listFromTheStore()
    {
        atTheAirport();
        {
            // The first screen is gone before the second is made, so the list can reach the second
            // only through the store, which deactivation filled.
            ScreenHarness first;
            auto* view = first.push<FindMeView>();
            QTRY_COMPARE(locationMarkers(view).size(), 4);
            first.navigator()->setActive(false);
        }
        QVERIFY(StaticStore::locationsData().has_value());
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        h.settle();
        QCOMPARE(m_fake->count(QStringLiteral("locations")), 1);
        // No nudge is needed: the markers exist before the activation pans to the position, and
        // that pan attaches them.
        QCOMPARE(view->map()->markerCount(), 3);
    }

    void positionListenerIsAttachedOnce()
    {
        atTheAirport();
        // Taken before the view exists, so the test measures only the listener that the view adds.
        const int before = SignalCounter::positionListeners();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        for (int i = 0; i < 3; ++i) {
            h.navigator()->setActive(false);
            h.navigator()->setActive(true);
        }
        h.settle();
        QCOMPARE(SignalCounter::positionListeners(), before + 1);
        QSignalSpy moved(view->deviceMarker(), &MapMarker::positionChanged);
        m_source->move(28.44, -81.30);
        // One report from the source must change the marker once, however often the view has been
        // activated.
        QCOMPARE(moved.count(), 1);
    }

    void tapOnALocationsRolloverOpensItsDetails()
    {
        atTheAirport();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(showLocations(view));
        h.settle();
        MapMarker* airport = markerTitled(view->attachedMarkers(), QStringLiteral("ORLANDO INTL AIRPORT"));
        const XmlElement loc = view->locationOf(airport);
        QCOMPARE(loc.attribute(QStringLiteral("Code")), QStringLiteral("MCO"));
        QVERIFY(view->isLocationMarker(airport));
        QVERIFY(!view->isLocationMarker(view->deviceMarker()));

        // The rollover of "Me" opens nothing.
        view->map()->openRollover(view->deviceMarker());
        // Remembered by the rollover: the airport marker asks for no size, so 13 is expected again
        // further down.
        QCOMPARE(view->map()->rollover()->textSize(), 13);
        h.settle();
        QVERIFY(h.tap(view->map()->rollover()));
        h.settle();
        // The device marker has no details, so the tap must leave the stack at one view.
        QCOMPARE(h.navigator()->length(), 1);

        // A tap on the marker, then on its rollover: the details of that element.
        view->map()->rollover()->hide();
        const QRectF pin = view->map()->markerImageRect(airport);
        // The mouse click goes to the window itself, so the window has to be on the screen first.
        QVERIFY(QTest::qWaitForWindowExposed(h.window()));
        // Its head: the device's dot lies above its foot.
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, view->map()->mapToScene(QPointF(pin.center().x(), pin.top() + 8)).toPoint());
        QVERIFY(view->map()->rollover()->isOpen());
        QCOMPARE(view->map()->rollover()->marker(), airport);
        // It asks for no size of its own: it keeps the one "Me" gave it.
        QCOMPARE(view->map()->rollover()->textSize(), 13);
        h.settle();
        h.saveScreenshot("findme_rollover");
        // Shows whether the covered screen is destroyed; going back must build a new one.
        const QPointer<FindMeView> covered(view);
        QVERIFY(h.tap(view->map()->rollover()));
        h.settle();
        QCOMPARE(h.navigator()->length(), 2);
        auto* details = h.active<NearbyDetailsView>();
        QVERIFY(details);
        QVERIFY(details->location() == loc);
        QCOMPARE(details->locationName(), QStringLiteral("ORLANDO INTL AIRPORT"));
        // Leaving put the list into the store.
        QVERIFY(StaticStore::locationsData().has_value());

        // Back: a new Find Me screen with the list from the store.
        details->goBack();
        h.settle();
        QVERIFY(covered.isNull());
        auto* again = h.active<FindMeView>();
        QVERIFY(again);
        // The new screen starts with the stored list, so its markers are on the map without a
        // nudge.
        QCOMPARE(again->map()->markerCount(), 3);
        QCOMPARE(m_fake->count(QStringLiteral("locations")), 1);
    }

    void deactivationClosesTheRolloverAndStoresTheList()
    {
        atTheAirport();
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QVERIFY(showLocations(view));
        view->map()->openRollover(markerTitled(view->attachedMarkers(), QStringLiteral("ORLANDO AIRPORT EAST")));
        // Receiving the list does not store it; only the deactivation that follows does.
        QVERIFY(!StaticStore::locationsData().has_value());
        h.navigator()->setActive(false);
        QVERIFY(!view->map()->rollover()->isOpen());
        QCOMPARE(StaticStore::locationsData()->size(), 1);
        // The store holds the reply as received, with all six elements, including those that get
        // no marker.
        QCOMPARE(LocationCatalogPresentor::locElements(*StaticStore::locationsData()).size(), 6);
    }

    void loadingStateFollowsThePresenter()
    {
        atTheAirport();
        // Has to come before the push, which sends the request; the reply then waits until
        // deliverHeld().
        m_fake->hold(QStringLiteral("locations"));
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        h.settle();
        QVERIFY(view->isLoading());
        QVERIFY(h.find<QQuickItem>("loadingGroup")->isVisible());
        h.saveScreenshot("findme_loading");
        QVERIFY(m_fake->deliverHeld(QStringLiteral("locations"), fixture()));
        QTRY_VERIFY(!view->isLoading());
        h.settle();
        QVERIFY(!h.find<QQuickItem>("loadingGroup")->isVisible());
    }

    void failedListLeavesNoLocationMarkers()
    {
        atTheAirport();
        // Replaces the fixture reply set by init(), before the view asks for the list.
        m_fake->reply(QStringLiteral("locations"), QStringLiteral("<Response status=\"error\"><error msg=\"down\"/></Response>"));
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        QTRY_VERIFY(!view->isLoading());
        nudge(view);
        QVERIFY(locationMarkers(view).isEmpty());
        // Only the device marker is left. A failed list is no reason for an alert, which is kept
        // for a missing position.
        QCOMPARE(view->map()->markerCount(), 1);
        QVERIFY(openAlerts(h.window()).isEmpty());
    }

    void backKeyDoesNothing()
    {
        ScreenHarness h;
        auto* view = h.push<FindMeView>();
        // Geolocation is off here, so the alert is open and is closed first; going back is then
        // tried on the bare screen.
        QVERIFY(h.tap("okayButton"));
        view->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.activeView(), view);
    }

    // The text, the pictures and the map's scale follow the density; the iPad form (160 dpi,
    // an iPad text) takes the 320-dpi values, its tiles and pins included.
    void denserScreensTakeLargerRolloverText_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("textSize");
        QTest::addColumn<double>("scale");
        QTest::newRow("160") << 160 << "Android 14" << QSize(320, 480) << 13 << 1.0;
        // The scale is dpi / 160, here 240 / 160 = 1.5. The text size has steps of its own: 18,
        // not 13 * 1.5.
        QTest::newRow("240") << 240 << "Android 14" << QSize(480, 720) << 18 << 1.5;
        QTest::newRow("320") << 320 << "Android 14" << QSize(640, 960) << 26 << 2.0;
        // The dpi alone would give scale 1; the iPad text in the os field is what selects the
        // values of the 320 row.
        QTest::newRow("ipad") << 160 << "iPad OS 16" << QSize(768, 1024) << 26 << 2.0;
    }
    void denserScreensTakeLargerRolloverText()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, size);
        QFETCH(int, textSize);
        QFETCH(double, scale);
        atTheAirport();
        ScreenHarness::Options options;
        options.dpi = dpi;
        options.os = os;
        options.size = size;
        ScreenHarness h(options);
        auto* view = h.push<FindMeView>();
        QCOMPARE(view->deviceMarker()->rolloverTextSize(), textSize);
        QCOMPARE(view->map()->pixelRatio(), scale);
        // The pin is 26 wide at scale 1, so 39 at 1.5 and 52 at 2.
        QCOMPARE(view->deviceMarker()->image().width(), qRound(26 * scale));
        // A tile covers 256 px at the screen's scale.
        const QList<TileMapItem::TileDraw> tiles = view->map()->tileDraws();
        for (const TileMapItem::TileDraw& t : tiles)
            QCOMPARE(t.target.width(), 256 * scale);
        QVERIFY(showLocations(view));
        view->map()->openRollover(view->deviceMarker());
        h.settle();
        // The row's tag is part of the name, so each density keeps its own picture.
        h.saveScreenshot(QStringLiteral("findme_rollover_%1").arg(QTest::currentDataTag()));
    }
};

QTEST_MAIN(TestFindMe)
#include "tst_findme.moc"
