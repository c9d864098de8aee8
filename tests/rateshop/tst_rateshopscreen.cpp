// The rate-shop screen and its vehicle-type row through their real layouts, offscreen, with
// scripted service replies: the request, the session event and the analytics of a rate shop,
// the sorted list, the error alerts, the empty list, the fold-out rate details and the
// selection guard, what a tap hands on for a new booking and for a change of vehicle, and the
// list kept for the return from the vehicle details.
#include "RateShopTestSupport.h"
#include "ScreenHarness.h"

#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "platform/analytics/AnalyticsHttp.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/MyReservationsItemRenderer.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "utils/ServiceDates.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "views/NewReservationVehicleTypesListView.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace RateShopTest;
using View = NewReservationVehicleTypesListView;

namespace {

// Runs the vehicle list screen against a fake transport that answers rate shops from fixtures, and
// a recorder that receives the analytics hits. init() installs both and fixes the clock; open()
// then pushes the screen with its data over a placeholder, and most tests wait for the state to
// become "default" before they read or tap rows. What follows a tap is read from signals, the
// navigator, the transport and the recorder. Transport, settings, clock and error reporter are
// shared by the whole process, so cleanup() has to put them back after each test.
const QDateTime kNow(QDate(2031, 4, 28), QTime(9, 0), Qt::LocalTime);
// Eight days and one hour after kNow and exactly three days before kDropoff. The analytics tests
// rely on these distances when they expect 8 days ahead and 3 rental days.
const QDateTime kPickup(QDate(2031, 5, 6), QTime(10, 0), Qt::LocalTime);
const QDateTime kDropoff(QDate(2031, 5, 9), QTime(10, 0), Qt::LocalTime);

const QString kError201 = QStringLiteral(
    "<Response status=\"error\"><error code=\"201\" msg=\"Please call us to complete this reservation.\"/></Response>");

// The rows the list has made, top to bottom.
QList<MyReservationsItemRenderer*> rowsOf(ScreenHarness& h)
{
    // Reads the children of the list's content item, which can hold other items besides rows; the
    // cast keeps only the rows. The result is empty when the list is not found. A test that
    // indexes into it should first know that the list has been filled.
    QList<MyReservationsItemRenderer*> rows;
    auto* list = h.find<QQuickItem>("vehicleTypesList");
    if (!list)
        return rows;
    auto* content = list->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* child : content->childItems())
        if (auto* row = qobject_cast<MyReservationsItemRenderer*>(child))
            rows.append(row);
    // The order of child items need not follow their places on the screen, so the rows are sorted
    // by y. The tests' row numbers depend on this.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return rows;
}

QStringList titlesOf(const QList<MyReservationsItemRenderer*>& rows)
{
    QStringList out;
    for (auto* row : rows)
        out.append(row->title());
    return out;
}

// Depth-first search through the visual children below root; root itself is not tested, and null
// means no match. Starting from a row finds that row's own toggle or text, although the other rows
// contain items of the same names.
QQuickItem* childNamed(QQuickItem* root, const QString& name)
{
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = childNamed(child, name))
            return found;
    }
    return nullptr;
}

// Walks up to the top because an item keeps its own opacity value even when an ancestor has
// opacity 0. Position and clipping are not considered, so an item scrolled out of view still
// counts as shown.
bool shown(QQuickItem* item)
{
    for (QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() == 0)
            return false;
    // For a null item the loop does not run, and this makes the answer false, so a lookup that
    // found nothing counts as not shown.
    return item != nullptr;
}

// Takes the last pop-up of the window. Null means that none is open or that the last one is not a
// CustomAlertPopUp.
CustomAlertPopUp* openAlert(ScreenHarness& h)
{
    const QList<QQuickItem*> open = PopUpManager::popUps(h.window());
    return open.isEmpty() ? nullptr : qobject_cast<CustomAlertPopUp*>(open.constLast());
}

bool drain() { return HitRecorder::drain(); }

// The bubbling events the screens of a harness raise, in order.
struct BubbleLog {
    // Must be created before open(), because the session event is raised while the screen is being
    // pushed. The lambda captures this, and the context member as receiver limits the connection
    // to the log's lifetime.
    explicit BubbleLog(ScreenHarness& h)
    {
        QObject::connect(h.navigator(), &ViewNavigator::bubblingEvent, &context,
                         [this](const QString& type, const QVariant&, QuorvelView*) { types.append(type); });
    }
    QStringList types;
    QObject context; // ends the connection with the log
};

// A press and release at the centre of an item.
void click(ScreenHarness& h, QQuickItem* item) { QVERIFY(h.tap(item)); }

} // namespace

class TestRateShopScreen : public QObject {
    Q_OBJECT
private:
    std::shared_ptr<FakeServiceTransport> m_fake;
    // Made anew for each test, so the counts of beacons and page views start from zero.
    std::unique_ptr<Hits> m_hits;

    // The search form below, then the rate-shop screen with `data`.
    View* open(ScreenHarness& h, NavigationData* data)
    {
        // The placeholder takes index 0 and the screen index 1, so a depth of 2 means the screen
        // is open and 1 means it has gone back. data may be null.
        h.push("PlaceholderTabView");
        auto* view = h.push<View>(data);
        h.settle();
        return view;
    }

private slots:
    void initTestCase() { UncaughtErrorReporter::instance()->clear(); }
    void init()
    {
        m_fake = FakeServiceTransport::install();
        // The default reply for every test. A test that wants another answer calls reply() or
        // hold() before it opens the screen.
        m_fake->reply("rateshop", fixture("rateshop_types.xml"));
        m_hits = std::make_unique<Hits>();
        // With the clock fixed at kNow, the days between today and the pick-up come out the same
        // on any date the test is run.
        Device::setClock([] { return kNow.toMSecsSinceEpoch(); });
    }
    void cleanup()
    {
        // Drained while the recorder still exists, so that hits from the finished test are
        // received by it and do not reach into the next one.
        drain();
        m_hits.reset();
        // The transport is detached before the test gives up its own reference to the fake.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        Settings::reset();
        Device::reset();
        // Comes after the resets because a failing QVERIFY2 returns from the function at once,
        // which would otherwise leave the fake transport, settings and clock in place for the next
        // test.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join("\n")));
        UncaughtErrorReporter::instance()->clear();
    }

    // The request, the session event and the sorted types of a new search.
    void rateShopForTheSearch()
    {
        ScreenHarness h;
        const BubbleLog bubbled(h);
        // Holding the reply freezes the screen in its loading state, so the indicator and the
        // request can be examined before deliverHeld() answers.
        m_fake->hold("rateshop");
        View* view = open(h, searchData(kPickup, kDropoff));
        QVERIFY(view);
        QCOMPARE(view->state(), QString("loading"));
        QVERIFY(shown(h.find<QQuickItem>("busyIndicator")));
        // Counted before any reply exists: the session event goes with the request and does not
        // wait for its result.
        QCOMPARE(bubbled.types.count("newReservationStarted"), 1);
        QCOMPARE(view->headerText(), QString("Select Vehicle Type"));

        QCOMPARE(m_fake->count("rateshop"), 1);
        const QMap<QString, QString> v = m_fake->lastValues();
        QCOMPARE(v.value("pickup_loc"), QString("MCO"));
        QCOMPARE(v.value("return_loc"), QString("TPA"));
        QCOMPARE(v.value("car_type"), QString("*"));
        QCOMPARE(v.value("pickup_datetime"), QString("05/06/2031 10:00 AM"));
        QCOMPARE(v.value("return_datetime"), QString("05/09/2031 10:00 AM"));
        QCOMPARE(v.value("promo_code"), QString("SPRING"));
        QCOMPARE(v.value("cd_number"), QString("CD123"));
        QCOMPARE(v.value("profile_number"), QString("V778899"));
        // A new search must leave these two keys out altogether, not send them empty.
        // modifyVehicle() checks the opposite case.
        QVERIFY(!v.contains("confirmation_number"));
        QVERIFY(!v.contains("last_name"));

        m_fake->deliverHeld("rateshop", fixture("rateshop_types.xml"));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        QVERIFY(!shown(h.find<QQuickItem>("busyIndicator")));
        // Cheapest first; equal whole prices by name; the type that needs a credit card is left out.
        const QList<MyReservationsItemRenderer*> rows = rowsOf(h);
        QCOMPARE(titlesOf(rows), (QStringList{"Compact", "Economy", "Midsize", "Standard"}));
        const VehicleTypeList types = view->listOfVehicleTypes();
        // Index 2 is Midsize. Its two prices are whole numbers, but the row's text keeps the
        // cents: $47.30 a day over three days is $141.90, whose whole part is 141, whereas 141
        // divided by 3 would have shown $47.00.
        QCOMPARE(types.at(2).lowerPrice(), 120);
        QCOMPARE(types.at(2).higherPrice(), 141);
        QCOMPARE(types.at(2).vehicles().size(), 2);
        // The per-day text is the highest price over the rental days.
        QCOMPARE(rows.at(2)->message(), QString("$47.30"));
        QCOMPARE(rows.at(0)->message(), QString("$33.17"));
        QVERIFY(!shown(h.find<QQuickItem>("emptyLabel")));
        // The arrival of the reply must not raise the session event a second time.
        QCOMPARE(bubbled.types.count("newReservationStarted"), 1);
        h.saveScreenshot("rateshop_list_160");
    }

    // Without a return location the pick-up code is sent as return and the beacon's return is empty.
    void analyticsOfARateShop_data()
    {
        QTest::addColumn<bool>("withReturn");
        QTest::newRow("with return") << true;
        QTest::newRow("without return") << false;
    }
    void analyticsOfARateShop()
    {
        QFETCH(bool, withReturn);
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff, withReturn));
        QTRY_COMPARE(view->state(), QString("default"));
        QCOMPARE(m_fake->lastValues().value("return_loc"), withReturn ? QString("TPA") : QString("MCO"));
        QVERIFY(drain());
        // Two beacons are expected for one rate shop, the page first and the commerce data second;
        // the indexes below depend on that order.
        QTRY_COMPARE(m_hits->beacons().size(), 2);
        QCOMPARE(m_hits->pageViews(), QStringList{"Vehicle Details"});
        const QUrlQuery page = m_hits->beacons().at(0);
        QCOMPARE(value(page, "pageName"), QString("qrn-m:reservation:rateshop"));
        QCOMPARE(value(page, "prop1"), QString("qrn-m"));
        QCOMPARE(value(page, "prop2"), QString("qrn-m:reservation"));
        QCOMPARE(value(page, "prop3"), QString("qrn-m:reservation:rateshop"));
        const QUrlQuery commerce = m_hits->beacons().at(1);
        QCOMPARE(value(commerce, "events"), QString("prodview,event1,event2"));
        QCOMPARE(value(commerce, "products"), QString(";*"));
        const QString returnCode = withReturn ? "TPA" : "";
        // The numbers are variable numbers, and each text must appear under both "eVar" and
        // "prop". From 6 to 9 May gives 3 for variable 16, and from 28 April to 6 May gives 8 for
        // variable 17.
        const QList<QPair<QString, QString>> expected = {
            {"11", "MCO"}, {"12", returnCode}, {"13", "05/06/2031"}, {"14", "05/09/2031"}, {"16", "3"}, {"17", "8"}};
        for (const auto& [n, text] : expected) {
            // Presence is tested on its own because variable 12 may be empty: without a return
            // location it still has to be sent, with no text.
            QVERIFY2(commerce.hasQueryItem("eVar" + n), qPrintable(n));
            QCOMPARE(value(commerce, "eVar" + n), text);
            QCOMPARE(value(commerce, "prop" + n), text);
        }
    }

    // In the first row 1 May 21:00 to 3 May 9:00 is 36 hours, or 1.5 days, which becomes 2. From
    // kNow, 28 April 9:00, to that pick-up is 3.5 days, which becomes 4.
    void commerceDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("pickup");
        QTest::addColumn<QDateTime>("dropoff");
        QTest::addColumn<QString>("rental");
        QTest::addColumn<QString>("ahead");
        // Half a day rounds up; the days ahead are counted without sign.
        QTest::newRow("half days") << kNow << QDateTime(QDate(2031, 5, 1), QTime(21, 0)) << QDateTime(QDate(2031, 5, 3), QTime(9, 0))
                                   << "2" << "4";
        // One hour is about 0.04 of a day and rounds to 0, so a short rental is not raised to a
        // whole day.
        QTest::newRow("same day") << kPickup << kPickup << kPickup.addSecs(3600) << "0" << "0";
        // Here now lies two days after the pick-up; the difference of -2 must be reported as 2.
        QTest::newRow("pick-up passed") << kPickup.addDays(2) << kPickup << kDropoff << "3" << "2";
    }
    void commerceDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, pickup);
        QFETCH(QDateTime, dropoff);
        QFETCH(QString, rental);
        QFETCH(QString, ahead);
        // Calls the static function directly, without a screen. The time is passed in, so each row
        // can choose its own now in place of the fixed clock.
        const QVariantMap v = View::commerceVariables("MCO", {}, pickup, dropoff, now.toMSecsSinceEpoch());
        QCOMPARE(v.value("eVar16").toString(), rental);
        QCOMPARE(v.value("prop16").toString(), rental);
        QCOMPARE(v.value("eVar17").toString(), ahead);
        QCOMPARE(v.value("prop17").toString(), ahead);
        // A QVariantMap gives an invalid value for an absent key, and its text is empty too, so
        // only contains() can show that the entry exists.
        QVERIFY(v.contains("eVar12"));
        QCOMPARE(v.value("eVar12").toString(), QString());
    }

    // A failed rate shop shows its alert; closing it goes back one screen.
    void errorReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("msg");
        // Code 201 is shown differently from the others: its text goes into msg, while title and
        // content stay empty. The other two rows put the service's text into content under the
        // title "Error".
        QTest::newRow("code 201") << kError201 << "" << "" << "Please call us to complete this reservation.";
        QTest::newRow("other code") << "<Response status=\"error\"><error code=\"105\" msg=\"Invalid pick-up date.\"/></Response>"
                                    << "Error" << "Invalid pick-up date." << "";
        // Differs from the row above in two ways, a status of "failed" and no code attribute, and
        // must still end in the ordinary error alert.
        QTest::newRow("no code") << "<Response status=\"failed\"><error msg=\"Service unavailable.\"/></Response>"
                                 << "Error" << "Service unavailable." << "";
    }
    void errorReplies()
    {
        QFETCH(QString, reply);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, msg);
        // Replaces the default reply from init(), and has to do so before open() sends the
        // request.
        m_fake->reply("rateshop", reply);
        ScreenHarness h;
        const BubbleLog bubbled(h);
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("error"));
        h.settle();
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), title);
        QCOMPARE(alert->content(), content);
        QCOMPARE(alert->msg(), msg);
        // The event and the beacons went out before the reply.
        QCOMPARE(bubbled.types.count("newReservationStarted"), 1);
        QVERIFY(drain());
        QTRY_COMPARE(m_hits->beacons().size(), 2);
        if (msg.isEmpty())
            h.saveScreenshot("rateshop_error_160");
        else
            h.saveScreenshot("rateshop_error201_160");
        // The alert lies over the screen without changing the navigator's depth; only closing it
        // pops the rate-shop screen.
        QCOMPARE(h.navigator()->length(), 2);
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QVERIFY(!openAlert(h));
        QCOMPARE(h.navigator()->length(), 1);
        QCOMPARE(h.navigator()->viewNameAt(0), QString("PlaceholderTabView"));
    }

    // Without a pick-up location nothing is sent: the alert says why and the screen goes back.
    void noPickupLocation()
    {
        auto* data = searchData(kPickup, kDropoff);
        // Only the pick-up location is taken out; dates and return location stay, so the alert can
        // be traced to this one key.
        data->remove(ReservationFlowData::PICK_UP_LOCATION);
        ScreenHarness h;
        View* view = open(h, data);
        // Compared at once, without polling, because no reply is awaited on this path.
        QCOMPARE(view->state(), QString("error"));
        QCOMPARE(m_fake->count("rateshop"), 0);
        h.settle();
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString("Error"));
        QCOMPARE(alert->content(), View::NO_PICKUP_MESSAGE);
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
    }

    // No data at all: nothing is sent and nothing is shown.
    void noData()
    {
        ScreenHarness h;
        View* view = open(h, nullptr);
        QVERIFY(view);
        QCOMPARE(m_fake->count("rateshop"), 0);
        // The state is "default" and not "loading", since no request is under way.
        QCOMPARE(view->state(), QString("default"));
        QVERIFY(rowsOf(h).isEmpty());
        QVERIFY(!openAlert(h));
        // The label for an empty result must stay hidden here: no search was made, which is not
        // the same as a search that found nothing.
        QVERIFY(!shown(h.find<QQuickItem>("emptyLabel")));
        // The screen keeps an empty data object of its own.
        QVERIFY(view->navigationData());
        QVERIFY(view->navigationData()->isEmpty());
        // Compares pointers: the object the view created for itself is also the one the navigator
        // holds for index 1.
        QCOMPARE(h.navigator()->dataAt(1), view->navigationData());
    }

    // A reply whose every vehicle needs a credit card, or a reply without vehicles.
    void emptyList_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::newRow("credit card only") << fixture("rateshop_none.xml");
        QTest::newRow("no vehicles") << QString("<Response status=\"ok\"><Vehicles/></Response>");
    }
    void emptyList()
    {
        QFETCH(QString, reply);
        m_fake->reply("rateshop", reply);
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        QVERIFY(rowsOf(h).isEmpty());
        // A successful reply that leaves no rows is not an error: the state is "default", the
        // label explains the empty list and no alert opens.
        QVERIFY(view->noVehicles());
        QVERIFY(shown(h.find<QQuickItem>("emptyLabel")));
        QVERIFY(!openAlert(h));
        h.saveScreenshot("rateshop_empty_160");
    }

    // A rate shop without an answer keeps the busy indicator; the back button still leads away.
    void noAnswer()
    {
        m_fake->hold("rateshop");
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff));
        // A fixed wait, because there is no change to poll for; the point is that the state is
        // still "loading" after events have been running for a while.
        QTest::qWait(100);
        QCOMPARE(view->state(), QString("loading"));
        QVERIFY(shown(h.find<QQuickItem>("busyIndicator")));
        h.saveScreenshot("rateshop_loading_160");
        QVERIFY(h.tap("backButton"));
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
    }

    // The toggle folds one row out and in; the list opens nothing and keeps no row selected.
    void rateDetailsToggle()
    {
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        QSignalSpy chosen(view, &View::vehicleTypeChosen);
        QStringList events;
        // Each entry joins the event's name with the view's listening flag at the moment the event
        // is seen, for example "disableSelection:off". The list therefore proves both the order of
        // the events and their effect on the view.
        QObject::connect(view, &QuorvelView::bubbled, view, [&](const QString& type, const QVariant&) {
            if (type.endsWith("Selection"))
                events.append(type + (view->listeningForSelection() ? ":on" : ":off"));
        });
        QList<MyReservationsItemRenderer*> rows = rowsOf(h);
        MyReservationsItemRenderer* economy = rows.at(1);
        QCOMPARE(economy->title(), QString("Economy"));
        QCOMPARE(economy->state(), QString("default"));
        QQuickItem* details = childNamed(economy, "details");
        QVERIFY(details && !shown(details));
        // Kept so that folding in can be checked for exactly the same height at the end.
        const qreal collapsed = economy->height();

        click(h, childNamed(economy, "rateDetailsToggle"));
        QCOMPARE(economy->state(), QString("details"));
        QVERIFY(economy->expanded());
        // Polled, so the closing event may also arrive after the tap has returned.
        QTRY_COMPARE(events.size(), 2);
        QCOMPARE(events.at(0), QString("disableSelection:off"));
        QCOMPARE(events.at(1), QString("enableSelection:on"));
        h.settle();
        QVERIFY(shown(details));
        QVERIFY(economy->height() > collapsed);
        QCOMPARE(chosen.count(), 0);
        // An index of -1 means that no row is selected. A tap on the toggle lies inside the row,
        // yet it must not count as choosing the vehicle.
        QCOMPARE(view->selectedIndex(), -1);
        // Only this row is expanded.
        for (auto* row : rowsOf(h))
            QCOMPARE(row->expanded(), row == economy);

        // What the expanded row shows: rate text, tail, taxes, fees and totals of its first vehicle.
        QCOMPARE(economy->rateText(), economy->breakdown()->rateStringFormatDisplay(economy->vehicleType()));
        // Guards the comparison above, which would also hold if both texts were empty.
        QVERIFY(economy->rateText().contains("33.24"));
        QCOMPARE(economy->descr(), economy->vehicleType().descr());
        QVERIFY(economy->isDisplayTax());
        QVERIFY(economy->isDisplayFeesandSurCharges());
        QCOMPARE(economy->taxRows().size(), 2);
        QCOMPARE(economy->feeRows().size(), 2);
        QVERIFY(!economy->totalRows().isEmpty());
        // Each line of the breakdown is a map. "rate_charge_attr" carries the rate in brackets,
        // here (6.5%), and "rate_Charge" the amount; the capital letter in the second key has to
        // be kept.
        const QVariantMap tax = economy->taxRows().at(0).toMap();
        QCOMPARE(tax.value("rateDescr").toString(), QString("State sales tax"));
        QCOMPARE(tax.value("rate_charge_attr").toString(), QString("(6.5%)"));
        QCOMPARE(tax.value("rate_Charge").toString(), QString("$8.00"));
        QCOMPARE(economy->feeRows().at(1).toMap().value("rate_charge_attr").toString(), QString("($2.50 Per Day)"));
        // The tail of the rate text is the mileage sentence here: it shows once.
        QCOMPARE(economy->mileageRows().size(), 1);
        // The mileage sentence occurs both in the rate text's tail and in the mileage rows, so the
        // separate descr item is hidden to avoid showing it twice.
        QVERIFY(economy->descrRepeatsMileage());
        QVERIFY(!shown(childNamed(economy, "descr")));
        // Counts the amounts found through the whole harness, not just in this row. The sum must
        // therefore be made up of this row's two taxes, two fees and its totals, with nothing from
        // the folded rows.
        QCOMPARE(h.findAll("breakdownAmount").size(),
                 economy->taxRows().size() + economy->feeRows().size() + economy->totalRows().size());
        // A type without charges shows no tax or fee section.
        QVERIFY(!rows.at(0)->isDisplayTax());
        QVERIFY(!rows.at(0)->isDisplayFeesandSurCharges());
        h.saveScreenshot("rateshop_expanded_160");

        click(h, childNamed(economy, "rateDetailsToggle"));
        QCOMPARE(economy->state(), QString("default"));
        // Folding in raises the same pair of events again, which brings the count from 2 to 4.
        QTRY_COMPARE(events.size(), 4);
        h.settle();
        QVERIFY(!shown(details));
        QCOMPARE(economy->height(), collapsed);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(view->selectedIndex(), -1);
        QCOMPARE(h.navigator()->length(), 2);
    }

    // Between "disableSelection" and "enableSelection" a selection change opens nothing.
    void selectionGuard()
    {
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        QVERIFY(view->listeningForSelection());
        QCOMPARE(view->selectedIndex(), -1);
        QSignalSpy chosen(view, &View::vehicleTypeChosen);
        // While selection is disabled, selectIndex(2) still moves the index but emits no signal.
        // Enabling puts the index back to -1, so the row touched meanwhile is not left selected
        // and can be chosen again later.
        view->selectionEvent("disableSelection");
        view->selectIndex(2);
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(view->selectedIndex(), 2);
        view->selectionEvent("enableSelection");
        QCOMPARE(view->selectedIndex(), -1);
        QVERIFY(view->listeningForSelection());
        // Out of range changes nothing.
        view->selectIndex(9);
        QCOMPARE(chosen.count(), 0);
        UncaughtErrorReporter::instance()->clear();
        view->selectIndex(2);
        QCOMPARE(chosen.count(), 1);
        // A real selection goes on to open the next screen. Anything reported while that happened
        // is dropped here, because cleanup() would otherwise count it against this test.
        UncaughtErrorReporter::instance()->clear();
    }

    // Leaving the tab and coming back keeps the same screen, and its taps still work.
    void tabChangeKeepsSelection()
    {
        ScreenHarness h;
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        h.settle();
        // The pointer comparison shows that the tab change did not build a new screen; a rebuilt
        // one would have lost its connection to the tests' spies.
        QCOMPARE(h.active<View>(), view);
        QTRY_COMPARE(view->state(), QString("default"));
        QVERIFY(view->listeningForSelection());
        QSignalSpy chosen(view, &View::vehicleTypeChosen);
        click(h, rowsOf(h).at(0));
        QCOMPARE(chosen.count(), 1);
        UncaughtErrorReporter::instance()->clear();
    }

    // A tap hands the type, its vehicles and its first vehicle on with the search's keys.
    void tapOpensVehicleDetails()
    {
        ScreenHarness h;
        auto* data = searchData(kPickup, kDropoff);
        View* view = open(h, data);
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        QVERIFY(drain());
        // Emptied after a drain, so the page view and beacons of opening the screen cannot mix
        // with the event sent by the tap.
        m_hits->hits.clear();
        ReservationFlowData* next = nullptr;
        // The object is only passed along in the signal, so the test takes a reference with
        // retain() to examine it after the tap. The release() at the end of the test balances it.
        QObject::connect(view, &View::vehicleTypeChosen, view, [&](ReservationFlowData* d) {
            next = d;
            next->retain();
        });
        // Taken before the tap, so that what is handed on can be compared with what the list
        // offered.
        const VehicleType midsize = view->listOfVehicleTypes().at(2);
        click(h, rowsOf(h).at(2));
        QVERIFY(next);
        // A QPointer becomes null if the object is destroyed, and the final release() is skipped
        // in that case.
        QPointer<ReservationFlowData> guard = next;
        QCOMPARE(next->pickUpLocation().attribute("Code"), QString("MCO"));
        QCOMPARE(next->returnLocation().attribute("Code"), QString("TPA"));
        QCOMPARE(next->pickupDate(), kPickup);
        QCOMPARE(next->returnDate(), kDropoff);
        QCOMPARE(next->promoCode(), QString("SPRING"));
        QCOMPARE(next->cdNumber(), QString("CD123"));
        QCOMPARE(next->velmora(), QString("V778899"));
        QVERIFY(next->vehiclesType() == midsize);
        QCOMPARE(next->vehicles().size(), 2);
        QCOMPARE(next->vehicle().attribute("Model"), QString("Corolla"));
        // The same element as the type's, not a copy.
        next->vehicle().setAttribute("Probe", "1");
        QCOMPARE(midsize.firstVehicle().attribute("Probe"), QString("1"));
        // A new booking must not carry the keys of a change, and the list of types is not passed
        // forward. The list stays in this screen's own data, where returnReusesTheList() depends
        // on it.
        QVERIFY(!next->has(ReservationFlowData::IS_MODIFYING_DATA));
        QVERIFY(!next->has(ReservationFlowData::RESERVATION));
        QVERIFY(!next->has(ReservationFlowData::LIST_OF_VEHICLE_TYPES));
        // This screen keeps its list for the return.
        QVERIFY(data->hasListOfVehicleTypes());
        QCOMPARE(data->listOfVehicleTypes().size(), 4);
        QVERIFY(drain());
        // A new booking sends one event, labelled with the type's name. A change of vehicle sends
        // two, as modifyVehicle() shows.
        QTRY_COMPARE(m_hits->eventLabels(), QStringList{"Midsize"});
        const QUrlQuery event = m_hits->tracks("event").first();
        QCOMPARE(value(event, "ec"), QString("Reservation Flow"));
        QCOMPARE(value(event, "ea"), QString("Vehicle Name"));
        QCOMPARE(value(event, "ev"), QString("0"));
        h.settle();
        QCOMPARE(h.navigator()->length(), 3);
        QCOMPARE(h.navigator()->viewNameAt(2), QStringLiteral("NewReservationVehicleDetailsView"));
        QVERIFY(h.activeView()->inherits("NewReservationVehicleDetailsView"));
        // The same object, not an equal one: what the signal announced is what the next screen
        // receives.
        QCOMPARE(h.navigator()->dataAt(2), next);
        UncaughtErrorReporter::instance()->clear();
        if (guard)
            guard->release();
    }

    // Coming back shows the kept list: no rate shop, no session event, no beacons; a page view.
    void returnReusesTheList()
    {
        ScreenHarness h;
        const BubbleLog bubbled(h);
        auto* data = searchData(kPickup, kDropoff);
        View* view = open(h, data);
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        click(h, rowsOf(h).at(0));
        h.settle();
        UncaughtErrorReporter::instance()->clear();
        QVERIFY(data->hasListOfVehicleTypes());
        const VehicleTypeList kept = data->listOfVehicleTypes();
        QVERIFY(drain());
        // Gives late hits a short time to arrive, so that the number of page views taken next is a
        // steady starting point for the comparison after the return.
        QTest::qWait(50);
        const int pageViews = int(m_hits->pageViews().count("Vehicle Details"));
        // Another screen over it, then back.
        if (h.navigator()->length() == 2)
            h.push("PlaceholderTabView");
        h.navigator()->popView();
        h.settle();
        // Asked for again instead of using the earlier pointer, so the checks apply to whatever
        // object the navigator shows after the pop.
        view = h.active<View>();
        QVERIFY(view);
        // The count covers the whole test, so 1 means that the return sent no request beyond the
        // first.
        QCOMPARE(m_fake->count("rateshop"), 1);
        QCOMPARE(bubbled.types.count("newReservationStarted"), 1);
        QCOMPARE(view->state(), QString("default"));
        QVERIFY(view->listOfVehicleTypes() == kept);
        QCOMPARE(titlesOf(rowsOf(h)), (QStringList{"Compact", "Economy", "Midsize", "Standard"}));
        QVERIFY(view->listeningForSelection());
        QVERIFY(drain());
        // Exactly one more than before: coming back is a new page view even though nothing is
        // fetched.
        QTRY_COMPARE(m_hits->pageViews().count("Vehicle Details"), pageViews + 1);
        // One rate shop: its page beacon once (the vehicle details send beacons of their own).
        QCOMPARE(m_hits->beaconPages().count("qrn-m:reservation:rateshop"), 1);
    }

    // A new search after going back sends a new rate shop and restarts the session.
    void newSearchSendsAgain()
    {
        ScreenHarness h;
        const BubbleLog bubbled(h);
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        view->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        // Both dates move by one day, so the pick-up of 05/07 in the last request proves that the
        // second search was sent with its own data.
        view = h.push<View>(searchData(kPickup.addDays(1), kDropoff.addDays(1)));
        QTRY_COMPARE(view->state(), QString("default"));
        QCOMPARE(m_fake->count("rateshop"), 2);
        QCOMPARE(m_fake->lastValues().value("pickup_datetime"), QString("05/07/2031 10:00 AM"));
        QCOMPARE(bubbled.types.count("newReservationStarted"), 2);
    }

    // Two placeholders lie below the screen, making a depth of 3. Ending at 2 shows that
    // returnToFirstStep() pops just this screen and does not go all the way down.
    void returnToFirstStepPopsOne()
    {
        ScreenHarness h;
        h.push("PlaceholderTabView");
        h.push("PlaceholderTabView");
        View* view = h.push<View>(searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        IReservationProcessView* step = IReservationProcessView::of(view);
        QVERIFY(step);
        step->returnToFirstStep();
        h.settle();
        QCOMPARE(h.navigator()->length(), 2);
    }

    // A change of vehicle of a stored reservation: header, request, the reservation rewritten
    // in place before anything is sent, and both kept keys handed on.
    void modifyVehicle()
    {
        auto* data = new ReservationFlowData;
        auto* flags = new NavigationData(data);
        flags->set(ReservationFlowData::IS_MODIFYING_VEHICLE, true);
        data->setIsModifyingData(flags);
        // This local element and the one stored in data are the same node, so the changes the
        // screen makes can later be read here directly.
        const XmlElement reservation = XmlElement::parse(
            "<Reservation ConfirmationNumber=\"70350846US\" LName=\"Lee\" FName=\"Ann\" PkupLoc=\"MCO\" RetLoc=\"MCO\" "
            "CarType=\"CCAR\" CarDesc=\"Nissan Versa\" Make=\"Nissan\" Model=\"Versa\" RateText=\"old\" Currency=\"USD\" "
            "Culture=\"en-US\" Amount=\"152.76\" PromoCode=\"\"><Charges/><Incrementals/></Reservation>");
        data->setReservation(reservation);
        // These two keys supply confirmation_number and last_name in the request. No promotion
        // code is set, so that key must be absent from it.
        data->set(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER, "70350846US");
        data->set(ReservationFlowData::MODIFIED_LAST_NAME, "Lee");
        data->setPickUpLocation(loc("MCO"));
        data->setReturnLocation(loc("MCO"));
        data->setPickupDate(kPickup);
        data->setReturnDate(kDropoff);

        ScreenHarness h;
        const BubbleLog bubbled(h);
        View* view = open(h, data);
        QCOMPARE(view->headerText(), QString("MODIFY RESERVATION - Select Vehicle Type"));
        QCOMPARE(h.find<QQuickItem>("header")->property("label").toString(), view->headerText());
        // Changing a vehicle starts the session in the same way as a new search does.
        QCOMPARE(bubbled.types.count("newReservationStarted"), 1);
        const QMap<QString, QString> v = m_fake->lastValues();
        QCOMPARE(v.value("confirmation_number"), QString("70350846US"));
        QCOMPARE(v.value("last_name"), QString("Lee"));
        QVERIFY(!v.contains("promo_code"));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        h.saveScreenshot("rateshop_modify_160");
        QVERIFY(drain());
        m_hits->hits.clear();

        ReservationFlowData* next = nullptr;
        // Starts at -1, which no real count can equal, so a handler that did not run cannot pass
        // the comparison below.
        int requestsAtTap = -1;
        QString carTypeAtTap;
        QObject::connect(view, &View::vehicleTypeChosen, view, [&](ReservationFlowData* d) {
            next = d;
            next->retain();
            // Recorded inside the handler to catch the state at the moment of the choice: CarType
            // must already have changed from CCAR to ECAR while the number of requests is still
            // the one before the tap.
            requestsAtTap = int(m_fake->requests().size());
            carTypeAtTap = reservation.attribute("CarType");
        });
        const int requestsBefore = int(m_fake->requests().size());
        click(h, rowsOf(h).at(1));
        QVERIFY(next);
        QCOMPARE(requestsAtTap, requestsBefore);
        QCOMPARE(carTypeAtTap, QString("ECAR"));
        QCOMPARE(reservation.attribute("CarType"), QString("ECAR"));
        QCOMPARE(reservation.attribute("Make"), QString("Chevrolet"));
        QCOMPARE(reservation.attribute("Model"), QString("Spark"));
        QCOMPARE(reservation.attribute("CarDesc"), QString("Chevrolet Spark"));
        // The amount agrees with the rate text below: three days at 33.24 make 99.72, in place of
        // the old 152.76.
        QCOMPARE(reservation.attribute("Amount"), QString("99.72"));
        QCOMPARE(reservation.attribute("Currency"), QString("USD"));
        QCOMPARE(reservation.attribute("Culture"), QString("en-US"));
        QCOMPARE(reservation.attribute("RateText"),
                 QString("Your rate is USD 33.24 per day. Unlimited mileage. Taxes, fees and optional items are extra."));
        // The rewriting replaces the vehicle and its price but must leave the reservation's
        // identity as it was.
        QCOMPARE(reservation.attribute("ConfirmationNumber"), QString("70350846US"));
        // The same reservation and flags, not copies.
        QCOMPARE(next->isModifyingData(), flags);
        next->reservation().setAttribute("Probe", "x");
        QCOMPARE(reservation.attribute("Probe"), QString("x"));
        QVERIFY(next->isModifying(ReservationFlowData::IS_MODIFYING_VEHICLE));
        QCOMPARE(next->vehicle().attribute("SIPP"), QString("ECAR"));
        // Only the reservation and the flags travel on; the number that was needed for the request
        // stays behind with this screen's data.
        QVERIFY(!next->has(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER));
        // Two events: the model, then the type.
        QVERIFY(drain());
        QTRY_COMPARE(m_hits->eventLabels(), (QStringList{"Spark", "Economy"}));
        UncaughtErrorReporter::instance()->clear();
        next->release();
    }

    // Long type names and prices show whole in their rows, at every density.
    void rowTextsFit_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("240") << 240;
        QTest::newRow("320") << 320;
    }
    void rowTextsFit()
    {
        QFETCH(int, dpi);
        QString reply = fixture("rateshop_types.xml");
        // Renames types in the fixture's text before it is served, so only the names grow longer
        // and the vehicles and prices remain as in the other tests.
        reply.replace("Type=\"Economy\"", "Type=\"Intermediate SUV\"").replace("Type=\"Premium\"", "Type=\"Full Size Crossover\"");
        m_fake->reply("rateshop", reply);
        ScreenHarness h(ScreenHarness::phone(dpi));
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        QStringList titles;
        for (MyReservationsItemRenderer* row : rowsOf(h)) {
            for (const char* name : {"title", "message"}) {
                QQuickItem* text = childNamed(row, name);
                QVERIFY(text);
                // Truncated is true when a text had to be cut to fit. The full text is given as
                // the failure message, which names the row at fault.
                QVERIFY2(!text->property("truncated").toBool(), qPrintable(text->property("text").toString()));
            }
            titles << childNamed(row, "title")->property("text").toString();
        }
        // Makes sure that the replacement took effect; otherwise short names would fit and the
        // test would prove nothing.
        QVERIFY(titles.contains("Intermediate SUV"));
        h.saveScreenshot(QStringLiteral("rateshop_long_names_%1").arg(dpi));
    }

    void screenshots320()
    {
        ScreenHarness::Options options;
        options.size = QSize(640, 960);
        options.dpi = 320;
        ScreenHarness h(options);
        View* view = open(h, searchData(kPickup, kDropoff));
        QTRY_COMPARE(view->state(), QString("default"));
        h.settle();
        h.saveScreenshot("rateshop_list_320");
        MyReservationsItemRenderer* economy = rowsOf(h).at(1);
        click(h, childNamed(economy, "rateDetailsToggle"));
        // Waits until selection is enabled again, which marks the end of the toggle's pair of
        // events, before the expanded row is checked and pictured.
        QTRY_VERIFY(view->listeningForSelection());
        h.settle(50);
        QVERIFY(shown(childNamed(economy, "details")));
        h.saveScreenshot("rateshop_expanded_320");
        QCOMPARE(view->selectedIndex(), -1);
    }
};

QTEST_MAIN(TestRateShopScreen)
#include "tst_rateshopscreen.moc"
