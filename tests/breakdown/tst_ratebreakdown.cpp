/*
 * Checks how rental charges, options and mileage sentences become the rows of a price breakdown.
 * XML attributes pass through readCharges or readIncrementals into Charge and Option lists, which
 * chargeRows and optionRows turn into rows; the number tests come first because the rate and
 * amount texts in those rows rest on them. Expected rows are written as label|rate
 * text|amount|leader, where a number counts the periods of the leader and "sp" marks a row with no
 * room for any. The tests share only a constant and a helper that builds one charge, so they do
 * not depend on the order they run in.
 */
#include "BreakdownTestRows.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/NumberText.h"
#include "utils/RateBreakdown.h"
#include "vehicleTypes/CultureCurrency.h"
#include "vehicleTypes/VehicleType.h"

#include <QtTest>
#include <cmath>
#include <limits>

using namespace RateBreakdown;
using BreakdownTestRows::encode;

namespace {

// Marks "no number" as an expected value and is also fed to the formatters as input. NaN is
// unequal even to itself under ==, so the tests branch on std::isnan.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a Charges element with one Charge and reads it through readCharges, so the result is a
// one-item list. The order of the setAttribute calls matters: the Rate layout goes by position,
// with the description second, the amount third, the rate fourth and the kind sixth. Code and
// Basis are fillers that keep the later attributes in place.
QList<Charge> rateCharge(const QString& descr, const QString& amount, const QString& rate, const QString& kind,
                         const QString& unitName = QStringLiteral("PerRental"), const QString& unitCharge = "0")
{
    XmlElement list = XmlElement::create(QStringLiteral("Charges"));
    XmlElement charge = list.appendChild(QStringLiteral("Charge"));
    charge.setAttribute("Code", "X");
    charge.setAttribute("Descr", descr);
    charge.setAttribute("Amount", amount);
    charge.setAttribute("Rate", rate);
    charge.setAttribute("Basis", "B");
    charge.setAttribute("Type", kind);
    charge.setAttribute("UnitName", unitName);
    charge.setAttribute("UnitCharge", unitCharge);
    return readCharges(list, ChargeLayout::Rate);
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each row of
// that table, so the two must be renamed together. The values of a newRow must follow the
// addColumn calls in order and type (7.0, not 7, for a double), and QFETCH must repeat the
// column's name and type.
class TestRateBreakdown : public QObject {
    Q_OBJECT
private slots:
    // ---- number texts

    void parseNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("read"); // NaN: not a number
        QTest::newRow("plain") << "12.5" << 12.5;
        QTest::newRow("whole") << "7" << 7.0;
        QTest::newRow("blanks around") << " 7.25 " << 7.25;
        QTest::newRow("negative") << "-3.25" << -3.25;
        QTest::newRow("leading point") << ".5" << 0.5;
        QTest::newRow("trailing point") << "5." << 5.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // Blank text is where the two readers differ: read gives 0, while parse gives an empty
        // optional.
        QTest::newRow("empty reads 0") << "" << 0.0;
        QTest::newRow("blank reads 0") << "  " << 0.0;
        QTest::newRow("word") << "abc" << kNaN;
        // A comma fails the whole text; reading does not stop at the 12 before it. The same goes
        // for the grouped number and the trailing letters below.
        QTest::newRow("decimal comma") << "12,5" << kNaN;
        QTest::newRow("grouped") << "1,234.50" << kNaN;
        QTest::newRow("trailing letters") << "12abc" << kNaN;
        QTest::newRow("currency sign") << "$12" << kNaN;
        // Many number parsers accept "inf" and "nan" as words, and 1e999 lies beyond the range of
        // a double (about 1.8e308). All three must come out as NaN, not as an infinity.
        QTest::newRow("inf") << "inf" << kNaN;
        QTest::newRow("nan") << "nan" << kNaN;
        QTest::newRow("overflow") << "1e999" << kNaN;
    }
    void parseNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, read);
        const double value = NumberText::read(text);
        if (std::isnan(read)) {
            QVERIFY2(std::isnan(value), qPrintable(QString::number(value)));
            QVERIFY(!NumberText::parse(text));
        } else {
            QCOMPARE(value, read);
        }
        // parse holds a value exactly when the text is a number and not blank, so a caller can
        // tell a missing amount from a real 0, which read cannot.
        QCOMPARE(NumberText::parse(text).has_value(), !std::isnan(read) && !text.trimmed().isEmpty());
    }

    void fixedForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one decimal") << 7.5 << "7.50";
        QTest::newRow("whole") << 12.0 << "12.00";
        QTest::newRow("zero") << 0.0 << "0.00";
        // The nearest double to 2.675 is slightly below it, so rounding the binary value would
        // give 2.67. The expected 2.68 comes from rounding the decimal digits as written. 9.995
        // and -1.005 below depend on this as well.
        QTest::newRow("half up as written") << 2.675 << "2.68";
        // 0.125 is exact in binary and a true tie: rounding half to even would give 0.12.
        QTest::newRow("half up small") << 0.125 << "0.13";
        QTest::newRow("below half") << 245.674 << "245.67";
        QTest::newRow("carry") << 9.995 << "10.00";
        QTest::newRow("carry to new digit") << 99.999 << "100.00";
        // Halves round away from zero, so -1.005 becomes -1.01 and not -1.00.
        QTest::newRow("negative") << -1.005 << "-1.01";
        // The sign depends on the rounded digits, not on the value: -0.001 rounds to 0.00 and must
        // not show as "-0.00".
        QTest::newRow("negative rounding to zero has no sign") << -0.001 << "0.00";
        QTest::newRow("negative zero") << -0.0 << "0.00";
        QTest::newRow("million no exponent") << 1000000.0 << "1000000.00";
        QTest::newRow("huge no exponent") << 1e21 << "1000000000000000000000.00";
        QTest::newRow("sum of binary fractions") << 0.1 + 0.2 << "0.30";
        // NaN and infinity have no amount text; both give an empty one.
        QTest::newRow("not a number") << kNaN << "";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "";
    }
    void fixedForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::fixed(value), text);
    }

    void plainForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("trailing zero dropped") << 7.50 << "7.5";
        QTest::newRow("whole") << 7.0 << "7";
        QTest::newRow("two decimals") << 10.99 << "10.99";
        QTest::newRow("million no exponent") << 1000000.0 << "1000000";
        QTest::newRow("huge no exponent") << 1e21 << "1000000000000000000000";
        QTest::newRow("tiny no exponent") << 1e-7 << "0.0000001";
        // The plain form uses the fewest digits that still read back as the same double, which can
        // take 17 significant digits. The next row gives 0.30000000000000004 for a sum that the
        // fixed form shows as 0.30.
        QTest::newRow("third") << 10.0 / 3 << "3.3333333333333335";
        QTest::newRow("binary fraction sum") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("negative") << -2.5 << "-2.5";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("not a number") << kNaN << "";
    }
    void plainForm()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(NumberText::plain(value), text);
        if (!text.isEmpty())
            QCOMPARE(text.toDouble(), value); // reads back as the same double
    }

    // ---- rows and texts

    void leaders_data()
    {
        QTest::addColumn<int>("dots");
        QTest::addColumn<QString>("leader");
        // A dot count below 1 gives no periods. From 1 upwards the leader has 24 periods more than
        // the count: 1 gives 25, 31 gives 55.
        QTest::newRow("below 1") << -5 << "sp";
        QTest::newRow("0") << 0 << "sp";
        QTest::newRow("1") << 1 << "25";
        QTest::newRow("16") << 16 << "40";
        QTest::newRow("22") << 22 << "46";
        QTest::newRow("31") << 31 << "55";
        QTest::newRow("53") << 53 << "77";
    }
    void leaders()
    {
        QFETCH(int, dots);
        QFETCH(QString, leader);
        const RateBreakdownRow row = setValuesToDataMap("Label", "(rate)", "$1.00", dots);
        QCOMPARE(encode(row), "Label|(rate)|$1.00|" + leader);
    }

    // The count is 60 less the lengths of label, rate text and amount and a fixed 9. The rate text
    // is measured without its parentheses: "Sales tax", "8.25%" and "$12.50" give 60 - (9 + 5 + 9
    // + 6) = 31.
    void dotCountFromLengths()
    {
        // 9 + 5 + 6 characters leave 31, so the row is 77 characters wide.
        QCOMPARE(dotCount("Sales tax", "8.25%", "$12.50"), 31);
        // Here the rate text carries its parentheses, so it is 7 characters. With 31 + 24 = 55
        // periods the row is 9 + 7 + 55 + 6 = 77 wide.
        const RateBreakdownRow row = setValuesToDataMap("Sales tax", "(8.25%)", "$12.50", 31);
        QCOMPARE((row.rateDescr + row.rate_charge_attr + row.dotString + row.rate_Charge).size(), 77);
        QCOMPARE(dotCount("Sales tax", "6.5%", "$3.25"), 33);
        // Lengths count UTF-16 code units: the euro sign is one, a character beyond the
        // basic plane two.
        QCOMPARE(dotCount("Tax", "19%", "\u20ac5.00"), 60 - (3 + 3 + 9 + 5));
        QCOMPARE(dotCount(QString::fromUtf8("Tax \xF0\x9F\x9A\x97"), "", "$1"), 60 - (6 + 0 + 9 + 2));
    }

    void upperCaseLabels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("label");
        QTest::newRow("capitals") << "STATE SALES TAX" << "State sales tax";
        QTest::newRow("small") << "gps" << "Gps";
        QTest::newRow("mixed") << "vEHICLE License FEE" << "Vehicle license fee";
        QTest::newRow("one letter") << "a" << "A";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("accented") << "\u00e9COLE" << "\u00c9cole";
    }
    void upperCaseLabels()
    {
        QFETCH(QString, text);
        QFETCH(QString, label);
        QCOMPARE(upperCase(text), label);
        // VehicleType has its own entry point for the same rule, and both must give the same
        // label.
        QCOMPARE(VehicleType::upperCase(text), label);
    }

    void endings()
    {
        // The blank after the period belongs to the ending: without it the second text does not
        // match, and a match in the middle of a text does not count.
        QVERIFY(endsWith("Unlimited miles per day. ", "day. "));
        QVERIFY(!endsWith("Unlimited miles per day.", "day. "));
        QVERIFY(!endsWith("day. and more", "day. "));
        QVERIFY(VehicleType::endsWith("one week. ", "week. "));
    }

    void rateText_data()
    {
        QTest::addColumn<QString>("rateDescr");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        // The result is the text before the slash, the currency in parentheses, a blank, and what
        // follows the first blank. "/Day" drops out this way.
        QTest::newRow("dollars") << "49.99/Day 3 days" << "USD" << "49.99(USD) 3 days";
        // With EUR the text resumes one character later, so the 3 is lost and the blank before
        // "days" stays, which makes two blanks in a row.
        QTest::newRow("euros skip one more") << "49.99/Day 3 days" << "EUR" << "49.99(EUR)  days";
        QTest::newRow("short USD") << "AB/C DEF" << "USD" << "AB(USD) DEF";
        QTest::newRow("short EUR") << "AB/C DEF" << "EUR" << "AB(EUR) EF";
        // Without a slash nothing is taken as the price, so the result starts with the currency.
        QTest::newRow("no slash") << "Weekly 5 days" << "USD" << "(USD) 5 days";
        // Without a blank the text resumes at its start, so the whole input follows the currency.
        // With EUR it resumes one character later, at "B/CDEF".
        QTest::newRow("no blank") << "AB/CDEF" << "USD" << "AB(USD) AB/CDEF";
        QTest::newRow("no blank EUR") << "AB/CDEF" << "EUR" << "AB(EUR) B/CDEF";
        QTest::newRow("empty") << "" << "USD" << "(USD) ";
    }
    void rateText()
    {
        QFETCH(QString, rateDescr);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        QCOMPARE(rateStringFormatDisplay(rateDescr, currency), text);
    }

    // The mileage sentence, and the rate-description remainder, in both readings of the
    // "Unlimited mileage" fallback. "-" expects no sentence (a row of empty texts).
    void sentences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("mileageAny");
        QTest::addColumn<QString>("mileagePeriod");
        QTest::addColumn<QString>("remainderAny");
        QTest::addColumn<QString>("remainderPeriod");
        const QString t69 = "Rate includes 100 free miles per day. Each extra mile costs 25 cents.";
        // A text below 70 characters is shown whole as the mileage sentence, even though it
        // contains "per day.". The remainder has no such limit and is cut after "day." at any
        // length.
        QTest::newRow("69 characters whole") << t69 << 69 << t69 << t69 << " Each extra mile costs 25 cents."
                                             << " Each extra mile costs 25 cents.";
        const QString t70 = "Rate includes 100 free miles per day. Each extra mile costs 25 cents..";
        // One more character reaches the limit of 70, and now the mileage sentence is cut after
        // "per day." too. The blank after the period stays at the front of the result.
        QTest::newRow("70 characters cut") << t70 << 70 << " Each extra mile costs 25 cents.."
                                           << " Each extra mile costs 25 cents.." << " Each extra mile costs 25 cents.."
                                           << " Each extra mile costs 25 cents..";
        const QString endsDay = "Includes unlimited mileage within the state of Florida only, per day. ";
        // A text that ends in "day. " stays whole as a mileage sentence although it is 70 long and
        // contains "per day.". The remainder makes no such exception, which leaves only the final
        // blank.
        QTest::newRow("ends in day. ") << endsDay << 70 << endsDay << endsDay << " " << " ";
        const QString endsWeek = "Includes unlimited mileage within the state of Florida only each week. ";
        // "each week." is not "per week.", so there is nothing to cut at. The ending "week. "
        // keeps the mileage sentence whole; without that rule the row would be empty, as in "no
        // period sentence" below.
        QTest::newRow("ends in week. ") << endsWeek << 71 << endsWeek << endsWeek << endsWeek << endsWeek;
        const QString month = "Rate includes 200 free miles for each rental day of the reservation per month. Unlimited mileage.";
        QTest::newRow("per month") << month << 97 << " Unlimited mileage." << " Unlimited mileage." << " Unlimited mileage."
                                   << " Unlimited mileage.";
        const QString day = "Rate includes 200 free miles for each rental day of the reservation per day. Unlimited mileage.";
        QTest::newRow("per day") << day << 95 << " Unlimited mileage." << " Unlimited mileage." << " Unlimited mileage."
                                 << " Unlimited mileage.";
        const QString weekend = "Weekend specials apply per weekend only and the rate is 100.00 dollars per day. Extra miles are free.";
        // The period is part of the search phrase, so "per weekend" does not match "per week." and
        // the cut comes after "per day.".
        QTest::newRow("per weekend is no week") << weekend << 101 << " Extra miles are free." << " Extra miles are free."
                                                << " Extra miles are free." << " Extra miles are free.";
        const QString endsPhrase = "Unlimited mileage included in the rate for the state. Rate 300.00 dollars paid per week.";
        // Nothing follows "per week.", so the search falls back to "Unlimited mileage". A blank
        // follows that phrase here: AnyCharacterAfter accepts it and returns the text from there,
        // which is all of it, while PeriodAfter finds nothing and leaves an empty row and an empty
        // remainder.
        QTest::newRow("nothing after the phrase") << endsPhrase << 88 << endsPhrase << "-" << endsPhrase << "";
        const QString monthSpace = "Rate covers all states. Unlimited mileage. The rate is 900.00 dollars to be paid per month. ";
        const QString fromUnlimited = "Unlimited mileage. The rate is 900.00 dollars to be paid per month. ";
        // A single blank after "per month." counts as nothing, so the fallback applies here as
        // well. This "Unlimited mileage" is followed by a period, so both readings match, and
        // "Rate covers all states. " is dropped.
        QTest::newRow("one space after the phrase") << monthSpace << 92 << fromUnlimited << fromUnlimited
                                                    << fromUnlimited << fromUnlimited;
        const QString none = "This rate has no period sentence at all and is long enough to be cut short.";
        // With no phrase to cut at, the two functions part: the mileage row is empty, but the
        // remainder returns the whole text.
        QTest::newRow("no period sentence") << none << 75 << "-" << "-" << none << none;
        const QString weekFirst = "Rate is 39.99 per day. Weekly rate is 199.99 per week. Unlimited mileage on all weekly rentals.";
        // "per week." wins over an earlier "per day.". Cutting at the day would leave " Weekly
        // rate is 199.99 per week." in front of the sentence.
        QTest::newRow("week before day") << weekFirst << 95 << " Unlimited mileage on all weekly rentals."
                                         << " Unlimited mileage on all weekly rentals."
                                         << " Unlimited mileage on all weekly rentals."
                                         << " Unlimited mileage on all weekly rentals.";
        const QString lastDay = "Rate 39.99 per day. Counted per rental day. Taxes are extra for the whole rental period.";
        // The mileage sentence looks for "per day.", which "per rental day." does not match. The
        // remainder looks for the last "day." alone and so starts one sentence later.
        QTest::newRow("remainder after the last day.") << lastDay << 88 << " Counted per rental day. Taxes are extra for the whole rental period."
                                                       << " Counted per rental day. Taxes are extra for the whole rental period."
                                                       << " Taxes are extra for the whole rental period."
                                                       << " Taxes are extra for the whole rental period.";
    }
    void sentences()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, mileageAny);
        QFETCH(QString, mileagePeriod);
        QFETCH(QString, remainderAny);
        QFETCH(QString, remainderPeriod);
        // Checks the table itself: the cases on either side of the 70-character limit mean nothing
        // if a text is edited and its length shifts.
        QCOMPARE(text.size(), length);
        auto expected = [](const QString& sentence) {
            return QStringList{sentence == QLatin1String("-") ? QStringLiteral("|||") : sentence + QStringLiteral("|||sp")};
        };
        QCOMPARE(encode(mileageRows(text, UnlimitedPhrase::AnyCharacterAfter)), expected(mileageAny));
        QCOMPARE(encode(mileageRows(text, UnlimitedPhrase::PeriodAfter)), expected(mileagePeriod));
        QCOMPARE(descriptionRemainder(text, UnlimitedPhrase::AnyCharacterAfter), remainderAny);
        QCOMPARE(descriptionRemainder(text, UnlimitedPhrase::PeriodAfter), remainderPeriod);
        // The vehicle types cut their description tail by the same rule.
        QCOMPARE(VehicleType::descriptionTail(text), remainderAny);
    }

    // ---- charge rows

    // One rate-shop charge, symbol "$". An empty row text expects no row.
    void chargeRules_data()
    {
        QTest::addColumn<QString>("descr");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("unitCharge");
        QTest::addColumn<QString>("taxStyle");
        QTest::addColumn<QString>("feeStyle");
        // A rate other than 0 is shown as a percentage, and the unit name and unit charge play no
        // part. The leader is 60 - (15 + 5 + 9 + 6) = 25 dots, so 49 periods.
        QTest::newRow("per cent") << "STATE SALES TAX" << "12.5" << "8.25" << "PerRental" << "0"
                                  << "State sales tax|(8.25%)|$12.50|49" << "State sales tax|(8.25%)|$12.50|49";
        // The tax style keeps the digits of the rate as sent, while the fee style rewrites them
        // with two decimals. The shorter "8.25%" gives the fee one more period.
        QTest::newRow("per cent as sent") << "CONCESSION FEE" << "10.2" << "8.250" << "PerRental" << "0"
                                          << "Concession fee|(8.250%)|$10.20|49" << "Concession fee|(8.25%)|$10.20|50";
        // With a rate of 0 and a unit of PerRental, the rate text is the charge's amount.
        QTest::newRow("per rental") << "TOURISM TAX" << "12.5" << "0" << "PerRental" << "12.5"
                                    << "Tourism tax|($12.5)|$12.50|53" << "Tourism tax|($12.50)|$12.50|52";
        // With a rate of 0 and any other unit, the rate text is the unit charge with "Per" and the
        // unit name: $3 for each day beside the $9.00 total.
        QTest::newRow("per unit") << "VEHICLE LICENSE FEE" << "9" << "0" << "Day" << "3"
                                  << "Vehicle license fee|($3 Per Day)|$9.00|41"
                                  << "Vehicle license fee|($3.00 Per Day)|$9.00|38";
        // The unit charge is 0 here, so the $20 in the rate text can only come from the amount.
        // "RENTAL" is treated like PerRental.
        QTest::newRow("empty rate reads 0") << "AIRPORT FEE" << "20" << "" << "RENTAL" << "0"
                                            << "Airport fee|($20)|$20.00|55" << "Airport fee|($20.00)|$20.00|52";
        // The unit name is compared with its case: "rental" in small letters is an ordinary unit
        // and shows as "Per rental".
        QTest::newRow("small rental is a unit") << "BAG FEE" << "8" << "0" << "rental" << "4"
                                                << "Bag fee|($4 Per rental)|$8.00|50"
                                                << "Bag fee|($4.00 Per rental)|$8.00|47";
        QTest::newRow("zero amount") << "CITY TAX" << "0.00" << "0" << "PerRental" << "0" << "" << "";
        // The zero test applies to the amount at two decimals: -0.001 would show as 0.00, so it
        // gives no row either.
        QTest::newRow("amount rounding to zero") << "CITY TAX" << "-0.001" << "0" << "PerRental" << "0" << "" << "";
        // A rate that is not a number is not taken as 0. It counts as a percentage and is shown as
        // sent in both styles.
        QTest::newRow("rate no number") << "ODD TAX" << "5" << "abc" << "PerRental" << "0" << "Odd tax|(abc%)|$5.00|59"
                                        << "Odd tax|(abc%)|$5.00|59";
        // An amount that is not a number still gives a row, with the text as sent after the
        // symbol; only a real zero is dropped.
        QTest::newRow("amount no number") << "ODD TAX" << "n/a" << "5" << "PerRental" << "0" << "Odd tax|(5%)|$n/a|62"
                                          << "Odd tax|(5.00%)|$n/a|59";
        // Label + rate text + amount text of 50 characters leave one dot (25 periods); 51 none.
        QTest::newRow("sum 50") << QString(39, u'X') << "12.5" << "8.25" << "PerRental" << "0"
                                << "X" + QString(38, u'x') + "|(8.25%)|$12.50|25"
                                << "X" + QString(38, u'x') + "|(8.25%)|$12.50|25";
        QTest::newRow("sum 51") << QString(40, u'X') << "12.5" << "8.25" << "PerRental" << "0"
                                << "X" + QString(39, u'x') + "|(8.25%)|$12.50|sp"
                                << "X" + QString(39, u'x') + "|(8.25%)|$12.50|sp";
    }
    void chargeRules()
    {
        QFETCH(QString, descr);
        QFETCH(QString, amount);
        QFETCH(QString, rate);
        QFETCH(QString, unitName);
        QFETCH(QString, unitCharge);
        QFETCH(QString, taxStyle);
        QFETCH(QString, feeStyle);
        const auto list = [](const QString& row) { return row.isEmpty() ? QStringList() : QStringList{row}; };
        const QList<Charge> asTax = rateCharge(descr, amount, rate, "Tax", unitName, unitCharge);
        const QList<Charge> asFee = rateCharge(descr, amount, rate, "Fee", unitName, unitCharge);
        // The second argument picks the list: true takes the taxes, false everything else.
        QCOMPARE(encode(chargeRows(asTax, true, "$", {.style = ChargeStyle::Tax})), list(taxStyle));
        QCOMPARE(encode(chargeRows(asFee, false, "$", {.style = ChargeStyle::Fee})), list(feeStyle));
        // A charge lands in one list only.
        QVERIFY(chargeRows(asTax, false, "$", {}).isEmpty());
        QVERIFY(chargeRows(asFee, true, "$", {}).isEmpty());
    }

    void chargeKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tax");
        QTest::newRow("tax") << "tax" << true;
        QTest::newRow("TAX") << "TAX" << true;
        QTest::newRow("Tax") << "Tax" << true;
        // The kind is compared without regard to case but is not trimmed, so "Tax " counts as a
        // fee.
        QTest::newRow("padded") << "Tax " << false;
        QTest::newRow("surcharge") << "Surcharge" << false;
        QTest::newRow("empty") << "" << false;
    }
    void chargeKinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, tax);
        // The amount must not be 0, or the charge would give no row in either list and the counts
        // below would fail.
        const QList<Charge> charges = rateCharge("SOME CHARGE", "5", "0", kind);
        QCOMPARE(chargeRows(charges, true, "$", {}).size(), tax ? 1 : 0);
        QCOMPARE(chargeRows(charges, false, "$", {}).size(), tax ? 0 : 1);
    }

    void chargeRuleSwitches()
    {
        const QList<Charge> perDay = rateCharge("ARENA TAX", "6", "0", "Tax", "Day", "2");
        ChargeRules alone{.style = ChargeStyle::Tax};
        // Leaves out " Per Day" after the unit charge. The shorter rate text gives 60 - (9 + 2 + 9
        // + 5) = 35 dots, so 59 periods.
        alone.unitChargeAlone = true;
        QCOMPARE(encode(chargeRows(perDay, true, "$", alone)), QStringList{"Arena tax|($2)|$6.00|59"});

        const QList<Charge> zero = rateCharge("ENERGY SURCHARGE", "0", "0", "Fee");
        ChargeRules keep{.style = ChargeStyle::Fee};
        keep.keepZeroAmounts = true;
        QCOMPARE(encode(chargeRows(zero, false, "$", keep)), QStringList{"Energy surcharge|($0.00)|$0.00|49"});

        // "0" as a whole rate text (no symbol) is left out, its leader 10 periods longer.
        const QList<Charge> bare = rateCharge("PLAIN TAX", "0", "0", "Tax");
        ChargeRules drop{.style = ChargeStyle::Tax};
        drop.keepZeroAmounts = true;
        QCOMPARE(encode(chargeRows(bare, true, "", drop)), QStringList{"Plain tax|(0)|0.00|61"});
        // Leaving out the "0" frees its one character and the fixed 9 as well: 60 - (9 + 4) = 47
        // dots, so 71 periods instead of 61.
        drop.dropZeroRateText = true;
        QCOMPARE(encode(chargeRows(bare, true, "", drop)), QStringList{"Plain tax||0.00|71"});
    }

    void chargePositions()
    {
        // Attributes are read by their position, whatever their names.
        const XmlElement rateList = XmlElement::parse(
            "<Charges><Charge a=\"C\" b=\"SALES TAX\" c=\"3.25\" d=\"6.5\" e=\"x\" f=\"TAX\" UnitName=\"Day\" UnitCharge=\"1\"/></Charges>");
        const QList<Charge> rate = readCharges(rateList, ChargeLayout::Rate);
        QCOMPARE(rate.size(), 1);
        QCOMPARE(rate[0].description, "SALES TAX");
        QCOMPARE(rate[0].amount, "3.25");
        QCOMPARE(rate[0].rate, "6.5");
        QVERIFY(rate[0].isTax());
        QCOMPARE(rate[0].unitName, "Day");
        QCOMPARE(rate[0].unitCharge, "1");
        // The Stored layout has the rate third, the kind fifth and the amount sixth. Read with the
        // wrong layout, 6.5 would pass for the amount.
        const XmlElement storedList =
            XmlElement::parse("<Charges><Charge a=\"C\" b=\"SALES TAX\" c=\"6.5\" d=\"x\" e=\"TAX\" f=\"3.25\"/></Charges>");
        const QList<Charge> stored = readCharges(storedList, ChargeLayout::Stored);
        QCOMPARE(stored[0].description, "SALES TAX");
        QCOMPARE(stored[0].rate, "6.5");
        QCOMPARE(stored[0].amount, "3.25");
        QVERIFY(stored[0].isTax());
        QVERIFY(!stored[0].hasUnits);
        // A charge with fewer attributes than the positions read: the missing ones read as
        // empty texts, so it is a zero-amount fee and gives no row.
        const QList<Charge> shortCharge =
            readCharges(XmlElement::parse("<Charges><Charge a=\"C\" b=\"FEE\"/></Charges>"), ChargeLayout::Rate);
        QCOMPARE(shortCharge.size(), 1);
        QVERIFY(chargeRows(shortCharge, false, "$", {}).isEmpty());
        // Only Charge elements count.
        QCOMPARE(readCharges(XmlElement::parse("<Charges><Note/><Charge/></Charges>"), ChargeLayout::Rate).size(), 1);
    }

    // ---- option rows

    void optionRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("descr");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("booked");  // code for a missing description, unit name
        QTest::addColumn<QString>("bare");    // no code, no unit
        // The rate text is the price of one unit, amount over quantity: 21.98 / 2 = 10.99. The
        // booked form adds the unit name, 8 characters more, so its leader is 8 periods shorter
        // (41 against 49).
        QTest::newRow("per day") << "GPS" << "GPS NAVIGATION" << "21.98" << "2" << "Day"
                                 << "Gps navigation|($10.99 Per Day)|$21.98|41" << "Gps navigation|($10.99)|$21.98|49";
        // PerRental is shortened to Rental, since "Per" is already written in front of the unit
        // name.
        QTest::newRow("per rental shows Rental") << "CS" << "CHILD SEAT" << "30" << "1" << "PerRental"
                                                 << "Child seat|($30 Per Rental)|$30.00|45"
                                                 << "Child seat|($30)|$30.00|56";
        // Only the booked form puts the code in place of a missing description, and it goes
        // through the same label casing: "CSS" becomes "Css". The bare form leaves the label
        // empty.
        QTest::newRow("no description") << "CSS" << "" << "30" << "1" << "Day" << "Css|($30 Per Day)|$30.00|55"
                                        << "|($30)|$30.00|66";
        // The unit price is not rounded. The 27 characters of the booked rate text leave 60 - (17
        // + 27 + 9 + 6) = 1 dot, the last count that still gives a leader.
        QTest::newRow("a third") << "ADD" << "ADDITIONAL DRIVER" << "10" << "3" << "Day"
                                 << "Additional driver|($3.3333333333333335 Per Day)|$10.00|25"
                                 << "Additional driver|($3.3333333333333335)|$10.00|33";
        // Unlike charges under the default rules, an option with a zero amount keeps its row.
        QTest::newRow("zero amount kept") << "FREE" << "FREE UPGRADE" << "0" << "1" << "Day"
                                          << "Free upgrade|($0 Per Day)|$0.00|48" << "Free upgrade|($0)|$0.00|56";
        // Without a usable quantity there is no unit price, so the rate text is empty, parentheses
        // included, and the amount still shows. The fixed 9 still counts here: 60 - (14 + 0 + 9 +
        // 6) = 31 dots, so 55 periods.
        QTest::newRow("quantity 0") << "GPS" << "GPS NAVIGATION" << "21.98" << "0" << "Day"
                                    << "Gps navigation||$21.98|55" << "Gps navigation||$21.98|55";
        QTest::newRow("quantity empty") << "GPS" << "GPS NAVIGATION" << "21.98" << "" << "Day"
                                        << "Gps navigation||$21.98|55" << "Gps navigation||$21.98|55";
        QTest::newRow("quantity no number") << "GPS" << "GPS NAVIGATION" << "21.98" << "Day" << "Day"
                                            << "Gps navigation||$21.98|55" << "Gps navigation||$21.98|55";
        QTest::newRow("amount no number") << "GPS" << "GPS NAVIGATION" << "n/a" << "2" << "Day"
                                          << "Gps navigation||$n/a|57" << "Gps navigation||$n/a|57";
    }
    void optionRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, descr);
        QFETCH(QString, amount);
        QFETCH(QString, quantity);
        QFETCH(QString, unitName);
        QFETCH(QString, booked);
        QFETCH(QString, bare);
        // Rate holds a text that is no number, so the expected unit prices can come only from
        // Amount and Quantity. The values go into the XML unescaped, so a table row must not hold
        // quotes, ampersands or angle brackets.
        const XmlElement list = XmlElement::parse(
            QStringLiteral("<Incrementals><Incremental Code=\"%1\" Descr=\"%2\" Amount=\"%3\" Rate=\"x\" Quantity=\"%4\" UnitName=\"%5\"/></Incrementals>")
                .arg(code, descr, amount, quantity, unitName));
        const QList<Option> options = readIncrementals(list);
        QCOMPARE(encode(optionRows(options, "$", {.codeWhenNoDescription = true, .perUnitName = true})),
                 QStringList{booked});
        QCOMPARE(encode(optionRows(options, "$", {})), QStringList{bare});
    }

    void zeroOptionRateText()
    {
        const QList<Option> options{{"F", "FREE ITEM", "0", "1", ""}};
        QCOMPARE(encode(optionRows(options, "", {})), QStringList{"Free item|(0)|0.00|61"});
        // Same effect as for charges: the "0" and the fixed 9 both drop out of the count, which
        // adds 10 periods.
        QCOMPARE(encode(optionRows(options, "", {.dropZeroRateText = true})), QStringList{"Free item||0.00|71"});
    }

    // ---- sums and totals

    void sums()
    {
        QList<Charge> charges = rateCharge("A", "12.5", "0", "Tax");
        charges += rateCharge("B", "0", "0", "Fee");
        charges += rateCharge("C", "n/a", "0", "Fee");
        charges += rateCharge("D", "-2.25", "0", "Fee");
        // Taxes and fees are summed together, "n/a" adds nothing and a negative amount is
        // subtracted: 12.5 + 0 + 0 - 2.25 = 10.25.
        QCOMPARE(chargeSum(charges), 10.25);
        QCOMPARE(chargeSum({}), 0.0);
        const QList<Option> options{{"A", "", "21.98", "2", ""}, {"B", "", "", "1", ""}, {"C", "", "30", "1", ""}};
        // Amounts are added as they stand, not multiplied by the quantity: 21.98 for two units,
        // nothing for the empty amount, and 30.
        QCOMPARE(optionSum(options), 51.98);
        // A total row takes its dot count from the caller instead of measuring its texts: 16 dots
        // give 40 periods. The amount has two decimals and no grouping, as 1234.50 below shows.
        QCOMPARE(encode(totalRow(MANDATORY_CHARGES_LABEL, "$", 50.2, 16)), "Total Est. Mandatory Charges ||$50.20|40");
        QCOMPARE(encode(totalRow(OPTIONAL_CHARGES_LABEL, "$", 61.98, 22)), "Total Est. Optional Charges ||$61.98|46");
        QCOMPARE(encode(totalRow(APPROX_TOTAL_LABEL, "$", 1234.5, 53)), "Approx Total ||$1234.50|77");
    }

    // ---- currency amounts

    void currencyAmounts_data()
    {
        QTest::addColumn<QString>("culture");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("amount"); // NaN: nothing
        QTest::newRow("en grouped") << "en-US" << "1,234.50" << 1234.5;
        QTest::newRow("en with symbol") << "en-US" << "$1,234.50" << 1234.5;
        QTest::newRow("en plain") << "en-US" << "45.5" << 45.5;
        QTest::newRow("de own convention") << "de-DE" << "1.234,56" << 1234.56;
        // A point groups thousands in German, so dropping it would turn 45.50 into 4550. Text that
        // does not fit the culture's own convention must be read as a plain number instead.
        QTest::newRow("de service number falls back") << "de-DE" << "45.50" << 45.5;
        QTest::newRow("de other convention falls back") << "de-DE" << "1,234.50" << 1234.5;
        // Trailing text after a leading number is ignored here, unlike in NumberText::read, where
        // "12abc" is no number.
        QTest::newRow("leading number") << "en-US" << "99.90 USD" << 99.9;
        QTest::newRow("words") << "en-US" << "call us" << kNaN;
        QTest::newRow("empty") << "en-US" << "" << kNaN;
    }
    void currencyAmounts()
    {
        QFETCH(QString, culture);
        QFETCH(QString, text);
        QFETCH(double, amount);
        // The result of formatterFor is dereferenced unchecked, so a culture added to the table
        // must have a formatter. The second reading takes the name with an underscore (en_US), and
        // both must agree.
        const std::optional<double> byCulture = readCurrencyAmount(text, *CultureCurrency::formatterFor(culture));
        const std::optional<double> byFormatter =
            readCurrencyAmount(text, CustomCurrencyFormatter(QString(culture).replace(u'-', u'_')));
        if (std::isnan(amount)) {
            QVERIFY(!byCulture);
            QVERIFY(!byFormatter);
        } else {
            QVERIFY(byCulture);
            QCOMPARE(*byCulture, amount);
            QVERIFY(byFormatter);
            QCOMPARE(*byFormatter, amount);
        }
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in a .cpp file, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestRateBreakdown)
#include "tst_ratebreakdown.moc"
