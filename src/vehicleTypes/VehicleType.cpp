#include "vehicleTypes/VehicleType.h"

#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "vehicleTypes/CultureCurrency.h"

#include <algorithm>
#include <cmath>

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
    if (!d || vehicle.attribute(QStringLiteral("Type")) != d->name)
        return false;
    const XmlElement rate = vehicle.child(QStringLiteral("Rate"));
    if (!d->hasCulture) {
        d->hasCulture = true;
        d->culture = rate.attribute(QStringLiteral("Culture"));
        d->currency = CultureCurrency::formatterFor(d->culture);
    }

    // The amount in the culture's conventions; else a plain number without its first comma.
    const QString amount = rate.attribute(QStringLiteral("Amount"));
    std::optional<double> price;
    if (const double read = d->currency->parse(amount); std::isfinite(read)) {
        price = read;
    } else {
        QString plain = amount;
        const qsizetype comma = plain.indexOf(u',');
        if (comma >= 0)
            plain.remove(comma, 1);
        price = CultureCurrency::leadingNumber(plain);
    }

    if (d->vehicles.isEmpty()) {
        d->approxTotal = d->currency->currencySymbol() + rate.attribute(QStringLiteral("Total"));
        d->rateDescription = rate.attribute(QStringLiteral("RateDescr"));
        d->description = rate.attribute(QStringLiteral("Descr"));
        d->descr = descriptionTail(d->description);
    }

    // An amount that reads as no number at all leaves the price range as it was.
    if (price && std::isfinite(*price)) {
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
    if (!d || !d->currency)
        return {};
    return d->currency->format(d->highest / std::max(1, d->rentalDays));
}

QString VehicleType::descriptionTail(const QString& description)
{
    // The first "per <period>" that has a character after it, when that character is a period.
    auto periodSentenceEnds = [&](const QString& phrase) {
        const qsizetype at = description.indexOf(phrase);
        return at >= 0 && at + phrase.size() < description.size() && description.at(at + phrase.size()) == u'.';
    };
    QString tail;
    bool cut = false;
    for (const char* period : {"week", "day", "month"}) {
        const QString word = QString::fromLatin1(period);
        if (periodSentenceEnds(QStringLiteral("per ") + word)) {
            const QString ending = word + u'.';
            tail = description.mid(description.lastIndexOf(ending) + ending.size());
            cut = true;
            break;
        }
    }
    if (!cut)
        return description;
    if (tail.isEmpty() || tail == QLatin1String(" ")) {
        // "Unlimited mileage" followed by one more character, to the end of the text.
        const QString phrase = QStringLiteral("Unlimited mileage");
        const qsizetype at = description.indexOf(phrase);
        if (at >= 0 && at + phrase.size() < description.size())
            tail = description.mid(at);
    }
    return tail;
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
