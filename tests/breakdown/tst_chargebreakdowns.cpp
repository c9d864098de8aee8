/*
 * Checks the rows that the price breakdowns build from rate-shop vehicles, price replies and
 * stored reservations, and how four QML layouts draw such rows. Fixture XML is loaded once into
 * the members; the data tests pick an element by name, pass it to a breakdown class and compare
 * the encoded rows with literal text. Each section build is followed by a check of its display
 * flag, because the builds set those flags as they go. The later tests run the same classes over
 * recorded sandbox replies, where the expected sums can be worked out by hand.
 */
#include "BreakdownTestRows.h"
#include "ScreenHarness.h"
#include "WindowItems.h"
#include "core/app/ReservationFlowData.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "viewpresentors/ReservationReplies.h"
#include "vehicleTypes/VehicleType.h"
#include "vehicleTypes/VehicleTypesManager.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>
#include <memory>
#include <functional>
#include <QtTest>

using BreakdownTestRows::encode;
using BreakdownTestRows::fixture;

namespace {

// The leading space belongs to the expected text. The rows and the remainder of the description
// are compared exactly, so trimming on either side would fail every test that uses the Compact
// vehicle's mileage.
const QString kMileage = " Extra miles cost 0.25 each. Unlimited mileage in state.";

// Every charge or option row with a rate text and a leader of periods spans 77 characters.
void checkWidths(const RateBreakdownRows& rows)
{
    // For example "State sales tax" (15) + "(8.25%)" (7) + 49 periods + "$12.50" (6) makes 77. A
    // failing QCOMPARE returns only from this helper, so the calling test is marked as failed but
    // runs on to its next statement.
    for (const RateBreakdownRow& row : rows) {
        // Total rows have no rate text and use a leader of fixed length, so they never add up to
        // 77. An option without a unit rate is skipped too: "Gps navigation" (14) + 65 periods +
        // "$30.00" (6) is 85.
        if (row.rate_charge_attr.isEmpty() || row.dotString.trimmed().isEmpty())
            continue;
        // The leader is the part that gives way: when a rate text grows by one character, the
        // expected period count in the tables must drop by one.
        QCOMPARE((row.rateDescr + row.rate_charge_attr + row.dotString + row.rate_Charge).size(), 77);
    }
}

} // namespace

// The elements are filled by initTestCase and then shared by all tests of the class, so a test
// that needs other values edits a copy() and leaves the members as loaded.
class TestChargeBreakdowns : public QObject {
    Q_OBJECT

    QList<XmlElement> m_vehicles;
    // A price reply that contains extras. Its rows differ on purpose from those of the Compact
    // vehicle (state tax 14.75 against 12.50), so the expected text shows which of the two sources
    // a section was built from.
    XmlElement m_total;
    // A price reply without extras, for the case where options were chosen but the reply lists
    // none and the options flag must go down.
    XmlElement m_totalWithoutOptions;
    XmlElement m_reservation;

    // Finds a fixture vehicle by its Type attribute, taking the first match. An unknown type gives
    // an empty element, so a misspelt name in a table shows up as missing rows and not as a lookup
    // error.
    XmlElement vehicle(const QString& type) const
    {
        for (const XmlElement& v : m_vehicles)
            if (v.attribute("Type") == type)
                return v;
        return {};
    }

    // Maps the short name in a data table to a loaded reply. The empty name stands for "no reply
    // has arrived" and gives an empty element, but so does any other name not listed here.
    XmlElement reply(const QString& name) const
    {
        if (name == QLatin1String("total"))
            return m_total;
        if (name == QLatin1String("total_nooptions"))
            return m_totalWithoutOptions;
        return {};
    }

    // The vehicle of a sandbox rate-shop reply with the given SIPP code.
    static XmlElement sandboxVehicle(const QString& file, const QString& sipp)
    {
        // The vehicles are read from the file again on each call, so nothing a test does to the
        // element it gets carries over to the next data row. A SIPP code that is not in the file
        // gives an empty element.
        for (const XmlElement& v : ReservationReplies::vehicles(XmlElement::parse(fixture("sandbox/" + file))))
            if (v.attribute("SIPP") == sipp)
                return v;
        return {};
    }

    // Wraps one fixture vehicle in a new VehicleType of the same name. With a single vehicle
    // added, the expected rows can come from no other vehicle's rate.
    VehicleType vehicleType(const QString& name) const
    {
        VehicleType type(name, 3);
        type.addVehicle(vehicle(name));
        return type;
    }

    // The columns of the booked-breakdown tables: the reply ("" for none), the options chosen,
    // and the rows of each section.
    static void addBookedColumns()
    {
        // Data rows stream their values in exactly this order and with these types. A column added
        // here needs a value in every row of bookingDetails_data, confirmation_data and
        // sandboxBooked_data; the last appends its own three columns after these nine.
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("mandatory");
        QTest::addColumn<QStringList>("optional");
        QTest::addColumn<bool>("carOptions");
        QTest::addColumn<QStringList>("approx");
    }

    // The sections are passed as functions, not as finished rows, because building them changes
    // the display flags: verifyBooked has to run each build right before it checks the flag. They
    // also hide that the booking details and the confirmation name their tax and mandatory-total
    // methods differently. The initializers at the call sites are positional, so the order of
    // these members matters.
    struct BookedSections {
        std::function<RateBreakdownRows()> taxes, fees, options, mandatory, optional, approx;
    };

    // Builds the sections in the screens' order and checks them and the flags against the
    // current row of a table made by addBookedColumns.
    static void verifyBooked(const ChargeBreakdown& breakdown, const BookedSections& sections)
    {
        // QFETCH reads the current data row of the running test, so it works from this static
        // helper too, provided the table has these columns. As in checkWidths, a failed comparison
        // leaves only this function.
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, options);
        QFETCH(QStringList, mandatory);
        QFETCH(QStringList, optional);
        QFETCH(bool, carOptions);
        QFETCH(QStringList, approx);
        const RateBreakdownRows taxRows = sections.taxes();
        QCOMPARE(encode(taxRows), taxes);
        // The flag must agree with the rows just built: up when there is at least one, down when
        // the list is empty. It is read before the next section is built, so a wrong value points
        // to this build.
        QCOMPARE(breakdown.isDisplayTax(), !taxes.isEmpty());
        const RateBreakdownRows feeRows = sections.fees();
        QCOMPARE(encode(feeRows), fees);
        QCOMPARE(breakdown.isDisplayFeesandSurCharges(), !fees.isEmpty());
        const RateBreakdownRows optionRows = sections.options();
        QCOMPARE(encode(optionRows), options);
        QCOMPARE(encode(sections.mandatory()), mandatory);
        QCOMPARE(encode(sections.optional()), optional);
        // Read only after the options and the optional total were built. The callers raise this
        // flag beforehand, so a row that expects false, such as "reply without options", proves
        // that one of these builds lowered it.
        QCOMPARE(breakdown.isDisplayCarOptions(), carOptions);
        QCOMPARE(encode(sections.approx()), approx);
        checkWidths(taxRows);
        checkWidths(feeRows);
        checkWidths(optionRows);
    }

private slots:
    // QtTest runs this once before the other tests and skips them all if it fails. fixture() gives
    // an empty string for a file it can't open, so the vehicle count and the root name also catch
    // a missing rateshop.xml or reservation.xml.
    void initTestCase()
    {
        m_vehicles = ReservationReplies::vehicles(XmlElement::parse(fixture("rateshop.xml")));
        QCOMPARE(m_vehicles.size(), 5);
        m_total = XmlElement::parse(fixture("total.xml"));
        m_totalWithoutOptions = XmlElement::parse(fixture("total_nooptions.xml"));
        m_reservation = XmlElement::parse(fixture("reservation.xml"));
        QCOMPARE(m_reservation.name(), "Reservation");
    }

    // ---- the row layouts

    // Each layout of breakdown rows keeps a label too long for its line whole (it wraps below
    // itself rather than being cut), clear of the amount, at both phone widths.
    void rowLayoutsKeepLongLabelsWhole_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("labelName");
        QTest::addColumn<QString>("amountName");
        QTest::addColumn<int>("dpi");
        // Both densities are tried because the layouts are sized through a unit factor, which
        // comes to 1 at 160 dpi and 2 at 320.
        for (int dpi : {160, 320}) {
            const QByteArray d = QByteArray::number(dpi);
            // Each layout receives its rows through its own property and gives its label and
            // amount items their own object names, hence the three string columns. The last layout
            // takes a single row in "entry" instead of a list.
            QTest::newRow("rate details " + d) << "VehicleDetailsChargeRows" << "model" << "chargeLabel" << "chargeAmount" << dpi;
            QTest::newRow("booking details " + d) << "BookingChargeRows" << "model" << "rowLabel" << "rowAmount" << dpi;
            QTest::newRow("breakdown group " + d) << "ChargeRowsColumn" << "rows" << "breakdownLabel" << "breakdownAmount" << dpi;
            QTest::newRow("stored row " + d) << "BreakdownRowLine" << "entry" << "breakdownLabel" << "breakdownAmount" << dpi;
        }
    }
    void rowLayoutsKeepLongLabelsWhole()
    {
        QFETCH(QString, layout);
        QFETCH(QString, property);
        QFETCH(QString, labelName);
        QFETCH(QString, amountName);
        QFETCH(int, dpi);
        ScreenHarness h(ScreenHarness::phone(dpi));
        // The layout below is 280 units wide, so 280 pixels at 160 dpi and 560 at 320. The label
        // of 40 characters has to wrap at both.
        const qreal unit = dpi / 160.0;
        const QString label = QStringLiteral("Customer facility charge ($8.00 Per Day)");
        // One map serves all four layouts, so it holds the label both in two parts and joined as
        // labelText. The rate text starts with a space here, which makes the parts add up to
        // exactly the label expected below.
        const QVariantMap row{{"rateDescr", "Customer facility charge"}, {"rate_charge_attr", " ($8.00 Per Day)"},
                              {"labelText", label}, {"dotString", QString(40, u'.')}, {"rate_Charge", "$32.00"},
                              {"hasAmount", true}};
        // The layout is compiled from inline source with the harness's engine. If that fails,
        // create() returns null, the cast gives null as well, and the check below prints the
        // component's error text.
        QQmlComponent component(h.engine());
        component.setData(("import QtQuick\nimport Quorvel.Screens\n" + layout + " { width: " +
                           QString::number(280 * unit) + "; unit: " + QString::number(unit) + " }").toUtf8(),
                          QUrl("qrc:/test/rows.qml"));
        std::unique_ptr<QObject> object(component.create());
        auto* rows = qobject_cast<QQuickItem*>(object.get());
        QVERIFY2(rows, qPrintable(component.errorString()));
        // This sets only the visual parent; the unique_ptr still owns the item. It is declared
        // after the harness, so the item is destroyed before the window and the engine it depends
        // on.
        rows->setParentItem(h.window()->contentItem());
        // The row is set after creation, and settle() comes before anything is measured. "entry"
        // gets the bare map, the other properties a list with one element.
        rows->setProperty(qPrintable(property), property == u"entry" ? QVariant(row) : QVariant(QVariantList{row}));
        h.settle();
        // value(0) gives a null pointer when no item with that name is shown, which the QVERIFY
        // below turns into a failure instead of a crash.
        QQuickItem* text = WindowItems::shown(h.window(), labelName).value(0);
        QQuickItem* amount = WindowItems::shown(h.window(), amountName).value(0);
        QVERIFY(text && amount);
        QCOMPARE(text->property("text").toString(), label);
        QVERIFY(!text->property("truncated").toBool());
        QVERIFY(!text->clip() || text->property("contentWidth").toReal() <= text->width());
        // Half a pixel is allowed for rounding in the text layout; anything wider would be drawn
        // outside the label's own box.
        QVERIFY(text->property("contentWidth").toReal() <= text->width() + 0.5);
        // Proves that the label really was too long for one line. Without this check the test
        // would also pass with a layout so wide that nothing had to wrap.
        QVERIFY(text->property("lineCount").toInt() >= 2);
        // Measures the text as drawn, not the item, whose box may be wider than its text. Both
        // edges are mapped to scene coordinates because label and amount need not share a parent.
        const QRectF drawn = text->mapRectToScene(QRectF(0, 0, text->property("contentWidth").toReal(), text->height()));
        QVERIFY(drawn.right() <= amount->mapToScene(QPointF(0, 0)).x());
        // The row holds the wrapped label.
        QVERIFY(rows->height() >= text->height());
    }

    // ---- rate-shop vehicle type (members of VehicleType)

    void vehicleTypeRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("mileage");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("dollars") << "Compact" << QStringList{kMileage + "|||sp"}
                                 << QStringList{"Total Est. Mandatory Charges ||$50.20|40", "Approx Total ||$1234.50|77"};
        QTest::newRow("euros, total in the culture") << "Economy" << QStringList{"Kilometres included|||sp"}
                                                     << QStringList{"Total Est. Mandatory Charges ||\u20ac65.50|40",
                                                                    "Approx Total ||\u20ac1234.56|77"};
        QTest::newRow("euros, total as a plain number") << "Economy Plus" << QStringList{"Kilometres included|||sp"}
                                                        << QStringList{"Total Est. Mandatory Charges ||\u20ac8.55|40",
                                                                       "Approx Total ||\u20ac45.50|77"};
        // When the charges add up to zero, neither total is listed, not even the approximate one.
        // Compare the next case, where only the approximate total can't be read as a number and
        // the mandatory row stays.
        QTest::newRow("charges summing to zero") << "Luxury" << QStringList{"Unlimited miles|||sp"} << QStringList{};
        QTest::newRow("total no number") << "Van" << QStringList{"Unlimited miles|||sp"}
                                         << QStringList{"Total Est. Mandatory Charges ||$13.20|40"};
    }
    void vehicleTypeRows()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, mileage);
        QFETCH(QStringList, others);
        // The local variable hides the member function of the same name, so this-> is required;
        // without it the name in the initializer would mean the variable itself.
        const VehicleType vehicleType = this->vehicleType(type);
        QCOMPARE(encode(vehicleType.displayMileageDescription()), mileage);
        QCOMPARE(encode(vehicleType.chargeDetailsForOthersItems()), others);
        // The last argument is not the number of periods: 30 gives 54 here, which together with
        // the six characters of "A", "(b)" and "$1" makes 60.
        QCOMPARE(encode(VehicleType::setValuesToDataMap("A", "(b)", "$1", 30)), "A|(b)|$1|54");
    }

    void emptyVehicleType()
    {
        // A type without vehicles has no totals but still gives one mileage row with empty text
        // and a single space as leader, so whoever shows it must expect a blank row and not an
        // empty list.
        const VehicleType none;
        QVERIFY(none.chargeDetailsForOthersItems().isEmpty());
        QCOMPARE(encode(none.displayMileageDescription()), QStringList{"|||sp"});
    }

    // ---- rate-shop row: the symbol of the row's formatter, not of the rate's culture

    void rateShopRow_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::newRow("dollar rate") << "Compact" << "49.99(USD) 3 days"
                                     << QStringList{"State sales tax|(8.25%)|\u00a312.50|49",
                                                    "Tourism tax|(\u00a312.5)|\u00a312.50|53",
                                                    "Arena tax|(\u00a32 Per Day)|\u00a36.00|51"}
                                     << QStringList{"Vehicle license fee|(\u00a33.00 Per Day)|\u00a39.00|38",
                                                    "Concession recovery fee|(8.25%)|\u00a310.20|41"};
        QTest::newRow("euro rate") << "Economy" << "AB(EUR) EF" << QStringList{"Mwst|(19%)|\u00a345.50|62"}
                                   << QStringList{"Airport fee|(\u00a320.00)|\u00a320.00|52"};
        QTest::newRow("nothing to pay") << "Luxury" << "150.00(USD) 1 day" << QStringList{} << QStringList{};
    }
    void rateShopRow()
    {
        QFETCH(QString, type);
        QFETCH(QString, rateText);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        // Pounds match neither the dollar nor the euro rates of the fixture, so a symbol taken
        // from the rate instead of the formatter would show at once. The formatter is declared
        // before the row that is given its address and so outlives it.
        CustomCurrencyFormatter pounds("en_GB");
        RateShopRowBreakdown row(&pounds);
        const VehicleType vehicleType = this->vehicleType(type);
        QCOMPARE(row.rateStringFormatDisplay(vehicleType), rateText);
        const RateBreakdownRows taxRows = row.chargeDetails(vehicleType);
        QCOMPARE(encode(taxRows), taxes);
        QCOMPARE(row.isDisplayTax(), !taxes.isEmpty());
        const RateBreakdownRows feeRows = row.chargeDetailsForFees(vehicleType);
        QCOMPARE(encode(feeRows), fees);
        QCOMPARE(row.isDisplayFeesandSurCharges(), !fees.isEmpty());
        checkWidths(taxRows);
        checkWidths(feeRows);
    }

    void flagsFollowTheLastBuild()
    {
        // Created without a formatter, so the breakdown has to supply its own; the last check of
        // this test compares that one's locale with the device's. Both flags start as false, which
        // the signal counts below depend on.
        RateShopRowBreakdown row;
        QSignalSpy taxSpy(&row, &ChargeBreakdown::isDisplayTaxChanged);
        QSignalSpy feeSpy(&row, &ChargeBreakdown::isDisplayFeesandSurChargesChanged);
        row.chargeDetails(vehicleType("Compact"));
        row.chargeDetails(vehicleType("Compact"));
        QVERIFY(row.isDisplayTax());
        QCOMPARE(taxSpy.count(), 1); // announced once, on the change only
        // Luxury has nothing to pay, so this build takes the tax flag from true back to false and
        // gives the second signal. The flag reflects the latest build only and does not remember
        // that an earlier one had rows.
        row.chargeDetails(vehicleType("Luxury"));
        QVERIFY(!row.isDisplayTax());
        QCOMPARE(taxSpy.count(), 2);
        row.chargeDetailsForFees(vehicleType("Luxury"));
        QCOMPARE(feeSpy.count(), 0); // false to false
        // The row's own formatter, for the device's locale, gives the symbol.
        QVERIFY(row.formatter());
        QCOMPARE(row.formatter()->locale(), CustomCurrencyFormatter::deviceLocaleName());
    }

    // ---- vehicle details: the symbol of the rate's culture

    void vehicleDetails_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QString>("remainder");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("others");
        QTest::newRow("dollars") << "Compact" << "49.99(USD) 3 days" << kMileage
                                 << QStringList{"State sales tax|(8.25%)|$12.50|49", "Tourism tax|($12.5)|$12.50|53",
                                                "Arena tax|($2 Per Day)|$6.00|51"}
                                 << QStringList{"Vehicle license fee|($3.00 Per Day)|$9.00|38",
                                                "Concession recovery fee|(8.25%)|$10.20|41"}
                                 << QStringList{"Total Est. Mandatory Charges ||$50.20|46", "Approx Total ||$1234.50|77"};
        QTest::newRow("euros") << "Economy" << "AB(EUR) EF" << "Kilometres included"
                               << QStringList{"Mwst|(19%)|\u20ac45.50|62"}
                               << QStringList{"Airport fee|(\u20ac20.00)|\u20ac20.00|52"}
                               << QStringList{"Total Est. Mandatory Charges ||\u20ac65.50|46",
                                              "Approx Total ||\u20ac1234.56|77"};
        QTest::newRow("euros, total as a plain number") << "Economy Plus" << "44.90(EUR) 4.90/Tag" << "Kilometres included"
                                                        << QStringList{"Mwst|(19%)|\u20ac8.55|63"} << QStringList{}
                                                        << QStringList{"Total Est. Mandatory Charges ||\u20ac8.55|46",
                                                                       "Approx Total ||\u20ac45.50|77"};
        QTest::newRow("charges summing to zero") << "Luxury" << "150.00(USD) 1 day" << "Unlimited miles"
                                                 << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("total no number") << "Van" << "80.00(USD) 2 days" << "Unlimited miles"
                                         << QStringList{"State sales tax|(8.25%)|$13.20|49"} << QStringList{}
                                         << QStringList{"Total Est. Mandatory Charges ||$13.20|46"};
    }
    void vehicleDetails()
    {
        QFETCH(QString, type);
        QFETCH(QString, rateText);
        QFETCH(QString, remainder);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, others);
        VehicleDetailsBreakdown details;
        const XmlElement v = vehicle(type);
        QCOMPARE(details.rateStringFormatDisplay(v), rateText);
        QCOMPARE(details.desc_subStringDisplay(v), remainder);
        QCOMPARE(details.displayMileageDescription(v).size(), 1);
        QCOMPARE(encode(details.chargeDetails(v)), taxes);
        QCOMPARE(details.isDisplayTax(), !taxes.isEmpty());
        QCOMPARE(encode(details.chargeDetailsForFees(v)), fees);
        QCOMPARE(details.isDisplayFeesandSurCharges(), !fees.isEmpty());
        QCOMPARE(encode(details.chargeDetailsForOthersItems(v)), others);
    }

    // ---- booking details: the rate's culture for charges and totals, the screen's formatter
    // for options; the total reply replaces the vehicle once it has arrived

    void bookingDetails_data()
    {
        addBookedColumns();
        const QStringList vehicleTaxes{"State sales tax|(8.25%)|$12.50|49", "Tourism tax|($12.5)|$12.50|53",
                                       "Arena tax|($2 Per Day)|$6.00|51"};
        // Fees read from the vehicle show their rate differently from fees read from the reply:
        // "$3" and "8.250%" here, "$3.00" and "8.25%" in the reply's list. The leaders differ to
        // match (41 and 40 against 38 and 41), and both lists still come to 77 characters.
        const QStringList vehicleFees{"Vehicle license fee|($3 Per Day)|$9.00|41",
                                      "Concession recovery fee|(8.250%)|$10.20|40"};
        const QStringList replyTaxes{"State sales tax|(8.25%)|$14.75|49", "Arena tax|($2 Per Day)|$6.00|51"};
        const QStringList replyFees{"Vehicle license fee|($3.00 Per Day)|$9.00|38",
                                    "Concession recovery fee|(8.25%)|$12.20|41"};
        // Unit rates of options are not rounded: 3.3333333333333335 is 10/3 as a double prints it
        // in full. That long rate text leaves only 25 periods in the row.
        const QStringList replyOptions{"Gps navigation|(\u00a310.99 Per Day)|\u00a321.98|41",
                                       "Css|(\u00a330 Per Rental)|\u00a330.00|52",
                                       "Additional driver|(\u00a33.3333333333333335 Per Day)|\u00a310.00|25"};
        // The totals are sums over the reply's rows: 14.75 + 6.00 + 9.00 + 12.20 = 41.95 mandatory
        // and 21.98 + 30.00 + 10.00 = 61.98 optional.
        QTest::newRow("reply, options chosen")
            << "total" << 3 << replyTaxes << replyFees << replyOptions
            << QStringList{"Total Est. Mandatory Charges ||$41.95|46"}
            << QStringList{"Total Est. Optional Charges ||$61.98|46"} << true << QStringList{"Approx Total ||$245.68|40"};
        // With options chosen but no reply yet, the vehicle's charges are still listed, but no
        // total is shown, since the vehicle alone can't price the options. The options flag stays
        // up meanwhile.
        QTest::newRow("options chosen, no reply yet")
            << "" << 3 << vehicleTaxes << vehicleFees << QStringList{} << QStringList{} << QStringList{} << true
            << QStringList{};
        QTest::newRow("no options, no reply")
            << "" << 0 << vehicleTaxes << vehicleFees << QStringList{}
            << QStringList{"Total Est. Mandatory Charges ||$50.20|40"} << QStringList{} << true
            << QStringList{"Approx Total ||$1234.50|77"};
        // The two inputs decide different things. The reply's presence selects the source of the
        // charge and option rows, while the number of options selects the source of the mandatory
        // and approximate totals: with none chosen those stay at the vehicle's 50.20 and 1234.50
        // even though a reply is there.
        QTest::newRow("no options chosen, reply")
            << "total" << 0 << replyTaxes << replyFees << replyOptions
            << QStringList{"Total Est. Mandatory Charges ||$50.20|40"}
            << QStringList{"Total Est. Optional Charges ||$61.98|46"} << true << QStringList{"Approx Total ||$1234.50|77"};
        QTest::newRow("reply without options")
            << "total_nooptions" << 2 << QStringList{"State sales tax|(8.25%)|$14.00|49"} << QStringList{}
            << QStringList{} << QStringList{"Total Est. Mandatory Charges ||$14.00|46"} << QStringList{} << false
            << QStringList{"Approx Total ||$64.00|40"};
    }
    void bookingDetails()
    {
        QFETCH(QString, reply);
        QFETCH(int, selected);
        CustomCurrencyFormatter pounds("en_GB");
        BookingDetailsBreakdown booking(&pounds);
        QCOMPARE(booking.formatter(), &pounds);
        const BookedCharges booked{vehicle("Compact"), this->reply(reply), selected};
        QVERIFY(booked.offersOptions()); // the Compact rate includes an option
        // Raised first because a build may lower it: only the row whose reply has no options
        // expects it to be false afterwards.
        booking.setIsDisplayCarOptions(true);
        QCOMPARE(booking.rateStringFormatDisplay(booked), "49.99(USD) 3 days");
        QCOMPARE(booking.desc_subStringDisplay(booked), kMileage);
        QCOMPARE(encode(booking.displayMileageDescription(booked)), QStringList{kMileage + "|||sp"});
        verifyBooked(booking, {[&] { return booking.chargeDetailsForTax(booked); },
                               [&] { return booking.chargeDetailsForFees(booked); },
                               [&] { return booking.chargeDetailsForCarOptions(booked); },
                               [&] { return booking.totalEstimatedChargesWithOptions(booked); },
                               [&] { return booking.totalOptionalCharges(booked); },
                               [&] { return booking.approxTotalWithOptions(booked); }});
        // The booking details' own name of the fee flag.
        QCOMPARE(booking.property("isDisplayFeesandSurCharge").toBool(), booking.isDisplayFeesandSurCharges());
    }

    void bookedOptionsOffered()
    {
        // Options are offered when at least one was chosen or when the rate itself includes one.
        // Economy shows the first condition (0 gives false, 1 gives true), Compact the second. The
        // outer parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QVERIFY(!(BookedCharges{vehicle("Economy"), {}, 0}.offersOptions()));
        QVERIFY((BookedCharges{vehicle("Economy"), {}, 1}.offersOptions()));
        QVERIFY(!(BookedCharges{vehicle("Van"), {}, 0}.offersOptions())); // a rate without a second child
        QVERIFY((BookedCharges{vehicle("Compact"), {}, 0}.offersOptions()));
    }

    // ---- confirmation: the screen's formatter; the reply handed over, or the vehicle

    void confirmation_data()
    {
        addBookedColumns();
        const QStringList vehicleTaxes{"State sales tax|(8.25%)|$12.50|49", "Tourism tax|($12.5)|$12.50|53",
                                       "Arena tax|($2 Per Day)|$6.00|51"};
        const QStringList vehicleFees{"Vehicle license fee|($3 Per Day)|$9.00|41",
                                      "Concession recovery fee|(8.250%)|$10.20|40"};
        // Read from the reply, a tax loses its period on the confirmation: "($2)" with 59 periods,
        // where the booking details show "($2 Per Day)" with 51. The fees keep theirs.
        const QStringList replyTaxes{"State sales tax|(8.25%)|$14.75|49", "Arena tax|($2)|$6.00|59"};
        const QStringList replyFees{"Vehicle license fee|($3.00 Per Day)|$9.00|38",
                                    "Concession recovery fee|(8.25%)|$12.20|41"};
        const QStringList replyOptions{"Gps navigation|($10.99 Per Day)|$21.98|41", "Css|($30 Per Rental)|$30.00|52",
                                       "Additional driver|($3.3333333333333335 Per Day)|$10.00|25"};
        QTest::newRow("reply, options chosen")
            << "total" << 3 << replyTaxes << replyFees << replyOptions
            << QStringList{"Total Est. Mandatory Charges ||$41.95|46"}
            << QStringList{"Total Est. Optional Charges ||$61.98|46"} << true << QStringList{"Approx Total ||$245.68|40"};
        QTest::newRow("no reply, no options")
            << "" << 0 << vehicleTaxes << vehicleFees << QStringList{}
            << QStringList{"Total Est. Mandatory Charges ||$50.20|40"} << QStringList{} << true
            << QStringList{"Approx Total ||$1234.50|77"};
        // Here the confirmation differs from the booking details: without a reply it still shows
        // the vehicle's approximate total, although options were chosen and the mandatory total is
        // left out.
        QTest::newRow("no reply, options chosen")
            << "" << 2 << vehicleTaxes << vehicleFees << QStringList{} << QStringList{} << QStringList{} << true
            << QStringList{"Approx Total ||$1234.50|77"};
        // The approximate total follows the reply's presence alone, so it is the reply's 245.68
        // with 40 periods even with no options chosen. The mandatory total still goes by the
        // number of options and stays at the vehicle's 50.20.
        QTest::newRow("reply, no options chosen")
            << "total" << 0 << replyTaxes << replyFees << replyOptions
            << QStringList{"Total Est. Mandatory Charges ||$50.20|40"}
            << QStringList{"Total Est. Optional Charges ||$61.98|46"} << true << QStringList{"Approx Total ||$245.68|40"};
        QTest::newRow("reply without options")
            << "total_nooptions" << 2 << QStringList{"State sales tax|(8.25%)|$14.00|49"} << QStringList{}
            << QStringList{} << QStringList{"Total Est. Mandatory Charges ||$14.00|46"} << QStringList{} << false
            << QStringList{"Approx Total ||$64.00|40"};
    }
    void confirmation()
    {
        QFETCH(QString, reply);
        QFETCH(int, selected);
        // Read from the navigation data the booking details hand over.
        ReservationFlowData data;
        data.setVehicle(vehicle("Compact"));
        // Without a reply setOptions is not called at all, so these rows test the flow data in its
        // initial state and not with an empty element stored in it.
        if (!reply.isEmpty())
            data.setOptions(this->reply(reply));
        data.setSelectedOptionsLength(selected);
        const BookedCharges booked = data.bookedCharges();
        CustomCurrencyFormatter dollars("en_US");
        ConfirmationBreakdown confirmation(&dollars);
        confirmation.setIsDisplayCarOptions(true);
        QCOMPARE(confirmation.rateStringFormatDisplay(booked), "49.99(USD) 3 days");
        QCOMPARE(confirmation.desc_subStringDisplay(booked), kMileage);
        QCOMPARE(encode(confirmation.displayMileageDescription(booked)), QStringList{kMileage + "|||sp"});
        verifyBooked(confirmation, {[&] { return confirmation.chargeDetails(booked); },
                                    [&] { return confirmation.chargeDetailsForFees(booked); },
                                    [&] { return confirmation.chargeDetailsForCarOptions(booked); },
                                    [&] { return confirmation.totalEstimatedMandatoryCharges(booked); },
                                    [&] { return confirmation.totalOptionalCharges(booked); },
                                    [&] { return confirmation.approxTotalWithOptions(booked); }});
    }

    void confirmationWithoutReplyKeepsTheOptionsFlag()
    {
        // With no reply in the flow data, the optional total gives no row and leaves the flag
        // alone. Both starting values are tried, since checking only one could not tell
        // "unchanged" from "always set to that value".
        ReservationFlowData data;
        data.setVehicle(vehicle("Compact"));
        ConfirmationBreakdown confirmation;
        QVERIFY(confirmation.totalOptionalCharges(data.bookedCharges()).isEmpty());
        QVERIFY(!confirmation.isDisplayCarOptions());
        confirmation.setIsDisplayCarOptions(true);
        QVERIFY(confirmation.totalOptionalCharges(data.bookedCharges()).isEmpty());
        QVERIFY(confirmation.isDisplayCarOptions());
    }

    void confirmationTotalInAnotherConvention_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QStringList>("approx");
        // The screen's formatter reads "1,234.50" in its own convention; where that fails
        // the text without its first comma is read as a plain number, never as "NaN".
        QTest::newRow("en") << "en_US" << "1,234.50" << QStringList{"Approx Total ||$1234.50|77"};
        QTest::newRow("de own convention") << "de_DE" << "1.234,50" << QStringList{"Approx Total ||\u20ac1234.50|77"};
        QTest::newRow("de, service convention") << "de_DE" << "1,234.50" << QStringList{"Approx Total ||\u20ac1234.50|77"};
        QTest::newRow("no number") << "en_US" << "call us" << QStringList{};
    }
    void confirmationTotalInAnotherConvention()
    {
        QFETCH(QString, locale);
        QFETCH(QString, total);
        QFETCH(QStringList, approx);
        // The shared fixture must keep its own total for the other tests, so the change is made on
        // a copy. Setting the attribute through child("Rate") has to reach v itself, because the
        // breakdown reads the total from v.
        XmlElement v = vehicle("Compact").copy();
        v.child("Rate").setAttribute("Total", total);
        CustomCurrencyFormatter formatter(locale);
        ConfirmationBreakdown confirmation(&formatter);
        QCOMPARE(encode(confirmation.approxTotalWithOptions(BookedCharges{v, {}, 0})), approx);
    }

    // ---- stored reservation: details and modify screens

    void storedReservation_data()
    {
        QTest::addColumn<bool>("details"); // false: the modify screen
        QTest::addColumn<QString>("record"); // "" for the fixture
        QTest::addColumn<QStringList>("mileage");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("mandatory");
        QTest::addColumn<QStringList>("optional");
        QTest::addColumn<QStringList>("approx");
        const QStringList taxes{"State tax|(6.5%)|$3.25|57", "Tourism tax|($12.5)|$12.50|53"};
        const QStringList fees{"Vehicle license fee|($12.50)|$12.50|44", "Concession fee|(10.00%)|$7.50|50"};
        // The first Item's fourth attribute is its UnitName: no per-unit rate, not "$NaN".
        const QStringList options{"Gps navigation||$30.00|65", "Child seat|($10)|$30.00|56"};
        const QStringList mileage{" Unlimited mileage.|||sp"};
        // The details screen also lists a fee of zero, which the modify screen leaves out. It does
        // not alter the sum: 3.25 + 12.50 + 12.50 + 7.50 = 35.75 on both.
        QTest::newRow("details") << true << "" << mileage << taxes
                                 << QStringList(fees) + QStringList{"Energy surcharge|($0.00)|$0.00|49"} << options
                                 << QStringList{"Total Est. Mandatory Charges ||$35.75|46"}
                                 << QStringList{"Total Est. Optional Charges ||$60.00|46"}
                                 << QStringList{"Approx Total ||$187.50|40"};
        QTest::newRow("modify") << false << "" << mileage << taxes << fees << options
                                << QStringList{"Total Est. Mandatory Charges ||$35.75|46"}
                                << QStringList{"Total Est. Optional Charges ||$60.00|46"}
                                << QStringList{"Approx Total ||$187.50|40"};
        // The record has a charge list, but an empty one. No totals are built then, although
        // Amount is 99; the mileage row is still there and falls back on the short rate text in
        // full.
        const QString empty = "<Reservation RateText=\"Short text\" RateDescr=\"\" Currency=\"USD\" Amount=\"99\">"
                              "<Charges/><Incrementals/></Reservation>";
        QTest::newRow("details, nothing charged") << true << empty << QStringList{"Short text|||sp"} << QStringList{}
                                                  << QStringList{} << QStringList{} << QStringList{} << QStringList{}
                                                  << QStringList{};
        // A single charge of zero is not the same as no charge: both screens show a mandatory
        // total of $0.00. Only the details screen adds the fee row and the approximate total of
        // $50.00. The label also shows the change of case, from "ENERGY SURCHARGE" to "Energy
        // surcharge".
        const QString zeroFee = "<Reservation RateText=\"\" Amount=\"50\"><Charges>"
                                "<Charge Code=\"ES\" Descr=\"ENERGY SURCHARGE\" Rate=\"0\" Basis=\"B\" Type=\"Fee\" Amount=\"0\"/>"
                                "</Charges></Reservation>";
        QTest::newRow("details, one zero fee") << true << zeroFee << QStringList{"|||sp"} << QStringList{}
                                               << QStringList{"Energy surcharge|($0.00)|$0.00|49"} << QStringList{}
                                               << QStringList{"Total Est. Mandatory Charges ||$0.00|46"}
                                               << QStringList{} << QStringList{"Approx Total ||$50.00|40"};
        QTest::newRow("modify, one zero fee") << false << zeroFee << QStringList{"|||sp"} << QStringList{}
                                              << QStringList{} << QStringList{}
                                              << QStringList{"Total Est. Mandatory Charges ||$0.00|46"}
                                              << QStringList{} << QStringList{};
        // Here the charge list itself is absent, and the sections have to cope with that: no rows
        // and no totals despite the Amount, only the mileage text.
        const QString noChargeList = "<Reservation RateText=\"x\" Amount=\"50\"/>";
        QTest::newRow("no charge list") << true << noChargeList << QStringList{"x|||sp"} << QStringList{}
                                        << QStringList{} << QStringList{} << QStringList{} << QStringList{}
                                        << QStringList{};
    }
    void storedReservation()
    {
        QFETCH(bool, details);
        QFETCH(QString, record);
        QFETCH(QStringList, mileage);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, options);
        QFETCH(QStringList, mandatory);
        QFETCH(QStringList, optional);
        QFETCH(QStringList, approx);
        const XmlElement reservation = record.isEmpty() ? m_reservation : XmlElement::parse(record);
        CustomCurrencyFormatter dollars("en_US");
        ReservationDetailsBreakdown detailsBreakdown(&dollars);
        ModifyReservationBreakdown modifyBreakdown(&dollars);
        // Both screens share the base class interface, so the rest of the test is written once.
        // The casts are needed because the two branches of the conditional have different class
        // types that do not convert to each other.
        StoredReservationBreakdown& breakdown = details ? static_cast<StoredReservationBreakdown&>(detailsBreakdown)
                                                        : static_cast<StoredReservationBreakdown&>(modifyBreakdown);
        // The screen's order: the sections, the flag from the options held, then the totals.
        QCOMPARE(encode(breakdown.displayMileageDescription(reservation)), mileage);
        const RateBreakdownRows taxRows = breakdown.chargeDetails(reservation);
        QCOMPARE(encode(taxRows), taxes);
        QCOMPARE(breakdown.isDisplayTax(), !taxes.isEmpty());
        const RateBreakdownRows feeRows = breakdown.chargeDetailsForFees(reservation);
        QCOMPARE(encode(feeRows), fees);
        QCOMPARE(breakdown.isDisplayFeesandSurCharges(), !fees.isEmpty());
        // The caller sets this flag from the record, as the builds of a stored reservation are not
        // expected to find it out. It is checked again after the optional total, which must leave
        // it as it was.
        breakdown.setIsDisplayCarOptions(StoredReservationBreakdown::holdsOptions(reservation));
        QCOMPARE(breakdown.isDisplayCarOptions(), !options.isEmpty());
        const RateBreakdownRows optionRows = breakdown.chargeDetailsForCarOptions(reservation);
        QCOMPARE(encode(optionRows), options);
        QCOMPARE(encode(breakdown.totalEstimatedCharges(reservation)), mandatory);
        QCOMPARE(encode(breakdown.totalOptionalCharges(reservation)), optional);
        QCOMPARE(breakdown.isDisplayCarOptions(), !options.isEmpty());
        QCOMPARE(encode(breakdown.approxTotalWithOptions(reservation)), approx);
        checkWidths(taxRows);
        checkWidths(feeRows);
        checkWidths(optionRows);
    }

    void storedRateTextAndOtherTotals()
    {
        CustomCurrencyFormatter dollars("en_US");
        ReservationDetailsBreakdown details(&dollars);
        QCOMPARE(details.rateStringFormatDisplay(m_reservation), "AB(USD) DEF");
        // Only the currency differs between the two checks, yet the text after the code changes as
        // well: "DEF" for USD becomes "EF" for EUR. The copy keeps m_reservation in dollars for
        // the other tests.
        XmlElement euros = m_reservation.copy();
        euros.setAttribute("Currency", "EUR");
        QCOMPARE(details.rateStringFormatDisplay(euros), "AB(EUR) EF");
        // Both of these totals have 46 periods, unlike the 40 of approxTotalWithOptions. The
        // parentheses around the list keep its commas from being taken as macro arguments.
        QCOMPARE(encode(details.chargeDetailsForOthersItems(m_reservation)),
                 (QStringList{"Total Est. Mandatory Charges ||$35.75|46", "Approx Total ||$227.50|46"}));
        // A record without a charge list still gives both rows here, $0.00 and the plain Amount,
        // whereas totalEstimatedCharges and approxTotalWithOptions return nothing for such a
        // record.
        const XmlElement empty = XmlElement::parse("<Reservation Amount=\"99\"/>");
        QCOMPARE(encode(details.chargeDetailsForOthersItems(empty)),
                 (QStringList{"Total Est. Mandatory Charges ||$0.00|46", "Approx Total ||$99.00|46"}));
    }

    void storedWithoutRecord()
    {
        ModifyReservationBreakdown modify;
        // The flags are raised first so that a build which resets them would be noticed. A null
        // record differs from one with nothing to charge, which does lower the tax flag; it also
        // gives no mileage row, where an empty VehicleType gives a blank one.
        modify.setIsDisplayTax(true);
        modify.setIsDisplayCarOptions(true);
        const XmlElement none;
        QVERIFY(modify.displayMileageDescription(none).isEmpty());
        QVERIFY(modify.chargeDetails(none).isEmpty());
        QVERIFY(modify.chargeDetailsForFees(none).isEmpty());
        QVERIFY(modify.chargeDetailsForCarOptions(none).isEmpty());
        QVERIFY(modify.totalEstimatedCharges(none).isEmpty());
        QVERIFY(modify.totalOptionalCharges(none).isEmpty());
        QVERIFY(modify.approxTotalWithOptions(none).isEmpty());
        QVERIFY(modify.isDisplayTax()); // nothing was built, nothing changed
        QVERIFY(modify.isDisplayCarOptions());
    }

    // ---- the same breakdowns over replies of the sandbox service (3 days at MCO with two
    // extras chosen; 9 days at MSP with an extra included in the rate)

    void sandboxVehicle_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sipp");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QString>("rateText");
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("typeOthers");
        QTest::addColumn<QStringList>("detailsOthers");
        // The sums can be checked by hand: 8.61 + 6.00 + 12.03 + 7.50 + 3.75 + 0.95 = 38.84 in
        // charges, and with three days at 36.09 (108.27) the total is 147.11.
        QTest::newRow("MCO compact")
            << "rateshop_mco.xml" << "CCAR" << " Unlimited mileage. Taxes, fees and optional items are extra."
            << "36.09(USD) 3 days"
            << QStringList{"State sales tax|(6.5%)|$8.61|51", "Florida surcharge|($2.00 Per Day)|$6.00|40"}
            << QStringList{"Concession recovery fee|(11.11%)|$12.03|40",
                           "Customer facility charge|($2.50 Per Day)|$7.50|33",
                           "Vehicle license fee|($1.25 Per Day)|$3.75|38", "Energy recovery fee|($0.95)|$0.95|46"}
            << QStringList{"Total Est. Mandatory Charges ||$38.84|40", "Approx Total ||$147.11|77"}
            << QStringList{"Total Est. Mandatory Charges ||$38.84|46", "Approx Total ||$147.11|77"};
        // One week at 449.95 plus two extra days at 89.99 makes 629.93; with charges of 64.01 +
        // 69.99 + 11.25 = 145.25 the total is 775.18. The fee of 1.25 per day runs over all nine
        // days.
        QTest::newRow("MSP luxury")
            << "rateshop_msp.xml" << "LCAR"
            << " Extra days are USD 89.99 per day. Includes 150 miles per day, additional miles USD 0.30 each. Taxes, "
               "fees and optional items are extra."
            << "449.95(USD) 1 week, 89.99/Day 2 days" << QStringList{"State sales tax|(9%)|$64.01|52"}
            << QStringList{"Concession recovery fee|(11.11%)|$69.99|40", "Vehicle license fee|($1.25 Per Day)|$11.25|37"}
            << QStringList{"Total Est. Mandatory Charges ||$145.25|40", "Approx Total ||$775.18|77"}
            << QStringList{"Total Est. Mandatory Charges ||$145.25|46", "Approx Total ||$775.18|77"};
    }
    void sandboxVehicle()
    {
        QFETCH(QString, file);
        QFETCH(QString, sipp);
        QFETCH(QString, mileage);
        QFETCH(QString, rateText);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, typeOthers);
        QFETCH(QStringList, detailsOthers);
        const XmlElement v = sandboxVehicle(file, sipp);
        QVERIFY(v);
        // The rate-shop type and its row.
        const QDateTime pickup(QDate(2031, 3, 7), QTime(10, 0));
        // The manager gets a span of three days for the nine-day MSP vehicle too. The expected
        // rows still show nine days' amounts (9 x 1.25 = 11.25), so they come from the reply and
        // not from these dates.
        VehicleTypesManager manager(pickup, pickup.addDays(3));
        manager.addVehicle(v);
        const VehicleTypeList types = manager.getVehicleTypes();
        // Adding one vehicle must give exactly one type. The check also guards the calls of
        // first() below, which are not allowed on an empty list.
        QCOMPARE(types.size(), 1);
        QCOMPARE(encode(types.first().displayMileageDescription()), QStringList{mileage + "|||sp"});
        QCOMPARE(encode(types.first().chargeDetailsForOthersItems()), typeOthers);
        CustomCurrencyFormatter dollars("en_US");
        RateShopRowBreakdown row(&dollars);
        QCOMPARE(row.rateStringFormatDisplay(types.first()), rateText);
        QCOMPARE(encode(row.chargeDetails(types.first())), taxes);
        QCOMPARE(encode(row.chargeDetailsForFees(types.first())), fees);
        // The vehicle details.
        VehicleDetailsBreakdown details;
        QCOMPARE(encode(details.displayMileageDescription(v)), QStringList{mileage + "|||sp"});
        QCOMPARE(details.desc_subStringDisplay(v), mileage);
        QCOMPARE(details.rateStringFormatDisplay(v), rateText);
        QCOMPARE(encode(details.chargeDetails(v)), taxes);
        QCOMPARE(encode(details.chargeDetailsForFees(v)), fees);
        QCOMPARE(encode(details.chargeDetailsForOthersItems(v)), detailsOthers);
    }

    void sandboxBooked_data()
    {
        // Must come first: the rows below give the shared columns and then file, sipp and
        // confirmation, in the order in which they are declared.
        addBookedColumns();
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("sipp");
        QTest::addColumn<bool>("confirmation"); // false: booking details
        const QStringList mcoFees{"Concession recovery fee|(11.11%)|$12.03|40",
                                  "Customer facility charge|($2.50 Per Day)|$7.50|33",
                                  "Vehicle license fee|($1.25 Per Day)|$3.75|38", "Energy recovery fee|($0.95)|$0.95|46"};
        const QStringList mcoOptions{"Navigation system|($14.99 Per Day)|$44.97|38",
                                     "Child safety seat|($13.99 Per Day)|$41.97|38"};
        const QStringList mspFees{"Concession recovery fee|(11.11%)|$69.99|40",
                                  "Vehicle license fee|($1.25 Per Day)|$11.25|37"};
        const QStringList mspOptions{"Navigation system|($0 Per Day)|$0.00|43"};
        // Both screens get the same two replies, so the conditional values below are the only
        // places where they differ: the period in the tax text, and the leader of the approximate
        // total.
        for (const bool confirmation : {false, true}) {
            const char* screen = confirmation ? "confirmation" : "booking details";
            // The extras also raise the sales tax, from 8.61 on the vehicle to 14.26 in the reply.
            // Mandatory charges are then 44.49, and 108.27 for the days + 44.49 + 86.94 for the
            // extras = 239.70.
            QTest::addRow("%s, MCO, two extras", screen)
                << "total_mco_ccar.xml" << 2
                << QStringList{"State sales tax|(6.5%)|$14.26|50",
                               confirmation ? "Florida surcharge|($2.00)|$6.00|48"
                                            : "Florida surcharge|($2.00 Per Day)|$6.00|40"}
                << mcoFees << mcoOptions << QStringList{"Total Est. Mandatory Charges ||$44.49|46"}
                << QStringList{"Total Est. Optional Charges ||$86.94|46"} << true
                << QStringList{"Approx Total ||$239.70|40"} << "rateshop_mco.xml" << "CCAR" << confirmation;
            // No extra was chosen, but the rate includes one, so it is listed at $0 with an
            // optional total of $0.00 and the flag up. The approximate amount is the same in both
            // sources; only the leader tells them apart, 77 periods for the vehicle's and 40 for
            // the reply's.
            QTest::addRow("%s, MSP, an included extra", screen)
                << "total_msp_lcar.xml" << 0 << QStringList{"State sales tax|(9%)|$64.01|52"} << mspFees << mspOptions
                << QStringList{"Total Est. Mandatory Charges ||$145.25|40"}
                << QStringList{"Total Est. Optional Charges ||$0.00|46"} << true
                << QStringList{confirmation ? "Approx Total ||$775.18|40" : "Approx Total ||$775.18|77"}
                << "rateshop_msp.xml" << "LCAR" << confirmation;
        }
    }
    void sandboxBooked()
    {
        QFETCH(QString, reply);
        QFETCH(int, selected);
        QFETCH(QString, file);
        QFETCH(QString, sipp);
        QFETCH(bool, confirmation);
        const XmlElement v = sandboxVehicle(file, sipp);
        // Here the reply column holds a file name in the sandbox folder, not one of the short
        // names that the reply() method knows; the local variable hides that method.
        const BookedCharges booked{v, XmlElement::parse(fixture("sandbox/" + reply)), selected};
        QVERIFY(booked.offersOptions());
        CustomCurrencyFormatter dollars("en_US");
        // The two classes name some of their sections differently, so each branch supplies its own
        // functions. The lambdas capture by reference, which works because verifyBooked calls them
        // before it returns.
        if (confirmation) {
            ConfirmationBreakdown c(&dollars);
            c.setIsDisplayCarOptions(true);
            verifyBooked(c, {[&] { return c.chargeDetails(booked); }, [&] { return c.chargeDetailsForFees(booked); },
                             [&] { return c.chargeDetailsForCarOptions(booked); },
                             [&] { return c.totalEstimatedMandatoryCharges(booked); },
                             [&] { return c.totalOptionalCharges(booked); },
                             [&] { return c.approxTotalWithOptions(booked); }});
        } else {
            BookingDetailsBreakdown b(&dollars);
            b.setIsDisplayCarOptions(true);
            verifyBooked(b, {[&] { return b.chargeDetailsForTax(booked); }, [&] { return b.chargeDetailsForFees(booked); },
                             [&] { return b.chargeDetailsForCarOptions(booked); },
                             [&] { return b.totalEstimatedChargesWithOptions(booked); },
                             [&] { return b.totalOptionalCharges(booked); },
                             [&] { return b.approxTotalWithOptions(booked); }});
        }
    }

    void sandboxStored_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("details"); // false: the modify screen
        QTest::addColumn<QStringList>("taxes");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("totals"); // mandatory, optional, approximate
        QTest::addColumn<QStringList>("others");
        // Stored charges no longer show a rate per day: the facility charge of $2.50 per day
        // appears as ($7.50), the amount for all three days. The options keep their daily rate,
        // but without the words "Per Day".
        const QStringList mcoTaxes{"State sales tax|(6.5%)|$14.26|50", "Florida surcharge|($6)|$6.00|51"};
        const QStringList mcoFees{"Concession recovery fee|(11.11%)|$12.03|40",
                                  "Customer facility charge|($7.50)|$7.50|41", "Vehicle license fee|($3.75)|$3.75|46",
                                  "Energy recovery fee|($0.95)|$0.95|46"};
        const QStringList mcoOptions{"Navigation system|($14.99)|$44.97|46", "Child safety seat|($13.99)|$41.97|46"};
        const QStringList mcoTotals{"Total Est. Mandatory Charges ||$44.49|46", "Total Est. Optional Charges ||$86.94|46",
                                    "Approx Total ||$152.76|40"};
        QTest::newRow("details, MCO") << "get_mco_ccar.xml" << true << mcoTaxes << mcoFees << mcoOptions << mcoTotals
                                      << QStringList{"Total Est. Mandatory Charges ||$44.49|46",
                                                     "Approx Total ||$239.70|46"};
        QTest::newRow("modify, MCO") << "get_mco_ccar.xml" << false << mcoTaxes << mcoFees << mcoOptions << mcoTotals
                                     << QStringList{};
        const QStringList mspFees{"Concession recovery fee|(11.11%)|$69.99|40", "Vehicle license fee|($11.25)|$11.25|44"};
        // Only two totals, since this reservation holds no options and the optional total gives no
        // row. The test joins the three lists, so a missing row simply shortens the expected list.
        const QStringList mspTotals{"Total Est. Mandatory Charges ||$145.25|46", "Approx Total ||$775.18|40"};
        QTest::newRow("details, MSP") << "get_msp_lcar.xml" << true << QStringList{"State sales tax|(9%)|$64.01|52"}
                                      << QStringList(mspFees) + QStringList{"Energy recovery fee|($0.00)|$0.00|46"}
                                      << QStringList{} << mspTotals
                                      << QStringList{"Total Est. Mandatory Charges ||$145.25|46",
                                                     "Approx Total ||$775.18|46"};
        QTest::newRow("modify, MSP") << "get_msp_lcar.xml" << false << QStringList{"State sales tax|(9%)|$64.01|52"}
                                     << mspFees << QStringList{} << mspTotals << QStringList{};
    }
    void sandboxStored()
    {
        QFETCH(QString, file);
        QFETCH(bool, details);
        QFETCH(QStringList, taxes);
        QFETCH(QStringList, fees);
        QFETCH(QStringList, options);
        QFETCH(QStringList, totals);
        QFETCH(QStringList, others);
        // The sandbox file is a whole reply from which the reservation has to be taken first,
        // unlike reservation.xml, whose root is the reservation itself.
        const XmlElement reservation = ReservationReplies::reservation(XmlElement::parse(fixture("sandbox/" + file)));
        QVERIFY(reservation);
        CustomCurrencyFormatter dollars("en_US");
        ReservationDetailsBreakdown detailsBreakdown(&dollars);
        ModifyReservationBreakdown modifyBreakdown(&dollars);
        StoredReservationBreakdown& breakdown = details ? static_cast<StoredReservationBreakdown&>(detailsBreakdown)
                                                        : static_cast<StoredReservationBreakdown&>(modifyBreakdown);
        QCOMPARE(encode(breakdown.chargeDetails(reservation)), taxes);
        QCOMPARE(encode(breakdown.chargeDetailsForFees(reservation)), fees);
        breakdown.setIsDisplayCarOptions(StoredReservationBreakdown::holdsOptions(reservation));
        QCOMPARE(encode(breakdown.chargeDetailsForCarOptions(reservation)), options);
        QCOMPARE(encode(breakdown.totalEstimatedCharges(reservation) + breakdown.totalOptionalCharges(reservation)
                        + breakdown.approxTotalWithOptions(reservation)),
                 totals);
        // Only the details class is asked for these rows, through its own type and not the shared
        // base reference. The modify rows of the table therefore leave the column empty.
        if (details)
            QCOMPARE(encode(detailsBreakdown.chargeDetailsForOthersItems(reservation)), others);
    }

    void rowsForListModels()
    {
        // The breakdown is a temporary that is gone after this line; the rows are held by value
        // and stay valid.
        const RateBreakdownRows rows = VehicleDetailsBreakdown().chargeDetails(vehicle("Compact"));
        const QVariantList model = toVariantList(rows);
        QCOMPARE(model.size(), rows.size());
        const QVariantMap first = model.first().toMap();
        // The map keys are the row's field names, the same ones the layout test feeds to the QML
        // components. Renaming one breaks such a component without a compile error, so they are
        // checked here by their literal text.
        QCOMPARE(first.value("rateDescr").toString(), "State sales tax");
        QCOMPARE(first.value("rate_charge_attr").toString(), "(8.25%)");
        QCOMPARE(first.value("rate_Charge").toString(), "$12.50");
        QCOMPARE(first.value("dotString").toString(), QString(49, u'.'));
    }
};

// The layout test opens a window, so the GUI application that QTEST_MAIN creates is needed; the
// guiless variant would not do. The moc include after it is required because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_MAIN(TestChargeBreakdowns)
#include "tst_chargebreakdowns.moc"
