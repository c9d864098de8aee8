// The functions of the rental web service and the shapes of their replies.

#include "ServiceFunctions.h"

#include "Content.h"
#include "Pricing.h"
#include "SandboxContext.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <functional>

// Answers rental service calls: callServiceFunction looks the function name up in one table,
// ignoring case, and runs the handler found there, which returns a whole reply tree. The handlers
// share the context's catalog, options and store, and a rental passes between calls through that
// store. rateShop saves a transaction and hands out rate identifiers; total, book and modify come
// back with both and resolve them through rateOf, rebuild the rental with rentalOf and price it
// again with priceRental. total also saves the chosen extras, so it has to run before book or
// modify for the same rate if they are to pick them up. Booked rentals are kept as XML, which get
// returns and modify and cancel read back. Refusals are ordinary replies with status "error".
QString ServiceCall::raw(const QString& key) const
{
    // Keys are compared exactly, letter case included, and the first of several equal keys wins.
    // An absent key gives a null string, which isEmpty treats the same as a key sent with no text.
    for (const auto& v : values)
        if (v.first == key)
            return v.second;
    return {};
}

// Trimming here means a value of blanks counts as missing wherever a handler tests isEmpty.
QString ServiceCall::value(const QString& key) const { return raw(key).trimmed(); }

namespace ServiceReply {

XmlElement ok()
{
    // An element variable refers to its node in the tree: handlers append a child first, fill it
    // afterwards, and then return just the root.
    XmlElement root = XmlElement::create(QStringLiteral("Response"));
    root.setAttribute(QStringLiteral("status"), QStringLiteral("ok"));
    return root;
}

XmlElement error(const QString& message, const QString& code)
{
    XmlElement root = XmlElement::create(QStringLiteral("Response"));
    root.setAttribute(QStringLiteral("status"), QStringLiteral("error"));
    XmlElement e = root.appendChild(QStringLiteral("error"));
    // The code attribute is left out when there is no code, while msg is written even if empty.
    if (!code.isEmpty())
        e.setAttribute(QStringLiteral("code"), code);
    e.setAttribute(QStringLiteral("msg"), message);
    return root;
}

QByteArray text(const XmlElement& root)
{
    // The declaration promises UTF-8, so the tree has to be encoded with toUtf8 and not in a local
    // encoding.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + root.toXmlString(2).toUtf8() + "\n";
}

} // namespace ServiceReply

namespace {

using ServiceReply::error;
using ServiceReply::ok;

// These wordings are constants because several handlers must answer the same situation with the
// same text; kNotFound, for one, serves rateShop, total, get, modify and cancel.
const QString kNotFound = QStringLiteral("Reservation not found");
const QString kCreditCard = QStringLiteral("Credit card information invalid or not present");
const QString kExpiredQuote = QStringLiteral("Your rate quote has expired. Please search again.");
const QString kPickupPassed = QStringLiteral("The pick-up date and time have passed. Please choose a later pick-up time.");

// Names are taken as Latin-1, which suits the plain literals passed here; values may hold any
// Unicode text.
void set(XmlElement& e, const char* name, const QString& value) { e.setAttribute(QString::fromLatin1(name), value); }

// A new last child of `parent` with the attributes in the order given.
XmlElement append(XmlElement& parent, const char* name, std::initializer_list<std::pair<const char*, QString>> attributes)
{
    XmlElement e = parent.appendChild(QString::fromLatin1(name));
    for (const auto& [key, value] : attributes)
        set(e, key, value);
    return e;
}

QString hexDigest(const QString& text)
{
    // A SHA-1 digest is 20 bytes, so the result has 40 uppercase hexadecimal digits. inetIdFor
    // compares identifiers exactly, so a change of letter case here would make rates already
    // handed out unrecognisable.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().toUpper());
}

// ---- identifiers ---------------------------------------------------------------

QString newTransactionId(SandboxContext& c)
{
    // The counter lives in the store's file, so the number moves on across restarts and two
    // transactions in the same millisecond still digest different text.
    const qint64 n = c.store.next(QStringLiteral("transaction"));
    const QString h = hexDigest(QStringLiteral("txn:%1:%2:%3").arg(c.options.seed).arg(n).arg(QDateTime::currentMSecsSinceEpoch()));
    // Cuts the first 32 of the 40 digits into groups of 8, 4, 4, 4 and 12. The groups start at 0,
    // 8, 12, 16 and 20, each where the one before ends.
    return QStringLiteral("%1-%2-%3-%4-%5").arg(h.mid(0, 8), h.mid(8, 4), h.mid(12, 4), h.mid(16, 4), h.mid(20, 12));
}

// The identifier is the vehicle code, a dash and ten digest digits, so a four-letter code gives 15
// characters. It depends on nothing but the seed, the transaction and the code, which lets
// vehicleOfInetId recompute it instead of storing it. Transactions outlive a restart, but starting
// with another seed makes the identifiers given out for them invalid.
QString inetIdFor(const SandboxContext& c, const QString& transaction, const QString& sipp)
{
    return sipp + u'-' + hexDigest(QStringLiteral("inet:%1:%2:%3").arg(c.options.seed).arg(transaction, sipp)).left(10);
}

// The vehicle a rate identifier of the transaction stands for, or null when it is not one.
const VehicleModel* vehicleOfInetId(const SandboxContext& c, const QString& transaction, const QString& inetId)
{
    // The code is read up to the first dash, so a vehicle code must not contain one. The test
    // below covers both no dash (-1) and nothing before it (0).
    const qsizetype dash = inetId.indexOf(u'-');
    if (dash <= 0)
        return nullptr;
    const QString sipp = inetId.left(dash);
    // Recomputing the whole identifier ties it to this transaction: one copied from another
    // transaction has different digits and is refused, even for the same vehicle. The comparison
    // is case-sensitive.
    if (inetIdFor(c, transaction, sipp) != inetId)
        return nullptr;
    // Callers have to expect null here too, for a code the catalog does not know.
    return c.catalog.vehicle(sipp);
}

QString newConfirmation(SandboxContext& c, const QString& country)
{
    // Different counter values can lead to the same number, so numbers are drawn until one is
    // free. Cancelled reservations stay in the store, which keeps their numbers taken as well.
    for (;;) {
        const qint64 n = c.store.next(QStringLiteral("confirmation"));
        const QByteArray h = QCryptographicHash::hash(QStringLiteral("conf:%1:%2").arg(c.options.seed).arg(n).toUtf8(),
                                                      QCryptographicHash::Sha1);
        // Packs the first eight digest bytes into one number, the first byte becoming the highest.
        // The cast to quint8 matters: a negative char would otherwise set all the upper bits.
        quint64 v = 0;
        for (int i = 0; i < 8; ++i)
            v = (v << 8) | quint8(h.at(i));
        // The remainder runs from 0 to 89999999, so the sum has exactly eight digits, 10000000 to
        // 99999999. For v = 90000005 the remainder is 5 and the number 10000005, with the country
        // text put after it.
        const QString number = QStringLiteral("%1%2").arg(10000000 + v % 90000000).arg(country);
        if (!c.store.hasReservation(number))
            return number;
    }
}

// ---- shared element builders ---------------------------------------------------

void appendLoc(XmlElement& parent, const Location& l)
{
    XmlElement e = parent.appendChild(QStringLiteral("Loc"));
    set(e, "Code", l.code);
    set(e, "Name", l.name);
    set(e, "Addr1", l.addr1);
    // The second address line and the metro, description, instruction and debit card texts are
    // left out when empty. The other attributes are written even with an empty value.
    if (!l.addr2.isEmpty())
        set(e, "Addr2", l.addr2);
    set(e, "City", l.city);
    set(e, "State", l.state);
    set(e, "StateName", l.stateName);
    set(e, "ZIP", l.zip);
    set(e, "CountryName", l.countryName());
    set(e, "Phone", l.phone);
    set(e, "Lat", QString::number(l.lat, 'f', 4));
    set(e, "Long", QString::number(l.lon, 'f', 4));
    if (!l.metro.isEmpty())
        set(e, "Metro", l.metro);
    if (!l.descr.isEmpty())
        set(e, "Descr", l.descr);
    if (!l.importantInstruction.isEmpty())
        set(e, "LocationImportantInstruction", l.importantInstruction);
    if (!l.debitCardPolicy.isEmpty())
        set(e, "DebitCardPolicyText", l.debitCardPolicy);
}

// A charge of a rate or of a total; read by position: code, description, amount, rate, -, kind.
void appendRateCharge(XmlElement& parent, const ChargeLine& c)
{
    // reservationElement writes the same charge in another order, with Percent and UnitCharge
    // ahead of Amount. The two lists cannot share one helper or be brought into line without
    // shifting the positions clients read.
    append(parent, "Charge",
           {{"Code", c.code}, {"Descr", c.descr}, {"Amount", money(c.amount)}, {"Percent", plainNumber(c.percent)},
            {"UnitCharge", money(c.unitCharge)}, {"ChargeType", c.kind}, {"UnitName", c.unit},
            {"Quantity", QString::number(c.quantity)}});
}

// An extra of a rate or of a total; read by position: code, description, amount, -, quantity.
void appendIncremental(XmlElement& parent, const OptionLine& o)
{
    // total puts the included and the chosen extras into one list, so the Included flag, taken
    // from the line itself, is what can tell them apart there.
    append(parent, "Incremental",
           {{"Code", o.code}, {"Descr", o.descr}, {"Amount", money(o.amount)}, {"UnitCharge", money(o.unitCharge)},
            {"Quantity", QString::number(o.quantity)}, {"UnitName", o.unit},
            {"Included", o.included ? QStringLiteral("true") : QStringLiteral("false")}});
}

// Shared by the rate shop and the vehicle list, so a change shows in both replies. Transmission
// and AirConditioning are the same for each vehicle and do not come from the model.
void appendVehicleAttributes(XmlElement& e, const SandboxContext&, const VehicleModel& v)
{
    set(e, "Type", v.type);
    set(e, "SIPP", v.sipp);
    set(e, "Make", v.make);
    set(e, "Model", v.model);
    set(e, "PsgCount", QString::number(v.passengers));
    set(e, "LuggCount", QString::number(v.bags));
    set(e, "Image", QStringLiteral("/images/vehicles/%1.png").arg(v.image));
    set(e, "Transmission", QStringLiteral("Automatic"));
    set(e, "AirConditioning", QStringLiteral("true"));
}

void appendOptionItem(XmlElement& parent, const ExtraOption& o, const QString& currency)
{
    // Amount is the price listed for the option, with no rental length applied. The option itself
    // is not asked for a currency; the callers pass that of the location.
    append(parent, "Item",
           {{"Code", o.code}, {"Type", o.type}, {"Category", o.category}, {"Descr", o.descr}, {"Amount", money(o.price)},
            {"Currency", currency}, {"UnitName", o.unit}});
}

// ---- rentals --------------------------------------------------------------------

struct RentalRequest {
    // Its pointers lead to catalog entries. Use them once errorMessage is known to be empty, since
    // after a refusal the location may be unset.
    Rental rental;
    // Empty means the rental was accepted; the handlers test this and nothing else.
    QString errorMessage;
    QString errorCode;
};

// The rental named by a call's values, each missing one taken from the transaction.
RentalRequest rentalOf(const ServiceCall& call, const SandboxContext& c, const QuoteRecord* quote, bool checkPromo)
{
    RentalRequest r;
    // A value in the call wins over the transaction's, and a blank one counts as missing. Without
    // a transaction the fallbacks are empty, so the call has to bring everything itself.
    auto pick = [&](const char* key, const QString& fallback) {
        const QString v = call.value(QString::fromLatin1(key));
        return v.isEmpty() ? fallback : v;
    };
    // The pick-up location is tested first because a missing return location is replaced by it
    // further down.
    const QString pickupCode = pick("pickup_loc", quote ? quote->pickupLoc : QString());
    if (pickupCode.isEmpty()) {
        r.errorMessage = QStringLiteral("The pick-up location is required.");
        r.errorCode = QStringLiteral("100");
        return r;
    }
    const QString returnCode = pick("return_loc", quote ? quote->returnLoc : QString());
    r.rental.pickup = c.catalog.location(pickupCode);
    // No return location means the car comes back to where it was picked up. A code that was given
    // is looked up instead, so an unknown one does not quietly turn into the pick-up location.
    r.rental.dropoff = returnCode.isEmpty() ? r.rental.pickup : c.catalog.location(returnCode);
    r.rental.pickupAt = parseServiceDateTime(pick("pickup_datetime", quote ? quote->pickupAt : QString()));
    r.rental.returnAt = parseServiceDateTime(pick("return_datetime", quote ? quote->returnAt : QString()));
    // Unlike places and times, the promotion code and the CD number come from the transaction
    // alone once there is one; values for them in the call are ignored. That keeps a later step on
    // the discount terms of the rate shop.
    const QString promo = quote ? quote->promoCode : call.value(QStringLiteral("promo_code"));
    // Any non-empty number makes the rental corporate; the number itself is not looked up here.
    r.rental.corporate = !(quote ? quote->cdNumber : call.value(QStringLiteral("cd_number"))).isEmpty();
    // Runs before the promotion is looked at, so an error in places or times is reported ahead of
    // a bad code. Handlers dereference pickup and dropoff as soon as the message is empty, so they
    // depend on this check to report an unknown location.
    r.errorMessage = checkRental(r.rental, &r.errorCode);
    if (!r.errorMessage.isEmpty())
        return r;
    // An unknown code is refused whatever checkPromo says; the flag decides just whether the
    // promotion is also tested against this rental. That test comes last because it needs the
    // finished rental.
    if (!promo.isEmpty()) {
        r.rental.promotion = c.catalog.promotion(promo);
        if (!r.rental.promotion) {
            r.errorMessage = QStringLiteral("The promotion code %1 is not valid.").arg(promo);
            r.errorCode = QStringLiteral("202");
            return r;
        }
        if (checkPromo)
            r.errorMessage = checkPromotion(r.rental, &r.errorCode);
    }
    return r;
}

// A rental service takes no rental whose pick-up time has passed: the rate shop and the
// booking refuse it with the invalid-rental-terms error.
bool refusePastPickup(RentalRequest& r)
{
    // The clock is read once, so the date and the time cannot fall on different sides of midnight.
    const QDateTime now = QDateTime::currentDateTime();
    // Seconds are dropped because a pick-up in the current minute is still allowed. At 10:30:45
    // the limit is 10:30:00, so a pick-up at 10:30 passes and one at 10:29 is refused.
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    if (r.rental.pickupAt >= minute)
        return false;
    r.errorMessage = kPickupPassed;
    r.errorCode = QStringLiteral("100");
    return true;
}

// Outer blanks and letter case are ignored, while blanks inside the name count: " smith " equals
// "Smith", but "De Witt" does not equal "DeWitt".
bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// A reservation that is booked and not cancelled, by confirmation number and last name.
std::optional<ReservationRecord> liveReservation(const SandboxContext& c, const QString& confirmation, const QString& lastName)
{
    if (confirmation.isEmpty())
        return std::nullopt;
    auto r = c.store.reservation(confirmation);
    // Unknown number, cancelled reservation and wrong name all end in the same empty result, so
    // the caller's reply does not tell which one it was. A reservation with status "Modified" is
    // still live.
    if (!r || r->status == QLatin1String("Cancelled") || !sameName(r->lastName, lastName))
        return std::nullopt;
    return r;
}

// book fills this from the call, modify from the call with the old reservation as fallback. Both
// pass it through checkDriver before a reservation is built from it.
struct Driver {
    QString firstName, lastName, email, phone, airline, flight, profile;
};

// Builds the element that is stored and that get later returns unchanged. modify reads FName,
// LName, Email, Phone, AirlineCode, FlightNumber, ProfileNumber and the item codes back from it,
// so renaming one of these loses data of reservations already in the file. The rental needs both
// locations and the quote a vehicle, as none of them is tested for null here.
XmlElement reservationElement(const QString& confirmation, const QString& status, const Driver& d, const Rental& rental,
                              const PriceQuote& q, const QString& promo, const QString& cd)
{
    XmlElement r = XmlElement::create(QStringLiteral("Reservation"));
    const VehicleModel& v = *q.vehicle;
    set(r, "ConfirmationNumber", confirmation);
    set(r, "Status", status);
    set(r, "FName", d.firstName);
    set(r, "LName", d.lastName);
    set(r, "Email", d.email);
    set(r, "Phone", d.phone);
    set(r, "PkupLoc", rental.pickup->code);
    set(r, "PkupDate", formatServiceDateTime(rental.pickupAt));
    set(r, "RetLoc", rental.dropoff->code);
    set(r, "RetDate", formatServiceDateTime(rental.returnAt));
    set(r, "CarType", v.sipp);
    set(r, "CarDesc", v.make + u' ' + v.model);
    set(r, "Make", v.make);
    set(r, "Model", v.model);
    set(r, "RateDescr", q.rateDescr);
    set(r, "RateText", q.descr);
    set(r, "Currency", q.currency);
    set(r, "Culture", q.culture);
    // The total quoted for the booking, the chosen extras included, as "total" answered it.
    set(r, "Amount", money(q.estimatedTotal()));
    set(r, "TotalOptionalCharge", money(q.chosenTotal()));
    set(r, "PromoCode", promo);
    set(r, "CDNumber", cd);
    set(r, "ProfileNumber", d.profile);
    set(r, "AirlineCode", d.airline);
    set(r, "FlightNumber", d.flight);
    // Stored charges are read by position: code, description, rate, -, kind, amount.
    XmlElement charges = r.appendChild(QStringLiteral("Charges"));
    for (const ChargeLine& c : q.charges)
        append(charges, "Charge",
               {{"Code", c.code}, {"Descr", c.descr}, {"Percent", plainNumber(c.percent)}, {"UnitCharge", money(c.unitCharge)},
                {"ChargeType", c.kind}, {"Amount", money(c.amount)}, {"UnitName", c.unit},
                {"Quantity", QString::number(c.quantity)}});
    // The chosen extras, read by position: -, description, amount, quantity.
    XmlElement items = r.appendChild(QStringLiteral("Incrementals"));
    // Extras included in the rate are not listed here, just the ones chosen. modify takes the Code
    // of these items to carry the extras over to a new rate.
    for (const OptionLine& o : q.chosen)
        append(items, "Item",
               {{"Code", o.code}, {"Descr", o.descr}, {"Amount", money(o.amount)}, {"Quantity", QString::number(o.quantity)},
                {"UnitName", o.unit}, {"UnitCharge", money(o.unitCharge)}});
    return r;
}

// Common answer of book, modify and cancel. The values are the text of child elements here,
// whereas the stored Reservation element holds its values in attributes.
XmlElement confirmationReply(const QString& confirmation, const QString& lastName, const QString& status)
{
    XmlElement root = ok();
    XmlElement r = root.appendChild(QStringLiteral("Reservation"));
    r.appendChild(QStringLiteral("ConfirmationNumber")).setText(confirmation);
    r.appendChild(QStringLiteral("LastName")).setText(lastName);
    r.appendChild(QStringLiteral("Status")).setText(status);
    return root;
}

// ---- the functions ----------------------------------------------------------------

XmlElement getMobileAppVersion(const ServiceCall&, SandboxContext& c)
{
    XmlElement root = ok();
    set(root, "Version", c.options.appVersion);
    return root;
}

XmlElement locations(const ServiceCall&, SandboxContext& c)
{
    XmlElement root = ok();
    XmlElement locs = root.appendChild(QStringLiteral("Locs"));
    // The whole catalog is sent in its own order; no value of the call narrows it.
    for (const Location& l : c.catalog.locations)
        appendLoc(locs, l);
    return root;
}

XmlElement siteCoreTerm(const ServiceCall& call, SandboxContext& c)
{
    const QString guid = call.value(QStringLiteral("guid"));
    const std::optional<ContentTerm> term = Content::term(c, guid);
    // The message repeats the identifier as it was asked for, while a successful reply carries the
    // one held by the term.
    if (!term)
        return error(QStringLiteral("The content item %1 was not found.").arg(guid), QStringLiteral("404"));
    XmlElement root = ok();
    XmlElement e = root.appendChild(QStringLiteral("SiteCoreTerm"));
    set(e, "Guid", term->guid);
    set(e, "Name", term->name);
    set(e, "Description", term->description);
    return root;
}

XmlElement countryData(const ServiceCall& call, SandboxContext& c)
{
    const QString code = call.value(QStringLiteral("country_code"));
    const QList<CountryRecord> all = Content::countries(c);
    XmlElement root = ok();
    XmlElement list = root.appendChild(QStringLiteral("CountryData")).appendChild(QStringLiteral("Countries"));
    int n = 0;
    for (const CountryRecord& r : all) {
        // An empty country code selects all countries; otherwise the code must match as a whole,
        // ignoring letter case.
        if (!code.isEmpty() && r.code.compare(code, Qt::CaseInsensitive) != 0)
            continue;
        // Read by position: the code is the second attribute, the opt-in label the sixth.
        append(list, "Country",
               {{"Name", r.name}, {"Code", r.code}, {"Culture", r.culture}, {"Currency", r.currency},
                {"DialCode", r.dialCode}, {"EmailOptInText", r.optInText}, {"PrivacyPolicy", r.privacyPolicy},
                {"PolicyPath", r.policyPath}});
        ++n;
    }
    // The reply built so far is dropped when nothing matched, so a client gets an error and not an
    // empty list.
    if (n == 0)
        return error(QStringLiteral("The country %1 was not found.").arg(code), QStringLiteral("404"));
    return root;
}

XmlElement rateShop(const ServiceCall& call, SandboxContext& c)
{
    // No transaction exists yet, hence the null: places, times and codes all have to come from the
    // call.
    RentalRequest req = rentalOf(call, c, nullptr, true);
    // The order of the two tests matters. refusePastPickup needs an accepted rental and, when it
    // refuses, fills in the message and code that the next line sends.
    if (!req.errorMessage.isEmpty() || refusePastPickup(req))
        return error(req.errorMessage, req.errorCode);
    const Rental& rental = req.rental;

    const QString confirmation = call.value(QStringLiteral("confirmation_number"));
    // The number is optional. When one is given, the rate shop is for changing that reservation,
    // which must be live and belong to the last name sent.
    if (!confirmation.isEmpty() && !liveReservation(c, confirmation, call.value(QStringLiteral("last_name"))))
        return error(kNotFound, QStringLiteral("404"));

    const QString carType = call.value(QStringLiteral("car_type"));
    QList<const VehicleModel*> fleet = c.catalog.fleetAt(*rental.pickup);
    // An empty car type and "*" both ask for the whole fleet of the pick-up location. Any other
    // value leaves the vehicles with that code, and none left is an error.
    if (!carType.isEmpty() && carType != QLatin1String("*")) {
        fleet.removeIf([&](const VehicleModel* v) { return v->sipp.compare(carType, Qt::CaseInsensitive) != 0; });
        if (fleet.isEmpty())
            return error(QStringLiteral("The car type %1 is not available at this location.").arg(carType), QStringLiteral("100"));
    }

    // The transaction is saved before the reply is built because the identifiers in the reply are
    // of use only if later calls can find it. Refused requests return earlier and use up no
    // transaction number.
    QuoteRecord quote;
    quote.transactionId = newTransactionId(c);
    // Codes are copied from the catalog entries and not from the call, so the transaction holds
    // the catalog's own spelling.
    quote.pickupLoc = rental.pickup->code;
    quote.returnLoc = rental.dropoff->code;
    // rentalOf and selectCar read these texts back with parseServiceDateTime, so the format
    // written here has to be one it accepts.
    quote.pickupAt = formatServiceDateTime(rental.pickupAt);
    quote.returnAt = formatServiceDateTime(rental.returnAt);
    quote.promoCode = rental.promotion ? rental.promotion->code : QString();
    quote.cdNumber = call.value(QStringLiteral("cd_number"));
    quote.profileNumber = call.value(QStringLiteral("profile_number"));
    quote.confirmation = confirmation;
    if (!c.store.saveQuote(quote))
        return error(QStringLiteral("The rates cannot be shown right now. Please try again."), QStringLiteral("500"));

    XmlElement root = ok();
    XmlElement vehicles = root.appendChild(QStringLiteral("Vehicles"));
    int index = 0;
    for (const VehicleModel* v : fleet) {
        QString priceError;
        // The empty list means no extras are chosen, so these prices are for the rate alone. The
        // customer's extras enter the price in total.
        const PriceQuote q = priceRental(c.catalog, rental, *v, {}, &priceError);
        XmlElement ve = vehicles.appendChild(QStringLiteral("Vehicle"));
        appendVehicleAttributes(ve, c, *v);
        XmlElement rate = ve.appendChild(QStringLiteral("Rate"));
        set(rate, "Amount", money(q.base));
        set(rate, "Currency", q.currency);
        set(rate, "Culture", q.culture);
        set(rate, "Descr", q.descr);
        set(rate, "RateDescr", q.rateDescr);
        set(rate, "Total", money(q.total()));
        set(rate, "InetID", inetIdFor(c, quote.transactionId, v->sipp));
        set(rate, "TransactionID", quote.transactionId);
        set(rate, "CCRequired", v->ccRequired ? QStringLiteral("true") : QStringLiteral("false"));
        set(rate, "Href", QStringLiteral("/rates/%1/%2").arg(quote.transactionId, v->sipp));
        set(rate, "QuoteIndex", QStringLiteral("0"));
        set(rate, "VehicleIndex", QString::number(index++));
        set(rate, "Vto", QStringLiteral("PAYLATER"));
        XmlElement charges = rate.appendChild(QStringLiteral("Charges"));
        for (const ChargeLine& ch : q.charges)
            appendRateCharge(charges, ch);
        XmlElement incl = rate.appendChild(QStringLiteral("Incrementals"));
        for (const OptionLine& o : q.included)
            appendIncremental(incl, o);
    }
    return root;
}

XmlElement options(const ServiceCall& call, SandboxContext& c)
{
    const Location* loc = c.catalog.location(call.value(QStringLiteral("pickup_loc")));
    if (!loc)
        return error(QStringLiteral("The pick-up location is not valid."), QStringLiteral("100"));
    // The date is needed for its month, which together with the location decides which extras are
    // offered.
    const QDateTime at = parseServiceDateTime(call.value(QStringLiteral("pickup_datetime")));
    if (!at.isValid())
        return error(QStringLiteral("The pick-up date and time are not valid."), QStringLiteral("100"));
    const QString carType = call.value(QStringLiteral("car_type"));
    if (!carType.isEmpty()) {
        // The car type is checked but does not change the list of extras. contains compares
        // pointers, so it relies on the catalog giving out the same object for a vehicle from both
        // lookups.
        const VehicleModel* v = c.catalog.vehicle(carType);
        if (!v || !c.catalog.fleetAt(*loc).contains(v))
            return error(QStringLiteral("The car type %1 is not available at this location.").arg(carType), QStringLiteral("100"));
    }
    XmlElement root = ok();
    XmlElement list = root.appendChild(QStringLiteral("Options"));
    for (const ExtraOption* o : c.catalog.optionsAt(*loc, at.date().month()))
        appendOptionItem(list, *o, loc->currency());
    return root;
}

XmlElement incrementalDetails(const ServiceCall& call, SandboxContext& c)
{
    const QString code = call.value(QStringLiteral("incremental_code"));
    const ExtraOption* o = c.catalog.option(code);
    if (!o)
        return error(QStringLiteral("The optional item %1 was not found.").arg(code), QStringLiteral("404"));
    XmlElement root = ok();
    // Type is the option's detailType here, not the type that appendOptionItem writes under the
    // same attribute name.
    XmlElement e = root.appendChild(QStringLiteral("Incrementals")).appendChild(QStringLiteral("Incremental"));
    set(e, "Code", o->code);
    set(e, "Type", o->detailType);
    set(e, "Descr", o->descr);
    set(e, "Information", o->information);
    return root;
}

// The transaction and the vehicle of its rate that "total", "book" and "modify" name.
struct RateRef {
    // Empty when the transaction is unknown, so read it after testing errorMessage.
    std::optional<QuoteRecord> quote;
    // Points to a catalog entry. It stays set when just the car type did not match, so a vehicle
    // alone does not mean the reference is good.
    const VehicleModel* vehicle = nullptr;
    QString inetId;
    QString errorMessage;
};

RateRef rateOf(const ServiceCall& call, const SandboxContext& c)
{
    RateRef r;
    r.quote = c.store.quote(call.value(QStringLiteral("transactionid")));
    r.inetId = call.value(QStringLiteral("inetid"));
    if (!r.quote) {
        r.errorMessage = kExpiredQuote;
        return r;
    }
    // The digest is computed with the identifier from the stored transaction, the text rateShop
    // used when it made the rate identifier.
    r.vehicle = vehicleOfInetId(c, r.quote->transactionId, r.inetId);
    if (!r.vehicle) {
        r.errorMessage = QStringLiteral("The selected rate is not valid. Please search again.");
        return r;
    }
    // The car type is optional, as the rate identifier already names the vehicle; if sent, it has
    // to agree with it.
    const QString carType = call.value(QStringLiteral("car_type"));
    if (!carType.isEmpty() && carType.compare(r.vehicle->sipp, Qt::CaseInsensitive) != 0)
        r.errorMessage = QStringLiteral("The car type %1 does not match the selected rate.").arg(carType);
    return r;
}

QStringList splitCodes(const QString& text)
{
    QStringList out;
    // SkipEmptyParts drops the nothing between two commas, and the trimmed test drops parts of
    // blanks. The text "A, ,B," gives "A" and "B"; a code named twice stays twice.
    for (const QString& s : text.split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            out.append(s.trimmed());
    return out;
}

QStringList codesOf(const QList<OptionLine>& lines)
{
    // Just the codes are kept, in line order; amounts are worked out again by whoever prices with
    // them.
    QStringList out;
    for (const OptionLine& o : lines)
        out.append(o.code);
    return out;
}

XmlElement total(const ServiceCall& call, SandboxContext& c)
{
    const RateRef ref = rateOf(call, c);
    if (!ref.errorMessage.isEmpty())
        return error(ref.errorMessage, QStringLiteral("410"));
    const QString confirmation = call.value(QStringLiteral("confirmation_number"));
    // The number is optional; when sent, it must name a reservation that has not been cancelled.
    if (!confirmation.isEmpty()) {
        const auto r = c.store.reservation(confirmation);
        if (!r || r->status == QLatin1String("Cancelled"))
            return error(kNotFound, QStringLiteral("404"));
    }
    // Places and times sent with this call replace those of the transaction for this price, but
    // they are not saved to it. book and modify start again from what the rate shop stored.
    RentalRequest req = rentalOf(call, c, &*ref.quote, true);
    if (!req.errorMessage.isEmpty())
        return error(req.errorMessage, req.errorCode);
    // Equipment and coverages arrive as two comma-separated lists and are priced as one, equipment
    // first. The raw text will do because splitCodes trims each code.
    const QStringList chosen = splitCodes(call.raw(QStringLiteral("equipment"))) + splitCodes(call.raw(QStringLiteral("coverages")));
    QString priceError;
    const PriceQuote q = priceRental(c.catalog, req.rental, *ref.vehicle, chosen, &priceError);
    if (!priceError.isEmpty())
        return error(priceError, QStringLiteral("400"));
    // Saved after pricing has succeeded, so a refused total leaves the earlier choice in place.
    // The rate identifier goes with the codes because the choice counts for that rate alone. The
    // codes come from the priced lines, not from the text of the call.
    c.store.setQuoteOptions(ref.quote->transactionId, ref.inetId, codesOf(q.chosen));

    XmlElement root = ok();
    XmlElement rate = root.appendChild(QStringLiteral("TotalCharges")).appendChild(QStringLiteral("Rate"));
    set(rate, "Amount", money(q.base));
    set(rate, "Currency", q.currency);
    set(rate, "Culture", q.culture);
    set(rate, "RateDescr", q.rateDescr);
    set(rate, "Descr", q.descr);
    set(rate, "Total", money(q.total()));
    set(rate, "OptionalTotal", money(q.chosenTotal()));
    set(rate, "EstimatedTotal", money(q.estimatedTotal()));
    set(rate, "InetID", ref.inetId);
    set(rate, "TransactionID", ref.quote->transactionId);
    XmlElement charges = rate.appendChild(QStringLiteral("Charges"));
    for (const ChargeLine& ch : q.charges)
        appendRateCharge(charges, ch);
    XmlElement incl = rate.appendChild(QStringLiteral("Incrementals"));
    // Included extras come first and chosen ones follow in the same list, whereas OptionalTotal
    // covers the chosen ones.
    for (const OptionLine& o : q.included)
        appendIncremental(incl, o);
    for (const OptionLine& o : q.chosen)
        appendIncremental(incl, o);
    return root;
}

// Returns the first problem found, in the order of the tests, or an empty string when the driver
// is acceptable.
QString checkDriver(const Driver& d)
{
    if (d.firstName.isEmpty())
        return QStringLiteral("First name is required.");
    if (d.lastName.isEmpty())
        return QStringLiteral("Last name is required.");
    if (d.email.isEmpty())
        return QStringLiteral("E-mail address is required.");
    const qsizetype at = d.email.indexOf(u'@');
    if (at <= 0 || d.email.indexOf(u'.', at) < 0 || d.email.contains(u' '))
        return QStringLiteral("The e-mail address is not valid.");
    if (d.phone.isEmpty())
        return QStringLiteral("Phone number is required.");
    return {};
}

XmlElement book(const ServiceCall& call, SandboxContext& c)
{
    // The checks run from rate to driver, rental, price and card, and the first that fails decides
    // the reply. Nothing is written until all have passed.
    const RateRef ref = rateOf(call, c);
    if (!ref.errorMessage.isEmpty())
        return error(ref.errorMessage, QStringLiteral("410"));
    Driver d;
    d.firstName = call.value(QStringLiteral("first_name"));
    d.lastName = call.value(QStringLiteral("last_name"));
    d.email = call.value(QStringLiteral("email"));
    d.phone = call.value(QStringLiteral("phone"));
    d.airline = call.value(QStringLiteral("airline_code"));
    d.flight = call.value(QStringLiteral("flight_number"));
    d.profile = call.value(QStringLiteral("profile_number"));
    // A profile number in the call wins; otherwise the one given at the rate shop is used.
    if (d.profile.isEmpty())
        d.profile = ref.quote->profileNumber;
    const QString driverError = checkDriver(d);
    if (!driverError.isEmpty())
        return error(driverError, QStringLiteral("400"));
    RentalRequest req = rentalOf(call, c, &*ref.quote, true);
    if (!req.errorMessage.isEmpty() || refusePastPickup(req))
        return error(req.errorMessage, req.errorCode);
    // The call itself brings no extras; they come from the last total, and just when that was for
    // the same rate. After a total for one vehicle, booking another vehicle of the transaction is
    // priced without extras.
    const QStringList chosen = ref.quote->optionsInetId == ref.inetId ? ref.quote->options : QStringList();
    QString priceError;
    const PriceQuote q = priceRental(c.catalog, req.rental, *ref.vehicle, chosen, &priceError);
    if (!priceError.isEmpty())
        return error(priceError, QStringLiteral("400"));
    // Comes after pricing because the decision takes the finished quote as well as the rental.
    if (needsCreditCard(req.rental, q))
        return error(kCreditCard, QStringLiteral("300"));

    // Drawn after the last check, so a refused booking uses up no confirmation number.
    const QString confirmation = newConfirmation(c, req.rental.pickup->country);
    const XmlElement r = reservationElement(confirmation, QStringLiteral("Confirmed"), d, req.rental, q,
                                            ref.quote->promoCode, ref.quote->cdNumber);
    // Last name and status are stored twice, in the record and inside the XML. liveReservation
    // tests the record while get returns the XML, so both have to be written with the same values.
    if (!c.store.saveReservation({confirmation, d.lastName, QStringLiteral("Confirmed"), r.toXmlString(2)}))
        return error(QStringLiteral("The reservation cannot be made right now. Please try again."), QStringLiteral("500"));
    return confirmationReply(confirmation, d.lastName, QStringLiteral("Confirmed"));
}

XmlElement optInOut(const ServiceCall& call, SandboxContext& c)
{
    const QString action = call.value(QStringLiteral("action"));
    const QString email = call.value(QStringLiteral("email"));
    // Both words are accepted in any letter case, and the reply and the store get the action as
    // the caller spelled it.
    if (action.compare(QLatin1String("Subscribe"), Qt::CaseInsensitive) != 0
        && action.compare(QLatin1String("Unsubscribe"), Qt::CaseInsensitive) != 0)
        return error(QStringLiteral("The action must be Subscribe or Unsubscribe."), QStringLiteral("400"));
    if (email.isEmpty() || !email.contains(u'@'))
        return error(QStringLiteral("The e-mail address is not valid."), QStringLiteral("400"));
    // addOptIn takes a plain list, so a field is known by its position alone: add or move one here
    // and the store's reading must change with it. The last name's key is "lastname" in this call,
    // not "last_name" as in the booking functions.
    c.store.addOptIn({action, email, call.value(QStringLiteral("first_name")), call.value(QStringLiteral("lastname")),
                      call.value(QStringLiteral("phone")), call.value(QStringLiteral("profile_number")),
                      call.value(QStringLiteral("segment")), call.value(QStringLiteral("culture")),
                      call.value(QStringLiteral("system")), call.value(QStringLiteral("source"))});
    XmlElement root = ok();
    XmlElement e = root.appendChild(QStringLiteral("OptInOut"));
    set(e, "Email", email);
    set(e, "Action", action);
    set(e, "Segment", call.value(QStringLiteral("segment")));
    return root;
}

XmlElement getReservation(const ServiceCall& call, SandboxContext& c)
{
    const auto r = liveReservation(c, call.value(QStringLiteral("confirmation_number")), call.value(QStringLiteral("last_name")));
    if (!r)
        return error(kNotFound, QStringLiteral("404"));
    XmlElement root = ok();
    // The stored text is parsed again so that it joins the reply as an element and not as escaped
    // text. A record that cannot be parsed raises XmlParseError, which callServiceFunction turns
    // into an error reply.
    root.appendChild(XmlElement::parse(r->xml));
    return root;
}

XmlElement modify(const ServiceCall& call, SandboxContext& c)
{
    const QString confirmation = call.value(QStringLiteral("confirmation_number"));
    // The last name in the call serves to find the reservation, so it has to match the stored one
    // before anything else is considered.
    const auto stored = liveReservation(c, confirmation, call.value(QStringLiteral("last_name")));
    if (!stored)
        return error(kNotFound, QStringLiteral("404"));
    const RateRef ref = rateOf(call, c);
    if (!ref.errorMessage.isEmpty())
        return error(ref.errorMessage, QStringLiteral("410"));
    const XmlElement old = XmlElement::parse(stored->xml);

    Driver d;
    // A missing or blank value keeps what the reservation had, so a field such as the flight
    // number can be replaced but not emptied through this call.
    auto pick = [&](const char* key, const char* attribute) {
        const QString v = call.value(QString::fromLatin1(key));
        return v.isEmpty() ? old.attribute(QString::fromLatin1(attribute)) : v;
    };
    d.firstName = pick("first_name", "FName");
    // As the name already matched the stored one, this can change its letter case but not the name
    // itself.
    d.lastName = pick("last_name", "LName");
    d.email = pick("email", "Email");
    d.phone = pick("phone", "Phone");
    d.airline = pick("airline_code", "AirlineCode");
    d.flight = pick("flight_number", "FlightNumber");
    // The profile number follows the transaction, then the old reservation; one sent with this
    // call is not read.
    d.profile = ref.quote->profileNumber.isEmpty() ? old.attribute(QStringLiteral("ProfileNumber")) : ref.quote->profileNumber;
    const QString driverError = checkDriver(d);
    if (!driverError.isEmpty())
        return error(driverError, QStringLiteral("400"));

    // The new terms travel in the transaction, not in this call.
    ServiceCall none;
    // With an empty call each lookup in rentalOf falls back to the transaction. Passing the real
    // call would let places or times in it override the terms the customer was quoted.
    RentalRequest req = rentalOf(none, c, &*ref.quote, true);
    if (!req.errorMessage.isEmpty())
        return error(req.errorMessage, req.errorCode);
    QStringList chosen;
    // Extras from a total count just when it was for this very rate. An empty choice made there is
    // kept as well, so the customer can drop all extras.
    if (ref.quote->optionsInetId == ref.inetId) {
        chosen = ref.quote->options;
    } else {
        // No total for this rate: keep the extras the reservation had, where still offered.
        const QList<const ExtraOption*> offered = c.catalog.optionsAt(*req.rental.pickup, req.rental.pickupAt.date().month());
        // Extras no longer offered at the new place and month are left out without an error. Just
        // the code is carried over; the price is worked out anew for the new rental.
        for (const XmlElement& item : old.child(QStringLiteral("Incrementals")).children(QStringLiteral("Item")))
            for (const ExtraOption* o : offered)
                if (o->code == item.attribute(QStringLiteral("Code")))
                    chosen.append(o->code);
    }
    QString priceError;
    const PriceQuote q = priceRental(c.catalog, req.rental, *ref.vehicle, chosen, &priceError);
    if (!priceError.isEmpty())
        return error(priceError, QStringLiteral("400"));
    if (needsCreditCard(req.rental, q))
        return error(kCreditCard, QStringLiteral("300"));

    // Lookup ignores letter case, so the number in the call may be spelled differently. The stored
    // spelling is used to keep the reservation under its own number.
    const QString number = stored->confirmation;
    const XmlElement r = reservationElement(number, QStringLiteral("Modified"), d, req.rental, q, ref.quote->promoCode,
                                            ref.quote->cdNumber);
    if (!c.store.saveReservation({number, d.lastName, QStringLiteral("Modified"), r.toXmlString(2)}))
        return error(QStringLiteral("The reservation cannot be changed right now. Please try again."), QStringLiteral("500"));
    return confirmationReply(number, d.lastName, QStringLiteral("Modified"));
}

XmlElement cancel(const ServiceCall& call, SandboxContext& c)
{
    const auto r = liveReservation(c, call.value(QStringLiteral("confirmation_number")), call.value(QStringLiteral("last_name")));
    if (!r)
        return error(kNotFound, QStringLiteral("404"));
    XmlElement xml = XmlElement::parse(r->xml);
    // The status inside the XML has to change together with the one in the record saved below, or
    // the two would disagree about the same reservation.
    xml.setAttribute(QStringLiteral("Status"), QStringLiteral("Cancelled"));
    // The record is kept with a new status instead of being removed, so its number is not given
    // out again. A second cancel no longer finds a live reservation and gets the not-found error.
    if (!c.store.saveReservation({r->confirmation, r->lastName, QStringLiteral("Cancelled"), xml.toXmlString(2)}))
        return error(QStringLiteral("The reservation cannot be cancelled right now. Please try again."), QStringLiteral("500"));
    return confirmationReply(r->confirmation, r->lastName, QStringLiteral("Cancelled"));
}

XmlElement getDeals(const ServiceCall&, SandboxContext& c)
{
    XmlElement root = ok();
    XmlElement specials = root.appendChild(QStringLiteral("Specials"));
    // Descr is a piece of HTML: the name is escaped because it stands inside an attribute, while
    // the text goes in as it is and so has to be markup already. Filling all four places in one
    // arg call keeps a "%1" inside a deal's text from being replaced in turn. The picture in Descr
    // has the full origin, the Image attribute just the path.
    for (const Deal& d : c.catalog.deals) {
        XmlElement e = specials.appendChild(QStringLiteral("Special"));
        set(e, "Code", d.code);
        set(e, "Name", d.name);
        set(e, "Descr", QStringLiteral("<p><img src=\"%1/images/deals/%2.png\" width=\"300\" height=\"100\" alt=\"%3\"/></p>%4")
                            .arg(c.origin, d.picture, d.name.toHtmlEscaped(), d.text));
        set(e, "Image", QStringLiteral("/images/deals/%1.png").arg(d.picture));
        XmlElement locs = e.appendChild(QStringLiteral("Locations"));
        for (const QString& code : d.locations)
            locs.appendChild(QStringLiteral("Loc")).setText(code);
    }
    return root;
}

XmlElement vehicles(const ServiceCall& call, SandboxContext& c)
{
    const QString code = call.value(QStringLiteral("pickup_loc"));
    QList<const VehicleModel*> fleet;
    if (code.isEmpty()) {
        // The reference is essential: the list keeps the address of each vehicle, and a copy made
        // by the loop would be gone after its turn.
        for (const VehicleModel& v : c.catalog.vehicles)
            fleet.append(&v);
    } else {
        const Location* loc = c.catalog.location(code);
        if (!loc)
            return error(QStringLiteral("The pick-up location is not valid."), QStringLiteral("100"));
        fleet = c.catalog.fleetAt(*loc);
    }
    XmlElement root = ok();
    XmlElement list = root.appendChild(QStringLiteral("Vehicles"));
    for (const VehicleModel* v : fleet) {
        XmlElement e = list.appendChild(QStringLiteral("Vehicle"));
        appendVehicleAttributes(e, c, *v);
    }
    return root;
}

XmlElement selectCar(const ServiceCall& call, SandboxContext& c)
{
    const auto quote = c.store.quote(call.value(QStringLiteral("transactionid")));
    if (!quote)
        return error(kExpiredQuote, QStringLiteral("410"));
    // A pick-up location in the call wins over the one of the transaction.
    const QString code = call.value(QStringLiteral("pickup_loc")).isEmpty() ? quote->pickupLoc : call.value(QStringLiteral("pickup_loc"));
    const Location* loc = c.catalog.location(code);
    const VehicleModel* v = c.catalog.vehicle(call.value(QStringLiteral("car_type")));
    // The null tests have to come first, since fleetAt dereferences the location.
    if (!loc || !v || !c.catalog.fleetAt(*loc).contains(v))
        return error(QStringLiteral("The selected car is not available."), QStringLiteral("100"));
    const QDateTime at = parseServiceDateTime(quote->pickupAt);
    XmlElement root = ok();
    XmlElement list = root.appendChild(QStringLiteral("Options"));
    // If the stored pick-up time cannot be read, the extras for January are listed instead of
    // failing the call.
    for (const ExtraOption* o : c.catalog.optionsAt(*loc, at.isValid() ? at.date().month() : 1))
        appendOptionItem(list, *o, loc->currency());
    return root;
}

using Handler = XmlElement (*)(const ServiceCall&, SandboxContext&);

const QHash<QString, Handler>& handlers()
{
    // Built once, on the first call, and shared from then on. Keys must be lower case, because
    // both lookups convert the name to lower case first; a key with a capital letter would never
    // be found.
    static const QHash<QString, Handler> table = {
        {QStringLiteral("getmobileappversion"), &getMobileAppVersion},
        {QStringLiteral("locations"), &locations},
        {QStringLiteral("getsitecoretermbyguid"), &siteCoreTerm},
        {QStringLiteral("countrydata"), &countryData},
        {QStringLiteral("rateshop"), &rateShop},
        {QStringLiteral("options"), &options},
        {QStringLiteral("incrementaldetails"), &incrementalDetails},
        {QStringLiteral("total"), &total},
        {QStringLiteral("book"), &book},
        {QStringLiteral("optinoptout"), &optInOut},
        {QStringLiteral("get"), &getReservation},
        {QStringLiteral("modify"), &modify},
        {QStringLiteral("cancel"), &cancel},
        {QStringLiteral("getdeals"), &getDeals},
        {QStringLiteral("vehicles"), &vehicles},
        {QStringLiteral("selectcar"), &selectCar},
    };
    return table;
}

} // namespace

// Uses the same table as the dispatch, so a name accepted here is one callServiceFunction can run.
bool isServiceFunction(const QString& name) { return handlers().contains(name.toLower()); }

XmlElement callServiceFunction(const ServiceCall& call, SandboxContext& context)
{
    // value gives a null pointer for a name not in the table, which the next test turns into an
    // error reply.
    const Handler h = handlers().value(call.function.toLower());
    if (!h)
        return error(QStringLiteral("Unknown function: %1").arg(call.function), QStringLiteral("400"));
    // Handlers read stored XML without catching parse errors themselves; this is the one place
    // that does it for get, modify and cancel.
    try {
        return h(call, context);
    } catch (const XmlParseError& e) {
        // A stored record that no longer reads; the call fails, the service goes on.
        return error(QStringLiteral("The request could not be completed (%1).").arg(e.message()), QStringLiteral("500"));
    }
}
