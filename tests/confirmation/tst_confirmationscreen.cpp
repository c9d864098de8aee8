// The booking confirmation through its real layout, with scripted "get" replies: what it
// shows, what it stores, the profile copy, the section toggles and the home button.

#include "ConfirmationFixtures.h"
#include "FakeServiceFixture.h"
#include "ScreenHarness.h"
#include "../reservations/StoredRows.h"

#include "core/app/PopUpManager.h"
#include "core/app/ViewNavigator.h"
#include "core/user/UserProfileManager.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "views/LateBookingNotice.h"
#include "views/ReservationInfoView.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

using namespace ConfirmationFixtures;

namespace {

// The smallest reply the screen accepts as a success: status "ok" with a Reservation inside. The
// charges are empty, so amounts seen on the screen cannot have come from it.
QString getReply(const QString& number)
{
    return QStringLiteral("<GetReply status=\"ok\"><Reservation ConfirmationNumber=\"%1\" FName=\"Ann\" LName=\"Lee\" "
                          "CarType=\"CCAR\" PkupLoc=\"MCO\" RetLoc=\"MCO\"><Charges/><Incrementals/></Reservation>"
                          "</GetReply>")
        .arg(number);
}

// A refusal the service did answer, as opposed to fake->fail, where no reply arrives at all.
const char* kNotFound = "<GetReply status=\"error\"><error code=\"404\" msg=\"Reservation not found\"/></GetReply>";

// Dereferences the item it finds, so the name has to exist on the screen. Use shown() for items
// that may be absent.
QString textOf(const ScreenHarness& h, const char* name) { return h.find(name)->property("text").toString(); }
bool shown(const ScreenHarness& h, const char* name) { return !h.findAll(name).isEmpty(); }

} // namespace

// The screen sends its "get" as soon as it is shown, so each test scripts the fake before it
// pushes the view. A held request stays open until deliverHeld answers it, which lets a test look
// at the screen while it loads.
class TestConfirmationScreen : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;

    // Higher than a phone screen, for the tests that look at or tap sections far down the page.
    static ScreenHarness::Options tall()
    {
        ScreenHarness::Options o;
        o.size = QSize(320, 1100);
        return o;
    }

private slots:
    // QtTest calls init and cleanup around each data row too, so rows do not share requests or
    // stored reservations.
    void init()
    {
        fake = m_env.begin();
    }
    // The environment is ended before the check, because a failed QVERIFY returns at once and
    // would otherwise skip it.
    void cleanup()
    {
        m_env.end();
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // The reply is held throughout, so everything checked here comes from the flow data and is
    // visible before the service answers.
    void showsTheBooking()
    {
        fake->hold("get");
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(flowData("MCO", "TPA"));
        QVERIFY(view);
        h.settle();
        QCOMPARE(textOf(h, "confirmationNumber"), QStringLiteral("QV500100"));
        QCOMPARE(textOf(h, "locationsLabel"), QStringLiteral("Orlando, FL (MCO) - Tampa, FL (TPA)"));
        QCOMPARE(textOf(h, "datesLabel"), QStringLiteral("Fri, Jan 03, 9am - Sun, Jan 05 2014, 11am"));
        QCOMPARE(textOf(h, "upd_approxTotal"), QStringLiteral("(Approx. Total  $245.68)"));
        QCOMPARE(textOf(h, "vehicleLabel"), QStringLiteral("Compact: Ford Focus (or similar)"));
        QCOMPARE(textOf(h, "rateStringLabel"), QStringLiteral("49.99(USD) 3 days"));
        QCOMPARE(textOf(h, "rateDescriptionLabel"), QStringLiteral(" Extra miles cost 0.25 each. Unlimited mileage in state."));
        QVERIFY(shown(h, "busyLayer"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        // The breakdown of the total reply, in the booked rate's currency (en-US: dollars).
        QCOMPARE(view->taxRows().size(), 1);
        QCOMPARE(view->taxRows().at(0).toMap().value("rateDescr").toString(), QStringLiteral("State sales tax"));
        QCOMPARE(view->feeRows().size(), 1);
        QCOMPARE(view->optionRows().size(), 1);
        QCOMPARE(view->optionRows().at(0).toMap().value("rate_charge_attr").toString(),
                 QStringLiteral("($10.99 Per Day)"));
        QCOMPARE(view->approxTotalRows().size(), 1);
        // The same amount as in the heading above, but from another source: the heading shows the
        // prepared text of the flow data, this row is computed by the breakdown.
        QCOMPARE(view->approxTotalRows().at(0).toMap().value("rate_Charge").toString(), QStringLiteral("$245.68"));
        QVERIFY(view->isDisplayTax() && view->isDisplayFeesandSurCharges() && view->isDisplayCarOptions());
        // The page beacon of the confirmation, without commerce variables.
        QCOMPARE(view->appTracking()->pageName(), ReservationInfoView::PAGE_NAME);
        QCOMPARE(view->appTracking()->prop(2), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(view->appTracking()->prop(3), QStringLiteral("qrn-m:reservation:confirmation"));
        QVERIFY(view->appTracking()->events().isEmpty() && view->appTracking()->products().isEmpty());
        // The beacon has been sent although the reservation is still loading, so it does not wait
        // for the reply.
        QCOMPARE(view->appTracking()->beaconsSent(), 1);
    }

    // The successful path: one request with the number, last name and brand, then one stored row,
    // and no pop-up.
    void storesTheNewReservation()
    {
        fake->reply("get", getReply("QV500100"));
        ScreenHarness h;
        auto* view = h.push<ReservationInfoView>(flowData());
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        QCOMPARE(fake->count("get"), 1);
        const auto values = FakeServiceTransport::valuesOf(fake->requests("get").first());
        QCOMPARE(values.value("confirmation_number"), QStringLiteral("QV500100"));
        QCOMPARE(values.value("last_name"), QStringLiteral("Lee"));
        QCOMPARE(values.value("brand"), QStringLiteral("Quorvel"));
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code, QStringLiteral("QV500100"));
        // Compares the elements and not their texts, so a difference in how the XML is written out
        // does not fail the test.
        QVERIFY(XmlElement::parse(rows.first().reservation).isEquivalent(XmlElement::parse(getReply("QV500100")).child("Reservation")));
        QVERIFY(!shown(h, "busyLayer"));
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        // Shown again without being rebuilt (another tab and back): nothing is stored twice.
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        h.settle();
        // Activating the screen again must not even send a request; a second fetch would show up
        // here before a second row does.
        QCOMPARE(fake->count("get"), 1);
        QCOMPARE(storedRows().size(), 1);
    }

    // Four ways to end up without a reservation. "empty" is the subtle one: its status is "ok", so
    // the screen has to check for the Reservation element as well.
    void failedFetchStoresNothing_data()
    {
        QTest::addColumn<QString>("outcome");
        QTest::newRow("refused") << "refused";
        QTest::newRow("ok without reservation") << "empty";
        QTest::newRow("no connection") << "failure";
        QTest::newRow("no answer") << "hold";
    }
    void failedFetchStoresNothing()
    {
        QFETCH(QString, outcome);
        if (outcome == "refused")
            fake->reply("get", kNotFound);
        else if (outcome == "empty")
            fake->reply("get", "<GetReply status=\"ok\"/>");
        else if (outcome == "failure")
            fake->fail("get");
        else
            fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<ReservationInfoView>(flowData());
        // Gives a wrong row or pop-up time to appear. Without the pause, the checks for absence
        // could pass before the reply was handled.
        QTest::qWait(100);
        h.settle();
        // A failed fetch ends in "default" and not in "ready", which is reached only with a
        // reservation. A held request leaves the screen in "loading".
        const QString expected = outcome == "hold" ? "loading" : "default";
        QTRY_COMPARE(view->currentState(), expected);
        QCOMPARE(storedRows().size(), 0);
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        QCOMPARE(textOf(h, "confirmationNumber"), QStringLiteral("QV500100"));
        // Under the number: the booking is not on this device, and how to add it.
        auto* notSaved = qobject_cast<QQuickItem*>(h.find("notSavedLabel"));
        QVERIFY(notSaved);
        // While the answer is outstanding, nobody knows whether the booking will be stored, so the
        // notice has to stay hidden.
        if (outcome == "hold") {
            QVERIFY(!notSaved->isVisible());
        } else {
            QTRY_VERIFY(notSaved->isVisible());
            QCOMPARE(notSaved->property("text").toString(), LateBookingNotice::NOT_SAVED_MESSAGE);
            // The y of an item is relative to its parent. Mapping both to the scene makes them
            // comparable even if they sit in different containers.
            QVERIFY(notSaved->mapToScene({0, 0}).y()
                    > qobject_cast<QQuickItem*>(h.find("confirmationNumber"))->mapToScene({0, 0}).y());
        }
        if (outcome == "refused")
            h.saveScreenshot("confirmation-refused-160");
        if (outcome == "failure")
            h.saveScreenshot("confirmation-not-saved-160");
        // The way home stays open.
        QVERIFY(h.find("homeButton"));
    }

    // The rule behind the rows: a stored first or last name, even one alone, leaves the profile
    // untouched. Without a name, the driver's four fields are written and the other keys are kept.
    void profileCopy_data()
    {
        QTest::addColumn<QVariantMap>("stored");
        QTest::addColumn<QVariantMap>("expected");
        const QVariantMap driver{{"firstname", "Ann"}, {"lastname", "Lee"}, {"email", "ann@example.com"}, {"phone", "5551234"}};
        QTest::newRow("no profile") << QVariantMap() << driver;
        QVariantMap withEmail{{"email", "old@example.com"}, {"velmora", "V1"}, {"sendEmails", true}};
        QVariantMap merged = driver;
        merged.insert("velmora", "V1");
        merged.insert("sendEmails", true);
        QTest::newRow("e-mail only") << withEmail << merged;
        // The profile stays as it is; the missing last name is not filled in from the booking.
        const QVariantMap first{{"firstname", "Bob"}};
        QTest::newRow("first name only") << first << first;
        const QVariantMap last{{"lastname", "Roe"}, {"email", "roe@example.com"}};
        QTest::newRow("last name only") << last << last;
    }
    void profileCopy()
    {
        QFETCH(QVariantMap, stored);
        QFETCH(QVariantMap, expected);
        // For the empty row nothing is saved, so the screen meets a missing profile and not an
        // empty one.
        if (!stored.isEmpty())
            UserProfileManager::saveUserProfile(stored);
        // With the reply held and no waiting after the push, the test proves that the profile is
        // copied when the screen opens, not when the reservation arrives.
        fake->hold("get");
        ScreenHarness h;
        h.push<ReservationInfoView>(flowData());
        QCOMPARE(UserProfileManager::loadUserProfile(), expected);
    }

    // An instruction row appears only if its location has a text, and the return row only if the
    // return location differs from the pickup. In these rows the debit card section goes with a
    // pickup at MCO. Equal locations are named once.
    void sectionRows_data()
    {
        QTest::addColumn<QString>("pickUp");
        QTest::addColumn<QString>("dropOff");
        QTest::addColumn<QString>("locations");
        QTest::addColumn<bool>("pickupRow");
        QTest::addColumn<bool>("returnRow");
        QTest::addColumn<bool>("debitRow");
        QTest::newRow("same location with instruction") << "MCO" << "MCO" << "Orlando, FL (MCO)" << true << false << true;
        QTest::newRow("different return with instruction")
            << "MCO" << "TPA" << "Orlando, FL (MCO) - Tampa, FL (TPA)" << true << true << true;
        QTest::newRow("different return without instruction")
            << "TPA" << "MIA" << "Tampa, FL (TPA) - Miami, FL (MIA)" << true << false << false;
        QTest::newRow("nothing to tell") << "MIA" << "MIA" << "Miami, FL (MIA)" << false << false << false;
    }
    void sectionRows()
    {
        QFETCH(QString, pickUp);
        QFETCH(QString, dropOff);
        QFETCH(QString, locations);
        QFETCH(bool, pickupRow);
        QFETCH(bool, returnRow);
        QFETCH(bool, debitRow);
        fake->hold("get");
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(flowData(pickUp, dropOff));
        h.settle();
        QCOMPARE(textOf(h, "locationsLabel"), locations);
        // Each flag is checked twice, here on the view and below as an item on the screen, so a
        // broken binding in the layout is noticed too.
        QCOMPARE(view->isDisplayPickupLocInfo(), pickupRow);
        QCOMPARE(view->isDisplayDropoffLocInfo(), returnRow);
        QCOMPARE(view->isDisplayDebitCardInfo(), debitRow);
        QCOMPARE(shown(h, "pickupInstructionRow"), pickupRow);
        QCOMPARE(shown(h, "returnInstructionRow"), returnRow);
        QCOMPARE(shown(h, "debitCardRow"), debitRow);
    }

    // The options block shows when options were chosen or when the rate already includes some, as
    // with FCAR. The approximate total comes from the total reply if there is one, otherwise from
    // the rate.
    void optionsBlock_data()
    {
        QTest::addColumn<QString>("sipp");
        QTest::addColumn<bool>("withTotal");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("options");
        QTest::addColumn<QString>("approx");
        QTest::newRow("none chosen, none included") << "CCAR" << false << 0 << false << "136.50";
        QTest::newRow("chosen, total reply") << "CCAR" << true << 1 << true << "245.68";
        QTest::newRow("included in the rate") << "FCAR" << false << 0 << true << "1234.50";
    }
    void optionsBlock()
    {
        QFETCH(QString, sipp);
        QFETCH(bool, withTotal);
        QFETCH(int, chosen);
        QFETCH(bool, options);
        QFETCH(QString, approx);
        fake->reply("get", getReply("QV500100"));
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(flowData("MCO", "MCO", sipp, withTotal, chosen));
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        // The options heading belongs to the rate details, so the section has to be open before
        // the heading can be looked for.
        view->showDetails();
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        QCOMPARE(view->isDisplayCarOptions(), options);
        QCOMPARE(shown(h, "optionsHeading"), options);
        QCOMPARE(view->approxTotalRows().size(), 1);
        // Without a total reply the rate's Total is read by the screen's formatter, also
        // with a thousands separator.
        QCOMPARE(view->approxTotalRows().at(0).toMap().value("rate_Charge").toString(), "$" + approx);
    }

    // Every amount is in the booked rate's currency, not in the device's: a rate of the
    // en-GB culture shows pounds on any phone.
    void amountsInTheBookedCurrency()
    {
        fake->reply("get", getReply("QV500100"));
        ReservationFlowData* data = flowData("MCO", "MCO", "CCAR", false, 0);
        // The element is a handle to the vehicle's own node, so the attributes set through it
        // change the flow data. This has to happen before the push, because the screen reads the
        // rate when it opens.
        XmlElement rate = data->vehicle().child("Rate");
        rate.setAttribute("Culture", "en-GB");
        rate.setAttribute("Currency", "GBP");
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(data);
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        QCOMPARE(view->currencySymbol(), QStringLiteral("\u00a3"));
        // The same 136.50 as for the dollar rate in optionsBlock: the symbol changes, the amount
        // is not converted.
        QCOMPARE(view->approxTotalRows().at(0).toMap().value("rate_Charge").toString(), QStringLiteral("\u00a3136.50"));
        // Keeps the loop below from passing without having looked at a single tax row.
        QVERIFY(!view->taxRows().isEmpty());
        for (const QVariant& row : view->taxRows() + view->feeRows() + view->mandatoryTotalRows())
            QVERIFY2(row.toMap().value("rate_Charge").toString().startsWith(QStringLiteral("\u00a3")),
                     qPrintable(row.toMap().value("rate_Charge").toString()));
    }

    // Opens and closes the sections both by method and by tapping, and records the events of each
    // change. At most one section is open, because the open one is the view's current state.
    void toggles()
    {
        fake->reply("get", getReply("QV500100"));
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(flowData("MCO", "TPA"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        // Recorded only from "ready" on, so the changes made while loading are not part of the
        // counts below.
        QStringList events;
        connect(view, &QuorvelView::bubbled, view, [&](const QString& type) { events << type; });

        QVERIFY(!shown(h, "rateDetailsGroup"));
        // "enableSelection" comes one frame after the change.
        view->showDetails();
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        // Checked without waiting: "disableSelection" is sent during the call itself, and its
        // counterpart must not have come yet.
        QCOMPARE(events, QStringList{"disableSelection"});
        QTRY_COMPARE(events, (QStringList{"disableSelection", "enableSelection"}));
        // Closing a section leads to "default", not back to the "ready" the screen was in before.
        view->showDetails();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(h.tap("detailsLabel"));
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        h.settle();
        QVERIFY(shown(h, "rateDetailsGroup"));
        QCOMPARE(textOf(h, "detailsLabel"), QStringLiteral("Rate Details"));
        // The arrow points down while its section is open and right while it is closed, as checked
        // again below once another section has taken over.
        QVERIFY(h.find("ratedetailsArrowImage")->property("source").toString().endsWith("IconDown.png"));

        // Another section closes the open one; its own toggle closes it again.
        QVERIFY(h.tap("debitCardArrow"));
        QCOMPARE(view->currentState(), QStringLiteral("debitcardDetails"));
        h.settle();
        QVERIFY(!shown(h, "rateDetailsGroup"));
        QVERIFY(shown(h, "debitCardText"));
        QVERIFY(h.find("ratedetailsArrowImage")->property("source").toString().endsWith("IconRight.png"));
        // Either the arrow or the label works as the toggle: the arrow opened this section, the
        // label closes it.
        QVERIFY(h.tap("detailsLabelplatepass"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(h.tap("detailsLabelplatepass1"));
        QCOMPARE(view->currentState(), QStringLiteral("locationDetails"));
        h.settle();
        QCOMPARE(textOf(h, "pickupInstructionText"), QStringLiteral("Take the shuttle from level 1 to the rental garage."));
        QVERIFY(h.tap("returnInstructionArrow"));
        QCOMPARE(view->currentState(), QStringLiteral("returnLocationDetails"));
        h.settle();
        QCOMPARE(textOf(h, "returnInstructionText"), QStringLiteral("Return the car to the garage on level 2."));
        QVERIFY(h.tap("detailsLabelplatepass2"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // The last "enableSelection" is still a frame away, so the counts are polled until they
        // match.
        QTRY_COMPARE(events.count("enableSelection"), events.count("disableSelection"));
        // One for each change: two by showDetails(), then the taps on the details label, the debit
        // card arrow and label, the pickup label, and the return arrow and label. Switching
        // straight from one section to another counts once.
        QCOMPARE(events.count("disableSelection"), 8);
    }

    // A toggle while the reservation is fetched opens nothing; "ready" closes what opened since.
    void toggleWhileLoading()
    {
        fake->hold("get");
        ScreenHarness h(tall());
        auto* view = h.push<ReservationInfoView>(flowData());
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        view->showDetails();
        // The state has left "loading" although the request is still open, so it cannot be used to
        // tell whether a reply is due.
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        view->showDetailsFordebitcardDetails();
        QCOMPARE(view->currentState(), QStringLiteral("debitcardDetails"));
        QVERIFY(fake->deliverHeld("get", getReply("QV500100")));
        // The late reply replaces the open section's state and is stored as usual.
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        QCOMPARE(storedRows().size(), 1);
    }

    // The reservation must reach the device even if the user leaves before the answer, so the
    // fetch has to outlive the screen that started it.
    void homeButtonLeavesAndLateReplyIsStored()
    {
        fake->hold("get");
        ScreenHarness h;
        // Gives the home button a view to return to; the length then goes from 2 to 1.
        h.push("PlaceholderTabView");
        h.push<ReservationInfoView>(flowData());
        QCOMPARE(h.navigator()->length(), 2);
        QVERIFY(h.tap("homeButton"));
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(h.activeView()->inherits("PlaceholderTabView"));
        // Proves that leaving stores nothing by itself, so the row found below comes from the late
        // reply.
        QCOMPARE(storedRows().size(), 0);
        QVERIFY(fake->deliverHeld("get", getReply("QV500100")));
        QTRY_COMPARE(storedRows().size(), 1);
        QCOMPARE(storedRows().first().code, QStringLiteral("QV500100"));
    }

    // The year stands only after the return date, even if the pickup falls in the year before.
    // Minutes are cut off, not rounded: 17:45 becomes 5pm. The hour 0 is written as 12am and 12 as
    // 12pm.
    void datesText_data()
    {
        QTest::addColumn<QDateTime>("pickup");
        QTest::addColumn<QDateTime>("dropoff");
        QTest::addColumn<QString>("text");
        QTest::newRow("morning to morning")
            << QDateTime(QDate(2014, 1, 3), QTime(9, 0)) << QDateTime(QDate(2014, 1, 5), QTime(11, 0))
            << "Fri, Jan 03, 9am - Sun, Jan 05 2014, 11am";
        QTest::newRow("minutes are not shown")
            << QDateTime(QDate(2024, 7, 4), QTime(9, 30)) << QDateTime(QDate(2024, 7, 7), QTime(17, 45))
            << "Thu, Jul 04, 9am - Sun, Jul 07 2024, 5pm";
        QTest::newRow("midnight and noon, across a year")
            << QDateTime(QDate(2024, 12, 30), QTime(0, 15)) << QDateTime(QDate(2025, 1, 2), QTime(12, 0))
            << "Mon, Dec 30, 12am - Thu, Jan 02 2025, 12pm";
    }
    void datesText()
    {
        QFETCH(QDateTime, pickup);
        QFETCH(QDateTime, dropoff);
        QFETCH(QString, text);
        // The text is built by a static function, so no screen has to be opened.
        QCOMPARE(ReservationInfoView::datesTextOf(pickup, dropoff), text);
    }

    // The total is cut to its whole part, 136.99 to 136. What does not read as a plain number
    // gives 0, and so does one beyond the int range such as 1e12. The separator in "1,234.50" also
    // leads to 0, although the screen's formatter can read it.
    void eventValue_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<int>("value");
        QTest::newRow("whole part") << "136.99" << 136;
        QTest::newRow("integer") << "90" << 90;
        QTest::newRow("thousands separator") << "1,234.50" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("words") << "n/a" << 0;
        QTest::newRow("too large") << "1e12" << 0;
    }
    void eventValue()
    {
        QFETCH(QString, total);
        QFETCH(int, value);
        XmlElement v = XmlElement::parse("<Vehicle Type=\"Compact\"><Rate/></Vehicle>");
        // Writes through to the Rate inside v, so the vehicle passed below carries the total.
        v.child("Rate").setAttribute("Total", total);
        QCOMPARE(ReservationInfoView::eventValue(v), value);
    }

    void screenshots_data()
    {
        ScreenHarness::addPhoneDensities();
    }
    // Takes two images for each density, one of the screen as it opens and one scrolled to the
    // open rate details.
    void screenshots()
    {
        QFETCH(int, dpi);
        fake->reply("get", getReply("QV500100"));
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* view = h.push<ReservationInfoView>(flowData("MCO", "TPA"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        h.settle();
        h.saveScreenshot(QStringLiteral("confirmation-%1").arg(dpi));
        view->showDetails();
        // The details need to be laid out first, otherwise the position read below would be out of
        // date.
        h.settle();
        auto* scroller = h.find<QQuickItem>("scroller");
        QVERIFY(scroller);
        // Moves the heading of the rate details to the top of the visible area.
        scroller->setProperty("contentY", h.find<QQuickItem>("ratedetailsFont")->y());
        h.settle();
        h.saveScreenshot(QStringLiteral("confirmation-details-%1").arg(dpi));
    }
};

// The layout is loaded and tapped for real, so a GUI application is needed.
QTEST_MAIN(TestConfirmationScreen)
#include "tst_confirmationscreen.moc"
