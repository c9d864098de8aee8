// The reservation operations against the sandbox service: rate shop, options, total, book,
// fetch and store, then a modification of the stored reservation.
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "StoredRows.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ServiceDates.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The sandbox process and the data directory last for the whole run, so the rows written by one
// test are still there for the next. Timeouts are multiplied by TestSupport::timeScale().
class TestReservationFlowE2E : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> sandbox;
    // Holds reservations.db. QTemporaryDir deletes the directory when the test object is
    // destroyed, which is after cleanupTestCase() has released the database manager.
    QTemporaryDir appData;

private slots:
    // The order counts: the sandbox must be running before its settings are applied, and data_dir
    // is set before the old SQLManager is released, so that the next instance finds the new
    // directory. The error list is cleared because the long test ends by requiring it to be empty.
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(sandbox->start(), qPrintable(sandbox->errorString()));
        SandboxSettings::apply(*sandbox);
        Settings::setValue("data_dir", appData.path());
        AuthenticationUtil::setTransport(nullptr);
        SQLManager::releaseInstance();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanupTestCase()
    {
        SQLManager::releaseInstance();
        Settings::reset();
        sandbox.reset();
    }

    void bookFetchStoreModify()
    {
        const XmlElement locations = sandbox->call("locations", {{"brand", "Quorvel"}}).xml();
        const XmlElement location = locations.child("Locs").child("Loc");
        QVERIFY(!location.isNull());
        const QString code = location.attribute("Code");
        // A date relative to today stays in the future whenever the test runs. The time is a full
        // hour, so no seconds can get lost in a date text and upset the exact comparisons further
        // down.
        const QDateTime pickup(QDate::currentDate().addDays(7), QTime(10, 0), Qt::LocalTime);
        const QDateTime dropoff = pickup.addDays(3);

        // Rate shop.
        NewReservationVehicleDetailsPresentor rates;
        rates.loadRates(code, pickup, dropoff, "*");
        // This form of wait relies on the call having set "loading" before it returned; otherwise
        // the wait would end at once on the old state. The same holds for the waits on state
        // below.
        QTRY_VERIFY_WITH_TIMEOUT(rates.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(rates.state() == "default", qPrintable(rates.errorMessage()));
        QVERIFY(!rates.listOfVehicleTypes().isEmpty());
        const VehicleType type = rates.listOfVehicleTypes().first();
        QCOMPARE(type.rentalDays(), 3);
        QVERIFY(!type.message().isEmpty());
        // Compares neighbours in reverse: a later type must not sort before its predecessor. Two
        // types that sort as equal pass.
        for (int i = 1; i < rates.listOfVehicleTypes().size(); ++i)
            QVERIFY(!VehicleTypesManager::sortByTypeName(rates.listOfVehicleTypes().at(i), rates.listOfVehicleTypes().at(i - 1)));
        const XmlElement vehicle = type.firstVehicle();
        const XmlElement rate = vehicle.child("Rate");
        // Lowered before comparing because the value can come in capitals, as in the rate shop
        // reply of the presenter tests.
        QCOMPARE(rate.attribute("CCRequired").toLower(), QStringLiteral("false"));

        // Options for that vehicle.
        ReservationFlowData flow;
        flow.setPickUpLocation(location);
        flow.setReturnLocation(location);
        flow.setPickupDate(pickup);
        flow.setReturnDate(dropoff);
        flow.setVehicle(vehicle);
        NewReservationVehicleDetailsPresentor details;
        details.loadUpgradeOptions(code, ServiceDates::forRateShop(pickup), vehicle.attribute("SIPP"), &flow);
        // Waits on the loaded mark and not on the state, since a successful options reply leaves
        // the state at "loading".
        QTRY_VERIFY_WITH_TIMEOUT(details.upgradeOptionsLoaded(), 15000 * TestSupport::timeScale());
        QVariantList selected;
        // The service may offer no option for this vehicle; the total is then asked for with an
        // empty selection.
        if (!details.listOfUpgradeOptions().isEmpty()) {
            const XmlElement option = details.listOfUpgradeOptions().first();
            selected.append(QVariantMap{{"type", option.attribute("Type")}, {"code", option.attribute("Code")}});
        }

        // Total with the chosen option.
        NewReservationVehicleDetailsPresentor booking;
        // InetID and TransactionID come from the rate shop above and tie the total to the rate
        // quoted there.
        booking.getTotalCharges(selected, rate.attribute("InetID"), code, pickup, code, dropoff, vehicle.attribute("SIPP"),
                                rate.attribute("TransactionID"));
        QTRY_VERIFY_WITH_TIMEOUT(booking.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(booking.state() == "default", qPrintable(booking.errorMessage()));
        QVERIFY(!booking.totalChargesXML().child("TotalCharges").child("Rate").attribute("EstimatedTotal").isEmpty());

        // Book (with the opt-in).
        ReservationFlowData record;
        // Brings over the locations, dates and vehicle; the customer's fields are then added to
        // the copy, not to flow.
        record.copyAll(&flow);
        // The accented letter and the apostrophe test the escaping in the request. The last name
        // must match again when the reservation is fetched.
        record.setFirstname("Renée");
        record.setLastname("O'Hara");
        record.setEmail("renee@mail.example");
        record.setPhone("407-555-0100");
        record.setVelmora("");
        record.setAction("Subscribe");
        booking.makeReservation(&record);
        QTRY_VERIFY_WITH_TIMEOUT(booking.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(booking.state() == "ready", qPrintable(booking.errorMessage()));
        const QString confirmation = booking.confirmationNumber();
        QVERIFY(!confirmation.isEmpty());

        // Fetch and store, as the confirmation screen does.
        AddExistingReservationViewPresentor store;
        store.addExistingReservation(confirmation, "O'Hara");
        QTRY_VERIFY_WITH_TIMEOUT(store.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(store.state() == "ready", qPrintable(store.errorMessage()));
        QCOMPARE(store.readyMessage(), QStringLiteral("Reservation was sucessfully loaded!"));
        QVERIFY(QFileInfo::exists(appData.filePath("reservations.db")));
        QList<ReservationRow> rows = storedRows();
        // One row in all: booking added none by itself, and the fetch added one.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().code, confirmation);
        const XmlElement stored = XmlElement::parse(rows.first().reservation);
        QCOMPARE(stored.attribute("ConfirmationNumber"), confirmation);
        QCOMPARE(stored.attribute("CarType"), vehicle.attribute("SIPP"));
        // Compared as date-times, because the service's date text need not be written like ours.
        QCOMPARE(ServiceDates::read(stored.attribute("PkupDate")).dateTime, pickup);
        QCOMPARE(ServiceDates::read(stored.attribute("RetDate")).dateTime, dropoff);

        // Modify: a rate shop for the stored reservation, another vehicle, new dates.
        const QDateTime newPickup = pickup.addDays(1);
        const QDateTime newReturn = dropoff.addDays(2);
        NewReservationVehicleDetailsPresentor modify;
        // The last two arguments name the existing reservation, which makes this a rate shop for a
        // modification.
        modify.loadRates(code, newPickup, newReturn, "*", code, "", "", "", confirmation, stored.attribute("LName"));
        QTRY_VERIFY_WITH_TIMEOUT(modify.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(modify.state() == "default", qPrintable(modify.errorMessage()));
        const VehicleTypeList types = modify.listOfVehicleTypes();
        // A second type makes the change of car visible. With a single type the car may stay the
        // same, and the new dates alone show the modification.
        const VehicleType other = types.size() > 1 ? types.at(1) : types.first();
        const XmlElement newVehicle = other.firstVehicle();
        const XmlElement newRate = newVehicle.child("Rate");
        XmlElement edited = stored.copy();
        edited.setAttribute("CarType", newVehicle.attribute("SIPP"));
        edited.setAttribute("Make", newVehicle.attribute("Make"));
        edited.setAttribute("Model", newVehicle.attribute("Model"));
        edited.setAttribute("PkupDate", ServiceDates::forReservation(newPickup));
        edited.setAttribute("RetDate", ServiceDates::forReservation(newReturn));
        // The identifiers must be those of the new rate shop; the ones used for booking belong to
        // the old rate.
        modify.modifyReservation(edited, newRate.attribute("InetID"), newRate.attribute("TransactionID"));
        QTRY_VERIFY_WITH_TIMEOUT(modify.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(modify.state() == "ready", qPrintable(modify.errorMessage()));
        QCOMPARE(modify.readyMessage(), QStringLiteral("Your reservation has been modified."));

        rows = storedRows();
        // Still one row: a modification rewrites the stored row and doesn't insert another.
        QCOMPARE(rows.size(), 1);
        const XmlElement updated = XmlElement::parse(rows.first().reservation);
        QCOMPARE(updated.attribute("CarType"), newVehicle.attribute("SIPP"));
        QCOMPARE(ServiceDates::read(updated.attribute("PkupDate")).dateTime, newPickup);

        // The service holds the modification too.
        AddExistingReservationViewPresentor refetch;
        // Fetching also stores, so this leaves a second row with the same code behind.
        refetch.addExistingReservation(confirmation, "O'Hara");
        QTRY_VERIFY_WITH_TIMEOUT(refetch.state() != "loading", 15000 * TestSupport::timeScale());
        QCOMPARE(refetch.state(), QStringLiteral("ready"));
        QCOMPARE(refetch.currentAddedReservationXml().attribute("CarType"), newVehicle.attribute("SIPP"));
        QCOMPARE(ServiceDates::read(refetch.currentAddedReservationXml().attribute("RetDate")).dateTime, newReturn);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void refusedFetchStoresNothing()
    {
        // Rows of the earlier test may be present, so the count is compared with its value before
        // the fetch and not with zero.
        const int before = int(storedRows().size());
        AddExistingReservationViewPresentor store;
        store.addExistingReservation("NOSUCH1", "Nobody");
        QTRY_VERIFY_WITH_TIMEOUT(store.state() != "loading", 15000 * TestSupport::timeScale());
        QCOMPARE(store.state(), QStringLiteral("error"));
        QVERIFY(!store.errorMessage().isEmpty());
        QCOMPARE(int(storedRows().size()), before);
    }
};

QTEST_GUILESS_MAIN(TestReservationFlowE2E)
#include "tst_reservationflow_e2e.moc"
