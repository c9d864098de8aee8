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
    if (message != CREDIT_CARD_INVALID)
        return message;
    return QStringLiteral("This rental requires a credit card to book reservation please call ")
           + Settings::value(QStringLiteral("credit_card_phone")) + QStringLiteral(" to book reservation.");
}

QString refusalMessage(const ReplyEnvelope& reply)
{
    return reply.root.isNull() ? NO_REPLY_MESSAGE : reply.errorMsg;
}

QString bookUnconfirmedMessage()
{
    return QStringLiteral("Your booking could not be confirmed: the connection was lost. Before you book again, "
                          "please call reservations at ")
           + Settings::value(QStringLiteral("reservations_phone_domestic"))
           + QStringLiteral(" to check whether a car was booked.");
}

} // namespace ReservationReplies
