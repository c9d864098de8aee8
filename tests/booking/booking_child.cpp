// Test helper for tst_pendingbooking_sandbox: the whole application against the sandbox named
// by the environment (QUORVEL_SERVICE_ROOT, ..., the private storage folder QUORVEL_DATA_DIR),
// in an offscreen window, in a process the test can kill.
//   booking_child book VEHICLE LOCATION PICKUP [confirmed]
//       books the rate-shop Vehicle and the Loc of the two XML files, picked up at PICKUP (ISO
//       date-time) for three days, from the booking details screen; says "tapped" once Book
//       has been pressed. With "confirmed" it waits for the confirmation screen to have stored
//       the booking, says "confirmed NUMBER" and "pending N" (bookings recorded as in flight)
//       and exits; without, it waits to be killed.
//   booking_child start
//       starts the application, says "alert TITLE|TEXT" for every alert open once it is
//       complete, closes them, says "pending N" and exits.
// Anything that goes wrong is said as "failed WHAT", with the exit code 1.
#include "SandboxApp.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/user/PendingBookings.h"
#include "views/NewReservationBookingDetailsView.h"

#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <cstdio>
#include <cstdlib>

namespace {

void say(const QString& line)
{
    QString text = line;
    text.replace(u'\n', QStringLiteral("\\n"));
    std::fputs(text.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void finish(int code)
{
    // The application is left as a killed one would leave it: nothing is torn down.
    std::fflush(stdout);
    std::_Exit(code);
}

[[noreturn]] void fail(const QString& what)
{
    say(QStringLiteral("failed ") + what);
    finish(1);
}

bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, int(60000 * TestSupport::timeScale()));
}

XmlElement readElement(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read ") + path);
    return XmlElement::parse(QString::fromUtf8(file.readAll()));
}

QList<CustomAlertPopUp*> alerts(QQuickWindow* window)
{
    QList<CustomAlertPopUp*> out;
    for (QQuickItem* popUp : PopUpManager::popUps(window))
        if (auto* alert = qobject_cast<CustomAlertPopUp*>(popUp))
            out << alert;
    return out;
}

void sayPending() { say(QStringLiteral("pending %1").arg(PendingBookings::keys().size())); }

void book(SandboxApp& run, const QStringList& args)
{
    if (args.size() < 5)
        fail(QStringLiteral("arguments"));
    ViewNavigator* home = run.app->navigatorAt(0);
    const QDateTime pickup = QDateTime::fromString(args.at(4), Qt::ISODate);
    auto* data = new ReservationFlowData(home);
    data->setVehicle(readElement(args.at(2)));
    data->setPickUpLocation(readElement(args.at(3)));
    data->setReturnLocation(data->pickUpLocation());
    data->setPickupDate(pickup);
    data->setReturnDate(pickup.addDays(3));
    home->pushView(QStringLiteral("NewReservationBookingDetailsView"), data);
    WindowItems::settle(run.window.get());
    auto* form = qobject_cast<NewReservationBookingDetailsView*>(home->activeView());
    if (!form)
        fail(QStringLiteral("the booking details did not come up"));
    // The form is busy until the total's reply; any other state ends the wait.
    waitFor([form] { return form->currentState() != QStringLiteral("loading"); });
    if (form->currentState() != QStringLiteral("default")) {
        QStringList shown;
        for (CustomAlertPopUp* alert : alerts(run.window.get()))
            shown << alert->title() + u'|' + alert->content();
        fail(QStringLiteral("the booking details stayed in ") + form->currentState() + QStringLiteral(", alerts: ")
             + shown.join(QStringLiteral("; ")));
    }
    form->setFirstname(QStringLiteral("Ada"));
    form->setLastname(QStringLiteral("Okafor"));
    form->setEmail(QStringLiteral("ada@mail.example"));
    form->setPhone(QStringLiteral("4075550123"));
    form->setPlatePassCheckBoxSelected(true);
    form->bookClicked();
    if (form->currentState() != QStringLiteral("loading"))
        fail(QStringLiteral("Book did not start: ") + form->currentState());
    say(QStringLiteral("tapped"));
    if (args.value(5) != QStringLiteral("confirmed")) {
        QCoreApplication::exec();
        finish(0);
    }
    const bool stored = waitFor([home] {
        QuorvelView* shown = home->activeView();
        return shown && QString::fromLatin1(shown->metaObject()->className()).startsWith("ReservationInfoView")
            && shown->property("currentState").toString() == QStringLiteral("ready");
    });
    if (!stored)
        fail(QStringLiteral("no stored confirmation"));
    const auto* confirmation = qobject_cast<ReservationFlowData*>(home->dataAt(int(home->length()) - 1));
    say(QStringLiteral("confirmed ") + (confirmation ? confirmation->confirmationNumber() : QString()));
    sayPending();
    finish(0);
}

void start(SandboxApp& run)
{
    WindowItems::settle(run.window.get(), 200);
    const QList<CustomAlertPopUp*> open = alerts(run.window.get());
    for (CustomAlertPopUp* alert : open)
        say(QStringLiteral("alert ") + alert->title() + u'|' + alert->content());
    for (CustomAlertPopUp* alert : open)
        alert->continue_clickHandler();
    WindowItems::settle(run.window.get(), 50);
    sayPending();
    finish(0);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    Settings::load();
    SandboxApp run;
    if (!run.start())
        fail(QStringLiteral("the application did not start"));
    if (args.value(1) == QStringLiteral("book"))
        book(run, args);
    else if (args.value(1) == QStringLiteral("start"))
        start(run);
    fail(QStringLiteral("unknown mode"));
}
