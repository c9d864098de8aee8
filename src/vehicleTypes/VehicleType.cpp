/*
 * Gathers the vehicles of one type and keeps the price range and display texts derived from them.
 * addVehicle does the work: the first accepted vehicle fixes the culture, the formatter and the
 * texts, while each accepted vehicle can widen the price range. The accessors read this stored
 * state and give empty or zero values for a null handle. Breakdown rows are not stored but
 * requested from the breakdown classes on each call.
 */
#include "vehicleTypes/VehicleType.h"

#include "utils/ChargeBreakdowns.h"
#include "utils/RateBreakdown.h"
#include "utils/CustomCurrencyFormatter.h"
#include "vehicleTypes/CultureCurrency.h"

#include <algorithm>
#include <cmath>

// Held through a shared pointer, so a vehicle added through one handle shows in its copies. The
// currency stays null until a vehicle is accepted.
struct VehicleType::Data {
    QString name;
    int rentalDays = 0;
    QList<XmlElement> vehicles;
    double lowest = 0;
    double highest = 0;
    bool hasCulture = false;
    QString culture;
    QSharedPointer<CustomCurrencyFormatter> currency;
    QString approxTotal;
    QString rateDescription;
    QString descr;
    QString description;
};

VehicleType::VehicleType() = default;

VehicleType::VehicleType(const QString& name, int rentalDays) : d(QSharedPointer<Data>::create())
{
    d->name = name;
    d->rentalDays = rentalDays;
}

bool VehicleType::addVehicle(const XmlElement& vehicle)
{
    // The comparison is exact and case-sensitive, and it comes before any change, so a refused
    // vehicle leaves the type untouched.
    if (!d || vehicle.attribute(QStringLiteral("Type")) != d->name)
        return false;
    const XmlElement rate = vehicle.child(QStringLiteral("Rate"));
    // A separate flag is needed because an empty culture is a valid value: testing the text would
    // repeat this step for each vehicle without a Culture. The formatter must exist before the
    // amount is read below.
    if (!d->hasCulture) {
        d->hasCulture = true;
        d->culture = rate.attribute(QStringLiteral("Culture"));
        d->currency = CultureCurrency::formatterFor(d->culture);
    }

    // The amount in the culture's conventions; else a plain number without its first comma.
    const std::optional<double> price =
        RateBreakdown::readCurrencyAmount(rate.attribute(QStringLiteral("Amount")), *d->currency);

    // The list is still empty only for the first vehicle, since the append comes last; moving the
    // append above this block would leave the texts unset.
    if (d->vehicles.isEmpty()) {
        // The total is joined as sent, without parsing or reformatting, so it keeps the service's
        // own digits and separators.
        d->approxTotal = d->currency->currencySymbol() + rate.attribute(QStringLiteral("Total"));
        d->rateDescription = rate.attribute(QStringLiteral("RateDescr"));
        d->description = rate.attribute(QStringLiteral("Descr"));
        d->descr = descriptionTail(d->description);
    }

    // An amount that reads as no number at all leaves the price range as it was.
    if (price) {
        // Zero stands for "no price yet", so the first readable amount is taken whatever its size.
        // Amounts of 45, 30 and 60 leave a lowest of 30 and a highest of 60.
        if (d->lowest == 0 || *price < d->lowest)
            d->lowest = *price;
        if (*price > d->highest)
            d->highest = *price;
    }
    d->vehicles.append(vehicle);
    return true;
}

QString VehicleType::name() const { return d ? d->name : QString(); }
int VehicleType::rentalDays() const { return d ? d->rentalDays : 0; }
QList<XmlElement> VehicleType::vehicles() const { return d ? d->vehicles : QList<XmlElement>(); }
XmlElement VehicleType::firstVehicle() const { return d && !d->vehicles.isEmpty() ? d->vehicles.first() : XmlElement(); }
double VehicleType::lowestPrice() const { return d ? d->lowest : 0; }
double VehicleType::highestPrice() const { return d ? d->highest : 0; }
// Truncation drops the fraction without rounding, so 45.99 reads as 45; lowestPrice and
// highestPrice keep the full value.
int VehicleType::lowerPrice() const { return int(std::trunc(lowestPrice())); }
int VehicleType::higherPrice() const { return int(std::trunc(highestPrice())); }
QString VehicleType::culture() const { return d ? d->culture : QString(); }
QString VehicleType::currencySymbol() const { return d && d->currency ? d->currency->currencySymbol() : QString(); }
QSharedPointer<const CustomCurrencyFormatter> VehicleType::currency() const { return d ? d->currency : nullptr; }
QString VehicleType::approxTotal() const { return d ? d->approxTotal : QString(); }
QString VehicleType::rate_Description() const { return d ? d->rateDescription : QString(); }
QString VehicleType::descr() const { return d ? d->descr : QString(); }
QString VehicleType::descr_completeString() const { return d ? d->description : QString(); }

QString VehicleType::message() const
{
    // A type without an accepted vehicle has no formatter, so it gives an empty text instead of a
    // zero amount.
    if (!d || !d->currency)
        return {};
    // The maximum keeps the divisor at 1 or more: a highest price of 210 over 7 days gives 30 a
    // day, and over 0 days it stays 210.
    return d->currency->format(d->highest / std::max(1, d->rentalDays));
}

QString VehicleType::descriptionTail(const QString& description)
{
    // The same rule gives the remainder the breakdowns show under the rate details.
    return RateBreakdown::descriptionRemainder(description, RateBreakdown::UnlimitedPhrase::AnyCharacterAfter);
}

RateBreakdownRows VehicleType::displayMileageDescription() const
{
    return VehicleTypeBreakdown::displayMileageDescription(*this);
}

RateBreakdownRows VehicleType::chargeDetailsForOthersItems() const
{
    return VehicleTypeBreakdown::chargeDetailsForOthersItems(*this);
}

RateBreakdownRow VehicleType::setValuesToDataMap(const QString& label, const QString& rateText,
                                                 const QString& amountText, int dotCount)
{
    return ChargeBreakdown::setValuesToDataMap(label, rateText, amountText, dotCount);
}

QString VehicleType::upperCase(const QString& text)
{
    return ChargeBreakdown::upperCase(text);
}

bool VehicleType::endsWith(const QString& text, const QString& ending)
{
    return ChargeBreakdown::endsWith(text, ending);
}
