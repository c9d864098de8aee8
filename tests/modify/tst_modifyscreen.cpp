// The modify screen through its real layout: what it shows of a stored reservation and what
// each of its three ways into the booking steps hands on, with scripted service replies.

#include "ScreenHarness.h"
#include "TestSupport.h"

#include "components/CustomAlertPopUp.h"
#include "config/Settings.h"
#include "core/app/NavigationData.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationDetailsData.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/util/StaticStore.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/FakeServiceTransport.h"
#include "views/ModifyReservationDetailsView.h"

#include <QFile>
#include <QQuickItem>
#include <QtTest>

namespace {

// Reads and parses the file again on each call, so the callers get separate trees: a test can set
// attributes on its reservation without changing what a later call returns. A file that can't be
// opened ends the whole run through qFatal, since no test here could say anything useful without
// it.
XmlElement fixture()
{
    QFile f(TestSupport::sourceDir() + QStringLiteral("/fixtures/stored.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return XmlElement::parse(QString::fromUtf8(f.readAll()));
}

// A list with one entry, the whole Locs block, in the form StaticStore takes it.
QList<XmlElement> locs() { return {fixture().child("Locs")}; }

XmlElement reservation() { return fixture().child("Reservation"); }

// The RateShop element is sent as it stands, while locationsReply() has to add the Response
// envelope with its ok status around the Locs block.
QString rateShopReply() { return fixture().child("RateShop").toXmlString(); }

QString locationsReply() { return "<Response status=\"ok\">" + fixture().child("Locs").toXmlString() + "</Response>"; }

// The data starts with isModifying set and without a parent; the tests pass it straight to push().
// The element is handed on as given, so a test that keeps r can later compare the screen's
// reservation with it.
ReservationDetailsData* detailsData(const XmlElement& r)
{
    auto* data = new ReservationDetailsData;
    data->setReservation(r);
    data->setIsModifying(true);
    return data;
}

// The result of find() is dereferenced at once, so the named item must exist. To check that an
// item is absent, the tests use findAll() and look for an empty list.
QString textOf(const ScreenHarness& h, const char* name) { return h.find(name)->property("text").toString(); }

// Returns the alert only when exactly one pop-up is open and it is a CustomAlertPopUp. No pop-up,
// several of them or one of another type all give null.
CustomAlertPopUp* openAlert(const ScreenHarness& h)
{
    const QList<QQuickItem*> open = PopUpManager::popUps(h.window());
    return open.size() == 1 ? qobject_cast<CustomAlertPopUp*>(open.first()) : nullptr;
}

// Records the screen and the data of every push, while the data still exists.
struct PushRecorder {
    QStringList screens;
    // QPointer turns null when its object is destroyed, which is what lets the destructor tell a
    // live entry from a dead one.
    QList<QPointer<NavigationData>> data;
    explicit PushRecorder(ViewNavigator* nav)
    {
        // The signal tells only that the length changed, so the previous length is kept in the
        // lambda to tell a push from a pop. A recorder made at length 2 sees 3 > 2 and records
        // index 2. A pop just lowers the stored length, so the next push is noticed again. Screens
        // already on the stack when the recorder is made are not recorded.
        QObject::connect(nav, &ViewNavigator::lengthChanged, nav, [this, nav, last = nav->length()]() mutable {
            if (nav->length() > last) {
                screens << nav->viewNameAt(nav->length() - 1);
                NavigationData* d = nav->dataAt(nav->length() - 1);
                d->retain(); // kept for the test, also when the screen cannot be built here
                data << d;
            }
            last = nav->length();
        });
    }
    // Gives back the one retain() taken for each recorded push.
    ~PushRecorder()
    {
        for (const auto& d : data)
            if (d)
                d->release();
    }
};

} // namespace

// Qt Test runs each function once per row of its _data partner, with init() before and cleanup()
// after every row. The tests build their own harness, so what they share is the fake transport and
// the static stores, and these two functions reset them.
class TestModifyScreen : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;

    // The tests that tap controls use this tall window. noOptions() only reads the view and takes
    // the default size, and screenshots() takes a phone's size.
    static ScreenHarness::Options tall()
    {
        ScreenHarness::Options o;
        o.size = QSize(320, 1200);
        return o;
    }

private slots:
    void init()
    {
        // The fake goes in before a test builds its screens, because a screen may call a service
        // as soon as it is pushed.
        fake = FakeServiceTransport::install();
        StaticStore::clear();
        // With a stored list the view can fill itself without a service call.
        // locationListFromTheService() clears the store again to take the other way.
        StaticStore::setLocationsData(locs());
        // Drops errors left by earlier tests, so that the check for an empty report in
        // showsTheReservation() speaks for that test alone.
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        // Qt Test runs this after a failed row too, so scripted replies, the transport, the stores
        // and the settings don't leak into the next row. The harness is a local of the test and is
        // already gone by now.
        fake->clear();
        AuthenticationUtil::setTransport(nullptr);
        StaticStore::clear();
        Settings::reset();
    }

    void showsTheReservation()
    {
        ScreenHarness h(tall());
        h.push("PlaceholderTabView");
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(reservation()));
        QVERIFY(view);
        h.settle();
        QVERIFY(view->filled());
        QCOMPARE(textOf(h, "username"), QStringLiteral("Ann Lee"));
        QCOMPARE(textOf(h, "email"), QStringLiteral("ann@example.com"));
        QCOMPARE(textOf(h, "phone"), QStringLiteral("5551234"));
        QCOMPARE(textOf(h, "type"), QStringLiteral("Ford Focus"));
        // Both spaces after each comma belong to the expected text.
        QCOMPARE(textOf(h, "address"), QStringLiteral("Orlando Intl Airport,  (MCO) - Tampa Intl Airport,  (TPA)"));
        QCOMPARE(textOf(h, "pickUpPeriod"), QStringLiteral("Pick up: Jul/04/2024 10:00 AM"));
        QCOMPARE(textOf(h, "returnPeriod"), QStringLiteral("Return: Jul/07/2024 10:00 AM"));
        // The three days are the span from Jul/04 10:00 AM to Jul/07 10:00 AM, the same count that
        // divides the per-day option below.
        QCOMPARE(textOf(h, "details"), QStringLiteral("49.99(USD) 3 days"));
        QCOMPARE(view->apporxTotal(), QStringLiteral("$187.50"));
        QCOMPARE(textOf(h, "rateText"), QStringLiteral("Rate includes 200 free miles per day. Unlimited mileage."));
        // Three days: a per-day option shows a third of its amount, a rental-period one all of it.
        QCOMPARE(view->optionLines(), (QStringList{"GPS Navigation - $10.00 Per Day",
                                                   "Toll Pass - $25.00 Per Rental Period"}));
        // optionLines() is the view's own list; this checks that the layout also draws one item
        // for each of its lines.
        QCOMPARE(h.findAll("optionLine").size(), 2);
        // The breakdown of the modify screen: the zero-amount fee has no row.
        QVERIFY(view->isDisplayTax() && view->isDisplayFeesandSurCharges() && view->isDisplayCarOptions());
        QCOMPARE(view->feeRows().size(), 1);
        QCOMPARE(view->optionRows().size(), 2);
        QCOMPARE(view->approxTotalRows().size(), 1);
        // The confirmation number is not shown.
        QVERIFY(h.findAll("confirmationNumber").isEmpty());
        QCOMPARE(view->appTracking()->pageName(), ModifyReservationDetailsView::PAGE_NAME);
        QCOMPARE(view->appTracking()->prop(3), QStringLiteral("qrn-m:reservation:modify"));
        // Polled because the beacon need not be out yet when the screen has settled. The expected
        // count is one, so a screen view must not be reported twice.
        QTRY_COMPARE(view->appTracking()->beaconsSent(), 1);

        // The toggle, with the selection events around it.
        QStringList events;
        connect(view, &QuorvelView::bubbled, view, [&](const QString& type) { events << type; });
        QVERIFY(h.findAll("rateDetailsGroup").isEmpty());
        // The label opens the details and the arrow further down closes them, so both controls are
        // tried as toggles.
        QVERIFY(h.tap("detailsLabel"));
        QCOMPARE(view->currentState(), QStringLiteral("details"));
        // The order matters as much as the two names: selection goes off first and comes back on
        // afterwards. The wait allows for the second event arriving after the tap has returned.
        QTRY_COMPARE(events, (QStringList{"disableSelection", "enableSelection"}));
        h.settle();
        QVERIFY(!h.findAll("rateDetailsGroup").isEmpty());
        QVERIFY(h.tap("ratedetailsArrow"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // The amounts are in the reservation's currency (its Culture), whatever the device's.
    void amountsInTheReservationsCurrency_data()
    {
        // Only the sign differs between the two rows. The figures stay the same, 187.50 in both,
        // because the amounts are formatted in the other currency and not converted.
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("en-US") << "en-US" << "$187.50"
                               << QStringList{"GPS Navigation - $10.00 Per Day", "Toll Pass - $25.00 Per Rental Period"};
        QTest::newRow("en-GB") << "en-GB" << "\u00a3187.50"
                               << QStringList{"GPS Navigation - \u00a310.00 Per Day",
                                              "Toll Pass - \u00a325.00 Per Rental Period"};
    }
    void amountsInTheReservationsCurrency()
    {
        QFETCH(QString, culture);
        QFETCH(QString, total);
        QFETCH(QStringList, options);
        XmlElement r = reservation();
        r.setAttribute("Culture", culture);
        ScreenHarness h(tall());
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(r));
        h.settle();
        QCOMPARE(view->apporxTotal(), total);
        QCOMPARE(view->optionLines(), options);
        // The first character of the expected total is the currency sign, and every row of the
        // four breakdown lists must begin with it. This catches a row formatted with some other
        // currency without spelling out each amount.
        const QString symbol = total.left(1);
        for (const QVariant& row : view->taxRows() + view->feeRows() + view->optionRows() + view->approxTotalRows())
            QVERIFY2(row.toMap().value("rate_Charge").toString().startsWith(symbol),
                     qPrintable(row.toMap().value("rate_Charge").toString()));
    }

    void noOptions()
    {
        XmlElement r = reservation();
        // Index 1 goes first. Removing index 0 first would move the second option down to 0, and
        // the next call would look for an entry that is no longer at 1.
        r.child("Incrementals").removeChild(r.child("Incrementals").childAt(1));
        r.child("Incrementals").removeChild(r.child("Incrementals").childAt(0));
        ScreenHarness h;
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(r));
        h.settle();
        // An empty list of options still gives one line of text, while the options section of the
        // breakdown is switched off.
        QCOMPARE(view->optionLines(), QStringList{"No options selected"});
        QVERIFY(!view->isDisplayCarOptions());
    }

    // The three ways into the booking steps and exactly what each hands on.
    void paths_data()
    {
        // keys is the complete set of keys the next screen receives, not a minimum. A key too many
        // fails the row just as a missing one does.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("sameLocation");
        QTest::addColumn<bool>("emptyCodes");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("flag");
        const QStringList common{"isModifyingData", "reservation", "pickupDate", "returnDate", "pickUpLocation", "returnLocation"};
        // In the rows with empty codes these two keys must be absent altogether, not present with
        // an empty value.
        const QStringList codes{"promoCode", "velmora"};
        // chbDiffLocSelected is expected only where the return location differs from the pick-up
        // one; the next row, with the same return, lacks the key.
        QTest::newRow("locations, different return")
            << "location" << false << false << "NewReservationView" << common + codes + QStringList{"chbDiffLocSelected"}
            << "isModifyingLocation";
        QTest::newRow("locations, same return") << "location" << true << false << "NewReservationView" << common + codes
                                                << "isModifyingLocation";
        QTest::newRow("locations, no codes") << "location" << false << true << "NewReservationView"
                                             << common + QStringList{"chbDiffLocSelected"} << "isModifyingLocation";
        QTest::newRow("vehicle") << "vehicle" << false << false << "NewReservationVehicleTypesListView"
                                 << common + codes + QStringList{"confirmation_number", "last_name"} << "isModifyingVehicle";
        QTest::newRow("vehicle, no codes") << "vehicle" << true << true << "NewReservationVehicleTypesListView"
                                           << common + QStringList{"confirmation_number", "last_name"} << "isModifyingVehicle";
        // Compared with the vehicle path, this one hands on the chosen vehicle and the
        // confirmation number but no last name. The last name is still sent in the rate-shop
        // request that comes before it.
        QTest::newRow("options") << "options" << false << false << "NewReservationVehicleDetailsView"
                                 << common + codes + QStringList{"vehicle", "confirmation_number"} << "isModifyingOptions";
        QTest::newRow("options, no codes") << "options" << true << true << "NewReservationVehicleDetailsView"
                                           << common + QStringList{"vehicle", "confirmation_number"} << "isModifyingOptions";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(bool, sameLocation);
        QFETCH(bool, emptyCodes);
        QFETCH(QString, screen);
        QFETCH(QStringList, keys);
        QFETCH(QString, flag);
        XmlElement r = reservation();
        // The stored pick-up code is MCO, so this makes both ends of the rental the same place.
        if (sameLocation)
            r.setAttribute("RetLoc", "MCO");
        if (emptyCodes) {
            r.setAttribute("PromoCode", "");
            r.setAttribute("ProfileNumber", "");
        }
        // Scripted before the tap for all three paths. The locations path must leave it unused,
        // which the request count at the end confirms.
        fake->reply("rateshop", rateShopReply());
        ScreenHarness h(tall());
        // Takes index 0 of the navigator, which puts the modify screen at index 1. The last check
        // reads the reservation back from dataAt(1) and relies on that.
        h.push("PlaceholderTabView");
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(r));
        QVERIFY(view->filled());
        // Taken before the tap, so the test can show that the handed element is this very copy and
        // not a new one made on the way.
        const XmlElement copy = view->workingCopy();
        // Made after the modify screen is on the stack, so only screens opened by the tap are
        // recorded.
        PushRecorder pushes(h.navigator());
        QVERIFY(h.tap(path == "location" ? "modifyLocationButton" : path == "vehicle" ? "modifyVehicleLink" : "modifyOptionsButton"));
        // Polled because the options path opens its screen only after the rate-shop reply has
        // come.
        QTRY_COMPARE(pushes.screens, QStringList{screen});
        NavigationData* data = pushes.data.first();
        QVERIFY(data);
        QStringList got = data->keys();
        // Both lists are sorted, as the order of the keys is not part of what is checked.
        got.sort();
        keys.sort();
        QCOMPARE(got, keys);
        // The flags object holds exactly its one flag.
        NavigationData* flags = data->object("isModifyingData");
        QVERIFY(flags);
        QCOMPARE(flags->keys(), QStringList{flag});
        QVERIFY(flags->flag(flag));
        // The working copy: equal to the stored reservation, but not the same element.
        const XmlElement handed = data->element("reservation");
        // On XmlElement, == asks for the same element and isEquivalent() for the same content. A
        // plain comparison with r would therefore fail even for a perfect copy, and the three
        // checks together separate sharing from copying.
        QVERIFY(handed == copy);
        QVERIFY(handed.isEquivalent(r));
        QVERIFY(!(handed == r));
        QCOMPARE(data->dateTime("pickupDate"), QDateTime(QDate(2024, 7, 4), QTime(10, 0)));
        QCOMPARE(data->dateTime("returnDate"), QDateTime(QDate(2024, 7, 7), QTime(10, 0)));
        if (!emptyCodes) {
            QCOMPARE(data->text("promoCode"), QStringLiteral("SUMMER"));
            QCOMPARE(data->text("velmora"), QStringLiteral("V77"));
        }
        const QString returnCode = sameLocation ? "MCO" : "TPA";
        // The locations path hands on SearchFormData, where each end is an object that wraps its
        // location element. The other two paths hand on ReservationFlowData, which gives the
        // elements directly.
        if (path == "location") {
            auto* form = qobject_cast<SearchFormData*>(data);
            QVERIFY(form);
            QCOMPARE(form->pickUpLocation()->location().attribute("Code"), QStringLiteral("MCO"));
            QCOMPARE(form->returnLocation()->location().attribute("Code"), returnCode);
            // With the same return location the key is absent, which the comparison of keys above
            // has already established.
            if (!sameLocation)
                QVERIFY(form->chbDiffLocSelected());
        } else {
            auto* flow = qobject_cast<ReservationFlowData*>(data);
            QVERIFY(flow);
            QCOMPARE(flow->pickUpLocation().attribute("Code"), QStringLiteral("MCO"));
            QCOMPARE(flow->returnLocation().attribute("Code"), returnCode);
            QCOMPARE(flow->text("confirmation_number"), QStringLiteral("QV123456"));
            if (path == "vehicle")
                QCOMPARE(flow->text("last_name"), QStringLiteral("Lee"));
        }
        if (path == "options") {
            // The first vehicle of the reservation's own type, in reply order.
            const XmlElement v = data->element("vehicle");
            // The reply is searched for the reservation's CarType, so the vehicle handed on must
            // carry that code as its SIPP.
            QCOMPARE(v.attribute("SIPP"), QStringLiteral("CCAR"));
            QCOMPARE(v.attribute("Make"), QStringLiteral("Ford"));
            QCOMPARE(fake->count("rateshop"), 1);
            const auto values = FakeServiceTransport::valuesOf(fake->requests("rateshop").first());
            // The request asks for all car types, and the reservation's own type is picked out of
            // the reply afterwards. optionsWithoutTheVehicle() covers a reply in which that type
            // is missing.
            QCOMPARE(values.value("car_type"), QStringLiteral("*"));
            QCOMPARE(values.value("pickup_loc"), QStringLiteral("MCO"));
            QCOMPARE(values.value("return_loc"), returnCode);
            QCOMPARE(values.value("pickup_datetime"), QStringLiteral("07/04/2024 10:00 AM"));
            QCOMPARE(values.value("return_datetime"), QStringLiteral("07/07/2024 10:00 AM"));
            QCOMPARE(values.value("confirmation_number"), QStringLiteral("QV123456"));
            QCOMPARE(values.value("last_name"), QStringLiteral("Lee"));
            // Qt compares a null and an empty QString as equal, so with empty codes this accepts
            // an empty value.
            QCOMPARE(values.value("promo_code"), emptyCodes ? QString() : QStringLiteral("SUMMER"));
            QCOMPARE(values.value("profile_number"), emptyCodes ? QString() : QStringLiteral("V77"));
            QVERIFY(!values.contains("cd_number"));
        } else if (path == "vehicle") {
            // The rate-shop screen it opens sends its rate shop for the reservation.
            QCOMPARE(fake->count("rateshop"), 1);
            const auto values = FakeServiceTransport::valuesOf(fake->requests("rateshop").first());
            QCOMPARE(values.value("confirmation_number"), QStringLiteral("QV123456"));
            QCOMPARE(values.value("last_name"), QStringLiteral("Lee"));
        } else {
            // The locations path opens the search form and needs no rates yet.
            QCOMPARE(fake->count("rateshop"), 0);
        }
        // The details screen's reservation is never changed.
        QVERIFY(h.navigator()->dataAt(1)->element("reservation") == r);
    }

    // A reservation whose location is not in the list: no booking step, an alert instead.
    void missingLocationCode_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("attribute");
        // The rows vary the path and the end that is unknown. The vehicle button and the options
        // link are tapped here, whereas paths() taps the vehicle link and the options button, so
        // between them both controls of each are tried.
        QTest::newRow("locations, pick-up") << "modifyLocationButton" << "PkupLoc";
        QTest::newRow("vehicle, return") << "modifyVehicleButton" << "RetLoc";
        QTest::newRow("options, pick-up") << "modifyOptionsLink" << "PkupLoc";
    }
    void missingLocationCode()
    {
        QFETCH(QString, control);
        QFETCH(QString, attribute);
        XmlElement r = reservation();
        r.setAttribute(attribute, "ZZZ");
        ScreenHarness h(tall());
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(r));
        h.settle();
        // The screen still fills and shows the unknown code itself. The missing location matters
        // only once a booking step is asked for.
        QVERIFY(textOf(h, "address").contains("(ZZZ)"));
        PushRecorder pushes(h.navigator());
        QVERIFY(h.tap(control));
        h.settle();
        QVERIFY(pushes.screens.isEmpty());
        // For the options row this shows that the locations are looked up before the rate shop is
        // sent.
        QCOMPARE(fake->count("rateshop"), 0);
        CustomAlertPopUp* alert = openAlert(h);
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("Error"));
        QCOMPARE(alert->content(), ModifyReservationDetailsView::LOCATION_MISSING_MESSAGE);
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QVERIFY(!openAlert(h));
        // Closing this alert keeps the user on the modify screen, unlike the one after a refused
        // rate shop.
        QCOMPARE(h.activeView(), view);
    }

    void optionsRateShopFails_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "<Response status=\"error\"><error code=\"101\" msg=\"Location closed\"/></Response>"
                                 << "Location closed";
        QTest::newRow("code 201") << "<Response status=\"error\"><error code=\"201\" msg=\"No cars available\"/></Response>"
                                  << "No cars available";
    }
    void optionsRateShopFails()
    {
        QFETCH(QString, reply);
        QFETCH(QString, message);
        // The request stays pending until deliverHeld() answers it, which gives the test time to
        // look at the loading state and try a second call.
        fake->hold("rateshop");
        ScreenHarness h(tall());
        // The screen to fall back to: after the alert is closed, the length of 1 means that only
        // this one is left.
        h.push("PlaceholderTabView");
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(reservation()));
        PushRecorder pushes(h.navigator());
        QVERIFY(h.tap("modifyOptionsButton"));
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        h.settle();
        QVERIFY(!h.findAll("busyLayer").isEmpty());
        // A second tap while it runs sends nothing more.
        view->modifyOptions();
        // Still one request: modifyOptions() does nothing while the first rate shop is running.
        QCOMPARE(fake->count("rateshop"), 1);
        QVERIFY(fake->deliverHeld("rateshop", reply));
        QTRY_VERIFY(openAlert(h));
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        QCOMPARE(openAlert(h)->title(), QStringLiteral("Error"));
        QCOMPARE(openAlert(h)->content(), message);
        // The service's text belongs in content(), and msg() has to stay empty beside it.
        QVERIFY(openAlert(h)->msg().isEmpty());
        h.saveScreenshot("modify-ratesshop-error-160");
        QVERIFY(h.tap("okayButton"));
        h.settle();
        // Closing the alert leaves the screen.
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(pushes.screens.isEmpty());
    }

    void optionsWithoutTheVehicle()
    {
        XmlElement r = reservation();
        // No vehicle in the scripted reply has this type, so the rate shop succeeds and only the
        // search in its result finds nothing.
        r.setAttribute("CarType", "XXAR");
        fake->reply("rateshop", rateShopReply());
        ScreenHarness h(tall());
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(r));
        PushRecorder pushes(h.navigator());
        QVERIFY(h.tap("modifyOptionsButton"));
        QTRY_VERIFY(openAlert(h));
        QCOMPARE(openAlert(h)->content(), ModifyReservationDetailsView::VEHICLE_MISSING_MESSAGE);
        QVERIFY(pushes.screens.isEmpty());
        QVERIFY(h.tap("okayButton"));
        h.settle();
        QCOMPARE(h.activeView(), view);
        // The state goes back to default and the screen stays, because the request itself did not
        // fail. A refused rate shop ends in the error state instead.
        QCOMPARE(view->currentState(), QStringLiteral("default"));
    }

    // A rate shop that offers no vehicle at all: the screen's own alert, and the button works again.
    void optionsWithNoVehicles()
    {
        fake->reply("rateshop", "<Response status=\"ok\"><Vehicles/></Response>");
        ScreenHarness h(tall());
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(reservation()));
        PushRecorder pushes(h.navigator());
        // The second round shows that the loading state was given up after the first. The count
        // follows the loop, 1 and then 2, so each tap sends a request of its own and the empty
        // result is not reused.
        for (int tap = 1; tap <= 2; ++tap) {
            QVERIFY(h.tap("modifyOptionsButton"));
            QTRY_VERIFY(openAlert(h));
            QCOMPARE(openAlert(h)->content(), ModifyReservationDetailsView::VEHICLE_MISSING_MESSAGE);
            QCOMPARE(fake->count("rateshop"), tap);
            QVERIFY(h.tap("okayButton"));
            h.settle();
            QCOMPARE(h.activeView(), view);
            QCOMPARE(view->currentState(), QStringLiteral("default"));
        }
        QVERIFY(pushes.screens.isEmpty());
    }

    // Without a stored list the screen asks for one and is filled when, and only if, it comes.
    void locationListFromTheService_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("failed") << false;
    }
    void locationListFromTheService()
    {
        QFETCH(bool, answered);
        // Undoes the list stored by init(), so the view has to ask the service.
        StaticStore::clear();
        if (answered)
            fake->reply("locations", locationsReply());
        else
            fake->fail("locations");
        ScreenHarness h(tall());
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(reservation()));
        QTRY_COMPARE(fake->count("locations"), 1);
        // A fill that must not happen can't be polled for, so the failed row needs a fixed pause
        // in which a wrong fill would show. The answered row goes on to poll for filled().
        QTest::qWait(50);
        h.settle();
        if (answered)
            QTRY_VERIFY(view->filled());
        QCOMPARE(view->filled(), answered);
        QCOMPARE(textOf(h, "username"), answered ? QStringLiteral("Ann Lee") : QString());
        PushRecorder pushes(h.navigator());
        // Called directly, not by a tap. An unfilled view must ignore the call, and a filled one
        // has pushed its screen by the time the call returns, so the size is compared without
        // waiting.
        view->modifyVehicle();
        QCOMPARE(pushes.screens.size(), answered ? 1 : 0);
    }

    void optionLine_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("line");
        // 30 over 3 days gives $10.00.
        QTest::newRow("per day over three days")
            << "<Item Descr=\"Child Seat\" Amount=\"30\" Quantity=\"3\" UnitName=\"Day\"/>" << 3.0 << "Child Seat - $10.00 Per Day";
        // A unit name that contains "rental", in whatever case, marks a price for the whole
        // rental, so 55.50 is not divided by 3. The unusual unit name is printed unchanged, while
        // RentalPeriod in the next row is written as two words.
        QTest::newRow("rental in any case") << "<Item Descr=\"Fuel\" Amount=\"55.5\" UnitName=\"PerRENTAL\"/>" << 3.0
                                            << "Fuel - $55.50 Per PerRENTAL";
        // Dividing by the 4 days would give $6.25; the full $25.00 shows that the length of the
        // rental is left out.
        QTest::newRow("rental period") << "<Item Descr=\"Toll\" Amount=\"25\" UnitName=\"RentalPeriod\"/>" << 4.0
                                       << "Toll - $25.00 Per Rental Period";
        // A rental that rounds to 0 days must not lead to a division by zero, so the amount is
        // shown undivided.
        QTest::newRow("under half a day") << "<Item Descr=\"GPS\" Amount=\"12\" UnitName=\"Day\"/>" << 0.0
                                          << "GPS - $12.00 Per Day";
    }
    // optionLine() is static and takes the formatter as an argument, so its arithmetic is tested
    // without a harness or a screen.
    void optionLine()
    {
        QFETCH(QString, item);
        QFETCH(double, days);
        QFETCH(QString, line);
        CustomCurrencyFormatter usd("en_US");
        QCOMPARE(ModifyReservationDetailsView::optionLine(XmlElement::parse(item), days, usd), line);
    }

    void screenshots_data()
    {
        // Adds the dpi column that screenshots() fetches, with its rows.
        ScreenHarness::addPhoneDensities();
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        ScreenHarness h(ScreenHarness::phone(dpi));
        h.push("PlaceholderTabView");
        auto* view = h.push<ModifyReservationDetailsView>(detailsData(reservation()));
        h.settle();
        // The pictures are only saved here, not compared with anything, so this test does not fail
        // over a changed look.
        h.saveScreenshot(QStringLiteral("modify-%1").arg(dpi));
        view->showDetails();
        h.settle();
        auto* scroller = h.find<QQuickItem>("scroller");
        // Scrolls by the y position of the details heading, so that the opened breakdown comes
        // into the picture. The settle() before it matters, as that position is read from the
        // finished layout.
        scroller->setProperty("contentY", h.find<QQuickItem>("ratedetailsFont")->y());
        h.settle();
        h.saveScreenshot(QStringLiteral("modify-details-%1").arg(dpi));
        // Without a reply the screen stays in its loading state for as long as the last picture
        // needs.
        fake->hold("rateshop");
        view->showDetails();
        view->modifyOptions();
        h.settle();
        h.saveScreenshot(QStringLiteral("modify-loading-%1").arg(dpi));
    }
};

// Supplies main() with the application object the screens need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestModifyScreen)
#include "tst_modifyscreen.moc"
