/*
 * Drives the reservation presenters against a scripted service transport and checks the requests
 * they send, the states and messages they show and the rows they leave in the database. A typical
 * test sets the reply for a function name, calls the presenter, finds it "loading" and then waits,
 * because the reply arrives later through the event loop. The fixture is begun and ended around
 * every test, so replies, request counts and rows don't carry over. Stored reservations are read
 * back with storedRows(), not taken from the presenter's word.
 */
#include "FakeServiceFixture.h"
#include "StoredRows.h"

#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "viewpresentors/CommonReservationPresentor.h"
#include "viewpresentors/NewReservationPresentor.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "viewpresentors/ReservationReplies.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Single-digit day and hour bring out the two date forms in use: the rate shop sends 07/04/2024
// 09:05 AM, the total 07/4/2024 9:05 AM.
const QDateTime kPickup(QDate(2024, 7, 4), QTime(9, 5), Qt::LocalTime);
// An afternoon time, so that the 12-hour clock shows: 17:30 is sent as 05:30 PM. The rental lasts
// 2 days, 8 hours and 25 minutes.
const QDateTime kReturn(QDate(2024, 7, 6), QTime(17, 30), Qt::LocalTime);

// Four vehicles of three types, of which only CDAR and ECAR need no card. One "FALSE" is in
// capitals, so the test also covers a comparison that ignores case.
const char* kRateShopReply =
    "<RateShop status=\"ok\"><Vehicles>"
    "<Vehicle Type=\"Compact\" SIPP=\"CCAR\"><Rate Amount=\"40.00\" Culture=\"en-US\" CCRequired=\"true\" InetID=\"I1\"/></Vehicle>"
    "<Vehicle Type=\"Compact\" SIPP=\"CDAR\"><Rate Amount=\"30.00\" Culture=\"en-US\" CCRequired=\"false\" InetID=\"I2\"/></Vehicle>"
    "<Vehicle Type=\"Luxury\" SIPP=\"LCAR\"><Rate Amount=\"99.00\" Culture=\"en-US\" CCRequired=\"true\" InetID=\"I3\"/></Vehicle>"
    "<Vehicle Type=\"Economy\" SIPP=\"ECAR\"><Rate Amount=\"20.00\" Culture=\"en-US\" CCRequired=\"FALSE\" InetID=\"I4\"/></Vehicle>"
    "</Vehicles></RateShop>";

// The number equals the code under which the modify tests store the row, and ICAR is the value
// that shows the row was left alone.
const char* kStoredReservation =
    "<Reservation ConfirmationNumber=\"K100\" FName=\"Ann\" LName=\"Lee\" CarType=\"ICAR\" PkupLoc=\"MCO\"/>";

// The reservation has child elements as well as attributes, so a comparison with the stored row
// also notices lost children.
QString getReply(const QString& number)
{
    return QStringLiteral("<Get status=\"ok\"><Reservation ConfirmationNumber=\"%1\" FName=\"Ann\" LName=\"Lee\" "
                          "Email=\"a@b.example\" PkupDate=\"7/04/2024 09:05 AM\"><Charges><Charge A=\"1\"/></Charges>"
                          "<Incrementals/></Reservation></Get>")
        .arg(number);
}

} // namespace

class TestReservationPresenters : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;

    // Writes a row without going through a fetch. The insert is not waited for, so a test that
    // then modifies the row depends on the insert being carried out first.
    void storeRow(const QString& markup, const QString& code)
    {
        SQLManager::getInstance()->addItem(ReservationRecord(XmlElement::parse(markup), code));
    }

private slots:
    // QtTest calls this before every test function and every data row. bookOutcomes() depends on
    // that: it expects exactly two requests in each of its rows.
    void init()
    {
        fake = m_env.begin();
    }
    void cleanup()
    {
        m_env.end();
    }

    // Rate shop.
    void rateShopSendsSignedQuery()
    {
        CommonReservationPresentor p;
        // The reply is held back, so the state stays "loading" while the request is examined.
        fake->hold("rateshop");
        p.loadRates("MCO", kPickup, kReturn, "*", "", "", "", "", "", "");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QCOMPARE(fake->count("rateshop"), 1);
        // The whole text is compared, which fixes the order of the parameters and the escaping
        // too: space and colon are encoded, the slash is not. The return location was passed empty
        // and is sent as the pick-up location, and the other empty arguments are left out.
        QCOMPARE(fake->lastRequest().query,
                 QStringLiteral("function=rateshop&brand=Quorvel&source=6I&pickup_loc=MCO&pickup_datetime=07/04/2024%2009%3A05"
                                "%20AM&return_loc=MCO&return_datetime=07/06/2024%2005%3A30%20PM&car_type=*"));
    }

    void rateShopOk()
    {
        CommonReservationPresentor p;
        fake->reply("rateshop", kRateShopReply);
        QSignalSpy types(&p, &CommonReservationPresentor::listOfVehicleTypesChanged);
        p.loadRates("MCO", kPickup, kReturn, "*");
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(p.listOfVehicles().size(), 4);
        QCOMPARE(types.size(), 1);
        // Four vehicles give two types: Luxury has only a vehicle that needs a card and is
        // dropped, and Compact is left with CDAR alone.
        QCOMPARE(p.listOfVehicleTypes().size(), 2);
        // Economy precedes Compact, which is neither the order of the reply nor the alphabetical
        // one.
        QCOMPARE(p.listOfVehicleTypes().at(0).name(), QStringLiteral("Economy"));
        QCOMPARE(p.listOfVehicleTypes().at(1).name(), QStringLiteral("Compact"));
        QCOMPARE(p.listOfVehicleTypes().at(1).firstVehicle().attribute("SIPP"), QStringLiteral("CDAR"));
        // The 8 hours and 25 minutes beyond two days don't count as a third day.
        QCOMPARE(p.listOfVehicleTypes().at(1).rentalDays(), 2);
        // The lookup covers the full vehicle list: LCAR belongs to no listed type, yet its ID is
        // found.
        QCOMPARE(p.getInetIDForVehicle("LCAR"), QStringLiteral("I3"));
        // An unknown car gives a null string, which callers can tell from an ID that is merely
        // empty.
        QVERIFY(p.getInetIDForVehicle("XXXX").isNull());
    }

    void rateShopOutcomes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("vehicles");
        // A reply without vehicles is a success with an empty list, not an error.
        QTest::newRow("ok without vehicles") << "<r status=\"ok\"><Vehicles/></r>" << "default" << "" << "" << 0;
        // The vehicle is kept in the list, but as it needs a card there is no type to show. The
        // state is still "default".
        QTest::newRow("all need a card")
            << "<r status=\"ok\"><Vehicles><Vehicle Type=\"A\"><Rate CCRequired=\"true\"/></Vehicle></Vehicles></r>"
            << "default" << "" << "" << 1;
        QTest::newRow("error 201") << "<r status=\"error\"><error msg=\"No cars &amp; no luck\" code=\"201\"/></r>"
                                   << "error" << "No cars & no luck" << "201" << 0;
        // The service did answer, so its missing message stays empty and our own text for a
        // missing reply is not used.
        QTest::newRow("error without msg") << "<r status=\"error\"><error/></r>" << "error" << "" << "" << 0;
        // The status is compared with its case: "OK" is not "ok" and counts as a refusal, whose
        // message is then shown.
        QTest::newRow("status in capitals") << "<r status=\"OK\"><error msg=\"m\"/></r>" << "error" << "m" << "" << 0;
        // An empty body carries no message: ours says what happened.
        QTest::newRow("empty reply") << "" << "error" << ReservationReplies::NO_REPLY_MESSAGE << "" << 0;
    }
    void rateShopOutcomes()
    {
        QFETCH(QString, reply);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(int, vehicles);
        CommonReservationPresentor p;
        fake->reply("rateshop", reply);
        p.loadRates("MCO", kPickup, kReturn, "*");
        QTRY_COMPARE(p.state(), state);
        QCOMPARE(p.errorMessage(), message);
        QCOMPARE(p.errorCode(), code);
        QCOMPARE(p.listOfVehicles().size(), vehicles);
        // Holds in every row, also in the one with a vehicle, because that vehicle needs a card.
        QVERIFY(p.listOfVehicleTypes().isEmpty());
    }

    void rateShopNoReplyOrMalformed()
    {
        // No reply: "error" with our text; the 201 code of an earlier reply is gone.
        CommonReservationPresentor p;
        // Leaves a code and a message behind in the presenter, which the next failure must
        // replace.
        fake->reply("rateshop", "<r status=\"error\"><error code=\"201\" msg=\"Expired\"/></r>");
        p.loadRates("MCO", kPickup, kReturn, "*");
        QTRY_COMPARE(p.errorCode(), QStringLiteral("201"));
        fake->fail("rateshop");
        p.loadRates("MCO", kPickup, kReturn, "*");
        // The state was "error" before this call too; the wait means something only because
        // loadRates() sets "loading" before it returns.
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), ReservationReplies::NO_REPLY_MESSAGE);
        QCOMPARE(p.errorCode(), QString());
        QVERIFY(!p.errorReported());
        // A malformed reply: reported once, then "error" marked as reported (no second alert).
        fake->reply("rateshop", "<r status=\"ok\"><a/><b/></r><second/>");
        p.loadRates("MCO", kPickup, kReturn, "*");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        // The wait is on the reporter, and the state is then checked without waiting: by the time
        // the error has been reported and the test looks again, the presenter must already show
        // "error".
        QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        QCOMPARE(p.state(), QStringLiteral("error"));
        QVERIFY(p.errorReported());
        QVERIFY(p.listOfVehicles().isEmpty());
        // Leaving the error state clears the mark, so that a later error is announced again.
        p.setState(BaseViewPresentor::DEFAULT);
        QVERIFY(!p.errorReported());
    }

    void sameErrorAnnouncedOnce()
    {
        CommonReservationPresentor p;
        QSignalSpy message(&p, &CommonReservationPresentor::errorMessageChanged);
        QSignalSpy state(&p, &BaseViewPresentor::stateChanged);
        fake->reply("rateshop", "<r status=\"error\"><error msg=\"Sold out\"/></r>");
        p.loadRates("MCO", kPickup, kReturn, "*");
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        p.loadRates("MCO", kPickup, kReturn, "*");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        // The second refusal has the same text, so there is no change to signal. This also shows
        // that starting a request doesn't blank the old message, which would have added signals.
        QCOMPARE(message.size(), 1);
        // Two calls with two changes each: loading, error, loading, error.
        QCOMPARE(state.size(), 4);
    }

    void keptVehicleTypesAreSet()
    {
        CommonReservationPresentor p;
        fake->reply("rateshop", kRateShopReply);
        p.loadRates("MCO", kPickup, kReturn, "*");
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        CommonReservationPresentor next;
        QSignalSpy changed(&next, &CommonReservationPresentor::listOfVehicleTypesChanged);
        next.setListOfVehicleTypes(p.listOfVehicleTypes());
        // Setting an equal list again must be silent, hence a single signal for two calls.
        next.setListOfVehicleTypes(p.listOfVehicleTypes());
        QCOMPARE(changed.size(), 1);
        QVERIFY(next.listOfVehicleTypes().first() == p.listOfVehicleTypes().first());
    }

    // Modify.
    void modifyOutcomes_data()
    {
        QTest::addColumn<QString>("reply"); // empty: transport failure
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("rowUpdated");
        // The confirmation number in the reply selects the row to update, here the one stored as
        // K100.
        QTest::newRow("ok") << "<m status=\"ok\"><Reservation><ConfirmationNumber>K100</ConfirmationNumber></Reservation></m>"
                            << "ready" << "Your reservation has been modified." << true;
        // The service accepted the change, so the user sees success even though no row has the
        // code ZZZ; the row K100 must stay as it was.
        QTest::newRow("ok, no such row")
            << "<m status=\"ok\"><Reservation><ConfirmationNumber>ZZZ</ConfirmationNumber></Reservation></m>" << "ready"
            << "Your reservation has been modified." << false;
        QTest::newRow("refused") << "<m status=\"error\"><error msg=\"Too late\"/></m>" << "error" << "Too late" << false;
        QTest::newRow("no reply") << "" << "error" << "Unxecpected error occurred while trying to modify the reservation."
                                  << false;
    }
    void modifyOutcomes()
    {
        QFETCH(QString, reply);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(bool, rowUpdated);
        storeRow(kStoredReservation, "K100");
        // Parsed afresh from the constant, so the edit touches neither the stored row nor another
        // test's data.
        XmlElement edited = XmlElement::parse(kStoredReservation);
        edited.setAttribute("CarType", "FCAR");
        edited.setAttribute("PkupDate", "7/04/2024 09:05 AM");
        if (reply.isEmpty())
            fake->fail("modify");
        else
            fake->reply("modify", reply);
        CommonReservationPresentor p;
        p.modifyReservation(edited, "INET", "TX");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        // Read right after the call: the request goes out within modifyReservation(), before the
        // reply is handled.
        QCOMPARE(fake->lastValues().value("car_type"), QStringLiteral("FCAR"));
        QCOMPARE(fake->lastValues().value("transactionid"), QStringLiteral("TX"));
        // The edited reservation does have a PkupLoc, but a modification doesn't send it.
        QVERIFY(!fake->lastValues().contains("pickup_loc"));
        QTRY_COMPARE(p.state(), state);
        QCOMPARE(state == "ready" ? p.readyMessage() : p.errorMessage(), message);
        // The table is read once, after the state has changed, so the update must already be
        // visible to a query started at that point.
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 1);
        // FCAR is the edited car and ICAR the original one; a refusal or a failed request must not
        // alter the row.
        QCOMPARE(XmlElement::parse(rows.first().reservation).attribute("CarType"),
                 rowUpdated ? QStringLiteral("FCAR") : QStringLiteral("ICAR"));
    }

    void modifyStoredAfterPresenterIsGone()
    {
        storeRow(kStoredReservation, "K100");
        XmlElement edited = XmlElement::parse(kStoredReservation);
        edited.setAttribute("CarType", "PCAR");
        fake->hold("modify");
        auto* screen = new QObject;
        // The screen owns the presenter, so deleting the screen destroys it while the request is
        // still open.
        auto* p = new CommonReservationPresentor(screen);
        p->modifyReservation(edited, "I", "T");
        delete screen;
        // Returning true shows that the request outlived its presenter; had it been dropped with
        // it, there would be nothing to answer.
        QVERIFY(fake->deliverHeld("modify", "<m status=\"ok\"><Reservation><ConfirmationNumber>K100</ConfirmationNumber>"
                                            "</Reservation></m>"));
        // The update has no presenter left to report it, so the table is queried again until the
        // new car appears.
        QTRY_COMPARE(XmlElement::parse(storedRows().first().reservation).attribute("CarType"), QStringLiteral("PCAR"));
    }

    // Options.
    void options()
    {
        NewReservationVehicleDetailsPresentor p;
        ReservationFlowData data;
        // The rate already lists CSS under its incrementals. The reply offers CSS once more, and
        // it must not appear among the published options.
        data.setVehicle(XmlElement::parse("<Vehicle SIPP=\"CCAR\"><Rate><Charges/><Incrementals><Incremental Code=\"CSS\"/>"
                                          "</Incrementals></Rate></Vehicle>"));
        QSignalSpy changed(&p, &NewReservationVehicleDetailsPresentor::listOfUpgradeOptionsChanged);
        fake->reply("options", "<o status=\"ok\"><Options><Item Code=\"LDW\" Type=\"Coverage\"/><Item Code=\"CSS\"/>"
                               "<Item Code=\"GPS\" Type=\"Equipment\"/></Options></o>");
        p.loadUpgradeOptions("MCO", "07/04/2024 09:05 AM", "CCAR", &data);
        // The date is passed in as text and sent as it stands, apart from the escaping.
        QCOMPARE(fake->lastRequest().query, QStringLiteral("function=options&brand=Quorvel&pickup_loc=MCO&pickup_datetime="
                                                           "07/04/2024%2009%3A05%20AM&car_type=CCAR"));
        QTRY_COMPARE(changed.size(), 1);
        QStringList codes;
        for (const XmlElement& item : p.listOfUpgradeOptions())
            codes << item.attribute("Code");
        // LDW and GPS remain, in the order of the reply.
        QCOMPARE(codes, (QStringList{"LDW", "GPS"}));
        // Options don't end the "loading" state; the list's signal and the loaded mark tell that
        // they have arrived.
        QCOMPARE(p.state(), QStringLiteral("loading"));
    }

    void optionsNotOkOrNoReply()
    {
        NewReservationVehicleDetailsPresentor p;
        QSignalSpy changed(&p, &NewReservationVehicleDetailsPresentor::listOfUpgradeOptionsChanged);
        // No reply: an empty list is published (the screen stops waiting) and the state says why.
        fake->fail("options");
        p.loadUpgradeOptions("MCO", "x", "CCAR", nullptr);
        // An empty list is announced the first time, because before it no list had been published
        // at all.
        QTRY_COMPARE(changed.size(), 1);
        QVERIFY(p.upgradeOptionsLoaded());
        QVERIFY(p.listOfUpgradeOptions().isEmpty());
        QCOMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), ReservationReplies::NO_REPLY_MESSAGE);
        // A refusal publishes the empty list too (the same list: no change to announce).
        NewReservationVehicleDetailsPresentor q;
        QSignalSpy changedQ(&q, &NewReservationVehicleDetailsPresentor::listOfUpgradeOptionsChanged);
        fake->reply("options", "<o status=\"error\"><error msg=\"none\"/></o>");
        q.loadUpgradeOptions("MCO", "x", "CCAR", nullptr);
        QTRY_COMPARE(changedQ.size(), 1);
        QVERIFY(q.upgradeOptionsLoaded());
        QVERIFY(q.listOfUpgradeOptions().isEmpty());
        // A refusal differs from a missing reply: the list is published empty, but the state is
        // not turned into an error.
        QCOMPARE(q.state(), QStringLiteral("loading"));
        p.loadUpgradeOptions("MCO", "x", "CCAR", nullptr);
        // p already holds an empty list, so no signal will come that could be waited for. The
        // pause gives the reply time to arrive before the count is checked.
        QTest::qWait(20);
        QCOMPARE(changed.size(), 1);
        QVERIFY(p.upgradeOptionsLoaded());
        QVERIFY(p.listOfUpgradeOptions().isEmpty());
        // The new request has replaced the earlier error with "loading", and the refusal leaves it
        // there.
        QCOMPARE(p.state(), QStringLiteral("loading"));
        // An empty body is no list: as without a reply.
        NewReservationVehicleDetailsPresentor e;
        QSignalSpy changedE(&e, &NewReservationVehicleDetailsPresentor::listOfUpgradeOptionsChanged);
        fake->reply("options", QString());
        e.loadUpgradeOptions("MCO", "x", "CCAR", nullptr);
        QTRY_COMPARE(changedE.size(), 1);
        QVERIFY(e.upgradeOptionsLoaded());
        QVERIFY(e.listOfUpgradeOptions().isEmpty());
        QCOMPARE(e.state(), QStringLiteral("error"));
        QCOMPARE(e.errorMessage(), ReservationReplies::NO_REPLY_MESSAGE);
    }

    // Total.
    void total()
    {
        NewReservationVehicleDetailsPresentor p;
        // Two items of one type and one of another: codes of the same type are joined with a
        // comma, giving "A,B" for equipment and "C" for coverages.
        const QVariantList selected{QVariantMap{{"type", "Equipment"}, {"code", "A"}},
                                    QVariantMap{{"type", "Equipment"}, {"code", "B"}},
                                    QVariantMap{{"type", "Coverage"}, {"code", "C"}}};
        fake->reply("total", "<t status=\"ok\"><TotalCharges><Rate EstimatedTotal=\"210.50\"/></TotalCharges></t>");
        // The empty return location is left out of this request, whereas the rate shop fills in
        // the pick-up location.
        p.getTotalCharges(selected, "I", "MCO", kPickup, "", kReturn, "CCAR", "T");
        QCOMPARE(fake->lastValues().value("equipment"), QStringLiteral("A,B"));
        QCOMPARE(fake->lastValues().value("coverages"), QStringLiteral("C"));
        QCOMPARE(fake->lastValues().value("pickup_datetime"), QStringLiteral("07/4/2024 9:05 AM"));
        QVERIFY(!fake->lastValues().contains("return_loc"));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        const XmlElement first = p.totalChargesXML();
        QCOMPARE(first.child("TotalCharges").child("Rate").attribute("EstimatedTotal"), QStringLiteral("210.50"));
        fake->reply("total", "<t status=\"error\"><error msg=\"Rate expired\"/></t>");
        // Without a selection the equipment parameter is missing altogether, not sent empty. The
        // last argument adds the number of an existing reservation.
        p.getTotalCharges(QVariantList{}, "I", "MCO", kPickup, "TPA", kReturn, "CCAR", "T", "K1");
        QVERIFY(!fake->lastValues().contains("equipment"));
        QCOMPARE(fake->lastValues().value("confirmation_number"), QStringLiteral("K1"));
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), QStringLiteral("Rate expired"));
        // A refused total leaves the earlier one in place, so the state, not the presence of the
        // XML, tells whether the last request succeeded.
        QVERIFY(p.totalChargesXML() == first);
    }

    // Book and opt-in.
    void bookOutcomes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("ok") << "<b status=\"ok\"><Reservation><ConfirmationNumber>K555</ConfirmationNumber></Reservation></b>"
                            << "ready" << "K555";
        // This one message is replaced by our own text, which includes the phone number from the
        // settings.
        QTest::newRow("credit card")
            << "<b status=\"error\"><error msg=\"Credit card information invalid or not present\"/></b>" << "error"
            << "This rental requires a credit card to book reservation please call 1-800-555-0142 to book reservation.";
        // The message must match exactly: with a full stop added, the service's text is shown
        // unchanged.
        QTest::newRow("credit card with full stop")
            << "<b status=\"error\"><error msg=\"Credit card information invalid or not present.\"/></b>" << "error"
            << "Credit card information invalid or not present.";
    }
    void bookOutcomes()
    {
        QFETCH(QString, reply);
        QFETCH(QString, state);
        QFETCH(QString, text);
        // The credit card row expects this number in its message, so it is set before the reply
        // comes in.
        Settings::setValue("credit_card_phone", "1-800-555-0142");
        ReservationFlowData record;
        record.setVehicle(XmlElement::parse("<Vehicle SIPP=\"CCAR\"><Rate InetID=\"I9\" TransactionID=\"T9\"/></Vehicle>"));
        record.setPickUpLocation(XmlElement::parse("<Loc Code=\"MCO\"/>"));
        record.setPickupDate(kPickup);
        record.setReturnDate(kReturn);
        // Set through the keys and not the named setters; makeReservation() reads the same entries
        // either way.
        record.set(ReservationFlowData::FIRSTNAME, "Ann");
        record.set(ReservationFlowData::LASTNAME, "Lee");
        record.set(ReservationFlowData::EMAIL, "a@b.example");
        record.set(ReservationFlowData::PHONE, "555");
        record.set(ReservationFlowData::VELMORA, "");
        record.set(ReservationFlowData::ACTION, "Subscribe");
        fake->reply("book", reply);
        // The opt-in fails in every row, so the expected outcomes also show that it has no say in
        // the result of the booking.
        fake->fail("optinoptout");
        NewReservationVehicleDetailsPresentor p;
        p.makeReservation(&record);
        // Both requests are out when makeReservation() returns: the opt-in doesn't wait for the
        // booking to succeed. The booking comes first.
        QCOMPARE(fake->requests().size(), 2);
        QCOMPARE(fake->requests().at(0).functionName, QStringLiteral("book"));
        QCOMPARE(fake->requests().at(1).functionName, QStringLiteral("optinoptout"));
        const auto book = FakeServiceTransport::valuesOf(fake->requests().at(0));
        // The record has no return location and an empty loyalty number, and both parameters are
        // omitted.
        QVERIFY(!book.contains("return_loc"));
        QVERIFY(!book.contains("profile_number"));
        QCOMPARE(book.value("inetid"), QStringLiteral("I9"));
        const auto optIn = FakeServiceTransport::valuesOf(fake->requests().at(1));
        // The opt-in calls this parameter lastname, while the fetch of a reservation sends
        // last_name.
        QCOMPARE(optIn.value("lastname"), QStringLiteral("Lee"));
        QVERIFY(!optIn.contains("last_name"));
        QTRY_COMPARE(p.state(), state);
        QCOMPARE(state == "ready" ? p.confirmationNumber() : p.errorMessage(), text);
    }

    void optInReplyChangesNothing()
    {
        NewReservationVehicleDetailsPresentor p;
        // With the booking held back, a change of state or message could only come from the
        // opt-in's reply.
        fake->hold("book");
        fake->reply("optinoptout", "<o status=\"error\"><error msg=\"bad\"/></o>");
        p.makeReservation(ReservationRequests::Booking{});
        // Nothing is expected to happen, so there is no condition to wait for; the pause lets the
        // refusal come in first.
        QTest::qWait(20);
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QCOMPARE(p.errorMessage(), QString());
    }

    // Fetching and storing a reservation.
    void addExistingStoresOneRow()
    {
        AddExistingReservationViewPresentor p;
        fake->reply("get", getReply("K777"));
        QSignalSpy ready(&p, &AddExistingReservationViewPresentor::readyMessageChanged);
        // The number is typed in lower case and sent that way. The row's code comes from the
        // reply, which has K777.
        p.addExistingReservation("k777", "Lee");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QCOMPARE(fake->lastRequest().query,
                 QStringLiteral("function=get&brand=Quorvel&confirmation_number=k777&last_name=Lee&source=6I"));
        QTRY_COMPARE(p.state(), QStringLiteral("ready"));
        QCOMPARE(p.readyMessage(), QStringLiteral("Reservation was sucessfully loaded!"));
        QCOMPARE(p.currentAddedReservationXml().attribute("ConfirmationNumber"), QStringLiteral("K777"));
        // "ready" comes only once the row is in the database.
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code, QStringLiteral("K777"));
        // Compares the parsed elements and not the markup, as the stored text need not be written
        // the same way.
        QVERIFY(XmlElement::parse(rows.first().reservation).isEquivalent(p.currentAddedReservationXml()));
        // Fetched twice: a second row with the same code.
        p.addExistingReservation("K777", "Lee");
        // storedRows() runs a new query at each attempt, so the wait ends when the second insert
        // has become visible.
        QTRY_COMPARE(storedRows().size(), 2);
    }

    void addExistingStoresFirstOfSeveral()
    {
        AddExistingReservationViewPresentor p;
        // Only the first reservation of the reply is stored; A2 is ignored.
        fake->reply("get", "<g status=\"ok\"><Reservation ConfirmationNumber=\"A1\"/><Reservation ConfirmationNumber=\"A2\"/></g>");
        p.addExistingReservation("A1", "Lee");
        QTRY_COMPARE(p.state(), QStringLiteral("ready"));
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(XmlElement::parse(rows.first().reservation).attribute("ConfirmationNumber"), QStringLiteral("A1"));
    }

    void addExistingFailures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "<g status=\"error\"><error msg=\"Reservation not found\"/></g>" << "Reservation not found";
        // An error element with an empty message is taken at its word and shows an empty text. The
        // general text appears only when there is no such element.
        QTest::newRow("empty msg") << "<g status=\"error\"><error msg=\"\"/></g>" << "";
        QTest::newRow("no error element") << "<g status=\"error\"/>" << "Error, please try again!";
        // An empty reply gives the "try again" text here, unlike the rate shop, which treats it as
        // a missing reply.
        QTest::newRow("empty reply") << "" << "Error, please try again!";
        // A good status is not enough: without a reservation there is nothing to store, so this is
        // an error too.
        QTest::newRow("ok without reservation") << "<g status=\"ok\"/>" << "Error, please try again!";
    }
    void addExistingFailures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        AddExistingReservationViewPresentor p;
        fake->reply("get", reply);
        p.addExistingReservation("K1", "Lee");
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), message);
        QVERIFY(p.currentAddedReservationXml().isNull());
        QVERIFY(storedRows().isEmpty());
    }

    void addExistingInsertFails()
    {
        // A file that is no database: the insert fails, so nothing is reported as loaded.
        QFile bad(m_env.filePath("reservations.db"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(QByteArray(4096, 'x'));
        bad.close();
        AddExistingReservationViewPresentor p;
        fake->reply("get", getReply("K1"));
        p.addExistingReservation("K1", "Lee");
        // The service's reply was good, so the error can only stem from the insert: success is
        // reported after storing, not after fetching.
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), QStringLiteral("Error, please try again!"));
        QVERIFY(p.readyMessage().isEmpty());
        QVERIFY(p.currentAddedReservationXml().isNull());
    }

    void addExistingNoReplyOrMalformed()
    {
        AddExistingReservationViewPresentor p;
        fake->fail("get");
        p.addExistingReservation("K1", "Lee");
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), ReservationReplies::NO_REPLY_MESSAGE);
        // The Reservation element is not closed, so the markup can't be parsed, although its
        // status says ok.
        fake->reply("get", "<g status=\"ok\"><Reservation ConfirmationNumber=\"K1\"></g>");
        p.addExistingReservation("K1", "Lee");
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        QCOMPARE(p.state(), QStringLiteral("error"));
        // A malformed reply shows the "try again" text, while the missing reply above shows the
        // one for no reply.
        QCOMPARE(p.errorMessage(), AddExistingReservationViewPresentor::TRY_AGAIN_MESSAGE);
        QVERIFY(storedRows().isEmpty());
    }

    void lateReplyIsStoredAfterScreenIsGone()
    {
        fake->hold("get");
        auto* screen = new QObject;
        // Owned by the screen, and so destroyed with it while the reply is outstanding.
        auto* p = new AddExistingReservationViewPresentor(screen);
        int heard = 0;
        connect(p, &BaseViewPresentor::stateChanged, screen, [&] { ++heard; });
        p->addExistingReservation("K900", "Lee");
        // The one change so far is the step to "loading".
        QCOMPARE(heard, 1);
        delete screen;
        QVERIFY(fake->deliverHeld("get", getReply("K900")));
        QTRY_COMPARE(storedRows().size(), 1);
        // The reservation is stored although the presenter that asked for it is gone; the user
        // finds it in the list later.
        QCOMPARE(storedRows().first().code, QStringLiteral("K900"));
        // No further signal reached the screen's handler after the deletion.
        QCOMPARE(heard, 1);
    }

    // The search form's model.
    void newReservationPresentor()
    {
        NewReservationPresentor p;
        QSignalSpy pickup(&p, &NewReservationPresentor::pickupLocationChanged);
        const XmlElement loc = XmlElement::parse("<Loc Code=\"MCO\"/>");
        p.setPickupLocation(loc);
        // The same location again must not be announced, hence one signal for two calls.
        p.setPickupLocation(loc);
        QCOMPARE(pickup.size(), 1);
        // Choosing a pick-up location doesn't fill in the return location; it stays null until it
        // is set.
        QVERIFY(p.returnLocation().isNull());
        fake->reply("vehicles", kRateShopReply);
        p.loadAllVehicles("MCO");
        QCOMPARE(fake->lastRequest().query, QStringLiteral("function=vehicles&brand=Quorvel&pickup_loc=MCO"));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(p.listOfVehicles().size(), 4);
        fake->reply("vehicles", "<v status=\"error\"/>");
        p.loadAllVehicles("MCO");
        // Checked without waiting: the old four vehicles are dropped when the new request starts,
        // before its reply, so they can't be mistaken for those of the new location.
        QVERIFY(p.listOfVehicles().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReservationPresenters)
#include "tst_reservationpresenters.moc"
