// The booking details against the sandbox service: the content and country texts arrive, the
// total prices the vehicle, Book books it and the confirmation gets the service's number.
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "views/NewReservationBookingDetailsView.h"

#include <QQmlAbstractUrlInterceptor>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The confirmation screen's layout is replaced by a plain screen, so that only the booking
// details talk to the service here.
class ConfirmationProbe : public QQmlAbstractUrlInterceptor {
public:
    // The engine passes the URLs it is about to load through here. Matching the end of the text
    // catches the layout whatever folder or scheme it comes from; other URLs go through unchanged.
    QUrl intercept(const QUrl& url, DataType) override
    {
        if (url.toString().endsWith(QStringLiteral("/ReservationInfoView.qml")))
            return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/ProbeView.qml"));
        return url;
    }
};

} // namespace

// One sandbox process serves the class from initTestCase() to cleanupTestCase(), so a booking made
// by the test can be read back from the same service.
class TestBookingSandbox : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> sandbox;
    // A folder of the test's own for the application's data; it is deleted with this object.
    QTemporaryDir appData;

private slots:
    void initTestCase()
    {
        sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(sandbox->start(), qPrintable(sandbox->errorString()));
        // The settings are drawn from the process, so it has to be started by now.
        SandboxSettings::apply(*sandbox);
        Settings::setValue("data_dir", appData.path());
        AuthenticationUtil::setTransport(nullptr);
        // An instance opened earlier would still belong to another data folder; after the release
        // the next use opens a new one.
        SQLManager::releaseInstance();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanupTestCase()
    {
        // The database is let go while the settings that place it still hold, and the service ends
        // last.
        SQLManager::releaseInstance();
        Settings::reset();
        sandbox.reset();
    }

    void bookThroughTheScreen()
    {
        // The first location on the service's list; a missing level gives a null element, caught
        // on the next line.
        const XmlElement location = sandbox->call("locations", {{"brand", "Quorvel"}}).xml().child("Locs").child("Loc");
        QVERIFY(!location.isNull());
        const QString code = location.attribute("Code");
        // Counted from today, so the pick-up stays in the future whenever the test runs.
        const QDateTime pickup(QDate::currentDate().addDays(9), QTime(10, 0), Qt::LocalTime);
        const QDateTime dropoff = pickup.addDays(2);
        NewReservationVehicleDetailsPresentor rates;
        rates.loadRates(code, pickup, dropoff, "*");
        // Waits for loading to end in whatever state, so a refusal fails on the next line with its
        // message and not by running out of time.
        QTRY_VERIFY_WITH_TIMEOUT(rates.state() != "loading", 15000 * TestSupport::timeScale());
        QVERIFY2(rates.state() == "default", qPrintable(rates.errorMessage()));
        XmlElement vehicle;
        for (const VehicleType& type : rates.listOfVehicleTypes()) {
            const XmlElement first = type.firstVehicle();
            // The test enters no card, so it needs a rate whose CCRequired is false. A missing
            // attribute does not match.
            if (first.child("Rate").attribute("CCRequired").toLower() == "false") {
                vehicle = first;
                break;
            }
        }
        QVERIFY(!vehicle.isNull());

        ScreenHarness h;
        ConfirmationProbe probe;
        h.engine()->addUrlInterceptor(&probe);
        auto* data = new ReservationFlowData();
        data->setPickUpLocation(location);
        data->setReturnLocation(location);
        data->setPickupDate(pickup);
        data->setReturnDate(dropoff);
        data->setVehicle(vehicle);
        data->setVelmora("");
        auto* view = h.push<NewReservationBookingDetailsView>(data);
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->currentState() == "default", 15000 * TestSupport::timeScale());
        QVERIFY(view->options());
        QVERIFY2(view->approxTotal().startsWith("(Approx. Total  "), qPrintable(view->approxTotal()));
        // The country list gives the opt-in label.
        QTRY_VERIFY_WITH_TIMEOUT(view->usoptCheckBoxLable() != NewReservationBookingDetailsView::USOPT_DEFAULT_LABEL,
                                 15000 * TestSupport::timeScale());

        // The accented letter has to survive the way to the service and back; FName is compared
        // with it below.
        h.find<CustomTextInput>("firstname")->setText("Zoë");
        h.find<CustomTextInput>("lastname")->setText("Brandt");
        h.find<CustomTextInput>("email")->setText("zoe@mail.example");
        h.find<CustomTextInput>("phone")->setText("303-555-0199");
        view->setPlatePassCheckBoxSelected(true);
        view->setUsoptCheckBoxSelected(true);
        // The length before Book is also the index the confirmation will get: with 1 screen on the
        // stack the new one is at 1.
        const int length = h.navigator()->property("length").toInt();
        view->bookClicked();
        QTRY_VERIFY_WITH_TIMEOUT(h.navigator()->property("length").toInt() == length + 1, 15000 * TestSupport::timeScale());
        auto* confirmation = qobject_cast<ReservationFlowData*>(h.navigator()->dataAt(length));
        QVERIFY(confirmation);
        const QString number = confirmation->confirmationNumber();
        QVERIFY(!number.isEmpty());
        QCOMPARE(confirmation->lastname(), QStringLiteral("Brandt"));

        // The service holds the booking under that number, with the driver's name.
        const XmlElement stored =
            sandbox->call("get", {{"brand", "Quorvel"}, {"confirmation_number", number}, {"last_name", "Brandt"}})
                .xml()
                .child("Reservation");
        // Null would mean that the service knows no booking with this number and last name.
        QVERIFY(!stored.isNull());
        QCOMPARE(stored.attribute("FName"), QStringLiteral("Zoë"));
        QCOMPARE(stored.attribute("CarType"), vehicle.attribute("SIPP"));
        // probe was declared after h and is destroyed before it, so the engine must drop its
        // pointer first.
        h.engine()->removeUrlInterceptor(&probe);
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join('\n')));
    }
};

QTEST_MAIN(TestBookingSandbox)
#include "tst_booking_sandbox.moc"
