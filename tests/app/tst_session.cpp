#include "AppHarness.h"
#include "TestSupport.h"

#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/user/PendingBookings.h"
#include "core/web/StaticLoader.h"
#include "events/NewReservationEvent.h"
#include "platform/foundation/Device.h"
#include "viewpresentors/ReservationReplies.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cmath>

namespace {

// Session length in milliseconds for most tests, short enough to wait for a real expiry.
constexpr int kTimeout = 300;

// Null when no alert is open, when there are several, or when the one is of another type. Waiting
// for a non-null result therefore waits for exactly one alert.
CustomAlertPopUp* onlyAlert(const AppHarness& h)
{
    const QList<QQuickItem*> alerts = h.openAlerts();
    return alerts.size() == 1 ? qobject_cast<CustomAlertPopUp*>(alerts.first()) : nullptr;
}

// A failed QVERIFY leaves only this helper: the failure is recorded, but the calling test goes on.
void start(QuorvelView* from) { QVERIFY(NewReservationEvent::raise(from, NewReservationEvent::NEW_RESERVATION_STARTED)); }

// The service's version is known before the application is built.
AppHarness::Options withServiceVersion(const std::optional<QString>& version)
{
    // The script runs later, inside the harness constructor, so it captures the version by value.
    // Without a version it registers no reply, and the application starts with the service's
    // version unknown.
    AppHarness::Options o;
    o.script = [version](FakeServiceTransport& fake) {
        if (!version)
            return;
        fake.reply(QStringLiteral("getmobileappversion"), QStringLiteral("<Response status=\"ok\" Version=\"%1\"/>").arg(*version));
        // The reply is registered before this load asks for it. The answer arrives through the
        // event loop, so the script waits until the version is stored before it lets the
        // construction go on.
        StaticLoader::loadAllLocations();
        QTRY_VERIFY(StaticLoader::sitecoreAppVersion().has_value());
        fake.clear();
    };
    return o;
}

} // namespace

class TestSession : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test, so a test that sets another length does not pass it on to the next.
    void init() { TestTabProject::setReservationTimeoutForTests(kTimeout); }

    void sessionLength()
    {
        QCOMPARE(TestTabProject::NEW_RESERVATION_TIMEOUT, 720000);
        // Zero removes the override from init, so the timer gets the real length of 720,000 ms,
        // which is 12 minutes. The test only reads the interval and does not wait for it.
        TestTabProject::setReservationTimeoutForTests(0);
        AppHarness h;
        start(h.app->activeView());
        QVERIFY(h.app->reservationTimer());
        QCOMPARE(h.app->reservationTimer()->interval(), 720000);
        QVERIFY(h.app->reservationTimer()->isSingleShot());
        QVERIFY(h.app->reservationTimer()->isActive());
    }

    // The timer fires over each booking step: the alert, and on closing it the step goes back
    // by its own count.
    void timeoutOnBookingStep_data()
    {
        QTest::addColumn<int>("screensBelow"); // between the tab's first screen and the step
        QTest::addColumn<int>("popCount");
        QTest::addColumn<int>("lengthAfter");
        // The stack holds the tab's first screen, the screens below and the step, and the count is
        // taken off that. Here 1 + 1 + 1 = 3 screens less 1 leaves 2; the last row has 1 + 3 + 1 =
        // 5 less 4, which leaves 1.
        QTest::newRow("rate-shop list") << 1 << 1 << 2;
        QTest::newRow("vehicle details") << 2 << 3 << 1;
        QTest::newRow("booking details") << 3 << 4 << 1;
    }
    void timeoutOnBookingStep()
    {
        QFETCH(int, screensBelow);
        QFETCH(int, popCount);
        QFETCH(int, lengthAfter);
        AppHarness h;
        // Both numbers appear in the alert's text, so they are stored before the timer can fire.
        Settings::setValue(QStringLiteral("reservations_phone_domestic"), QStringLiteral("1-800-555-0101"));
        Settings::setValue(QStringLiteral("reservations_phone_international"), QStringLiteral("+1-202-555-0177"));
        for (int i = 0; i < screensBelow; ++i)
            h.push(0, AppHarness::layout("PlainView"));
        QuorvelView* step = h.push(0, AppHarness::layout("StepView"), popCount);
        start(step);
        QVERIFY(h.openAlerts().isEmpty());
        QTRY_VERIFY(onlyAlert(h));
        // The application gives up its timer on expiry, not when the alert is closed.
        QVERIFY(!h.app->reservationTimer());
        CustomAlertPopUp* alert = onlyAlert(h);
        QCOMPARE(alert->title(), QStringLiteral("Reservation timeout"));
        QCOMPARE(alert->content(),
                 QStringLiteral("We are sorry, but your rate shop is no longer valid. We apologize for any inconvenience "
                                "this has caused. Please try again.\n\nNeed help with a reservation?\nCall 1-800-555-0101 "
                                "within the United States or Canada or +1-202-555-0177 outside the United States and "
                                "Canada."));
        QCOMPARE(alert->currentState(), CustomAlertPopUp::ONE_BUTTON);
        // The whole text is shown without scrolling.
        QCOMPARE(alert->fontNumber(), 16.0);
        QQuickItem* scroller = h.find(QStringLiteral("contentScroller"));
        QVERIFY(scroller);
        // Content no taller than its scroller means there is nothing to scroll; on failure both
        // heights are printed.
        QVERIFY2(scroller->property("contentHeight").toReal() <= scroller->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(scroller->property("contentHeight").toReal()).arg(scroller->height())));
        // With the alert still open nothing has been popped: the step goes back only on closing.
        QCOMPARE(StepView::returns, 0);
        QCOMPARE(h.tab(0)->length(), screensBelow + 2);
        // One row is enough for the picture; only the booking details have a count of 4.
        if (popCount == 4)
            h.saveScreenshot(QStringLiteral("reservation_timeout_alert"));
        alert->continue_clickHandler();
        h.settle();
        QCOMPARE(StepView::returns, 1);
        QCOMPARE(h.tab(0)->length(), lengthAfter);
        QVERIFY(h.openAlerts().isEmpty());
    }

    // Over a screen that is not a booking step, and over another tab, the expiry passes
    // unnoticed, and the session is over.
    void timeoutOutsideBookingSteps()
    {
        AppHarness h;
        // A device position: without one, Find Me opens its no-position alert.
        FakePositionSource::last->deliver(28.4312, -81.3081);
        QuorvelView* step = h.push(0, AppHarness::layout("StepView"));
        start(step);
        // The session was started from the step, but this screen covers it when the timer fires.
        // What counts is the screen shown at expiry, not the one that raised the event.
        h.push(0, AppHarness::layout("PlainView"));
        QTRY_VERIFY(!h.app->reservationTimer());
        // The timer is already gone here; the extra wait gives a wrongly opened alert time to
        // appear.
        h.settle(50);
        QVERIFY(h.openAlerts().isEmpty());

        // Uncovers the step again, so the second half starts its session from a booking step and
        // then hides it by changing the tab.
        h.tab(0)->popView();
        h.settle();
        start(h.tab(0)->activeView());
        h.app->setSelectedIndex(1);
        h.settle();
        QVERIFY(h.app->reservationTimer()); // a change of tab does not stop it
        QTRY_VERIFY(!h.app->reservationTimer());
        h.settle(50);
        QVERIFY(h.openAlerts().isEmpty());
        QCOMPARE(StepView::returns, 0);
    }

    // The back key while the alert is open makes the vehicle details the shown screen; closing
    // the alert then sends them back by their count.
    void backKeyWhileTimeoutAlertOpen()
    {
        AppHarness h;
        h.push(0, AppHarness::layout("PlainView"));                // search form
        h.push(0, AppHarness::layout("PlainView"));                // rate-shop list
        h.push(0, AppHarness::layout("StepView"), 3);              // vehicle details
        QuorvelView* booking = h.push(0, AppHarness::layout("StepView"), 4);
        start(booking);
        QTRY_VERIFY(onlyAlert(h));
        // The stack goes from 5 screens to 4 while the alert stays open above it.
        QVERIFY(h.keyUp(Qt::Key_Back));
        QCOMPARE(h.tab(0)->length(), 4);
        CustomAlertPopUp* alert = onlyAlert(h);
        QVERIFY(alert);
        alert->continue_clickHandler();
        // The step is looked up on closing, not at expiry: the vehicle details' count of 3 takes
        // the 4 screens to 1. The booking details, with their count of 4, are already gone.
        h.settle();
        QCOMPARE(StepView::returns, 1);
        QCOMPARE(h.tab(0)->length(), 1);
    }

    // A second rate shop replaces the running timer: the expiry comes a full session after it.
    void secondStartRestartsTheSession()
    {
        TestTabProject::setReservationTimeoutForTests(600);
        AppHarness h;
        QuorvelView* step = h.push(0, AppHarness::layout("StepView"));
        QElapsedTimer clock;
        clock.start();
        start(step);
        QPointer<QTimer> first = h.app->reservationTimer();
        QTest::qWait(200);
        // Read before the second start, so that its timer cannot have begun earlier.
        const qint64 second = clock.elapsed();
        start(step);
        QVERIFY(h.app->reservationTimer() != first.data());
        h.settle();
        QVERIFY(first.isNull());
        QTRY_VERIFY_WITH_TIMEOUT(onlyAlert(h), TestSupport::replyLimitMs());
        // (less the 5% by which a coarse timer may fire early)
        QVERIFY2(clock.elapsed() >= second + 570, qPrintable(QString::number(clock.elapsed() - second)));
        onlyAlert(h)->continue_clickHandler();
        h.settle();
        QCOMPARE(StepView::returns, 1);
    }

    // "newReservationCompleted" (the search form shown, a new booking made) stops the session;
    // with no session it does nothing. Going to the background does not stop it.
    void completedStopsTheSession()
    {
        AppHarness h;
        QuorvelView* step = h.push(0, AppHarness::layout("StepView"));
        // The event is still handled when no session is running.
        QVERIFY(NewReservationEvent::raise(step, NewReservationEvent::NEW_RESERVATION_COMPLETED));
        QVERIFY(!h.app->reservationTimer());
        start(step);
        h.app->onAppDeactivate();
        QVERIFY(h.app->reservationTimer());
        h.app->onAppActivated();
        QVERIFY(NewReservationEvent::raise(step, NewReservationEvent::NEW_RESERVATION_COMPLETED));
        QVERIFY(!h.app->reservationTimer());
        // 450 ms is longer than the whole 300 ms session, so a timer that had survived would have
        // opened its alert by now.
        h.settle(kTimeout + 150);
        QVERIFY(h.openAlerts().isEmpty());
        QCOMPARE(StepView::returns, 0);
    }

    // Bookings left in flight by an earlier run: one alert at start, however many there are;
    // closed, they are forgotten (the next start says nothing, tst_pendingbooking_sandbox).
    // None: no alert.
    void pendingBookingsToldAtStart_data()
    {
        QTest::addColumn<int>("pending");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    void pendingBookingsToldAtStart()
    {
        QFETCH(int, pending);
        AppHarness::Options o;
        o.script = [pending](FakeServiceTransport&) {
            for (int i = 0; i < pending; ++i)
                PendingBookings::add();
        };
        AppHarness h(o);
        QCOMPARE(PendingBookings::keys().size(), pending);
        QCOMPARE(h.openAlerts().size(), pending > 0 ? 1 : 0);
        if (pending == 0)
            return;
        CustomAlertPopUp* alert = onlyAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->content(), ReservationReplies::bookPendingAtStartMessage());
        QVERIFY(alert->content().contains(Settings::value(QStringLiteral("reservations_phone_domestic"))));
        h.saveScreenshot(QStringLiteral("app_pending_booking_start"));
        // Still recorded while the alert is open: a run that ends now tells it again.
        QCOMPARE(PendingBookings::keys().size(), pending);
        QVERIFY(h.tap(QStringLiteral("okayButton")));
        h.settle();
        QVERIFY(h.openAlerts().isEmpty());
        QVERIFY(PendingBookings::keys().isEmpty());
    }

    void versionNumber_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<double>("number"); // NaN: not a number
        const double nan = std::nan("");
        // The rows fit a number read from the last two characters: "1.0.12" gives "12", while
        // "1.0.5" gives ".5" and so 0.5. Blanks around the digits are ignored, and empty or blank
        // text counts as 0.
        QTest::newRow("two digits") << "1.0.12" << 12.0;
        QTest::newRow("point and digit") << "1.0.5" << 0.5;
        QTest::newRow("digit and point") << "1.0.1." << 1.0;
        QTest::newRow("zero") << "1.3.0" << 0.0;
        QTest::newRow("one character") << "7" << 7.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blank and digit") << "1. 7" << 7.0;
        QTest::newRow("blanks only") << "1.  " << 0.0;
        QTest::newRow("minus") << "1.-1" << -1.0;
        QTest::newRow("letters") << "1.0.ab" << nan;
        QTest::newRow("digit and letter") << "1.0.1a" << nan;
        QTest::newRow("exponent without digits") << "1.1e" << nan;
    }
    void versionNumber()
    {
        QFETCH(QString, version);
        QFETCH(double, number);
        const double got = TestTabProject::versionNumber(version);
        // NaN equals no number, itself included, so it is tested for by kind.
        if (std::isnan(number))
            QVERIFY2(std::isnan(got), qPrintable(QString::number(got)));
        else
            QCOMPARE(got, number);
    }

    // The start-up version check: the alert only for an outdated app, whose closing ends the
    // application; the text by platform.
    void startUpVersionCheck_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("service"); // null: the reply has not arrived
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("outdated");
        QTest::newRow("outdated") << "1.0.12" << "1.0.13" << "Android 14" << true;
        QTest::newRow("equal") << "1.0.12" << "1.0.12" << "Android 14" << false;
        QTest::newRow("newer") << "1.0.13" << "1.0.12" << "Android 14" << false;
        // The endings are compared as numbers: ".9" is 0.9, which is below 10, so the alert is
        // expected.
        QTest::newRow("point nine against ten") << "2.0.9" << "1.9.10" << "Android 14" << true;
        // Here 10 stands against ".0", which is 0, so the app does not count as older.
        QTest::newRow("ten against zero") << "1.2.10" << "1.3.0" << "Android 14" << false;
        QTest::newRow("point five against ten") << "1.0.5" << "1.0.10" << "Android 14" << true;
        // An empty version counts as 0, and 12 is not below 0.
        QTest::newRow("service empty") << "1.0.12" << "" << "Android 14" << false;
        // "x1" gives NaN, and a comparison with NaN is false, so no alert opens. The next row has
        // the NaN on the app's side, with the same result.
        QTest::newRow("service not a number") << "1.0.12" << "1.0.x1" << "Android 14" << false;
        QTest::newRow("app not a number") << "1.0.b2" << "1.0.13" << "Android 14" << false;
        QTest::newRow("unknown") << "1.0.12" << QString() << "Android 14" << false;
        QTest::newRow("outdated on iOS") << "1.0.12" << "1.0.13" << "iPhone OS 17" << true;
        QTest::newRow("outdated on the desktop") << "1.0.12" << "1.0.13" << "Windows 11" << true;
    }
    void startUpVersionCheck()
    {
        QFETCH(QString, app);
        QFETCH(QString, service);
        QFETCH(QString, os);
        QFETCH(bool, outdated);
        // Stored before the harness is built, because the check reads it during start-up.
        Settings::setValue(QStringLiteral("app_version"), app);
        // Only a null string means that no reply came; the empty string of the "service empty" row
        // is not null and is sent as a version.
        AppHarness::Options o = withServiceVersion(service.isNull() ? std::nullopt : std::optional<QString>(service));
        o.os = os;
        AppHarness h(o);
        QList<int> exits;
        // Records the exit code in place of ending the process, which would take the test program
        // with it.
        Device::setExitHandler([&exits](int code) { exits << code; });
        h.settle(50);
        if (!outdated) {
            QVERIFY(h.openAlerts().isEmpty());
            return;
        }
        CustomAlertPopUp* alert = onlyAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString());
        // Every system text that does not start with "iPhone" gets the Google Play wording, the
        // desktop row included.
        const QString store = os.startsWith(QLatin1String("iPhone")) ? QStringLiteral("Apple Store") : QStringLiteral("Google Play Store");
        QCOMPARE(alert->content(), QStringLiteral("You are using an old version of our app. In order to continue, please "
                                                  "update to the latest version in the ")
                                       + store + u'.');
        QCOMPARE(alert->currentState(), CustomAlertPopUp::ONE_BUTTON);
        if (os.startsWith(QLatin1String("Android")))
            h.saveScreenshot(QStringLiteral("outdated_version_alert"));
        // Opening the alert does not end the application; closing it does, once and with code 0.
        QVERIFY(exits.isEmpty());
        alert->continue_clickHandler();
        h.settle();
        QCOMPARE(exits, QList<int>({0}));
    }

    // A version that arrives after creationComplete shows nothing at start-up.
    void versionArrivingLaterShowsNothing()
    {
        Settings::setValue(QStringLiteral("app_version"), QStringLiteral("1.0.12"));
        AppHarness h;
        // No reply was scripted, so the start-up request is still waiting at the fake and can be
        // answered by hand.
        QCOMPARE(h.fake->heldCount(QStringLiteral("getmobileappversion")), 1);
        QVERIFY(h.fake->deliverHeld(QStringLiteral("getmobileappversion"), QStringLiteral("<Response status=\"ok\" Version=\"1.0.99\"/>")));
        // Waits until the late version is stored. 99 is above the app's 12, so the same version
        // known at start-up would have opened the alert.
        QTRY_COMPARE(StaticLoader::sitecoreAppVersion().value_or(QString()), QStringLiteral("1.0.99"));
        h.settle(50);
        QVERIFY(h.openAlerts().isEmpty());
    }
};

QTEST_MAIN(TestSession)
#include "tst_session.moc"
