// The booking confirmation against the sandbox service: a reservation booked there is
// fetched by the screen, stored on the device, and reported to both analytics services.

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "../reservations/StoredRows.h"

#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "core/sql/SQLManager.h"
#include "core/user/UserProfileManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/ServiceDates.h"
#include "views/ReservationInfoView.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

// Unlike the tests with scripted replies, this one needs a running sandbox and settings that point
// the app to it, both prepared by initTestCase.
class TestConfirmationSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    // A new, empty directory for each run, so the stored rows counted below can only come from
    // this test. It is deleted together with the test object.
    QTemporaryDir m_dataDir;

    // Returns the query parameters of the hits recorded under one path. It asks the sandbox again
    // on each call, so a polling check sees hits that arrive in the meantime.
    QList<QJsonObject> hits(const QString& path) const
    {
        QList<QJsonObject> out;
        for (const QJsonValue& hit : m_sandbox.analyticsHits())
            if (hit.toObject().value("path").toString() == path)
                out.append(hit.toObject().value("query").toObject());
        return out;
    }

private slots:
    // The order matters: the sandbox must be running before its settings are applied, and the
    // settings are loaded first so that loading cannot replace the values set after it.
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        Settings::load();
        SandboxSettings::apply(m_sandbox);
        Settings::setValue("data_dir", m_dataDir.path());
    }
    // Releases the database while its directory still exists, since m_dataDir is removed only
    // later.
    void cleanupTestCase()
    {
        SQLManager::releaseInstance();
        Settings::reset();
    }

    // Books through the service first, then builds by hand the flow data that the earlier screens
    // would have left, and opens just the confirmation.
    void bookedReservationIsStoredAndReported()
    {
        QString error;
        // Pickup in 20 days for 3 days, which is why the return below is written as day 23.
        const QString number = m_sandbox.bookReservation("Okafor", "MCO", 20, 3, "ICAR", &error);
        QVERIFY2(!number.isEmpty(), qPrintable(error));
        const QString from = SandboxProcess::serviceDateTime(20, 10), to = SandboxProcess::serviceDateTime(23, 10);
        // The booking call yields only a number, but the screen needs a vehicle element. The same
        // place, dates and car type are therefore shopped again.
        const XmlElement shop = m_sandbox
                                    .call("rateshop", {{"brand", "Quorvel"}, {"source", "6I"}, {"pickup_loc", "MCO"},
                                                       {"pickup_datetime", from}, {"return_loc", "MCO"},
                                                       {"return_datetime", to}, {"car_type", "ICAR"}})
                                    .xml();
        const XmlElement vehicle = shop.child("Vehicles").child("Vehicle");
        QVERIFY(!vehicle.isNull());
        XmlElement mco;
        for (const XmlElement& loc : m_sandbox.call("locations", {{"brand", AppConfig::BRAND}}).xml().child("Locs").children("Loc"))
            if (loc.attribute("Code") == "MCO")
                mco = loc;
        QVERIFY(!mco.isNull());

        auto* data = new ReservationFlowData;
        data->setPickUpLocation(mco);
        data->setReturnLocation(mco);
        // Read back from the texts sent to the service, so the screen and the request share the
        // same times.
        data->setPickupDate(ServiceDates::read(from).dateTime);
        data->setReturnDate(ServiceDates::read(to).dateTime);
        data->setVehicle(vehicle);
        data->setConfirmationNumber(number);
        data->setFirstname("Sam");
        // Has to be the name the reservation was booked under, because the screen sends it along
        // with the number when it fetches.
        data->setLastname("Okafor");
        data->setEmail("sam@example.com");
        data->setPhone("407-555-0100");
        data->setSelectedOptionsLength(0);
        data->setApproxTotal("(Approx. Total  $" + vehicle.child("Rate").attribute("Total") + ")");

        // Drops what was recorded before the screen opens; the exact beacon count below relies on
        // this. The profile is cleared as well, since an existing name would keep the driver's
        // details from being copied.
        m_sandbox.clearAnalyticsHits();
        UserProfileManager::clearUserProfile();
        ScreenHarness h;
        auto* view = h.push<ReservationInfoView>(data);
        // The reply comes from a real process, so the limit is generous and scaled for slow
        // machines.
        QTRY_COMPARE_WITH_TIMEOUT(view->currentState(), QStringLiteral("ready"), 20000 * TestSupport::timeScale());

        // Read without polling: once the state is "ready", the row has to be there.
        const QList<ReservationRow> rows = storedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code, number);
        // The row keeps the reservation as XML text, with the Reservation element as its root and
        // not the whole reply.
        const XmlElement stored = XmlElement::parse(rows.first().reservation);
        QCOMPARE(stored.name(), QStringLiteral("Reservation"));
        QCOMPARE(stored.attribute("ConfirmationNumber"), number);
        QCOMPARE(stored.attribute("LName"), QStringLiteral("Okafor"));
        QCOMPARE(stored.attribute("CarType"), QStringLiteral("ICAR"));
        QCOMPARE(UserProfileManager::loadUserProfile().value("lastname").toString(), QStringLiteral("Okafor"));

        // The page view, the event with the vehicle type and the confirmation number, and one
        // page beacon of the confirmation.
        QTRY_VERIFY_WITH_TIMEOUT(hits("/analytics/track").size() >= 2 && !hits("/analytics/beacon").isEmpty(), 10000 * TestSupport::timeScale());
        // The hits may arrive in either order, and there may be more than two, so the loop looks
        // for each kind instead of relying on positions.
        bool pageView = false;
        bool event = false;
        for (const QJsonObject& q : hits("/analytics/track")) {
            if (q.value("t").toString() == "pageview" && q.value("dp").toString() == "Confirmation")
                pageView = true;
            if (q.value("t").toString() == "event" && q.value("ec").toString() == "Confirmation") {
                QCOMPARE(q.value("ea").toString(), vehicle.attribute("Type"));
                QCOMPARE(q.value("el").toString(), number);
                // The value is the whole part of the rate's Total: 136.99 is reported as 136.
                QCOMPARE(q.value("ev").toString(), QString::number(ReservationInfoView::eventValue(vehicle)));
                event = true;
            }
        }
        QVERIFY(pageView && event);
        const QList<QJsonObject> beacons = hits("/analytics/beacon");
        // The wait above ends at the first beacon; this check then rejects a second one recorded
        // by now.
        QCOMPARE(beacons.size(), 1);
        QCOMPARE(beacons.first().value("pageName").toString(), QStringLiteral("qrn-m:reservation:confirmation"));
        QCOMPARE(beacons.first().value("prop1").toString(), QStringLiteral("qrn-m"));
        QVERIFY(!beacons.first().contains("events") && !beacons.first().contains("products"));
        h.saveScreenshot("confirmation-sandbox-160");
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

// The screen is really rendered, so this needs a GUI application, not the guiless main.
QTEST_MAIN(TestConfirmationSandbox)
#include "tst_confirmation_sandbox.moc"
