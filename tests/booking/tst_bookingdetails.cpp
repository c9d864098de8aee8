/*
 * Drives the booking details screen in a window against a scripted service. A test sets or holds
 * the replies, opens the screen on flow data, fills or taps the form, and then reads the requests
 * sent, the screen's state, the alerts and the navigation stack. Many tests start with open(),
 * which waits for the reply to the total request and so begins in the default state; tests about a
 * pending or failed total push the screen themselves. The fake service is renewed before each
 * test, and after it no uncaught error may have been reported.
 */
#include "BookingFixtures.h"
#include "WindowItems.h"
#include "FakeServiceFixture.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "components/AirlineSelector.h"
#include "components/CustomAlertPopUp.h"
#include "config/AppConfig.h"
#include "core/app/PopUpManager.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/sql/SQLManager.h"
#include "core/user/PendingBookings.h"
#include "core/user/UserProfileManager.h"
#include "events/NewReservationEvent.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/FakeServiceTransport.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/NewReservationBookingDetailsView.h"

#include <QQmlAbstractUrlInterceptor>
#include <QSignalSpy>
#include <QtTest>

using namespace BookingFixtures;
using View = NewReservationBookingDetailsView;

namespace {

// Sends the layout of the confirmation screen to a probe screen of the test, so that the data
// the booking hands on can be read from the stack whatever that screen does.
class ConfirmationProbe : public QQmlAbstractUrlInterceptor {
public:
    // Swaps the layout alone: the stack still lists the screen under its own name, which is why
    // the tests can compare it with CONFIRMATION_SCREEN while the probe is in place.
    QUrl intercept(const QUrl& url, DataType) override
    {
        if (url.toString().endsWith(QStringLiteral("/ReservationInfoView.qml")))
            return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/ProbeView.qml"));
        return url;
    }
};

// The probe screen's address as text, for tests that need real entries below the booking details
// before they count how many screens are popped.
QString filler() { return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/ProbeView.qml")).toString(); }

} // namespace

// Each test makes its own ScreenHarness, while fake is shared by init(), open() and the test's
// body. A reply has to be set or held on it before the step that sends the request, since some
// requests leave within the tap itself.
class TestBookingDetails : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    // Gives out the fake transport in init() and is ended in cleanup(), which QTest also runs
    // after a failed test.
    FakeServiceFixture m_env;

    // Gives the alert only when exactly one pop-up is open. None, two, or a pop-up of another kind
    // all give null, so a QVERIFY on the result also rules out a doubled alert.
    static CustomAlertPopUp* openAlert(ScreenHarness& h)
    {
        // Pending events run first, so that a pop-up just asked for is on the list.
        h.settle();
        const QList<QQuickItem*> open = PopUpManager::popUps(h.window());
        return open.size() == 1 ? qobject_cast<CustomAlertPopUp*>(open.constFirst()) : nullptr;
    }
    // A QVERIFY that fails in a helper leaves the helper alone: the failure is recorded, but the
    // calling test carries on with its next line.
    static void closeAlert(ScreenHarness& h)
    {
        QVERIFY(h.tap("okayButton"));
        h.settle();
    }
    // Scrolls the form until the control shows, then taps it.
    static bool tapInForm(ScreenHarness& h, const QString& name)
    {
        auto* scroller = h.find<QQuickItem>("scroller");
        QQuickItem* item = h.find<QQuickItem>(name);
        if (!scroller || !item)
            return false;
        auto* content = scroller->property("contentItem").value<QQuickItem*>();
        // Measured against the scrolled content and not the window, so the result does not depend
        // on where the form stands now.
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal room = scroller->property("contentHeight").toReal() - scroller->height();
        // Brings the control's top to the middle of the view, within the scroll range. With a view
        // of 400 and a content of 1000, room is 600: a top of 700 gives 500, a top of 100 gives
        // -100 and so 0, a top of 950 gives 750 and so 600. For content shorter than the view,
        // max() keeps the upper bound at 0, since std::clamp needs bounds in order.
        scroller->setProperty("contentY", std::clamp(top - scroller->height() / 2, 0.0, std::max(0.0, room)));
        // The control has to be at its new place before tap() works out where to press.
        h.settle();
        return h.tap(item);
    }
    static void setField(ScreenHarness& h, const QString& name, const QString& text)
    {
        auto* input = h.find<CustomTextInput>(name);
        QVERIFY2(input, qPrintable(name));
        // Written into the control and not into the view, so a test that reads the view afterwards
        // also covers the link between them.
        input->setText(text);
    }
    // Fills the four required fields, so that what can still stop a booking is the thing under
    // test. The phone keeps its hyphen on purpose: bookSendsTheRecord() expects it unchanged in
    // the request.
    static void fillDriver(ScreenHarness& h)
    {
        setField(h, "firstname", "Ann");
        setField(h, "lastname", "Lee");
        setField(h, "email", "ann@lee.example");
        setField(h, "phone", "555-0101");
    }
    // A screen whose total request has answered.
    View* open(ScreenHarness& h, ReservationFlowData* data, const QString& total = totalReply("140.25", false))
    {
        // Set before the push, because the screen asks for the total as it opens.
        fake->reply("total", total);
        auto* view = h.push<View>(data);
        // A screen that does not reach default gives a warning with its state and is returned all
        // the same, so the test's own checks decide. A failed push gives null.
        if (view && !QTest::qWaitFor([view] { return view->currentState() == QStringLiteral("default"); }))
            qWarning() << "the screen stays" << view->currentState();
        return view;
    }

private slots:
    void initTestCase() { qRegisterMetaType<AirlineSelectorEvent>(); }
    void init()
    {
        // Request counts start again from zero for every data row, which is why the tests can
        // compare them with exact numbers.
        fake = m_env.begin();
    }
    void cleanup()
    {
        m_env.end();
        DPIUtil::dpi = 160;
        // Stands last, so the environment and the density are already put back when it fails. It
        // applies to every test here, also to those that provoke failed requests: a failure that
        // the screen handles must not surface as an uncaught error.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join('\n')));
    }

    // ---- the form

    void blocks_data()
    {
        // The first five columns describe the pick-up location and the loyalty number, the last
        // three say which block must show.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("debitCard");
        QTest::addColumn<QString>("velmora");
        QTest::addColumn<bool>("airline");
        QTest::addColumn<bool>("platePass");
        QTest::addColumn<bool>("debit");
        QTest::newRow("plain") << "DEN" << "UNITED STATES" << "CO" << "" << "" << false << false << false;
        QTest::newRow("TPA without loyalty") << "TPA" << "UNITED STATES" << "FL" << "" << "" << false << true << false;
        QTest::newRow("TPA with loyalty") << "TPA" << "UNITED STATES" << "FL" << "" << "V1" << true << true << false;
        // One blank counts as a loyalty number: the value is tested for being empty and is not
        // trimmed.
        QTest::newRow("MCO blank loyalty") << "MCO" << "UNITED STATES" << "FL" << "" << " " << true << true << false;
        QTest::newRow("YYZ") << "YYZ" << "CANADA" << "ON" << "" << "V1" << true << false << false;
        // The two blocks follow different rules. The airline block goes by the exact location
        // code, so tpa hides it although a loyalty number is given; the toll-service block goes by
        // country and state and stays.
        QTest::newRow("lower-case code") << "tpa" << "UNITED STATES" << "FL" << "" << "V1" << false << true << false;
        // Country and state must both match in exact case: this row fails on the country, the next
        // on the state, and the one after has the right state in another country.
        QTest::newRow("mixed-case country") << "MIA" << "United States" << "FL" << "" << "" << false << false << false;
        QTest::newRow("lower-case state") << "MIA" << "UNITED STATES" << "fl" << "" << "" << false << false << false;
        QTest::newRow("FL elsewhere") << "XFL" << "MEXICO" << "FL" << "" << "" << false << false << false;
        // A non-empty card text at the location is what brings up this block.
        QTest::newRow("debit card") << "DEN" << "UNITED STATES" << "CO" << "Cards accepted." << "" << false << false
                                    << true;
    }
    void blocks()
    {
        QFETCH(QString, code);
        QFETCH(QString, country);
        QFETCH(QString, state);
        QFETCH(QString, debitCard);
        QFETCH(QString, velmora);
        QFETCH(bool, airline);
        QFETCH(bool, platePass);
        QFETCH(bool, debit);
        ScreenHarness h;
        View* view = open(h, flowData(location(code, country, state, debitCard), velmora));
        QVERIFY(view);
        QCOMPARE(view->isAirlineVisible(), airline);
        QCOMPARE(view->isPlatePass(), platePass);
        QCOMPARE(view->isDisplayDebitCardInfo(), debit);
        // The flags above come from the view; these lines check that the layout follows them.
        QCOMPARE(h.find<QQuickItem>("airlineBlock")->isVisible(), airline);
        QCOMPARE(h.find<QQuickItem>("platePassBlock")->isVisible(), platePass);
        QCOMPARE(h.find<QQuickItem>("debitCardBlock")->isVisible(), debit);
    }

    void validation_data()
    {
        // message is the whole text of the alert. An empty one means that the form passes and a
        // booking goes out.
        QTest::addColumn<QStringList>("driver"); // first, last, e-mail, phone
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("velmora");
        QTest::addColumn<QString>("airline");
        QTest::addColumn<QString>("flight");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("message");
        const QStringList empty{"", "", "", ""};
        const QStringList full{"Ann", "Lee", "a@b.example", "555"};
        // The complaints come in the order of the fields, each with a line break after it. The one
        // about the terms, last in line, has none, as the row "every block" shows.
        QTest::newRow("all empty") << empty << "DEN" << "" << "" << "" << true
                                   << "First Name is required.\nLast Name is required.\nEmail is required.\n"
                                      "Phone is required.\n";
        QTest::newRow("only last name missing") << QStringList{"Ann", "", "a@b", "5"} << "DEN" << "" << "" << ""
                                                << true << "Last Name is required.\n";
        // Fields are tested for being empty and not trimmed, so a single blank satisfies each of
        // the four.
        QTest::newRow("blanks pass") << QStringList{" ", " ", " ", " "} << "TPA" << "" << "" << "" << true << "";
        // The prompt "Choose Airline" counts as no airline, just like the empty text in the next
        // row.
        QTest::newRow("every block")
            << empty << "TPA" << "V1" << "Choose Airline" << "" << false
            << "First Name is required.\nLast Name is required.\nEmail is required.\nPhone is required.\n"
               "Arriving airline is required.\nFlight # is required.\nYou must accept the PlatePass Terms and "
               "Conditions.";
        QTest::newRow("empty airline field") << full << "TPA" << "V1" << "" << "12" << true
                                             << "Arriving airline is required.\n";
        QTest::newRow("flight missing") << full << "MCO" << "V1" << "UNITED AIRLINES" << "" << true
                                        << "Flight # is required.\n";
        QTest::newRow("terms not accepted") << full << "MCO" << "" << "" << "" << false
                                            << "You must accept the PlatePass Terms and Conditions.";
        QTest::newRow("TPA without loyalty asks no airline") << full << "TPA" << "" << "" << "" << true << "";
    }
    void validation()
    {
        QFETCH(QStringList, driver);
        QFETCH(QString, code);
        QFETCH(QString, velmora);
        QFETCH(QString, airline);
        QFETCH(QString, flight);
        QFETCH(bool, ticked);
        QFETCH(QString, message);
        ScreenHarness h;
        View* view = open(h, flowData(location(code, "UNITED STATES", "FL"), velmora));
        QVERIFY(view);
        const QStringList names{"firstname", "lastname", "email", "phone"};
        for (int i = 0; i < 4; ++i)
            setField(h, names[i], driver[i]);
        // Without the block, airline and flight number are not asked for, so rows such as "terms
        // not accepted" leave them alone.
        if (view->isAirlineVisible()) {
            view->setArrivingAirline(airline);
            setField(h, "flightNumber", flight);
        }
        view->setPlatePassCheckBoxSelected(ticked);
        // Holding the reply keeps an accepted booking in the loading state long enough to check
        // it; with a reply the screen would move on.
        fake->hold("book");
        QVERIFY(tapInForm(h, "button"));
        if (message.isEmpty()) {
            QCOMPARE(fake->count("book"), 1);
            QCOMPARE(view->currentState(), QStringLiteral("loading"));
            return;
        }
        // A refused form sends nothing at all, neither the booking nor the opt-in.
        QCOMPARE(fake->count("book"), 0);
        QCOMPARE(fake->count("optinoptout"), 0);
        QCOMPARE(view->model()->state(), QStringLiteral("error"));
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->content(), message);
        QVERIFY(h.find<QQuickItem>("overlay")->isVisible());
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Closing the alert must leave the customer's entries in place.
        QCOMPARE(view->firstname(), driver[0]);
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
    }

    // The "must accept" alert (or any alert, the busy state, the airline picker) leaves the
    // opened toll-service details open and the form where it was.
    void openedDetailsStayOverTheAlert()
    {
        ScreenHarness h;
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL")));
        QVERIFY(view && view->isPlatePass());
        // The driver is complete and the terms stay unticked, so the terms are the only complaint
        // in the alert.
        fillDriver(h);
        QVERIFY(tapInForm(h, "platePassToggle"));
        QCOMPARE(view->currentState(), QStringLiteral("platPassDetails"));
        // currentState turns to error while an alert is up, so the opened area is also followed in
        // openSection, which the alert leaves alone.
        QCOMPARE(view->openSection(), QStringLiteral("platPassDetails"));
        h.settle();
        auto* details = h.find<QQuickItem>("platePassDetails");
        QVERIFY(details && WindowItems::isShown(details));
        auto* scroller = h.find<QQuickItem>("scroller");
        const qreal contentHeight = scroller->property("contentHeight").toReal();
        QVERIFY(tapInForm(h, "button"));
        // Read after the tap, because tapInForm() scrolls the form itself; taken earlier, the
        // value would differ for a reason that has nothing to do with the alert.
        const qreal contentY = scroller->property("contentY").toReal();
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->content(), QStringLiteral("You must accept the PlatePass Terms and Conditions."));
        QVERIFY(WindowItems::isShown(details));
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("platPassDetails"));
        QVERIFY(WindowItems::isShown(details));
        QCOMPARE(scroller->property("contentHeight").toReal(), contentHeight);
        QCOMPARE(scroller->property("contentY").toReal(), contentY);
        // Closing it by its toggle still closes it; the next alert then returns to the plain form.
        view->showDetailsForPlatePass();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(view->openSection(), QString());
        h.settle();
        QVERIFY(!WindowItems::isShown(details));
        QVERIFY(tapInForm(h, "button"));
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
    }

    void prefillFromProfile_data()
    {
        // A key that is missing and one with an empty value both give an empty field: the second
        // row has an empty last name and no e-mail at all.
        QTest::addColumn<QVariantMap>("profile");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("whole profile") << QVariantMap{{"firstname", "Ann"}, {"lastname", "Lee"},
                                                      {"email", "a@b.example"}, {"phone", "555"}}
                                       << QStringList{"Ann", "Lee", "a@b.example", "555"};
        QTest::newRow("first name only") << QVariantMap{{"firstname", "Ann"}, {"lastname", ""}}
                                         << QStringList{"Ann", "", "", ""};
        QTest::newRow("empty profile") << QVariantMap{} << QStringList{"", "", "", ""};
    }
    void prefillFromProfile()
    {
        QFETCH(QVariantMap, profile);
        QFETCH(QStringList, shown);
        // Saved before the screen opens, since the fields are filled from the profile on opening.
        UserProfileManager::saveUserProfile(profile);
        ScreenHarness h;
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        const QStringList names{"firstname", "lastname", "email", "phone"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(h.find<CustomTextInput>(names[i])->text(), shown[i]);
        // The view has to hold the prefilled text too; a field that merely shows it would be
        // refused as empty on Book.
        QCOMPARE(view->email(), shown[2]);
    }

    void togglesOpenOneAreaAtATime()
    {
        ScreenHarness h;
        // The location has a card text and lies in the toll-service area, so all three areas can
        // be opened in one screen.
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL", "Debit cards need a return ticket.")));
        QVERIFY(view);
        QSignalSpy bubbled(view, &QuorvelView::bubbled);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        view->showDetails();
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        // One event goes out within the call and switches selection off; the one that switches it
        // on again comes later, hence the wait below.
        QCOMPARE(bubbled.count(), 1);
        QCOMPARE(bubbled.at(0).at(0).toString(), QStringLiteral("disableSelection"));
        QTRY_COMPARE(bubbled.count(), 2);
        QCOMPARE(bubbled.at(1).at(0).toString(), QStringLiteral("enableSelection"));
        h.settle();
        QVERIFY(h.find<QQuickItem>("rateDetails")->isVisible());
        // From the rate details this toggle moves straight to its own area. showDetails() below
        // does the same from the toll-service details, while the toll-service toggle first closes
        // what it finds open and needs a second press.
        view->showDetailsFordebitcardDetails();
        QCOMPARE(view->currentState(), QStringLiteral("debitcardDetails"));
        QVERIFY(h.find<QQuickItem>("debitCardDetails")->isVisible());
        QVERIFY(!h.find<QQuickItem>("rateDetails")->isVisible());
        // From the debit-card details the toll-service toggle only closes them.
        view->showDetailsForPlatePass();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        view->showDetailsForPlatePass();
        QCOMPARE(view->currentState(), QStringLiteral("platPassDetails"));
        view->showDetails();
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        view->showDetails();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        view->showDetailsFordebitcardDetails();
        view->showDetailsFordebitcardDetails();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // The caption of the rate toggle reacts to the press already.
        QQuickItem* caption = nullptr;
        // The caption's object name alone does not say which toggle it belongs to; the parent's
        // name does.
        for (QQuickItem* item : h.findAll("toggleCaption"))
            if (item->parentItem() && item->parentItem()->objectName() == "rateDetailsToggle")
                caption = item;
        QVERIFY(caption);
        const QPoint at = caption->mapToScene(QPointF(5, caption->height() / 2)).toPoint();
        QTest::mousePress(h.window(), Qt::LeftButton, {}, at);
        // Checked between press and release: a toggle that waited for the release would still be
        // in default here.
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        QTest::mouseRelease(h.window(), Qt::LeftButton, {}, at);
    }

    void airlineChoice()
    {
        ScreenHarness h;
        // TPA together with a loyalty number brings up the airline block.
        View* view = open(h, flowData(location("TPA", "UNITED STATES", "FL"), "V1"));
        QVERIFY(view);
        auto* picker = h.find<AirlineSelector>("airlineSelector");
        QVERIFY(picker);
        QVERIFY(!picker->isVisible());
        // Before a choice the field shows its prompt and reads empty.
        auto* field = h.find<CustomTextInput>("arrivingAirline");
        QVERIFY(field->showingPrompt());
        QCOMPARE(field->text(), QString());
        view->openAirlineSelector();
        QCOMPARE(view->currentState(), QStringLiteral("selectAirline"));
        QVERIFY(picker->isVisible());
        // Done reads the row the picker stands on. MG stands for two rows, and the first of them,
        // index 125, gives the name expected below.
        picker->setSelectedAirlineCode("MG");
        QVERIFY(h.tap("doneButton"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(view->arrivingAirline(), QStringLiteral("CHAMPION AIRLINES"));
        QCOMPARE(view->arrivingAirlineCode(), QStringLiteral("MG"));
        QCOMPARE(field->text(), QStringLiteral("CHAMPION AIRLINES"));
        QVERIFY(!field->showingPrompt());
        QVERIFY(!picker->isVisible());

        // Reopened after the customer turned elsewhere: back on the first "MG" row.
        picker->setSelectedIndex(3);
        view->openAirlineSelector();
        // Opening sets the picker from the view's stored code and not from where it was left:
        // index 3 gives way to 125.
        QCOMPARE(picker->selectedIndex(), 125);
        // UA is chosen in the picker and then cancelled, so the view has to keep MG and its name.
        picker->setSelectedAirlineCode("UA");
        QVERIFY(h.tap("cancelButton"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(view->arrivingAirlineCode(), QStringLiteral("MG"));
        QCOMPARE(view->arrivingAirline(), QStringLiteral("CHAMPION AIRLINES"));
    }

    // ---- requests

    void activationRequests()
    {
        ScreenHarness h;
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL"), "", selectedOptions({"GPS", "CSI"})),
                          totalReply("140.25", true));
        QVERIFY(view);
        const QList<ServiceRequest> content = fake->requests(AppConfig::platePassCsFuntionName);
        // The three content texts share one function name and are told apart by guid, so the order
        // of the requests matters to this test.
        QCOMPARE(content.size(), 3);
        const QStringList guids{AppConfig::guidPlatePassCheckBox, AppConfig::guidPlatePassDetails,
                                AppConfig::guidPlatePassError};
        for (int i = 0; i < 3; ++i) {
            const auto values = FakeServiceTransport::valuesOf(content[i]);
            QCOMPARE(values.value("guid"), guids[i]);
            QCOMPARE(values.value("culture"), QStringLiteral("US"));
            QCOMPARE(values.value("brand"), AppConfig::BRAND);
        }
        const QList<ServiceRequest> country = fake->requests("countrydata");
        QCOMPARE(country.size(), 1);
        // The country request carries the same guid as the third content request.
        QCOMPARE(FakeServiceTransport::valuesOf(country[0]).value("guid"), AppConfig::guidPlatePassError);
        const QList<ServiceRequest> total = fake->requests("total");
        QCOMPARE(total.size(), 1);
        const auto values = FakeServiceTransport::valuesOf(total[0]);
        // These two values come from the flow data and tie the total to the rate the customer
        // chose; bookSendsTheRecord() expects the same pair in the booking.
        QCOMPARE(values.value("inetid"), QStringLiteral("INET7"));
        QCOMPARE(values.value("transactionid"), QStringLiteral("TX42"));
        QCOMPARE(values.value("pickup_loc"), QStringLiteral("MCO"));
        QCOMPARE(values.value("car_type"), QStringLiteral("CCAR"));
        // A new booking has no number to send yet; modifyMode() covers the case where one is
        // required.
        QVERIFY(!values.contains("confirmation_number"));
        // The chosen options are priced with the total, whereas the booking request must not
        // contain them.
        QVERIFY(total[0].query.contains("GPS"));
    }

    void contentTexts()
    {
        // One reply serves all three content requests, so the same text has to arrive in the
        // label, the details and the error message.
        fake->reply(AppConfig::platePassCsFuntionName,
                    "<Response status=\"ok\"><SiteCoreTerm Guid=\"g\" Name=\"n\" Description=\"Content text\"/></Response>");
        fake->reply("countrydata",
                    "<Response status=\"ok\"><CountryData><Countries>"
                    "<Country Name=\"United States\" Code=\"US\" Culture=\"en-US\" Currency=\"USD\" DialCode=\"1\" "
                    "EmailOptInText=\"First US label\"/>"
                    "<Country Name=\"Canada\" Code=\"CA\" Culture=\"en-CA\" Currency=\"CAD\" DialCode=\"1\" "
                    "EmailOptInText=\"Canadian label\"/>"
                    "<Country Name=\"USA\" Code=\"US\" Culture=\"en-US\" Currency=\"USD\" DialCode=\"1\" "
                    "EmailOptInText=\"Later US label\"/>"
                    "</Countries></CountryData></Response>");
        ScreenHarness h;
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL")));
        QVERIFY(view);
        // Two entries have the code US under different names. The later one wins, so "First US
        // label" is replaced, and the Canadian entry between them has no effect.
        QTRY_COMPARE(view->usoptCheckBoxLable(), QStringLiteral("Later US label"));
        QTRY_COMPARE(view->checkBoxText(), QStringLiteral("Content text"));
        QCOMPARE(view->platePassDetailsMsg(), QStringLiteral("Content text"));
        QCOMPARE(view->platePassErrorMsg(), QStringLiteral("Content text"));
        QCOMPARE(h.find<QQuickItem>("usoptCheckBoxLable")->property("text").toString(),
                 QStringLiteral("Later US label"));
    }

    void failedContentKeepsDefaults()
    {
        // Two kinds of failure at once: a reply that says error for the contents, and a request
        // that fails outright for the country list.
        fake->reply(AppConfig::platePassCsFuntionName, "<Response status=\"error\"><error msg=\"x\"/></Response>");
        fake->fail("countrydata");
        ScreenHarness h;
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL")));
        QVERIFY(view);
        // The failures need time to arrive; checked too early, untouched defaults would prove
        // nothing.
        h.settle(20);
        QCOMPARE(view->checkBoxText(), View::CHECK_BOX_TEXT);
        QCOMPARE(view->platePassErrorMsg(), QStringLiteral("You must accept the PlatePass Terms and Conditions."));
        QCOMPARE(view->platePassDetailsMsg(), AppConfig::platePassDetailMsg());
        QCOMPARE(view->usoptCheckBoxLable(), View::USOPT_DEFAULT_LABEL);
    }

    // An "ok" content reply without text keeps each default: the box keeps its label, the
    // details their text, and the "must accept" alert says what is missing.
    void emptyContentKeepsDefaults_data()
    {
        // All four replies have the status ok, so checking the status is not enough: the text
        // itself must be present and more than blanks.
        QTest::addColumn<QString>("reply");
        QTest::newRow("empty description")
            << "<Response status=\"ok\"><SiteCoreTerm Guid=\"g\" Name=\"n\" Description=\"\"/></Response>";
        QTest::newRow("blank description")
            << "<Response status=\"ok\"><SiteCoreTerm Guid=\"g\" Name=\"n\" Description=\"  \"/></Response>";
        QTest::newRow("no description") << "<Response status=\"ok\"><SiteCoreTerm Guid=\"g\" Name=\"n\"/></Response>";
        QTest::newRow("no term") << "<Response status=\"ok\"/>";
    }
    void emptyContentKeepsDefaults()
    {
        QFETCH(QString, reply);
        fake->reply(AppConfig::platePassCsFuntionName, reply);
        ScreenHarness h;
        View* view = open(h, flowData(location("MCO", "UNITED STATES", "FL")));
        QVERIFY(view);
        // All three requests must be out before the defaults are looked at, or the test could pass
        // without having handled an empty reply.
        QTRY_COMPARE(fake->count(AppConfig::platePassCsFuntionName), 3);
        h.settle(20);
        QCOMPARE(view->checkBoxText(), View::CHECK_BOX_TEXT);
        QCOMPARE(view->platePassDetailsMsg(), AppConfig::platePassDetailMsg());
        QCOMPARE(view->platePassErrorMsg(), QStringLiteral("You must accept the PlatePass Terms and Conditions."));
        QCOMPARE(h.find<QQuickItem>("platePassCheckBoxLabel")->property("text").toString(), View::CHECK_BOX_TEXT);

        const QStringList names{"firstname", "lastname", "email", "phone"};
        const QStringList driver{"Ann", "Lee", "a@b.example", "555"};
        for (int i = 0; i < 4; ++i)
            setField(h, names[i], driver[i]);
        // The terms are unticked although the driver is complete, so the alert has to fall back on
        // the default words; an empty text taken over from the reply would leave it blank.
        QVERIFY(tapInForm(h, "button"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->content(), QStringLiteral("You must accept the PlatePass Terms and Conditions."));
        closeAlert(h);
    }

    void totalReplyFillsTheCharges()
    {
        ScreenHarness h;
        // The total is held and the screen pushed directly, because open() would wait for a state
        // that cannot come before the reply.
        fake->hold("total");
        auto* view = h.push<View>(flowData(location("DEN"), "", selectedOptions({"GPS"})));
        QVERIFY(view);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(h.find<QQuickItem>("overlay")->isVisible());
        QVERIFY(h.find<QQuickItem>("busyIndicator")->isVisible());
        // With options and no reply yet: no mandatory and no approximate total.
        QVERIFY(view->totalRows().isEmpty());
        // The section shows as soon as an option is chosen, before any prices are known.
        QVERIFY(view->isDisplayCarOptions());
        QVERIFY(fake->deliverHeld("total", totalReply("1234.5", true)));
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        // The service's 1234.5 becomes $1234.50: two decimals and no thousands separator.
        QCOMPARE(view->approxTotal(), QStringLiteral("(Approx. Total  $1234.50)"));
        QVERIFY(view->options());
        // One chosen option gives one row, and the rows of totals, absent until now, have come
        // with the reply.
        QCOMPARE(view->optionRows().size(), 1);
        QCOMPARE(view->totalRows().size(), 3);
        QVERIFY(view->isDisplayCarOptions());
    }

    void totalWithoutOptionsHidesTheSection()
    {
        ScreenHarness h;
        auto* data = flowData(location("DEN"));
        data->setVehicle(vehicle(true));
        View* view = open(h, data, totalReply("99", false));
        QVERIFY(view);
        QCOMPARE(view->approxTotal(), QStringLiteral("(Approx. Total  $99.00)"));
        // The total has arrived, but with no option chosen here and none in the reply the section
        // stays away.
        QVERIFY(!view->isDisplayCarOptions());
        QVERIFY(!h.find<QQuickItem>("optionRows")->isVisible());
    }

    void failedTotalShowsItsMessage()
    {
        fake->reply("total", "<Response status=\"error\"><error code=\"410\" msg=\"Rate quote unknown\"/></Response>");
        ScreenHarness h;
        // Pushed directly, since a failed total leads to error, and default returns only once the
        // alert is closed.
        auto* view = h.push<View>(flowData(location("DEN")));
        QVERIFY(view);
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        // The service's own message is shown word for word.
        QCOMPARE(alert->content(), QStringLiteral("Rate quote unknown"));
        // The label keeps the vehicle's own total.
        QCOMPARE(view->approxTotal(), QStringLiteral("(Approx. Total  $120.40)"));
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // options() stays null without a usable total, so it tells whether one has been received.
        QVERIFY(!view->options());
    }

    void bookSendsTheRecord_data()
    {
        // The opt-in box decides the action sent: unticked is an explicit "Unsubscribe" and not a
        // request left out.
        QTest::addColumn<bool>("optIn");
        QTest::addColumn<QString>("action");
        QTest::newRow("subscribe") << true << "Subscribe";
        QTest::newRow("unsubscribe") << false << "Unsubscribe";
    }
    void bookSendsTheRecord()
    {
        QFETCH(bool, optIn);
        QFETCH(QString, action);
        ScreenHarness h;
        auto* data = flowData(location("TPA", "UNITED STATES", "FL"), "V123", selectedOptions({"GPS", "CSI"}));
        View* view = open(h, data, totalReply("150", true));
        QVERIFY(view);
        fillDriver(h);
        view->openAirlineSelector();
        // Set after the picker has been opened, because opening puts it back on the view's stored
        // code.
        h.find<AirlineSelector>("airlineSelector")->setSelectedAirlineCode("@I");
        QVERIFY(h.tap("doneButton"));
        setField(h, "flightNumber", "1234");
        view->setPlatePassCheckBoxSelected(true);
        view->setUsoptCheckBoxSelected(optIn);
        // The view's setters write through to the flow data, where a rebuilt screen finds the
        // choices again.
        QCOMPARE(data->platePassCheckBoxSelected(), true);
        QCOMPARE(data->usoptCheckBoxSelected(), optIn);
        QSignalSpy beacons(view->appTracking(), &PageBeacon::beaconSent);
        // Both replies are held, so the screen stays in loading while the two requests are read.
        fake->hold("book");
        fake->hold("optinoptout");
        QVERIFY(tapInForm(h, "button"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        // Counted without waiting: both requests have left by the time the tap returns, neither
        // waiting for the other's reply.
        QCOMPARE(fake->count("book"), 1);
        QCOMPARE(fake->count("optinoptout"), 1);
        const auto book = FakeServiceTransport::valuesOf(fake->requests("book").at(0));
        QCOMPARE(book.value("first_name"), QStringLiteral("Ann"));
        QCOMPARE(book.value("last_name"), QStringLiteral("Lee"));
        QCOMPARE(book.value("email"), QStringLiteral("ann@lee.example"));
        QCOMPARE(book.value("phone"), QStringLiteral("555-0101"));
        // The code has to arrive whole, with its sign, whatever escaping it went through in the
        // query.
        QCOMPARE(book.value("airline_code"), QStringLiteral("@I"));
        QCOMPARE(book.value("flight_number"), QStringLiteral("1234"));
        QCOMPARE(book.value("profile_number"), QStringLiteral("V123"));
        QCOMPARE(book.value("pickup_loc"), QStringLiteral("TPA"));
        QCOMPARE(book.value("inetid"), QStringLiteral("INET7"));
        QCOMPARE(book.value("transactionid"), QStringLiteral("TX42"));
        QCOMPARE(book.value("car_type"), QStringLiteral("CCAR"));
        // No option codes travel with the booking.
        QVERIFY(!fake->requests("book").at(0).query.contains("GPS"));
        const auto optin = FakeServiceTransport::valuesOf(fake->requests("optinoptout").at(0));
        QCOMPARE(optin.value("action"), action);
        QCOMPARE(optin.value("lastname"), QStringLiteral("Lee"));
        // The checkout beacon goes out at once.
        QTRY_VERIFY(!beacons.isEmpty());
        // Separators can be percent-encoded in the address, so it is decoded before the search.
        const QString beacon = QUrl::fromPercentEncoding(beacons.last().at(0).toUrl().toEncoded());
        QVERIFY2(beacon.contains("scCheckout"), qPrintable(beacon));
        // The vehicle comes first, then the options in the order chosen, in the form that
        // productsText() fixes.
        QVERIFY2(beacon.contains(";CCAR;;;,;GPS;;;,;CSI;;;"), qPrintable(beacon));
    }

    void productsText()
    {
        // A product is ";" + code + ";;;" and products are joined by commas: no options give one
        // entry without a comma, two options give three entries.
        QCOMPARE(View::productsText("CCAR", {}), QStringLiteral(";CCAR;;;"));
        QCOMPARE(View::productsText("CCAR", selectedOptions({"GPS", "CSI"})), QStringLiteral(";CCAR;;;,;GPS;;;,;CSI;;;"));
    }

    void bookedPushesTheConfirmation()
    {
        ScreenHarness h;
        ConfirmationProbe probe;
        h.engine()->addUrlInterceptor(&probe);
        auto* data = flowData(location("TPA", "UNITED STATES", "FL"), "V123", selectedOptions({"GPS"}));
        // A null here means the same as not modifying: the button sends book, and the key must not
        // turn up in the confirmation's data.
        data->setIsModifyingData(nullptr);
        View* view = open(h, data, totalReply("150", true));
        QVERIFY(view);
        QSignalSpy bubbled(view, &QuorvelView::bubbled);
        fillDriver(h);
        view->openAirlineSelector();
        // Done without a turn takes the first row, which is enough for the required airline.
        QVERIFY(h.tap("doneButton"));
        setField(h, "flightNumber", "88");
        view->setPlatePassCheckBoxSelected(true);
        fake->reply("book", "<Response status=\"ok\"><Reservation><ConfirmationNumber>Q777</ConfirmationNumber>"
                            "</Reservation></Response>");
        // The opt-in fails on purpose. It must neither hold up the confirmation nor raise an
        // alert, which is checked at the end.
        fake->reply("optinoptout", "<Response status=\"error\"/>");
        // Taken before the tap; as indices count from 0, it is also where the confirmation's data
        // will lie.
        const int before = h.navigator()->property("length").toInt();
        QVERIFY(tapInForm(h, "button"));
        QTRY_COMPARE(h.navigator()->viewNameAt(int(h.navigator()->property("length").toInt()) - 1),
                     View::CONFIRMATION_SCREEN);
        QCOMPARE(h.navigator()->property("length").toInt(), before + 1);
        // The view can bubble other events too, so the test looks for the completion among them
        // and does not fix its position.
        bool completed = false;
        for (const auto& event : bubbled)
            completed |= event.at(0).toString() == NewReservationEvent::NEW_RESERVATION_COMPLETED;
        QVERIFY(completed);
        // The confirmation works on flow data of its own, filled from the form and the reply.
        auto* confirmation = qobject_cast<ReservationFlowData*>(h.navigator()->dataAt(before));
        QVERIFY(confirmation);
        QCOMPARE(confirmation->confirmationNumber(), QStringLiteral("Q777"));
        QCOMPARE(confirmation->firstname(), QStringLiteral("Ann"));
        QCOMPARE(confirmation->lastname(), QStringLiteral("Lee"));
        QCOMPARE(confirmation->email(), QStringLiteral("ann@lee.example"));
        QCOMPARE(confirmation->phone(), QStringLiteral("555-0101"));
        // The service's 150 is shown in the label as $150.00, while the total inside options()
        // keeps the text as it was sent.
        QCOMPARE(confirmation->approxTotal(), QStringLiteral("(Approx. Total  $150.00)"));
        QCOMPARE(confirmation->selectedOptionsLength(), 1);
        QVERIFY(confirmation->options());
        QCOMPARE(confirmation->options().child("TotalCharges").child("Rate").attribute("EstimatedTotal"),
                 QStringLiteral("150"));
        QCOMPARE(confirmation->pickUpLocation().attribute("Code"), QStringLiteral("TPA"));
        QCOMPARE(confirmation->returnLocation().attribute("Code"), QStringLiteral("TPA"));
        QCOMPARE(confirmation->pickupDate(), kPickup);
        QCOMPARE(confirmation->returnDate(), kReturn);
        QCOMPARE(confirmation->promoCode(), QStringLiteral("PROMO1"));
        QCOMPARE(confirmation->vehicle().attribute("SIPP"), QStringLiteral("CCAR"));
        // These keys must be absent, not merely empty: has() tells the two apart.
        for (const char* absent : {"velmora", "isModifyingData", "reservation", "arrivingAirline", "flightNumber",
                                      "cdNumber", "action"})
            QVERIFY2(!confirmation->has(absent), qPrintable(absent));
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        // probe is destroyed before h, so it has to be taken out while both exist.
        h.engine()->removeUrlInterceptor(&probe);
    }

    void bookFailures_data()
    {
        // replaced tells whether the service's words reach the customer. The test requires the
        // replacement to be different and not empty, without fixing its text.
        QTest::addColumn<QString>("serviceMessage");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("service text") << "Vehicle no longer available" << false;
        QTest::newRow("card text replaced") << "Credit card information invalid or not present" << true;
    }
    void bookFailures()
    {
        QFETCH(QString, serviceMessage);
        QFETCH(bool, replaced);
        ScreenHarness h;
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        fillDriver(h);
        fake->reply("book", QStringLiteral("<Response status=\"error\"><error code=\"300\" msg=\"%1\"/></Response>")
                                .arg(serviceMessage));
        fake->reply("optinoptout", "<Response status=\"ok\"/>");
        QVERIFY(tapInForm(h, "button"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        if (replaced) {
            QVERIFY(alert->content() != serviceMessage);
            QVERIFY(!alert->content().isEmpty());
        } else {
            QCOMPARE(alert->content(), serviceMessage);
        }
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Book can be pressed again: a further booking and opt-in go out.
        QVERIFY(tapInForm(h, "button"));
        // The alert leads back to a form that still holds the driver, so a second press needs no
        // new input and sends both requests again.
        QTRY_COMPARE(fake->count("book"), 2);
        QCOMPARE(fake->count("optinoptout"), 2);
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        closeAlert(h);
    }

    // Every outcome of Book: the booking is recorded as in flight before its request leaves
    // and forgotten once the outcome is handled; one alert with the words for what happened
    // (none before the confirmation), and no "Exception occurred" report.
    void bookOutcomes_data()
    {
        // Picks the branch of the handler below that plays the service for this row.
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("expected"); // the alert's text; empty: the confirmation, no alert
        QTest::newRow("confirmed") << "ok" << QString();
        QTest::newRow("refused by the service") << "error" << "Vehicle no longer available";
        // The alert depends on how far the booking got: a reply that came but cannot be read, a
        // connection lost with the result unknown, or a request that never left. The customer
        // needs a different text in each case, since in the first two the booking may exist.
        QTest::newRow("empty body") << "empty" << ReservationReplies::bookUnreadableMessage();
        QTest::newRow("malformed reply") << "malformed" << ReservationReplies::bookUnreadableMessage();
        QTest::newRow("reply bytes that are no text") << "undecodable" << ReservationReplies::bookUnreadableMessage();
        QTest::newRow("connection lost") << "lost" << ReservationReplies::bookUnconfirmedMessage();
        QTest::newRow("never sent") << "unsent" << ReservationReplies::bookNotSentMessage();
    }
    void bookOutcomes()
    {
        QFETCH(QString, outcome);
        QFETCH(QString, expected);
        ScreenHarness h;
        ConfirmationProbe probe;
        h.engine()->addUrlInterceptor(&probe);
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        fillDriver(h);
        // -1 stays if the handler never sees a booking, which sets that case apart from a booking
        // sent with 0 records.
        int recordedWhenSent = -1;
        // For other requests the handler returns nullopt and leaves them to the replies set on the
        // fake.
        fake->setHandler([&recordedWhenSent, outcome](const ServiceRequest& request) -> std::optional<FakeOutcome> {
            if (request.functionName != QStringLiteral("book"))
                return std::nullopt;
            // Counted at the moment the request goes out: 1 shows that the record is written
            // before the sending, so an application that ends while waiting leaves a trace of the
            // booking.
            recordedWhenSent = int(PendingBookings::keys().size());
            if (outcome == "ok")
                return FakeOutcome::reply("<Response status=\"ok\"><Reservation><ConfirmationNumber>Q42</ConfirmationNumber>"
                                          "</Reservation></Response>");
            if (outcome == "error")
                return FakeOutcome::reply("<Response status=\"error\"><error code=\"100\" msg=\"Vehicle no longer available\"/>"
                                          "</Response>");
            if (outcome == "empty")
                return FakeOutcome::reply(QString());
            if (outcome == "malformed")
                return FakeOutcome::reply("<html>Bad gateway");
            // In UTF-8 the byte E9 opens a sequence of three bytes, but a quotation mark follows,
            // so this body is not valid text.
            if (outcome == "undecodable")
                return FakeOutcome::body("<Response status=\"ok\" n=\"caf\xE9\"/>");
            if (outcome == "lost")
                return FakeOutcome::failure("Recv failure: Connection reset by peer");
            return FakeOutcome::unsent("Couldn't connect to server");
        });
        fake->reply("optinoptout", "<Response status=\"ok\"/>");
        QVERIFY(tapInForm(h, "button"));
        QCOMPARE(fake->count("book"), 1);
        // Read straight after the tap, as the request leaves within it.
        QCOMPARE(recordedWhenSent, 1);
        if (expected.isEmpty()) {
            QTRY_COMPARE(h.navigator()->viewNameAt(int(h.navigator()->property("length").toInt()) - 1),
                         View::CONFIRMATION_SCREEN);
            QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        } else {
            QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
            CustomAlertPopUp* alert = openAlert(h);
            QVERIFY(alert);
            QCOMPARE(alert->title(), QStringLiteral("Error"));
            QCOMPARE(alert->content(), expected);
            // The outcome is part of the name, so the rows do not overwrite each other's pictures.
            h.saveScreenshot(QStringLiteral("bookingdetails_book_") + outcome);
            closeAlert(h);
            QCOMPARE(view->currentState(), QStringLiteral("default"));
        }
        // The record is dropped even when the outcome is unknown: the alert has told the customer,
        // so nothing is left to report at the next start.
        QVERIFY(PendingBookings::keys().isEmpty());
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join('\n')));
        h.engine()->removeUrlInterceptor(&probe);
    }

    // A booking whose reply has not come stays recorded as in flight.
    void pendingBookingStaysRecorded()
    {
        ScreenHarness h;
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        fillDriver(h);
        fake->hold("book");
        QVERIFY(tapInForm(h, "button"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        // Time goes by without a reply, which must not clear the record.
        h.settle(100);
        QCOMPARE(fake->heldCount("book"), 1);
        QCOMPARE(PendingBookings::keys().size(), 1);
        // A refusal settles the booking as well as a confirmation does, so the record goes once it
        // is handled.
        QVERIFY(fake->deliverHeld("book", "<Response status=\"error\"><error msg=\"No\"/></Response>"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        QVERIFY(PendingBookings::keys().isEmpty());
        closeAlert(h);
    }

    // ---- modify

    void modifyMode_data()
    {
        // The flag says which step the change began at, and pops how many screens must go, the
        // booking details included.
        QTest::addColumn<QString>("flag");
        QTest::addColumn<int>("pops");
        QTest::newRow("options") << "isModifyingOptions" << 3;
        QTest::newRow("vehicle") << "isModifyingVehicle" << 5;
        QTest::newRow("location") << "isModifyingLocation" << 6;
    }
    void modifyMode()
    {
        QFETCH(QString, flag);
        QFETCH(int, pops);
        ScreenHarness h;
        // A list, the reservation details and the steps below the booking details.
        for (int i = 0; i < 7; ++i)
            QVERIFY(h.push(filler()));
        // The length without the booking details. Seven fillers leave something on the stack even
        // in the longest case: if this is 7, the view makes 8 and six pops end at 2.
        const int below = h.navigator()->property("length").toInt();
        const XmlElement reservation = storedReservation();
        // The database gets a copy, so that the values written later into the flow's reservation
        // are not also changes to the record handed over here.
        SQLManager::getInstance()->addItem(ReservationRecord(reservation.copy(), "K100"));
        auto* flags = new NavigationData();
        flags->set(flag, true);
        auto* data = flowData(location("MCO", "UNITED STATES", "FL"), "V9");
        // Differs from the pick-up, so that a mix-up of PkupLoc and RetLoc would show.
        data->setReturnLocation(location("TPA", "UNITED STATES", "FL"));
        data->setIsModifyingData(flags);
        data->setReservation(reservation);
        View* view = open(h, data);
        QVERIFY(view);
        QCOMPARE(view->headerText(), QStringLiteral("Modify reservation - Other details"));
        QCOMPARE(view->bookButtonLabel(), QStringLiteral("Modify"));
        QQuickItem* header = h.find<QQuickItem>("header");
        QCOMPARE(header->property("label").toString(), view->headerText());
        // The long heading fits the banner.
        QVERIFY2(header->property("labelWidth").toReal() <= header->width(),
                 qPrintable(QString::number(header->property("labelWidth").toReal())));
        // The number goes with the total so that the service prices a change to K100 and not a new
        // booking.
        QCOMPARE(FakeServiceTransport::valuesOf(fake->requests("total").at(0)).value("confirmation_number"),
                 QStringLiteral("K100"));
        // The airline block comes filled from the stored reservation.
        QVERIFY(view->isAirlineVisible());
        // The code comes from the reservation and the name from the table, where MG gives its
        // first row.
        QCOMPARE(view->arrivingAirlineCode(), QStringLiteral("MG"));
        QCOMPARE(view->arrivingAirline(), QStringLiteral("CHAMPION AIRLINES"));
        QCOMPARE(view->flightNumber(), QStringLiteral("77"));
        // An empty profile: the driver fields are still required.
        view->setPlatePassCheckBoxSelected(true);
        // The terms are ticked, so the missing driver is what stops this attempt.
        QVERIFY(tapInForm(h, "button"));
        QCOMPARE(fake->count("modify"), 0);
        QVERIFY(openAlert(h));
        closeAlert(h);
        fillDriver(h);
        // The form's first name now differs from the stored one; the request checked below tells
        // which of them counts.
        setField(h, "firstname", "Changed");
        setField(h, "flightNumber", "99");
        fake->reply("modify", "<Response status=\"ok\"><Reservation><ConfirmationNumber>K100</ConfirmationNumber>"
                              "</Reservation></Response>");
        QVERIFY(tapInForm(h, "button"));
        // A modification replaces both requests of a new booking: neither book nor optinoptout
        // goes out.
        QCOMPARE(fake->count("modify"), 1);
        QCOMPARE(fake->count("book"), 0);
        QCOMPARE(fake->count("optinoptout"), 0);
        const auto values = FakeServiceTransport::valuesOf(fake->requests("modify").at(0));
        QCOMPARE(values.value("confirmation_number"), QStringLiteral("K100"));
        // Still Ann, not the "Changed" typed into the form: the name on the reservation is kept,
        // while the flight number 99 is taken over.
        QCOMPARE(values.value("first_name"), QStringLiteral("Ann"));
        QCOMPARE(values.value("email"), QStringLiteral("ann@lee.example"));
        QCOMPARE(values.value("airline_code"), QStringLiteral("MG"));
        QCOMPARE(values.value("flight_number"), QStringLiteral("99"));
        QCOMPARE(values.value("inetid"), QStringLiteral("INET7"));
        QCOMPARE(values.value("transactionid"), QStringLiteral("TX42"));
        // Written in place into the flow's reservation.
        QCOMPARE(reservation.attribute("PkupLoc"), QStringLiteral("MCO"));
        QCOMPARE(reservation.attribute("RetLoc"), QStringLiteral("TPA"));
        // The stored form of a date has a month without a leading zero, day and hour with one, and
        // a 12-hour clock: half past five in the afternoon is 05:30 PM.
        QCOMPARE(reservation.attribute("PkupDate"), QStringLiteral("7/04/2031 09:05 AM"));
        QCOMPARE(reservation.attribute("RetDate"), QStringLiteral("7/06/2031 05:30 PM"));
        QCOMPARE(reservation.attribute("FName"), QStringLiteral("Ann"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("ready"));
        QVERIFY(view->isModified());
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        // The success message uses the same pop-up as the errors but has no title, and the state
        // is ready instead of error.
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->content(), QStringLiteral("Your reservation has been modified."));
        // Nothing is popped while the message is open; closing it starts the way back.
        QCOMPARE(h.navigator()->property("length").toInt(), below + 1);
        closeAlert(h);
        // below + 1 is the length with the booking details on top. If below is 7, the options row
        // ends at 8 - 3 = 5.
        QTRY_COMPARE(h.navigator()->property("length").toInt(), below + 1 - pops);
    }

    void modifyWithoutAirlineBlockKeepsTheFlight()
    {
        ScreenHarness h;
        const XmlElement reservation = storedReservation();
        auto* flags = new NavigationData();
        flags->set("isModifyingOptions", true);
        auto* data = flowData(location("DEN"));
        data->setIsModifyingData(flags);
        data->setReservation(reservation);
        View* view = open(h, data);
        QVERIFY(view);
        // DEN has no airline block, so the form has no airline or flight number of its own.
        QVERIFY(!view->isAirlineVisible());
        fillDriver(h);
        fake->fail("modify");
        QVERIFY(tapInForm(h, "button"));
        QTRY_COMPARE(view->currentState(), QStringLiteral("error"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->content(), QStringLiteral("Unxecpected error occurred while trying to modify the reservation."));
        // The stored values must survive: writing the hidden, empty fields into the reservation
        // would erase the customer's flight.
        QCOMPARE(reservation.attribute("AirlineCode"), QStringLiteral("MG"));
        QCOMPARE(reservation.attribute("FlightNumber"), QStringLiteral("77"));
        QCOMPARE(FakeServiceTransport::valuesOf(fake->requests("modify").at(0)).value("flight_number"),
                 QStringLiteral("77"));
        closeAlert(h);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // A failed change leaves the screen open for another attempt and must not pass for a
        // finished one.
        QVERIFY(!view->isModified());
    }

    void unknownStoredAirlineLeavesTheFieldEmpty()
    {
        ScreenHarness h;
        XmlElement reservation = storedReservation();
        // Q9 is not in the airline table, so the lookup gives an empty name.
        reservation.setAttribute("AirlineCode", "Q9");
        auto* flags = new NavigationData();
        flags->set("isModifyingVehicle", true);
        auto* data = flowData(location("YYZ", "CANADA", "ON"), "V1");
        data->setIsModifyingData(flags);
        data->setReservation(reservation);
        View* view = open(h, data);
        QVERIFY(view);
        QCOMPARE(view->arrivingAirline(), QString());
        fillDriver(h);
        QVERIFY(tapInForm(h, "button"));
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        // The airline is the only complaint: the flight number came from the reservation, and YYZ
        // has no toll-service terms to accept. An unknown code is not passed on silently; the
        // customer has to choose again.
        QCOMPARE(alert->content(), QStringLiteral("Arriving airline is required.\n"));
        closeAlert(h);
    }

    // ---- navigation

    void navigationPops_data()
    {
        // timeout picks the way back: the session's return to the first step, or the button on the
        // screen. pops counts the booking details too.
        QTest::addColumn<bool>("timeout");
        QTest::addColumn<int>("pops");
        QTest::newRow("change vehicle") << false << 3;
        QTest::newRow("session timeout") << true << 4;
    }
    void navigationPops()
    {
        QFETCH(bool, timeout);
        QFETCH(int, pops);
        ScreenHarness h;
        for (int i = 0; i < 5; ++i)
            QVERIFY(h.push(filler()));
        // Five fillers are enough for four pops. If this is 5, the two rows end at lengths of 3
        // and 2.
        const int below = h.navigator()->property("length").toInt();
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        if (timeout) {
            // The return to the first step is reached through the interface shared by the process
            // steps and not through this view's class.
            IReservationProcessView* step = IReservationProcessView::of(view);
            QVERIFY(step);
            step->returnToFirstStep();
        } else {
            QQuickItem* button = h.find<QQuickItem>("changeVehicleButton");
            QVERIFY(button);
            // The press alone goes back.
            QTest::mousePress(h.window(), Qt::LeftButton, {},
                              button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        }
        QTRY_COMPARE(h.navigator()->property("length").toInt(), below + 1 - pops);
    }

    // The e-mail offers box starts from the customer's last known choice: the profile's flag,
    // or the choice sent with their last booking where that is later; a booking that leaves the
    // box as it found it keeps the customer's choice.
    void optInStartsFromTheLastChoice()
    {
        ScreenHarness h;
        // Saved before the screen opens; no booking has been made yet, so the profile's flag is
        // the last known choice.
        UserProfileManager::saveUserProfile({{"firstname", "Ann"}, {"sendEmails", true}});
        View* view = open(h, flowData(location("DEN")));
        QVERIFY(view);
        QVERIFY(view->usoptCheckBoxSelected());
        QVERIFY(h.find<QQuickItem>("usoptCheckBox")->property("selected").toBool());

        // Booked as it was: subscribed again, and the next booking starts ticked.
        fillDriver(h);
        // Held, so no confirmation comes on top and popView() below removes the booking details
        // themselves.
        fake->hold("book");
        QVERIFY(tapInForm(h, "button"));
        QCOMPARE(FakeServiceTransport::valuesOf(fake->requests("optinoptout").at(0)).value("action"),
                 QStringLiteral("Subscribe"));
        h.navigator()->popView();
        view = open(h, flowData(location("DEN")));
        // The first booking has had no reply yet, so the choice must have been kept when it was
        // sent and not when it was confirmed.
        QVERIFY(view->usoptCheckBoxSelected());

        // Unticked at a booking: that choice is the later one, whatever the profile says.
        QVERIFY(tapInForm(h, "usoptCheckBox"));
        fillDriver(h);
        QVERIFY(tapInForm(h, "button"));
        // Index 1 is the second booking's opt-in; index 0 was checked above, and the fake keeps
        // the requests in the order they came.
        QCOMPARE(FakeServiceTransport::valuesOf(fake->requests("optinoptout").at(1)).value("action"),
                 QStringLiteral("Unsubscribe"));
        // The booking leaves the profile's flag alone, so the two sources now disagree and the
        // next screen shows which one wins.
        QVERIFY(UserProfileManager::loadUserProfile().value("sendEmails").toBool());
        h.navigator()->popView();
        auto* modify = flowData(location("DEN"));
        modify->setIsModifyingData(nullptr);
        view = open(h, modify);
        // The flag in the profile still says yes, but the later choice, made at the booking,
        // counts.
        QVERIFY(!view->usoptCheckBoxSelected());
        QVERIFY(!h.find<QQuickItem>("usoptCheckBox")->property("selected").toBool());
    }

    void checkBoxesShowAgainWhenRebuilt()
    {
        ScreenHarness h;
        auto* data = flowData(location("MCO", "UNITED STATES", "FL"));
        // Both choices lie in the flow data before the screen exists, as they do when a screen is
        // built again after the customer has come back to it.
        data->setPlatePassCheckBoxSelected(true);
        data->setUsoptCheckBoxSelected(true);
        View* view = open(h, data);
        QVERIFY(view);
        QVERIFY(view->platePassCheckBoxSelected());
        QVERIFY(h.find<QQuickItem>("usoptCheckBox")->property("selected").toBool());
        // A tap on the box writes the choice into the data.
        QVERIFY(tapInForm(h, "usoptCheckBox"));
        QCOMPARE(view->usoptCheckBoxSelected(), false);
        // Without this write the old tick would return the next time the screen is rebuilt from
        // the same data.
        QCOMPARE(data->usoptCheckBoxSelected(), false);
    }

    // ---- pictures

    void screenshots_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("160") << 160;
        QTest::newRow("320") << 320;
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        // At 320 the factor is 2, so the window has 640 by 960 pixels and shows the same layout as
        // 320 by 480 at 160.
        const int scale = dpi / 160;
        ScreenHarness::Options options;
        // The density goes in with the options, so the harness has it when it sets up its window;
        // cleanup() puts 160 back.
        options.dpi = dpi;
        options.size = QSize(320 * scale, 480 * scale);
        ScreenHarness h(options);
        UserProfileManager::saveUserProfile({{"firstname", "Ann"}, {"lastname", "Lee"}});
        auto* data = flowData(location("TPA", "UNITED STATES", "FL", "A debit card needs a return ticket."), "V1",
                              selectedOptions({"GPS"}));
        View* view = open(h, data, totalReply("150", true));
        QVERIFY(view);
        const QString suffix = QString::number(dpi);
        h.saveScreenshot("booking_details_" + suffix);
        view->showDetails();
        h.settle(20);
        h.saveScreenshot("booking_details_rates_" + suffix);
        auto* scroller = h.find<QQuickItem>("scroller");
        // Scaled as well, so both densities show the same part of the form.
        scroller->setProperty("contentY", 400 * scale);
        // Closes the rate details again, so that the next picture has the toll-service details
        // alone.
        view->showDetails();
        view->showDetailsForPlatePass();
        h.settle(20);
        h.saveScreenshot("booking_details_platepass_" + suffix);
        view->showDetailsForPlatePass();
        view->openAirlineSelector();
        h.settle(20);
        h.saveScreenshot("booking_details_airline_" + suffix);
        // Puts the airline picker away; left open, it would lie over the form for the tap on Book.
        h.tap("cancelButton");
        // The profile gave only a name, so Book is refused and brings up the alert for the last
        // picture.
        QVERIFY(tapInForm(h, "button"));
        QVERIFY(openAlert(h));
        h.saveScreenshot("booking_details_error_" + suffix);
        closeAlert(h);
        QCOMPARE(h.window()->width(), 320 * scale);
    }
};

QTEST_MAIN(TestBookingDetails)
#include "tst_bookingdetails.moc"
