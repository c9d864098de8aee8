// The readers of the reservation functions' replies ("rateshop", "options", "total", "book",
// "modify", "get") and every charge breakdown built from what they return. Given any reply
// text, nothing may crash or throw, each reader returns only elements of the kind it names,
// the vehicle types come out in their sort order, and no shown text says "NaN" unless the
// reply itself does.
// Links: quorvel
#include "FuzzSupport.h"

#include "core/app/ReservationFlowData.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/RateBreakdownRow.h"
#include "utils/ReplyEnvelope.h"
#include "vehicleTypes/VehicleTypesManager.h"
#include "viewpresentors/ReservationReplies.h"

#include <QDateTime>


namespace {

// Collects the strings the breakdowns return, so that one search at the end of check covers them.
// The newline after each text matters to that search: "na" followed by "n" would otherwise join
// into "nan" and raise a false alarm.
struct Shown {
    QString text;
    void add(const QString& t) { text += t + u'\n'; }
    // Flattens each row into one line through the QString overload; the bars keep neighbouring
    // fields apart for the same reason as the newlines.
    void add(const RateBreakdownRows& rows)
    {
        for (const RateBreakdownRow& row : rows)
            add(row.rateDescr + u'|' + row.rate_charge_attr + u'|' + row.rate_Charge + u'|' + row.dotString);
    }
};

// An empty list passes: a reply without such elements is valid input. The text serves only as the
// detail of a failure.
void allKinds(const QList<XmlElement>& elements, const QString& name, const QString& text)
{
    for (const XmlElement& e : elements)
        FUZZ_CHECK(!e.isNull() && e.name() == name, text);
}

// Plays one text as the reply of each reservation function in turn. Only XmlParseError is caught,
// and only around the parse, so an exception from a later reader leaves this function and ends the
// run.
void check(const QString& text)
{
    std::optional<ReplyEnvelope> envelope;
    try {
        envelope = ReplyEnvelope::parse(text);
    } catch (const XmlParseError&) {
        return;
    }
    const XmlElement root = envelope->root;
    // An empty text parses to an envelope with a null root and ends here. The status is not
    // consulted, so replies other than "ok" reach the readers too.
    if (root.isNull())
        return;

    Shown shown;
    const QList<XmlElement> vehicles = ReservationReplies::vehicles(root);
    allKinds(vehicles, QStringLiteral("Vehicle"), text);

    // A rental of three days.
    const QDateTime pickup(QDate(2027, 3, 1), QTime(10, 0), Qt::UTC);
    // The fixed dates make a given input give the same rental on each run.
    VehicleTypesManager manager(pickup, pickup.addDays(3));
    for (const XmlElement& vehicle : vehicles)
        manager.addVehicle(vehicle);
    const VehicleTypeList types = manager.getVehicleTypes();
    RateShopRowBreakdown rowBreakdown;
    for (qsizetype i = 0; i < types.size(); ++i) {
        const VehicleType& type = types.at(i);
        // Asks whether the later neighbour belongs before the earlier one, so two types that tie
        // pass in either order. With three types it compares 1 with 0 and 2 with 1; the last has
        // no successor.
        if (i + 1 < types.size())
            FUZZ_CHECK(!VehicleTypesManager::sortByTypeName(types.at(i + 1), type), text);
        shown.add(type.name());
        shown.add(type.message());
        shown.add(type.approxTotal());
        shown.add(type.displayMileageDescription());
        shown.add(type.chargeDetailsForOthersItems());
        shown.add(rowBreakdown.rateStringFormatDisplay(type));
        shown.add(rowBreakdown.chargeDetails(type));
        shown.add(rowBreakdown.chargeDetailsForFees(type));
    }

    // The chosen vehicle: the first of the reply, or the root itself read as one.
    const XmlElement vehicle = vehicles.isEmpty() ? root : vehicles.first();
    VehicleDetailsBreakdown details;
    shown.add(details.displayMileageDescription(vehicle));
    shown.add(details.chargeDetails(vehicle));
    shown.add(details.chargeDetailsForFees(vehicle));
    shown.add(details.chargeDetailsForOthersItems(vehicle));
    shown.add(details.rateStringFormatDisplay(vehicle));
    shown.add(details.desc_subStringDisplay(vehicle));
    // The options depend on both the whole reply and the chosen vehicle; having none is fine.
    allKinds(ReservationReplies::upgradeOptions(root, vehicle), QStringLiteral("Item"), text);

    // The same reply as the "total" reply of a booking, with and without chosen options.
    for (int chosen : {0, 2}) {
        const BookedCharges booked{vehicle, root, chosen};
        // Both breakdowns are built anew in each pass, so they carry nothing over from 0 chosen
        // options to 2.
        BookingDetailsBreakdown booking;
        shown.add(booking.displayMileageDescription(booked));
        shown.add(booking.chargeDetailsForTax(booked));
        shown.add(booking.chargeDetailsForFees(booked));
        shown.add(booking.chargeDetailsForCarOptions(booked));
        shown.add(booking.totalEstimatedChargesWithOptions(booked));
        shown.add(booking.totalOptionalCharges(booked));
        shown.add(booking.approxTotalWithOptions(booked));
        shown.add(booking.rateStringFormatDisplay(booked));
        shown.add(booking.desc_subStringDisplay(booked));
        ConfirmationBreakdown confirmation;
        shown.add(confirmation.displayMileageDescription(booked));
        shown.add(confirmation.chargeDetails(booked));
        shown.add(confirmation.chargeDetailsForFees(booked));
        shown.add(confirmation.chargeDetailsForCarOptions(booked));
        shown.add(confirmation.totalEstimatedMandatoryCharges(booked));
        shown.add(confirmation.totalOptionalCharges(booked));
        shown.add(confirmation.approxTotalWithOptions(booked));
        shown.add(confirmation.rateStringFormatDisplay(booked));
        shown.add(confirmation.desc_subStringDisplay(booked));
    }

    // Read from any root, even when no reservation is found below.
    shown.add(ReservationReplies::confirmationNumber(root));
    const XmlElement reservation = ReservationReplies::reservation(root);
    if (!reservation.isNull()) {
        FUZZ_CHECK(reservation.name() == QLatin1String("Reservation"), text);
        ReservationDetailsBreakdown stored;
        ModifyReservationBreakdown modify;
        // The casts give both entries one pointer type; without them the braced list has no common
        // type and the loop does not compile.
        for (StoredReservationBreakdown* b : {static_cast<StoredReservationBreakdown*>(&stored),
                                              static_cast<StoredReservationBreakdown*>(&modify)}) {
            shown.add(b->displayMileageDescription(reservation));
            shown.add(b->chargeDetails(reservation));
            shown.add(b->chargeDetailsForFees(reservation));
            shown.add(b->chargeDetailsForCarOptions(reservation));
            shown.add(b->totalEstimatedCharges(reservation));
            shown.add(b->totalOptionalCharges(reservation));
            shown.add(b->approxTotalWithOptions(reservation));
            shown.add(b->rateStringFormatDisplay(reservation));
        }
        // Called on the one class outside the loop, which covers only what both share through the
        // base pointer.
        shown.add(stored.chargeDetailsForOthersItems(reservation));
    }

    // Case is ignored on both sides, so a reply holding "Finance" skips the check: its "nan" may
    // be shown quite properly. Otherwise a "nan" in the collected text can only come from the
    // readers, such as a failed number calculation.
    if (!text.contains(QLatin1String("nan"), Qt::CaseInsensitive))
        FUZZ_CHECK(!shown.text.contains(QLatin1String("nan"), Qt::CaseInsensitive), text + QStringLiteral("\n--- shown:\n") + shown.text);
}

} // namespace

// The result is 0 for refused replies as well; failures surface through FUZZ_CHECK, an escaping
// exception or a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::ensureApplication();
    check(FuzzSupport::replyText(FuzzSupport::bytes(data, size)));
    return 0;
}
