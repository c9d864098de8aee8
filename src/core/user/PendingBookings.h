#pragma once

#include <QString>
#include <QStringList>

// Bookings whose reply has not been handled yet, kept in the key-value record
// "pendingBookings" (one key per booking, written atomically at once). A booking is added
// before its "book" request leaves and removed once its reply, or its failure, has been
// handled. An entry found at start-up belongs to a run that ended (killed, crashed) while the
// booking was in flight: the service may have booked the car, and the customer is told so.
namespace PendingBookings {

inline const QString RECORD_NAME = QStringLiteral("pendingBookings");

// Records a booking about to be sent; returns its key.
QString add();
// Forgets the booking of that key (nothing when it is not recorded).
void remove(const QString& key);
// The keys recorded, in no particular order.
QStringList keys();

} // namespace PendingBookings
