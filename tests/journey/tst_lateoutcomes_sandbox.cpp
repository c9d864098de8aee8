// The whole application against the sandbox, with one function's reply delayed: the customer
// modifies, cancels or adds a stored reservation and leaves the screen while the call is
// pending (Back, or another tab). The late reply is told once, over the screen they are on
// (an add is stored without an alert), stored once, and every screen that shows the
// reservation is right when next seen: the modify screen and the details show the modified
// car, and the stored lists on screen or opened later show the change.

#include "JourneyApp.h"
#include "TestSupport.h"
#include "../reservations/StoredRows.h"
#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "components/CustomAlertPopUp.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationDetailsData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/CurlTransport.h"
#include "utils/AuthenticationUtil.h"
#include "viewpresentors/CommonReservationPresentor.h"
#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "views/AddExistingReservationView.h"
#include "views/LateOutcome.h"
#include "views/ModifyReservationDetailsView.h"
#include "views/NewReservationBookingDetailsView.h"
#include "views/NewReservationVehicleDetailsView.h"
#include "views/NewReservationVehicleTypesListView.h"
#include "views/ReservationDetailsView.h"
#include "views/StoredReservationsListView.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same last name goes into the booking, the sandbox cancel, the booking form and the add form,
// so that the reservation made at the sandbox can be found again from the screens.
const QString kLastName = QStringLiteral("Okafor");

} // namespace

// Each data row restarts the sandbox with one slow function, starts the app, makes the call from
// its real screen, leaves, and then compares alerts, stored rows and screens. The helpers run
// their QVERIFY checks inside lambdas, so a failed check ends only the lambda. That is why a
// caller tests a returned pointer again before using it.
class TestLateOutcomesSandbox : public JourneyApp {
    Q_OBJECT


    // A reservation booked at the sandbox; stored on the device too unless `store` is false.
    QString bookAtSandbox(bool store)
    {
        QString error;
        const QString number = m_sandbox.bookReservation(kLastName, "MCO", 12, 3, "ICAR", &error);
        // QVERIFY2 leaves its function with a bare return, which does not compile in a function
        // that returns a value. The lambda, called at once, takes that return: the failure is
        // recorded and the function goes on.
        [&] { QVERIFY2(!number.isEmpty(), qPrintable(error)); }();
        if (!store)
            return number;
        storeFromSandbox(number, kLastName);
        return number;
    }

    // The stored rows of that number, as elements.
    QList<XmlElement> stored(const QString& number)
    {
        // Reads the table afresh on every call, so it can be polled while a reply is pending. A
        // number stored twice gives two elements, which is how a size of 1 proves that it was
        // stored once.
        QList<XmlElement> out;
        for (const ReservationRow& row : storedRows())
            if (row.code == number)
                out << XmlElement::parse(row.reservation);
        return out;
    }

    // The reservations a stored list shows, once it has built its list.
    static QList<XmlElement> listed(StoredReservationsListView* list)
    {
        // A null list, or one without its reservations yet, gives an empty result. Wait for the
        // state "default" first, or a check that a number is absent would pass too early.
        QList<XmlElement> out;
        if (StoredReservationList* shown = list ? list->reservations() : nullptr)
            for (StoredReservationItem* item : shown->items())
                out << item->xml();
        return out;
    }
    static QStringList numbers(const QList<XmlElement>& reservations)
    {
        // The order of the list is kept, so an index found here is also the row on screen, and
        // count() shows duplicates.
        QStringList out;
        for (const XmlElement& r : reservations)
            out << r.attribute("ConfirmationNumber");
        return out;
    }


    // Waits until the top view of the home tab is a T, whichever tab is selected, then lets the
    // window settle. The cast is made again after settling, as the view may have changed
    // meanwhile; the result is null if no such view is there.
    template <class T>
    T* active(int ms = 20000)
    {
        [&] { QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<T*>(m_home->activeView()), timeout(ms)); }();
        WindowItems::settle(m_window);
        return qobject_cast<T*>(m_home->activeView());
    }

    // My Reservations, pushed on the home tab, with its list built.
    StoredReservationsListView* openList()
    {
        // Pushes a new list view each time. The null check comes first in the lambda, so that the
        // state is not read through a null pointer.
        m_home->pushView("MyReservationsView");
        auto* list = active<StoredReservationsListView>();
        [&] {
            QVERIFY(list);
            QTRY_COMPARE_WITH_TIMEOUT(list->currentState(), QStringLiteral("default"), timeout(20000));
        }();
        return list;
    }

    // The details of that stored reservation, opened from the list, with the refresh done.
    ReservationDetailsView* openDetails(StoredReservationsListView* list, const QString& number)
    {
        // openReservation takes a position in the shown list, not a number, so the list must
        // already be built when this is called.
        const int row = int(numbers(listed(list)).indexOf(number));
        [&] { QVERIFY2(row >= 0, qPrintable(number)); }();
        list->openReservation(row);
        auto* details = active<ReservationDetailsView>();
        [&] {
            QVERIFY(details);
            QTRY_COMPARE_WITH_TIMEOUT(details->screenState(), QStringLiteral("default"), timeout(20000));
        }();
        return details;
    }

private slots:
    void initTestCase()
    {
        // Started once for the whole run; each row then restarts it with its own switches.
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
    }
    void cleanup()
    {
        // Runs after each row, also when a check ended the row half way, so the next one can start
        // its own app. The reporter is shared and each row ends by asking that it is empty;
        // clearing it after the stop also drops what was reported while stopping.
        stopApp();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void leftWhilePending_data()
    {
        // An empty failure means that the call succeeds. "drop" is passed to the sandbox as a
        // switch, while "refused" is prepared later in the row by cancelling the reservation
        // beforehand.
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("otherTab");
        QTest::addColumn<QString>("failure");
        QTest::newRow("modify, back") << "modify" << false << QString();
        QTest::newRow("modify, other tab") << "modify" << true << QString();
        QTest::newRow("modify without a reply, back") << "modify" << false << "drop";
        QTest::newRow("cancel, back") << "cancel" << false << QString();
        QTest::newRow("cancel, other tab") << "cancel" << true << QString();
        QTest::newRow("cancel refused, back") << "cancel" << false << "refused";
        QTest::newRow("add, back") << "add" << false << QString();
        QTest::newRow("add, other tab") << "add" << true << QString();
    }
    void leftWhilePending()
    {
        QFETCH(QString, call);
        QFETCH(bool, otherTab);
        QFETCH(QString, failure);
        // An add has no function of its own at the service: it fetches the reservation, so "get"
        // is the one to delay and count.
        const QString function = call == "add" ? QStringLiteral("get") : call;
        // The delay has to outlast the steps of leaving, or the checks made before the reply would
        // see its result. It grows with the time scale of the run: at scale 1, "modify, back"
        // passes modify=4000, at scale 2 modify=8000.
        const int delay = int(4000 * TestSupport::timeScale());
        QStringList switches{"--delay-ms", function + u'=' + QString::number(delay)};
        if (failure == "drop")
            switches << "--fail" << function + QStringLiteral("=drop");
        // The order matters: the switches are set before the restart, and the settings are applied
        // before the app starts and reads them.
        m_sandbox.setArguments(switches);
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        SandboxSettings::apply(m_sandbox);
        startApp();

        // For an add the reservation exists only at the sandbox, since storing it is what the late
        // reply must do.
        const QString number = bookAtSandbox(call != "add");
        // For the other calls this copy keeps the reservation as booked, to compare with when the
        // reply is pending or has failed.
        const XmlElement before = call == "add" ? XmlElement() : stored(number).value(0);
        StoredReservationsListView* list = openList();
        QVERIFY(list);
        // Makes a file name for the screenshots: "modify, back" becomes "modify-back". The comma
        // with its blank goes first, otherwise it would leave "modify,-back".
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(", ", "-").replace(' ', '-');

        // The call, from its screen as the customer reaches it; `left` is what the customer
        // leaves, the screen whose call is pending.
        QPointer<QuorvelView> left;
        // Filled in by the modify branch only; the other calls leave both empty and do not compare
        // with them.
        QString newCarDesc;
        QString newCarType;
        if (call == "modify") {
            ReservationDetailsView* details = openDetails(list, number);
            QVERIFY(details);
            details->modifyReservation();
            auto* modify = active<ModifyReservationDetailsView>();
            QVERIFY(modify);
            // The view is active before its reservation is in it, so its texts are compared only
            // once it is filled.
            QTRY_VERIFY_WITH_TIMEOUT(modify->filled(), timeout(20000));
            QCOMPARE(modify->type(), before.attribute("CarDesc"));
            modify->modifyVehicle();
            auto* types = active<NewReservationVehicleTypesListView>();
            QVERIFY(types);
            QTRY_VERIFY_WITH_TIMEOUT(!types->listOfVehicleTypes().isEmpty(), timeout(20000));
            WindowItems::settle(m_window, 50);
            // Another car than the booked one.
            int index = -1;
            // The condition index < 0 ends the loop at the first match. If the booked type is at 0
            // and another at 1, index becomes 1; if all are the booked type it stays -1 and the
            // next check fails.
            const VehicleTypeList offered = types->listOfVehicleTypes();
            for (int i = 0; i < offered.size() && index < 0; ++i)
                if (offered.at(i).firstVehicle().attribute("SIPP") != before.attribute("CarType"))
                    index = i;
            QVERIFY(index >= 0);
            const XmlElement car = offered.at(index).firstVehicle();
            newCarType = car.attribute("SIPP");
            newCarDesc = car.attribute("Make") + u' ' + car.attribute("Model");
            // If both cars had the same description, a screen that was never updated would still
            // pass the later comparisons.
            QVERIFY(newCarDesc != before.attribute("CarDesc"));
            types->selectIndex(index);
            auto* vehicle = active<NewReservationVehicleDetailsView>();
            QVERIFY(vehicle);
            // Booking goes on only when the options have arrived, as they come after the view is
            // shown.
            QTRY_VERIFY_WITH_TIMEOUT(vehicle->optionsArrived(), timeout(20000));
            vehicle->bookNow();
            auto* form = active<NewReservationBookingDetailsView>();
            QVERIFY(form);
            QTRY_COMPARE_WITH_TIMEOUT(form->currentState(), QStringLiteral("default"), timeout(20000));
            form->setFirstname("Ada");
            form->setLastname(kLastName);
            form->setEmail("ada@mail.example");
            form->setPhone("4075550123");
            // Orlando's toll service must be accepted.
            form->setPlatePassCheckBoxSelected(true);
            form->bookClicked();
            // "loading" shows that the form took the input and sent the call. If it did not, the
            // model's error message says why.
            QVERIFY2(form->currentState() == QLatin1String("loading"), qPrintable(form->model()->errorMessage()));
            // The form is the screen that waits for the reply, although the modification began
            // three screens earlier.
            left = form;
        } else if (call == "cancel") {
            ReservationDetailsView* details = openDetails(list, number);
            QVERIFY(details);
            // The service no longer knows it as live: its cancel is refused.
            if (failure == "refused")
                QCOMPARE(m_sandbox.call("cancel", {{"brand", "Quorvel"}, {"confirmation_number", number}, {"last_name", kLastName}})
                             .xml()
                             .attribute("status"),
                         QStringLiteral("ok"));
            details->cancelReservation();
            WindowItems::settle(m_window);
            // cancelReservation only asks for confirmation. The one alert here is that question,
            // and the call goes out when it is answered with continue.
            QCOMPARE(alerts().size(), 1);
            alerts().first()->continue_clickHandler();
            WindowItems::settle(m_window);
            QCOMPARE(details->screenState(), QStringLiteral("loading"));
            left = details;
        } else {
            // The form is opened from the list, so that going back from it returns to the list,
            // where the late row has to appear.
            list->addReservation();
            auto* add = active<AddExistingReservationView>();
            QVERIFY(add);
            add->confirmationNumber()->setText(number);
            add->lastName()->setText(kLastName);
            add->onGoClicked();
            left = add;
        }
        QVERIFY(left);
        // One call is on its way. The cancel that the "refused" row sent to the sandbox directly
        // must not appear in this count of the app's own requests.
        QCOMPARE(m_transport->count(function), 1);
        // With no alert open now, the one found later can only have come after the customer left.
        QVERIFY(alerts().isEmpty());

        // The customer leaves while the call is pending. Back from the booking steps goes as
        // far as the modify screen, which shows the reservation as it was.
        ModifyReservationDetailsView* modifyShown = nullptr;
        // Changing tabs keeps the home tab's views alive, so here the pending screen still exists
        // when its reply comes. Going back destroys it instead, and both ways have to give the
        // same outcome.
        if (otherTab) {
            m_run->app->selectTab(3);
            WindowItems::settle(m_window);
            QVERIFY(left);
        } else if (call == "modify") {
            // Three steps: booking form to vehicle details, to the list of types, to the modify
            // screen. Each one settles first, because goBack is called on whatever view is active
            // at that moment.
            for (int i = 0; i < 3; ++i) {
                m_home->activeView()->goBack();
                WindowItems::settle(m_window);
            }
            // Set only when a modification was left with Back, so the later checks also use it as
            // the sign for that case.
            modifyShown = active<ModifyReservationDetailsView>();
            QVERIFY(modifyShown);
            QTRY_VERIFY_WITH_TIMEOUT(modifyShown->filled(), timeout(20000));
            QCOMPARE(modifyShown->type(), before.attribute("CarDesc"));
        } else {
            m_home->activeView()->goBack();
            WindowItems::settle(m_window);
            // Taken again from the active view instead of trusting the pointer from before the
            // other screen was pushed.
            list = active<StoredReservationsListView>();
            QVERIFY(list);
            QTRY_COMPARE_WITH_TIMEOUT(list->currentState(), QStringLiteral("default"), timeout(20000));
            // Read before the reply: as the table was.
            QCOMPARE(numbers(listed(list)).contains(number), call == "cancel");
        }
        // The view is destroyed, which clears the QPointer, so the reply has to be handled without
        // the screen that asked for it.
        if (!otherTab)
            QVERIFY(!left);

        // The late reply: told once (an add is not told), over the screen the customer is on.
        QString title;
        QString content;
        if (call == "modify") {
            title = LateOutcome::modifyTitle(number);
            content = failure.isEmpty() ? CommonReservationPresentor::MODIFIED_MESSAGE
                                        : CommonReservationPresentor::MODIFY_FAILED_MESSAGE;
        } else if (call == "cancel") {
            title = LateOutcome::cancelTitle(number);
            content = failure.isEmpty() ? ModifyReservationDetailsViewPresentor::CANCELLED_MESSAGE
                                        : QStringLiteral("Reservation not found");
        }
        if (call == "add") {
            // There is no alert to wait for, so the table itself is polled until the row appears.
            QTRY_COMPARE_WITH_TIMEOUT(stored(number).size(), 1, timeout(30000));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!alerts().isEmpty(), timeout(30000));
            WindowItems::saveScreenshot(m_window, "late-" + tag);
        }
        // Time for a second alert or a second row to turn up, which the counts below would then
        // catch.
        QTest::qWait(1000);
        WindowItems::settle(m_window, 50);
        if (call == "add") {
            QVERIFY2(alerts().isEmpty(), qPrintable(alertTexts()));
        } else {
            QCOMPARE(alerts().size(), 1);
            QCOMPARE(alerts().first()->title(), title);
            QCOMPARE(alerts().first()->content(), content);
        }

        // Stored once.
        const QList<XmlElement> rows = stored(number);
        if (call == "modify") {
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first().attribute("CarType"),
                     failure.isEmpty() ? newCarType : before.attribute("CarType"));
        } else if (call == "cancel") {
            QCOMPARE(rows.size(), failure.isEmpty() ? 0 : 1);
        } else {
            QCOMPARE(rows.size(), 1);
        }

        // The screen the customer is on shows it.
        if (modifyShown) {
            // The late reply must not move the customer to another screen.
            QCOMPARE(m_home->activeView(), modifyShown);
            QTRY_COMPARE_WITH_TIMEOUT(modifyShown->type(), failure.isEmpty() ? newCarDesc : before.attribute("CarDesc"),
                                      timeout(5000));
            // The text on screen and the working copy are checked separately: a new text over a
            // copy with the old car would be wrong.
            if (failure.isEmpty())
                QCOMPARE(modifyShown->workingCopy().attribute("CarType"), newCarType);
        } else if (!otherTab) {
            QCOMPARE(m_home->activeView(), list);
            // After Back from an add or a refused cancel the number is listed once, after a
            // successful cancel not at all.
            const bool listedNow = call == "add" || !failure.isEmpty();
            QTRY_COMPARE_WITH_TIMEOUT(numbers(listed(list)).count(number), listedNow ? 1 : 0, timeout(10000));
        }
        // Closed before going on, so that an alert found at the end of the row must be a new one.
        closeAlerts();
        QVERIFY(alerts().isEmpty());

        // Every screen that shows the reservation is right when next seen.
        if (otherTab) {
            // Coming back to the home tab shows its first view alone, so the list that was open
            // before is gone and a new one is pushed.
            m_run->app->selectTab(0);
            WindowItems::settle(m_window, 100);
            QCOMPARE(m_home->length(), 1);
            list = openList();
            QVERIFY(list);
        } else if (call == "modify") {
            m_home->activeView()->goBack();
            auto* details = active<ReservationDetailsView>();
            QVERIFY(details);
            // Before its refresh comes back: from the data object.
            QCOMPARE(details->type(), failure.isEmpty() ? newCarDesc : before.attribute("CarDesc"));
            // The same car has to survive the refresh too, as the list is read after it.
            QTRY_COMPARE_WITH_TIMEOUT(details->screenState(), QStringLiteral("default"), timeout(20000));
            details->goBack();
            list = active<StoredReservationsListView>();
            QVERIFY(list);
            QTRY_COMPARE_WITH_TIMEOUT(list->currentState(), QStringLiteral("default"), timeout(20000));
        }
        // For an add or cancel left with Back this is still the list checked above, read once
        // more.
        const QList<XmlElement> shown = listed(list);
        // False for one case only, a cancel that succeeded.
        const bool listedNow = call == "add" || !failure.isEmpty() || call == "modify";
        QCOMPARE(numbers(shown).count(number), listedNow ? 1 : 0);
        if (call == "modify") {
            // The count of 1 checked just before makes sure that indexOf finds a row.
            const XmlElement r = shown.at(numbers(shown).indexOf(number));
            QCOMPARE(r.attribute("CarType"), failure.isEmpty() ? newCarType : before.attribute("CarType"));
            // The row with the other tab is a modification that succeeded, so the new car is
            // expected without looking at failure. With Back, both screens were already seen
            // above.
            if (otherTab) {
                ReservationDetailsView* details = openDetails(list, number);
                QVERIFY(details);
                QCOMPARE(details->type(), newCarDesc);
                details->modifyReservation();
                auto* modify = active<ModifyReservationDetailsView>();
                QVERIFY(modify);
                QTRY_VERIFY_WITH_TIMEOUT(modify->filled(), timeout(20000));
                QCOMPARE(modify->type(), newCarDesc);
            }
        }
        WindowItems::saveScreenshot(m_window, "late-" + tag + "-after");

        // Opening the screens again must not tell the outcome a second time.
        QVERIFY2(alerts().isEmpty(), qPrintable(alertTexts()));
        // One request per tap (an add sends its "get" alone: no details were opened).
        QCOMPARE(m_transport->count(function), 1);
        // A reply that came after its screen was gone must not have raised an error on the way.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
    }
};

// The journey shows real windows, so it needs the GUI application that this macro creates.
QTEST_MAIN(TestLateOutcomesSandbox)
#include "tst_lateoutcomes_sandbox.moc"
