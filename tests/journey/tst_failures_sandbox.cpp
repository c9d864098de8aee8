// Every reservation screen of the whole application against the sandbox, when its request
// fails: the service stopped (connection refused), the connection closed without a reply, a
// reply that is not XML, an empty body. For each: the busy state ends, the alert (or the add
// screen's label) shows once, the request was sent once, nothing is stored twice, and the
// next tap works once the service answers again. Then each screen left while its request is
// pending (the sandbox's delay): the late reply loses no booking, pushes or pops nothing on a
// screen the customer has left, and opens no alert there but the one that tells a booking, a
// cancel or a change.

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
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/sql/SQLManager.h"
#include "core/user/PendingBookings.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/PendingRequest.h"
#include "utils/AuthenticationUtil.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "viewpresentors/CommonReservationPresentor.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/AddExistingReservationView.h"
#include "views/LateBookingNotice.h"
#include "views/ModifyReservationDetailsView.h"
#include "views/NewReservationBookingDetailsView.h"
#include "views/NewReservationVehicleDetailsView.h"
#include "views/ReservationDetailsView.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kLastName = QStringLiteral("Okafor");

} // namespace

class TestFailuresSandbox : public JourneyApp {
    Q_OBJECT
    XmlElement m_location;
    QString m_bookedElsewhere;

    // The sandbox again, with these switches (none: it answers), and the app pointed at it.
    void restartSandbox(const QStringList& arguments = {})
    {
        m_sandbox.setArguments(arguments);
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        SandboxSettings::apply(m_sandbox);
    }


    QDateTime pickupAt(int days = 12) const { return QDateTime(QDate::currentDate().addDays(days), QTime(10, 0)); }

    // A rate-shop vehicle that needs no credit card, for the sandbox as it runs now.
    XmlElement vehicle(const QString& confirmation = {}, const QString& lastName = {}, const QString& sipp = {})
    {
        ServiceValues v{{"brand", "Quorvel"}, {"pickup_loc", "MCO"}, {"return_loc", "MCO"},
                        {"pickup_datetime", SandboxProcess::serviceDateTime(12, 10)},
                        {"return_datetime", SandboxProcess::serviceDateTime(15, 10)}, {"car_type", "*"}};
        if (!confirmation.isEmpty()) {
            v.set("confirmation_number", confirmation);
            v.set("last_name", lastName);
        }
        const XmlElement root = m_sandbox.call("rateshop", v).xml();
        for (const XmlElement& list : root.children("Vehicles"))
            for (const XmlElement& car : list.children("Vehicle"))
                if (car.child("Rate").attribute("CCRequired") == u"false" && (sipp.isEmpty() || car.attribute("SIPP") == sipp))
                    return car;
        return {};
    }

    ReservationFlowData* flow(const XmlElement& car)
    {
        auto* data = new ReservationFlowData(m_home);
        data->setPickUpLocation(m_location);
        data->setReturnLocation(m_location);
        data->setPickupDate(pickupAt());
        data->setReturnDate(pickupAt().addDays(3));
        if (!car.isNull())
            data->setVehicle(car);
        return data;
    }

    // A reservation booked at the sandbox and stored on the device, as the app keeps it.
    XmlElement storedReservation()
    {
        QString error;
        const QString number = m_sandbox.bookReservation(kLastName, "MCO", 12, 3, "ICAR", &error);
        [&] { QVERIFY2(!number.isEmpty(), qPrintable(error)); }();
        return storeFromSandbox(number, kLastName);
    }

    ReservationFlowData* modifyFlow(const XmlElement& reservation)
    {
        ReservationFlowData* data =
            flow(vehicle(reservation.attribute("ConfirmationNumber"), kLastName, reservation.attribute("CarType")));
        auto* flags = new NavigationData(data);
        flags->set(ReservationFlowData::IS_MODIFYING_OPTIONS, true);
        data->setIsModifyingData(flags);
        data->setReservation(reservation.copy());
        return data;
    }

    ReservationDetailsData* detailsData(const XmlElement& reservation)
    {
        auto* data = new ReservationDetailsData(m_home);
        data->setReservation(reservation);
        return data;
    }

    int storedCount(const QString& number)
    {
        int n = 0;
        for (const ReservationRow& row : storedRows())
            n += row.code == number;
        return n;
    }


    template <class T>
    T* push(const QString& screen, NavigationData* data)
    {
        m_home->pushView(screen, data);
        WindowItems::settle(m_window);
        auto* view = qobject_cast<T*>(m_home->activeView());
        [&] { QVERIFY2(view, qPrintable(screen)); }();
        return view;
    }

    // The booking form filled as a customer fills it.
    static void fillDriver(NewReservationBookingDetailsView* form)
    {
        form->setFirstname("Ada");
        form->setLastname(kLastName);
        form->setEmail("ada@mail.example");
        form->setPhone("4075550123");
        // Orlando's toll service must be accepted.
        form->setPlatePassCheckBoxSelected(true);
    }

    // The rows of one screen: each way its request fails, then the screen's own cases. Each
    // screen's rows are a test function of their own (failed... below), so that no function
    // runs near Qt Test's watchdog on a slow machine.
    static void failureRows(const QString& screen, const QStringList& ownCases = {})
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("failure");
        for (const QString& failure : QStringList{"refused", "drop", "malformed", "empty"} + ownCases)
            QTest::newRow(qPrintable(screen + u' ' + failure)) << screen << failure;
    }

    // One row of a screen's table: the screen opened, its request failed, then the next tap.
    void failedRequest()
    {
        QFETCH(QString, screen);
        QFETCH(QString, failure);
        const QHash<QString, QString> functions{{"rate shop", "rateshop"},      {"vehicle details", "options"},
                                                {"booking total", "total"},     {"book", "book"},
                                                {"modify booking", "modify"},   {"details refresh", "get"},
                                                {"details cancel", "cancel"},   {"add existing", "get"},
                                                {"modify rate shop", "rateshop"}};
        const QString function = functions.value(screen);
        // Requests made when the screen opens, and those of a later tap.
        const bool onOpen = screen == "rate shop" || screen == "vehicle details" || screen == "booking total"
                         || screen == "details refresh";

        // What the step needs, while the service answers.
        restartSandbox();
        startApp();
        XmlElement reservation;
        if (screen.startsWith("modify") || screen.startsWith("details"))
            reservation = storedReservation();
        const QString number = reservation.attribute("ConfirmationNumber");
        const XmlElement car = screen == "modify booking" ? XmlElement() : vehicle();
        ReservationFlowData* modifying = screen == "modify booking" ? modifyFlow(reservation) : nullptr;
        QVERIFY(!car.isNull() || modifying);
        const int storedBefore = storedRows().size();
        auto failNow = [&] {
            if (failure == "refused")
                m_sandbox.stop();
            else
                restartSandbox({"--fail", function + u'=' + failure});
        };
        if (onOpen || failure != "refused")
            failNow();

        // The screen, and the tap whose request fails.
        QuorvelView* view = nullptr;
        std::function<bool()> waiting;
        std::function<void()> tap;
        if (screen == "rate shop") {
            view = push<QuorvelView>("NewReservationVehicleTypesListView", flow({}));
            waiting = [&] { return view->state() == u"loading"; };
        } else if (screen == "vehicle details") {
            auto* details = push<NewReservationVehicleDetailsView>("NewReservationVehicleDetailsView", flow(car));
            view = details;
            waiting = [details] { return !details->optionsArrived() || details->currentState() == u"loading"; };
        } else if (screen == "booking total" || screen == "book" || screen == "modify booking") {
            auto* form = push<NewReservationBookingDetailsView>("NewReservationBookingDetailsView",
                                                                modifying ? modifying : flow(car));
            view = form;
            waiting = [form] { return form->currentState() == u"loading"; };
            if (screen != "booking total") {
                QTRY_COMPARE_WITH_TIMEOUT(form->currentState(), QStringLiteral("default"), timeout(15000));
                QVERIFY2(alerts().isEmpty(), qPrintable(alertTexts()));
                fillDriver(form);
                tap = [form] { form->bookClicked(); };
            }
        } else if (screen == "details refresh" || screen == "details cancel") {
            auto* details = push<ReservationDetailsView>("ReservationDetailsView", detailsData(reservation));
            view = details;
            waiting = [details] { return details->screenState() == u"loading"; };
            if (screen == "details cancel") {
                QTRY_COMPARE_WITH_TIMEOUT(details->screenState(), QStringLiteral("default"), timeout(15000));
                tap = [this, details] {
                    details->cancelReservation();
                    WindowItems::settle(m_window);
                    const QList<CustomAlertPopUp*> question = alerts();
                    QCOMPARE(question.size(), 1);
                    question.first()->continue_clickHandler();
                };
            }
        } else if (screen == "add existing") {
            auto* add = push<AddExistingReservationView>("AddExistingReservationView", nullptr);
            view = add;
            waiting = [add] { return add->currentState() == u"loading"; };
            QVERIFY(add->confirmationNumber() && add->lastName());
            tap = [this, add] {
                // The reservation of another device: booked at the service, not stored here.
                add->confirmationNumber()->setText(m_bookedElsewhere);
                add->lastName()->setText(kLastName);
                add->onGoClicked();
            };
            restartSandbox();
            QString error;
            m_bookedElsewhere = m_sandbox.bookReservation(kLastName, "MCO", 12, 3, "ICAR", &error);
            QVERIFY2(!m_bookedElsewhere.isEmpty(), qPrintable(error));
            failNow();
        } else if (screen == "modify rate shop") {
            auto* modify = push<ModifyReservationDetailsView>("ModifyReservationDetailsView", detailsData(reservation));
            view = modify;
            QTRY_VERIFY_WITH_TIMEOUT(modify->filled(), timeout(15000));
            waiting = [modify] { return modify->currentState() == u"loading"; };
            tap = [modify] { modify->modifyOptions(); };
        }
        QVERIFY(view);
        const QPointer<QuorvelView> guard(view);
        if (tap) {
            if (failure == "refused")
                failNow();
            tap();
            // A second tap while the first is pending does nothing.
            if (screen != "details cancel")
                tap();
        }
        const int sentBefore = m_transport->count(function);

        // The wait ends with one alert (or the label), and the request went out once.
        QTRY_VERIFY_WITH_TIMEOUT(!guard || !waiting(), timeout(20000));
        WindowItems::settle(m_window, 100);
        const bool malformed = failure == "malformed";
        // A booking's unreadable reply leaves its outcome unknown: its own alert says so, with
        // how to check, in place of the report of a malformed reply.
        const bool malformedReported = malformed && screen != "book";
        const bool labelOnly = screen == "add existing";
        const QStringList reported = UncaughtErrorReporter::instance()->reported();
        QCOMPARE(reported.size(), malformedReported ? 1 : 0);
        QString expected;
        if (screen == "book")
            // A request that never left booked nothing; one cut off may have; an unreadable
            // reply leaves it unknown.
            expected = failure == "refused" ? ReservationReplies::bookNotSentMessage()
                     : failure == "drop"    ? ReservationReplies::bookUnconfirmedMessage()
                                            : ReservationReplies::bookUnreadableMessage();
        else if (screen == "modify booking" || screen == "details cancel")
            expected = CommonReservationPresentor::MODIFY_FAILED_MESSAGE;
        else if (screen == "add existing" || (screen == "details refresh" && failure == "empty"))
            expected = malformed || failure == "empty" ? AddExistingReservationViewPresentor::TRY_AGAIN_MESSAGE
                                                       : ReservationReplies::NO_REPLY_MESSAGE;
        else
            expected = ReservationReplies::NO_REPLY_MESSAGE;
        // Our own alert: not after a reported malformed reply (its report said it); never for a
        // screen that shows a label. An empty options reply is no list: it has its alert too.
        const bool ownAlert = !labelOnly && !malformedReported;
        const QList<CustomAlertPopUp*> open = alerts();
        QCOMPARE(open.size(), (ownAlert ? 1 : 0) + (malformedReported ? 1 : 0));
        if (ownAlert) {
            QStringList contents;
            for (CustomAlertPopUp* a : open)
                contents << a->property("content").toString();
            QVERIFY2(contents.contains(expected), qPrintable(alertTexts()));
        }
        if (labelOnly) {
            auto* add = qobject_cast<AddExistingReservationView*>(view);
            QCOMPARE(add->errorMessage(), expected);
            QVERIFY(WindowItems::isShown(qobject_cast<QQuickItem*>(WindowItems::find(m_window, "errorMessage"))));
        }
        WindowItems::saveScreenshot(m_window, QStringLiteral("failure-%1-%2").arg(screen, failure).replace(u' ', u'-'));
        QCOMPARE(m_transport->count(function), sentBefore);
        QCOMPARE(sentBefore, 1);
        QCOMPARE(storedRows().size(), storedBefore);
        if (!number.isEmpty())
            QCOMPARE(storedCount(number), 1);
        // The outcome is handled: no booking is left recorded as in flight.
        QVERIFY(PendingBookings::keys().isEmpty());

        // The next tap works, once the service answers.
        closeAlerts();
        restartSandbox();
        if (screen == "rate shop") {
            // The alert led back to the form; the customer searches again.
            QVERIFY(!guard);
            auto* again = push<QuorvelView>("NewReservationVehicleTypesListView", flow({}));
            QTRY_VERIFY_WITH_TIMEOUT(!again->property("vehicleTypes").toList().isEmpty(), timeout(15000));
        } else if (screen == "vehicle details") {
            QVERIFY(guard);
            qobject_cast<NewReservationVehicleDetailsView*>(guard.data())->bookNow();
            WindowItems::settle(m_window);
            QVERIFY(qobject_cast<NewReservationBookingDetailsView*>(m_home->activeView()));
        } else if (screen == "booking total" || screen == "book") {
            auto* form = qobject_cast<NewReservationBookingDetailsView*>(guard.data());
            QVERIFY(form);
            QCOMPARE(form->currentState(), QStringLiteral("default"));
            fillDriver(form);
            form->bookClicked();
            QTRY_COMPARE_WITH_TIMEOUT(QString::fromLatin1(m_home->activeView()->metaObject()->className()).section(u'_', 0, 0),
                                      QStringLiteral("ReservationInfoView"), timeout(20000));
            QTRY_COMPARE_WITH_TIMEOUT(m_home->activeView()->property("currentState").toString(), QStringLiteral("ready"),
                                      timeout(20000));
            QCOMPARE(storedRows().size(), storedBefore + 1);
        } else if (screen == "modify booking") {
            auto* form = qobject_cast<NewReservationBookingDetailsView*>(guard.data());
            QVERIFY(form);
            QCOMPARE(form->currentState(), QStringLiteral("default"));
            form->bookClicked();
            QTRY_VERIFY_WITH_TIMEOUT(alerts().size() == 1, timeout(20000));
            QCOMPARE(alerts().first()->property("content").toString(), CommonReservationPresentor::MODIFIED_MESSAGE);
            QCOMPARE(m_transport->count("modify"), 2);
        } else if (screen == "details refresh" || screen == "details cancel") {
            auto* details = qobject_cast<ReservationDetailsView*>(guard.data());
            QVERIFY(details);
            QVERIFY(details->screenState() != u"loading");
            details->cancelReservation();
            WindowItems::settle(m_window);
            QCOMPARE(alerts().size(), 1);
            alerts().first()->continue_clickHandler();
            QTRY_VERIFY_WITH_TIMEOUT(storedCount(number) == 0, timeout(20000));
        } else if (screen == "add existing") {
            auto* add = qobject_cast<AddExistingReservationView*>(guard.data());
            QVERIFY(add);
            add->tryAgain();
            add->onGoClicked();
            QTRY_COMPARE_WITH_TIMEOUT(add->currentState(), QStringLiteral("ready"), timeout(20000));
            QCOMPARE(storedCount(m_bookedElsewhere), 1);
        } else if (screen == "modify rate shop") {
            auto* modify = qobject_cast<ModifyReservationDetailsView*>(guard.data());
            QVERIFY(modify);
            QCOMPARE(modify->currentState(), QStringLiteral("default"));
            modify->modifyOptions();
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<NewReservationVehicleDetailsView*>(m_home->activeView()), timeout(20000));
        }
        WindowItems::settle(m_window, 50);
        QVERIFY2(UncaughtErrorReporter::instance()->reported().size() == (malformedReported ? 1 : 0),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
        QVERIFY(PendingBookings::keys().isEmpty());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
        for (const XmlElement& loc : m_sandbox.call("locations", {{"brand", "Quorvel"}}).xml().child("Locs").children("Loc"))
            if (loc.attribute("Code") == u"MCO")
                m_location = loc;
        QVERIFY(!m_location.isNull());
    }
    void cleanup()
    {
        stopApp();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanupTestCase() { SandboxApp::resetAll(); }

    void failedRateShop_data() { failureRows("rate shop"); }
    void failedRateShop() { failedRequest(); }
    void failedVehicleDetails_data() { failureRows("vehicle details"); }
    void failedVehicleDetails() { failedRequest(); }
    void failedBookingTotal_data() { failureRows("booking total"); }
    void failedBookingTotal() { failedRequest(); }
    void failedBook_data() { failureRows("book"); }
    void failedBook() { failedRequest(); }
    void failedModifyBooking_data() { failureRows("modify booking"); }
    void failedModifyBooking() { failedRequest(); }
    void failedDetailsRefresh_data() { failureRows("details refresh"); }
    void failedDetailsRefresh() { failedRequest(); }
    void failedDetailsCancel_data() { failureRows("details cancel"); }
    void failedDetailsCancel() { failedRequest(); }
    void failedAddExisting_data() { failureRows("add existing"); }
    void failedAddExisting() { failedRequest(); }
    void failedModifyRateShop_data() { failureRows("modify rate shop"); }
    void failedModifyRateShop() { failedRequest(); }

    // Screens left while their request is pending, a few per test function.
    void leftBooking_data() { leftRows({"book", "book, other tab", "modify booking"}); }
    void leftBooking() { leftWhilePending(); }
    void leftShopping_data() { leftRows({"booking total", "rate shop"}); }
    void leftShopping() { leftWhilePending(); }
    void leftReservation_data() { leftRows({"details cancel", "add existing"}); }
    void leftReservation() { leftWhilePending(); }

private:
    static void leftRows(const QStringList& screens)
    {
        QTest::addColumn<QString>("screen");
        for (const QString& screen : screens)
            QTest::newRow(qPrintable(screen)) << screen;
    }
    // Back while the request is pending, then its late reply.
    void leftWhilePending()
    {
        QFETCH(QString, screen);
        const QHash<QString, QString> functions{{"book", "book"}, {"book, other tab", "book"}, {"booking total", "total"},
                                                {"rate shop", "rateshop"}, {"details cancel", "cancel"},
                                                {"modify booking", "modify"}, {"add existing", "get"}};
        const QString function = functions.value(screen);
        restartSandbox();
        startApp();
        XmlElement reservation;
        if (screen == "details cancel" || screen == "modify booking")
            reservation = storedReservation();
        const QString number = reservation.attribute("ConfirmationNumber");
        ReservationFlowData* data = screen == "modify booking" ? modifyFlow(reservation) : flow(vehicle());
        QString elsewhere;
        if (screen == "add existing") {
            QString error;
            elsewhere = m_sandbox.bookReservation(kLastName, "MCO", 12, 3, "ICAR", &error);
            QVERIFY2(!elsewhere.isEmpty(), qPrintable(error));
        }
        const int storedBefore = storedRows().size();
        // Longer than the steps from the tap to leaving take on a slow machine.
        const int delay = 3000 * TestSupport::timeScale();
        restartSandbox({"--delay-ms", function + u'=' + QString::number(delay)});

        QPointer<QuorvelView> view;
        if (screen == "rate shop") {
            view = push<QuorvelView>("NewReservationVehicleTypesListView", flow({}));
        } else if (screen == "booking total") {
            view = push<QuorvelView>("NewReservationBookingDetailsView", data);
        } else if (function == "book" || screen == "modify booking") {
            auto* form = push<NewReservationBookingDetailsView>("NewReservationBookingDetailsView", data);
            view = form;
            QTRY_COMPARE_WITH_TIMEOUT(form->currentState(), QStringLiteral("default"), timeout(15000));
            fillDriver(form);
            form->bookClicked();
            QCOMPARE(form->currentState(), QStringLiteral("loading"));
        } else if (screen == "details cancel") {
            auto* details = push<ReservationDetailsView>("ReservationDetailsView", detailsData(reservation));
            view = details;
            QTRY_COMPARE_WITH_TIMEOUT(details->screenState(), QStringLiteral("default"), timeout(15000));
            details->cancelReservation();
            WindowItems::settle(m_window);
            QCOMPARE(alerts().size(), 1);
            alerts().first()->continue_clickHandler();
            WindowItems::settle(m_window);
            // The cover says what it waits for, and the screen takes no second cancel or modify.
            QCOMPARE(details->screenState(), QStringLiteral("loading"));
            QCOMPARE(details->busyText(), ReservationDetailsView::CANCELLING_TEXT);
            details->cancelReservation();
            details->modifyReservation();
            details->toggleDetails();
            WindowItems::settle(m_window);
            QVERIFY(alerts().isEmpty());
            QCOMPARE(m_home->activeView(), details);
            QCOMPARE(details->screenState(), QStringLiteral("loading"));
        } else if (screen == "add existing") {
            auto* add = push<AddExistingReservationView>("AddExistingReservationView", nullptr);
            view = add;
            add->confirmationNumber()->setText(elsewhere);
            add->lastName()->setText(kLastName);
            add->onGoClicked();
        }
        QVERIFY(view);
        const int sent = m_transport->count(function);
        QCOMPARE(sent, 1);

        // The customer leaves (Back, or another tab, whose screen stays while they are away);
        // the reply comes later.
        const bool otherTab = screen == "book, other tab";
        ViewNavigator* shown = m_home;
        if (otherTab) {
            m_run->app->selectTab(3);
            shown = m_run->app->navigatorAt(3);
        } else {
            m_home->popView();
        }
        WindowItems::settle(m_window);
        QCOMPARE(bool(view), otherTab);
        QVERIFY2(m_transport->handled(function) == 0, "the reply came before the customer left");
        QuorvelView* left = shown->activeView();
        const qsizetype length = shown->length();
        if (function == "book") {
            // The booking is not lost: stored, and its number told over the screen they are on.
            QTRY_VERIFY_WITH_TIMEOUT(alerts().size() == 1, delay + timeout(20000));
            const QString content = alerts().first()->property("content").toString();
            QVERIFY2(content.startsWith("Your reservation is confirmed. Your confirmation number is "), qPrintable(content));
            const QList<ReservationRow> rows = storedRows();
            QCOMPARE(rows.size(), storedBefore + 1);
            QVERIFY2(content.contains(rows.last().code), qPrintable(content));
            QCOMPARE(content, LateBookingNotice::bookedMessage(rows.last().code, true));
            QVERIFY(PendingBookings::keys().isEmpty());
            WindowItems::saveScreenshot(m_window, otherTab ? "failure-book-other-tab" : "failure-book-left-pending");
            closeAlerts();
            if (otherTab) {
                // Back on the booking's tab: its first screen, and the booking stored once.
                m_run->app->selectTab(0);
                WindowItems::settle(m_window, 100);
                QTest::qWait(500);
                QCOMPARE(storedRows().size(), storedBefore + 1);
                m_run->app->selectTab(3);
                WindowItems::settle(m_window);
            }
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(m_transport->handled(function), 1, delay + timeout(20000));
            WindowItems::settle(m_window, 100);
            // A cancel or a change is told once over the screen they are on (its texts and the
            // screens shown afterwards: tst_lateoutcomes_sandbox); the others are not told.
            const bool told = screen == "details cancel" || screen == "modify booking";
            QVERIFY2(alerts().size() == (told ? 1 : 0), qPrintable(alertTexts()));
            closeAlerts();
            if (screen == "details cancel")
                QTRY_COMPARE_WITH_TIMEOUT(storedCount(number), 0, timeout(20000));
            else if (screen == "add existing")
                QTRY_COMPARE_WITH_TIMEOUT(storedCount(elsewhere), 1, timeout(20000));
            else
                QCOMPARE(storedRows().size(), storedBefore);
        }
        QCOMPARE(shown->activeView(), left);
        QCOMPARE(shown->length(), length);
        QCOMPARE(m_transport->count(function), 1);
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
    }
};

QTEST_MAIN(TestFailuresSandbox)
#include "tst_failures_sandbox.moc"
