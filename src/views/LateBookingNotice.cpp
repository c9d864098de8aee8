/*
 * Turns the outcome of a booking into one message for the user. With a confirmation number the
 * reservation is fetched first and the wording depends on how that ends; without one the error
 * notice is shown.
 */
#include "views/LateBookingNotice.h"

#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/LateOutcome.h"

#include <QQuickItem>

namespace LateBookingNotice {

QString bookedMessage(const QString& confirmationNumber, bool saved)
{
    QString text = QStringLiteral("Your reservation is confirmed. Your confirmation number is %1.").arg(confirmationNumber);
    if (!saved)
        text += u'\n' + NOT_SAVED_MESSAGE;
    return text;
}

using LateOutcome::tell;

void booked(const QPointer<QQuickItem>& anchor, const QString& confirmationNumber, const QString& lastName)
{
    if (confirmationNumber.isEmpty()) {
        unconfirmed(anchor, ReservationReplies::bookUnreadableMessage());
        return;
    }
    // The fetch stores the row even if this presenter goes first (its handlers belong to the request).
    auto* fetch = new AddExistingReservationViewPresentor(anchor.data());
    // The anchor is captured as a QPointer, since its item may go while the fetch runs.
    QObject::connect(fetch, &BaseViewPresentor::stateChanged, fetch, [fetch, anchor, confirmationNumber] {
        const QString state = fetch->state();
        if (state != BaseViewPresentor::READY && state != BaseViewPresentor::ERROR)
            return;
        // A failed fetch still reports the booking as confirmed and only adds the not-saved line.
        tell(anchor, QString(), bookedMessage(confirmationNumber, state == BaseViewPresentor::READY));
        fetch->deleteLater();
    });
    // Started after connecting, so a state change during this call is not missed.
    fetch->addExistingReservation(confirmationNumber, lastName);
}

void unconfirmed(const QPointer<QQuickItem>& anchor, const QString& message)
{
    tell(anchor, QStringLiteral("Error"), message);
}

} // namespace LateBookingNotice
