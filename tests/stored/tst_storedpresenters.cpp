/*
 * Tests the presenters behind the stored-reservation screens without any screen, against a real
 * database and a fake service. Stored rows and canned, held or failing replies go in; states,
 * messages, lists and the rows left in the database are checked. The list presenter needs the
 * table's rows and the locations before it leaves "loading". The details presenter sends get and
 * cancel requests, and its replies change the stored rows. Rows and replies are set up before the
 * presenter is called, and asynchronous results are awaited with the QTRY macros.
 */
#include "FakeServiceFixture.h"
#include "StoredFixtures.h"

#include "core/app/ReservationDetailsData.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/FakeServiceTransport.h"
#include "utils/IcuDateFormat.h"
#include "viewpresentors/LocationViewPresentor.h"
#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"
#include "viewpresentors/MyReservationsPresentor.h"
#include "viewpresentors/ReservationReplies.h"


using namespace StoredFixtures;

// A reply set with reply() or fail() is there when the request is made, so such tests just wait
// for the final state. hold() keeps a request open, which lets a test look at "loading" or choose
// the moment of the answer with deliverHeld().
class TestStoredPresenters : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;

    // Returns the titles in list order, so one comparison covers the number, the order and the
    // wording of the items.
    static QStringList titles(const StoredReservationList* list)
    {
        QStringList out;
        for (const StoredReservationItem* item : list->items())
            out << item->title();
        return out;
    }

private slots:
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        fake = m_env.begin();
    }
    void cleanup()
    {
        m_env.end();
    }

    // ---- the data object ----

    void detailsDataKeys()
    {
        // Setting isModifying to false removes the key instead of storing false, so has() alone
        // can answer the question. A new object and one that was reset look the same.
        ReservationDetailsData data;
        QVERIFY(!data.has("isModifying"));
        QVERIFY(!data.isModifying());
        data.setIsModifying(true);
        QCOMPARE(data.value("isModifying"), QVariant(true));
        data.setIsModifying(false);
        QVERIFY(!data.has("isModifying"));
        const XmlElement r = element(res("A1"));
        data.setReservation(r);
        QCOMPARE(data.reservation().attribute("ConfirmationNumber"), QStringLiteral("A1"));
        // The typed setter and the generic access share one entry: setReservation stores under
        // "reservation", where element() finds it.
        QCOMPARE(data.element("reservation"), r);
    }

    // ---- list items ----

    void dateTimeText_data()
    {
        // Noon and midnight are the edges of the 12-hour clock: 12:00 PM stays 12:00 pm and 12:00
        // AM does not turn into 0:00. Months are accepted with one digit or two, and the zeros in
        // "3/05/2014 09:30" are dropped from the shown text.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("modify pattern, morning") << "3/05/2014 09:30 AM" << "Wed, March 5, 2014, 9:30 am";
        QTest::newRow("afternoon") << "12/21/2026 01:05 PM" << "Mon, December 21, 2026, 1:05 pm";
        QTest::newRow("noon") << "7/04/2024 12:00 PM" << "Thu, July 4, 2024, 12:00 pm";
        QTest::newRow("midnight") << "7/04/2024 12:00 AM" << "Thu, July 4, 2024, 12:00 am";
        QTest::newRow("not a date is shown as stored") << "soon" << "soon";
        QTest::newRow("empty") << "" << "";
    }
    void dateTimeText()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // Text that cannot be read as a date comes back unchanged, so a damaged row still shows
        // what was stored.
        QCOMPARE(MyReservationsPresentor::dateTimeText(stored), shown);
    }

    void listFollowsTableOrderWithTitlesAndMessages()
    {
        storeLocations();
        Res second = res("B2", "Smith", "TPA");
        second.pickupDate = "12/21/2026 01:05 PM";
        second.returnDate = "12/24/2026 10:00 AM";
        storeRows({res("Z9", "Lee", "MCO"), second, res("A1", "Lee", "XXX"), res("C3", "Lee", "MIA")});
        MyReservationsPresentor p;
        // Created before the load so that it sees both changes, to "loading" and then to
        // "default"; the count of 2 at the end rules out a detour or a repeated signal.
        QSignalSpy states(&p, &BaseViewPresentor::stateChanged);
        p.loadAllReservations();
        // A plain comparison without waiting: the state changes inside the call, so a screen can
        // show that it is busy at once.
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QVERIFY(p.reservations());
        // Without a search both accessors give the same list object.
        QCOMPARE(p.releventReservations(), p.reservations());
        // Table order, no sorting; an unknown code (also one that differs only in case) has
        // an empty name, so the title begins with a blank.
        QCOMPARE(titles(p.reservations()), (QStringList{"Orlando International Airport (MCO)",
                                                        "Tampa International Airport (TPA)", " (XXX)", " (MIA)"}));
        QCOMPARE(p.reservations()->at(0)->message(),
                 QStringLiteral("Wed, March 5, 2014, 9:30 am\nFri, March 7, 2014, 5:15 pm, Z9"));
        QCOMPARE(p.reservations()->at(1)->message(),
                 QStringLiteral("Mon, December 21, 2026, 1:05 pm\nThu, December 24, 2026, 10:00 am, B2"));
        QCOMPARE(p.reservations()->at(1)->xml().attribute("LName"), QStringLiteral("Smith"));
        QCOMPARE(states.size(), 2);
    }

    void messageEndsWithTheStoredCode()
    {
        // The code column, not the element's number, ends the message.
        storeLocations();
        // The element says IN-XML and the code column IN-COLUMN. Giving them different values is
        // the only way to see which one the message uses.
        SQLManager* db = openDatabase();
        bool added = false;
        db->addItem(ReservationRecord(element(res("IN-XML")), "IN-COLUMN"), [&](bool ok) { added = ok; });
        // addItem reports through its callback, so the test waits here; a query started earlier
        // might miss the row.
        QTRY_VERIFY(added);
        MyReservationsPresentor p;
        p.loadAllReservations();
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QVERIFY(p.reservations()->at(0)->message().endsWith(", IN-COLUMN"));
    }

    void emptyTableGivesEmptyList()
    {
        storeLocations();
        openDatabase();
        MyReservationsPresentor p;
        p.loadAllReservations();
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        // An empty table gives a list with no items, not a null pointer. Null means that the list
        // has not been built yet.
        QCOMPARE(p.reservations()->count(), 0);
        QCOMPARE(p.reservations()->rowCount(), 0);
    }

    void rowThatIsNotXmlIsLeftOut()
    {
        storeLocations();
        storeRows({res("A1")});
        SQLManager* db = openDatabase();
        bool added = false;
        // A record made from an empty list of elements stores text that cannot be read as a
        // reservation. Such a row is skipped while A1 is still listed, and no uncaught error is
        // reported, so one bad row does not cost the user the others.
        db->addItem(ReservationRecord(QList<XmlElement>{}, "BROKEN"), [&](bool ok) { added = ok; });
        QTRY_VERIFY(added);
        MyReservationsPresentor p;
        p.loadAllReservations();
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(p.reservations()->count(), 1);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void locationsFromTheServiceArriveAfterTheRows()
    {
        storeRows({res("A1", "Lee", "TPA")});
        fake->hold("locations");
        MyReservationsPresentor p;
        // The request goes out when the presenter is constructed, before loadAllReservations(),
        // because no locations are stored. The hold therefore has to be set before the presenter
        // exists.
        QCOMPARE(fake->count("locations"), 1);
        p.loadAllReservations();
        SQLManager* db = SQLManager::getInstance();
        // Makes sure that the rows have arrived, so the "loading" checked next is due to the
        // missing locations alone.
        QTRY_VERIFY(db->hasArrayCollection());
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QVERIFY(!p.reservations());
        QVERIFY(fake->deliverHeld("locations", kLocationsReply));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(titles(p.reservations()), QStringList{"Tampa International Airport (TPA)"});
        // Nothing is put into the process-wide store.
        QVERIFY(!StaticStore::locationsData());
    }

    void refusedLocationsLeaveTheListLoading()
    {
        storeRows({res("A1")});
        fake->reply("locations", refusal("down"));
        MyReservationsPresentor p;
        p.loadAllReservations();
        QTRY_VERIFY(SQLManager::getInstance()->hasArrayCollection());
        // The location presenter has finished, even though its request was refused, and the list
        // still stays in "loading" without a list object. The end of that request is not enough;
        // the list needs the locations themselves.
        QTRY_COMPARE(p.locationPresenter()->state(), QStringLiteral("default"));
        QCOMPARE(p.state(), QStringLiteral("loading"));
        QVERIFY(!p.reservations());
    }

    void everyQueryResultRebuildsEveryPresenter()
    {
        storeLocations();
        storeRows({res("A1")});
        MyReservationsPresentor list;
        list.loadAllReservations();
        QTRY_COMPARE(list.state(), QStringLiteral("default"));
        // Kept for comparing addresses only. The rebuild replaces this list, so the pointer must
        // not be followed after the second query.
        StoredReservationList* first = list.reservations();
        storeRows({res("B2")});
        // Another presenter's query (the add screen's duplicate check) reaches this one too.
        MyReservationsPresentor other;
        other.loadAllReservations();
        QTRY_COMPARE(other.state(), QStringLiteral("default"));
        // The first presenter goes from 1 item to 2 without a call of its own: a query result
        // reaches all presenters that listen to the shared database.
        QTRY_COMPARE(list.reservations()->count(), 2);
        QVERIFY(list.reservations() != first);
    }

    void removeReservationDeletesEveryRowOfTheCode()
    {
        storeLocations();
        storeRows({res("A1"), res("B2"), res("A1")});
        MyReservationsPresentor p;
        p.loadAllReservations();
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QSignalSpy lists(&p, &MyReservationsPresentor::reservationsChanged);
        p.removeReservation(p.reservations()->at(0)->xml());
        // The presenter deletes in the database and leaves its list alone: 3 items remain although
        // both A1 rows are gone from the table. Whoever shows the list has to take the item out or
        // load again.
        QCOMPARE(p.reservations()->count(), 3);
        QCOMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(storedCodes(), QStringList{"B2"});
    }

    // ---- details presenter ----

    void getSendsNumberAndName()
    {
        // Held so that the state stays "loading" and the request can be inspected before an answer
        // changes anything.
        fake->hold("get");
        ModifyReservationDetailsViewPresentor p;
        p.getReservation(element(res("K100", "O'Neil")));
        QCOMPARE(p.state(), QStringLiteral("loading"));
        const auto values = fake->lastValues();
        QCOMPARE(values.value("brand"), QStringLiteral("Quorvel"));
        QCOMPARE(values.value("confirmation_number"), QStringLiteral("K100"));
        // The apostrophe must survive the trip through the query string; the values are compared
        // after decoding.
        QCOMPARE(values.value("last_name"), QStringLiteral("O'Neil"));
        QCOMPARE(values.value("source"), QStringLiteral("6I"));
    }

    void getOkRewritesTheStoredRow()
    {
        // OTHER is the control row: the reply for K100 must change that row and leave this one as
        // it was.
        storeRows({res("K100"), res("OTHER")});
        Res fresh = res("K100");
        fresh.amount = "999.99";
        fake->reply("get", getReply(fresh));
        ModifyReservationDetailsViewPresentor p;
        p.getReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("default"));
        QCOMPARE(p.currentUpdatedReservationXml().attribute("Amount"), QStringLiteral("999.99"));
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 2);
        // The column holds the reservation as XML text, so the new amount is looked for in its
        // attribute form. The position matters too: K100 is still first, so rewriting keeps the
        // table order.
        QVERIFY(rows.at(0).reservation.contains("Amount=\"999.99\""));
        QVERIFY(!rows.at(1).reservation.contains("999.99"));
    }

    // A message from the service is shown as it is. When there is none to show, one general text
    // stands in, also for an "ok" reply without a reservation and for an empty reply, neither of
    // which may count as success.
    void getRefused_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("not found") << refusal("Reservation not found") << "Reservation not found";
        QTest::newRow("no error element") << "<Response status=\"error\"/>" << "Error, please try again!";
        QTest::newRow("ok without a reservation") << "<Response status=\"ok\"/>" << "Error, please try again!";
        QTest::newRow("empty reply") << "" << "Error, please try again!";
    }
    void getRefused()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        storeRows({res("K100")});
        // The text is copied before the request, so the last check can show that a refused get
        // leaves the stored row exactly as it was.
        const QString before = storedRows().at(0).reservation;
        fake->reply("get", reply);
        ModifyReservationDetailsViewPresentor p;
        p.getReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), message);
        QVERIFY(p.currentUpdatedReservationXml().isNull());
        QCOMPARE(storedRows().at(0).reservation, before);
    }

    void getWithoutReplyEndsInError()
    {
        fake->fail("get");
        ModifyReservationDetailsViewPresentor p;
        p.getReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        // No reply at all has a message of its own, separate from the general text used for
        // replies that cannot be used.
        QCOMPARE(p.errorMessage(), ReservationReplies::NO_REPLY_MESSAGE);
    }

    void lateGetStillRewritesTheRow()
    {
        storeRows({res("K100")});
        fake->hold("get");
        // On the heap because it has to be destroyed while its request is still open, as happens
        // when the user leaves the screen early.
        auto* p = new ModifyReservationDetailsViewPresentor;
        p->getReservation(element(res("K100")));
        delete p;
        Res fresh = res("K100");
        fresh.amount = "55.5";
        // The answer arrives after the presenter is gone. Storing it must not depend on the
        // presenter, or the fresh data would be lost and the handler would touch a deleted object.
        QVERIFY(fake->deliverHeld("get", getReply(fresh)));
        QTRY_VERIFY(storedRows().at(0).reservation.contains("Amount=\"55.5\""));
    }

    void cancelSendsItsValues()
    {
        fake->hold("cancel");
        ModifyReservationDetailsViewPresentor p;
        p.cancelReservation(element(res("K100", "Lee")));
        QCOMPARE(p.state(), QStringLiteral("loading"));
        // Compares the raw query, so the order and the names of the parameters are fixed here as
        // well as their values.
        QCOMPARE(fake->lastRequest().query,
                 QStringLiteral("function=cancel&brand=Quorvel&source=6I&confirmation_number=K100&last_name=Lee"));
    }

    void cancelOkDeletesTheRowOfTheReplysNumber()
    {
        storeRows({res("K100"), res("K200")});
        // The reply's number, not the request's, selects the row.
        fake->reply("cancel", cancelReply("K200"));
        ModifyReservationDetailsViewPresentor p;
        p.cancelReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("ready"));
        QCOMPARE(p.readyMessage(), QStringLiteral("Your reservation has been cancelled."));
        QCOMPARE(storedCodes(), QStringList{"K100"});
    }

    void cancelOkWithoutNumberDeletesNothing()
    {
        storeRows({res("K100")});
        SQLManager* db = openDatabase();
        bool added = false;
        // Bait for the case tested: a reply without a number, read as an empty code, would match
        // this row and delete it. Both rows must remain, though the cancellation itself counts as
        // done.
        db->addItem(ReservationRecord(element(res("")), ""), [&](bool ok) { added = ok; });
        QTRY_VERIFY(added);
        fake->reply("cancel", "<Response status=\"ok\"/>");
        ModifyReservationDetailsViewPresentor p;
        p.cancelReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("ready"));
        QCOMPARE(storedCodes(), (QStringList{"K100", ""}));
    }

    void cancelFailures_data()
    {
        QTest::addColumn<bool>("transportFails");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        // A refusal brings its own text, while a failed transport gets a fixed one. In both cases
        // the reservation may still exist at the service.
        QTest::newRow("refused") << false << refusal("Too late to cancel") << "Too late to cancel";
        QTest::newRow("no reply") << true << ""
                                  << "Unxecpected error occurred while trying to modify the reservation.";
    }
    void cancelFailures()
    {
        QFETCH(bool, transportFails);
        QFETCH(QString, reply);
        QFETCH(QString, message);
        storeRows({res("K100")});
        if (transportFails)
            fake->fail("cancel");
        else
            fake->reply("cancel", reply);
        ModifyReservationDetailsViewPresentor p;
        p.cancelReservation(element(res("K100")));
        QTRY_COMPARE(p.state(), QStringLiteral("error"));
        QCOMPARE(p.errorMessage(), message);
        // The stored row must outlive a failed cancel, or the user could no longer find the
        // reservation and try again.
        QCOMPARE(storedCodes(), QStringList{"K100"});
    }

    void removeDeletesAtOnceWithoutRequest()
    {
        storeRows({res("K100"), res("K200")});
        ModifyReservationDetailsViewPresentor p;
        p.removeReservation(element(res("K100")));
        // Checked without waiting, because no answer is needed: unlike cancelReservation, this
        // deletes the stored row and sends nothing, so the reservation at the service is not
        // touched.
        QCOMPARE(p.state(), QStringLiteral("ready"));
        QCOMPARE(p.readyMessage(), QStringLiteral("Your reservation has been removed."));
        QCOMPARE(fake->requests().size(), 0);
        QCOMPARE(storedCodes(), QStringList{"K200"});
    }

    void removeWithoutNumberChangesNothing()
    {
        storeRows({res("K100")});
        ModifyReservationDetailsViewPresentor p;
        p.removeReservation(XmlElement::parse("<Reservation LName=\"Lee\"/>"));
        // A null string is the state of a presenter that has done nothing yet. Without a number
        // the call returns before any state is set, so neither "ready" nor "error" is announced.
        QVERIFY(p.state().isNull());
        QCOMPARE(storedCodes(), QStringList{"K100"});
    }
};

QTEST_MAIN(TestStoredPresenters)
#include "tst_storedpresenters.moc"
