/*
 * Checks how rental vehicles given as XML are grouped into types, priced, sorted and described.
 * Elements built by vehicle() go either into a VehicleTypesManager, which decides whether a type
 * may be opened and hands out the sorted list, or straight into a VehicleType, which keeps its
 * vehicles and their price range. How amounts are read and written depends on the culture in the
 * element, and the CultureCurrency tests near the end check that layer directly. The order of
 * adding matters, because the first accepted vehicle opens the type and supplies its texts.
 */
#include "utils/CustomCurrencyFormatter.h"
#include "vehicleTypes/CultureCurrency.h"
#include "vehicleTypes/VehicleType.h"
#include "vehicleTypes/VehicleTypesManager.h"

#include <QtTest>

namespace {

// Builds a vehicle with one rate. A null creditCard leaves the CCRequired attribute out, while an
// empty one writes it without a value. extraRate is pasted in as raw attributes, so the caller
// must pass well-formed XML.
XmlElement vehicle(const QString& type, const QString& amount, const QString& creditCard = "false",
                   const QString& culture = "en-US", const QString& extraRate = QString())
{
    const QString cc = creditCard.isNull() ? QString() : QStringLiteral(" CCRequired=\"%1\"").arg(creditCard);
    return XmlElement::parse(QStringLiteral("<Vehicle Type=\"%1\" SIPP=\"S%1\"><Rate Amount=\"%2\" Culture=\"%3\"%4 %5>"
                                            "<Charges/><Incrementals/></Rate></Vehicle>")
                                 .arg(type, amount, culture, cc, extraRate));
}

// Common pickup moment; the tests derive dropoff times from it, so rental lengths don't depend on
// the day of the run.
const QDateTime kPickup(QDate(2024, 7, 4), QTime(10, 0), Qt::LocalTime);

QStringList names(const VehicleTypeList& types)
{
    QStringList out;
    for (const VehicleType& t : types)
        out << t.name();
    return out;
}

} // namespace

// Each test builds its own manager or type, so the tests share no changing state and can run
// singly.
class TestVehicleTypes : public QObject {
    Q_OBJECT
private slots:
    // Only a vehicle with CCRequired false opens a type; later ones of that name join whatever
    // their value. The first Compact comes too early and is dropped, so 40.00 is missing and the
    // range is 30 to 50. Luxury never gets an opening vehicle and stays out of the list.
    void mixedCreditCardList()
    {
        VehicleTypesManager manager(kPickup, kPickup.addDays(2));
        const XmlElement first = vehicle("Compact", "40.00", "true");
        const XmlElement second = vehicle("Compact", "30.00", "false");
        const XmlElement third = vehicle("Compact", "50.00", "true");
        manager.addVehicle(first);
        manager.addVehicle(second);
        manager.addVehicle(third);
        manager.addVehicle(vehicle("Luxury", "90.00", "true"));
        manager.addVehicle(vehicle("Luxury", "95.00", "TRUE"));
        const VehicleTypeList types = manager.getVehicleTypes();
        QCOMPARE(names(types), QStringList{"Compact"});
        const VehicleType compact = types.first();
        QCOMPARE(compact.vehicles().size(), 2);
        QVERIFY(compact.firstVehicle() == second);
        QVERIFY(compact.vehicles().at(1) == third);
        QCOMPARE(compact.lowerPrice(), 30);
        QCOMPARE(compact.higherPrice(), 50);
    }

    // Just the word false, in any letter case, opens a type. Other negative-looking values, a
    // missing attribute and a padded value all count as a card being required.
    void creditCardRule_data()
    {
        QTest::addColumn<QString>("creditCard");
        QTest::addColumn<bool>("opensType");
        QTest::newRow("false") << "false" << true;
        QTest::newRow("FALSE") << "FALSE" << true;
        QTest::newRow("False") << "False" << true;
        QTest::newRow("true") << "true" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("no") << "no" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("padded") << " false" << false;
    }
    void creditCardRule()
    {
        QFETCH(QString, creditCard);
        QFETCH(bool, opensType);
        VehicleTypesManager manager(kPickup, kPickup.addDays(1));
        manager.addVehicle(vehicle("Midsize", "10", creditCard));
        // The manager holds a single vehicle, so the list size alone tells whether it opened a
        // type.
        QCOMPARE(manager.getVehicleTypes().size(), opensType ? 1 : 0);
    }

    // Types are ordered by lowest price, then by higher price, then by name. Prices are cut to
    // whole numbers, not rounded: 45.99 counts as 45, so SUV ties with Sedan at 45.10 and wins by
    // name. Wagon comes after Van because its lowest price is 46, even though Van reaches 47.
    void sortOrder()
    {
        VehicleTypesManager manager(kPickup, kPickup.addDays(1));
        manager.addVehicle(vehicle("Sedan", "45.10"));
        manager.addVehicle(vehicle("SUV", "45.99"));
        manager.addVehicle(vehicle("Van", "45.50"));
        manager.addVehicle(vehicle("Van", "47.00"));
        manager.addVehicle(vehicle("Economy", "20.00"));
        manager.addVehicle(vehicle("Wagon", "46.00"));
        // 45.10, 45.99 and 45.50 tie on the whole lowest price; Van is higher (47), SUV sorts
        // before Sedan by character code.
        QCOMPARE(names(manager.getVehicleTypes()), (QStringList{"Economy", "SUV", "Sedan", "Van", "Wagon"}));
    }

    void priceRange_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        // A zero must not remain the lowest price: after 30, 0 and 20 the range is 20 to 30.
        QTest::newRow("zero replaced by next price") << QStringList{"30", "0", "20"} << 20.0 << 30.0;
        QTest::newRow("one vehicle") << QStringList{"45.75"} << 45.75 << 45.75;
        QTest::newRow("rising") << QStringList{"10.5", "12.25", "11"} << 10.5 << 12.25;
        // The vehicle is still accepted and counted; only its amount leaves the price range alone.
        QTest::newRow("unreadable amount ignored") << QStringList{"abc", "25"} << 25.0 << 25.0;
        QTest::newRow("grouping comma") << QStringList{"1,234.50"} << 1234.5 << 1234.5;
        QTest::newRow("with symbol") << QStringList{"$19.99"} << 19.99 << 19.99;
        QTest::newRow("leading number part") << QStringList{"12.5 USD"} << 12.5 << 12.5;
    }
    // The vehicles require a credit card and are accepted all the same, because that rule belongs
    // to the manager and not to VehicleType::addVehicle.
    void priceRange()
    {
        QFETCH(QStringList, amounts);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        VehicleType type("Compact", 1);
        for (const QString& amount : amounts)
            QVERIFY(type.addVehicle(vehicle("Compact", amount, "true")));
        QCOMPARE(type.lowestPrice(), lowest);
        QCOMPARE(type.highestPrice(), highest);
        QCOMPARE(type.vehicles().size(), amounts.size());
    }

    // Point and comma swap roles between cultures, so the same number needs the culture of its own
    // element to be read: 1.234,50 in German is 1234.5.
    void amountInCulture_data()
    {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<double>("price");
        QTest::newRow("de decimal comma") << "de-DE" << "45,50" << 45.5;
        // Strictly read, "45.50" is no German amount; the plain reading gives 45.5, not 4550.
        QTest::newRow("de point") << "de-DE" << "45.50" << 45.5;
        QTest::newRow("de grouping") << "de-DE" << "1.234,50" << 1234.5;
        QTest::newRow("fr") << "fr-FR" << "45,50" << 45.5;
        QTest::newRow("gb symbol") << "en-GB" << "£12.30" << 12.3;
        QTest::newRow("underscore name") << "en_US" << "1,000.25" << 1000.25;
    }
    void amountInCulture()
    {
        QFETCH(QString, culture);
        QFETCH(QString, amount);
        QFETCH(double, price);
        VehicleType type("Compact", 1);
        QVERIFY(type.addVehicle(vehicle("Compact", amount, "false", culture)));
        QCOMPARE(type.lowestPrice(), price);
        // The culture is returned as it was spelled in the element, so en_US keeps its underscore.
        QCOMPARE(type.culture(), culture);
    }

    // Names are compared with regard to letter case, and a refused vehicle leaves neither an entry
    // nor a price behind.
    void refusesOtherType()
    {
        VehicleType type("Compact", 1);
        QVERIFY(!type.addVehicle(vehicle("compact", "10")));
        QVERIFY(type.vehicles().isEmpty());
        QCOMPARE(type.lowestPrice(), 0.0);
    }

    // Days go to the nearest whole day: 11:59 hours give 0, 12 hours give 1, and 47:59 hours give
    // 2.
    void rentalDays_data()
    {
        QTest::addColumn<QDateTime>("dropoff");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("message");
        // Highest price 100.00 per rental day; a rental shorter than 12 hours counts as one day.
        QTest::newRow("0 days") << kPickup.addSecs(11 * 3600 + 59 * 60) << 0 << "$100.00";
        QTest::newRow("1 day") << kPickup.addDays(1) << 1 << "$100.00";
        QTest::newRow("12 hours is 1 day") << kPickup.addSecs(12 * 3600) << 1 << "$100.00";
        QTest::newRow("47h59 is 2 days") << kPickup.addSecs(47 * 3600 + 59 * 60) << 2 << "$50.00";
        QTest::newRow("3 days") << kPickup.addDays(3) << 3 << "$33.33";
    }
    // The count itself may be 0, but the message then divides by 1. It uses the highest price, so
    // the vehicle at 80 has no effect: 100 over 3 days gives $33.33.
    void rentalDays()
    {
        QFETCH(QDateTime, dropoff);
        QFETCH(int, days);
        QFETCH(QString, message);
        VehicleTypesManager manager(kPickup, dropoff);
        QCOMPARE(manager.rentalDays(), days);
        manager.addVehicle(vehicle("Compact", "80"));
        manager.addVehicle(vehicle("Compact", "100"));
        const VehicleTypeList types = manager.getVehicleTypes();
        QCOMPARE(types.size(), 1);
        QCOMPARE(types.first().rentalDays(), days);
        QCOMPARE(types.first().message(), message);
    }

    // The price is read and written in the same culture: 2.469,00 over 2 days becomes 1.234,50,
    // with a no-break space before the euro sign.
    void messageInCulture()
    {
        VehicleType german("Kompakt", 2);
        german.addVehicle(vehicle("Kompakt", "2.469,00", "false", "de-DE"));
        QCOMPARE(german.message(), QStringLiteral("1.234,50\u00A0€"));
        QCOMPARE(german.currencySymbol(), QStringLiteral("€"));
        VehicleType arabic("Compact", 1);
        arabic.addVehicle(vehicle("Compact", "12.50", "false", "ar-EG"));
        // U+0660 to U+0669 are the Arabic-Indic digits, which an Egyptian Arabic locale may
        // otherwise use in numbers.
        for (const QChar c : arabic.message())
            QVERIFY2(c.unicode() < 0x0660 || c.unicode() > 0x0669, "Latin digits only");
    }

    // Texts and culture come from the first vehicle, and the second one must not replace them. The
    // total gets the currency symbol but is not rounded, so 123.456 keeps its three decimals.
    void firstVehicleTexts()
    {
        VehicleType type("Compact", 1);
        type.addVehicle(vehicle("Compact", "10", "false", "en-US",
                                "Total=\"123.456\" RateDescr=\"49.99/Day 3 days\" Descr=\"$49.99 per day. Unlimited miles.\""));
        type.addVehicle(vehicle("Compact", "12", "true", "de-DE", "Total=\"999\" RateDescr=\"other\" Descr=\"other\""));
        QCOMPARE(type.approxTotal(), QStringLiteral("$123.456"));
        QCOMPARE(type.rate_Description(), QStringLiteral("49.99/Day 3 days"));
        QCOMPARE(type.descr_completeString(), QStringLiteral("$49.99 per day. Unlimited miles."));
        QCOMPARE(type.descr(), QStringLiteral(" Unlimited miles."));
        QCOMPARE(type.culture(), QStringLiteral("en-US"));
        QCOMPARE(type.title(), type.name());
    }

    // The tail is what follows a price phrase such as "per day" when a period comes right after
    // it. The blank after that period is kept.
    void descriptionTail_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("tail");
        QTest::newRow("after per day") << "$45.00 per day. Unlimited mileage included."
                                       << " Unlimited mileage included.";
        // Cutting here would leave nothing and lose the mileage remark, so the whole description
        // is returned; a tail of blanks, as in the next row, counts as nothing too.
        QTest::newRow("ends per day, mileage earlier") << "Unlimited mileage at $45.00 per day."
                                                       << "Unlimited mileage at $45.00 per day.";
        QTest::newRow("only a blank after") << "Unlimited mileage, $45.00 per day. " << "Unlimited mileage, $45.00 per day. ";
        // Cutting after "per day." and then after the first remaining "per week." leaves "
        // Extra."; taking the week first would stop at " 100 miles per week. Extra.".
        QTest::newRow("week before day") << "$200 per week. $40 per day. 100 miles per week. Extra."
                                         << " Extra.";
        QTest::newRow("per month") << "$900 per month. Limited mileage." << " Limited mileage.";
        QTest::newRow("per day not followed by period") << "$45 per day, unlimited" << "$45 per day, unlimited";
        QTest::newRow("nothing to cut") << "Weekend special" << "Weekend special";
        // Only the first match of a phrase is looked at. Here it lies inside "per weekend", with
        // no period after it, so the later "per week." causes no cut.
        QTest::newRow("first per week is per weekend") << "$90 per weekend, $200 per week. Extra."
                                                       << "$90 per weekend, $200 per week. Extra.";
        // Without a mileage remark to preserve, an empty tail is returned as it is.
        QTest::newRow("empty tail, no mileage phrase") << "$45.00 per day." << "";
        QTest::newRow("empty") << "" << "";
    }
    void descriptionTail()
    {
        QFETCH(QString, description);
        QFETCH(QString, tail);
        QCOMPARE(VehicleType::descriptionTail(description), tail);
    }

    // VehicleType is a handle: copies refer to the same type, so a vehicle added through the
    // manager shows up in a copy taken earlier. Sorting the list must not break the manager's link
    // from name to type.
    void handlesShareOneType()
    {
        VehicleTypesManager manager(kPickup, kPickup.addDays(1));
        manager.addVehicle(vehicle("Compact", "10"));
        const VehicleTypeList first = manager.getVehicleTypes();
        const VehicleType copy = first.first();
        QVERIFY(copy == first.first());
        QVERIFY(!copy.isNull());
        QVERIFY(VehicleType().isNull());
        // A default-made handle has no type behind it and must still answer with empty text.
        QCOMPARE(VehicleType().message(), QString());
        // A later vehicle of the same name still joins that type after the sort.
        manager.addVehicle(vehicle("Compact", "12", "true"));
        QCOMPARE(copy.vehicles().size(), 2);
    }

    void cultureCurrency_data()
    {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("en-US") << "en-US" << "$" << "$1,234.75";
        QTest::newRow("en-GB") << "en-GB" << "£" << "£1,234.75";
        // Yen are written without decimals, so 1234.75 rounds to 1,235, and the symbol is the
        // full-width yen sign.
        QTest::newRow("ja-JP") << "ja-JP" << "￥" << "￥1,235";
    }
    void cultureCurrency()
    {
        QFETCH(QString, culture);
        QFETCH(QString, symbol);
        QFETCH(QString, formatted);
        const auto currency = CultureCurrency::formatterFor(culture);
        QCOMPARE(CultureCurrency::localeFor(culture), culture);
        QCOMPARE(currency->currencySymbol(), symbol);
        QCOMPARE(currency->format(1234.75), formatted);
    }

    // An unknown culture and a blank one must end at the same default. The test names no
    // particular culture, just a real symbol instead of the generic currency sign.
    void unknownCultureTakesDefault()
    {
        const auto unknown = CultureCurrency::formatterFor("xx-YY");
        const auto empty = CultureCurrency::formatterFor("");
        QVERIFY(!unknown->currencySymbol().isEmpty());
        QVERIFY(unknown->currencySymbol() != QStringLiteral("¤"));
        QCOMPARE(unknown->currencySymbol(), empty->currencySymbol());
        QCOMPARE(CultureCurrency::localeFor("xx-YY"), CultureCurrency::localeFor(""));
    }

    // Reading stops at the first character that can't continue the number, and what came before
    // still counts: 1.2.3 gives 1.2.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        QTest::addColumn<double>("value");
        QTest::newRow("plain") << "12.5" << true << 12.5;
        QTest::newRow("prefix") << "12.5abc" << true << 12.5;
        QTest::newRow("blank first") << "  7" << true << 7.0;
        QTest::newRow("second point stops") << "1.2.3" << true << 1.2;
        QTest::newRow("exponent") << "1e3x" << true << 1000.0;
        // An e without digits after it is no exponent, so it is left out and 4 remains.
        QTest::newRow("bare e") << "4e" << true << 4.0;
        QTest::newRow("negative") << "-3.25" << true << -3.25;
        QTest::newRow("none") << "abc" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, found);
        QFETCH(double, value);
        const std::optional<double> n = CultureCurrency::leadingNumber(text);
        QCOMPARE(n.has_value(), found);
        // The optional may be dereferenced only when it holds a number, so rows without one skip
        // the value.
        if (found)
            QCOMPARE(*n, value);
    }
};

// This macro defines main, so the file has to be built as its own program; the moc include after
// it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestVehicleTypes)
#include "tst_vehicletypes.moc"
