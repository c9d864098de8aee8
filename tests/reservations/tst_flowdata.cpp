/*
 * Checks the keyed record that reservation screens pass on: when a key counts as present, what a
 * partial copy takes along, and that setters and getters agree. The tests build their own records
 * and share no state, so they don't depend on run order. Nothing is sent or stored, so no test
 * waits for an outcome.
 */
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "vehicleTypes/VehicleTypesManager.h"

#include <QtTest>

class TestFlowData : public QObject {
    Q_OBJECT
private slots:
    void absentDiffersFromEmpty()
    {
        ReservationFlowData flow;
        flow.setPromoCode("");
        flow.setCdNumber("");
        flow.setVelmora("");
        QVERIFY(!flow.has(ReservationFlowData::PROMO_CODE));
        QVERIFY(!flow.has(ReservationFlowData::CD_NUMBER));
        // The search form's loyalty number is handed on even when empty.
        QVERIFY(flow.hasVelmora());
        QCOMPARE(flow.velmora(), QString());
        // A real value goes in first, so the empty string is seen to remove it: after "SUMMER"
        // then "", has() is false again.
        flow.setPromoCode("SUMMER");
        QCOMPARE(flow.promoCode(), QStringLiteral("SUMMER"));
        flow.setPromoCode("");
        QVERIFY(!flow.has(ReservationFlowData::PROMO_CODE));

        // The search form follows another rule than the flow record: an empty promo code counts as
        // present, and only a key that was not set is absent.
        SearchFormData form;
        form.setPromoCode("");
        QVERIFY(form.has(SearchFormData::PROMO_CODE));
        QVERIFY(!form.has(SearchFormData::CD_NUMBER));
    }

    void confirmationDataLeavesOutModifyKeys()
    {
        ReservationFlowData booking;
        booking.setPickUpLocation(XmlElement::parse("<Loc Code=\"MCO\"/>"));
        booking.setVelmora("V1");
        booking.setReservation(XmlElement::parse("<Reservation/>"));
        booking.setFirstname("Ann");
        booking.setConfirmationNumber("K1");
        ReservationFlowData confirmation;
        // The loyalty number and the reservation are set on the source but not listed here, so
        // their absence below proves that copyKeys() takes no more than it is told.
        confirmation.copyKeys(&booking, {ReservationFlowData::PICK_UP_LOCATION, ReservationFlowData::FIRSTNAME,
                                         ReservationFlowData::CONFIRMATION_NUMBER});
        QVERIFY(confirmation.pickUpLocation() == booking.pickUpLocation());
        QVERIFY(!confirmation.has(ReservationFlowData::VELMORA));
        QVERIFY(!confirmation.has(ReservationFlowData::RESERVATION));
        QVERIFY(!confirmation.has(ReservationFlowData::IS_MODIFYING_DATA));
        QCOMPARE(confirmation.confirmationNumber(), QStringLiteral("K1"));
    }

    void modifyFlags_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::newRow("location") << ReservationFlowData::IS_MODIFYING_LOCATION;
        QTest::newRow("vehicle") << ReservationFlowData::IS_MODIFYING_VEHICLE;
        QTest::newRow("options") << ReservationFlowData::IS_MODIFYING_OPTIONS;
    }
    void modifyFlags()
    {
        QFETCH(QString, flag);
        ReservationFlowData flow;
        // Without a flags record the answer must be false, so callers need not attach one first.
        QVERIFY(!flow.isModifying(flag));
        auto* flags = new NavigationData;
        flags->set(flag, true);
        flow.setIsModifyingData(flags);
        // For the row "vehicle" the three answers must be false, true, false: one flag must not
        // switch on another.
        for (const QString& other : {ReservationFlowData::IS_MODIFYING_LOCATION, ReservationFlowData::IS_MODIFYING_VEHICLE,
                                     ReservationFlowData::IS_MODIFYING_OPTIONS})
            QCOMPARE(flow.isModifying(other), other == flag);
    }

    void keptRecords()
    {
        const QDateTime pickup(QDate(2031, 3, 7), QTime(10, 0));
        VehicleTypesManager manager(pickup, pickup.addDays(1));
        // In the presenter tests a vehicle that requires a card yields no type; CCRequired is
        // false here so that types.first() has an element to return.
        manager.addVehicle(XmlElement::parse("<Vehicle Type=\"A\"><Rate CCRequired=\"false\" Amount=\"10\"/></Vehicle>"));
        const VehicleTypeList types = manager.getVehicleTypes();
        ReservationFlowData flow;
        QVERIFY(!flow.hasListOfVehicleTypes());
        flow.setListOfVehicleTypes(types);
        QVERIFY(flow.hasListOfVehicleTypes());
        QVERIFY(flow.listOfVehicleTypes() == types);
        flow.setVehiclesType(types.first());
        QVERIFY(flow.vehiclesType() == types.first());
        flow.setVehicles(types.first().vehicles());
        QCOMPARE(flow.vehicles().size(), 1);

        const XmlElement total = XmlElement::parse("<t status=\"ok\"><TotalCharges/></t>");
        QVERIFY(flow.options().isNull());
        flow.setOptions(total);
        QVERIFY(flow.options() == total);
        flow.setSelectedOptionsLength(3);
        QCOMPARE(flow.selectedOptionsLength(), 3);
        flow.setArrivingAirline("DL");
        flow.setFlightNumber("12");
        flow.setAction("Subscribe");
        flow.setApproxTotal("(Approx. Total  $10.00)");
        QCOMPARE(flow.arrivingAirline() + flow.flightNumber() + flow.action() + flow.approxTotal(),
                 QStringLiteral("DL12Subscribe(Approx. Total  $10.00)"));
        flow.setPlatePassCheckBoxSelected(true);
        QVERIFY(flow.platePassCheckBoxSelected());
        // This flag was not set, so it shows both the default and that the two check boxes are
        // kept apart.
        QVERIFY(!flow.usoptCheckBoxSelected());
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The moc include after it is needed
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFlowData)
#include "tst_flowdata.moc"
