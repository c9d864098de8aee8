#pragma once

#include "platform/xml/XmlElement.h"
#include "utils/RateBreakdownRow.h"

#include <QList>
#include <QString>
#include <optional>

class CustomCurrencyFormatter;

// The rules shared by every charge breakdown: how a row and its dot leader are made, how
// charges, options and totals become rows, the mileage sentence and the rate texts. The
// breakdowns of the screens (ChargeBreakdowns.h) combine them, each with its own readings.
namespace RateBreakdown {

inline const QString MANDATORY_CHARGES_LABEL = QStringLiteral("Total Est. Mandatory Charges ");
inline const QString OPTIONAL_CHARGES_LABEL = QStringLiteral("Total Est. Optional Charges ");
inline const QString APPROX_TOTAL_LABEL = QStringLiteral("Approx Total ");

// ---- rows and texts

// One row; its leader is one space when `dotCount` is below 1, else dotCount + 24 periods.
RateBreakdownRow setValuesToDataMap(const QString& label, const QString& rateText, const QString& amountText,
                                    int dotCount);
// The first character in upper case, all others in lower case ("STATE TAX" gives "State tax").
QString upperCase(const QString& text);
// True when the text ends with the ending.
bool endsWith(const QString& text, const QString& ending);
// 60 less the lengths (UTF-16 code units) of the label, the rate text without its
// parentheses and the amount text, and 9.
int dotCount(const QString& label, const QString& rateText, const QString& amountText);

// The rate line: the description before its first "/", then "(", the currency code, ") " and
// the description from one character after its first blank (two for "EUR").
QString rateStringFormatDisplay(const QString& rateDescription, const QString& currencyCode);

// What follows "Unlimited mileage" when a period sentence is followed by nothing: the rate
// lists and vehicle types take the phrase with any one character after it, the booked and
// stored reservations the phrase with its full stop.
enum class UnlimitedPhrase { AnyCharacterAfter, PeriodAfter };

// The mileage row of a rate text: one row, labelled with the sentence (a text under 70
// characters, or one ending in "week. " or "day. ", whole; else what follows the first
// "per week.", "per day." or "per month."), or with all four texts empty when there is none.
RateBreakdownRows mileageRows(const QString& text, UnlimitedPhrase phrase);
// The rate description's remainder: what follows the last "week.", "day." or "month." of the
// first period sentence; the whole description when it has none.
QString descriptionRemainder(const QString& description, UnlimitedPhrase phrase);

// ---- records

// Where a charge keeps its texts: rate-shop and total charges (description 1, amount 2,
// rate 3, kind 5, units by name) or stored ones (description 1, rate 2, kind 4, amount 5).
enum class ChargeLayout { Rate, Stored };

struct Charge {
    QString description;
    QString amount;
    QString rate;
    QString kind;
    QString unitName;
    QString unitCharge;
    bool hasUnits = false; // stored charges carry no unit attributes

    bool isTax() const { return kind.toLower() == QLatin1String("tax"); }
};

// A priced option: an Incremental of a total reply (code 0, description 1, amount 2,
// quantity 4, UnitName by name) or an Item of a stored reservation (description 1, amount 2,
// quantity 3).
struct Option {
    QString code;
    QString description;
    QString amount;
    QString quantity;
    QString unitName;
};

// The Charge children of a charge list element.
QList<Charge> readCharges(const XmlElement& list, ChargeLayout layout);
// The Charge children of every child of `parent` (a stored reservation's charges wherever
// they stand).
QList<Charge> readChargesOfChildren(const XmlElement& parent, ChargeLayout layout);
// The Incremental children of an incremental list element.
QList<Option> readIncrementals(const XmlElement& list);
// The Item children of every child of a stored reservation.
QList<Option> readStoredItems(const XmlElement& reservation);

// ---- sections

enum class ChargeStyle {
    Tax, // raw rate + "%", symbol + plain amount, symbol + raw unit charge + " Per " + raw unit
    Fee, // two-decimal rate + "%", symbol + two-decimal amount and unit charge + " Per " + unit
};

struct ChargeRules {
    ChargeStyle style = ChargeStyle::Tax;
    bool keepZeroAmounts = false;    // list charges whose amount text is the symbol and "0.00"
    bool unitChargeAlone = false;    // a per-unit charge shows the symbol and the raw unit charge only
    bool renamePerRental = false;    // a unit name of exactly "PerRental" reads "Rental"
    bool dropZeroRateText = false;   // a rate text of "0" (or none) is left out, the leader 10 longer
};

struct OptionRules {
    bool codeWhenNoDescription = false; // label an option without description by its code
    bool perUnitName = false;           // the rate text ends in " Per " and the unit name
    bool dropZeroRateText = false;      // as for charges
};

// The rows of the taxes (`taxes` true) or of the fees and surcharges, in document order.
RateBreakdownRows chargeRows(const QList<Charge>& charges, bool taxes, const QString& symbol, const ChargeRules& rules);
// One row per option, whatever its amount. The per-unit rate is the amount divided by the
// quantity, shown only when the quantity reads as a number above 0.
RateBreakdownRows optionRows(const QList<Option>& options, const QString& symbol, const OptionRules& rules);

// The sum of the amounts; amounts that are not numbers add nothing.
double chargeSum(const QList<Charge>& charges);
double optionSum(const QList<Option>& options);

// A total row: the label, no rate text, the symbol and the two-decimal value, a fixed leader.
RateBreakdownRow totalRow(const QString& label, const QString& symbol, double value, int dotCount);

// ---- amounts written as currency

// A total written as a currency amount of the formatter's locale (the rate's culture or the
// screen's), with the vehicle types' fallback: the text without its first comma, read as the
// longest leading plain number. Nothing when neither reads.
std::optional<double> readCurrencyAmount(const QString& text, const CustomCurrencyFormatter& formatter);

// ---- records of the rate shop and of the total reply

// A rate-shop vehicle's Rate.
XmlElement vehicleRate(const XmlElement& vehicle);
// The Rate under a total reply's TotalCharges.
XmlElement totalReplyRate(const XmlElement& totalReply);
// True when the rate's second child holds at least one Incremental (options included).
bool rateIncludesOptions(const XmlElement& rate);

} // namespace RateBreakdown
