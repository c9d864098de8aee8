// The search form through its real layout: defaults, the location and date choices, the
// checks of a search and what it hands to the rate-shop screen, modify mode, the version
// check, the session event, the profile's loyalty number and the analytics hits.

#include "FormTestSupport.h"
#include "WindowItems.h"

#include "app/TestTabProject.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/DateTimeSelector.h"
#include "core/user/UserProfileManager.h"
#include "core/web/StaticLoader.h"
#include "events/NewReservationEvent.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/NewReservationPresentor.h"
#include "views/NewReservationView.h"

#include <QSignalSpy>
#include <QtTest>

using namespace FormTest;

namespace {

// These strings do two jobs: ProbeInterceptor compares them with the end of a layout's URL, so
// "/Screens/PickLocationView.qml" becomes the probe, and the tests compare them with viewNameAt. A
// changed screen name must be changed here too, otherwise the real screen would load and the
// comparisons would fail.
const QString kRateShop = QStringLiteral("NewReservationVehicleTypesListView");
const QString kPicker = QStringLiteral("PickLocationView");

// A harness whose rate-shop screen and location picker are probes.
struct Form {
    // Takes the environment by reference, so the Environment has to be made first; as locals of a
    // test they are then destroyed in reverse order, the form with its window before the settings
    // and the clock are reset.
    explicit Form(Environment& env, const ScreenHarness::Options& o = {})
        : h(o), probe({kRateShop, kPicker})
    {
        // Has to come after h is built, because making a ScreenHarness resets the device clock.
        // Without it the form would work out its default dates from the real time.
        env.applyClock();
        // Installed before the first push, because a layout that is already loaded is no longer
        // redirected.
        h.engine()->addUrlInterceptor(&probe);
        // Connected before the form is pushed, so the event of the first activation is counted as
        // well. The list keeps just the event type; payload and sender are dropped.
        QObject::connect(h.navigator(), &ViewNavigator::bubblingEvent,
                         [this](const QString& type, const QVariant&, QuorvelView*) { bubbled << type; });
    }
    // The engine keeps a plain pointer to the probe and does not own it. Members are destroyed in
    // reverse order, probe before h, so without this call the engine would hold a dangling pointer
    // while the harness shuts down.
    ~Form() { h.engine()->removeUrlInterceptor(&probe); }

    // With null the form makes its own data object, which data() then finds on the stack entry;
    // with an object the test can keep its pointer and watch what the form writes into it.
    NewReservationView* open(NavigationData* data = nullptr) { return h.push<NewReservationView>(data); }
    NewReservationView* view() const { return h.active<NewReservationView>(); }
    // Entry 0 is the form only when it was the first view pushed. versionCheck puts a probe below
    // the form, so this accessor does not fit there.
    SearchFormData* data() const { return qobject_cast<SearchFormData*>(h.navigator()->dataAt(0)); }
    // The data object of the screen shown above the form.
    ReservationFlowData* handedOn() const
    {
        // The name is checked before the cast, so a non-null result also proves that the search
        // passed: after a refused search, or with the picker on top, the result is null.
        return h.navigator()->viewNameAt(1) == kRateShop ? qobject_cast<ReservationFlowData*>(h.navigator()->dataAt(1))
                                                         : nullptr;
    }
    CustomTextInput* input(const QString& name) const { return h.find<CustomTextInput>(name); }
    // Types into a field and leaves it, as a customer does.
    void type(const QString& name, const QString& text)
    {
        // The order matters: focus first, then the edit, then focus to the search button. Losing
        // the focus is what writes the text into the form's data, and focusing the button does not
        // press it, so no search starts. Tests that need a field still focused call userEdit
        // themselves.
        CustomTextInput* field = input(name);
        field->forceActiveFocus();
        field->userEdit(text);
        h.find<QQuickItem>("getVehicles")->forceActiveFocus();
        h.settle();
    }
    void back()
    {
        // Leaves through the view on top, as its back button would, and then lets the form
        // underneath become active again; the checks that follow depend on that activation having
        // run.
        h.activeView()->goBack();
        h.settle();
    }

    ScreenHarness h;
    ProbeInterceptor probe;
    QStringList bubbled;
};

// Builds form data with up to two locations and no dates; a test that leaves the dates unset gets
// the form's defaults, which pass the date check.
SearchFormData* formAt(const XmlElement& pickup, const XmlElement& ret = {})
{
    auto* data = new SearchFormData;
    // A null element means "not chosen" and leaves the key out completely. That differs from a
    // holder without a location inside it, the case modifyWithoutPickup sets up by hand.
    if (!pickup.isNull()) {
        auto* holder = new LocationHolder(data);
        holder->setLocation(pickup);
        data->setPickUpLocation(holder);
    }
    if (!ret.isNull()) {
        auto* holder = new LocationHolder(data);
        holder->setLocation(ret);
        data->setReturnLocation(holder);
    }
    return data;
}

// A moment in March 2026 in local time: at(10, 9, 30) is March 10, 09:30. The default clock stands
// at March 2, 14:37, so days from 3 on lie in the future, and at(1, 8) is already past.
QDateTime at(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); }

} // namespace

// Qt Test runs init before and cleanup after each data row, not just once for each function. A
// test's own Environment and Form are locals, so they are gone by the time cleanup runs; what
// lives in process-wide statics has to be reset in these two.
class TestSearchForm : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> m_fake;

private slots:
    void init()
    {
        // Cleared first, so that the check in cleanup speaks about this row alone and not about an
        // error left by the one before.
        UncaughtErrorReporter::instance()->clear();
        // Also forgets the app version reported by the service. With no version known the version
        // check raises no alert, which lets the other tests count open alerts exactly.
        StaticLoader::reset();
        m_fake = FakeServiceTransport::install();
    }
    void cleanup()
    {
        // The transport is taken out of use before the test gives up its own reference to the
        // fake.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        StaticLoader::reset();
        // An error caught by the guard would not stop a test by itself; here it fails the row even
        // when its own checks passed.
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // From the home menu: no data. The form keeps a new data object with the next 09:00 (a
    // pick-up that has passed would be refused) and a day later on its stack entry, so the
    // dates survive a visit of another screen.
    void defaultsWithoutData_data()
    {
        // The first two columns set the fixed clock, the last two are the texts expected in the
        // date fields. The rule is the first 09:00 strictly after the clock, plus one day for the
        // return.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("clock");
        QTest::addColumn<QString>("pickupText");
        QTest::addColumn<QString>("returnText");
        const QDate monday(2026, 3, 2);
        // At 08:59:30 today's nine o'clock is still 30 seconds ahead, so the pick-up stays on
        // March 2.
        QTest::newRow("before nine: today") << monday << QTime(8, 59, 30) << "Mar/02/2026 09:00 AM" << "Mar/03/2026 09:00 AM";
        QTest::newRow("after nine: tomorrow") << monday << QTime(14, 37, 12, 345) << "Mar/03/2026 09:00 AM" << "Mar/04/2026 09:00 AM";
        QTest::newRow("a minute before midnight") << monday << QTime(23, 59, 30) << "Mar/03/2026 09:00 AM" << "Mar/04/2026 09:00 AM";
        // Half a minute after the row above, on the next calendar day: that day's own 09:00 is
        // still ahead, so both rows expect the same texts.
        QTest::newRow("at midnight") << QDate(2026, 3, 3) << QTime(0, 0) << "Mar/03/2026 09:00 AM" << "Mar/04/2026 09:00 AM";
        // 2028 has a February 29, so noon on the 28th gives the 29th for the pick-up and March 1
        // for the return. Adding one to the day number without the calendar would fail here or in
        // the next row.
        QTest::newRow("the eve of a leap day") << QDate(2028, 2, 28) << QTime(12, 0) << "Feb/29/2028 09:00 AM" << "Mar/01/2028 09:00 AM";
        QTest::newRow("a leap day") << QDate(2028, 2, 29) << QTime(23, 58) << "Mar/01/2028 09:00 AM" << "Mar/02/2028 09:00 AM";
        QTest::newRow("the year's last day") << QDate(2027, 12, 31) << QTime(23, 59) << "Jan/01/2028 09:00 AM" << "Jan/02/2028 09:00 AM";
        // The night after, clocks go forward where daylight saving starts then (the second
        // locale's zone among them): tomorrow's 09:00 is still 09:00.
        QTest::newRow("before a clock change") << QDate(2026, 3, 7) << QTime(10, 0) << "Mar/08/2026 09:00 AM" << "Mar/09/2026 09:00 AM";
    }
    void defaultsWithoutData()
    {
        QFETCH(QDate, day);
        QFETCH(QTime, clock);
        QFETCH(QString, pickupText);
        QFETCH(QString, returnText);
        // The row's time replaces the default clock. It must be set before the form opens, since
        // the defaults are worked out at that point.
        Environment env(QDateTime(day, clock));
        Form f(env);
        NewReservationView* view = f.open();
        SearchFormData* data = f.data();
        QVERIFY(data);
        // Exactly two keys: opening the form stores its dates but no empty location, code or
        // loyalty entry.
        QCOMPARE(data->keys(), (QStringList{"pickupDate", "returnDate"}));
        const QDateTime pickup = data->pickupDate();
        QVERIFY(pickup > QDateTime(day, clock));
        QCOMPARE(pickup.time().hour(), 9);
        QCOMPARE(pickup.time().minute(), 0);
        // Measured in elapsed milliseconds, not in calendar days. In the clock-change row both
        // times lie after the change in the night to March 8, so the distance is still a full day.
        QCOMPARE(pickup.msecsTo(data->returnDate()), NewReservationView::DAY_MS);
        QCOMPARE(textOf(f.h, "pickupDate"), pickupText);
        QCOMPARE(textOf(f.h, "returnDate"), returnText);
        QCOMPARE(textOf(f.h, "pickupLocationLabel"), QStringLiteral("enter location"));
        // textOf gives "<missing header>" for an object that is not there, so an empty result also
        // shows that the header exists. Its title is held in the property label, read on the next
        // line.
        QCOMPARE(textOf(f.h, "header"), QString());
        QCOMPARE(f.h.find<QQuickItem>("header")->property("label").toString(), QStringLiteral("NEW RESERVATION"));
        // The return line is absent from the scene while the box is clear, not merely hidden
        // behind an empty text.
        QVERIFY(f.h.findAll("returnLocationLabel").isEmpty());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(qobject_cast<NewReservationPresentor*>(view->presenter()));
        f.h.saveScreenshot("searchform-default-160");

        // A visit of the picker and back: the same data object and dates.
        QVERIFY(f.h.tap("pickupLocationLabel"));
        QCOMPARE(f.h.navigator()->viewNameAt(1), kPicker);
        // Before the tap the data had no location key, so the tap itself created this holder. The
        // picker gets the same object, and a location set in it reaches the form without being
        // copied back.
        QVERIFY(f.data()->pickUpLocation());
        QVERIFY(f.h.navigator()->dataAt(1) == f.data()->pickUpLocation());
        f.back();
        // Compares pointers: equal dates in a freshly made data object would not be enough.
        QVERIFY(f.data() == data);
        QCOMPARE(f.data()->pickupDate(), pickup);
        QCOMPARE(textOf(f.h, "pickupDate"), pickupText);
    }

    // A search with nothing chosen: only the no-location alert; closing it ends "modal".
    void searchWithoutLocation()
    {
        Environment env;
        Form f(env);
        NewReservationView* view = f.open();
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        const QList<CustomAlertPopUp*> alerts = openAlerts(f.h);
        // One alert, not two: the default dates are valid, so the missing location is the sole
        // reason for the refusal, and the return caption keeps its normal grey below.
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QStringLiteral("No location selected"));
        QCOMPARE(alerts.first()->content(), QStringLiteral("Please enter a location"));
        QCOMPARE(view->currentState(), QStringLiteral("modal"));
        QCOMPARE(view->returnDateLabelColor(), QColor(0x333333));
        QCOMPARE(f.h.navigator()->length(), 1);
        f.h.saveScreenshot("searchform-no-location-160");
        alerts.first()->continue_clickHandler();
        f.h.settle();
        QVERIFY(openAlerts(f.h).isEmpty());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // A refused search leaves the profile alone. A passing one would have stored the key
        // velmora even with an empty field, so its absence shows that the search stopped before
        // that step.
        QVERIFY(!UserProfileManager::loadUserProfile().contains("velmora"));
    }

    // The return must be later than the pick-up, to the millisecond; the two checks are
    // independent of each other.
    void refusedDates_data()
    {
        // The offset is in milliseconds from a pick-up on March 10 at 09:00, so -3600000 puts the
        // return at 08:00. The column refused speaks of the date check alone; a missing location
        // stops the search in addition to it.
        QTest::addColumn<qint64>("returnOffset");
        QTest::addColumn<bool>("withLocation");
        QTest::addColumn<bool>("refused");
        QTest::newRow("equal, location") << qint64(0) << true << true;
        QTest::newRow("earlier, location") << qint64(-3600000) << true << true;
        QTest::newRow("equal, no location") << qint64(0) << false << true;
        QTest::newRow("earlier, no location") << qint64(-1) << false << true;
        QTest::newRow("one ms later, location") << qint64(1) << true << false;
    }
    void refusedDates()
    {
        QFETCH(qint64, returnOffset);
        QFETCH(bool, withLocation);
        QFETCH(bool, refused);
        Environment env;
        Form f(env);
        SearchFormData* data = formAt(withLocation ? loc("DEN", "DENVER INTL AIRPORT") : XmlElement());
        data->setPickupDate(at(10, 9));
        data->setReturnDate(at(10, 9).addMSecs(returnOffset));
        NewReservationView* view = f.open(data);
        // Called directly instead of through a tap, so the row tests the checks themselves and not
        // the button.
        view->getVehicles();
        f.h.settle();
        // A wrong date opens no alert, it just colours the caption; the alert belongs to the
        // missing location. A row with both faults therefore expects one alert and the red caption
        // together.
        QCOMPARE(openAlerts(f.h).size(), withLocation ? 0 : 1);
        // The stack grows to two views just for the last row, where the return is one millisecond
        // later and a location is set. Every other row leaves the form alone on the stack.
        QCOMPARE(f.h.navigator()->length(), refused || !withLocation ? 1 : 2);
        if (!refused)
            return;
        // The view's property and the colour of the item on the screen are checked separately, so
        // a broken binding in the layout shows up too.
        QCOMPARE(view->returnDateLabelColor(), QColor(0xFF0000));
        QCOMPARE(f.h.find<QQuickItem>("returnDateLabel")->property("color").value<QColor>(), QColor(0xFF0000));
        if (refused && withLocation)
            f.h.saveScreenshot("searchform-refused-dates-160");
        if (!withLocation)
            openAlerts(f.h).first()->continue_clickHandler();
        else if (refused) {
            // The caption stays red while the form is shown.
            view->chooseReturnDate();
            view->dateTimeSelector()->cancelHandler();
            QCOMPARE(view->returnDateLabelColor(), QColor(0xFF0000));
        }
    }

    // What a passing search hands on, and what it stores.
    void searchHandsOn()
    {
        Environment env;
        Form f(env);
        const XmlElement pickup = loc("DEN", "DENVER INTL AIRPORT");
        SearchFormData* data = formAt(pickup);
        data->setPickupDate(at(10, 9, 30));
        data->setReturnDate(at(12, 17));
        // Stored before the form opens, because the form reads the loyalty number from the profile
        // as it becomes active. The first name is there to show that a search does not overwrite
        // the rest of the profile.
        UserProfileManager::saveUserProfile({{"firstname", "Ana"}, {"velmora", "OLD1"}});
        f.open(data);
        QCOMPARE(textOf(f.h, "pickupLocationLabel"), QStringLiteral("DENVER INTL AIRPORT"));
        QCOMPARE(textOf(f.h, "velmoraInput"), QStringLiteral("OLD1"));
        // The space and the exclamation mark show that the code is handed on exactly as typed,
        // with no trimming or change of case.
        f.type("promoCodeInput", "spring 24!");
        f.type("corporateDiscountNumberInput", "CD-77");
        QCOMPARE(data->promoCode(), QStringLiteral("spring 24!"));
        QCOMPARE(data->cdNumber(), QStringLiteral("CD-77"));
        // The loyalty field is read when the search runs, also without losing the focus.
        f.input("velmoraInput")->forceActiveFocus();
        f.input("velmoraInput")->userEdit("V12345");
        f.h.saveScreenshot("searchform-filled-160");
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();

        ReservationFlowData* flow = f.handedOn();
        QVERIFY(flow);
        // The full key list guards both directions: nothing is lost, and form-only state such as
        // the check box does not leak into the next screen's data. returnLocation is present
        // although the customer chose none.
        QCOMPARE(flow->keys(), (QStringList{"cdNumber", "pickUpLocation", "pickupDate", "promoCode", "returnDate",
                                            "returnLocation", "velmora"}));
        // The form's data keeps LocationHolder objects, while the rate-shop data gets the location
        // elements themselves. With the box clear the pick-up fills both places.
        QVERIFY(flow->pickUpLocation() == pickup);
        QVERIFY(flow->returnLocation() == pickup);
        QCOMPARE(flow->pickupDate(), at(10, 9, 30));
        QCOMPARE(flow->returnDate(), at(12, 17));
        QCOMPARE(flow->promoCode(), QStringLiteral("spring 24!"));
        QCOMPARE(flow->cdNumber(), QStringLiteral("CD-77"));
        QCOMPARE(flow->velmora(), QStringLiteral("V12345"));
        // The number is written back into the form's own data as well, so it is still there when
        // the customer returns to the form.
        QCOMPARE(data->velmora(), QStringLiteral("V12345"));
        // Only the loyalty number of the profile changes.
        QCOMPARE(UserProfileManager::loadUserProfile(), (QVariantMap{{"firstname", "Ana"}, {"velmora", "V12345"}}));
        QVERIFY(f.bubbled.contains(NewReservationEvent::NEW_RESERVATION_COMPLETED));

        // Back from the rate-shop screen: the form shows what its data holds.
        f.back();
        QCOMPARE(textOf(f.h, "promoCodeInput"), QStringLiteral("spring 24!"));
        QCOMPARE(textOf(f.h, "corporateDiscountNumberInput"), QStringLiteral("CD-77"));
        QCOMPARE(textOf(f.h, "velmoraInput"), QStringLiteral("V12345"));
        QCOMPARE(textOf(f.h, "pickupDate"), QStringLiteral("Mar/10/2026 09:30 AM"));
    }

    // A code typed into a field that still has the focus goes with the search, and is kept
    // when the picker covers the form.
    void fieldWithTheFocus()
    {
        Environment env;
        Form f(env);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"));
        f.open(data);
        // Does not use type(), which would move the focus away and so commit the text before the
        // search.
        f.input("promoCodeInput")->forceActiveFocus();
        f.input("promoCodeInput")->userEdit("FOCUSED");
        // Guards the premise of the test: if the field had lost its focus already, the checks
        // below would pass without proving anything.
        QVERIFY(f.input("promoCodeInput")->hasActiveFocus());
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QVERIFY(f.handedOn());
        QCOMPARE(f.handedOn()->promoCode(), QStringLiteral("FOCUSED"));
        f.back();
        f.input("corporateDiscountNumberInput")->forceActiveFocus();
        f.input("corporateDiscountNumberInput")->userEdit("CD9");
        QVERIFY(f.h.tap("pickupLocationLabelButton"));
        QCOMPARE(f.h.navigator()->viewNameAt(1), kPicker);
        // Opening the picker commits the focused field too. Otherwise the activation on return,
        // which fills the fields from the data, would wipe out what was typed.
        QCOMPARE(data->cdNumber(), QStringLiteral("CD9"));
        f.back();
        QCOMPARE(textOf(f.h, "corporateDiscountNumberInput"), QStringLiteral("CD9"));
    }

    // Empty fields: no promotion or corporate key at all, an empty loyalty number stored and
    // handed on; without a stored profile the first search stores one with only velmora.
    void emptyFieldsAndFirstProfile()
    {
        Environment env;
        Form f(env);
        QVERIFY(UserProfileManager::loadUserProfile().isEmpty());
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"));
        f.open(data);
        // An explicit empty edit, while the corporate field is not touched at all; both must end
        // without a key, so the next screen can test for presence alone.
        f.type("promoCodeInput", "");
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        ReservationFlowData* flow = f.handedOn();
        QVERIFY(flow);
        QVERIFY(!flow->has("promoCode"));
        QVERIFY(!flow->has("cdNumber"));
        // The loyalty number is the exception: its key is there with an empty text. A customer who
        // clears the field thereby clears the stored number too.
        QVERIFY(flow->has("velmora"));
        QCOMPARE(flow->velmora(), QString());
        QCOMPARE(UserProfileManager::loadUserProfile(), (QVariantMap{{"velmora", ""}}));
        // Hits travel over loopback, so they are drained before the list is read; otherwise the
        // check could run ahead of their arrival.
        QVERIFY(env.recorder.drain());
        // The two bars with nothing between them are the empty number: the event is sent even when
        // the field was blank.
        QVERIFY(env.recorder.events().contains("Reservation Flow|Lumet ID||-1"));
        f.back();

        // A number typed now is stored and shown by the next opening of a form.
        f.type("velmoraInput", "L777");
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QCOMPARE(UserProfileManager::loadUserProfile(), (QVariantMap{{"velmora", "L777"}}));
        // A second harness in the same environment. It shares the profile folder but not the first
        // form's data, and it opens without data, so L777 can come from the stored profile alone.
        Form other(env);
        other.open();
        QCOMPARE(textOf(other.h, "velmoraInput"), QStringLiteral("L777"));
    }

    // The return location: the pick-up unless the box is ticked and a return was chosen.
    void returnLocation_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<bool>("withReturn");
        QTest::addColumn<QString>("returnLine");
        QTest::addColumn<QString>("handedCode");
        QTest::newRow("ticked, none chosen") << true << false << "DENVER INTL AIRPORT" << "DEN";
        QTest::newRow("ticked, chosen") << true << true << "ORLANDO INTL AIRPORT" << "MCO";
        // The Orlando holder stays in the data, but with the box clear it is ignored and the
        // Denver pick-up is handed on. The choice of the return depends on the box first and on
        // the holder second.
        QTest::newRow("cleared after a choice") << false << true << "" << "DEN";
    }
    void returnLocation()
    {
        QFETCH(bool, ticked);
        QFETCH(bool, withReturn);
        QFETCH(QString, returnLine);
        QFETCH(QString, handedCode);
        Environment env;
        Form f(env);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"),
                                      withReturn ? loc("MCO", "ORLANDO INTL AIRPORT") : XmlElement());
        data->setChbDiffLocSelected(ticked);
        NewReservationView* view = f.open(data);
        QCOMPARE(view->diffLocSelected(), ticked);
        // With the box ticked the return line must exist, with it clear it must not; the
        // comparison covers both in one line.
        QCOMPARE(!f.h.findAll("returnLocationLabel").isEmpty(), ticked);
        if (ticked) {
            QCOMPARE(textOf(f.h, "returnLocationLabel"), returnLine);
            f.h.saveScreenshot(QStringLiteral("searchform-return-%1-160").arg(withReturn ? "chosen" : "none"));
        }
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QVERIFY(f.handedOn());
        QCOMPARE(f.handedOn()->returnLocation().attribute("Code"), handedCode);
    }

    // The box shows and hides the return line and is kept in the data; the return line opens
    // the picker with a holder of its own.
    void checkBoxAndReturnPicker()
    {
        Environment env;
        Form f(env);
        NewReservationView* view = f.open(formAt(loc("DEN", "DENVER INTL AIRPORT")));
        QVERIFY(f.h.tap("chbDiffLoc"));
        QVERIFY(view->diffLocSelected());
        QVERIFY(f.data()->chbDiffLocSelected());
        QVERIFY(!f.h.findAll("returnLocationLabel").isEmpty());
        // Ticking the box on an open form leaves the prompt in the return line. A form opened with
        // the box already ticked and no return shows the pick-up's name instead, as the first row
        // of returnLocation expects.
        QCOMPARE(textOf(f.h, "returnLocationLabel"), QStringLiteral("enter location"));
        QVERIFY(f.h.tap("returnLocationLabelButton"));
        QCOMPARE(f.h.navigator()->viewNameAt(1), kPicker);
        LocationHolder* holder = f.data()->returnLocation();
        QVERIFY(holder);
        QVERIFY(f.h.navigator()->dataAt(1) == holder);
        // With a shared holder, choosing the return would overwrite the pick-up.
        QVERIFY(holder != f.data()->pickUpLocation());
        // Stands for the customer's choice, since the picker here is a probe that chooses nothing.
        // The form shows the new name once it is active again.
        holder->setLocation(loc("MCO", "ORLANDO INTL AIRPORT"));
        f.back();
        QCOMPARE(textOf(f.h, "returnLocationLabel"), QStringLiteral("ORLANDO INTL AIRPORT"));
        QVERIFY(f.h.tap("chbDiffLoc"));
        QVERIFY(!f.data()->chbDiffLocSelected());
        // Clearing the box stores false and does not remove the key, so a deliberate "no" stays
        // distinct from a box that was left alone.
        QVERIFY(f.data()->has("chbDiffLocSelected"));
        QVERIFY(f.h.findAll("returnLocationLabel").isEmpty());
    }

    // A form opened from a deal: the deal's code shows and wins at every activation; the
    // pick-up line opens the picker with the deal's holder, its mark removed.
    void fromADeal()
    {
        Environment env;
        Form f(env);
        auto* data = new SearchFormData;
        auto* holder = new LocationHolder(data);
        holder->setLocation(loc("MCO", "ORLANDO INTL AIRPORT"));
        // The three settings below make the holder look as it does when a deal opens the form: the
        // permitted locations, the mark and the deal's code.
        holder->setAvailableLocations({XmlElement::parse("<Locations><Loc>MCO</Loc></Locations>")});
        holder->setNoReservationView(true);
        holder->setPromoCode("SPRING24");
        data->setPickUpLocation(holder);
        f.open(data);
        QCOMPARE(textOf(f.h, "promoCodeInput"), QStringLiteral("SPRING24"));
        QCOMPARE(data->promoCode(), QStringLiteral("SPRING24"));
        f.type("promoCodeInput", "MINE");
        QCOMPARE(data->promoCode(), QStringLiteral("MINE"));
        // The typed code wins for this one search, because no activation lies between the edit and
        // the press.
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QCOMPARE(f.handedOn()->promoCode(), QStringLiteral("MINE"));
        f.back();
        // Going back activates the form again, and the activation copies the deal's code over
        // MINE, in the field and in the data.
        QCOMPARE(textOf(f.h, "promoCodeInput"), QStringLiteral("SPRING24"));
        QCOMPARE(data->promoCode(), QStringLiteral("SPRING24"));

        QVERIFY(f.h.tap("pickupLocationLabelButton"));
        QCOMPARE(f.h.navigator()->viewNameAt(1), kPicker);
        QVERIFY(f.h.navigator()->dataAt(1) == holder);
        // The mark is removed from the deal's own holder, not from a copy. The permitted locations
        // and the code have to stay, since the picker receives this same object.
        QVERIFY(!holder->has(LocationHolder::NO_RESERVATION_VIEW));
        QVERIFY(holder->has(LocationHolder::AVAILABLE_LOCATIONS));
        QCOMPARE(holder->promoCode(), QStringLiteral("SPRING24"));
    }

    // The date-time panel spans the window as it is when it opens, and follows it while open:
    // its Done button stays on the screen.
    void pickerFollowsTheWindowWidth()
    {
        Environment env;
        Form f(env);
        NewReservationView* view = f.open(formAt(loc("DEN", "DENVER INTL AIRPORT")));
        DateTimeSelector* picker = view->dateTimeSelector();
        QVERIFY(picker);
        // Takes the right edge of the Done button in window coordinates: an edge at exactly 480 in
        // a window of 480 still counts as inside, and a button that is not found counts as
        // outside.
        const auto doneInside = [&](int width) {
            QQuickItem* done = f.h.find<QQuickItem>("doneButton");
            return done && done->mapToScene(QPointF(done->width(), 0)).x() <= width;
        };
        f.h.window()->resize(480, 480);
        f.h.settle();
        QVERIFY(f.h.tap("pickupDate"));
        f.h.settle(50);
        QCOMPARE(picker->width(), 480.0);
        QVERIFY(doneInside(480));
        // The panel is still open while the window shrinks. Had it kept its 480, it would reach
        // 120 beyond the new right edge and could take the button with it.
        f.h.window()->resize(360, 480);
        f.h.settle();
        QCOMPARE(picker->width(), 360.0);
        QVERIFY(doneInside(360));
        picker->cancelHandler();
    }

    // Choosing dates: the picker opens preset, "done" takes the date (a pick-up resets the
    // return to exactly 24 hours later), "cancel" changes nothing.
    void choosingDates()
    {
        Environment env;
        Form f(env);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"));
        data->setPickupDate(at(10, 9));
        data->setReturnDate(at(20, 18));
        NewReservationView* view = f.open(data);
        DateTimeSelector* picker = view->dateTimeSelector();
        QVERIFY(picker);
        QCOMPARE(picker->width(), 320.0);

        QVERIFY(f.h.tap("pickupDate"));
        QCOMPARE(view->currentState(), QStringLiteral("selectdate"));
        QVERIFY(PopUpManager::popUps(f.h.window()).contains(picker));
        QCOMPARE(picker->dateControl()->selectedDate(), at(10, 9));
        f.h.settle(50);
        // The panel's lower edge lies on the bottom of the window, 480 high. The wait before it
        // gives the panel time to reach its place.
        QCOMPARE(picker->y() + picker->height(), 480.0);
        f.h.saveScreenshot("searchform-selectdate-160");
        picker->dateControl()->setSelectedDate(at(15, 11, 45));
        picker->doneHandler();
        f.h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(!PopUpManager::popUps(f.h.window()).contains(picker));
        QCOMPARE(data->pickupDate(), at(15, 11, 45));
        // The chosen pick-up, March 15 at 11:45, replaces the earlier return of March 20 at 18:00
        // with March 16 at 11:45, even though the old return was still later than the new pick-up.
        QCOMPARE(data->returnDate(), at(16, 11, 45));
        QCOMPARE(textOf(f.h, "pickupDate"), QStringLiteral("Mar/15/2026 11:45 AM"));
        QCOMPARE(textOf(f.h, "returnDate"), QStringLiteral("Mar/16/2026 11:45 AM"));

        QVERIFY(f.h.tap("returnDateButton"));
        // The same picker serves both fields, so it must be preset again at each opening; here it
        // starts from the return that was just derived.
        QCOMPARE(picker->dateControl()->selectedDate(), at(16, 11, 45));
        picker->dateControl()->setSelectedDate(at(18, 20, 15));
        picker->doneHandler();
        // The dependence runs one way: a new return leaves the pick-up as it was.
        QCOMPARE(data->pickupDate(), at(15, 11, 45));
        QCOMPARE(data->returnDate(), at(18, 20, 15));
        QCOMPARE(textOf(f.h, "returnDate"), QStringLiteral("Mar/18/2026 08:15 PM"));

        QVERIFY(f.h.tap("pickupDateButton"));
        // A date before the test's clock, which would be noticed at once if cancel took it over.
        picker->dateControl()->setSelectedDate(at(1, 8));
        picker->cancelHandler();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(data->pickupDate(), at(15, 11, 45));
        QCOMPARE(data->returnDate(), at(18, 20, 15));

        // A picker left open when the form is covered goes with it.
        QVERIFY(f.h.tap("returnDate"));
        QVERIFY(PopUpManager::popUps(f.h.window()).contains(picker));
        // Pushed past the form's own methods, so neither done nor cancel runs first: being covered
        // is by itself enough to close the picker.
        f.h.navigator()->pushView(kPicker, data->pickUpLocation());
        f.h.settle();
        QVERIFY(PopUpManager::popUps(f.h.window()).isEmpty());
    }

    // Modify mode: fixed locations, the modify header, and the flags and reservation handed on.
    void modifyMode()
    {
        Environment env;
        Form f(env);
        const XmlElement reservation = XmlElement::parse("<Reservation ConfirmationNumber=\"Q1\" PkupLoc=\"DEN\"/>");
        auto* data = formAt(loc("DEN", "DENVER INTL AIRPORT"), loc("MCO", "ORLANDO INTL AIRPORT"));
        auto* flags = new NavigationData(data);
        // This flag is what puts the form into modify mode; the reservation set below is merely
        // carried along to the next screen.
        flags->set(ReservationFlowData::IS_MODIFYING_LOCATION, true);
        data->setIsModifyingData(flags);
        data->setReservation(reservation);
        data->setChbDiffLocSelected(true);
        data->setPickupDate(at(10, 9));
        data->setReturnDate(at(12, 9));
        data->setPromoCode("P1");
        data->setCdNumber("C1");
        // No profile is stored in this test, so the V1 shown in the field has to come from the
        // form's data.
        data->setVelmora("V1");
        NewReservationView* view = f.open(data);
        QCOMPARE(f.h.find<QQuickItem>("header")->property("label").toString(),
                 QStringLiteral("MODIFY RESERVATION (1/3)"));
        QVERIFY(view->modifyMode());
        QCOMPARE(textOf(f.h, "pickupLocationLabel"), QStringLiteral("DENVER INTL AIRPORT"));
        QCOMPARE(textOf(f.h, "returnLocationLabel"), QStringLiteral("ORLANDO INTL AIRPORT"));
        QCOMPARE(textOf(f.h, "promoCodeInput"), QStringLiteral("P1"));
        QCOMPARE(textOf(f.h, "corporateDiscountNumberInput"), QStringLiteral("C1"));
        QCOMPARE(textOf(f.h, "velmoraInput"), QStringLiteral("V1"));
        for (const QString& name : QStringList{"pickupLocationLabel", "returnLocationLabel", "chbDiffLoc"})
            QVERIFY2(!f.h.find<QQuickItem>(name)->isEnabled(), qPrintable(name));
        f.h.saveScreenshot("searchform-modify-160");
        // The disabled controls are not the only barrier: the methods behind them must do nothing
        // in modify mode either, whoever calls them. The results of the taps are left unchecked,
        // because a disabled item may refuse them.
        view->choosePickupLocation();
        view->chooseReturnLocation();
        view->toggleDiffLoc();
        f.h.tap("pickupLocationLabelButton");
        f.h.tap("pickupLocationLabel");
        f.h.settle();
        QCOMPARE(f.h.navigator()->length(), 1);
        // Had the toggle worked, the box would now be clear and the search below would hand on DEN
        // as the return.
        QVERIFY(view->diffLocSelected());

        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        ReservationFlowData* flow = f.handedOn();
        QVERIFY(flow);
        // The same flags object is passed on, not a copy, so the next screen reads the very flags
        // the form was opened with.
        QVERIFY(flow->isModifyingData() == flags);
        QVERIFY(flow->isModifying(ReservationFlowData::IS_MODIFYING_LOCATION));
        QVERIFY(flow->reservation() == reservation);
        QCOMPARE(flow->returnLocation().attribute("Code"), QStringLiteral("MCO"));
        QCOMPARE(flow->promoCode(), QStringLiteral("P1"));
        QCOMPARE(flow->cdNumber(), QStringLiteral("C1"));
        QCOMPARE(flow->velmora(), QStringLiteral("V1"));
    }

    // Modify mode without the pick-up location: every search ends in the no-location alert.
    void modifyWithoutPickup()
    {
        Environment env;
        Form f(env);
        auto* data = new SearchFormData;
        auto* flags = new NavigationData(data);
        flags->set(ReservationFlowData::IS_MODIFYING_LOCATION, true);
        data->setIsModifyingData(flags);
        // The holder exists but has no location in it. The search has to look inside it; testing
        // for the key alone would let this case through.
        data->setPickUpLocation(new LocationHolder(data));
        f.open(data);
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QCOMPARE(openAlerts(f.h).size(), 1);
        QCOMPARE(openAlerts(f.h).first()->title(), QStringLiteral("No location selected"));
        openAlerts(f.h).first()->continue_clickHandler();
        QCOMPARE(f.h.navigator()->length(), 1);
    }

    // Every activation raises "newReservationCompleted", also the return from the rate shop.
    void sessionEventAtEveryActivation()
    {
        Environment env;
        Form f(env);
        f.open(formAt(loc("DEN", "DENVER INTL AIRPORT")));
        QCOMPARE(f.bubbled.count(NewReservationEvent::NEW_RESERVATION_COMPLETED), 1);
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        // Still one: the name suggests a finished search, but the press adds no event. The second
        // one comes with the activation when the rate-shop screen is left.
        QCOMPARE(f.bubbled.count(NewReservationEvent::NEW_RESERVATION_COMPLETED), 1);
        f.back();
        QCOMPARE(f.bubbled.count(NewReservationEvent::NEW_RESERVATION_COMPLETED), 2);
    }

    // The version check at every activation.
    void versionCheck_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("text");
        const QString android = QStringLiteral("You are using an old version of our app. In order to continue, please "
                                               "update to the latest version in the Google Play Store.");
        const QString ios = QStringLiteral("You are using an old version of our app. In order to continue, please update "
                                           "to the latest version in the Apple Store.");
        QTest::newRow("unknown") << QString() << "Android 14" << QString();
        QTest::newRow("same") << TestTabProject::appVersion() << "Android 14" << QString();
        // A version with a part that is not a number raises no alert, just like an unknown
        // version: a malformed answer must not lock the customer out.
        QTest::newRow("not a number") << "1.0.xx" << "Android 14" << QString();
        QTest::newRow("outdated android") << "1.0.99" << "Android 14" << android;
        QTest::newRow("outdated iphone") << "1.0.99" << "iPhone OS 17" << ios;
    }
    void versionCheck()
    {
        QFETCH(QString, service);
        QFETCH(QString, os);
        QFETCH(QString, text);
        if (!service.isEmpty()) {
            m_fake->reply("getmobileappversion", QStringLiteral("<Response status=\"ok\" Version=\"%1\"/>").arg(service));
            StaticLoader::loadAllLocations();
            // The answer arrives later, through the event loop, and the check runs while the form
            // is being activated. The version must be known before the form opens, or the outdated
            // rows would see no alert.
            QTRY_VERIFY(StaticLoader::sitecoreAppVersion().has_value());
        }
        Environment env;
        ScreenHarness::Options o;
        o.os = os;
        Form f(env, o);
        QList<int> exits;
        // Records the exit code in place of ending the test process.
        Device::setExitHandler([&exits](int code) { exits << code; });
        // A screen below the form, so that leaving the form can be seen: the stack goes from two
        // views to one.
        f.h.push("file://" QUORVEL_FORM_TEST_DIR "/qml/ScreenProbe.qml");
        f.open(formAt(loc("DEN", "DENVER INTL AIRPORT")));
        const QList<CustomAlertPopUp*> alerts = openAlerts(f.h);
        QCOMPARE(alerts.size(), text.isEmpty() ? 0 : 1);
        // The activation runs on behind the alert.
        QCOMPARE(f.bubbled.count(NewReservationEvent::NEW_RESERVATION_COMPLETED), 1);
        QCOMPARE(textOf(f.h, "pickupLocationLabel"), QStringLiteral("DENVER INTL AIRPORT"));
        if (text.isEmpty())
            return;
        QCOMPARE(alerts.first()->title(), QString());
        QCOMPARE(alerts.first()->content(), text);
        if (os.startsWith("Android"))
            f.h.saveScreenshot("searchform-version-alert-160");
        alerts.first()->continue_clickHandler();
        f.h.settle();
        // The two platforms end differently: the iPhone row goes back one screen and keeps
        // running, while the Android row exits with code 0 and leaves the stack untouched.
        if (os.startsWith("iPhone")) {
            QVERIFY(exits.isEmpty());
            QCOMPARE(f.h.navigator()->length(), 1);
        } else {
            QCOMPARE(exits, QList<int>{0});
            QCOMPARE(f.h.navigator()->length(), 2);
        }
    }

    // The analytics hits: the page beacon, the pick-up event at activation, the hits of every
    // press, and the code events of a passing search.
    void analytics()
    {
        Environment env;
        Form f(env);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"));
        data->setPickupDate(at(10, 9));
        data->setReturnDate(at(12, 9));
        data->setPromoCode("P1");
        data->setCdNumber("C1");
        f.open(data);
        QVERIFY(env.recorder.drain());
        QCOMPARE(env.recorder.beaconPages(), QStringList{"qrn-m:reservation:home"});
        const QUrlQuery beacon = env.recorder.queries("/analytics/beacon").first();
        QCOMPARE(HitRecorder::value(beacon, "prop1"), QStringLiteral("qrn-m"));
        QCOMPARE(HitRecorder::value(beacon, "prop2"), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(HitRecorder::value(beacon, "prop3"), QStringLiteral("qrn-m:reservation:home"));
        QCOMPARE(env.recorder.events(), QStringList{"Reservation Flow|Pickup Location|DENVER INTL AIRPORT|0"});
        // Emptied so that the next lists hold the hits of the press alone, without those of the
        // opening.
        env.recorder.hits.clear();

        f.type("velmoraInput", "V9");
        QVERIFY(f.h.tap("getVehicles"));
        f.h.settle();
        QVERIFY(env.recorder.drain());
        QCOMPARE(env.recorder.pageViews(), QStringList{"Select Vehicle Type"});
        QStringList events = env.recorder.events();
        // Sorted because the check is about which events arrive, not in which order.
        events.sort();
        // The date events carry the chosen day followed by the current day of the fixed clock,
        // Monday March 2. The pick-up of March 10 ends in -1 and the return of March 12 in 0,
        // which tells the two apart.
        QCOMPARE(events, (QStringList{"Reservation Flow|CD|C1|-1", "Reservation Flow|Lumet ID|V9|-1",
                                      "Reservation Flow|Promo Code|P1|-1", "Reservation Flow|Thu Mar 12 2026|Mon Mar 2 2026|0",
                                      "Reservation Flow|Tue Mar 10 2026|Mon Mar 2 2026|-1"}));

        // A refused search still sends the hits of the press, and no code events.
        f.back();
        QVERIFY(env.recorder.drain());
        // The return to the form raises the pick-up event again. The list still holds the events
        // of the press before it, hence the look at the last entry.
        QCOMPARE(env.recorder.events().last(), QStringLiteral("Reservation Flow|Pickup Location|DENVER INTL AIRPORT|0"));
        env.recorder.hits.clear();
        // Equal to the pick-up, so the search is refused. Both dates now read "Tue Mar 10 2026",
        // and the two events differ just in their last number; in the sorted list the minus sign
        // comes before the zero.
        data->setReturnDate(at(10, 9));
        f.view()->getVehicles();
        QVERIFY(env.recorder.drain());
        QCOMPARE(env.recorder.pageViews(), QStringList{"Select Vehicle Type"});
        events = env.recorder.events();
        events.sort();
        QCOMPARE(events, (QStringList{"Reservation Flow|Tue Mar 10 2026|Mon Mar 2 2026|-1",
                                      "Reservation Flow|Tue Mar 10 2026|Mon Mar 2 2026|0"}));
    }

    void shortDateText()
    {
        // The time of day is dropped without rounding, so 23:59 stays on March 2, and the day has
        // no leading zero.
        QCOMPARE(NewReservationView::shortDateText(at(2, 23, 59)), QStringLiteral("Mon Mar 2 2026"));
        QCOMPARE(NewReservationView::shortDateText(QDateTime(QDate(2025, 12, 31), QTime(0, 0))),
                 QStringLiteral("Wed Dec 31 2025"));
    }

    // The picker's wheels show the date it was opened with, in the selection band, on every
    // form (the tablet's AM/PM wheel opened one row off: a 09:00 AM pick-up showed PM), and
    // Done takes what they show.
    void pickerWheelsShowTheDate_data()
    {
        TestSupport::addDeviceForms();
    }
    void pickerWheelsShowTheDate()
    {
        QFETCH(int, dpi);
        QFETCH(QString, os);
        QFETCH(QSize, size);
        Environment env;
        ScreenHarness::Options o;
        o.dpi = dpi;
        o.os = os;
        o.size = size;
        Form f(env, o);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"));
        // The first opening shows the other half of the day than the wheels were made with
        // (the time of the test's clock); the second one the other half again.
        const bool afternoon = QDateTime::fromMSecsSinceEpoch(env.now()).time().hour() >= 12;
        // With the default clock at 14:37 afternoon is true: the pick-up becomes 09:00 and the
        // return 21:30. The AM/PM wheel has to turn at both openings, so a wheel that stays put,
        // or is one row off, cannot pass by luck.
        const QDateTime pickup = at(10, afternoon ? 9 : 21);
        const QDateTime dropOff = at(11, afternoon ? 21 : 9, 30);
        data->setPickupDate(pickup);
        NewReservationView* view = f.open(data);
        DateTimeSelector* picker = view->dateTimeSelector();
        QVERIFY(picker);
        // Reads the text at the centre of a wheel, where the selection band lies, and so tests
        // what the customer sees instead of the value the control holds. A wheel that is not shown
        // gives a text that matches no expected value.
        auto band = [&f](const QString& wheel) {
            const QList<QQuickItem*> found = WindowItems::shown(f.h.window(), "wheel_" + wheel);
            QQuickItem* w = found.isEmpty() ? nullptr : found.constFirst();
            return w ? WindowItems::textAt(w, w->mapToScene(QPointF(w->width() / 2, w->height() / 2)))
                     : QStringLiteral("<no wheel>");
        };
        const QStringList wheels{"date", "hour", "minute", "ampm"};
        const QList<std::pair<QString, QStringList>> openings{
            {"pickupDate", {"Tue, Mar 10", "9", "00", afternoon ? "AM" : "PM"}},
            {"returnDate", {"Wed, Mar 11", "9", "30", afternoon ? "PM" : "AM"}},
        };
        for (const auto& [field, shown] : openings) {
            // Must wait until the pick-up round is over: its Done resets the return to 24 hours
            // later, March 11 at 09:00, and would overwrite a drop-off of 21:30 set any earlier.
            if (field == u"returnDate")
                data->setReturnDate(dropOff);
            QVERIFY(f.h.tap(field));
            f.h.settle(100);
            for (int i = 0; i < wheels.size(); ++i)
                QCOMPARE(band(wheels.at(i)), shown.at(i));
            if (field == u"pickupDate" && os.startsWith(QLatin1String("iPad")))
                f.h.saveScreenshot("searchform-selectdate-ipad");
            // Done is pressed without turning a wheel, so the dates compared at the end have made
            // the full trip through the wheels and back.
            picker->doneHandler();
            f.h.settle();
        }
        QCOMPARE(data->pickupDate(), pickup);
        QCOMPARE(data->returnDate(), dropOff);
    }

    // The larger density, for the screenshots.
    void density320()
    {
        Environment env;
        ScreenHarness::Options o;
        o.dpi = 320;
        // At 320 dpi one layout unit is two pixels, so 640 by 960 is the same form as 320 by 480
        // at the smaller density, and the picker's width and lower edge come out doubled.
        o.size = QSize(640, 960);
        Form f(env, o);
        SearchFormData* data = formAt(loc("DEN", "DENVER INTL AIRPORT"), loc("MCO", "ORLANDO INTL AIRPORT"));
        data->setChbDiffLocSelected(true);
        NewReservationView* view = f.open(data);
        QCOMPARE(view->unit(), 2.0);
        QCOMPARE(view->dateTimeSelector()->width(), 640.0);
        f.h.saveScreenshot("searchform-320");
        view->choosePickupDate();
        f.h.settle(50);
        QCOMPARE(view->dateTimeSelector()->y() + view->dateTimeSelector()->height(), 960.0);
        f.h.saveScreenshot("searchform-selectdate-320");
        view->dateTimeSelector()->cancelHandler();
        // No dates were set and the picker was cancelled, so this search passes on the form's
        // default dates.
        view->getVehicles();
        f.h.settle();
        QVERIFY(f.handedOn());
    }
};

// Supplies main with an application object and runs the private slots. The moc file is included
// after it because a class with Q_OBJECT in a source file needs its generated code in this same
// unit.
QTEST_MAIN(TestSearchForm)
#include "tst_searchform.moc"
