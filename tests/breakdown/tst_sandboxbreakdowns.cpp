/*
 * Takes one rental through a running sandbox process (rate shop, total, book, get) and checks that
 * the app's breakdown classes show the same charges as the replies do. The setup keeps the chosen
 * vehicle, the total reply and the fetched reservation in members, and the three tests hand these
 * to the breakdown classes without assigning to them. The expected side is read by attribute name
 * with chargesByName, while the rows under test are reduced to labels and amounts by labelsOf and
 * rowAmount. Each setup call feeds the next one, so their order is fixed, whereas the tests do not
 * depend on each other.
 */
#include "BreakdownTestRows.h"
#include "SandboxProcess.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/NumberText.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"

#include <QtTest>

using BreakdownTestRows::encode;

namespace {

// The amount of a row, without its currency symbol.
double rowAmount(const RateBreakdownRow& row)
{
    // Drops exactly one character, so the currency symbol has to be a single leading one: "$12.50"
    // is read as 12.50.
    return NumberText::read(row.rate_Charge.mid(1));
}

QStringList labelsOf(const RateBreakdownRows& rows)
{
    // The labels keep the order of the rows, so comparing two lists checks the sequence as well as
    // the texts.
    QStringList labels;
    for (const RateBreakdownRow& row : rows)
        labels << row.rateDescr;
    return labels;
}

// What the rows should hold by the records' attribute names: the upper-cased descriptions of
// the charges of one kind with an amount, and the sum of every amount.
struct ByName {
    // Both lists follow the order of the charges in the reply. Only the first letter of a label is
    // in upper case, the rest is lowered.
    QStringList taxLabels;
    QStringList feeLabels;
    // Also counts the charges that get no label because their amount shows as 0.00.
    double sum = 0;
};

// Builds the expected labels and sum from the direct Charge children of the given list. A charge
// of type "tax", in any letter case, goes to the taxes; every other type, a missing one included,
// goes to the fees.
ByName chargesByName(const XmlElement& list)
{
    ByName out;
    for (const XmlElement& charge : list.children("Charge")) {
        const double amount = NumberText::read(charge.attribute("Amount"));
        // Added before the zero check below, so the sum covers the whole list and not just the
        // labelled charges.
        out.sum += amount;
        // Compares the formatted text and not the number: what would be displayed as 0.00 is left
        // out, just like an exact zero.
        if (NumberText::fixed(amount) == QLatin1String("0.00"))
            continue;
        // "STATE SALES TAX" becomes "State sales tax". The first letter is replaced in place, so a
        // charge with an amount needs a non-empty description.
        QString label = charge.attribute("Descr").toLower();
        label[0] = label[0].toUpper();
        (charge.attribute("ChargeType").compare("tax", Qt::CaseInsensitive) == 0 ? out.taxLabels : out.feeLabels)
            << label;
    }
    return out;
}

} // namespace

// The breakdowns of the sandbox service's own replies for one booking, against what those
// replies say by attribute name: the sandbox and the app agree on where the texts stand.
class TestSandboxBreakdowns : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox{{"--plain-http", "--seed", "7"}};
    // The breakdowns of the booking, the confirmation and the stored reservation take a pointer to
    // this formatter. They are locals of the tests, so the member outlives them.
    CustomCurrencyFormatter m_dollars{"en_US"};
    // The CCAR vehicle of the rate shop. Like the two elements below, it is filled by initTestCase
    // and stays null if a step before it fails.
    XmlElement m_vehicle;
    // The root of the total reply; its Rate is reached through TotalCharges.
    XmlElement m_total;
    // The Reservation element itself, already taken out of the "get" reply.
    XmlElement m_reservation;
    QDateTime m_pickup;
    QDateTime m_return;

    // Sends one request and returns the reply's root, or a null element both when nothing answered
    // and when the status is not "ok". QVERIFY cannot be used in a function that returns a value,
    // so each caller verifies the result.
    XmlElement call(const QString& function, const ServiceValues& values)
    {
        const SandboxProcess::Reply reply = m_sandbox.call(function, values);
        if (!reply.answered)
            return {};
        const XmlElement root = reply.xml();
        return root.attribute("status") == QLatin1String("ok") ? root : XmlElement();
    }

private slots:
    // Each step needs something from an earlier one: the total takes the IDs of the shopped rate,
    // the booking takes the vehicle, and the fetch takes the confirmation number. If a check fails
    // here, QtTest runs none of the tests.
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        // Counted from today, so the pickup lies in the future on whatever day the test runs.
        m_pickup = QDateTime(QDate::currentDate().addDays(40), QTime(10, 0));
        m_return = m_pickup.addDays(3);

        ReservationRequests::RateShop query;
        query.pickupCode = "MCO";
        query.pickup = m_pickup;
        query.dropoff = m_return;
        query.carType = "*";
        const XmlElement rates = call("rateshop", ReservationRequests::rateShop(query));
        QVERIFY(rates);
        // There is no break, so the last CCAR vehicle wins if the reply lists several. Without
        // one, m_vehicle stays null and the check after the loop fails.
        for (const XmlElement& v : ReservationReplies::vehicles(rates))
            if (v.attribute("SIPP") == QLatin1String("CCAR"))
                m_vehicle = v;
        QVERIFY(m_vehicle);
        const XmlElement rate = m_vehicle.child("Rate");

        ReservationRequests::Total total;
        // Two options, which bookedTotalsAgree repeats as the count in BookedCharges. Change both
        // together.
        total.selectedOptions = {{"Equipment", "GPS"}, {"Equipment", "CSS"}};
        // This ID and the transaction ID below come from the chosen vehicle's rate, so the total
        // is asked for the very rate that was shopped.
        total.inetid = rate.attribute("InetID");
        total.pickupCode = "MCO";
        total.pickup = m_pickup;
        total.returnCode = "MCO";
        total.dropoff = m_return;
        total.carType = "CCAR";
        total.transactionid = rate.attribute("TransactionID");
        m_total = call("total", ReservationRequests::total(total));
        QVERIFY(m_total);

        // No options are named here, yet storedReservationAgrees expects them in the reservation,
        // and only the total request lists them. Keep that request ahead of the booking.
        ReservationRequests::Booking booking;
        booking.vehicle = m_vehicle;
        booking.pickUpLocation = XmlElement::parse("<Loc Code=\"MCO\"/>");
        booking.returnLocation = booking.pickUpLocation;
        booking.pickupDate = m_pickup;
        booking.returnDate = m_return;
        booking.firstname = "Ann";
        booking.lastname = "Lee";
        booking.email = "ann@example.com";
        booking.phone = "5551234";
        const XmlElement booked = call("book", ReservationRequests::book(booking));
        QVERIFY(booked);
        // The fetch names the driver as well as the number, so "Lee" has to stay equal to the
        // booking's last name.
        const XmlElement fetched =
            call("get", ReservationRequests::get(ReservationReplies::confirmationNumber(booked), "Lee"));
        QVERIFY(fetched);
        m_reservation = ReservationReplies::reservation(fetched);
        QVERIFY(m_reservation);
    }

    void cleanupTestCase() { m_sandbox.stop(); }

    // Checks the breakdown of a vehicle before booking, which needs no formatter and no total
    // reply.
    void vehicleDetailsAgree()
    {
        const XmlElement rate = m_vehicle.child("Rate");
        // The charges are the first child of the Rate. The list is found by position here, its
        // contents by attribute name.
        const ByName expected = chargesByName(rate.childAt(0));
        VehicleDetailsBreakdown details;
        QCOMPARE(labelsOf(details.chargeDetails(m_vehicle)), expected.taxLabels);
        QCOMPARE(labelsOf(details.chargeDetailsForFees(m_vehicle)), expected.feeLabels);
        // The sandbox's Total is its Amount with the mandatory charges.
        const RateBreakdownRows others = details.chargeDetailsForOthersItems(m_vehicle);
        // Two rows are expected, the sum of the charges and then the total. The check also guards
        // the indexing below, since a failed QCOMPARE leaves the function.
        QCOMPARE(others.size(), 2);
        // QCOMPARE compares doubles with a relative tolerance, so rounding left over from adding
        // the amounts does not matter.
        QCOMPARE(rowAmount(others[0]), expected.sum);
        // Both sides are compared as formatted text, because a difference of doubles is rarely
        // exact: 0.3 - 0.1 gives 0.19999999999999998.
        QCOMPARE(NumberText::fixed(rowAmount(others[0])),
                 NumberText::fixed(NumberText::read(rate.attribute("Total")) - NumberText::read(rate.attribute("Amount"))));
        QCOMPARE(others[1].rate_Charge, "$" + rate.attribute("Total"));
    }

    // Runs the same checks on the booking details and on the confirmation. Both get the same
    // BookedCharges and have to produce the same rows, though some of their methods have different
    // names.
    void bookedTotalsAgree()
    {
        const XmlElement rate = m_total.child("TotalCharges").child("Rate");
        // The 2 is the number of options selected in initTestCase.
        const BookedCharges booked{m_vehicle, m_total, 2};
        const ByName expected = chargesByName(rate.childAt(0));
        for (const bool confirmation : {false, true}) {
            BookingDetailsBreakdown booking(&m_dollars);
            ConfirmationBreakdown confirm(&m_dollars);
            const RateBreakdownRows taxes = confirmation ? confirm.chargeDetails(booked) : booking.chargeDetailsForTax(booked);
            const RateBreakdownRows fees =
                confirmation ? confirm.chargeDetailsForFees(booked) : booking.chargeDetailsForFees(booked);
            QCOMPARE(labelsOf(taxes), expected.taxLabels);
            QCOMPARE(labelsOf(fees), expected.feeLabels);
            const RateBreakdownRows options =
                confirmation ? confirm.chargeDetailsForCarOptions(booked) : booking.chargeDetailsForCarOptions(booked);
            // The second child of the Rate holds the options, one Incremental for each.
            const QList<XmlElement> incrementals = rate.childAt(1).children("Incremental");
            // Has to come before the loop, which uses one index for both lists.
            QCOMPARE(options.size(), incrementals.size());
            // A UnitCharge of 10.99 with the UnitName "Day" is expected as "($10.99 Per Day)".
            for (int i = 0; i < options.size(); ++i) {
                // The per-unit rate is the sandbox's UnitCharge, the amount its Amount.
                QCOMPARE(options[i].rate_charge_attr,
                         "($" + NumberText::plain(NumberText::read(incrementals[i].attribute("UnitCharge"))) + " Per "
                             + incrementals[i].attribute("UnitName") + ")");
                // The amount is compared with the attribute's own text, without passing through
                // NumberText as the unit charge does.
                QCOMPARE(options[i].rate_Charge, "$" + incrementals[i].attribute("Amount"));
            }
            const RateBreakdownRows mandatory = confirmation ? confirm.totalEstimatedMandatoryCharges(booked)
                                                             : booking.totalEstimatedChargesWithOptions(booked);
            QCOMPARE(mandatory.size(), 1);
            QCOMPARE(NumberText::fixed(rowAmount(mandatory[0])),
                     NumberText::fixed(NumberText::read(rate.attribute("Total")) - NumberText::read(rate.attribute("Amount"))));
            const RateBreakdownRows optional =
                confirmation ? confirm.totalOptionalCharges(booked) : booking.totalOptionalCharges(booked);
            // The encoded form compares the label, an empty second field, the amount and the last
            // number in one go. The one-element list also proves that there is exactly one row.
            QCOMPARE(encode(optional), QStringList{"Total Est. Optional Charges ||$" + rate.attribute("OptionalTotal") + "|46"});
            const RateBreakdownRows approx =
                confirmation ? confirm.approxTotalWithOptions(booked) : booking.approxTotalWithOptions(booked);
            QCOMPARE(encode(approx), QStringList{"Approx Total ||$" + rate.attribute("EstimatedTotal") + "|40"});
        }
    }

    // Checks the same rental as it comes back from the service, where charges, options and totals
    // stand directly on the Reservation, with no Rate between.
    void storedReservationAgrees()
    {
        const ByName expected = chargesByName(m_reservation.childAt(0));
        const XmlElement totalRate = m_total.child("TotalCharges").child("Rate");
        ReservationDetailsBreakdown details(&m_dollars);
        QCOMPARE(labelsOf(details.chargeDetails(m_reservation)), expected.taxLabels);
        // The details list zero-amount fees as well; this rental has none.
        QCOMPARE(labelsOf(details.chargeDetailsForFees(m_reservation)), expected.feeLabels);
        // The flag is derived from the reservation and not just set to true, so the next check
        // fails if the booking lost its options.
        details.setIsDisplayCarOptions(StoredReservationBreakdown::holdsOptions(m_reservation));
        QVERIFY(details.isDisplayCarOptions());
        const RateBreakdownRows options = details.chargeDetailsForCarOptions(m_reservation);
        const QList<XmlElement> items = m_reservation.child("Incrementals").children("Item");
        QCOMPARE(options.size(), items.size());
        // Unlike in bookedTotalsAgree, the unit name is left out: a UnitCharge of 10.99 is
        // expected as "($10.99)".
        for (int i = 0; i < options.size(); ++i)
            QCOMPARE(options[i].rate_charge_attr,
                     "($" + NumberText::plain(NumberText::read(items[i].attribute("UnitCharge"))) + ")");
        QCOMPARE(encode(details.totalOptionalCharges(m_reservation)),
                 QStringList{"Total Est. Optional Charges ||$" + m_reservation.attribute("TotalOptionalCharge") + "|46"});
        QCOMPARE(encode(details.approxTotalWithOptions(m_reservation)),
                 QStringList{"Approx Total ||$" + m_reservation.attribute("Amount") + "|40"});
        // The stored amount is the estimate the total reply gave, options included, so the
        // approximate total agrees on the confirmation, the list and the details.
        QCOMPARE(m_reservation.attribute("Amount"), totalRate.attribute("EstimatedTotal"));
        const RateBreakdownRows others = details.chargeDetailsForOthersItems(m_reservation);
        QCOMPARE(others.size(), 2);
        QCOMPARE(rowAmount(others[0]), expected.sum);
    }
};

// Only rows and replies are checked, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestSandboxBreakdowns)
#include "tst_sandboxbreakdowns.moc"
