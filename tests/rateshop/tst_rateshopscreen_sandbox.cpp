// The rate-shop screen against the sandbox service: the list of a real rate shop, the rate
// details of a row, and a tap handing the vehicle on; the analytics hits reach the sandbox.
#include "RateShopTestSupport.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/MyReservationsItemRenderer.h"
#include "utils/AuthenticationUtil.h"
#include "views/NewReservationVehicleTypesListView.h"

#include <QJsonObject>
#include <QtTest>
#include <memory>

using View = NewReservationVehicleTypesListView;

// Drives the rate-shop view from load to vehicle selection against a running sandbox process, then
// polls that process for the analytics hits the session produced. Qt Test runs initTestCase first,
// which fills the sandbox and location members that the test slot depends on, and cleanupTestCase
// last.
class TestRateShopScreenSandbox : public QObject {
    Q_OBJECT
    std::unique_ptr<SandboxProcess> m_sandbox;
    XmlElement m_location;

private slots:
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), qPrintable(m_sandbox->errorString()));
        SandboxSettings::apply(*m_sandbox);
        AuthenticationUtil::setTransport(nullptr);
        const XmlElement locations = m_sandbox->call("locations", {{"brand", "Quorvel"}}).xml();
        // The loop does not break, so the last match would win. With no match the location stays
        // null, the check below fails, and Qt Test skips the test slot.
        for (const XmlElement& loc : locations.child("Locs").children("Loc"))
            if (loc.attribute("Code") == "MCO")
                m_location = loc;
        QVERIFY(!m_location.isNull());
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanupTestCase()
    {
        Settings::reset();
        m_sandbox.reset();
    }

    void listOfARealRateShop()
    {
        ScreenHarness h;
        auto* data = new ReservationFlowData;
        data->setPickUpLocation(m_location);
        // Dates are relative to today, so the pickup stays in the future whenever the test runs.
        // Returning three days later at the same local time is what makes rentalDays() 3 below.
        const QDateTime pickup(QDate::currentDate().addDays(10), QTime(10, 0), Qt::LocalTime);
        data->setPickupDate(pickup);
        data->setReturnDate(pickup.addDays(3));
        h.push("PlaceholderTabView");
        auto* view = h.push<View>(data);
        QVERIFY(view);
        // Leaving "loading" for whatever state ends the wait; the next comparison then tells a
        // loaded list from a failed one.
        QTRY_VERIFY_WITH_TIMEOUT(view->state() != "loading", 15000 * TestSupport::timeScale());
        QCOMPARE(view->state(), QString("default"));
        const VehicleTypeList types = view->listOfVehicleTypes();
        QVERIFY(types.size() > 3);
        // Sorted by whole lowest price, then whole highest price.
        for (int i = 1; i < types.size(); ++i) {
            QVERIFY(types.at(i - 1).lowerPrice() <= types.at(i).lowerPrice());
            // The highest price matters only on a tie: 40-60, 40-75, 52-55 passes, although 75 is
            // followed by 55.
            if (types.at(i - 1).lowerPrice() == types.at(i).lowerPrice())
                QVERIFY(types.at(i - 1).higherPrice() <= types.at(i).higherPrice());
        }
        for (const VehicleType& type : types) {
            QCOMPARE(type.rentalDays(), 3);
            QVERIFY(!type.message().isEmpty());
        }
        h.settle();

        // Fold out the first row: its rate text and totals come from the sandbox's rate.
        auto* list = h.find<QQuickItem>("vehicleTypesList");
        QVERIFY(list);
        auto* content = list->property("contentItem").value<QQuickItem*>();
        // Child item order need not match the order on screen, so the top row is the one with the
        // smallest y.
        MyReservationsItemRenderer* first = nullptr;
        for (QQuickItem* child : content->childItems())
            if (auto* row = qobject_cast<MyReservationsItemRenderer*>(child))
                if (!first || row->y() < first->y())
                    first = row;
        QVERIFY(first);
        QCOMPARE(first->title(), types.first().name());
        first->showDetails();
        QTRY_VERIFY(view->listeningForSelection());
        h.settle(50);
        QVERIFY(!first->rateText().isEmpty());
        QVERIFY(!first->totalRows().isEmpty());
        h.saveScreenshot("rateshop_sandbox_expanded_160");

        ReservationFlowData* next = nullptr;
        QObject::connect(view, &View::vehicleTypeChosen, view, [&](ReservationFlowData* d) {
            next = d;
            // Takes a reference so the data can still be inspected after the signal handler
            // returns; the release() further down balances it.
            next->retain();
        });
        view->selectIndex(0);
        // There is no wait here: the signal has to be emitted before selectIndex() returns.
        QVERIFY(next);
        QCOMPARE(next->vehicle().attribute("Type"), types.first().name());
        QVERIFY(!next->vehicle().child("Rate").attribute("InetID").isEmpty());
        QCOMPARE(next->pickUpLocation().attribute("Code"), QString("MCO"));
        UncaughtErrorReporter::instance()->clear();
        next->release();

        // The page view and the two beacons reached the sandbox.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The lambda is part of the polled expression, so both tallies restart on each
                // attempt and no hit is counted twice.
                int beacons = 0;
                bool pageView = false;
                for (const QJsonValue& hit : m_sandbox->analyticsHits()) {
                    const QJsonObject o = hit.toObject();
                    const QString path = o.value("path").toString();
                    const QString raw = o.value("rawQuery").toString();
                    // The query is matched still percent-encoded, with %3A for the colon. A hit
                    // containing both markers counts once.
                    if (path == "/analytics/beacon" && (raw.contains("reservation%3Arateshop") || raw.contains("prodview")))
                        ++beacons;
                    // A space may be encoded as %20 or +, so both forms are accepted.
                    if (path == "/analytics/track" && (raw.contains("Vehicle%20Details") || raw.contains("Vehicle+Details")))
                        pageView = true;
                }
                return beacons >= 2 && pageView;
            }(),
            10000 * TestSupport::timeScale());
    }
};

// Supplies main(). The moc include after it is needed because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestRateShopScreenSandbox)
#include "tst_rateshopscreen_sandbox.moc"
