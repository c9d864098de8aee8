#pragma once

#include "platform/xml/XmlElement.h"

#include <QList>
#include <QString>

// Readers of the payloads of the reservation functions' replies (the envelope's status and
// error are read by ReplyEnvelope).
struct ReplyEnvelope;

namespace ReservationReplies {

// "rateshop": every Vehicle of every Vehicles child of the root, in reply order.
QList<XmlElement> vehicles(const XmlElement& root);

// "options": every Item of every Options child of the root, in reply order, except those
// whose Code is the Code of an Incremental already included in the vehicle's rate (the
// second child element of its Rate).
QList<XmlElement> upgradeOptions(const XmlElement& root, const XmlElement& vehicle);

// "book" and "modify": the text of the ConfirmationNumber child of the root's Reservation.
QString confirmationNumber(const XmlElement& root);

// "get": the first Reservation element under the root; null when the reply has none.
XmlElement reservation(const XmlElement& root);

// A "book" failure text as shown: exactly "Credit card information invalid or not present"
// becomes the credit-card text with the reservations phone number (setting credit_card_phone).
QString bookErrorMessage(const QString& message);
// Our text for a request that got no usable reply (no connection, the connection dropped, an
// HTTP error status).
inline const QString NO_REPLY_MESSAGE =
    QStringLiteral("The service could not be reached. Please check your connection and try again.");
// Our texts for a booking without a usable reply, each quoting the reservations phone number
// (setting reservations_phone_domestic). Where the request may have reached the service,
// whether a car was booked is not known, and the customer is told how to find out before
// booking again: the connection was lost after the request left, the reply could not be read
// (empty or not XML), or a booking was still in flight when the app last ended.
QString bookUnconfirmedMessage();
QString bookUnreadableMessage();
QString bookPendingAtStartMessage();
// A booking whose request never left the device (no connection): nothing was booked.
QString bookNotSentMessage();
// The text of a reply that is not "ok": its error's msg, or ours for an empty body (which
// carries no message at all).
QString refusalMessage(const ReplyEnvelope& reply);
inline const QString CREDIT_CARD_INVALID = QStringLiteral("Credit card information invalid or not present");

} // namespace ReservationReplies
