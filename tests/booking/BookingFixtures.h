/*
 * Builds the sample data that booking tests share: a vehicle, a location, a price reply, chosen
 * options, a stored reservation and a filled flow object. The functions build a new value on each
 * call, so a test can change its copy without affecting another. The flow object is assembled from
 * the vehicle and the two fixed dates, while the price reply describes the same rate with other
 * charges. Everything is inline because the header may be included by several source files of one
 * program.
 */
#pragma once

#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

// Records of the booking details tests, written as the service sends them.
namespace BookingFixtures {

// Local time, 2 days, 8 hours and 25 minutes before kReturn. The "2 days" in the rate texts below
// is fixed and does not follow from these dates.
inline const QDateTime kPickup(QDate(2031, 7, 4), QTime(9, 5), Qt::LocalTime);
inline const QDateTime kReturn(QDate(2031, 7, 6), QTime(17, 30), Qt::LocalTime);

// With includesOptions the Incrementals element holds one CDW entry; without it the element is
// still there but empty. The two charges differ in kind: a tax given as a percentage rate and a
// fee given as a charge per day.
inline XmlElement vehicle(bool includesOptions = false)
{
    return XmlElement::parse(QStringLiteral(
        "<Vehicle Type=\"Compact\" SIPP=\"CCAR\" Make=\"Ford\" Model=\"Focus\" PsgCount=\"5\" LuggCount=\"2\" "
        "Image=\"ccar.png\"><Rate Amount=\"45.50\" Currency=\"USD\" Culture=\"en-US\" "
        "Descr=\"Rate includes unlimited mileage.\" RateDescr=\"45.50/Day 2 days\" Total=\"120.40\" InetID=\"INET7\" "
        "TransactionID=\"TX42\"><Charges>"
        "<Charge Code=\"ST\" Descr=\"STATE SALES TAX\" Amount=\"12.5\" Rate=\"8.25\" Basis=\"B\" Type=\"TAX\" "
        "UnitName=\"PerRental\" UnitCharge=\"0\"/>"
        "<Charge Code=\"VLF\" Descr=\"VEHICLE LICENSE FEE\" Amount=\"9\" Rate=\"0\" Basis=\"B\" Type=\"Fee\" "
        "UnitName=\"Day\" UnitCharge=\"3\"/>"
        "</Charges><Incrementals>%1</Incrementals></Rate></Vehicle>")
                                 .arg(includesOptions ? QStringLiteral("<Incremental Code=\"CDW\" Descr=\"CDW\" "
                                                                       "Amount=\"0\" Rate=\"0\" Quantity=\"1\"/>")
                                                      : QString()));
}

// The name is derived from the code, so "DEN" is called "DEN Airport".
inline XmlElement location(const QString& code, const QString& country = QStringLiteral("UNITED STATES"),
                           const QString& state = QStringLiteral("CO"), const QString& debitCard = {})
{
    XmlElement loc = XmlElement::create(QStringLiteral("Loc"));
    loc.setAttribute(QStringLiteral("Code"), code);
    loc.setAttribute(QStringLiteral("Name"), code + QStringLiteral(" Airport"));
    loc.setAttribute(QStringLiteral("CountryName"), country);
    loc.setAttribute(QStringLiteral("State"), state);
    // Without a text the attribute is left out altogether, which is not the same as an empty
    // attribute.
    if (!debitCard.isEmpty())
        loc.setAttribute(QStringLiteral("DebitCardPolicyText"), debitCard);
    return loc;
}

// Returns the reply as unparsed text. InetID and TransactionID match those of vehicle(), but the
// ST charge is 14.5 instead of 12.5 and the VLF fee is absent, so a test can tell from which of
// the two a charge was taken. OptionalTotal is 20 with or without options; with them it equals the
// GPS amount, 10 per day for two days.
inline QString totalReply(const QString& estimate, bool withOptions)
{
    return QStringLiteral(
               "<Response status=\"ok\"><TotalCharges><Rate Amount=\"45.50\" Currency=\"USD\" Culture=\"en-US\" "
               "RateDescr=\"45.50/Day 2 days\" Descr=\"Rate includes unlimited mileage.\" Total=\"120.40\" "
               "OptionalTotal=\"20\" EstimatedTotal=\"%1\" InetID=\"INET7\" TransactionID=\"TX42\"><Charges>"
               "<Charge Code=\"ST\" Descr=\"STATE SALES TAX\" Amount=\"14.5\" Rate=\"8.25\" Basis=\"B\" Type=\"TAX\" "
               "UnitName=\"PerRental\" UnitCharge=\"0\"/></Charges><Incrementals>%2</Incrementals></Rate>"
               "</TotalCharges></Response>")
        .arg(estimate, withOptions ? QStringLiteral("<Incremental Code=\"GPS\" Descr=\"NAVIGATION\" Amount=\"20\" "
                                                    "Rate=\"10\" Quantity=\"1\" UnitName=\"Day\"/>")
                                   : QString());
}

// Keeps the order and any repeated codes; no codes give an empty list.
inline QVariantList selectedOptions(const QStringList& codes)
{
    QVariantList list;
    for (const QString& code : codes)
        list.append(QVariantMap{{QStringLiteral("type"), QStringLiteral("Equipment")}, {QStringLiteral("code"), code}});
    return list;
}

// Dates are written as text with month first and a 12-hour clock, and both charge lists are
// present but empty.
inline XmlElement storedReservation()
{
    return XmlElement::parse(QStringLiteral(
        "<Reservation ConfirmationNumber=\"K100\" FName=\"Ann\" LName=\"Lee\" Email=\"ann@lee.example\" "
        "Phone=\"555-0101\" CarType=\"CCAR\" PkupLoc=\"DEN\" RetLoc=\"DEN\" PkupDate=\"1/02/2031 10:00 AM\" "
        "RetDate=\"1/03/2031 10:00 AM\" AirlineCode=\"MG\" FlightNumber=\"77\"><Charges/><Incrementals/>"
        "</Reservation>"));
}

// The flow data the vehicle details hand on.
inline ReservationFlowData* flowData(const XmlElement& pickUp, const QString& velmora = {},
                                     const QVariantList& options = {})
{
    // Created without a parent, so the calling test owns it and has to delete it or hand it on.
    auto* data = new ReservationFlowData();
    data->setPickUpLocation(pickUp);
    // The same location serves for both ends, which makes this a round trip.
    data->setReturnLocation(pickUp);
    data->setPickupDate(kPickup);
    data->setReturnDate(kReturn);
    // Built without included options, whatever is passed in options; the chosen ones are set
    // separately below.
    data->setVehicle(vehicle());
    data->setVelmora(velmora);
    data->setPromoCode(QStringLiteral("PROMO1"));
    data->setSelectedOptions(options);
    return data;
}

} // namespace BookingFixtures
