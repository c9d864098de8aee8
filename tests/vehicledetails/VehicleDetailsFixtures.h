/*
 * Supplies matching XML records, service replies and flow data for one rental, so that a test can
 * open a vehicle details screen without a service. flowData() combines the vehicle, the two
 * locations and the two dates; modifyData() starts from it and adds the reservation and the modify
 * flag. The records refer to each other by option code, location code and confirmation number, so
 * a change to one usually needs a change in the others. rowsOf() works the other way and reads the
 * option rows back from the screen.
 */
#pragma once

#include "ScreenHarness.h"
#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"
#include "renderer/UpgradeOptionsItemRenderer.h"

#include <QQuickItem>
#include <algorithm>

#include <QDateTime>
#include <QString>

// Small hand-written records of the booking flow for the vehicle details tests, and a
// reader of the option rows a screen shows.
namespace VehicleDetailsFixtures {

// Searches at any depth, since the rows may sit below wrapper items of the list. It also goes on
// into a row once found, and the item passed in is not tested itself.
inline void collectRows(QQuickItem* item, QList<UpgradeOptionsItemRenderer*>& rows)
{
    for (QQuickItem* child : item->childItems()) {
        if (auto* row = qobject_cast<UpgradeOptionsItemRenderer*>(child))
            rows.append(row);
        collectRows(child, rows);
    }
}

// The option rows of the shown screen's options list, top to bottom.
inline QList<UpgradeOptionsItemRenderer*> rowsOf(const ScreenHarness& h)
{
    // Stays empty when the window has no options list, so a test should check the count before it
    // takes a row.
    QList<UpgradeOptionsItemRenderer*> rows;
    if (auto* list = h.find<QQuickItem>(QStringLiteral("lstUpgradeOptions")))
        collectRows(list, rows);
    // The order of child items need not be the order on screen, so the rows are sorted by
    // position. y() is relative to the parent item, which makes this the screen order for rows
    // that share one parent.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return rows;
}

// The sums agree: 3 days at 45.50 are 136.50, the charges 12.50 and 9.00 add 21.50, and together
// they make the Total of 158.00. Keep this when an amount changes. The CDW incremental has the
// amount 0, which marks it as part of the rate and not as an extra.
inline XmlElement vehicle()
{
    return XmlElement::parse(QStringLiteral(
        "<Vehicle Type=\"Compact\" SIPP=\"CCAR\" Make=\"Ford\" Model=\"Focus\" PsgCount=\"5\" LuggCount=\"2\" "
        "Image=\"ccar.png\">"
        "<Rate Amount=\"45.50\" Currency=\"USD\" Culture=\"en-US\" Descr=\"Rate includes 200 free miles per day. "
        "Extra miles cost 0.25 each.\" RateDescr=\"45.50/Day 3 days\" Total=\"158.00\" InetID=\"CCAR-1\" "
        "TransactionID=\"T1\">"
        "<Charges>"
        "<Charge Code=\"ST\" Descr=\"STATE SALES TAX\" Amount=\"12.50\" Rate=\"8.25\" Basis=\"B\" Type=\"Tax\" "
        "UnitName=\"PerRental\" UnitCharge=\"0\"/>"
        "<Charge Code=\"VLF\" Descr=\"VEHICLE LICENSE FEE\" Amount=\"9.00\" Rate=\"0\" Basis=\"B\" Type=\"Fee\" "
        "UnitName=\"Day\" UnitCharge=\"3\"/>"
        "</Charges>"
        "<Incrementals><Incremental Code=\"CDW\" Descr=\"COLLISION DAMAGE WAIVER\" Amount=\"0\" Rate=\"0\" "
        "Quantity=\"3\" UnitName=\"Day\"/></Incrementals>"
        "</Rate></Vehicle>"));
}

// A vehicle whose charges sum to zero.
inline XmlElement vehicleWithoutCharges()
{
    // The Charges element still holds one tax line of 0.00, so this is the case of charges that
    // add up to nothing, not of charges that are absent. Total is just 3 days at 30.00.
    return XmlElement::parse(QStringLiteral(
        "<Vehicle Type=\"Economy\" SIPP=\"ECAR\" Make=\"Kia\" Model=\"Rio\" PsgCount=\"4\" LuggCount=\"1\" "
        "Image=\"ecar.png\"><Rate Amount=\"30.00\" Currency=\"USD\" Culture=\"en-US\" Descr=\"Unlimited miles.\" "
        "RateDescr=\"30.00/Day\" Total=\"90.00\" InetID=\"ECAR-1\" TransactionID=\"T2\"><Charges>"
        "<Charge Code=\"ST\" Descr=\"STATE SALES TAX\" Amount=\"0.00\" Rate=\"0\" Basis=\"B\" Type=\"Tax\" "
        "UnitName=\"PerRental\" UnitCharge=\"0\"/></Charges><Incrementals/></Rate></Vehicle>"));
}

// Has an instruction and a phone number, while the return location has no instruction and an empty
// phone number, so a test sees both cases. The different codes, MCO and TPA, make it a one-way
// rental.
inline XmlElement pickupLocation()
{
    return XmlElement::parse(QStringLiteral(
        "<Loc Code=\"MCO\" Name=\"Orlando Intl Airport\" City=\"Orlando\" Phone=\"(407) 555-0100\" "
        "LocationImportantInstruction=\"Take the shuttle from level 1 to the rental car centre.\"/>"));
}

inline XmlElement returnLocation()
{
    return XmlElement::parse(QStringLiteral("<Loc Code=\"TPA\" Name=\"Tampa Intl Airport\" City=\"Tampa\" Phone=\"\"/>"));
}

// Options as the service offers them for the vehicle above: CDW is included in its rate.
inline QString optionsReply()
{
    // Mixes options priced by day with one priced per rental (FPO), over several categories. GPS
    // and FPO are also in reservation(), CDW is also in vehicle(), and CSS and PKG are in neither.
    return QStringLiteral(
        "<Response status=\"ok\"><Options>"
        "<Item Code=\"GPS\" Type=\"Equipment\" Category=\"Equipment\" Descr=\"Navigation System\" Amount=\"14.99\" "
        "Currency=\"USD\" UnitName=\"Day\"/>"
        "<Item Code=\"CDW\" Type=\"Coverage\" Category=\"Protection\" Descr=\"Collision Damage Waiver\" "
        "Amount=\"19.99\" Currency=\"USD\" UnitName=\"Day\"/>"
        "<Item Code=\"CSS\" Type=\"Equipment\" Category=\"Equipment\" Descr=\"Child Safety Seat\" Amount=\"13.99\" "
        "Currency=\"USD\" UnitName=\"Day\"/>"
        "<Item Code=\"FPO\" Type=\"Equipment\" Category=\"Fuel\" Descr=\"Fuel Purchase Option\" Amount=\"64.99\" "
        "Currency=\"USD\" UnitName=\"PerRental\"/>"
        "<Item Code=\"PKG\" Type=\"Coverage\" Category=\"Package\" Descr=\"Premium Protection Package\" "
        "Amount=\"49.99\" Currency=\"USD\" UnitName=\"Day\"/>"
        "</Options></Response>");
}

// The code also serves as the description. The information text is set as an attribute value and
// not pasted into a string, so quotes and markup in it are left to XmlElement to write.
inline QString informationReply(const QString& code, const QString& type, const QString& information)
{
    XmlElement root = XmlElement::create(QStringLiteral("Response"));
    root.setAttribute(QStringLiteral("status"), QStringLiteral("ok"));
    // Relies on appendChild() giving access to the node inside root, so that the attributes set
    // below appear in the text made from root.
    XmlElement incremental = root.appendChild(QStringLiteral("Incrementals")).appendChild(QStringLiteral("Incremental"));
    incremental.setAttribute(QStringLiteral("Code"), code);
    incremental.setAttribute(QStringLiteral("Type"), type);
    incremental.setAttribute(QStringLiteral("Descr"), code);
    incremental.setAttribute(QStringLiteral("Information"), information);
    return root.toXmlString();
}

// Well-formed XML, so the failure shows in the status and the error element and not as a parse
// error.
inline QString failedReply() { return QStringLiteral("<Response status=\"error\"><error code=\"500\" msg=\"Down\"/></Response>"); }

// A stored reservation holding the options GPS and FPO (and one no longer offered).
inline XmlElement reservation()
{
    // Each Amount is Quantity times UnitCharge: GPS is 3 x 14.99 = 44.97, XMR is 3 x 5.99 = 17.97
    // and FPO is charged once. XMR is the item that optionsReply() does not offer. The car and
    // location codes are those of the records above.
    return XmlElement::parse(QStringLiteral(
        "<Reservation ConfirmationNumber=\"K7Q2M9\" LName=\"Doe\" CarType=\"CCAR\" PkupLoc=\"MCO\" RetLoc=\"TPA\">"
        "<Charges/><Incrementals>"
        "<Item Code=\"GPS\" Descr=\"Navigation System\" Amount=\"44.97\" Quantity=\"3\" UnitName=\"Day\" UnitCharge=\"14.99\"/>"
        "<Item Code=\"FPO\" Descr=\"Fuel Purchase Option\" Amount=\"64.99\" Quantity=\"1\" UnitName=\"PerRental\" UnitCharge=\"64.99\"/>"
        "<Item Code=\"XMR\" Descr=\"Satellite Radio\" Amount=\"17.97\" Quantity=\"3\" UnitName=\"Day\" UnitCharge=\"5.99\"/>"
        "</Incrementals></Reservation>"));
}

// Fixed moments, so that texts and sums do not depend on the clock. They lie three calendar days
// apart, like the 3 days in the vehicle's rate.
inline QDateTime pickupAt() { return QDateTime(QDate(2027, 3, 5), QTime(9, 30)); }
inline QDateTime returnAt() { return QDateTime(QDate(2027, 3, 8), QTime(17, 0)); }

// The rate shop's data object for the chosen vehicle.
inline ReservationFlowData* flowData(QObject* parent = nullptr)
{
    // Without a parent the caller owns the result.
    auto* data = new ReservationFlowData(parent);
    data->setPickUpLocation(pickupLocation());
    data->setReturnLocation(returnLocation());
    data->setPickupDate(pickupAt());
    data->setReturnDate(returnAt());
    data->setVehicle(vehicle());
    data->setPromoCode(QStringLiteral("SUNSHINE15"));
    data->setVelmora(QString());
    return data;
}

// The modify screen's data object for a change of options.
inline ReservationFlowData* modifyData(QObject* parent = nullptr)
{
    ReservationFlowData* data = flowData(parent);
    // Created with the data object as its parent, so it lives exactly as long and needs no delete.
    auto* flags = new NavigationData(data);
    flags->set(ReservationFlowData::IS_MODIFYING_OPTIONS, true);
    data->setIsModifyingData(flags);
    data->setReservation(reservation());
    // Must equal the ConfirmationNumber in reservation().
    data->set(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER, QStringLiteral("K7Q2M9"));
    return data;
}

} // namespace VehicleDetailsFixtures
