/*
 * Turns charges, options and mileage texts into display rows of label, rate text, amount text and
 * dots. The read functions copy XML attributes into Charge and Option records; chargeRows() and
 * optionRows() make rows of them, and chargeSum() and optionSum() add up their amounts. Amounts
 * stay texts until a row or sum needs a number, so one that is no number can still be shown as it
 * came.
 */
#include "utils/RateBreakdown.h"

#include "utils/CustomCurrencyFormatter.h"
#include "utils/NumberText.h"
#include "vehicleTypes/CultureCurrency.h"

#include <cmath>

namespace RateBreakdown {

namespace {

// The two text forms of an attribute read as a number; a text that is no number is shown as
// it came, never as "NaN".
QString fixedText(const QString& raw)
{
    const double value = NumberText::read(raw);
    return std::isfinite(value) ? NumberText::fixed(value) : raw.trimmed();
}

QString plainText(const QString& raw)
{
    const double value = NumberText::read(raw);
    return std::isfinite(value) ? NumberText::plain(value) : raw.trimmed();
}

// A charge or option row from its label, rate text (without parentheses) and amount text.
RateBreakdownRow itemRow(const QString& label, const QString& rateText, const QString& amountText, bool dropZeroRateText)
{
    // The count is taken before a zero rate is dropped and leaves out the parentheses added below.
    // For "Tax", no rate and "$5.00" it is 60 - (3 + 0 + 9 + 5) = 43, or 53 with dropZeroRateText.
    const int n = dotCount(label, rateText, amountText);
    if (rateText.isEmpty() || (dropZeroRateText && rateText == QLatin1String("0")))
        return setValuesToDataMap(label, QString(), amountText, dropZeroRateText ? n + 10 : n);
    return setValuesToDataMap(label, u'(' + rateText + u')', amountText, n);
}

// The position of the text after the first "per week." (then "per day.", "per month."): the
// first occurrence of the phrase must be followed by a full stop. Also gives the period word.
struct PeriodSentence {
    qsizetype after = -1; // index just past "per <period>."
    QString period;       // "week", "day" or "month"
};

PeriodSentence findPeriodSentence(const QString& text)
{
    // The order of these words decides, not their place in the text: "per week." wins over an
    // earlier "per day.". If the first "per week" has no full stop, later ones are not tried and
    // the search goes on to "day".
    for (const char* word : {"week", "day", "month"}) {
        const QString period = QString::fromLatin1(word);
        const QString phrase = QStringLiteral("per ") + period;
        const qsizetype at = text.indexOf(phrase);
        const qsizetype next = at + phrase.size();
        if (at >= 0 && next < text.size() && text.at(next) == u'.')
            return {next + 1, period};
    }
    return {};
}

bool emptyOrOneSpace(const QString& text)
{
    return text.isEmpty() || text == QLatin1String(" ");
}

// The text from its first "Unlimited mileage" sentence to the end.
std::optional<QString> unlimitedMileage(const QString& text, UnlimitedPhrase phrase)
{
    static const QString words = QStringLiteral("Unlimited mileage");
    if (phrase == UnlimitedPhrase::PeriodAfter) {
        // Here the full stop is part of the search, so an earlier "Unlimited mileage" without one
        // is passed over.
        const qsizetype at = text.indexOf(words + u'.');
        return at >= 0 ? std::optional<QString>(text.mid(at)) : std::nullopt;
    }
    const qsizetype at = text.indexOf(words);
    return at >= 0 && at + words.size() < text.size() ? std::optional<QString>(text.mid(at)) : std::nullopt;
}

bool isRentalUnit(const QString& unit)
{
    return unit.contains(QLatin1String("RENTAL")) || unit.contains(QLatin1String("Rental"));
}

QString shownUnit(const QString& unit, bool renamePerRental)
{
    return renamePerRental && unit == QLatin1String("PerRental") ? QStringLiteral("Rental") : unit;
}

} // namespace

RateBreakdownRow setValuesToDataMap(const QString& label, const QString& rateText, const QString& amountText,
                                    int dotCount)
{
    RateBreakdownRow row;
    row.rateDescr = label;
    row.rate_charge_attr = rateText;
    row.rate_Charge = amountText;
    // A count of 43 gives 67 dots; 0 or less, as long texts produce, gives a single space.
    row.dotString = dotCount < 1 ? QStringLiteral(" ") : QString(dotCount + 24, u'.');
    return row;
}

QString upperCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

bool endsWith(const QString& text, const QString& ending)
{
    return text.endsWith(ending);
}

int dotCount(const QString& label, const QString& rateText, const QString& amountText)
{
    return int(60 - (label.size() + rateText.size() + 9 + amountText.size()));
}

// Puts the currency code in place of what lies between the first slash and the first blank:
// "Weekly/USD 45.00" with "USD" gives "Weekly(USD) 45.00". Without a slash the result starts at
// the parenthesis.
QString rateStringFormatDisplay(const QString& rateDescription, const QString& currencyCode)
{
    const qsizetype slash = rateDescription.indexOf(u'/');
    const QString head = slash >= 0 ? rateDescription.left(slash) : QString();
    const int skip = currencyCode == QLatin1String("EUR") ? 2 : 1;
    const qsizetype blank = rateDescription.indexOf(u' ');
    // For EUR one more character after the blank is dropped than for other codes. With no blank
    // the whole text is kept, or for EUR all but its first character.
    const QString tail = blank >= 0 ? rateDescription.mid(blank + skip) : rateDescription.mid(skip - 1);
    return head + u'(' + currencyCode + QStringLiteral(") ") + tail;
}

RateBreakdownRows mileageRows(const QString& text, UnlimitedPhrase phrase)
{
    std::optional<QString> sentence;
    // The endings include the trailing blank: a long text that stops at "week." goes on to the
    // next branch, where nothing follows its period sentence.
    if (text.size() < 70 || endsWith(text, QStringLiteral("week. ")) || endsWith(text, QStringLiteral("day. "))) {
        sentence = text;
    } else if (const PeriodSentence found = findPeriodSentence(text); found.after >= 0) {
        const QString after = text.mid(found.after);
        sentence = emptyOrOneSpace(after) ? unlimitedMileage(text, phrase) : after;
    }
    // The result holds one row even when no sentence was found, here one left at its defaults.
    if (!sentence)
        return {RateBreakdownRow{}};
    return {setValuesToDataMap(*sentence, QString(), QString(), 0)};
}

QString descriptionRemainder(const QString& description, UnlimitedPhrase phrase)
{
    const PeriodSentence found = findPeriodSentence(description);
    if (found.after < 0)
        return description;
    const QString ending = found.period + u'.';
    // The cut comes after the last "week." (or "day.", "month."), which can lie beyond the first
    // "per week." found above. That earlier match guarantees that lastIndexOf finds one.
    const QString remainder = description.mid(description.lastIndexOf(ending) + ending.size());
    // Unlike in mileageRows(), a missing unlimited mileage sentence leaves the blank remainder as
    // the result.
    if (emptyOrOneSpace(remainder))
        return unlimitedMileage(description, phrase).value_or(remainder);
    return remainder;
}

QList<Charge> readCharges(const XmlElement& list, ChargeLayout layout)
{
    QList<Charge> charges;
    for (const XmlElement& element : list.children(QStringLiteral("Charge"))) {
        Charge charge;
        // Description, amount, rate and kind are read by attribute position, so the order in the
        // XML matters, and the last three sit at different positions in the two branches.
        charge.description = element.attributeAt(1);
        if (layout == ChargeLayout::Rate) {
            charge.amount = element.attributeAt(2);
            charge.rate = element.attributeAt(3);
            charge.kind = element.attributeAt(5);
            charge.unitName = element.attribute(QStringLiteral("UnitName"));
            charge.unitCharge = element.attribute(QStringLiteral("UnitCharge"));
            charge.hasUnits = true;
        } else {
            charge.rate = element.attributeAt(2);
            charge.kind = element.attributeAt(4);
            charge.amount = element.attributeAt(5);
        }
        charges.append(charge);
    }
    return charges;
}

QList<Charge> readChargesOfChildren(const XmlElement& parent, ChargeLayout layout)
{
    QList<Charge> charges;
    for (const XmlElement& child : parent.children())
        charges += readCharges(child, layout);
    return charges;
}

QList<Option> readIncrementals(const XmlElement& list)
{
    QList<Option> options;
    for (const XmlElement& element : list.children(QStringLiteral("Incremental"))) {
        Option option;
        option.code = element.attributeAt(0);
        option.description = element.attributeAt(1);
        option.amount = element.attributeAt(2);
        option.quantity = element.attributeAt(4);
        option.unitName = element.attribute(QStringLiteral("UnitName"));
        options.append(option);
    }
    return options;
}

// Finds Item elements two levels below the reservation. The code and unitName of these options are
// left at their defaults.
QList<Option> readStoredItems(const XmlElement& reservation)
{
    QList<Option> options;
    for (const XmlElement& child : reservation.children()) {
        for (const XmlElement& element : child.children(QStringLiteral("Item"))) {
            Option option;
            option.description = element.attributeAt(1);
            option.amount = element.attributeAt(2);
            option.quantity = element.attributeAt(3);
            options.append(option);
        }
    }
    return options;
}

RateBreakdownRows chargeRows(const QList<Charge>& charges, bool taxes, const QString& symbol, const ChargeRules& rules)
{
    const bool taxStyle = rules.style == ChargeStyle::Tax;
    RateBreakdownRows rows;
    for (const Charge& charge : charges) {
        if (charge.isTax() != taxes)
            continue;
        const QString amountText = symbol + fixedText(charge.amount);
        // Compares the rounded text, so 0.004 and a blank amount count as zero too, while a text
        // that is no number is kept.
        if (!rules.keepZeroAmounts && amountText == symbol + QStringLiteral("0.00"))
            continue;

        QString rateText;
        if (NumberText::read(charge.rate) != 0) { // a rate that is no number counts as not 0
            rateText = (taxStyle ? charge.rate : fixedText(charge.rate)) + u'%';
        } else if (!charge.hasUnits || isRentalUnit(charge.unitName)) {
            // With no unit data or a rental unit, the amount itself serves as the rate: "12.50"
            // shows as 12.5 in the Tax style and as 12.50 otherwise.
            rateText = symbol + (taxStyle ? plainText(charge.amount) : fixedText(charge.amount));
        } else if (rules.unitChargeAlone) {
            rateText = symbol + charge.unitCharge;
        } else {
            const QString unit = shownUnit(charge.unitName, rules.renamePerRental);
            rateText = symbol + (taxStyle ? charge.unitCharge : fixedText(charge.unitCharge)) + QStringLiteral(" Per ")
                + unit;
        }
        rows.append(itemRow(upperCase(charge.description), rateText, amountText, rules.dropZeroRateText));
    }
    return rows;
}

RateBreakdownRows optionRows(const QList<Option>& options, const QString& symbol, const OptionRules& rules)
{
    RateBreakdownRows rows;
    for (const Option& option : options) {
        const QString name =
            option.description.isEmpty() && rules.codeWhenNoDescription ? option.code : option.description;
        const QString amountText = symbol + fixedText(option.amount);
        // Only a quantity above 0 gives a per-unit rate; without one the row shows the amount
        // alone rather than a division by nothing.
        const double amount = NumberText::read(option.amount);
        const double quantity = NumberText::read(option.quantity);
        QString rateText;
        if (std::isfinite(amount) && quantity > 0) {
            // An amount of 30 for a quantity of 4 gives 7.5; the quotient is not rounded to two
            // decimals.
            rateText = symbol + NumberText::plain(amount / quantity);
            if (rules.perUnitName)
                rateText += QStringLiteral(" Per ") + shownUnit(option.unitName, true);
        }
        rows.append(itemRow(upperCase(name), rateText, amountText, rules.dropZeroRateText));
    }
    return rows;
}

namespace {

template <typename Record>
double amountSum(const QList<Record>& records)
{
    double sum = 0;
    for (const Record& record : records) {
        const double amount = NumberText::read(record.amount);
        // Skipping the others keeps one unreadable amount from turning the whole sum into
        // not-a-number: "12.50", "abc" and "" add up to 12.5.
        if (std::isfinite(amount))
            sum += amount;
    }
    return sum;
}

} // namespace

double chargeSum(const QList<Charge>& charges)
{
    return amountSum(charges);
}

double optionSum(const QList<Option>& options)
{
    return amountSum(options);
}

RateBreakdownRow totalRow(const QString& label, const QString& symbol, double value, int dotCount)
{
    // A sum is rounded to two decimals only here; a value that is not finite leaves just the
    // symbol.
    return setValuesToDataMap(label, QString(), symbol + NumberText::fixed(value), dotCount);
}

std::optional<double> readCurrencyAmount(const QString& text, const CustomCurrencyFormatter& formatter)
{
    // The formatter goes first because it knows the locale's separators; taking out the comma
    // first would turn a German "45,50" into 4550.
    if (const double amount = formatter.parse(text); std::isfinite(amount))
        return amount;
    QString plain = text;
    const qsizetype comma = plain.indexOf(u',');
    if (comma >= 0)
        plain.remove(comma, 1);
    const std::optional<double> amount = CultureCurrency::leadingNumber(plain);
    return amount && std::isfinite(*amount) ? amount : std::nullopt;
}

XmlElement vehicleRate(const XmlElement& vehicle)
{
    return vehicle.child(QStringLiteral("Rate"));
}

XmlElement totalReplyRate(const XmlElement& totalReply)
{
    return totalReply.child(QStringLiteral("TotalCharges")).child(QStringLiteral("Rate"));
}

bool rateIncludesOptions(const XmlElement& rate)
{
    // Looks only at the child at index 1, so Incremental elements under another child don't count.
    return !rate.childAt(1).children(QStringLiteral("Incremental")).isEmpty();
}

} // namespace RateBreakdown
