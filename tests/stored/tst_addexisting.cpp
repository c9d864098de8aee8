// The add-existing screen through its real layout: the upper-case confirmation number, the
// duplicate check against the stored rows, and the replies of "get".

#include "FakeServiceFixture.h"
#include "StoredScreens.h"

#include "core/app/SoftKeyboard.h"
#include "core/app/ViewNavigator.h"
#include "utils/FakeServiceTransport.h"
#include "utils/IcuDateFormat.h"
#include "views/AddExistingReservationView.h"
#include "views/StoredReservationsListView.h"


using namespace StoredFixtures;
using namespace StoredScreens;

// Most tests follow one path: set the service's answer, open the add screen from the list, fill in
// the form, send it, then check the state, the message, the request and the stored rows.
class TestAddExisting : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    FakeServiceFixture m_env;

    // The add screen over the My Reservations list, once its duplicate check has its list.
    AddExistingReservationView* openOverList(ScreenHarness& h)
    {
        // Both waits matter. The list has to reach its default state before its add button is
        // tapped, and the add screen's own list of stored reservations has to be loaded before
        // anything is sent, or the duplicate check would have nothing to compare with.
        auto* list = h.push<MyReservationsView>();
        [&] { QTRY_COMPARE(list->currentState(), QStringLiteral("default")); }();
        [&] { QVERIFY2(h.tap("addReservation"), "add button"); }();
        h.settle();
        auto* add = h.active<AddExistingReservationView>();
        [&] { QTRY_COMPARE(add->storedReservations()->state(), QStringLiteral("default")); }();
        return add;
    }

    void fill(ScreenHarness& h, const QString& number, const QString& name)
    {
        // The order matters: typing the name moves the focus out of the number field, which turns
        // the number upper case, so "k555" is sent as "K555".
        type(h.find<CustomTextInput>("confirmationNumber"), number);
        type(h.find<CustomTextInput>("lastName"), name);
        h.settle();
    }

private slots:
    // A fixed locale keeps formatted dates independent of the machine that runs the tests.
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        fake = m_env.begin();
        // With the locations stored up front, the lists can be built without a reply to
        // "locations".
        storeLocations();
    }
    void cleanup()
    {
        m_env.end();
    }

    void formAtFirst_data()
    {
        ScreenHarness::addPhoneDensities();
    }
    void formAtFirst()
    {
        QFETCH(int, dpi);
        openDatabase();
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* view = openOverList(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(h.find<QQuickItem>("sendButton")->isVisible());
        QVERIFY(!h.find<QQuickItem>("errorMessage")->isVisible());
        QVERIFY(!h.find<QQuickItem>("readyMessage")->isVisible());
        QVERIFY(!h.find<QQuickItem>("busyIndicator")->isVisible());
        h.saveScreenshot(QStringLiteral("stored_add_%1").arg(dpi));
    }

    // Two events turn the number upper case, accepting the field and leaving it. The test also
    // follows the soft keyboard flag: resizing is off while a field is being edited and on again
    // once neither field has the focus.
    void numberTurnsUpperCase()
    {
        openDatabase();
        ScreenHarness h;
        auto* view = openOverList(h);
        QVERIFY(view);
        auto* number = h.find<CustomTextInput>("confirmationNumber");
        auto* name = h.find<CustomTextInput>("lastName");
        type(number, "k12ab");
        QVERIFY(!SoftKeyboard::resizeEnabled());
        number->accept();
        QCOMPARE(number->text(), QStringLiteral("K12AB"));
        type(number, "k12abc");
        // Moving to the other field turns it upper case too; the name stays as typed.
        type(name, "mcDonald");
        QCOMPARE(number->text(), QStringLiteral("K12ABC"));
        QCOMPARE(name->text(), QStringLiteral("mcDonald"));
        // Takes the focus away from both fields, since it is leaving the last one that switches
        // resizing back on.
        view->forceActiveFocus();
        name->setFocus(false);
        h.settle();
        QVERIFY(SoftKeyboard::resizeEnabled());
    }

    void successStoresAndTheListShowsIt()
    {
        openDatabase();
        // The pick-up location differs from the MCO default, so the label checked at the end must
        // come from this reply.
        fake->reply("get", getReply(res("K555", "mcDonald", "TPA")));
        ScreenHarness h;
        auto* view = openOverList(h);
        fill(h, "k555", "mcDonald");
        QVERIFY(h.tap("sendButton"));
        // The number as typed in upper case, the name exactly as typed.
        QCOMPARE(fake->count("get"), 1);
        QCOMPARE(fake->lastValues().value("confirmation_number"), QStringLiteral("K555"));
        QCOMPARE(fake->lastValues().value("last_name"), QStringLiteral("mcDonald"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        h.settle();
        QCOMPARE(text(h, "readyMessage"), QStringLiteral("Reservation was sucessfully loaded!"));
        QVERIFY(h.find<QQuickItem>("readyButton")->isVisible());
        h.saveScreenshot("stored_add_ready");
        // The number is read back from the database itself, so this proves the reservation was
        // saved and not just shown.
        QCOMPARE(storedCodes(), QStringList{"K555"});
        QVERIFY(h.tap("readyButton"));
        h.settle();
        auto* list = h.active<MyReservationsView>();
        QVERIFY(list);
        QTRY_COMPARE(list->currentState(), QStringLiteral("default"));
        QTRY_COMPARE(rowLabels(h), QStringList{"Tampa International Airport (TPA)"});
    }

    // An error text from the service is shown unchanged; a reply without an error element falls
    // back to the screen's own text.
    void failures_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("not found") << refusal("Reservation not found") << "Reservation not found";
        QTest::newRow("no error element") << "<Response status=\"error\"/>" << "Error, please try again!";
    }
    void failures()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        openDatabase();
        fake->reply("get", reply);
        ScreenHarness h;
        auto* view = openOverList(h);
        fill(h, "K404", "Lee");
        QVERIFY(h.tap("sendButton"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        h.settle();
        QCOMPARE(text(h, "errorMessage"), message);
        QVERIFY(h.find<QQuickItem>("tryAgainButton")->isVisible());
        // A refused reservation leaves no row behind, and the form keeps what was typed for the
        // next attempt.
        QVERIFY(storedCodes().isEmpty());
        QVERIFY(h.tap("tryAgainButton"));
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(h.find<CustomTextInput>("confirmationNumber")->text(), QStringLiteral("K404"));
        QCOMPARE(h.find<CustomTextInput>("lastName")->text(), QStringLiteral("Lee"));
    }

    // Stored as K100 and typed as k100 with another last name, the reservation still counts as a
    // duplicate: the comparison comes after the change to upper case and does not look at the
    // name. It happens before any request, hence the count of 0.
    void storedNumberIsRefused()
    {
        // The row has to be in the database before the screens open, because the duplicate check
        // works on the list they load.
        storeRows({res("K100")});
        ScreenHarness h;
        auto* view = openOverList(h);
        fill(h, "k100", "Other");
        QVERIFY(h.tap("sendButton"));
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        QCOMPARE(text(h, "errorMessage"), QStringLiteral("The reservation is already added!"));
        QCOMPARE(fake->count("get"), 0);
        h.saveScreenshot("stored_add_duplicate");
        QVERIFY(h.tap("tryAgainButton"));
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Another number goes out.
        fake->hold("get");
        fill(h, "K101", "Lee");
        QVERIFY(h.tap("sendButton"));
        QCOMPARE(fake->count("get"), 1);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        h.settle();
        QVERIFY(h.find<QQuickItem>("busyIndicator")->isVisible());
    }

    // K100 is in the database, but the list used by the duplicate check is not loaded yet, so the
    // number goes out to the service instead of being refused.
    void beforeTheStoredListIsBuiltNothingCountsAsStored()
    {
        storeRows({res("K100")});
        // Undoes the storeLocations() of init(); together with the held "locations" request this
        // keeps the stored list from being built.
        StaticStore::clear();
        fake->hold("locations");
        fake->hold("get");
        ScreenHarness h;
        // Pushed directly, because openOverList() waits for the very list that this test holds
        // back.
        auto* view = h.push<AddExistingReservationView>();
        h.settle();
        fill(h, "K100", "Lee");
        QVERIFY(h.tap("sendButton"));
        QCOMPARE(fake->count("get"), 1);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
    }

    // The form does no check of its own for empty fields. They are left out of the request
    // altogether instead of being sent as empty values, and the service's refusal is what the user
    // sees.
    void emptyFieldsAreSent()
    {
        openDatabase();
        fake->reply("get", refusal("Confirmation number is required"));
        ScreenHarness h;
        auto* view = openOverList(h);
        QVERIFY(h.tap("sendButton"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        QCOMPARE(fake->count("get"), 1);
        QVERIFY(!fake->lastValues().contains("confirmation_number"));
        QVERIFY(!fake->lastValues().contains("last_name"));
        QCOMPARE(view->errorMessage(), QStringLiteral("Confirmation number is required"));
    }

    void noReplyStaysLoadingAndBackLeaves()
    {
        openDatabase();
        fake->hold("get");
        ScreenHarness h;
        auto* view = openOverList(h);
        fill(h, "K1", "Lee");
        QVERIFY(h.tap("sendButton"));
        // Gives the event loop time to run, so that a state which changed without a reply would
        // show up here.
        QTest::qWait(30);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(h.tap("backButton"));
        h.settle();
        QVERIFY(h.active<MyReservationsView>());
    }
};

QTEST_MAIN(TestAddExisting)
#include "tst_addexisting.moc"
