#pragma once

#include <QPointer>
#include <QString>

class QQuickItem;

// The outcome of a booking whose screen was left while "book" was pending. The service may
// have booked the car, so the outcome is never dropped: a confirmed booking is fetched and
// stored as the confirmation screen does, and an alert over the application, on whatever
// screen the customer is, tells its number (and whether it is saved on this device); a
// booking without a readable reply is reported as not confirmed, with how to check. The alert
// and its anchor are LateOutcome's, which tells the late outcomes of the other reservation calls.
namespace LateBookingNotice {

inline const QString NOT_SAVED_MESSAGE =
    QStringLiteral("This reservation is not saved on this device. You can add it with its number from My Reservations.");

// "Your reservation is confirmed. ..." with the number, and the not-saved sentence when the
// reservation could not be stored.
QString bookedMessage(const QString& confirmationNumber, bool saved);

// `anchor` is LateOutcome::anchorOf the screen that sent "book", taken when it was sent.
void booked(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& lastName);
// The "Error" alert with that text (one of ReservationReplies' texts for an unknown outcome).
void unconfirmed(const QPointer<QQuickItem>& anchor, const QString& message);

} // namespace LateBookingNotice
