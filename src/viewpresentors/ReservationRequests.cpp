/*
 * Builds the named values that each reservation function of the service expects, from plain
 * arguments, query structs or XML elements. Every builder fills a fresh ServiceValues and returns
 * it without sending anything; the presentor hands the result to
 * AuthenticationUtil::executeFunction together with the function's name. Nothing is shared between
 * calls, so the builders can run in any order. The same fact can need another key, date pattern or
 * rule for empty values from one function to the next, so a change in one builder does not carry
 * over to the others.
 */
#include "viewpresentors/ReservationRequests.h"

#include "config/AppConfig.h"
#include "utils/ServiceDates.h"

namespace ReservationRequests {

namespace {
// Looks the attribute up on the vehicle's Rate child, not on the vehicle itself; book() takes the
// quote's InetID and TransactionID this way.
QString rateAttribute(const XmlElement& vehicle, const char* name)
{
    return vehicle.child(QStringLiteral("Rate")).attribute(QString::fromLatin1(name));
}
} // namespace

ServiceValues rateShop(const RateShop& q)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("pickup_loc"), q.pickupCode);
    v.set(QStringLiteral("pickup_datetime"), ServiceDates::forRateShop(q.pickup));
    // An empty return code means the car comes back to where it was picked up: pick-up "A1" with
    // no return code gives return_loc "A1". total() has no such fallback and passes its return
    // code as it is.
    v.set(QStringLiteral("return_loc"), q.returnCode.isEmpty() ? q.pickupCode : q.returnCode);
    v.set(QStringLiteral("return_datetime"), ServiceDates::forRateShop(q.dropoff));
    v.set(QStringLiteral("car_type"), q.carType);
    v.set(QStringLiteral("promo_code"), q.promoCode);
    v.set(QStringLiteral("cd_number"), q.cdNumber);
    v.set(QStringLiteral("profile_number"), q.profileNumber);
    // The confirmation number and last name are left out when empty, whereas the promo, cd and
    // profile numbers above are set even when they are empty.
    if (!q.confirmationNumber.isEmpty())
        v.set(QStringLiteral("confirmation_number"), q.confirmationNumber);
    if (!q.lastName.isEmpty())
        v.set(QStringLiteral("last_name"), q.lastName);
    return v;
}

// Customer and car details come from attributes of the reservation element, the confirmation
// number included, although ReservationReplies::confirmationNumber reads that from a child
// element. The airline and flight number are set even when empty, unlike in book().
ServiceValues modify(const XmlElement& reservation, const QString& inetid, const QString& transactionid)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("transactionid"), transactionid);
    v.set(QStringLiteral("inetid"), inetid);
    v.set(QStringLiteral("confirmation_number"), reservation.attribute(QStringLiteral("ConfirmationNumber")));
    v.set(QStringLiteral("car_type"), reservation.attribute(QStringLiteral("CarType")));
    v.set(QStringLiteral("first_name"), reservation.attribute(QStringLiteral("FName")));
    v.set(QStringLiteral("last_name"), reservation.attribute(QStringLiteral("LName")));
    v.set(QStringLiteral("email"), reservation.attribute(QStringLiteral("Email")));
    v.set(QStringLiteral("phone"), reservation.attribute(QStringLiteral("Phone")));
    v.set(QStringLiteral("airline_code"), reservation.attribute(QStringLiteral("AirlineCode")));
    v.set(QStringLiteral("flight_number"), reservation.attribute(QStringLiteral("FlightNumber")));
    return v;
}

ServiceValues options(const QString& pickupCode, const QString& pickupDateTime, const QString& carType)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("pickup_loc"), pickupCode);
    // Goes in exactly as given, so the caller must have formatted it already; the builders that
    // take a QDateTime do the formatting themselves.
    v.set(QStringLiteral("pickup_datetime"), pickupDateTime);
    v.set(QStringLiteral("car_type"), carType);
    return v;
}

// Joins the codes of one type in the order they were selected. For {Equipment, GPS}, {Coverage,
// LDW}, {Equipment, CSB}, the type "Equipment" gives "GPS,CSB" and "Coverage" gives "LDW". The
// type must match exactly, and no match gives an empty string, which total() takes as the sign to
// leave the key out.
QString optionCodes(const QList<SelectedOption>& options, const QString& type)
{
    QStringList codes;
    for (const SelectedOption& option : options)
        if (option.type == type)
            codes.append(option.code);
    return codes.join(u',');
}

ServiceValues total(const Total& q)
{
    ServiceValues v;
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("inetid"), q.inetid);
    v.set(QStringLiteral("pickup_loc"), q.pickupCode);
    // This function has its own date pattern, so forTotal and the forRateShop used by rateShop()
    // and book() are not interchangeable.
    v.set(QStringLiteral("pickup_datetime"), ServiceDates::forTotal(q.pickup));
    v.set(QStringLiteral("return_loc"), q.returnCode);
    v.set(QStringLiteral("return_datetime"), ServiceDates::forTotal(q.dropoff));
    v.set(QStringLiteral("car_type"), q.carType);
    if (!q.confirmationNumber.isEmpty())
        v.set(QStringLiteral("confirmation_number"), q.confirmationNumber);
    // The one list of selected options is split over two keys by type; an option of any other type
    // reaches neither of them.
    const QString equipment = optionCodes(q.selectedOptions, QStringLiteral("Equipment"));
    if (!equipment.isEmpty())
        v.set(QStringLiteral("equipment"), equipment);
    const QString coverages = optionCodes(q.selectedOptions, QStringLiteral("Coverage"));
    if (!coverages.isEmpty())
        v.set(QStringLiteral("coverages"), coverages);
    v.set(QStringLiteral("transactionid"), q.transactionid);
    return v;
}

// The car type is the vehicle's SIPP attribute, while inetid and transactionid come from its Rate,
// so the vehicle element has to keep that child until the booking is sent.
ServiceValues book(const Booking& b)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("inetid"), rateAttribute(b.vehicle, "InetID"));
    v.set(QStringLiteral("car_type"), b.vehicle.attribute(QStringLiteral("SIPP")));
    v.set(QStringLiteral("pickup_loc"), b.pickUpLocation.attribute(QStringLiteral("Code")));
    v.set(QStringLiteral("pickup_datetime"), ServiceDates::forRateShop(b.pickupDate));
    // Without a return location the key is left out altogether; the pick-up code is not repeated
    // here as rateShop() does.
    if (!b.returnLocation.isNull())
        v.set(QStringLiteral("return_loc"), b.returnLocation.attribute(QStringLiteral("Code")));
    v.set(QStringLiteral("return_datetime"), ServiceDates::forRateShop(b.returnDate));
    v.set(QStringLiteral("first_name"), b.firstname);
    v.set(QStringLiteral("last_name"), b.lastname);
    v.set(QStringLiteral("email"), b.email);
    v.set(QStringLiteral("phone"), b.phone);
    if (!b.arrivingAirline.isEmpty())
        v.set(QStringLiteral("airline_code"), b.arrivingAirline);
    if (!b.flightNumber.isEmpty())
        v.set(QStringLiteral("flight_number"), b.flightNumber);
    // The velmora value travels as profile_number, both here and in optInOut().
    if (!b.velmora.isEmpty())
        v.set(QStringLiteral("profile_number"), b.velmora);
    v.set(QStringLiteral("transactionid"), rateAttribute(b.vehicle, "TransactionID"));
    return v;
}

// Takes the same Booking as book(), so both requests carry the same name, e-mail and phone. The
// action is passed on as the booking record holds it, and culture, segment and system are the same
// for every booking.
ServiceValues optInOut(const Booking& b)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("action"), b.action);
    v.set(QStringLiteral("culture"), QStringLiteral("en-US"));
    v.set(QStringLiteral("email"), b.email);
    v.set(QStringLiteral("first_name"), b.firstname);
    // This function's key for the last name has no underscore.
    v.set(QStringLiteral("lastname"), b.lastname);
    v.set(QStringLiteral("phone"), b.phone);
    if (!b.velmora.isEmpty())
        v.set(QStringLiteral("profile_number"), b.velmora);
    v.set(QStringLiteral("segment"), QStringLiteral("SPECIALS"));
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("system"), QStringLiteral("QuorvelApp"));
    return v;
}

// Both values are set even when empty, unlike in rateShop(), where the same two keys are optional.
ServiceValues get(const QString& confirmationNumber, const QString& lastName)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("confirmation_number"), confirmationNumber);
    v.set(QStringLiteral("last_name"), lastName);
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    return v;
}

ServiceValues vehicles(const QString& pickupCode)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("pickup_loc"), pickupCode);
    return v;
}

// The href, the two indexes and vto are handed on unchanged from the query; only the confirmation
// number is optional, and its key is absent when it is empty.
ServiceValues selectCar(const SelectCar& q)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("pickup_loc"), q.pickupCode);
    v.set(QStringLiteral("transactionid"), q.transactionid);
    v.set(QStringLiteral("href"), q.href);
    v.set(QStringLiteral("car_type"), q.carType);
    v.set(QStringLiteral("quote_index"), q.quoteIndex);
    v.set(QStringLiteral("car_index"), q.carIndex);
    v.set(QStringLiteral("vto"), q.vto);
    if (!q.confirmationNumber.isEmpty())
        v.set(QStringLiteral("confirmation_number"), q.confirmationNumber);
    return v;
}

} // namespace ReservationRequests
