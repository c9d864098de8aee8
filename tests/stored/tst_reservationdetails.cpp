// The reservation details screen through its real layout: what it shows, the refresh, the
// breakdown toggle, cancelling, removing and opening the modify screen, with the
// reservations database in a folder of the test's own and a fake service.

#include "FakeServiceFixture.h"
#include "StoredScreens.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/ReservationDetailsData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/FakeServiceTransport.h"
#include "utils/IcuDateFormat.h"
#include "views/AddExistingReservationView.h"
#include "views/ReservationDetailsView.h"
#include "views/StoredReservationsListView.h"


using namespace StoredFixtures;
using namespace StoredScreens;

namespace {

// Gives the last entry of alerts(h) as the alert to work on. The result is null when no alert is
// open, and also when the last one is not a CustomAlertPopUp, so callers either check it or pass
// it to tapAlertButton, which accepts null.
CustomAlertPopUp* topAlert(const ScreenHarness& h)
{
    const QList<QQuickItem*> open = alerts(h);
    return open.isEmpty() ? nullptr : qobject_cast<CustomAlertPopUp*>(open.last());
}

// A button of the alert, tapped as the user would.
bool tapAlertButton(ScreenHarness& h, CustomAlertPopUp* alert, const QString& objectName)
{
    // With no alert the result is false, so a caller can pass topAlert(h) straight in and its
    // QVERIFY fails instead of a null pointer being followed.
    if (!alert)
        return false;
    // Searches all descendants by object name and skips hidden ones, since a name alone does not
    // prove that the button is on show. The first tap that succeeds ends the search.
    for (auto* item : alert->findChildren<QQuickItem*>(objectName))
        if (item->isVisible() && h.tap(item))
            return true;
    return false;
}

// Builds the navigation object that a details screen is pushed with. It has no parent here; the
// tests hand it directly to h.push. The flag is set only for true, so for false the object keeps
// its own default.
ReservationDetailsData* detailsData(const Res& r, bool modifying)
{
    auto* data = new ReservationDetailsData;
    data->setReservation(element(r));
    if (modifying)
        data->setIsModifying(true);
    return data;
}

// Scrolls the details so that the item shows.
void scrollTo(ScreenHarness& h, QQuickItem* item)
{
    // The scroller and its content are reached by object name and property, so the layout has to
    // keep the name "scroller" and the properties contentItem, contentHeight and contentY.
    auto* scroller = h.find<QQuickItem>("scroller");
    auto* content = scroller->property("contentItem").value<QQuickItem*>();
    // Measured against the content rather than the window, so the present scroll offset does not
    // enter into it.
    const qreal y = item->mapToItem(content, QPointF(0, 0)).y();
    // The largest offset that still fills the viewport. It is 0 when the content is shorter than
    // the viewport, which also keeps the upper bound of qBound from falling below the lower one.
    const qreal most = qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height());
    // Places the bottom edge of the item 8 above the bottom of the viewport. With y 900, item
    // height 40, viewport 600 and content 1200 the offset is 900 + 40 - 600 + 8 = 348, within the
    // limit of 600. An item near the top gives a negative number, which becomes 0.
    scroller->setProperty("contentY", qBound(0.0, y + item->height() - scroller->height() + 8, most));
    h.settle();
}


} // namespace

// Most tests reach the details in one of two ways: pushed directly with a data object when only
// the screen matters, or through openFromList when the list below or the stored row matters too.
// The "get" reply has to be prepared before the screen opens, because opening it starts the
// refresh.
class TestReservationDetails : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;

    // A details screen over the My Reservations list, opened on its first row.
    ReservationDetailsView* openFromList(ScreenHarness& h, const QString& listScreen = "MyReservationsView")
    {
        // The cast goes to the common base class, so the same helper serves both
        // "MyReservationsView" and "ModifyCancelReservationsView".
        auto* list = qobject_cast<StoredReservationsListView*>(h.push(listScreen));
        // QTRY_COMPARE leaves the enclosing function with a plain return when it fails, which does
        // not compile in a function that returns a pointer. The void lambda gives it a place to
        // return from. After a timeout the failure is recorded, but the helper itself goes on.
        [&] { QTRY_COMPARE(list->currentState(), QStringLiteral("default")); }();
        h.settle();
        list->openReservation(0);
        h.settle();
        // Null when the active screen is not a details screen, so a failed opening shows up at the
        // caller.
        return h.active<ReservationDetailsView>();
    }

private slots:
    // The expected dates, such as "Wed, March 5, 2014, 9:30 am", are English texts. Fixing the
    // locale once keeps them independent of the machine that runs the tests.
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        // Qt Test calls init before each test function and again before each data row, so every
        // row prepares its replies on what begin() has just returned.
        fake = m_env.begin();
    }
    void cleanup()
    {
        m_env.end();
    }

    // The comma and the two spaces belong to the expected text even when the name is empty. The
    // tests with an unknown code or without locations rely on that form.
    void locationText()
    {
        QCOMPARE(ReservationDetailsView::locationText("Tampa", "TPA"), QStringLiteral("Tampa,  (TPA)"));
        QCOMPARE(ReservationDetailsView::locationText("", "XXX"), QStringLiteral(",  (XXX)"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("dropoff");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("header");
        // Equal pickup and dropoff codes give a single location in the address, while different
        // ones are joined with " - ", as in the next row.
        QTest::newRow("one location, from my reservations")
            << "MCO" << "MCO" << "USD" << false << "Orlando International Airport,  (MCO)" << "WKD(USD) rate"
            << "RESERVATION DETAILS";
        QTest::newRow("two locations, modifying")
            << "MCO" << "TPA" << "USD" << true
            << "Orlando International Airport,  (MCO) - Tampa International Airport,  (TPA)" << "WKD(USD) rate"
            << "MODIFY/CANCEL RESERVATION";
        // The code is not among the stored locations, so the name part is empty and only the
        // separator and the code remain.
        QTest::newRow("unknown code, euro") << "XXX" << "XXX" << "EUR" << false << ",  (XXX)" << "WKD(EUR) ate"
                                            << "RESERVATION DETAILS";
    }
    void labels()
    {
        QFETCH(QString, pickup);
        QFETCH(QString, dropoff);
        QFETCH(QString, currency);
        QFETCH(bool, modifying);
        QFETCH(QString, address);
        QFETCH(QString, details);
        QFETCH(QString, header);
        storeLocations();
        // The held reply keeps the refresh from finishing, so the labels below can only come from
        // the reservation that was passed in.
        fake->hold("get");
        Res r = res("K100");
        r.pickup = pickup;
        r.dropoff = dropoff;
        r.currency = currency;
        ScreenHarness h;
        auto* view = h.push<ReservationDetailsView>(detailsData(r, modifying));
        h.settle();
        QCOMPARE(view->username(), QStringLiteral("Ann Lee"));
        QCOMPARE(view->confirmationNumber(), QStringLiteral("K100"));
        QCOMPARE(view->email(), QStringLiteral("ann@example.com"));
        QCOMPARE(view->phone(), QStringLiteral("4075550100"));
        QCOMPARE(view->type(), QStringLiteral("Nova Sprint"));
        QCOMPARE(view->address(), address);
        QCOMPARE(view->period(), QStringLiteral("Wed, March 5, 2014, 9:30 am\nFri, March 7, 2014, 5:15 pm"));
        QCOMPARE(view->details(), details);
        // Only the last six characters are compared, so whatever stands before the amount may
        // differ between the dollar and euro rows.
        QCOMPARE(view->apporxTotal().right(6), QStringLiteral("123.40"));
        QCOMPARE(view->rateText(), QStringLiteral("Unlimited mileage."));
        QCOMPARE(view->headerText(), header);
        // The header is checked twice: above as the value the view computes, here as the label
        // that the layout really received.
        QCOMPARE(h.find<QQuickItem>("header")->property("label").toString(), header);
        // The refresh is under way: the screen is covered.
        QCOMPARE(view->screenState(), QStringLiteral("loading"));
        QVERIFY(h.find<QQuickItem>("coverLayer")->isVisible());
        QCOMPARE(fake->count("get"), 1);
        QCOMPARE(fake->lastValues().value("confirmation_number"), QStringLiteral("K100"));
        // The service is asked with the last name alone, although the screen shows "Ann Lee".
        QCOMPARE(fake->lastValues().value("last_name"), QStringLiteral("Lee"));
    }

    // With the location list failing, the screen stays empty even though it was given a
    // reservation. The reply carries another last name, "Fresh", so the final check can tell the
    // refreshed data from the data passed in.
    void withoutLocationsTheScreenWaitsForTheRefresh()
    {
        fake->fail("locations");
        fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<ReservationDetailsView>(detailsData(res("K100"), false));
        h.settle();
        QCOMPARE(view->username(), QString());
        Res fresh = res("K100", "Fresh");
        QVERIFY(fake->deliverHeld("get", getReply(fresh)));
        QTRY_COMPARE(view->username(), QStringLiteral("Ann Fresh"));
        // The locations are still missing after the refresh, so the address has the code but no
        // name.
        QCOMPARE(view->address(), QStringLiteral(",  (MCO)"));
    }

    void refreshReplacesTheReservationEverywhere()
    {
        storeLocations();
        storeRows({res("K100")});
        // The reply differs from the stored row in both location and amount, so each check below
        // proves that the new data arrived: in the labels, in the data object and in the database.
        Res fresh = res("K100", "Lee", "TPA");
        fresh.amount = "250";
        fake->reply("get", getReply(fresh));
        ScreenHarness h;
        auto* view = openFromList(h);
        QVERIFY(view);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        QCOMPARE(view->address(), QStringLiteral("Tampa International Airport,  (TPA)"));
        QVERIFY(view->apporxTotal().endsWith("250.00"));
        QCOMPARE(view->detailsData()->reservation().attribute("PkupLoc"), QStringLiteral("TPA"));
        QVERIFY(!h.find<QQuickItem>("coverLayer")->isVisible());
        // Polled, because the row in the database may change later than the screen state.
        QTRY_VERIFY(storedRows().at(0).reservation.contains("PkupLoc=\"TPA\""));
        QVERIFY(alerts(h).isEmpty());
    }

    void everyActivationRefreshesAgain()
    {
        storeLocations();
        storeRows({res("K100")});
        fake->reply("get", getReply(res("K100")));
        ScreenHarness h;
        auto* view = openFromList(h);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        // Another screen on top and a step back make the details active a second time. The first
        // "get" came from opening the row, so the expected total is 2.
        h.push<AddExistingReservationView>();
        h.activeView()->goBack();
        h.settle();
        QVERIFY(h.active<ReservationDetailsView>());
        QTRY_COMPARE(fake->count("get"), 2);
    }

    void toggleOpensTheBreakdown_data()
    {
        // Adds the data rows for the phone densities; each row supplies the "dpi" value that the
        // test fetches to size the window and name its screenshots.
        ScreenHarness::addPhoneDensities();
    }
    void toggleOpensTheBreakdown()
    {
        QFETCH(int, dpi);
        storeLocations();
        Res r = res("K100");
        // One car option of 3 days at 10 each, hence the amount of 30. The description is in
        // capitals on purpose for the check below, which expects "Navigation unit".
        r.items = "<Item Code=\"GPS\" Descr=\"NAVIGATION UNIT\" Amount=\"30\" Quantity=\"3\" UnitName=\"Day\" UnitCharge=\"10\"/>";
        fake->reply("get", getReply(r));
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* view = h.push<ReservationDetailsView>(detailsData(r, true));
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        h.settle();
        h.saveScreenshot(QStringLiteral("stored_details_%1").arg(dpi));
        QVERIFY(!h.find<QQuickItem>("breakdownGroup")->isVisible());
        QVERIFY(view->toggleArrowSource().contains("rateDetailsArrowRight"));

        QStringList events;
        // Connected before the press, since the first event is expected while the press is still
        // being handled.
        connect(view, &QuorvelView::bubbled, this, [&events](const QString& type) { events << type; });
        auto* toggle = h.find<QQuickItem>("ratedetailsFont");
        scrollTo(h, toggle);
        // Press and release are sent separately, because a whole tap would hide what happens
        // between them. The item has to be scrolled into view first, as the event goes to a window
        // position.
        QTest::mousePress(h.window(), Qt::LeftButton, Qt::NoModifier,
                          toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        // The state changes on the press; "enableSelection" follows one frame later.
        QCOMPARE(view->screenState(), QStringLiteral("details"));
        // value(0) yields an empty string when no event has come, so a missing event fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(events.value(0), QStringLiteral("disableSelection"));
        QTRY_COMPARE(events, (QStringList{"disableSelection", "enableSelection"}));
        // The position is worked out again, as the toggle may have moved while the breakdown
        // opened.
        QTest::mouseRelease(h.window(), Qt::LeftButton, Qt::NoModifier,
                            toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
        h.settle();
        QVERIFY(h.find<QQuickItem>("breakdownGroup")->isVisible());
        QVERIFY(view->toggleArrowSource().contains("rateDetailsArrowDown"));
        QVERIFY(view->breakdown()->isDisplayTax());
        QVERIFY(view->breakdown()->isDisplayFeesandSurCharges());
        QVERIFY(view->breakdown()->isDisplayCarOptions());
        QCOMPARE(view->taxRows().size(), 1);
        QCOMPARE(view->taxRows().at(0).toMap().value("rateDescr").toString(), QStringLiteral("State tax"));
        QCOMPARE(view->feeRows().at(0).toMap().value("rate_Charge").toString().right(5), QStringLiteral("12.50"));
        QCOMPARE(view->carOptionRows().size(), 1);
        QCOMPARE(view->carOptionRows().at(0).toMap().value("rateDescr").toString(), QStringLiteral("Navigation unit"));
        QCOMPARE(view->mandatoryTotalRows().size(), 1);
        QVERIFY(view->mandatoryTotalRows().at(0).toMap().value("rate_Charge").toString().endsWith("19.75"));
        QCOMPARE(view->approxTotalRows().size(), 1);
        QCOMPARE(view->mileageRows().at(0).toMap().value("rateDescr").toString(), QStringLiteral("Unlimited mileage."));
        // Every shown breakdown row is a row of the sections.
        int shownRows = 0;
        // findAll may also return rows that are hidden, and isVisible() is false for a row inside
        // a hidden parent too. The count therefore covers only rows on show, seven for this
        // reservation.
        for (QQuickItem* row : h.findAll("breakdownRow"))
            shownRows += row->isVisible() ? 1 : 0;
        QCOMPARE(shownRows, 1 + 1 + 1 + 1 + 1 + 1 + 1);
        auto* scroller = h.find<QQuickItem>("scroller");
        scroller->setProperty("contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
        h.settle();
        h.saveScreenshot(QStringLiteral("stored_details_breakdown_%1").arg(dpi));
        // The same toggle closes the breakdown, and the state is back at "default" as soon as the
        // call returns.
        view->toggleDetails();
        QCOMPARE(view->screenState(), QStringLiteral("default"));
    }

    void cancelAsksFirst()
    {
        storeLocations();
        fake->reply("get", getReply(res("K100")));
        ScreenHarness h;
        auto* view = h.push<ReservationDetailsView>(detailsData(res("K100"), true));
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        // Asking to cancel only opens the question. Nothing is sent until the user confirms, which
        // the count of 0 at the end proves.
        view->cancelReservation();
        h.settle();
        CustomAlertPopUp* alert = topAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Do you want to proceed?"));
        QCOMPARE(alert->content(), QStringLiteral("You are about to cancel your reservation."));
        QVERIFY(alert->twoButtons());
        QCOMPARE(alert->okayButtonLabel(), QStringLiteral("OK"));
        QCOMPARE(alert->cancelButtonLabel(), QStringLiteral("Cancel"));
        QCOMPARE(view->screenState(), QStringLiteral("modal"));
        QVERIFY(h.find<QQuickItem>("coverLayer")->isVisible());
        // The cover serves both "modal" and "loading"; the busy indicator tells them apart and
        // must stay hidden while the question is open.
        QVERIFY(!h.find<QQuickItem>("busyIndicator")->isVisible());
        h.saveScreenshot("stored_details_cancel_question");
        QVERIFY(tapAlertButton(h, alert, "cancelButton"));
        h.settle();
        QCOMPARE(view->screenState(), QStringLiteral("default"));
        QCOMPARE(fake->count("cancel"), 0);
        QVERIFY(alerts(h).isEmpty());
    }

    void cancelConfirmedRemovesTheReservation()
    {
        storeLocations();
        storeRows({res("K100"), res("K200")});
        fake->reply("get", getReply(res("K100")));
        // Held so that the "loading" state can be examined between the confirmation and the reply.
        fake->hold("cancel");
        ScreenHarness h;
        auto* view = openFromList(h);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        // Looked up inside "buttonGroup" because the button of the alert is called "cancelButton"
        // as well. A search by name over the whole window could find the wrong one.
        auto* cancelButton = h.find<QQuickItem>("buttonGroup")->findChild<QQuickItem*>("cancelButton");
        scrollTo(h, cancelButton);
        QVERIFY(h.tap(cancelButton));
        h.settle();
        QVERIFY(tapAlertButton(h, topAlert(h), "okayButton"));
        h.settle();
        QCOMPARE(fake->count("cancel"), 1);
        QCOMPARE(fake->lastValues().value("confirmation_number"), QStringLiteral("K100"));
        QCOMPARE(view->screenState(), QStringLiteral("loading"));
        QVERIFY(h.find<QQuickItem>("busyIndicator")->isVisible());
        QVERIFY(fake->deliverHeld("cancel", cancelReply("K100")));
        // The message shows over the list, which no longer holds the reservation.
        QTRY_VERIFY(h.active<MyReservationsView>());
        CustomAlertPopUp* done = topAlert(h);
        QVERIFY(done);
        QCOMPARE(done->title(), QString());
        QCOMPARE(done->content(), QStringLiteral("Your reservation has been cancelled."));
        QVERIFY(!done->twoButtons());
        // By now the details screen has been left, so the checks go on with the list. Both its
        // state and its count are polled, since it may still be loading its rows.
        auto* list = h.active<MyReservationsView>();
        QTRY_COMPARE(list->currentState(), QStringLiteral("default"));
        QTRY_COMPARE(list->reservations()->count(), 1);
        QCOMPARE(list->reservations()->at(0)->xml().attribute("ConfirmationNumber"), QStringLiteral("K200"));
        h.settle();
        h.saveScreenshot("stored_details_cancelled");
        QVERIFY(tapAlertButton(h, done, "okayButton"));
        h.settle();
        QVERIFY(alerts(h).isEmpty());
        QCOMPARE(h.activeView(), list);
    }

    void cancelFailures_data()
    {
        QTest::addColumn<bool>("transportFails");
        QTest::addColumn<QString>("message");
        // A refusal shows the message of the service word for word, while a failed transport shows
        // a fixed text of the application.
        QTest::newRow("refused") << false << "Cancellation window closed";
        QTest::newRow("no reply") << true << "Unxecpected error occurred while trying to modify the reservation.";
    }
    void cancelFailures()
    {
        QFETCH(bool, transportFails);
        QFETCH(QString, message);
        storeLocations();
        storeRows({res("K100")});
        fake->reply("get", getReply(res("K100")));
        if (transportFails)
            fake->fail("cancel");
        else
            fake->reply("cancel", refusal(message));
        ScreenHarness h;
        auto* view = h.push<ReservationDetailsView>(detailsData(res("K100"), false));
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        view->cancelReservation();
        h.settle();
        QVERIFY(tapAlertButton(h, topAlert(h), "okayButton"));
        QTRY_COMPARE(view->screenState(), QStringLiteral("error"));
        h.settle();
        CustomAlertPopUp* alert = topAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->content(), message);
        QVERIFY(!alert->twoButtons());
        QVERIFY(tapAlertButton(h, alert, "okayButton"));
        h.settle();
        // After the error is dismissed the user is still on the details with the reservation
        // shown, and the stored row is kept, because the cancellation did not go through.
        QCOMPARE(h.activeView(), view);
        QCOMPARE(view->username(), QStringLiteral("Ann Lee"));
        QCOMPARE(storedCodes(), QStringList{"K100"});
    }

    void refreshRefused_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("question");
        // The offer to remove the reservation depends on the exact message "Reservation not
        // found". The next row adds only a full stop and gets a plain error with one button.
        QTest::newRow("not found") << refusal("Reservation not found")
                                   << "Reservation not found. Do you want to remove the reservation from the list?"
                                   << true;
        QTest::newRow("one character more") << refusal("Reservation not found.") << "Reservation not found." << false;
        // An error reply that carries no message falls back to a general text.
        QTest::newRow("no error element") << "<Response status=\"error\"/>" << "Error, please try again!" << false;
    }
    void refreshRefused()
    {
        QFETCH(QString, reply);
        QFETCH(QString, content);
        QFETCH(bool, question);
        storeLocations();
        storeRows({res("K100")});
        fake->reply("get", reply);
        ScreenHarness h;
        auto* view = h.push<ReservationDetailsView>(detailsData(res("K100"), false));
        QTRY_COMPARE(view->screenState(), QStringLiteral("error"));
        h.settle();
        CustomAlertPopUp* alert = topAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->content(), content);
        QCOMPARE(alert->twoButtons(), question);
        if (question) {
            QCOMPARE(alert->okayButtonLabel(), QStringLiteral("Yes"));
            QCOMPARE(alert->cancelButtonLabel(), QStringLiteral("No"));
            h.saveScreenshot("stored_details_not_found");
        }
        // The stored reservation stays shown.
        QCOMPARE(view->username(), QStringLiteral("Ann Lee"));
        // Answers the question with "No", or closes the plain error with its single button. Either
        // way the details stay open and the stored row remains.
        QVERIFY(tapAlertButton(h, alert, question ? "cancelButton" : "okayButton"));
        h.settle();
        QCOMPARE(h.activeView(), view);
        QCOMPARE(storedCodes(), QStringList{"K100"});
    }

    void yesRemovesTheReservation()
    {
        storeLocations();
        storeRows({res("K100"), res("K200")});
        fake->reply("get", refusal("Reservation not found"));
        ScreenHarness h;
        auto* view = openFromList(h);
        QTRY_COMPARE(view->screenState(), QStringLiteral("error"));
        h.settle();
        // Here the "okayButton" carries the answer "Yes". The removal is local: the count of
        // "cancel" requests stays 0, and only K200 is left in both the list and the database.
        QVERIFY(tapAlertButton(h, topAlert(h), "okayButton"));
        QTRY_VERIFY(h.active<MyReservationsView>());
        CustomAlertPopUp* done = topAlert(h);
        QVERIFY(done);
        QCOMPARE(done->content(), QStringLiteral("Your reservation has been removed."));
        QCOMPARE(fake->count("cancel"), 0);
        QTRY_COMPARE(h.active<MyReservationsView>()->currentState(), QStringLiteral("default"));
        QTRY_COMPARE(h.active<MyReservationsView>()->reservations()->count(), 1);
        QCOMPARE(storedCodes(), QStringList{"K200"});
    }

    void modifyHandsOnTheSameDataObject()
    {
        storeLocations();
        storeRows({res("K100")});
        Res fresh = res("K100", "Lee", "TPA");
        fake->reply("get", getReply(fresh));
        ScreenHarness h;
        // Opening from this list is what sets the modifying flag, in contrast to the default list
        // of openFromList.
        auto* view = openFromList(h, "ModifyCancelReservationsView");
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        // The pointer is kept before the screen changes, so the last check can prove that the
        // modify screen received this very object and not a copy.
        ReservationDetailsData* data = view->detailsData();
        QVERIFY(data->isModifying());
        view->modifyReservation();
        h.settle();
        // The object holds the refreshed reservation and the flag, as the modify screen reads them.
        QCOMPARE(data->reservation().attribute("PkupLoc"), QStringLiteral("TPA"));
        // Reads the flag by its string key, which has to agree with what isModifying() reports.
        QCOMPARE(data->value("isModifying"), QVariant(true));
        // Compares the class by name, so the test needs no header of the modify screen.
        QVERIFY(h.activeView()->inherits("ModifyReservationDetailsView"));
        QCOMPARE(h.activeView()->navigationData(), data);
    }
};

QTEST_MAIN(TestReservationDetails)
#include "tst_reservationdetails.moc"
