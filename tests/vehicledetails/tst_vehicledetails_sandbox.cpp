// The vehicle details against the sandbox service, through the app's own signed client:
// a real rate-shop vehicle, its offered options with their information texts, the options
// that cannot be chosen, the ticks handed on, the beacons the sandbox records.

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "VehicleDetailsFixtures.h"
#include "components/CustomCheckBox.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "platform/content/PictureItem.h"
#include "renderer/UpgradeOptionsItemRenderer.h"
#include "renderer/VehicleItemRenderer2.h"
#include "utils/ServiceDates.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "views/NewReservationVehicleDetailsView.h"

#include <QJsonObject>
#include <QSet>
#include <QtTest>

using View = NewReservationVehicleDetailsView;
using VehicleDetailsFixtures::rowsOf;

// Starts one sandbox for all tests and asks it directly for a location, a vehicle and its options,
// which then serve as the expected values. The tests give the same data to the view or the
// presentor, which reach the sandbox through the app's client, and compare what comes out. The
// members filled in initTestCase() are only read afterwards, so neither test depends on the other
// having run.
class TestVehicleDetailsSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    XmlElement m_pickup;  // a Florida airport: the toll service is offered there
    XmlElement m_vehicle; // the first vehicle of its rate shop
    QDateTime m_pickupAt;
    QDateTime m_returnAt;
    QList<XmlElement> m_offered; // the sandbox's options for it, asked directly

    // Picks the beacon hits out of all recorded ones and returns their query parts. Each call asks
    // the sandbox again, which is what lets a repeated check wait for hits still on their way.
    QList<QJsonObject> beacons() const
    {
        QList<QJsonObject> out;
        for (const QJsonValue& hit : m_sandbox.analyticsHits())
            if (hit.toObject().value("path").toString() == QLatin1String("/analytics/beacon"))
                out.append(hit.toObject().value("query").toObject());
        return out;
    }

private slots:
    void initTestCase()
    {
        // The sandbox has to run before its settings can be applied, and they are applied after
        // the loading, so that loading does not replace them. Calls to the service come last.
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        Settings::load();
        SandboxSettings::apply(m_sandbox);
        const XmlElement locs = m_sandbox.call("locations", {{"brand", AppConfig::BRAND}}).xml().child("Locs");
        for (const XmlElement& loc : locs.children("Loc"))
            if (loc.attribute("Code") == QLatin1String("MCO"))
                m_pickup = loc;
        QVERIFY(!m_pickup.isNull());

        // Twenty days and two hours ahead, so that whole days to the pick-up are 20 at any hour.
        const QDateTime later = QDateTime::currentDateTime().addDays(20).addSecs(2 * 3600);
        // Seconds are cut off, which takes less than a minute from the two spare hours. The time
        // left to the pick-up therefore stays above 20 whole days while the tests run.
        m_pickupAt = QDateTime(later.date(), QTime(later.time().hour(), later.time().minute()));
        m_returnAt = m_pickupAt.addDays(4);
        const SandboxProcess::Reply rates = m_sandbox.call(
            "rateshop", {{"brand", AppConfig::BRAND}, {"source", AppConfig::SOURCE()}, {"pickup_loc", "MCO"},
                         {"return_loc", "MCO"}, {"pickup_datetime", ServiceDates::forRateShop(m_pickupAt)},
                         {"return_datetime", ServiceDates::forRateShop(m_returnAt)}, {"car_type", "*"}});
        m_vehicle = rates.xml().child("Vehicles").child("Vehicle");
        // On failure the reply's body is printed, as it tells why there was no vehicle.
        QVERIFY2(!m_vehicle.isNull(), rates.body.constData());

        const SandboxProcess::Reply options = m_sandbox.call(
            "options", {{"brand", AppConfig::BRAND}, {"pickup_loc", "MCO"},
                        {"pickup_datetime", ServiceDates::forRateShop(m_pickupAt)},
                        {"car_type", m_vehicle.attribute("SIPP")}});
        // The service also lists options that the rate already includes. Their codes are gathered
        // from the second child of the rate and left out below, as the view is expected to do.
        QSet<QString> included;
        for (const XmlElement& inc : m_vehicle.child("Rate").childAt(1).children("Incremental"))
            included.insert(inc.attribute("Code"));
        for (const XmlElement& item : options.xml().child("Options").children("Item"))
            if (!included.contains(item.attribute("Code")))
                m_offered.append(item);
        // At least four are needed: the toll service and the package, which show no check box, and
        // two more that can be ticked.
        QVERIFY(m_offered.size() > 3);
    }
    // The settings are shared by the process, so what was set for the sandbox is taken back.
    void cleanupTestCase() { Settings::reset(); }

    // A new flow for each use, filled alike from the shared members. Two are handed on with a
    // view; the one made for the booking stays with its test, which deletes it.
    ReservationFlowData* newFlow() const
    {
        auto* data = new ReservationFlowData;
        data->setPickUpLocation(m_pickup);
        data->setReturnLocation(m_pickup);
        data->setPickupDate(m_pickupAt);
        data->setReturnDate(m_returnAt);
        data->setVehicle(m_vehicle);
        data->setVelmora(QString());
        return data;
    }

    void optionsFromTheService()
    {
        // Drops what was recorded before, so that the beacons read later come from this view.
        m_sandbox.clearAnalyticsHits();
        // The window is very tall to leave room for all the options at once, since the rows found
        // are counted against the full list.
        ScreenHarness h({QSize(320, 2400), 160});
        View* view = h.push<View>(newFlow());
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->optionsArrived(), TestSupport::replyLimitMs());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Compared as lists, so the view must keep the order of the service as well as the choice
        // of options.
        QStringList codes, offered;
        for (const XmlElement& o : view->options())
            codes << o.attribute("Code");
        for (const XmlElement& o : m_offered)
            offered << o.attribute("Code");
        QCOMPARE(codes, offered);
        h.settle();
        QList<UpgradeOptionsItemRenderer*> rows = rowsOf(h);
        QCOMPARE(rows.size(), offered.size());

        // Every row gets its information text; the toll service ("None") and the package
        // show no check box, the others do.
        for (UpgradeOptionsItemRenderer* row : rows)
            QTRY_VERIFY_WITH_TIMEOUT(!row->informationText().isEmpty(), TestSupport::replyLimitMs());
        // A second loop, run after all texts have arrived: the toll service loses its check box
        // through its reply, so an earlier look could still find it shown.
        for (UpgradeOptionsItemRenderer* row : rows) {
            const QString code = row->option().attribute("Code");
            const bool hidden = code == QLatin1String("PPASS") || code == QLatin1String("PKG");
            QCOMPARE(row->checkBoxVisible(), !hidden);
            QVERIFY2(!row->informationText().contains("&nbsp;"), qPrintable(row->informationText()));
        }
        QVERIFY(codes.contains("PPASS") && codes.contains("PKG"));

        // Tick two options in the rows: they go on in list order.
        QStringList ticked;
        // Takes the first two rows that have a check box. Walking the rows in list order makes the
        // list of ticks comparable with what is handed on.
        for (UpgradeOptionsItemRenderer* row : rows) {
            if (!row->checkBoxVisible() || ticked.size() == 2)
                continue;
            auto* box = row->findChild<CustomCheckBox*>();
            QVERIFY(box);
            QVERIFY(h.tap(box));
            ticked << row->option().attribute("Type") + u':' + row->option().attribute("Code");
        }
        // Read from the data for the next step, not from the rows, so this covers the way from a
        // tick to the following screen.
        QStringList handed;
        for (const QVariant& v : view->nextStepData()->selectedOptions())
            handed << v.toMap().value("type").toString() + u':' + v.toMap().value("code").toString();
        QCOMPARE(handed, ticked);
        // The summary row shows the vehicle's picture from the sandbox's image root.
        auto* summary = h.find<VehicleItemRenderer2>("vehicleSummary");
        QVERIFY(summary);
        QTRY_VERIFY_WITH_TIMEOUT(summary->iconDisplay() && summary->iconDisplay()->hasPicture(), TestSupport::replyLimitMs());
        h.saveScreenshot("vehicle_details_sandbox_160");

        // The sandbox recorded both beacons of the set-up.
        // (The two hits travel at once, so they may arrive in either order.)
        QTRY_VERIFY_WITH_TIMEOUT(beacons().size() >= 2, TestSupport::replyLimitMs());
        QJsonObject page, commerce;
        // The order of arrival is open, so each hit is recognised by a key: "pageName" marks the
        // page view and "events" the commerce one.
        for (const QJsonObject& hit : beacons()) {
            if (hit.contains("pageName"))
                page = hit;
            if (hit.contains("events"))
                commerce = hit;
        }
        QCOMPARE(page.value("pageName").toString(), QStringLiteral("qrn-m:reservation:rateshopdetail"));
        QCOMPARE(page.value("prop2").toString(), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(commerce.value("events").toString(), QStringLiteral("prodview,event1,event3,event14,event28"));
        // For a vehicle "ECAR" with the amount "100.00" the text would be
        // ";ECAR;;;event14=100.00".
        QCOMPARE(commerce.value("products").toString(),
                 u';' + m_vehicle.attribute("SIPP") + ";;;event14=" + m_vehicle.child("Rate").attribute("Amount"));
        QCOMPARE(commerce.value("eVar11").toString(), QStringLiteral("MCO"));
        // The two numbers follow from the dates of initTestCase(): 4 days from pick-up to return
        // and 20 whole days from now to the pick-up.
        QCOMPARE(commerce.value("eVar16").toString(), QStringLiteral("4"));
        QCOMPARE(commerce.value("eVar17").toString(), QStringLiteral("20"));
    }

    // A reservation booked with two options and fetched again: changing its options starts
    // with those two ticked, in the rows the service's options give.
    void modifyStartsWithTheStoredOptions()
    {
        // Takes the first two plain equipment options in list order, the order in which the rows
        // are read at the end. The type and code are all that the booking gets of them.
        QVariantList chosen;
        for (const XmlElement& option : m_offered)
            if (chosen.size() < 2 && option.attribute("Type") == QLatin1String("Equipment")
                && option.attribute("Category") == QLatin1String("Equipment"))
                chosen.append(QVariantMap{{"type", option.attribute("Type")}, {"code", option.attribute("Code")}});
        QCOMPARE(chosen.size(), 2);
        const XmlElement rate = m_vehicle.child("Rate");
        // The booking runs on the presentor alone, without a view: first the charges for the
        // chosen options, then the reservation.
        NewReservationVehicleDetailsPresentor booking;
        booking.getTotalCharges(chosen, rate.attribute("InetID"), "MCO", m_pickupAt, "MCO", m_returnAt,
                                m_vehicle.attribute("SIPP"), rate.attribute("TransactionID"));
        // Waits for the end of loading, whether good or bad, and then checks the state. A failure
        // is thus reported at once with its message instead of after the full time limit.
        QTRY_VERIFY_WITH_TIMEOUT(booking.state() != "loading", TestSupport::replyLimitMs());
        QVERIFY2(booking.state() == "default", qPrintable(booking.errorMessage()));
        ReservationFlowData* record = newFlow();
        record->setFirstname("Dana");
        record->setLastname("Okafor");
        record->setEmail("dana@mail.example");
        record->setPhone("407-555-0142");
        record->setAction("Unsubscribe");
        booking.makeReservation(record);
        QTRY_VERIFY_WITH_TIMEOUT(booking.state() != "loading", TestSupport::replyLimitMs());
        QVERIFY2(booking.state() == "ready", qPrintable(booking.errorMessage()));
        // The last name has to be the one booked above, as the reservation is asked for by number
        // and name together.
        const XmlElement reservation =
            m_sandbox
                .call("get", {{"brand", AppConfig::BRAND}, {"source", AppConfig::SOURCE()},
                              {"confirmation_number", booking.confirmationNumber()}, {"last_name", "Okafor"}})
                .xml()
                .child("Reservation");
        QVERIFY(!reservation.isNull());
        // The record is kept until the booking has ended, because makeReservation() gets a bare
        // pointer and the reply comes later.
        delete record;

        ScreenHarness h({QSize(320, 2400), 160});
        ReservationFlowData* data = newFlow();
        auto* flags = new NavigationData(data);
        // The flag and the stored reservation are both in the flow before the view is pushed, as
        // nothing hands them to the view afterwards.
        flags->set(ReservationFlowData::IS_MODIFYING_OPTIONS, true);
        data->setIsModifyingData(flags);
        data->setReservation(reservation);
        View* view = h.push<View>(data);
        QTRY_VERIFY_WITH_TIMEOUT(view->optionsArrived(), TestSupport::replyLimitMs());
        h.settle();
        // Read from the check boxes themselves, so the stored options must have found their way
        // into the rows that the service's list gave.
        QStringList ticked;
        for (UpgradeOptionsItemRenderer* row : rowsOf(h))
            if (row->findChild<CustomCheckBox*>()->isSelected())
                ticked << row->option().attribute("Type") + u':' + row->option().attribute("Code");
        QStringList expected;
        for (const QVariant& v : chosen)
            expected << v.toMap().value("type").toString() + u':' + v.toMap().value("code").toString();
        QCOMPARE(ticked, expected);
        // Changing options ends in a change of the booking, so the button carries its own label in
        // this mode.
        QCOMPARE(h.find("bookNowButton")->property("label").toString(), QStringLiteral("MODIFY NOW"));
        h.saveScreenshot("vehicle_details_sandbox_modify_160");
    }
};

QTEST_MAIN(TestVehicleDetailsSandbox)
#include "tst_vehicledetails_sandbox.moc"
