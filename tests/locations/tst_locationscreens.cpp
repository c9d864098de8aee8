// The Locations list, the location picker and the location details, with the search form they
// open, through their real layouts, with a fake service transport.

#include "LocationTestSupport.h"
#include "components/CustomAlertPopUp.h"
#include "core/app/GeolocationManager.h"
#include "core/app/NavigationData.h"
#include "core/app/PopUpManager.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/SearchInput.h"
#include "core/util/StaticStore.h"
#include "platform/directions/FakeDirectionsClient.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/DirectionsViewPresentor.h"
#include "viewpresentors/PickLocationViewPresentor.h"
#include "views/AllLocationsView.h"
#include "views/DirectionsView.h"
#include "views/NearbyDetailsView.h"
#include "views/NewReservationView.h"
#include "views/PickLocationView.h"

#include <QGeoCoordinate>
#include <QSignalSpy>
#include <QtTest>

using namespace LocationTest;

namespace {

// The six labels come from seven fixture entries, because two Orlando entries share one name and
// collapse into one row. The order is case-sensitive: '<' sorts before the capitals, and the
// lower-case "the Woodlands" comes after "Toronto", where an order that ignores case would put it
// before. Adding a location to the fixture means changing this list and the counts of 6 and 7 in
// the tests.
const QStringList kAllLabels = {"<b>bold</b> &amp; Co", "Boston Logan Intl Airport", "Denver Intl Airport",
                                "Orlando Intl Airport", "Toronto Pearson Intl Airport", "the Woodlands"};

// Builds what a deal hands to the picker: a list with one root element whose children carry codes
// as text, so {"MCO", "DEN"} gives <Locations><Loc>MCO</Loc><Loc>DEN</Loc></Locations>. With no
// codes the list still holds that one root, childless, which is not the same as an empty list. The
// codes go in unescaped, so they must be valid XML text.
QList<XmlElement> dealLocations(const QStringList& codes)
{
    QString text = QStringLiteral("<Locations>");
    for (const QString& c : codes)
        text += QStringLiteral("<Loc>%1</Loc>").arg(c);
    return {XmlElement::parse(text + QStringLiteral("</Locations>"))};
}

// Reads the "text" property of a named object. A name that is not found gives "<missing name>"
// instead of an empty string, so a comparison with QString() also proves that the object exists,
// and a failure message tells which one was absent.
QString text(const ScreenHarness& h, const QString& objectName)
{
    QObject* o = h.find(objectName);
    return o ? o->property("text").toString() : QStringLiteral("<missing %1>").arg(objectName);
}

// Returns null while no search box is found. The tests use the result without a check, so a view
// with a search box has to be active before this is called.
CustomTextInput* searchField(const ScreenHarness& h)
{
    auto* box = h.find<SearchInput>("searchBox");
    return box ? box->searchInput() : nullptr;
}

} // namespace

// Each test scripts the fake transport or fills StaticStore, pushes views on a ScreenHarness of
// its own and then checks the rows, the states and the navigator's stack. The store, the
// geolocation manager, the error reporter and the transport are shared by the whole process, so
// init() and cleanup() reset them around each test. A test must set up the store or the replies
// before it pushes a view, because activation is the moment when the list reads the store or sends
// its request.
class TestLocationScreens : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> m_fake;

    // A Locations list whose list came from the service.
    void openList(ScreenHarness& h)
    {
        // The reply is registered before the push, since the view sends its request while it is
        // being activated. The check for six rows waits, because this list comes through the
        // transport and not from the store.
        m_fake->reply("locations", fixtureReply());
        h.push<AllLocationsView>();
        QTRY_COMPARE(listCount(h), 6);
    }

private slots:
    // A store left filled by an earlier test would keep the list from sending the request that
    // many tests count, and an old reported error would satisfy the wait in malformedReply() at
    // once.
    void init()
    {
        StaticStore::clear();
        GeolocationManager::reset();
        UncaughtErrorReporter::instance()->clear();
        m_fake = FakeServiceTransport::install();
    }
    // QtTest runs this after each test function and each data row, also when a check failed and
    // the test returned early. The harness is a local of the test, so it is gone by the time the
    // transport is taken away.
    void cleanup()
    {
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        GeolocationManager::reset();
        StaticStore::clear();
    }

    // With an empty store the list asks the service once, shows the busy group meanwhile,
    // then one row per distinct name, sorted, texts shown as they are (no markup).
    void listRequestsWhenStoreIsEmpty()
    {
        ScreenHarness h;
        // A held request stays unanswered until deliverHeld(), which gives the test time to look
        // at the loading state. With an immediate reply the busy group could be gone before the
        // checks ran.
        m_fake->hold("locations");
        auto* view = h.push<AllLocationsView>();
        QVERIFY(view);
        QCOMPARE(m_fake->count("locations"), 1);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(shown(h, "busyGroup"));
        QVERIFY(!shown(h, "noResultsFoundLabel"));
        QCOMPARE(listCount(h), 0);
        h.saveScreenshot("locations-loading-160");
        // QVERIFY also proves that a request was really waiting for this reply.
        QVERIFY(m_fake->deliverHeld("locations", fixtureReply()));
        QTRY_COMPARE(listCount(h), 6);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(!shown(h, "busyGroup"));
        QCOMPARE(rowLabels(h), kAllLabels);
        QCOMPARE(text(h, "actionBarTitle"), QStringLiteral("Locations"));
        QVERIFY(!shown(h, "backButton"));
        QCOMPARE(view->title(), QStringLiteral("Locations"));
        h.saveScreenshot("locations-list-160");
    }

    // The store is filled before the push, so the rows are there when push() returns and a plain
    // QCOMPARE is enough. No request goes out, and the presenter's state stays null.
    void listUsesTheStore()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        auto* view = h.push<AllLocationsView>();
        QCOMPARE(listCount(h), 6); // set during the activation
        QCOMPARE(m_fake->requests().size(), 0);
        QVERIFY(view->model()->state().isNull());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
    }

    // Leaving a screen that fetched the list puts it into the store, even an empty one; the
    // next screen then sends no request.
    void leavingPutsTheListIntoTheStore()
    {
        {
            ScreenHarness h;
            openList(h);
            // The store is still empty while the list is on screen, although the rows have
            // arrived. Only the tap below, which leaves the screen, fills it.
            QVERIFY(!StaticStore::locationsData());
            QVERIFY(tapRow(h, "Denver Intl Airport"));
            QVERIFY(h.active<NearbyDetailsView>());
            QVERIFY(StaticStore::locationsData());
            // The store keeps the service's list as it came, with 7 elements, while the screen
            // showed 6 rows. Duplicates are dropped for display and not in the stored data.
            QCOMPARE(PickLocationViewPresentor::locElements(*StaticStore::locationsData()).size(), 7);
        }
        // The inner block has ended the first harness, so the second half starts with an empty
        // store and shares just the fake transport and its request count with the first.
        StaticStore::clear();
        // A successful reply without any Locs element stands for a service that has no locations.
        // It is a valid, empty list and not a failure.
        m_fake->reply("locations", "<r status=\"ok\"/>");
        {
            ScreenHarness h;
            h.push<AllLocationsView>();
            QTRY_COMPARE(h.active<AllLocationsView>()->currentState(), QStringLiteral("default"));
            h.push<PickLocationView>(new LocationHolder);
            QCOMPARE(m_fake->count("locations"), 2); // one for each list that fetched it
            QVERIFY(StaticStore::locationsData());
            // A list that was fetched and is empty differs from no list at all: locationsData()
            // tests true here, yet the list in it is empty. The picker relies on that difference.
            // If it took an empty list for a missing one, it would send a third request.
            QVERIFY(StaticStore::locationsData()->isEmpty());
            QCOMPARE(listCount(h), 0);
            QVERIFY(!shown(h, "noResultsFoundLabel"));
        }
    }

    // A change of tab deactivates the same screen object and activates it again: the list it
    // fetched went into the store, so the second visit shows it without a request, and only
    // the reply of the second visit's presenter reaches the screen.
    void tabChangeActivatesTheSameScreenAgain()
    {
        ScreenHarness h;
        m_fake->hold("locations");
        auto* view = h.push<AllLocationsView>();
        // Kept just to compare addresses after the second activation. The presenter may be gone by
        // then, so the pointer must not be dereferenced.
        PickLocationViewPresentor* first = view->model();
        // The first request is still unanswered at this point, so there is nothing to put into the
        // store and the second activation has to ask again. That is why two requests are counted
        // below.
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        QVERIFY(h.active<AllLocationsView>() == view);
        QVERIFY(view->model() != first);
        QCOMPARE(m_fake->count("locations"), 2);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        // Held requests are answered in the order they were sent. The six-location reply goes to
        // the first visit's presenter, which is no longer the view's model, and the one-location
        // reply goes to the current one.
        QVERIFY(m_fake->deliverHeld("locations", fixtureReply()));
        QVERIFY(m_fake->deliverHeld("locations", "<r status=\"ok\"><Locs><Loc Code=\"ONE\" Name=\"ONLY ONE\"/></Locs></r>"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        // Gives the first reply time to reach the screen if it were still connected. Without this
        // wait the row check could pass before a stray update showed up.
        h.settle();
        QCOMPARE(rowLabels(h), QStringList{"Only One"});
        h.navigator()->setActive(false);
        // Leaving again stores the second visit's list of one element, not the seven of the first
        // reply. The activation that follows is served from it, so the count of requests stays at
        // 2.
        QCOMPARE(PickLocationViewPresentor::locElements(*StaticStore::locationsData()).size(), 1);
        h.navigator()->setActive(true);
        h.settle();
        QCOMPARE(m_fake->count("locations"), 2);
        QCOMPARE(rowLabels(h), QStringList{"Only One"});
    }

    // A failed request leaves the list empty and says nothing until the customer types; it
    // puts nothing into the store.
    void failedRequest()
    {
        // The reply is well-formed XML with an error status, so it ends the busy state.
        // malformedReply() covers text that cannot be parsed, where the state stays "loading".
        m_fake->reply("locations", "<r status=\"error\"><error msg=\"down\"/></r>");
        ScreenHarness h;
        auto* view = h.push<AllLocationsView>();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(listCount(h), 0);
        QVERIFY(!shown(h, "noResultsFoundLabel"));
        QTRY_VERIFY(searchField(h)->hasActiveFocus());
        // Typing runs the filter over the empty collection, and that is what brings up the label.
        // An empty list alone does not show it.
        type(h, "d");
        QVERIFY(shown(h, "noResultsFoundLabel"));
        // Pushing another view leaves the list, which is the moment when a fetched list would go
        // into the store. The check below would prove nothing while the list was still active. The
        // location comes from the fixture, since there is no row to tap.
        h.navigator()->pushView("NearbyDetailsView", NavigationData::fromMap({{"loc", QVariant::fromValue(fixtureLoc("DEN"))}}));
        h.settle();
        QVERIFY(!StaticStore::locationsData());
    }

    // A reply that is not XML reaches the "Exception occurred" alert; the list stays busy.
    void malformedReply()
    {
        // The Locs element and the root are left open, so parsing fails in spite of the "ok"
        // status.
        m_fake->reply("locations", "<LocationsResponse status=\"ok\"><Locs>");
        ScreenHarness h;
        // Attached before the push, so that the handler is in place when the reply raises its
        // error.
        CustomAlertPopUp::attachUncaughtErrorAlert(h.navigator());
        auto* view = h.push<AllLocationsView>();
        QTRY_VERIFY(!UncaughtErrorReporter::instance()->reported().isEmpty());
        h.settle();
        const QList<QQuickItem*> open = PopUpManager::popUps(h.window());
        // Exactly one pop-up: a single bad reply must not stack several alerts. The check also
        // guards constFirst() below, which needs a list that is not empty.
        QCOMPARE(open.size(), 1);
        auto* alert = qobject_cast<CustomAlertPopUp*>(open.constFirst());
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Exception occurred"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(shown(h, "busyGroup"));
        h.saveScreenshot("locations-malformed-reply-160");
        // Closing the alert removes the pop-up and does nothing else. The list does not ask again,
        // and its state stays "loading".
        QVERIFY(h.tap("okayButton"));
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
    }

    // The search looks at more than the label and ignores case: "canada" finds the Toronto entry,
    // whose label does not contain that word. type() adds to what is in the field, so
    // clearSearch() has to come between two searches.
    void searchNarrows()
    {
        ScreenHarness h;
        openList(h);
        QTRY_VERIFY(searchField(h)->hasActiveFocus());
        type(h, "DEN");
        QCOMPARE(rowLabels(h), QStringList{"Denver Intl Airport"});
        QVERIFY(!shown(h, "noResultsFoundLabel"));
        clearSearch(h);
        type(h, "canada");
        QCOMPARE(rowLabels(h), QStringList{"Toronto Pearson Intl Airport"});
        clearSearch(h);
        type(h, "0");
        // ZIPs 78701, 02128, 80249 and 77380; the Orlando and Toronto entries have no 0.
        QCOMPARE(rowLabels(h), (QStringList{"<b>bold</b> &amp; Co", "Boston Logan Intl Airport", "Denver Intl Airport", "the Woodlands"}));
        clearSearch(h);
        // A lone space narrows nothing, so all six rows stay and the label for no results is not
        // due.
        type(h, " ");
        QCOMPARE(listCount(h), 6);
        clearSearch(h);
        type(h, "zzz");
        QCOMPARE(listCount(h), 0);
        QVERIFY(shown(h, "noResultsFoundLabel"));
        QCOMPARE(text(h, "noResultsFoundLabel"), QStringLiteral("No locations found"));
        h.saveScreenshot("locations-no-results-160");
        clearSearch(h);
        QCOMPARE(listCount(h), 6);
        QVERIFY(!shown(h, "noResultsFoundLabel"));
    }

    // A keystroke changes only the rows that show another location: a row that keeps its
    // location is the same row, and a new search starts at the top of the list.
    void searchKeepsTheRowsThatStay()
    {
        // Even numbers give "SAN LOCATION nn" and odd ones "SEATTLE LOCATION nn", 30 of each, with
        // two-digit numbers so that text order is number order. For example, i = 0 gives code C00
        // and ZIP 10000. The letter "s" matches all 60 entries, while "sa" matches just the SAN
        // half, which also sorts first.
        QString text = QStringLiteral("<Locs>");
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral(R"(<Loc Code="C%1" Name="%2 LOCATION %1" CountryName="UNITED STATES" ZIP="%3"/>)")
                        .arg(i, 2, 10, QLatin1Char('0'))
                        .arg(i % 2 ? QStringLiteral("SEATTLE") : QStringLiteral("SAN"))
                        .arg(10000 + i);
        StaticStore::setLocationsData({XmlElement::parse(text + QStringLiteral("</Locs>"))});
        ScreenHarness h;
        h.push<AllLocationsView>();
        QTRY_COMPARE(listCount(h), 60);
        QTRY_VERIFY(searchField(h)->hasActiveFocus());
        auto* list = h.find<QQuickItem>(QStringLiteral("locationsList"));
        // Scrolls away from the top first. The check that the list is no longer at its beginning
        // is needed, or the same check after typing would pass without any scrolling back.
        list->setProperty("contentY", 400);
        h.settle();
        QVERIFY(!list->property("atYBeginning").toBool());

        type(h, "s");
        QCOMPARE(listCount(h), 60);
        QVERIFY(list->property("atYBeginning").toBool());
        // These are pointers to the row items themselves. Comparing them with the rows after the
        // next keystroke tells a kept row from a new one that merely shows the same text.
        const QList<LocationItemRenderer*> before = rows(h);
        QVERIFY(before.size() > 3);
        QVERIFY(before.at(0)->labelText().startsWith(QStringLiteral("San Location 00"), Qt::CaseInsensitive));
        type(h, "a");
        // "s" and "a" now make "sa", so the 30 SEATTLE entries drop out. "San Location 00" was
        // first before and is first now, so its row item must be the same object. value(0) gives
        // null for an empty list, which fails the comparison instead of crashing.
        QCOMPARE(listCount(h), 30);
        const QList<LocationItemRenderer*> after = rows(h);
        QCOMPARE(after.value(0), before.at(0));
        QVERIFY(after.at(0)->labelText().startsWith(QStringLiteral("San Location 00"), Qt::CaseInsensitive));
        for (LocationItemRenderer* row : after)
            QVERIFY2(row->labelText().startsWith(QStringLiteral("San "), Qt::CaseInsensitive), qPrintable(row->labelText()));
        clearSearch(h);
        QCOMPARE(listCount(h), 60);
        // Showing all 60 again leaves the first location where it was, so its row item survives
        // the clearing too.
        QCOMPARE(rows(h).value(0), before.at(0));
    }

    // Typing before the list arrives filters the empty collection; the list that arrives is
    // filtered by what was typed.
    void typingBeforeTheListArrives()
    {
        m_fake->hold("locations");
        ScreenHarness h;
        h.push<AllLocationsView>();
        QTRY_VERIFY(searchField(h)->hasActiveFocus());
        // The label appears although the request is still pending, because the filter has run and
        // the collection has no rows yet. It must go away again once the reply brings a match.
        type(h, "orl");
        QVERIFY(shown(h, "noResultsFoundLabel"));
        QVERIFY(m_fake->deliverHeld("locations", fixtureReply()));
        // The fixture has two Orlando entries, but they share a name, so the filter "orl" leaves
        // one row.
        QTRY_COMPARE(listCount(h), 1);
        QCOMPARE(rowLabels(h), QStringList{"Orlando Intl Airport"});
        QVERIFY(!shown(h, "noResultsFoundLabel"));
    }

    // The list focuses the search field one frame after activation, the picker at once.
    void focusRules()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        // The focus is read straight after the activation, with no settling in between, because
        // the rule under test is about that one frame. The picker is checked the same way below,
        // without a wait, so a late focus there would fail the test.
        h.navigator()->pushView("AllLocationsView");
        QVERIFY(!searchField(h)->hasActiveFocus());
        QTRY_VERIFY(searchField(h)->hasActiveFocus());
        h.navigator()->pushView("PickLocationView", new LocationHolder);
        QVERIFY(searchField(h)->hasActiveFocus());
    }

    void backButtonAndBackKey()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        auto* list = h.push<AllLocationsView>();
        // Going back on the first screen does nothing: the stack keeps its length of 1, and the
        // back button is hidden there.
        list->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(!shown(h, "backButton"));
        h.push<PickLocationView>(new LocationHolder);
        QCOMPARE(h.navigator()->length(), 2);
        QVERIFY(shown(h, "backButton"));
        QVERIFY(h.tap("backButton"));
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(h.active<AllLocationsView>());
        h.push<PickLocationView>(new LocationHolder);
        // Calls the view's goBack() directly. It must have the same effect as the tap on the
        // button above, popping the picker from 2 views to 1.
        h.activeView()->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
    }

    // From the search form: the pick is written into the caller's holder and the picker pops.
    void pickerFromTheSearchForm()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        auto* form = new SearchFormData;
        // The form and the picker work on the same holder object. The picker hands nothing back:
        // it writes the pick into the holder, and the form's label reads it from there.
        auto* holder = new LocationHolder(form);
        form->setPickUpLocation(holder);
        h.push<NewReservationView>(form);
        QCOMPARE(text(h, "pickupLocationLabel"), QStringLiteral("enter location"));
        h.push<PickLocationView>(holder);
        QCOMPARE(listCount(h), 6);
        QVERIFY(tapRow(h, "Boston Logan Intl Airport"));
        QCOMPARE(h.navigator()->length(), 1);
        // Compares with the element in the store at index 1, so the holder must carry that very
        // entry and not merely one with the same name. The form shows the service's upper-case
        // name, while the picker's row shows it in mixed case.
        QVERIFY(holder->location() == StaticStore::locationsData()->first().childAt(1));
        QCOMPARE(text(h, "pickupLocationLabel"), QStringLiteral("BOSTON LOGAN INTL AIRPORT"));
    }

    // Long location names in the picker shrink to fit their row, whole, at every density.
    void pickerFitsLongNames_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void pickerFitsLongNames()
    {
        QFETCH(int, dpi);
        // Two names are long enough to need shrinking, and the third is an ordinary one for
        // comparison. children() picks out the Locs elements, which is the form in which the store
        // holds the list.
        StaticStore::setLocationsData(XmlElement::parse(QStringLiteral(
            "<LocationsResponse status=\"ok\"><Locs>"
            "<Loc Code=\"ATL\" Name=\"ATLANTA HARTSFIELD-JACKSON INTL AIRPORT\"/>"
            "<Loc Code=\"DFW\" Name=\"DALLAS FORT WORTH INTERNATIONAL AIRPORT\"/>"
            "<Loc Code=\"MCO\" Name=\"ORLANDO INTL AIRPORT\"/>"
            "</Locs></LocationsResponse>")).children(QStringLiteral("Locs")));
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* form = new SearchFormData;
        auto* holder = new LocationHolder(form);
        form->setPickUpLocation(holder);
        h.push<NewReservationView>(form);
        h.push<PickLocationView>(holder);
        h.settle();
        QCOMPARE(listCount(h), 3);
        const QList<LocationItemRenderer*> shown = rows(h);
        QCOMPARE(shown.size(), 3);
        for (LocationItemRenderer* row : shown) {
            QQuickItem* label = row->labelDisplay();
            // The label must hold the whole text, so the name may not be cut to make it fit. The
            // width check allows half a pixel for rounding.
            QCOMPARE(label->property("text").toString(), row->labelText());
            QVERIFY2(label->implicitWidth() <= label->width() + 0.5, qPrintable(row->labelText()));
            // Shrinking has a lower limit of 11 pixels at 160 dpi, scaled with the density: 11 at
            // 160, 17 at 240 (16.5 rounded up) and 22 at 320.
            QVERIFY(label->property("font").value<QFont>().pixelSize() >= qRound(11 * dpi / 160.0));
        }
        h.saveScreenshot(QStringLiteral("locations-picker-long-%1").arg(dpi));
    }

    // From a deal: only the deal's locations; a pick opens the search form with the holder and
    // the picker stays below it; going back and picking again overwrites the choice.
    void pickerFromADeal()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        h.push<AllLocationsView>();
        auto* holder = new LocationHolder;
        // The codes limit the picker to matching entries of the store's list. "NOPE" matches none
        // and adds no row, and the rows come sorted by label, so Denver precedes Orlando although
        // MCO was given first.
        holder->setAvailableLocations(dealLocations({"MCO", "DEN", "NOPE"}));
        // This mark makes a pick push the search form on top of the picker. Without it a pick just
        // pops the picker, as in pickerFromTheSearchForm().
        holder->setNoReservationView(true);
        holder->setPromoCode("SPRING24");
        h.push<PickLocationView>(holder);
        QCOMPARE(rowLabels(h), (QStringList{"Denver Intl Airport", "Orlando Intl Airport"}));
        h.saveScreenshot("locations-picker-deal-160");
        QVERIFY(tapRow(h, "Orlando Intl Airport"));
        // The stack is now the list, the picker and the form, at indexes 0 to 2.
        QCOMPARE(h.navigator()->length(), 3);
        QCOMPARE(h.navigator()->viewNameAt(2), QStringLiteral("NewReservationView"));
        NavigationData* formData = h.navigator()->dataAt(2);
        // The form adds its default dates and the deal's code to the holder the picker gave it.
        QCOMPARE(formData->keys(), (QStringList{"pickUpLocation", "pickupDate", "promoCode", "returnDate"}));
        QCOMPARE(formData->text("promoCode"), QStringLiteral("SPRING24"));
        // The form received the deal's own holder and not a copy, so a later pick written into the
        // holder shows up in the form.
        QVERIFY(formData->object("pickUpLocation") == holder);
        QCOMPARE(holder->location().attribute("Code"), QStringLiteral("MCO"));
        QCOMPARE(text(h, "pickupLocationLabel"), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(text(h, "promoCodeInput"), QStringLiteral("SPRING24"));

        h.activeView()->goBack();
        h.settle();
        QVERIFY(h.active<PickLocationView>());
        QCOMPARE(rowLabels(h), (QStringList{"Denver Intl Airport", "Orlando Intl Airport"}));
        // The second pick starts from the same holder, which still carries the deal's codes and
        // the mark. It pushes a form again, so the length returns to 3, and the location changes
        // from MCO to DEN.
        QVERIFY(tapRow(h, "Denver Intl Airport"));
        QCOMPARE(h.navigator()->length(), 3);
        QVERIFY(h.navigator()->dataAt(2)->object("pickUpLocation") == holder);
        QCOMPARE(holder->location().attribute("Code"), QStringLiteral("DEN"));

        // The search form removes the mark before it opens the picker with the deal's holder:
        // the picker then lists the deal's locations again, writes the pick and pops.
        QVERIFY(h.active<NewReservationView>());
        QVERIFY(h.tap("pickupLocationLabel"));
        QVERIFY(h.active<PickLocationView>());
        QVERIFY(!holder->has(LocationHolder::NO_RESERVATION_VIEW));
        QCOMPARE(rowLabels(h), (QStringList{"Denver Intl Airport", "Orlando Intl Airport"}));
        QVERIFY(tapRow(h, "Orlando Intl Airport"));
        // Opening the picker from the form made the stack 4 deep, and the pick popped it back to
        // 3. Had the mark still been set, the pick would have pushed a second form instead.
        QCOMPARE(h.navigator()->length(), 3);
        QVERIFY(h.active<NewReservationView>());
        QCOMPARE(text(h, "pickupLocationLabel"), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(holder->location().attribute("Code"), QStringLiteral("MCO"));
    }

    // A deal that names no codes means no locations, not all of them: the childless root from
    // dealLocations({}) gives 0 rows out of the six in the store. The label for no results stays
    // hidden, because nobody has typed anything.
    void dealWithoutCodesShowsNoRows()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        auto* holder = new LocationHolder;
        holder->setAvailableLocations(dealLocations({}));
        holder->setNoReservationView(true);
        h.push<PickLocationView>(holder);
        QCOMPARE(listCount(h), 0);
        QVERIFY(!shown(h, "noResultsFoundLabel"));
    }

    // A tap on a list row opens its details with that location's element.
    void listOpensDetails()
    {
        ScreenHarness h;
        openList(h);
        QVERIFY(tapRow(h, "Orlando Intl Airport"));
        auto* details = h.active<NearbyDetailsView>();
        QVERIFY(details);
        // The details get the whole location element and not a code to look up, so they need no
        // store of their own. Index 4 is the first Orlando entry, which wins over the later one of
        // the same name.
        const XmlElement loc = details->navigationData()->element("loc");
        QCOMPARE(loc.attribute("Code"), QStringLiteral("MCO")); // the first of the two of that name
        QVERIFY(loc == StaticStore::locationsData()->first().childAt(4));
        QCOMPARE(details->navigationData()->keys(), QStringList{"loc"});
        details->goBack();
        h.settle();
        QVERIFY(h.active<AllLocationsView>());
        QCOMPARE(m_fake->count("locations"), 1); // the store serves the rebuilt list
        QCOMPARE(listCount(h), 6);
    }

    // The expected text is Addr1, a line break, then City, a comma, State, CountryName and ZIP
    // with spaces between. Addr2 is given in the first row and must not appear. A missing State is
    // left out together with its space, but an empty one keeps the space, hence "C,  N Z" with
    // two. With no attributes just the separators remain.
    void address_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with State") << R"(Addr1="A1" Addr2="A2" City="C" State="S" CountryName="N" ZIP="Z")" << "A1\nC, S N Z";
        QTest::newRow("without State") << R"(Addr1="A1" City="C" CountryName="N" ZIP="Z")" << "A1\nC, N Z";
        QTest::newRow("empty State") << R"(Addr1="A1" City="C" State="" CountryName="N" ZIP="Z")" << "A1\nC,  N Z";
        QTest::newRow("nothing") << "" << "\n,  ";
    }
    void address()
    {
        QFETCH(QString, attributes);
        QFETCH(QString, expected);
        // The attributes are pasted into the element's text, so each data row has to be valid XML.
        // That lets a row leave an attribute out altogether, which is not the same case as giving
        // it an empty value.
        const XmlElement loc = XmlElement::parse(QStringLiteral("<Loc %1/>").arg(attributes));
        QCOMPARE(NearbyDetailsView::addressOf(loc), expected);
    }

    // The details show the name, the address and the phone as plain text.
    void detailsShowTheLocation()
    {
        ScreenHarness h;
        h.push<NearbyDetailsView>(NavigationData::fromMap({{"loc", QVariant::fromValue(fixtureLoc("DEN"))}}));
        QCOMPARE(text(h, "lblTitle"), QStringLiteral("DENVER INTL AIRPORT"));
        QCOMPARE(text(h, "lblAddress"), QStringLiteral("24530 E 78th Ave\nDENVER, CO UNITED STATES 80249"));
        QCOMPARE(text(h, "lblPhone"), QStringLiteral("(303) 555-0107"));
        QCOMPARE(text(h, "actionBarTitle"), QStringLiteral("Nearby Details"));
        QVERIFY(shown(h, "backButton"));
        QVERIFY(shown(h, "btnDirections"));
        QVERIFY(shown(h, "btnReserveNow"));
        h.saveScreenshot("locations-details-160");
        // The button is shown even though this is the first view on the stack, so a tap has to
        // leave the stack as it is.
        QVERIFY(h.tap("backButton")); // the first screen stays
        QCOMPARE(h.navigator()->length(), 1);
    }

    // Navigation data without a "loc" entry must not break the view. Since text() reports a
    // missing object by name, the empty strings also prove that the three labels are there.
    void detailsWithoutALocationStayEmpty()
    {
        ScreenHarness h;
        h.push<NearbyDetailsView>(new NavigationData);
        for (const char* name : {"lblTitle", "lblAddress", "lblPhone"})
            QCOMPARE(text(h, name), QString());
    }

    void serviceTextsArePlain()
    {
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h;
        h.push<AllLocationsView>();
        QCOMPARE(rowLabels(h).first(), QStringLiteral("<b>bold</b> &amp; Co"));
        // The right text alone is not enough, because the property would read the same if the
        // label rendered the tags. PlainText is what makes it draw them as characters.
        QCOMPARE(rows(h).first()->labelDisplay()->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(tapRow(h, "<b>bold</b> &amp; Co"));
        for (const char* name : {"lblTitle", "lblAddress", "lblPhone"})
            QCOMPARE(h.find(name)->property("textFormat").toInt(), int(Qt::PlainText));
        QCOMPARE(text(h, "lblTitle"), QStringLiteral("<b>BOLD</b> &amp; CO"));
        // The tags in the address and city reach the label untouched, and the format checked above
        // keeps them from being rendered.
        QCOMPARE(text(h, "lblAddress"), QStringLiteral("<u>1 Main St</u>\n<i>AUSTIN</i>, TX UNITED STATES 78701"));
        h.saveScreenshot("locations-details-markup-160");
    }

    // The second row is a location without a phone number. It still produces an address, the bare
    // "tel:" with nothing behind it.
    void dial_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("url");
        QTest::newRow("phone") << "DEN" << "tel:3035550107";
        QTest::newRow("no phone") << "WDL" << "tel:";
    }
    // What a dial string cannot carry is left out of the dialer address.
    void dialUrl_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("url");
        QTest::newRow("spaces and brackets") << "(407) 555-0158" << "tel:4075550158";
        QTest::newRow("international") << "+1 407.555.0158" << "tel:+14075550158";
        QTest::newRow("plus only at the start") << "+44 (0)20 7946 0958 +1" << "tel:+44020794609581";
        QTest::newRow("star and hash") << "*72 #5" << "tel:*72%235";
        QTest::newRow("markup") << "<b>555</b>" << "tel:555";
        QTest::newRow("non-breaking space") << QString::fromUtf8("407\u00a0555") << "tel:407555";
        QTest::newRow("nothing to dial") << " - " << "tel:";
    }
    void dialUrl()
    {
        QFETCH(QString, phone);
        QFETCH(QString, url);
        QCOMPARE(NearbyDetailsView::dialUrl(phone), url);
    }
    void dial()
    {
        QFETCH(QString, code);
        QFETCH(QString, url);
        QStringList opened;
        ScreenHarness h;
        // Collects the addresses in a list instead of opening a dialer. Comparing the whole list
        // afterwards also proves that one tap opens one address.
        Device::setUrlOpener([&](const QString& u) { opened << u; });
        h.push<NearbyDetailsView>(NavigationData::fromMap({{"loc", QVariant::fromValue(fixtureLoc(code))}}));
        if (code == "DEN")
            QVERIFY(h.tap("lblPhone"));
        else
            h.active<NearbyDetailsView>()->dial(); // an empty line has no area to tap
        QCOMPARE(opened, QStringList{url});
    }

    // Directions: the location's coordinates, with the device's last position once one has
    // arrived; coordinates that are not numbers never reach the map.
    void directions_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("position");
        QTest::newRow("no geolocation") << "DEN" << false;
        QTest::newRow("with a position") << "DEN" << true;
        QTest::newRow("coordinates not numbers") << "WDL" << true;
    }
    void directions()
    {
        QFETCH(QString, code);
        QFETCH(bool, position);
        // Filled in by the factory when init() creates the source, so the factory has to be set
        // first and move() may be called only after init().
        LocationTest::FakePositionSource* source = nullptr;
        GeolocationManager::setSourceFactory([&](QObject* parent) { return source = new FakePositionSource(parent); });
        GeolocationManager::init();
        QVERIFY(GeolocationManager::isEnabled());
        // The position is sent before any view exists. The details therefore have to take the
        // manager's last known position at the tap, not wait for a new one.
        if (position)
            source->move(39.74, -104.99);
        // The directions screen asks a client of the test's own, which never answers.
        DirectionsViewPresentor::setClientFactory([](TileMapItem*, QObject* parent) { return new FakeDirectionsClient(parent); });
        ScreenHarness h;
        h.push<NearbyDetailsView>(NavigationData::fromMap({{"loc", QVariant::fromValue(fixtureLoc(code))}}));
        QVERIFY(h.tap("btnDirections"));
        QCOMPARE(h.navigator()->viewNameAt(1), QStringLiteral("DirectionsView"));
        auto* directions = h.active<DirectionsView>();
        QVERIFY(directions);
        NavigationData* data = directions->navigationData();
        const QGeoCoordinate to = data->value("to").value<QGeoCoordinate>();
        // "from" is present exactly when a position has arrived. Otherwise the key is left out and
        // not filled with an invalid coordinate, which is how the directions screen can tell that
        // the start still has to be picked.
        QCOMPARE(data->has("from"), position);
        if (position)
            QCOMPARE(data->value("from").value<QGeoCoordinate>(), QGeoCoordinate(39.74, -104.99));
        auto* fake = qobject_cast<FakeDirectionsClient*>(directions->model()->client());
        // The destination is still passed on when the location's coordinates are not numbers, but
        // as an invalid coordinate. The directions screen then goes straight to its error state
        // without asking for a route, although a start position is known.
        if (code == "WDL") {
            QVERIFY(data->has("to"));
            QVERIFY(!to.isValid());
            QCOMPARE(fake->routeCount(), 0);
            QCOMPARE(directions->currentState(), QStringLiteral("error"));
            QCOMPARE(text(h, "errorLabel"), QStringLiteral("Unable to find route. Please select other location."));
            QVERIFY(shown(h, "errorGroup"));
            h.saveScreenshot("locations-directions-error-160");
        } else {
            QCOMPARE(to, QGeoCoordinate(39.8561, -104.6737));
            // With a position the route is asked for at once; without one the start pin comes first.
            QCOMPARE(fake->routeCount(), position ? 1 : 0);
            QCOMPARE(directions->currentState(), position ? QStringLiteral("loading") : QStringLiteral("pickLocation"));
            QVERIFY(!shown(h, "errorGroup"));
        }
        // The factory is static and would otherwise serve later tests as well. Neither init() nor
        // cleanup() touches it.
        DirectionsViewPresentor::setClientFactory(nullptr);
    }

    void coordinates_data()
    {
        QTest::addColumn<QString>("lat");
        QTest::addColumn<QString>("lng");
        QTest::addColumn<bool>("valid");
        QTest::newRow("numbers") << "39.8561" << "-104.6737" << true;
        QTest::newRow("integers") << "0" << "0" << true;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("latitude text") << "n/a" << "-104" << false;
        QTest::newRow("not a number") << "nan" << "1" << false;
        QTest::newRow("infinite") << "inf" << "1" << false;
        QTest::newRow("out of range") << "91" << "1" << false;
        QTest::newRow("comma decimal") << "39,8" << "1" << false;
    }
    void coordinates()
    {
        QFETCH(QString, lat);
        QFETCH(QString, lng);
        QFETCH(bool, valid);
        // The attributes are set even when the value is empty, so the "empty" row tests present
        // but blank attributes.
        XmlElement loc = XmlElement::create("Loc");
        loc.setAttribute("Lat", lat);
        loc.setAttribute("Long", lng);
        QCOMPARE(NearbyDetailsView::coordinateOf(loc).isValid(), valid);
    }

    // Reserve opens the search form with a holder of this location and nothing else.
    void reserve()
    {
        ScreenHarness h;
        const XmlElement loc = fixtureLoc("YYZ");
        h.push<NearbyDetailsView>(NavigationData::fromMap({{"loc", QVariant::fromValue(loc)}}));
        QVERIFY(h.tap("btnReserveNow"));
        QCOMPARE(h.navigator()->viewNameAt(1), QStringLiteral("NewReservationView"));
        auto* form = qobject_cast<SearchFormData*>(h.navigator()->dataAt(1));
        QVERIFY(form);
        // There is no promoCode key here, unlike in pickerFromADeal(). The two dates are the
        // defaults that the form adds itself.
        QCOMPARE(form->keys(), (QStringList{"pickUpLocation", "pickupDate", "returnDate"}));
        QVERIFY(form->pickUpLocation());
        // The holder carries neither available locations nor the mark for the search form, so a
        // picker opened from this form would offer the full list and pop after a pick.
        QCOMPARE(form->pickUpLocation()->keys(), QStringList{"location"});
        QVERIFY(form->pickUpLocation()->location() == loc);
        QCOMPARE(text(h, "pickupLocationLabel"), QStringLiteral("TORONTO PEARSON INTL AIRPORT"));
        QCOMPARE(text(h, "promoCodeInput"), QString());
        h.saveScreenshot("locations-search-form-160");
        QVERIFY(h.tap("backButton"));
        // Going back must show the same location again, so the details' navigation data has to
        // survive while the form is on top.
        QVERIFY(h.active<NearbyDetailsView>());
        QCOMPARE(text(h, "lblTitle"), QStringLiteral("TORONTO PEARSON INTL AIRPORT"));
    }

    // The larger densities, for the screenshots.
    void densities_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void densities()
    {
        QFETCH(int, dpi);
        StaticStore::setLocationsData(fixtureList());
        ScreenHarness h(ScreenHarness::phone(dpi));
        h.push<AllLocationsView>();
        QCOMPARE(listCount(h), 6);
        // listCount() gives the length of the list, while rows() gives the row items that exist,
        // so this checks that a useful number of rows really fits at the larger densities.
        QVERIFY(rows(h).size() >= 4);
        // Both densities expect the arrow from the dpi320 folder. A wrong path would not stop the
        // view from loading, so the next check makes sure that an image was really read.
        QCOMPARE(LocationItemRenderer::arrowSource(), QStringLiteral("qrc:/skins/locations/dpi320/locationArrow.png"));
        QVERIFY(!rows(h).first()->decoratorDisplay()->image().isNull());
        h.saveScreenshot(QStringLiteral("locations-list-%1").arg(dpi));
        QVERIFY(tapRow(h, "Denver Intl Airport"));
        h.saveScreenshot(QStringLiteral("locations-details-%1").arg(dpi));
    }
};

// The Q_OBJECT class is defined in a .cpp, so the generated .moc has to be included after it, or
// the test's meta-object would be missing at link time.
QTEST_MAIN(TestLocationScreens)
#include "tst_locationscreens.moc"
