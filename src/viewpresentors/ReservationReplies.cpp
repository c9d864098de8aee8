/*
 * Reads vehicles, options and confirmation numbers out of a reply's root element, and words the
 * texts shown when a request fails or a booking's outcome is unknown. The functions keep no state;
 * the caller picks the reader or text that fits the reply it got. Texts for a booking that may
 * have gone through share one ending, so the advice on booking again is the same in each.
 */
#include "viewpresentors/ReservationReplies.h"

#include "config/Settings.h"
#include "utils/ReplyEnvelope.h"

#include <QSet>

namespace ReservationReplies {

QList<XmlElement> vehicles(const XmlElement& root)
{
    QList<XmlElement> out;
    for (const XmlElement& list : root.children(QStringLiteral("Vehicles")))
        out.append(list.children(QStringLiteral("Vehicle")));
    return out;
}

QList<XmlElement> upgradeOptions(const XmlElement& root, const XmlElement& vehicle)
{
    QSet<QString> included;
    // The second child of Rate is taken by position, not by name. With GPS included in the rate
    // and GPS and CSB offered, only CSB is returned; with no Incremental the set stays empty and
    // every Item is kept.
    for (const XmlElement& incremental :
         vehicle.child(QStringLiteral("Rate")).childAt(1).children(QStringLiteral("Incremental")))
        included.insert(incremental.attribute(QStringLiteral("Code")));
    QList<XmlElement> out;
    for (const XmlElement& list : root.children(QStringLiteral("Options")))
        for (const XmlElement& item : list.children(QStringLiteral("Item")))
            if (!included.contains(item.attribute(QStringLiteral("Code"))))
                out.append(item);
    return out;
}

QString confirmationNumber(const XmlElement& root)
{
    return root.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text();
}

XmlElement reservation(const XmlElement& root) { return root.child(QStringLiteral("Reservation")); }

QString bookErrorMessage(const QString& message)
{
    // A text that differs even in case or spacing is passed on unchanged.
    if (message != CREDIT_CARD_INVALID)
        return message;
    return QStringLiteral("This rental requires a credit card to book reservation please call ")
           + Settings::value(QStringLiteral("credit_card_phone")) + QStringLiteral(" to book reservation.");
}

// Fits requests such as "total". For "book", makeReservation tests for a null root itself, because
// an empty body there leaves the outcome open.
QString refusalMessage(const ReplyEnvelope& reply)
{
    return reply.root.isNull() ? NO_REPLY_MESSAGE : reply.errorMsg;
}

namespace {

QString reservationsPhone() { return Settings::value(QStringLiteral("reservations_phone_domestic")); }

// The end of each text for a booking that may have reached the service.
QString checkBeforeBookingAgain()
{
    // Starts with a space because it is appended to a finished sentence.
    return QStringLiteral(" Before you book again, please call reservations at ") + reservationsPhone()
           + QStringLiteral(" to check whether a car was booked.");
}

} // namespace

QString bookUnconfirmedMessage()
{
    return QStringLiteral("Your booking could not be confirmed: the connection was lost.") + checkBeforeBookingAgain();
}

QString bookUnreadableMessage()
{
    return QStringLiteral("Your booking could not be confirmed: the service's reply could not be read.")
           + checkBeforeBookingAgain();
}

QString bookNotSentMessage()
{
    return QStringLiteral("The service could not be reached, so no car was booked. Please check your connection "
                          "and try again, or call reservations at ")
           + reservationsPhone() + QStringLiteral(" to book.");
}

QString bookPendingAtStartMessage()
{
    return QStringLiteral("The app closed while a booking was waiting for the service's reply, so a car may have "
                          "been booked.")
           + checkBeforeBookingAgain();
}

} // namespace ReservationReplies
