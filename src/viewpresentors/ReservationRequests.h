#pragma once

#include "platform/http/ServiceQuery.h"
#include "platform/xml/XmlElement.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The named values of the reservation functions of the rental web service, in the order they
// are set. Empty values are kept where the call sets them; the client leaves every empty value
// out of the query together with its key.
namespace ReservationRequests {

// "rateshop": the vehicles with their rates for a pick-up and a return.
struct RateShop {
    QString pickupCode;
    QDateTime pickup;
    QDateTime dropoff;
    QString carType; // "*" for every type
    QString returnCode; // the pick-up code is sent when empty
    QString promoCode;
    QString cdNumber;
    QString profileNumber;
    QString confirmationNumber; // modify mode only
    QString lastName;           // modify mode only
};
ServiceValues rateShop(const RateShop& query);

// "modify": the reservation's driver and car, with the rate chosen for the new rental.
ServiceValues modify(const XmlElement& reservation, const QString& inetid, const QString& transactionid);

// "options": the upgrade options of a vehicle. The pick-up time comes already written.
ServiceValues options(const QString& pickupCode, const QString& pickupDateTime, const QString& carType);

// One option the customer chose: its Type ("Equipment", "Coverage") and Code.
struct SelectedOption {
    QString type;
    QString code;
    bool operator==(const SelectedOption&) const = default;
};

// "total": the estimated total with the chosen options.
struct Total {
    QList<SelectedOption> selectedOptions;
    QString inetid;
    QString pickupCode;
    QDateTime pickup;
    QString returnCode;
    QDateTime dropoff;
    QString carType;
    QString transactionid;
    QString confirmationNumber; // modify mode only
};
ServiceValues total(const Total& query);
// The codes of the options of one type, in list order, joined by ",".
QString optionCodes(const QList<SelectedOption>& options, const QString& type);

// The booking record the booking details hand to the book operation.
struct Booking {
    XmlElement vehicle;        // the rate-shop Vehicle
    XmlElement pickUpLocation; // Loc
    XmlElement returnLocation; // Loc, or null when there is none
    QDateTime pickupDate;
    QDateTime returnDate;
    QString firstname;
    QString lastname;
    QString email;
    QString phone;
    QString arrivingAirline; // airline code
    QString flightNumber;
    QString velmora; // loyalty number
    QString action;  // "Subscribe" or "Unsubscribe"
};
ServiceValues book(const Booking& booking);
// "optinoptout": the e-mail specials choice sent with every booking.
ServiceValues optInOut(const Booking& booking);

// "get": one reservation by confirmation number and last name, both sent as given.
ServiceValues get(const QString& confirmationNumber, const QString& lastName);

// "vehicles" and "selectcar": builders of functions that no screen sends.
ServiceValues vehicles(const QString& pickupCode);
struct SelectCar {
    QString pickupCode;
    QString transactionid;
    QString href;
    QString carType;
    QString quoteIndex;
    QString carIndex;
    QString vto;
    QString confirmationNumber;
};
ServiceValues selectCar(const SelectCar& query);

} // namespace ReservationRequests
