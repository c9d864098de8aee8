#include "AppHarness.h"
#include "TestSupport.h"

#include "core/app/GeolocationManager.h"
#include "platform/foundation/RequestGate.h"

#include <QtTest>

namespace {

constexpr int kDelay = 300;

// Listening: a new position reaches the manager.
bool listening(double latitude)
{
    // Pass a latitude not used before, since a value the manager already holds would compare equal
    // even if this delivery were ignored.
    FakePositionSource::last->deliver(latitude, 8.5);
    return GeolocationManager::latitude() == latitude;
}

} // namespace

class TestServices : public QObject {
    Q_OBJECT
private slots:
    // The delay is static, so it is set again before each test.
    void init() { TestTabProject::setGeolocationStopDelayForTests(kDelay); }

    void backgroundShorterThanTheDelay()
    {
        AppHarness h;
        QVERIFY(listening(47.1));
        h.app->onAppDeactivate();
        QVERIFY(h.app->lastId() >= 0);
        h.settle(kDelay / 3);
        h.app->onAppActivated();
        QCOMPARE(h.app->lastId(), -1);
        // Waits past the moment when a stop that was still pending would have fired.
        h.settle(kDelay + 150);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        QVERIFY(listening(47.2));
    }

    void backgroundLongerThanTheDelay()
    {
        AppHarness h;
        h.app->onAppDeactivate();
        QTRY_COMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::PARKED_INTERVAL_MS);
        QCOMPARE(h.app->lastId(), -1);
        QVERIFY(!listening(47.3));
        const int starts = FakePositionSource::last->starts;
        h.app->onAppActivated();
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        QCOMPARE(FakePositionSource::last->starts, starts + 1);
        QVERIFY(listening(47.4));
    }

    // Two deactivations in a row, then a return within the delay of the second: no stop
    // of the first is left to fire.
    void twoDeactivationsInARow()
    {
        AppHarness h;
        h.app->onAppDeactivate();
        h.settle(kDelay * 2 / 3);
        h.app->onAppDeactivate();
        // Now 350 ms after the first deactivation but only 150 ms after the second, so a stop due
        // from the first would already show.
        h.settle(kDelay / 2);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        h.app->onAppActivated();
        h.settle(kDelay + 150);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        QVERIFY(listening(47.5));
    }

    // The real delay is 2,500 ms.
    void stopsAfterTwoAndAHalfSeconds()
    {
        // Zero brings back the built-in delay.
        TestTabProject::setGeolocationStopDelayForTests(0);
        QCOMPARE(TestTabProject::geolocationStopDelay(), 2500);
        AppHarness h;
        h.app->onAppDeactivate();
        h.settle(2200);
        QVERIFY(listening(47.6));
        QTRY_COMPARE_WITH_TIMEOUT(FakePositionSource::last->updateInterval(), GeolocationManager::PARKED_INTERVAL_MS, 1500 * TestSupport::timeScale());
    }

    // The start's location updates wait, as its requests do, for the first frame.
    void locationWaitsForTheFirstFrame()
    {
        RequestGate::hold();
        auto open = qScopeGuard([] { RequestGate::release(); });
        FakePositionSource::last = nullptr;
        AppHarness h;
        QVERIFY(!GeolocationManager::isEnabled());
        RequestGate::release();
        QVERIFY(FakePositionSource::last);
        QCOMPARE(FakePositionSource::last->starts, 1);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        QVERIFY(listening(48.1));
    }

    // A stop that comes before that frame leaves the updates parked, as it would have had
    // they started with the application; the frame then starts nothing more.
    void stopBeforeTheFirstFrame()
    {
        RequestGate::hold();
        auto open = qScopeGuard([] { RequestGate::release(); });
        FakePositionSource::last = nullptr;
        AppHarness h;
        h.app->onAppDeactivate();
        QTRY_VERIFY(FakePositionSource::last);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::PARKED_INTERVAL_MS);
        RequestGate::release();
        QCOMPARE(FakePositionSource::last->starts, 1);
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::PARKED_INTERVAL_MS);
        QVERIFY(!listening(48.2));
        h.app->onAppActivated();
        QCOMPARE(FakePositionSource::last->updateInterval(), GeolocationManager::SEARCHING_INTERVAL_MS);
        QVERIFY(listening(48.3));
    }

    // The version and the location list are asked for once per run, whatever the
    // application's comings and goings.
    void startUpRequestsOncePerRun()
    {
        AppHarness h;
        for (int i = 0; i < 3; ++i) {
            h.app->onAppDeactivate();
            // The middle round stays away for 400 ms, longer than the 300 ms delay; the others
            // return before the stop.
            h.settle(i == 1 ? kDelay + 100 : 10);
            h.app->onAppActivated();
        }
        h.settle(kDelay + 100);
        QCOMPARE(h.fake->count(QStringLiteral("getmobileappversion")), 1);
        QCOMPARE(h.fake->count(QStringLiteral("locations")), 1);
    }
};

QTEST_MAIN(TestServices)
#include "tst_services.moc"
