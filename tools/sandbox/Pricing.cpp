/*
 * Prices a vehicle rental and holds the checks and text forms that go with it. priceRental works
 * in a fixed order: rate, base charge, included extras, chosen extras, fees, then taxes, where
 * later steps read the results of earlier ones. checkRental and checkPromotion report a refusal as
 * a message with a code, and priceRental relies on the pick-up location that checkRental tests
 * for. Amounts are rounded to cents line by line, so that sums agree with the lines shown.
 */
#include "Pricing.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Rounds to cents, with halves going away from zero: 2.346 becomes 234.6, then 235, then 2.35.
double round2(double v) { return std::round(v * 100.0) / 100.0; }

// One tax line of a region. A percent above zero decides the amount; otherwise unitCharge is used,
// so a row that filled in both would lose its unit charge.
struct Tax {
    const char* code;
    const char* descr;
    double percent;
    double unitCharge;
    // "Day" multiplies the unit charge by the rental days; other texts count as one unit.
    const char* unit;
};

struct RegionTaxes {
    const char* country;
    const char* state;
    QList<Tax> taxes;
};

// Taxes by state or province; percentages apply to the rate, the fees and the extras.
const QList<RegionTaxes>& regionTaxes()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid.
    static const QList<RegionTaxes> table = {
        {"US", "GA", {{"STX", "STATE SALES TAX", 8.9, 0, "PerRental"}}},
        {"US", "MA", {{"STX", "STATE SALES TAX", 6.25, 0, "PerRental"}, {"CCS", "CONVENTION CENTER SURCHARGE", 0, 10.00, "PerRental"}}},
        {"US", "MD", {{"STX", "STATE SALES TAX", 11.5, 0, "PerRental"}}},
        {"US", "NC", {{"STX", "STATE SALES TAX", 8.0, 0, "PerRental"}}},
        {"US", "VA", {{"STX", "STATE SALES TAX", 10.0, 0, "PerRental"}}},
        {"US", "CO", {{"STX", "STATE SALES TAX", 8.81, 0, "PerRental"}, {"RSF", "COLORADO ROAD SAFETY FEE", 0, 2.00, "Day"}}},
        {"US", "TX", {{"STX", "STATE SALES TAX", 10.0, 0, "PerRental"}}},
        {"US", "MI", {{"STX", "STATE SALES TAX", 6.0, 0, "PerRental"}}},
        {"US", "NJ", {{"STX", "STATE SALES TAX", 6.625, 0, "PerRental"}, {"DSF", "DOMESTIC SECURITY FEE", 0, 5.00, "Day"}}},
        {"US", "NY", {{"STX", "STATE SALES TAX", 11.875, 0, "PerRental"}}},
        {"US", "NV", {{"STX", "STATE SALES TAX", 8.375, 0, "PerRental"}, {"GSF", "GOVERNMENTAL SERVICES FEE", 10.0, 0, "PerRental"}}},
        {"US", "CA", {{"STX", "STATE SALES TAX", 7.75, 0, "PerRental"}, {"TCA", "TOURISM COMMISSION ASSESSMENT", 3.5, 0, "PerRental"}}},
        {"US", "MN", {{"STX", "STATE SALES TAX", 9.0, 0, "PerRental"}}},
        {"US", "IL", {{"STX", "STATE SALES TAX", 10.25, 0, "PerRental"}, {"CRT", "CITY RENTAL TAX", 0, 2.75, "Day"}}},
        {"US", "PA", {{"STX", "STATE SALES TAX", 6.0, 0, "PerRental"}, {"PRT", "PA RENTAL TAX", 0, 2.00, "Day"}}},
        {"US", "AZ", {{"STX", "STATE SALES TAX", 8.6, 0, "PerRental"}}},
        {"US", "WA", {{"STX", "STATE SALES TAX", 10.2, 0, "PerRental"}}},
        {"US", "OR", {{"STX", "STATE SALES TAX", 0, 0, "PerRental"}}},
        {"US", "UT", {{"STX", "STATE SALES TAX", 9.25, 0, "PerRental"}}},
        {"US", "MO", {{"STX", "STATE SALES TAX", 8.7, 0, "PerRental"}}},
        {"US", "TN", {{"STX", "STATE SALES TAX", 9.25, 0, "PerRental"}}},
        {"US", "LA", {{"STX", "STATE SALES TAX", 9.45, 0, "PerRental"}}},
        {"US", "HI", {{"STX", "GENERAL EXCISE TAX", 4.712, 0, "PerRental"}, {"HRS", "HAWAII RENTAL VEHICLE SURCHARGE", 0, 5.00, "Day"}}},
        {"US", "AK", {{"ART", "RENTAL VEHICLE TAX", 10.0, 0, "PerRental"}}},
        {"US", "FL", {{"STX", "STATE SALES TAX", 6.5, 0, "PerRental"}, {"FLS", "FLORIDA SURCHARGE", 0, 2.00, "Day"}}},
        {"CA", "ON", {{"HST", "HST", 13.0, 0, "PerRental"}}},
        {"CA", "BC", {{"GST", "GST", 5.0, 0, "PerRental"}, {"PST", "PST", 7.0, 0, "PerRental"}, {"PVR", "PASSENGER VEHICLE RENTAL TAX", 0, 1.50, "Day"}}},
        {"CA", "QC", {{"GST", "GST", 5.0, 0, "PerRental"}, {"QST", "QST", 9.975, 0, "PerRental"}}},
        {"CA", "AB", {{"GST", "GST", 5.0, 0, "PerRental"}}},
        {"CA", "NS", {{"HST", "HST", 15.0, 0, "PerRental"}}},
        {"CA", "MB", {{"GST", "GST", 5.0, 0, "PerRental"}, {"RST", "RETAIL SALES TAX", 7.0, 0, "PerRental"}}},
    };
    return table;
}

QList<Tax> taxesFor(const Location& l)
{
    for (const RegionTaxes& r : regionTaxes())
        if (l.country == QLatin1String(r.country) && l.state == QLatin1String(r.state))
            return r.taxes;
    // A region the table lacks gets a single 7 percent line, so the tax step of priceRental has at
    // least one line to add.
    return {{"STX", "STATE SALES TAX", 7.0, 0, "PerRental"}};
}

// Multiplier for the month of the pick-up day; the return day plays no part. The sunny states
// differ in January and February only, and March has its own higher value for FL. April, May and
// November fall through to 1.0.
double seasonFactor(const Location& l, const QDate& d)
{
    const bool sunny = l.country == QLatin1String("US")
        && (l.state == QLatin1String("FL") || l.state == QLatin1String("AZ") || l.state == QLatin1String("HI")
            || l.state == QLatin1String("CA"));
    switch (d.month()) {
    case 1:
    case 2:
        return sunny ? 1.20 : 0.95;
    case 3:
        return l.state == QLatin1String("FL") ? 1.25 : 1.05;
    case 6:
    case 7:
    case 8:
        return 1.15;
    case 9:
    case 10:
        return 0.95;
    case 12:
        return 1.15;
    default:
        return 1.0;
    }
}

// Great-circle distance by the haversine formula, with latitudes and longitudes in degrees and the
// Earth's mean radius in kilometres. One degree of latitude comes to about 111.2 km.
double distanceKm(const Location& a, const Location& b)
{
    constexpr double r = 6371.0;
    const double toRad = M_PI / 180.0;
    const double dLat = (b.lat - a.lat) * toRad;
    const double dLon = (b.lon - a.lon) * toRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.lat * toRad) * std::cos(b.lat * toRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * r * std::asin(std::sqrt(h));
}

QString plural(int n, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

// Rounds up to whole 24-hour periods after taking off the grace. Three days and 29 minutes are
// 4349 minutes: (4349 - 29 + 1439) / 1440 = 3. One minute more gives 5760 / 1440 = 4. Very short
// rentals come out as 0 and are raised to one day.
int Rental::days() const
{
    const qint64 minutes = pickupAt.secsTo(returnAt) / 60;
    const qint64 periods = (minutes - 29 + 1439) / 1440;
    return int(qMax<qint64>(1, periods));
}

QString money(double amount) { return QString::number(round2(amount), 'f', 2); }

// Prints six decimals, then cuts trailing zeros and a bare point. The test for the point ends the
// loop once it is gone, which protects the zeros of whole numbers: "100.000000" shrinks to "100."
// and then "100", not "1". A tiny negative value ends as "-0" and is turned into "0".
QString plainNumber(double value)
{
    QString s = QString::number(value, 'f', 6);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Reads month, day, year, hour and minute, with optional seconds that are matched but dropped.
// Without an AM or PM marker the hour is taken on the 24-hour clock. Text that does not fit gives
// an invalid QDateTime, which checkRental then refuses.
QDateTime parseServiceDateTime(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{4})\\s+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?\\s*([AaPp][Mm])?\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const QString marker = m.captured(7).toUpper();
    if (!marker.isEmpty()) {
        // With a marker only hours 1 to 12 make sense, so "13:00 PM" is refused.
        if (hour < 1 || hour > 12)
            return {};
        // Twelve is the odd hour: 12:05 AM becomes 0:05 and 12:05 PM stays 12:05, while 1:30 PM
        // becomes 13:30.
        if (marker == QLatin1String("AM") && hour == 12)
            hour = 0;
        else if (marker == QLatin1String("PM") && hour != 12)
            hour += 12;
    }
    const QTime time(hour, minute);
    // The pattern checks digits only; impossible values such as 2/30 or 25:00 are caught here.
    if (!date.isValid() || !time.isValid())
        return {};
    // UTC has no daylight-saving jumps, so the difference between two wall-clock times is the
    // plain one that days() needs.
    return QDateTime(date, time, Qt::UTC);
}

QString formatServiceDateTime(const QDateTime& at)
{
    const QTime t = at.time();
    int h12 = t.hour() % 12;
    // Hours 0 and 12 both leave remainder 0 and are written as 12, so 00:05 prints as "12:05 AM",
    // which parseServiceDateTime reads back to the same time.
    if (h12 == 0)
        h12 = 12;
    return QStringLiteral("%1/%2/%3 %4:%5 %6")
        .arg(at.date().month())
        .arg(at.date().day(), 2, 10, QLatin1Char('0'))
        .arg(at.date().year())
        .arg(h12, 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(t.hour() < 12 ? "AM" : "PM"));
}

double PriceQuote::chargesTotal() const
{
    double sum = 0;
    for (const ChargeLine& c : charges)
        sum += c.amount;
    // The lines are in whole cents already; rounding the sum removes the small binary error that
    // adding doubles leaves.
    return round2(sum);
}

double PriceQuote::chosenTotal() const
{
    double sum = 0;
    for (const OptionLine& o : chosen)
        sum += o.amount;
    return round2(sum);
}

// The order matters: the pointers and the validity of both times are tested before the times are
// compared. The code is set to 100 up front and cleared only at the end, so each early return
// carries it.
QString checkRental(const Rental& rental, QString* code)
{
    *code = QStringLiteral("100");
    if (!rental.pickup)
        return QStringLiteral("The pick-up location is not valid.");
    if (!rental.dropoff)
        return QStringLiteral("The return location is not valid.");
    if (!rental.pickupAt.isValid())
        return QStringLiteral("The pick-up date and time are not valid.");
    if (!rental.returnAt.isValid())
        return QStringLiteral("The return date and time are not valid.");
    if (rental.returnAt <= rental.pickupAt)
        return QStringLiteral("The return date and time must be after the pick-up date and time.");
    // The grace counts here too: 60 days and 29 minutes are still 60 charged days and pass.
    if (rental.days() > 60)
        return QStringLiteral("Rentals of more than 60 days cannot be booked online. Please call us to book.");
    code->clear();
    return {};
}

// No promotion counts as no error. With one, rental.pickup must not be null, so checkRental has to
// pass first. An expired promotion gives code 201 and an unmet condition gives 202.
QString checkPromotion(const Rental& rental, QString* code)
{
    const Promotion* p = rental.promotion;
    code->clear();
    if (!p)
        return {};
    if (p->expired) {
        *code = QStringLiteral("201");
        return QStringLiteral("The promotion code %1 has expired. Visit our mobile site for current offers.").arg(p->code);
    }
    *code = QStringLiteral("202");
    // An empty state or country in the promotion means no limit of that kind.
    if (!p->state.isEmpty() && rental.pickup->state != p->state)
        return QStringLiteral("The promotion code %1 is not valid at the selected location.").arg(p->code);
    if (!p->country.isEmpty() && rental.pickup->country != p->country)
        return QStringLiteral("The promotion code %1 is not valid at the selected location.").arg(p->code);
    if (p->cityBranchesOnly && rental.pickup->airport)
        return QStringLiteral("The promotion code %1 is valid at city locations only.").arg(p->code);
    if (p->minDays > 0 && rental.days() < p->minDays)
        return QStringLiteral("The promotion code %1 requires a rental of at least %2 days.").arg(p->code).arg(p->minDays);
    if (p->weekendPickupOnly) {
        const int dow = rental.pickupAt.date().dayOfWeek();
        // Qt numbers the days from Monday as 1 to Sunday as 7, so values below 4 are Monday to
        // Wednesday.
        if (dow < 4)
            return QStringLiteral("The promotion code %1 is valid for pick-ups from Thursday to Sunday.").arg(p->code);
    }
    code->clear();
    return {};
}

// Needs a non-null pick-up and valid times. Of the promotion's terms only expiry and vehicle type
// are looked at here; place, length and weekday limits are left to checkPromotion. The caller must
// look at error before using the quote, as an unavailable extra ends the work early.
PriceQuote priceRental(const Catalog& catalog, const Rental& rental, const VehicleModel& vehicle,
                       const QStringList& chosenCodes, QString* error)
{
    error->clear();
    const Location& loc = *rental.pickup;
    PriceQuote q;
    // The quote only points at the vehicle, so the vehicle must outlive it.
    q.vehicle = &vehicle;
    q.currency = loc.currency();
    q.culture = loc.culture();
    q.days = rental.days();

    // The factors multiply. A daily rate of 40.00 with a location factor of 1, picked up in FL on
    // a Friday in March, becomes 40 * 1.25 * 1.05 = 52.50, and a promotion of 10 percent makes it
    // 47.25.
    double factor = loc.priceFactor * seasonFactor(loc, rental.pickupAt.date());
    const int dow = rental.pickupAt.date().dayOfWeek();
    if (dow == 5 || dow == 6)
        factor *= 1.05;
    if (loc.country == QLatin1String("CA"))
        factor *= 1.30;
    const Promotion* promo = rental.promotion;
    const bool promoApplies = promo && !promo->expired && promo->percentOff > 0
        && (promo->vehicleTypes.isEmpty() || promo->vehicleTypes.contains(vehicle.type));
    if (promoApplies)
        factor *= 1.0 - promo->percentOff / 100.0;
    if (rental.corporate)
        factor *= 0.90;
    // Rounded before it is multiplied by days or weeks, so the base follows from the rate that the
    // customer reads.
    q.dailyRate = round2(vehicle.dailyRate * factor);
    // A week costs five daily rates.
    q.weeklyRate = round2(q.dailyRate * 5.0);

    if (q.days < 5) {
        q.extraDays = q.days;
    } else {
        q.weeks = q.days / 7;
        q.extraDays = q.days % 7;
        // Five or six leftover days would cost as much as a week or more, so they become one. 12
        // days are 1 week and 5 days, charged as 2 weeks; 11 days stay 1 week and 4 days.
        if (q.extraDays >= 5) {
            ++q.weeks;
            q.extraDays = 0;
        }
    }
    q.base = round2(q.weeks * q.weeklyRate + q.extraDays * q.dailyRate);
    bool amountOff = false;
    if (promo && !promo->expired && promo->amountOff > 0) {
        // The discount stops at zero: 30 off a base of 25 gives 0. Only the base drops; the daily
        // and weekly rates keep the values used in the rate text.
        q.base = round2(qMax(0.0, q.base - promo->amountOff));
        amountOff = true;
    }

    const QString cur = q.currency;
    const QString mileage = vehicle.milesPerDay > 0
        ? QStringLiteral("Includes %1 miles per day, additional miles %2 0.30 each.").arg(vehicle.milesPerDay).arg(cur)
        : QStringLiteral("Unlimited mileage.");
    QStringList descr;
    if (q.weeks > 0) {
        // For 9 days at 49.95 this reads "249.75/Week 1 week" and then gains ", 49.95/Day 2 days".
        q.rateDescr = QStringLiteral("%1/Week %2").arg(money(q.weeklyRate), plural(q.weeks, "week", "weeks"));
        descr << QStringLiteral("Your rate is %1 %2 per week.").arg(cur, money(q.weeklyRate));
        if (q.extraDays > 0) {
            q.rateDescr += QStringLiteral(", %1/Day %2").arg(money(q.dailyRate), plural(q.extraDays, "day", "days"));
            descr << QStringLiteral("Extra days are %1 %2 per day.").arg(cur, money(q.dailyRate));
        }
    } else {
        q.rateDescr = QStringLiteral("%1/Day %2").arg(money(q.dailyRate), plural(q.extraDays, "day", "days"));
        descr << QStringLiteral("Your rate is %1 %2 per day.").arg(cur, money(q.dailyRate));
    }
    descr << mileage << QStringLiteral("Taxes, fees and optional items are extra.");
    if (promoApplies || amountOff)
        descr << QStringLiteral("Promotion %1 applied.").arg(promo->code);
    if (rental.corporate)
        descr << QStringLiteral("Corporate rate applied.");
    q.descr = descr.join(u' ');

    // Extras included in the rate at no charge.
    auto includeOption = [&](const QString& code) {
        const ExtraOption* o = catalog.option(code);
        // An extra the catalog does not know is left out without an error, since the customer did
        // not ask for it.
        if (!o)
            return;
        // The promotion's free extra can be the same as one added by country or vehicle, and must
        // be listed once.
        for (const OptionLine& i : q.included)
            if (i.code == o->code)
                return;
        // The amount and unit charge keep their default of 0, as the rate covers the extra.
        OptionLine line;
        line.code = o->code;
        line.descr = o->descr;
        line.unit = o->unit;
        line.quantity = o->unit == QLatin1String("Day") ? q.days : 1;
        line.included = true;
        q.included.append(line);
    };
    if (loc.country == QLatin1String("CA"))
        includeOption(QStringLiteral("LIS"));
    if (vehicle.sipp == QLatin1String("LCAR"))
        includeOption(QStringLiteral("GPS"));
    if (promo && !promo->expired && !promo->freeOption.isEmpty())
        includeOption(promo->freeOption);

    // Extras the customer chose.
    const QList<const ExtraOption*> offered = catalog.optionsAt(loc, rental.pickupAt.date().month());
    for (const QString& raw : chosenCodes) {
        const QString code = raw.trimmed();
        if (code.isEmpty())
            continue;
        // Checked before the offered list, so that asking for an extra the rate already includes
        // is neither charged nor refused, even if the location does not offer it.
        bool isIncluded = false;
        for (const OptionLine& i : q.included)
            isIncluded = isIncluded || i.code.compare(code, Qt::CaseInsensitive) == 0;
        if (isIncluded)
            continue;
        const ExtraOption* o = nullptr;
        for (const ExtraOption* candidate : offered)
            if (candidate->code.compare(code, Qt::CaseInsensitive) == 0)
                o = candidate;
        if (!o) {
            *error = QStringLiteral("The optional item %1 is not available for this rental.").arg(code);
            // The quote goes back without fees or taxes here, so its totals are not usable.
            return q;
        }
        // Compares the catalog's own code, so the same code typed twice in different case is
        // charged once.
        bool twice = false;
        for (const OptionLine& c : q.chosen)
            twice = twice || c.code == o->code;
        if (twice)
            continue;
        OptionLine line;
        line.code = o->code;
        line.descr = o->descr;
        line.unit = o->unit;
        line.unitCharge = o->price;
        line.quantity = o->unit == QLatin1String("Day") ? q.days : 1;
        // An extra at 12.00 per day for 3 days gives 36.00; one priced per rental is multiplied by
        // 1.
        line.amount = round2(o->price * line.quantity);
        q.chosen.append(line);
    }

    // Fees on the rate.
    auto add = [&](const char* code, const char* text, double amount, double percent, double unitCharge,
                   const char* kind, const char* unit) {
        // The amount arrives already multiplied by the days. The percent, unit charge and quantity
        // only describe how it came about, so a caller must keep them in step with it.
        ChargeLine c;
        c.code = QString::fromLatin1(code);
        c.descr = QString::fromLatin1(text);
        c.amount = round2(amount);
        c.percent = percent;
        c.unitCharge = unitCharge;
        c.kind = QString::fromLatin1(kind);
        c.unit = QString::fromLatin1(unit);
        c.quantity = c.unit == QLatin1String("Day") ? q.days : 1;
        q.charges.append(c);
    };
    const bool us = loc.country == QLatin1String("US");
    // Percentage fees use the base after discounts and leave out the chosen extras.
    if (loc.airport) {
        if (us)
            add("CRF", "CONCESSION RECOVERY FEE", q.base * 0.1111, 11.11, 0, "Fee", "PerRental");
        else
            add("ACF", "AIRPORT CONCESSION FEE", q.base * 0.15, 15.0, 0, "Fee", "PerRental");
        if (loc.facilityCharge > 0)
            add("CFC", "CUSTOMER FACILITY CHARGE", loc.facilityCharge * q.days, 0, loc.facilityCharge, "Fee", "Day");
    }
    if (us) {
        add("VLF", "VEHICLE LICENSE FEE", 1.25 * q.days, 0, 1.25, "Fee", "Day");
        // A waived fee still gets its line, with an amount of 0.
        const double energy = loc.zeroEnergyFee ? 0.0 : 0.95;
        add("ERF", "ENERGY RECOVERY FEE", energy, 0, energy, "Surcharge", "PerRental");
    } else {
        add("VLR", "VEHICLE LICENSING COST RECOVERY", 1.10 * q.days, 0, 1.10, "Fee", "Day");
    }
    if (rental.oneWay()) {
        // 50 plus 0.20 per kilometre, held between 50 and 500: 300 km cost 110, and the upper
        // limit is reached at 2250 km. oneWay() has made sure that both locations are set.
        const double fee = round2(qBound(50.0, 50.0 + distanceKm(*rental.pickup, *rental.dropoff) * 0.20, 500.0));
        add("OWF", "ONE WAY FEE", fee, 0, fee, "Fee", "PerRental");
    }

    // Taxes: percentages of the rate, the fees and the chosen extras; flat ones per unit.
    double taxable = q.base + q.chosenTotal();
    // Must finish before the tax loop starts adding to the same list; otherwise one tax would be
    // charged on another.
    for (const ChargeLine& c : q.charges)
        taxable += c.amount;
    for (const Tax& t : taxesFor(loc)) {
        // With 200.00 taxable in BC for 3 days, the lines are 10.00 and 14.00 by percentage and 3
        // * 1.50 = 4.50 per day. A row with neither value gives a line of 0.
        const double amount = t.percent > 0 ? taxable * t.percent / 100.0
                                            : t.unitCharge * (QLatin1String(t.unit) == QLatin1String("Day") ? q.days : 1);
        add(t.code, t.descr, amount, t.percent, t.unitCharge, "Tax", t.unit);
    }
    return q;
}

bool needsCreditCard(const Rental& rental, const PriceQuote& quote)
{
    // Any one of the three is enough. Exactly 28 days do not need a card, and a quote without a
    // vehicle is judged by the rental alone.
    return (quote.vehicle && quote.vehicle->ccRequired) || rental.days() > 28 || rental.crossBorder();
}
