/*
 * Turns rate, total-reply and reservation XML into display rows for taxes, fees, options and
 * totals. The file-local helpers pick the rate element, its charges and the currency symbol; the
 * class methods choose the source, the symbol and the row rules, and the RateBreakdown functions
 * build the rows. The tax, fee and optional-total methods also update the display flags of the
 * base class, so calling them has an effect besides the returned rows. The approximate total of a
 * stored reservation reads those flags back, so its result depends on the calls made before it.
 */
#include "utils/ChargeBreakdowns.h"

#include "utils/CustomCurrencyFormatter.h"
#include "utils/NumberText.h"
#include "utils/RateBreakdown.h"
#include "vehicleTypes/CultureCurrency.h"
#include "vehicleTypes/VehicleType.h"

#include <cmath>

using namespace RateBreakdown;

namespace {

// A given formatter stays the caller's; the breakdowns hold it in a QPointer, which turns null
// once it is destroyed. A new one gets the breakdown as its owner. The constructors call this
// while initialising members, when the QObject base is already built and can serve as that owner.
CustomCurrencyFormatter* formatterOrOwn(CustomCurrencyFormatter* given, QObject* owner)
{
    return given ? given : new CustomCurrencyFormatter(owner);
}

// The null case arises when a formatter held by QPointer has been destroyed; rows are then still
// built, with an empty symbol.
QString formatterSymbol(const CustomCurrencyFormatter* formatter)
{
    return formatter ? formatter->currencySymbol() : QString();
}

// The charges of a rate's first child.
QList<Charge> rateCharges(const XmlElement& rate)
{
    return readCharges(rate.childAt(0), ChargeLayout::Rate);
}

// The currency formatter of a rate's culture.
QSharedPointer<CustomCurrencyFormatter> cultureFormatter(const XmlElement& rate)
{
    return CultureCurrency::formatterFor(rate.attribute(QStringLiteral("Culture")));
}

// The approximate total of a rate-shop rate: its Total read as a currency amount by the
// formatter, after the formatter's symbol.
RateBreakdownRows approxFromTotal(const XmlElement& rate, const CustomCurrencyFormatter& formatter)
{
    // No value means that Total could not be read as an amount: the row is left out instead of
    // showing 0. A Total that reads as 0 still gives a row.
    const std::optional<double> total = readCurrencyAmount(rate.attribute(QStringLiteral("Total")), formatter);
    return total ? RateBreakdownRows{totalRow(APPROX_TOTAL_LABEL, formatter.currencySymbol(), *total, 53)}
                 : RateBreakdownRows{};
}

// A total reply's EstimatedTotal, read as a plain number.
RateBreakdownRows approxFromEstimate(const XmlElement& totalReply, const QString& symbol)
{
    // Unlike approxFromTotal this needs no formatter, only a symbol. NaN or infinity gives no row,
    // while an estimate of 0 does.
    const double estimate = NumberText::read(totalReplyRate(totalReply).attribute(QStringLiteral("EstimatedTotal")));
    return std::isfinite(estimate) ? RateBreakdownRows{totalRow(APPROX_TOTAL_LABEL, symbol, estimate, 16)}
                                   : RateBreakdownRows{};
}

// The test is on the sum and not on the list: charges of 12.50 and 3 give one row of 15.50, while
// an empty list and charges of 5 and -5 both give none. Callers use the empty result as a sign to
// leave out the approximate total too.
RateBreakdownRows mandatoryTotalUnlessZero(const QList<Charge>& charges, const QString& symbol, int dots)
{
    const double sum = chargeSum(charges);
    return sum != 0 ? RateBreakdownRows{totalRow(MANDATORY_CHARGES_LABEL, symbol, sum, dots)} : RateBreakdownRows{};
}

// The charges a booking shows: the total reply's once it is there, else the vehicle's.
QList<Charge> bookedCharges(const BookedCharges& booked)
{
    // Only the presence of the reply decides here; the number of chosen options plays no part,
    // unlike in bookedMandatoryTotal.
    return rateCharges(booked.totalReply ? totalReplyRate(booked.totalReply) : vehicleRate(booked.vehicle));
}

// The booked mandatory total: with options chosen the reply's charges (none before the
// reply), otherwise the vehicle's.
RateBreakdownRows bookedMandatoryTotal(const BookedCharges& booked, const QString& symbol)
{
    // The option count is tested before the reply. With 2 options and no reply there is no row,
    // because the vehicle's charges would not cover the chosen options; with 0 options the
    // vehicle's charges are summed even if a reply is present.
    if (booked.selectedOptionsLength > 0) {
        if (!booked.totalReply)
            return {};
        return mandatoryTotalUnlessZero(rateCharges(totalReplyRate(booked.totalReply)), symbol, 22);
    }
    return mandatoryTotalUnlessZero(rateCharges(vehicleRate(booked.vehicle)), symbol, 16);
}

// In the reply's rate, child 0 holds the charges and child 1 the options. Callers test for the
// reply first, so that "no reply yet" stays distinct from "a reply without options".
QList<Option> replyOptions(const BookedCharges& booked)
{
    return readIncrementals(totalReplyRate(booked.totalReply).childAt(1));
}

// Used unchanged by the booking details; the confirmation copies it and alters one rule in the
// copy, so an edit here reaches both screens.
const OptionRules kBookedOptions{.codeWhenNoDescription = true, .perUnitName = true, .dropZeroRateText = false};

// Reads nothing but the vehicle, so VehicleDetailsBreakdown can call it with a null reply and an
// option count of 0.
QString bookedRateText(const BookedCharges& booked)
{
    const XmlElement rate = vehicleRate(booked.vehicle);
    return RateBreakdown::rateStringFormatDisplay(rate.attribute(QStringLiteral("RateDescr")),
                                                  rate.attribute(QStringLiteral("Currency")));
}

QString bookedDescription(const BookedCharges& booked)
{
    return vehicleRate(booked.vehicle).attribute(QStringLiteral("Descr"));
}

} // namespace

// ---- ChargeBreakdown

ChargeBreakdown::ChargeBreakdown(QObject* parent) : QObject(parent) {}

void ChargeBreakdown::setIsDisplayTax(bool on)
{
    // Setting the same value again emits nothing, so rebuilding a section that stays filled or
    // stays empty does not make bound layouts update.
    if (on == m_isDisplayTax)
        return;
    m_isDisplayTax = on;
    emit isDisplayTaxChanged();
}

void ChargeBreakdown::setIsDisplayFeesandSurCharges(bool on)
{
    if (on == m_isDisplayFees)
        return;
    m_isDisplayFees = on;
    emit isDisplayFeesandSurChargesChanged();
}

void ChargeBreakdown::setIsDisplayCarOptions(bool on)
{
    if (on == m_isDisplayCarOptions)
        return;
    m_isDisplayCarOptions = on;
    emit isDisplayCarOptionsChanged();
}

RateBreakdownRow ChargeBreakdown::setValuesToDataMap(const QString& label, const QString& rateText,
                                                     const QString& amountText, int dotCount)
{
    return RateBreakdown::setValuesToDataMap(label, rateText, amountText, dotCount);
}

QString ChargeBreakdown::upperCase(const QString& text)
{
    return RateBreakdown::upperCase(text);
}

bool ChargeBreakdown::endsWith(const QString& text, const QString& ending)
{
    return RateBreakdown::endsWith(text, ending);
}

// The flag changes before the rows are returned, so slots connected directly to
// isDisplayTaxChanged run while the caller does not have the new rows yet.
RateBreakdownRows ChargeBreakdown::taxSection(RateBreakdownRows rows)
{
    setIsDisplayTax(!rows.isEmpty());
    return rows;
}

RateBreakdownRows ChargeBreakdown::feeSection(RateBreakdownRows rows)
{
    setIsDisplayFeesandSurCharges(!rows.isEmpty());
    return rows;
}

// This only ever clears the flag. Once cleared it stays false until a screen sets it again, even
// if a later call finds options. Options that sum to 0 still give a row, unlike the mandatory
// total.
RateBreakdownRows ChargeBreakdown::optionalTotal(const QList<Option>& options, const QString& symbol)
{
    if (options.isEmpty()) {
        setIsDisplayCarOptions(false);
        return {};
    }
    return {totalRow(OPTIONAL_CHARGES_LABEL, symbol, optionSum(options), 22)};
}

// ---- rate-shop type and row

RateBreakdownRows VehicleTypeBreakdown::displayMileageDescription(const VehicleType& type)
{
    return mileageRows(vehicleRate(type.firstVehicle()).attribute(QStringLiteral("Descr")),
                       UnlimitedPhrase::AnyCharacterAfter);
}

RateBreakdownRows VehicleTypeBreakdown::chargeDetailsForOthersItems(const VehicleType& type)
{
    // The type may have no currency; without one neither total can be built, as the formatter
    // gives the symbol and also reads Total.
    const QSharedPointer<const CustomCurrencyFormatter> culture = type.currency();
    if (!culture)
        return {};
    const XmlElement rate = vehicleRate(type.firstVehicle());
    RateBreakdownRows rows = mandatoryTotalUnlessZero(rateCharges(rate), culture->currencySymbol(), 16);
    // The approximate total depends on the mandatory one: if the charges sum to 0, Total is not
    // even read. If Total is unreadable, the mandatory row stands alone.
    if (!rows.isEmpty())
        rows += approxFromTotal(rate, *culture);
    return rows;
}

RateShopRowBreakdown::RateShopRowBreakdown(CustomCurrencyFormatter* formatter, QObject* parent)
    : ChargeBreakdown(parent), m_formatter(formatterOrOwn(formatter, this))
{
}

QString RateShopRowBreakdown::rateStringFormatDisplay(const VehicleType& type) const
{
    return RateBreakdown::rateStringFormatDisplay(
        type.rate_Description(), vehicleRate(type.firstVehicle()).attribute(QStringLiteral("Currency")));
}

// The second argument of chargeRows picks the section: true keeps the taxes, false the fees. Both
// sections start from the same list of charges.
RateBreakdownRows RateShopRowBreakdown::chargeDetails(const VehicleType& type)
{
    return taxSection(chargeRows(rateCharges(vehicleRate(type.firstVehicle())), true, formatterSymbol(m_formatter),
                                 {.style = ChargeStyle::Tax}));
}

RateBreakdownRows RateShopRowBreakdown::chargeDetailsForFees(const VehicleType& type)
{
    return feeSection(chargeRows(rateCharges(vehicleRate(type.firstVehicle())), false, formatterSymbol(m_formatter),
                                 {.style = ChargeStyle::Fee}));
}

// ---- vehicle details

VehicleDetailsBreakdown::VehicleDetailsBreakdown(QObject* parent) : ChargeBreakdown(parent) {}

RateBreakdownRows VehicleDetailsBreakdown::displayMileageDescription(const XmlElement& vehicle) const
{
    return mileageRows(vehicleRate(vehicle).attribute(QStringLiteral("Descr")), UnlimitedPhrase::AnyCharacterAfter);
}

RateBreakdownRows VehicleDetailsBreakdown::chargeDetails(const XmlElement& vehicle)
{
    const XmlElement rate = vehicleRate(vehicle);
    // The formatter is held by a temporary that lives until the end of this statement; the symbol
    // is kept as a QString of its own and stays usable afterwards.
    const QString symbol = cultureFormatter(rate)->currencySymbol();
    return taxSection(chargeRows(rateCharges(rate), true, symbol, {.style = ChargeStyle::Tax}));
}

RateBreakdownRows VehicleDetailsBreakdown::chargeDetailsForFees(const XmlElement& vehicle)
{
    const XmlElement rate = vehicleRate(vehicle);
    const QString symbol = cultureFormatter(rate)->currencySymbol();
    return feeSection(chargeRows(rateCharges(rate), false, symbol, {.style = ChargeStyle::Fee}));
}

RateBreakdownRows VehicleDetailsBreakdown::chargeDetailsForOthersItems(const XmlElement& vehicle) const
{
    const XmlElement rate = vehicleRate(vehicle);
    // Kept in a variable because it is needed twice: for the symbol of the mandatory row and for
    // reading Total in the same culture.
    const QSharedPointer<CustomCurrencyFormatter> culture = cultureFormatter(rate);
    RateBreakdownRows rows = mandatoryTotalUnlessZero(rateCharges(rate), culture->currencySymbol(), 22);
    if (!rows.isEmpty())
        rows += approxFromTotal(rate, *culture);
    return rows;
}

QString VehicleDetailsBreakdown::rateStringFormatDisplay(const XmlElement& vehicle) const
{
    // Only the vehicle matters to bookedRateText; the null reply and the 0 fill the other members.
    return bookedRateText({vehicle, {}, 0});
}

QString VehicleDetailsBreakdown::desc_subStringDisplay(const XmlElement& vehicle) const
{
    return descriptionRemainder(vehicleRate(vehicle).attribute(QStringLiteral("Descr")),
                                UnlimitedPhrase::AnyCharacterAfter);
}

// ---- booked charges

bool BookedCharges::offersOptions() const
{
    // A chosen option is enough by itself; the rate is looked at only when the count is 0.
    return selectedOptionsLength > 0 || rateIncludesOptions(vehicleRate(vehicle));
}

// ---- booking details

BookingDetailsBreakdown::BookingDetailsBreakdown(CustomCurrencyFormatter* formatter, QObject* parent)
    : ChargeBreakdown(parent), m_formatter(formatterOrOwn(formatter, this))
{
}

namespace {

// The culture comes from the vehicle's rate even when the amounts come from the reply, so the
// symbol does not change when the reply arrives.
QString cultureSymbol(const BookedCharges& booked)
{
    return cultureFormatter(vehicleRate(booked.vehicle))->currencySymbol();
}

} // namespace

RateBreakdownRows BookingDetailsBreakdown::displayMileageDescription(const BookedCharges& booked) const
{
    return mileageRows(bookedDescription(booked), UnlimitedPhrase::AnyCharacterAfter);
}

RateBreakdownRows BookingDetailsBreakdown::chargeDetailsForTax(const BookedCharges& booked)
{
    return taxSection(chargeRows(bookedCharges(booked), true, cultureSymbol(booked), {.style = ChargeStyle::Tax}));
}

RateBreakdownRows BookingDetailsBreakdown::chargeDetailsForFees(const BookedCharges& booked)
{
    // The style follows the same condition by which bookedCharges picks its source; change the two
    // together, or the vehicle's fees would appear in the reply's style.
    const ChargeStyle style = booked.totalReply ? ChargeStyle::Fee : ChargeStyle::Tax;
    return feeSection(chargeRows(bookedCharges(booked), false, cultureSymbol(booked), {.style = style}));
}

RateBreakdownRows BookingDetailsBreakdown::chargeDetailsForCarOptions(const BookedCharges& booked) const
{
    if (!booked.totalReply)
        return {};
    return optionRows(replyOptions(booked), formatterSymbol(m_formatter), kBookedOptions);
}

RateBreakdownRows BookingDetailsBreakdown::totalEstimatedChargesWithOptions(const BookedCharges& booked) const
{
    return bookedMandatoryTotal(booked, cultureSymbol(booked));
}

RateBreakdownRows BookingDetailsBreakdown::totalOptionalCharges(const BookedCharges& booked)
{
    // Returning here keeps isDisplayCarOptions as the screen set it. Passing an empty list on to
    // optionalTotal would clear it and hide the options block while the reply is still awaited.
    if (!booked.totalReply)
        return {};
    return optionalTotal(replyOptions(booked), cultureSymbol(booked));
}

// Chooses its source by the option count, as bookedMandatoryTotal does, so that both totals
// describe the same charges. With 2 options and no reply both are absent; with 0 options both come
// from the vehicle.
RateBreakdownRows BookingDetailsBreakdown::approxTotalWithOptions(const BookedCharges& booked) const
{
    const XmlElement rate = vehicleRate(booked.vehicle);
    const QSharedPointer<CustomCurrencyFormatter> culture = cultureFormatter(rate);
    if (booked.selectedOptionsLength > 0)
        return booked.totalReply ? approxFromEstimate(booked.totalReply, culture->currencySymbol())
                                 : RateBreakdownRows{};
    return approxFromTotal(rate, *culture);
}

QString BookingDetailsBreakdown::rateStringFormatDisplay(const BookedCharges& booked) const
{
    return bookedRateText(booked);
}

QString BookingDetailsBreakdown::desc_subStringDisplay(const BookedCharges& booked) const
{
    return descriptionRemainder(bookedDescription(booked), UnlimitedPhrase::AnyCharacterAfter);
}

// ---- confirmation

ConfirmationBreakdown::ConfirmationBreakdown(CustomCurrencyFormatter* formatter, QObject* parent)
    : ChargeBreakdown(parent), m_formatter(formatterOrOwn(formatter, this))
{
}

// The period rule must match the one in desc_subStringDisplay below, since both methods work on
// the same description.
RateBreakdownRows ConfirmationBreakdown::displayMileageDescription(const BookedCharges& booked) const
{
    return mileageRows(bookedDescription(booked), UnlimitedPhrase::PeriodAfter);
}

RateBreakdownRows ConfirmationBreakdown::chargeDetails(const BookedCharges& booked)
{
    ChargeRules rules{.style = ChargeStyle::Tax};
    // Set only for a reply, so taxes read from the vehicle keep their usual form. The fee rules
    // below leave this member at its default.
    rules.unitChargeAlone = bool(booked.totalReply);
    rules.renamePerRental = true;
    rules.dropZeroRateText = true;
    return taxSection(chargeRows(bookedCharges(booked), true, formatterSymbol(m_formatter), rules));
}

RateBreakdownRows ConfirmationBreakdown::chargeDetailsForFees(const BookedCharges& booked)
{
    // As in the booking details, the style goes with the source that bookedCharges picks.
    ChargeRules rules{.style = booked.totalReply ? ChargeStyle::Fee : ChargeStyle::Tax};
    rules.renamePerRental = true;
    rules.dropZeroRateText = true;
    return feeSection(chargeRows(bookedCharges(booked), false, formatterSymbol(m_formatter), rules));
}

RateBreakdownRows ConfirmationBreakdown::chargeDetailsForCarOptions(const BookedCharges& booked) const
{
    if (!booked.totalReply)
        return {};
    // Works on a copy, so dropping zero rate texts here leaves the booking details as they are.
    OptionRules rules = kBookedOptions;
    rules.dropZeroRateText = true;
    return optionRows(replyOptions(booked), formatterSymbol(m_formatter), rules);
}

RateBreakdownRows ConfirmationBreakdown::totalEstimatedMandatoryCharges(const BookedCharges& booked) const
{
    return bookedMandatoryTotal(booked, formatterSymbol(m_formatter));
}

RateBreakdownRows ConfirmationBreakdown::totalOptionalCharges(const BookedCharges& booked)
{
    // The early return leaves the options flag alone; only a reply that holds no options clears
    // it.
    if (!booked.totalReply)
        return {};
    return optionalTotal(replyOptions(booked), formatterSymbol(m_formatter));
}

// The reply alone decides here, whatever the option count. With a reply and 0 options this shows
// EstimatedTotal, where the booking details show the rate's Total.
RateBreakdownRows ConfirmationBreakdown::approxTotalWithOptions(const BookedCharges& booked) const
{
    const QString symbol = formatterSymbol(m_formatter);
    if (booked.totalReply)
        return approxFromEstimate(booked.totalReply, symbol);
    // Reading Total takes the formatter itself and not just its symbol, so a destroyed formatter
    // means no row. The EstimatedTotal branch still works then, with an empty symbol.
    return m_formatter ? approxFromTotal(vehicleRate(booked.vehicle), *m_formatter) : RateBreakdownRows{};
}

QString ConfirmationBreakdown::rateStringFormatDisplay(const BookedCharges& booked) const
{
    return bookedRateText(booked);
}

QString ConfirmationBreakdown::desc_subStringDisplay(const BookedCharges& booked) const
{
    return descriptionRemainder(bookedDescription(booked), UnlimitedPhrase::PeriodAfter);
}

// ---- stored reservations

StoredReservationBreakdown::StoredReservationBreakdown(bool listZeroFees, CustomCurrencyFormatter* formatter,
                                                       QObject* parent)
    : ChargeBreakdown(parent), m_listZeroFees(listZeroFees), m_formatter(formatterOrOwn(formatter, this))
{
}

// Asks the formatter at each call and stores nothing, so a symbol changed on the formatter shows
// in the next rows built.
QString StoredReservationBreakdown::symbol() const
{
    return formatterSymbol(m_formatter);
}

// Uses the same reading as chargeDetailsForCarOptions and totalOptionalCharges, so the three agree
// on whether there are options.
bool StoredReservationBreakdown::holdsOptions(const XmlElement& reservation)
{
    return !readStoredItems(reservation).isEmpty();
}

RateBreakdownRows StoredReservationBreakdown::displayMileageDescription(const XmlElement& reservation) const
{
    if (!reservation)
        return {};
    return mileageRows(reservation.attribute(QStringLiteral("RateText")), UnlimitedPhrase::PeriodAfter);
}

RateBreakdownRows StoredReservationBreakdown::chargeDetails(const XmlElement& reservation)
{
    // Must come before taxSection: an empty list passed through it would clear isDisplayTax,
    // whereas a screen that is not filled yet keeps its flag.
    if (!reservation)
        return {};
    ChargeRules rules{.style = ChargeStyle::Tax};
    rules.dropZeroRateText = true;
    return taxSection(chargeRows(readCharges(reservation.childAt(0), ChargeLayout::Stored), true, symbol(), rules));
}

RateBreakdownRows StoredReservationBreakdown::chargeDetailsForFees(const XmlElement& reservation)
{
    if (!reservation)
        return {};
    ChargeRules rules{.style = ChargeStyle::Fee};
    // The one rule that differs between the two stored-reservation screens: a fee of 0.00 is
    // listed when this is true and skipped when it is false. Taxes do not get this setting.
    rules.keepZeroAmounts = m_listZeroFees;
    rules.dropZeroRateText = true;
    return feeSection(chargeRows(readCharges(reservation.childAt(0), ChargeLayout::Stored), false, symbol(), rules));
}

RateBreakdownRows StoredReservationBreakdown::chargeDetailsForCarOptions(const XmlElement& reservation) const
{
    if (!reservation)
        return {};
    // Starts from the default rules and not from kBookedOptions, so changes to the booked rules do
    // not reach stored reservations.
    OptionRules rules;
    rules.dropZeroRateText = true;
    return optionRows(readStoredItems(reservation), symbol(), rules);
}

RateBreakdownRows StoredReservationBreakdown::totalEstimatedCharges(const XmlElement& reservation) const
{
    // Gathers the charges under all children, taxes and fees together, while the tax and fee
    // sections read child 0 only. The test is on the list, so charges of 5 and -5 give a row of 0
    // here, where mandatoryTotalUnlessZero would give none.
    const QList<Charge> charges = readChargesOfChildren(reservation, ChargeLayout::Stored);
    if (charges.isEmpty())
        return {};
    return {totalRow(MANDATORY_CHARGES_LABEL, symbol(), chargeSum(charges), 22)};
}

RateBreakdownRows StoredReservationBreakdown::totalOptionalCharges(const XmlElement& reservation)
{
    if (!reservation)
        return {};
    return optionalTotal(readStoredItems(reservation), symbol());
}

RateBreakdownRows StoredReservationBreakdown::approxTotalWithOptions(const XmlElement& reservation) const
{
    // The flags are those left by the latest section calls, not worked out from this reservation.
    // With all three false there is no row even if Amount is readable, and after a switch to
    // another reservation they stay as they were until the sections are built again.
    if (!reservation || !(isDisplayTax() || isDisplayFeesandSurCharges() || isDisplayCarOptions()))
        return {};
    const double amount = NumberText::read(reservation.attribute(QStringLiteral("Amount")));
    return std::isfinite(amount) ? RateBreakdownRows{totalRow(APPROX_TOTAL_LABEL, symbol(), amount, 16)}
                                 : RateBreakdownRows{};
}

QString StoredReservationBreakdown::rateStringFormatDisplay(const XmlElement& reservation) const
{
    return RateBreakdown::rateStringFormatDisplay(reservation.attribute(QStringLiteral("RateDescr")),
                                                  reservation.attribute(QStringLiteral("Currency")));
}

// Passes true for listZeroFees; ModifyReservationBreakdown passes false.
ReservationDetailsBreakdown::ReservationDetailsBreakdown(CustomCurrencyFormatter* formatter, QObject* parent)
    : StoredReservationBreakdown(true, formatter, parent)
{
}

RateBreakdownRows ReservationDetailsBreakdown::chargeDetailsForOthersItems(const XmlElement& reservation) const
{
    if (!reservation)
        return {};
    const QString currency = symbol();
    // This row is added without testing the list or the sum, so it appears even for a reservation
    // without charges, unlike in totalEstimatedCharges.
    RateBreakdownRows rows{totalRow(MANDATORY_CHARGES_LABEL, currency,
                                    chargeSum(readChargesOfChildren(reservation, ChargeLayout::Stored)), 22)};
    const double optional = NumberText::read(reservation.attribute(QStringLiteral("TotalOptionalCharge")));
    const double amount = NumberText::read(reservation.attribute(QStringLiteral("Amount")));
    // One test covers both numbers, because a NaN or infinite operand makes the sum non-finite. An
    // optional charge of 45 and an Amount of 200 give a row of 245; if either is unreadable, the
    // mandatory row stands alone. The display flags play no part here, and approxTotalWithOptions
    // shows Amount without the addition.
    if (std::isfinite(optional + amount))
        rows.append(totalRow(APPROX_TOTAL_LABEL, currency, optional + amount, 22));
    return rows;
}

ModifyReservationBreakdown::ModifyReservationBreakdown(CustomCurrencyFormatter* formatter, QObject* parent)
    : StoredReservationBreakdown(false, formatter, parent)
{
}
