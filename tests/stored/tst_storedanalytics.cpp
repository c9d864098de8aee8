// The page views, events and page beacon of the stored-reservation screens, as a recorder
// on 127.0.0.1 receives them.

#include "FakeServiceFixture.h"
#include "StoredScreens.h"

#include "core/app/ReservationDetailsData.h"
#include "core/components/SearchInput.h"
#include "platform/analytics/AnalyticsHttp.h"
#include "utils/AppTrackingUtils.h"
#include "utils/FakeServiceTransport.h"
#include "utils/IcuDateFormat.h"
#include "views/AddExistingReservationView.h"
#include "views/ModifyCancelReservationsView.h"
#include "views/ReservationDetailsView.h"

#include "HitRecorder.h"

#include <QUrlQuery>

using namespace StoredFixtures;
using namespace StoredScreens;

namespace {

// Hits of one kind in sorted order: hits sent at once may arrive in any order.
QStringList sorted(QStringList list)
{
    // The list is taken by value, so the caller's list keeps its order and a braced list can be
    // passed directly.
    list.sort();
    return list;
}

bool drain() { return HitRecorder::drain(); }

} // namespace

// Each test drives real screens, waits for the number of hits it expects, drains, and only then
// compares complete lists. The wait alone would miss a surplus hit that arrives late.
class TestStoredAnalytics : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;
    std::unique_ptr<HitRecorder> rec;

private slots:
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        fake = m_env.begin();
        rec = std::make_unique<HitRecorder>();
        // The recorder must exist before its addresses can be written, and both are set before a
        // test pushes its first screen, so no hit goes anywhere else.
        Settings::setValue("analytics_tracker_url", rec->url("/analytics/track"));
        Settings::setValue("analytics_beacon_url", rec->url("/analytics/beacon"));
        storeLocations();
    }
    void cleanup()
    {
        // Hits still on their way are drained first and the recorder is destroyed last, so a late
        // hit of one test does not reach the recorder of the next.
        drain();
        m_env.end();
        AppTrackingUtils::resetForTests();
        rec.reset();
    }

    void myReservationsSendsNothing()
    {
        storeRows({res("K100")});
        ScreenHarness h;
        auto* view = h.push<MyReservationsView>();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        // Nothing to wait for here, so extra time is given for an unexpected hit to turn up before
        // the count of 0 is checked.
        h.settle(100);
        QVERIFY(drain());
        QCOMPARE(rec->hits.size(), 0);
    }

    void modifyCancelBeaconSearchAndOpen()
    {
        storeRows({res("K100", "Lee"), res("K200", "Smith")});
        fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<ModifyCancelReservationsView>();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        auto* input = h.find<SearchInput>("searchBox")->searchInput();
        // The search events carry the text trimmed and in lower case: " SM " is reported as "sm",
        // "S" as "s", and the emptied box as an empty label.
        type(input, " SM ");
        type(input, "S");
        type(input, "");
        h.settle();
        view->openReservation(0);
        h.settle();
        // Six hits are due: one beacon, three search events and two page views.
        QVERIFY(QTest::qWaitFor([&] { return rec->hits.size() >= 6; }, 5000));
        QVERIFY(drain());
        const QList<QUrlQuery> beacons = rec->queries("/analytics/beacon");
        QCOMPARE(beacons.size(), 1);
        QCOMPARE(HitRecorder::value(beacons.at(0), "pageName"), QStringLiteral("qrn-m:reservation:modify:search"));
        // The properties repeat the page name level by level, from "qrn-m" down to
        // "qrn-m:reservation:modify"; the full name ends in ":search".
        QCOMPARE(HitRecorder::value(beacons.at(0), "prop1"), QStringLiteral("qrn-m"));
        QCOMPARE(HitRecorder::value(beacons.at(0), "prop2"), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(HitRecorder::value(beacons.at(0), "prop3"), QStringLiteral("qrn-m:reservation:modify"));
        QCOMPARE(sorted(rec->events()),
                 sorted({"Reservations|Search||0", "Reservations|Search|s|0", "Reservations|Search|sm|0"}));
        // Opening a row: "Customer Details", and the details screen's own page view.
        QCOMPARE(sorted(rec->pageViews()), (QStringList{"Customer Details", "Modify/Cancel Reservation"}));
    }

    void addScreenPageViewAndSendEvents()
    {
        storeRows({res("K100")});
        fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<AddExistingReservationView>();
        QTRY_COMPARE(view->storedReservations()->state(), QStringLiteral("default"));
        // A stored number is refused, the event goes anyway; then one that is sent.
        type(h.find<CustomTextInput>("confirmationNumber"), "k100");
        view->onGoClicked();
        // The refusal needs no reply from the service, so the state can be compared straight after
        // the call. tryAgain() then leaves the error before the next number is typed.
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        view->tryAgain();
        type(h.find<CustomTextInput>("confirmationNumber"), "k200");
        view->onGoClicked();
        // One page view and two events. The numbers are typed in lower case but reported as K100
        // and K200.
        QVERIFY(QTest::qWaitFor([&] { return rec->hits.size() >= 3; }, 5000));
        QVERIFY(drain());
        QCOMPARE(rec->pageViews(), QStringList{"Add Reservation"});
        QCOMPARE(sorted(rec->events()), sorted({"Add Reservation|K100||0", "Add Reservation|K200||0"}));
        QCOMPARE(rec->beaconPages(), QStringList{});
    }

    void detailsModifyAndCancelEvents_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("action");
        QTest::newRow("from my reservations") << false << "";
        // The action of the modify event is the flag as text: "true" when it is set and empty
        // otherwise, which gives "Modify/Cancel Reservation|true|K100|0" or "Modify/Cancel
        // Reservation||K100|0".
        QTest::newRow("from modify/cancel") << true << "true";
    }
    void detailsModifyAndCancelEvents()
    {
        QFETCH(bool, modifying);
        QFETCH(QString, action);
        storeRows({res("K100")});
        fake->reply("get", getReply(res("K100")));
        fake->reply("cancel", cancelReply("K100"));
        ScreenHarness h;
        // Lies below the details so that there is a screen to return to once the reservation is
        // cancelled.
        h.push<AddExistingReservationView>();
        auto* data = new ReservationDetailsData;
        data->setReservation(element(res("K100")));
        if (modifying)
            data->setIsModifying(true);
        auto* view = h.push<ReservationDetailsView>(data);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        view->modifyReservation();
        h.settle();
        // Back from the modify screen (when it is built) the details are shown anew.
        if (!h.active<ReservationDetailsView>()) {
            h.activeView()->goBack();
            h.settle();
        }
        // Fetched again, because the earlier pointer may belong to a screen that has since been
        // replaced.
        view = h.active<ReservationDetailsView>();
        QVERIFY(view);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        // Calls the model directly and so passes over the confirmation alert, which has no part in
        // the events compared here.
        view->model()->cancelReservation(data->reservation());
        QTRY_VERIFY(h.active<AddExistingReservationView>());
        QVERIFY(QTest::qWaitFor([&] { return rec->events().size() >= 2; }, 5000));
        QVERIFY(drain());
        QCOMPARE(sorted(rec->events()), sorted({"Modify/Cancel Reservation|" + action + "|K100|0",
                                                "Modify/Cancel Reservation|Cancel|K100|0"}));
        // Only presence is checked, because the number of page views depends on whether the
        // details were shown a second time.
        QVERIFY(rec->pageViews().contains("Modify/Cancel Reservation"));
    }
};

QTEST_MAIN(TestStoredAnalytics)
#include "tst_storedanalytics.moc"
