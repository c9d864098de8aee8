// The vehicle details screen through its real layout with a fake service: the options
// request and list, the ticks kept in the option elements, what book now hands on, modify
// mode, the panels and their selection events, the rate details, analytics, the pop counts,
// and screenshots at 160 and 320 dpi.

#include "ScreenHarness.h"
#include "TestSupport.h"
#include "VehicleDetailsFixtures.h"
#include "components/CustomCheckBox.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/UpgradeOptionsItemRenderer.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/FakeServiceTransport.h"
#include "views/IReservationProcessView.h"
#include "views/NewReservationVehicleDetailsView.h"

#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>

using namespace VehicleDetailsFixtures;
using View = NewReservationVehicleDetailsView;

namespace {

// The screen is pushed by this name rather than built directly, so the tests go through the
// navigator as the application's own steps do.
const QString SCREEN = QStringLiteral("NewReservationVehicleDetailsView");

// A plain layout for filling the navigator stack. It is given as a file URL string, where the
// tested screen is given by name.
QString stepLayout() { return QUrl::fromLocalFile(TestSupport::sourceDir() + QStringLiteral("/StepView.qml")).toString(); }

// Searches depth first through the visual children and returns the first match, or null. The item
// itself is not tested and must not be null. Searching inside one row matters because names
// repeat: "detailsLabelplatepass1" is the return label of the screen and also an element in each
// option row.
QQuickItem* childNamed(QQuickItem* item, const QString& name)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem* found = childNamed(child, name))
            return found;
    }
    return nullptr;
}

// Gives null when the row has no such child or the child is of another type.
CustomCheckBox* boxOf(UpgradeOptionsItemRenderer* row) { return qobject_cast<CustomCheckBox*>(childNamed(row, "chbSelected")); }

// Reduces each chosen option to "type:code" in list order, so a comparison checks order and number
// too. A map with type "Equipment" and code "CSS" becomes "Equipment:CSS".
QStringList codesOf(const QVariantList& selected)
{
    QStringList out;
    for (const QVariant& v : selected)
        out << v.toMap().value("type").toString() + u':' + v.toMap().value("code").toString();
    return out;
}

// Reads a beacon's query into a map. Full decoding lets the tests compare plain text such as
// ";CCAR;;;event14=45.50" although the separators may be escaped in the URL. A name that occurs
// twice keeps its last value.
QMap<QString, QString> variablesOf(const QUrl& url)
{
    QMap<QString, QString> out;
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        out.insert(item.first, item.second);
    return out;
}

} // namespace

// Qt Test calls init and cleanup around every test function and again around every data row, so
// the request counts in a test refer to the fake installed for that run.
class TestVehicleDetailsView : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;

    // Pushes the screen over three plain steps (the screen that opened the search form,
    // the search form, the rate shop) and records its beacons.
    View* open(ScreenHarness& h, NavigationData* data, QList<QUrl>* beacons = nullptr)
    {
        // With these three below it the screen is the fourth on the stack. The tests that pop two
        // or three steps rely on this depth.
        for (int i = 0; i < 3; ++i)
            h.push(stepLayout(), new NavigationData);
        // Pushed without letting events run, so the beacons of the set-up are seen.
        auto* view = qobject_cast<View*>(h.navigator()->pushView(SCREEN, data));
        // Connected before the first event processing, because a beacon sent earlier than the
        // connection would be missing from the list and shift the indexes the tests use. A failed
        // cast leaves the view null, and the caller has to check for it.
        if (view && beacons)
            connect(view->appTracking(), &PageBeacon::beaconSent, this, [beacons](const QUrl& url) { beacons->append(url); });
        h.settle();
        return view;
    }

private slots:
    void init()
    {
        // The reporter is one object shared by the whole process, so errors left by an earlier
        // test would otherwise be counted in this one.
        UncaughtErrorReporter::instance()->clear();
        fake = FakeServiceTransport::install();
        // Rows ask for their information text as soon as they are shown. Holding these requests is
        // the default here; a test that needs the text sets a reply of its own.
        fake->hold("incrementaldetails");
    }
    void cleanup()
    {
        // The utility is detached before the fixture gives up its share of the fake, so it is not
        // left with a transport that is gone.
        AuthenticationUtil::setTransport(nullptr);
        fake.reset();
    }

    // Holding the options reply keeps the screen in its waiting state, so the request, the texts
    // and the beacons can be checked before any answer changes them.
    void setUpRequestsTheOptions()
    {
        fake->hold("options");
        ScreenHarness h;
        QList<QUrl> beacons;
        View* view = open(h, flowData(), &beacons);
        QVERIFY(view);
        QCOMPARE(fake->count("options"), 1);
        const auto values = FakeServiceTransport::valuesOf(fake->requests("options").first());
        QCOMPARE(values.value("brand"), QStringLiteral("Quorvel"));
        QCOMPARE(values.value("pickup_loc"), QStringLiteral("MCO"));
        QCOMPARE(values.value("pickup_datetime"), QStringLiteral("03/05/2027 09:30 AM"));
        QCOMPARE(values.value("car_type"), QStringLiteral("CCAR"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(h.find<QQuickItem>("busyIndicator")->isVisible());
        QCOMPARE(h.find("bookNowButton")->property("label").toString(), QStringLiteral("BOOK NOW"));

        QCOMPARE(h.find("pickupLocation")->property("text").toString(),
                 QStringLiteral("Orlando Intl Airport\n(407) 555-0100\n03/05/2027 09:30 AM"));
        // The return location has no phone: no line for it.
        QCOMPARE(h.find("returnLocation")->property("text").toString(),
                 QStringLiteral("Tampa Intl Airport\n03/08/2027 05:00 PM"));
        QVERIFY(view->pickupInformationOffered());
        QVERIFY(!view->returnInformationOffered());
        // The same label that opens the return panel is hidden here, in step with
        // returnInformationOffered being false for this flow data.
        QVERIFY(!h.find<QQuickItem>("detailsLabelplatepass1")->isVisible());

        // Two beacons, the page first, then the commerce variables.
        QTRY_COMPARE(beacons.size(), 2);
        // The beacons are told apart by position alone, so the page beacon has to be the first one
        // sent.
        const auto page = variablesOf(beacons[0]);
        QCOMPARE(page.value("pageName"), QStringLiteral("qrn-m:reservation:rateshopdetail"));
        QCOMPARE(page.value("prop1"), QStringLiteral("qrn-m"));
        QCOMPARE(page.value("prop2"), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(page.value("prop3"), QStringLiteral("qrn-m:reservation:rateshopdetail"));
        const auto commerce = variablesOf(beacons[1]);
        QCOMPARE(commerce.value("events"), QStringLiteral("prodview,event1,event3,event14,event28"));
        QCOMPARE(commerce.value("products"), QStringLiteral(";CCAR;;;event14=45.50"));
        QCOMPARE(commerce.value("eVar11"), QStringLiteral("MCO"));
        QCOMPARE(commerce.value("prop11"), QStringLiteral("MCO"));
        QCOMPARE(commerce.value("eVar12"), QStringLiteral("TPA"));
        QCOMPARE(commerce.value("prop12"), QStringLiteral("TPA"));
        // The beacon carries the date alone, while the options request above sends date and time
        // in one field.
        QCOMPARE(commerce.value("eVar13"), QStringLiteral("03/05/2027"));
        QCOMPARE(commerce.value("prop14"), QStringLiteral("03/08/2027"));
        // 3 days 7.5 hours round to 3.
        QCOMPARE(commerce.value("eVar16"), QStringLiteral("3"));
        QCOMPARE(commerce.value("prop16"), QStringLiteral("3"));
        QVERIFY(commerce.contains("eVar17") && commerce.contains("prop17"));
        // The page name belongs to the first beacon; repeating it in the commerce beacon would
        // fail here.
        QVERIFY(!commerce.contains("pageName"));
    }

    // Without a return location: the pick-up's lines, no return toggle, no return code.
    void withoutReturnLocation()
    {
        fake->hold("options");
        ScreenHarness h;
        ReservationFlowData* data = flowData();
        data->remove(ReservationFlowData::RETURN_LOCATION);
        QList<QUrl> beacons;
        View* view = open(h, data, &beacons);
        QCOMPARE(view->returnLocationText(), QStringLiteral("Orlando Intl Airport\n(407) 555-0100\n03/08/2027 05:00 PM"));
        // The fallback to the pick-up location covers the text only. The pick-up's own information
        // is offered in this flow data, but it is not offered a second time for the return.
        QVERIFY(!view->returnInformationOffered());
        QTRY_COMPARE(beacons.size(), 2);
        // The variable has to be absent from the query, not sent with an empty value.
        QVERIFY(!variablesOf(beacons[1]).contains("eVar12"));
        QVERIFY(!variablesOf(beacons[1]).contains("prop12"));
    }

    // The rows fix how missing and empty attributes differ. A return location without a Phone
    // attribute loses that line, but Phone="" at pick-up leaves a blank one: "Alpha", an empty
    // line, then the date. An empty return name gives no line, so the text starts with "222".
    void locationTexts_data()
    {
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("ret");
        QTest::addColumn<QString>("pickupText");
        QTest::addColumn<QString>("returnText");
        const QString a = "<Loc Code=\"A\" Name=\"Alpha\" Phone=\"111\"/>";
        QTest::newRow("same location") << a << a << "Alpha\n111\n03/05/2027 09:30 AM" << "Alpha\n111\n03/08/2027 05:00 PM";
        QTest::newRow("empty phones") << "<Loc Code=\"A\" Name=\"Alpha\" Phone=\"\"/>" << "<Loc Code=\"B\" Name=\"Beta\"/>"
                                      << "Alpha\n\n03/05/2027 09:30 AM" << "Beta\n03/08/2027 05:00 PM";
        QTest::newRow("empty name") << a << "<Loc Code=\"B\" Name=\"\" Phone=\"222\"/>" << "Alpha\n111\n03/05/2027 09:30 AM"
                                    << "222\n03/08/2027 05:00 PM";
        QTest::newRow("no return") << a << "" << "Alpha\n111\n03/05/2027 09:30 AM" << "Alpha\n111\n03/08/2027 05:00 PM";
    }
    // Both text functions are static, so these cases need neither a screen nor a service.
    void locationTexts()
    {
        QFETCH(QString, pickup);
        QFETCH(QString, ret);
        QFETCH(QString, pickupText);
        QFETCH(QString, returnText);
        const XmlElement p = XmlElement::parse(pickup);
        // An empty column stands for no return location and becomes a null element. returnTextOf
        // then takes name and phone from the pick-up element, but still uses the return date.
        const XmlElement r = ret.isEmpty() ? XmlElement() : XmlElement::parse(ret);
        QCOMPARE(View::pickupTextOf(p, pickupAt()), pickupText);
        QCOMPARE(View::returnTextOf(r, p, returnAt()), returnText);
    }

    // The options arrive: the included one is left out, one row each, ticks go into the items.
    void optionsShownAndTicked()
    {
        fake->reply("options", optionsReply());
        ScreenHarness h({QSize(320, 1100), 160});
        View* view = open(h, flowData());
        // The reply is delivered while events run, so the list is waited for instead of read right
        // after opening.
        QTRY_COMPARE(view->options().size(), 4);
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        QVERIFY(!h.find<QQuickItem>("busyIndicator")->isVisible());
        QList<UpgradeOptionsItemRenderer*> rows = rowsOf(h);
        QCOMPARE(rows.size(), 4);
        QStringList labels;
        for (auto* row : rows)
            labels << row->label();
        QCOMPARE(labels, (QStringList{"Navigation System", "Child Safety Seat", "Fuel Purchase Option",
                                      "Premium Protection Package"}));
        // Each row asked for its text; the package shows no check box.
        QCOMPARE(fake->count("incrementaldetails"), 4);
        QVERIFY(!boxOf(rows[3])->isVisible());
        QCOMPARE(rows[2]->priceText(), QStringLiteral("$64.99 / Rental"));

        // Tick the second and third, tick and untick the first.
        QVERIFY(h.tap(boxOf(rows[1])));
        QVERIFY(h.tap(boxOf(rows[2])));
        QVERIFY(h.tap(boxOf(rows[0])));
        QVERIFY(h.tap(boxOf(rows[0])));
        // Ticks are kept as a "selected" attribute on the option elements, which has three forms:
        // absent when the option was not touched, "true" when ticked, and "false" after a tick is
        // taken back. Code that reads the choice has to treat "false" like absent.
        const QList<XmlElement> options = view->options();
        QCOMPARE(options[0].attribute("selected"), QStringLiteral("false"));
        QCOMPARE(options[1].attribute("selected"), QStringLiteral("true"));
        // The package row shows no check box, so nothing has written the attribute.
        QVERIFY(!options[3].hasAttribute("selected"));

        ReservationFlowData* next = view->nextStepData();
        // The first option carries "false" and the package carries nothing, so of the four options
        // two go on.
        QCOMPARE(codesOf(next->selectedOptions()), (QStringList{"Equipment:CSS", "Equipment:FPO"}));
    }

    // What book now hands on: the flow's own objects, no other keys.
    void nextStepData()
    {
        fake->hold("options");
        ScreenHarness h({QSize(320, 900), 160});
        ReservationFlowData* data = flowData();
        // The vehicle list and the type are put into the flow so that the key list below can prove
        // they are left behind: neither appears among the eight keys handed on.
        data->setVehicles({vehicle()});
        data->set(ReservationFlowData::VEHICLES_TYPE, QStringLiteral("Compact"));
        View* view = open(h, data);
        // Before the options arrive: an empty list, present.
        ReservationFlowData* next = view->nextStepData();
        // The key must exist even without a choice, so the next step can tell "nothing chosen"
        // from "not passed".
        QVERIFY(next->has(ReservationFlowData::SELECTED_OPTIONS));
        QVERIFY(next->selectedOptions().isEmpty());
        QVERIFY(next->pickUpLocation() == data->pickUpLocation());
        QVERIFY(next->returnLocation() == data->returnLocation());
        QVERIFY(next->vehicle() == data->vehicle());
        QCOMPARE(next->pickupDate(), data->pickupDate());
        QCOMPARE(next->returnDate(), data->returnDate());
        QCOMPARE(next->promoCode(), QStringLiteral("SUNSHINE15"));
        QVERIFY(next->has(ReservationFlowData::VELMORA));
        QVERIFY(!next->has(ReservationFlowData::CD_NUMBER));
        QStringList keys = next->keys();
        // Sorted so that the comparison depends on which keys are present and not on the order
        // they were set in.
        keys.sort();
        QCOMPARE(keys, (QStringList{"pickUpLocation", "pickupDate", "promoCode", "returnDate", "returnLocation",
                                    "selectedOptions", "vehicle", "velmora"}));

        // Book now pushes the booking details with such an object.
        const int length = h.navigator()->length();
        QVERIFY(h.tap("bookNowButton"));
        h.settle();
        QCOMPARE(h.navigator()->length(), length + 1);
        // The shown screen is the layout's type, derived from the screen class.
        QVERIFY(h.activeView()->inherits(View::BOOKING_DETAILS_VIEW.toLatin1().constData()));
        // Stack positions count from zero, so the length before the tap is the index of the new
        // screen: with four screens before, the booking details sit at 4.
        auto* handed = qobject_cast<ReservationFlowData*>(h.navigator()->dataAt(length));
        QVERIFY(handed);
        QVERIFY(handed->vehicle() == data->vehicle());
        QVERIFY(handed->selectedOptions().isEmpty());
        // Moving forward does not ask for the options again. Coming back does, as
        // comingBackStartsAgain shows.
        QCOMPARE(fake->count("options"), 1);
        // The booking details ask for the total; nothing books.
        QCOMPARE(fake->count("total"), 1);
        QCOMPARE(fake->count("book"), 0);
    }

    // Modify mode: "MODIFY NOW", the stored options ticked, the flags and the reservation go on.
    void modifyMode()
    {
        fake->reply("options", optionsReply());
        ScreenHarness h({QSize(320, 1100), 160});
        ReservationFlowData* data = modifyData();
        View* view = open(h, data);
        QVERIFY(view->modifyMode());
        QCOMPARE(h.find("bookNowButton")->property("label").toString(), QStringLiteral("MODIFY NOW"));
        // The ticks depend on both the reservation and the options reply, so the boxes can be
        // checked only once the rows exist.
        QTRY_COMPARE(rowsOf(h).size(), 4);
        QList<UpgradeOptionsItemRenderer*> rows = rowsOf(h);
        QVERIFY(boxOf(rows[0])->isSelected());  // GPS
        QVERIFY(!boxOf(rows[1])->isSelected()); // CSS
        QVERIFY(boxOf(rows[2])->isSelected());  // FPO
        // Restoring the stored choice writes to the matching options only. An option that is not
        // in the reservation stays without the attribute instead of getting "false".
        QVERIFY(!view->options()[1].hasAttribute("selected"));
        // Untick GPS: only FPO goes on.
        QVERIFY(h.tap(boxOf(rows[0])));
        ReservationFlowData* next = view->nextStepData();
        QCOMPARE(codesOf(next->selectedOptions()), QStringList{"Equipment:FPO"});
        // The pointers are compared: the next step shares the same flags object, so a change to a
        // flag there is seen here as well.
        QCOMPARE(next->isModifyingData(), data->isModifyingData());
        QVERIFY(next->reservation() == data->reservation());
        QVERIFY(!next->has(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER));
        // The reservation itself is not changed here.
        QVERIFY(!data->reservation().child("Incrementals").childAt(0).hasAttribute("selected"));
    }

    // Any flag puts the screen in modify mode; a package stored in the reservation stays chosen.
    void modifyModeOtherFlagAndPackage()
    {
        fake->reply("options", optionsReply());
        ScreenHarness h({QSize(320, 1100), 160});
        ReservationFlowData* data = modifyData();
        // An empty value clears the options flag that the fixture data works with, which leaves
        // the vehicle flag to put the screen in modify mode.
        data->isModifyingData()->set(ReservationFlowData::IS_MODIFYING_OPTIONS, QVariant());
        data->isModifyingData()->set(ReservationFlowData::IS_MODIFYING_VEHICLE, true);
        // Added before the screen opens, so it already counts as stored when the options are
        // matched. The item names a code and a description but no type.
        data->reservation().child("Incrementals").appendChild(XmlElement::parse("<Item Code=\"PKG\" Descr=\"Package\"/>"));
        View* view = open(h, data);
        QVERIFY(view->modifyMode());
        QTRY_COMPARE(rowsOf(h).size(), 4);
        UpgradeOptionsItemRenderer* package = rowsOf(h)[3];
        // The user has no box to untick the package with, yet it is handed on. The choice
        // therefore comes from the element's state and not from a visible control.
        QVERIFY(!boxOf(package)->isVisible());
        QCOMPARE(codesOf(view->nextStepData()->selectedOptions()),
                 (QStringList{"Equipment:GPS", "Equipment:FPO", "Coverage:PKG"}));
    }

    // A failed answer still counts as arrived: the screen leaves "loading", shows no rows and
    // reports no error. This differs from a reply that cannot be parsed, which is reported once.
    void modifyModeFailedReply()
    {
        fake->reply("options", failedReply());
        ScreenHarness h;
        View* view = open(h, modifyData());
        QTRY_VERIFY(view->optionsArrived());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(view->options().isEmpty());
        QCOMPARE(rowsOf(h).size(), 0);
        // The stored options are matched against the list in the reply, so with an empty list none
        // of them is handed on, even in modify mode.
        QVERIFY(view->nextStepData()->selectedOptions().isEmpty());
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void malformedOptionsReply()
    {
        fake->reply("options", "not xml");
        ScreenHarness h;
        View* view = open(h, flowData());
        QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        // Reported once; the screen stops waiting and shows no options, without an alert of its own.
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(view->optionsArrived());
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        // Counted again after the state has changed, so a second report made while the screen
        // recovers would be caught.
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
    }

    // The panel toggles, from every state.
    void toggles_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("toggle");
        QTest::addColumn<QString>("to");
        const QStringList states{"default", "loading", "details", "pickupLocationDetails", "returnLocationDetails"};
        const QList<QPair<QString, QString>> toggles{{"rate", "details"},
                                                     {"pickup", "pickupLocationDetails"},
                                                     {"return", "returnLocationDetails"}};
        // Three toggles from five states give fifteen rows, named such as "pickup details".
        for (const auto& [name, panel] : toggles)
            for (const QString& from : states) {
                // A toggle closes its own panel and otherwise opens it, replacing another open
                // one. Loading is the exception, where the first toggle only ends the busy state.
                // So "rate details" and "rate loading" both give "default", while "pickup details"
                // gives "pickupLocationDetails".
                const QString to = from == panel || from == "loading" ? QStringLiteral("default") : panel;
                QTest::newRow(qPrintable(name + u' ' + from)) << from << name << to;
            }
    }
    void toggles()
    {
        QFETCH(QString, from);
        QFETCH(QString, toggle);
        QFETCH(QString, to);
        QCOMPARE(View::toggled(from, toggle == "rate" ? View::DETAILS
                                     : toggle == "pickup" ? View::PICKUP_DETAILS : View::RETURN_DETAILS),
                 to);
    }

    // Through the controls: loading -> default -> details; one panel at a time; the events.
    void togglePanelsOnScreen()
    {
        fake->hold("options");
        ScreenHarness h({QSize(320, 900), 160});
        ReservationFlowData* data = flowData();
        // The instruction attribute is what makes the return controls usable here; the return
        // location of the plain flow data offers no information.
        data->setReturnLocation(XmlElement::parse(
            "<Loc Code=\"TPA\" Name=\"Tampa Intl Airport\" Phone=\"(813) 555-0199\" LocationImportantInstruction=\"Return to level 2.\"/>"));
        View* view = open(h, data);
        QStringList events;
        connect(view, &QuorvelView::bubbled, this, [&](const QString& type) { events << type; });
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        // From "loading" this call only leads to "default", so a second call is needed to open the
        // panel.
        view->toggleRateDetails();
        QCOMPARE(events, QStringList{"disableSelection"});
        // The disable event is there as soon as the call returns, but the enable event comes
        // later, once events have run. It is therefore waited for.
        QTRY_COMPARE(events, (QStringList{"disableSelection", "enableSelection"}));
        view->toggleRateDetails();
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        QVERIFY(h.tap("ratedetailsFont"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        // The options are still held at this point, so the indicator follows the state and not the
        // pending request.
        QVERIFY(!h.find<QQuickItem>("busyIndicator")->isVisible());
        QVERIFY(h.tap("ratedetailsFont"));
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        h.settle();
        QVERIFY(h.find<QQuickItem>("rateDetailsPanel")->isVisible());
        // The pick-up label opens its panel and closes the rate details.
        QVERIFY(h.tap("detailsLabelplatepass"));
        QCOMPARE(view->currentState(), QStringLiteral("pickupLocationDetails"));
        h.settle();
        QVERIFY(!h.find<QQuickItem>("rateDetailsPanel")->isVisible());
        QCOMPARE(h.find("pickupInformationPanel")->property("text").toString(),
                 QStringLiteral("Take the shuttle from level 1 to the rental car centre."));
        // The return button, then the return label closes it again.
        QVERIFY(h.tap("returnInformationButton"));
        QCOMPARE(view->currentState(), QStringLiteral("returnLocationDetails"));
        QVERIFY(h.tap("detailsLabelplatepass1"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        // Seven toggles have run: two by call, two taps on the rate details, then the pick-up
        // label, the return button and the return label. Each must give one disable and one
        // enable, so selection is not left switched off.
        QTRY_COMPARE(events.count("enableSelection"), 7);
        QCOMPARE(events.count("disableSelection"), 7);

        // A panel opened before the options arrive stays open after them.
        QVERIFY(h.tap("ratedetailsFont"));
        // Answers the request that has been held since the screen opened.
        QVERIFY(fake->deliverHeld("options", optionsReply()));
        QTRY_VERIFY(view->optionsArrived());
        QCOMPARE(view->currentState(), QStringLiteral("details"));
    }

    // The rate details are the vehicle-details breakdown of the chosen vehicle.
    void rateDetails()
    {
        fake->hold("options");
        ScreenHarness h({QSize(320, 900), 160});
        View* view = open(h, flowData());
        // A separate breakdown is computed from the fixture vehicle as the expected result. It
        // shows that the view passes the rows on unchanged, in their order.
        VehicleDetailsBreakdown breakdown;
        const XmlElement v = vehicle();
        QCOMPARE(view->rateText(), breakdown.rateStringFormatDisplay(v));
        QCOMPARE(view->taxRows(), toVariantList(breakdown.chargeDetails(v)));
        QCOMPARE(view->feeRows(), toVariantList(breakdown.chargeDetailsForFees(v)));
        QCOMPARE(view->totalRows(), toVariantList(breakdown.chargeDetailsForOthersItems(v)));
        QCOMPARE(view->mileageRows(), toVariantList(breakdown.displayMileageDescription(v)));
        // The sizes are fixed as well, because two empty lists would also compare equal above.
        QCOMPARE(view->taxRows().size(), 1);
        QCOMPARE(view->feeRows().size(), 1);
        QCOMPARE(view->totalRows().size(), 2);
        QVERIFY(view->showTaxes() && view->showFees());
        QVERIFY(view->totalRows()[0].toMap().value("rateDescr").toString().startsWith("Total Est. Mandatory Charges"));
        QVERIFY(view->totalRows()[1].toMap().value("rateDescr").toString().startsWith("Approx Total"));
        // Two calls because the options are held: the first goes from "loading" to "default", the
        // second opens the details.
        view->toggleRateDetails();
        view->toggleRateDetails();
        h.settle();
        // Drawn: the rows' amounts as the breakdown gives them.
        QStringList amounts;
        for (QQuickItem* item : h.findAll("chargeAmount"))
            amounts << item->property("text").toString();
        // On failure the message lists all drawn amounts, joined by a bar.
        QVERIFY2(amounts.contains(view->taxRows()[0].toMap().value("rate_Charge").toString()), qPrintable(amounts.join('|')));
        QVERIFY(amounts.contains(view->totalRows()[1].toMap().value("rate_Charge").toString()));
    }

    // With no charges the total rows are left out altogether instead of being shown with zero
    // amounts, and the fees section is hidden.
    void zeroChargesShowNoTotals()
    {
        fake->hold("options");
        ScreenHarness h;
        ReservationFlowData* data = flowData();
        data->setVehicle(vehicleWithoutCharges());
        View* view = open(h, data);
        QVERIFY(view->totalRows().isEmpty());
        QVERIFY(!view->showFees());
    }

    // A tap on a row sends "scAdd"; the rows' toggle and check box do not.
    void selectingARowSendsScAdd()
    {
        fake->reply("options", optionsReply());
        ScreenHarness h({QSize(320, 1100), 160});
        QList<QUrl> beacons;
        View* view = open(h, flowData(), &beacons);
        QTRY_COMPARE(rowsOf(h).size(), 4);
        // The two beacons of the set-up must be in before any tap, so that index 2 is the first
        // one caused by a selection.
        QTRY_COMPARE(beacons.size(), 2);
        QList<UpgradeOptionsItemRenderer*> rows = rowsOf(h);
        // Looked up inside the row, because the screen's return label has the same object name.
        QVERIFY(h.tap(childNamed(rows[1], "detailsLabelplatepass1")));
        QVERIFY(h.tap(boxOf(rows[1])));
        // Gives an unwanted beacon time to arrive; without it the count could still read 2 merely
        // because events had not run.
        h.settle();
        QCOMPARE(beacons.size(), 2);
        // Minus one means that no row is selected: ticking an option and selecting its row are
        // separate things.
        QCOMPARE(view->selectedOptionIndex(), -1);
        QVERIFY(h.tap(childNamed(rows[1], "optionLabel")));
        QCOMPARE(view->selectedOptionIndex(), 1);
        QTRY_COMPARE(beacons.size(), 3);
        const auto hit = variablesOf(beacons[2]);
        QCOMPARE(hit.value("events"), QStringLiteral("scAdd"));
        QCOMPARE(hit.value("products"), QStringLiteral(";CCAR"));
        // The same row again is no change of the selection.
        QVERIFY(h.tap(childNamed(rows[1], "optionLabel")));
        // Waits here for the same reason as above, since the check is that no further beacon
        // comes.
        h.settle();
        QCOMPARE(beacons.size(), 3);
        QVERIFY(h.tap(childNamed(rows[2], "optionLabel")));
        QTRY_COMPARE(beacons.size(), 4);
    }

    // Coming back from the next step rebuilds the screen: options asked again, ticks gone
    // (in modify mode the stored ones ticked again).
    void comingBackStartsAgain_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::newRow("new") << false;
        QTest::newRow("modify") << true;
    }
    void comingBackStartsAgain()
    {
        QFETCH(bool, modify);
        fake->reply("options", optionsReply());
        ScreenHarness h({QSize(320, 1100), 160});
        View* view = open(h, modify ? modifyData() : flowData());
        QTRY_COMPARE(rowsOf(h).size(), 4);
        QVERIFY(h.tap(boxOf(rowsOf(h)[1])));
        QVERIFY(view->options()[1].attribute("selected") == "true");
        // Leaves the screen with the data a real next step would get, so the return below starts
        // from the same situation as in use.
        h.push(stepLayout(), view->nextStepData());
        h.settle();
        h.navigator()->popView();
        h.settle();
        auto* again = h.active<View>();
        // The old pointer is only compared and must not be used after the pop, since the screen
        // has been built anew.
        QVERIFY(again && again != view);
        QCOMPARE(fake->count("options"), 2);
        QTRY_COMPARE(rowsOf(h).size(), 4);
        // The tick on the second option was kept in the elements of the first options list and
        // went with it. In modify mode the stored GPS and FPO are matched again from the
        // reservation, while the new CSS tick is lost there too.
        QCOMPARE(codesOf(again->nextStepData()->selectedOptions()),
                 (modify ? QStringList{"Equipment:GPS", "Equipment:FPO"} : QStringList{}));
        // Four rows on the first visit and four on the second, each asking for its text once.
        QCOMPARE(fake->count("incrementaldetails"), 8);
    }

    void changeVehiclePopsTwo()
    {
        fake->hold("options");
        ScreenHarness h({QSize(320, 900), 160});
        open(h, flowData());
        QCOMPARE(h.navigator()->length(), 4);
        h.settle();
        QVERIFY(h.tap("changeVehicleButton"));
        h.settle();
        // Four screens less two leaves the opening screen and the search form, so the rate shop is
        // closed as well.
        QCOMPARE(h.navigator()->length(), 2);
    }

    void timeoutPopsThree()
    {
        fake->hold("options");
        ScreenHarness h;
        View* view = open(h, flowData());
        // The step is reached through the interface that reservation screens share, not through
        // the view class itself.
        IReservationProcessView* step = IReservationProcessView::of(view);
        QVERIFY(step);
        step->returnToFirstStep();
        h.settle();
        // Four screens less three leaves the one that opened the search form.
        QCOMPARE(h.navigator()->length(), 1);
    }

    // No reply at all: the busy state stays until a toggle, book now still works.
    void noOptionsReply()
    {
        fake->hold("options");
        ScreenHarness h;
        View* view = open(h, flowData());
        // A short real wait, so a screen that gave up the busy state by itself within that time
        // would be noticed.
        QTest::qWait(30);
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(view->nextStepData()->selectedOptions().isEmpty());
        QVERIFY(h.find<QQuickItem>("bookNowButton")->isEnabled());
    }

    // Without a vehicle or a pick-up location nothing is requested and nothing fails.
    void missingVehicleOrPickup_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("vehicle") << ReservationFlowData::VEHICLE;
        QTest::newRow("pickUpLocation") << ReservationFlowData::PICK_UP_LOCATION;
    }
    void missingVehicleOrPickup()
    {
        QFETCH(QString, missing);
        ScreenHarness h;
        ReservationFlowData* data = flowData();
        data->remove(missing);
        View* view = open(h, data);
        QVERIFY(view);
        QCOMPARE(fake->count("options"), 0);
        // The screen must not enter "loading" here: with no request sent, no reply would come to
        // end it.
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
        // Booking needs a vehicle but not a pick-up location, so the button is disabled in the
        // first row and enabled in the second.
        QCOMPARE(h.find<QQuickItem>("bookNowButton")->isEnabled(), missing != ReservationFlowData::VEHICLE);
        h.saveScreenshot(QStringLiteral("vehicle_details_without_") + missing);
    }

    void withoutData()
    {
        ScreenHarness h;
        View* view = h.push<View>();
        QVERIFY(view);
        h.settle();
        // Counts requests of every kind, not just those for the options.
        QCOMPARE(fake->requests().size(), 0);
        QVERIFY(view->presenter() == nullptr);
    }

    void screenshots_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("modify");
        QTest::newRow("160") << 160 << false;
        QTest::newRow("320") << 320 << false;
        QTest::newRow("160 modify") << 160 << true;
        QTest::newRow("320 modify") << 320 << true;
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        QFETCH(bool, modify);
        fake->reply("options", optionsReply());
        // Replaces the hold set in init, so the rows get a text to show in their panels.
        fake->reply("incrementaldetails",
                    informationReply("GPS", "Equipment", "<p>Turn-by-turn voice navigation.&nbsp;Maps kept up to date&trade;.</p>"));
        // The window grows with the density: 320 by 480 at 160 dpi and 640 by 960 at 320 dpi. Both
        // show the same layout at a different sharpness.
        const int scale = dpi / 160;
        ScreenHarness h({QSize(320 * scale, 480 * scale), dpi});
        View* view = open(h, modify ? modifyData() : flowData());
        QTRY_COMPARE(rowsOf(h).size(), 4);
        // The text arrives after the rows do, so the pictures wait for it.
        QTRY_VERIFY(!rowsOf(h)[0]->informationText().isEmpty());
        const QString suffix = QStringLiteral("%1%2").arg(dpi).arg(modify ? "_modify" : "");
        h.settle();
        h.saveScreenshot(QStringLiteral("vehicle_details_top_") + suffix);
        // One call is enough here, because the options have arrived and the state is already
        // "default".
        view->toggleRateDetails();
        h.settle();
        h.saveScreenshot(QStringLiteral("vehicle_details_rate_details_") + suffix);
        view->toggleRateDetails();
        rowsOf(h)[0]->togglePanel();
        auto* scroller = h.find<QQuickItem>("scroller");
        // Scrolls to the very end. Content of 1000 in a view of 400 gives 600; content shorter
        // than the view would give a negative offset, which is cut to 0.
        scroller->setProperty("contentY", qMax(0.0, scroller->property("contentHeight").toReal() - scroller->height()));
        h.settle();
        const QImage image = h.grab();
        h.saveScreenshot(QStringLiteral("vehicle_details_options_") + suffix);
        QVERIFY(!image.isNull());
        // The buttons lie within the screen once scrolled down.
        auto* button = h.find<QQuickItem>("bookNowButton");
        // The button's lower edge is mapped to window coordinates, which takes the scroll offset
        // into account. Touching the window's edge still passes.
        const QPointF bottom = button->mapToScene(QPointF(0, button->height()));
        QVERIFY2(bottom.y() <= h.window()->height(), qPrintable(QString::number(bottom.y())));
    }
};

// Provides main, creates the application object and runs the private slots. The moc output is
// included below it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestVehicleDetailsView)
#include "tst_vehicledetailsview.moc"
