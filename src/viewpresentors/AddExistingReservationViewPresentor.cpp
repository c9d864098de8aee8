#include "viewpresentors/AddExistingReservationViewPresentor.h"

#include "core/sql/SQLManager.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"
#include "views/LateOutcome.h"

#include <QPointer>

AddExistingReservationViewPresentor::AddExistingReservationViewPresentor(QObject* parent) : BaseViewPresentor(parent) {}

void AddExistingReservationViewPresentor::setReadyMessage(const QString& message)
{
    if (assign(_readyMessage, message))
        emit readyMessageChanged();
}

void AddExistingReservationViewPresentor::setErrorMessage(const QString& message)
{
    if (assign(_errorMessage, message))
        emit errorMessageChanged();
}

void AddExistingReservationViewPresentor::fail(const QString& message)
{
    setErrorMessage(message);
    setState(ERROR);
}

void AddExistingReservationViewPresentor::stored(const XmlElement& reservation)
{
    if (assign(_currentAddedReservationXml, reservation))
        emit currentAddedReservationXmlChanged();
    setReadyMessage(LOADED_MESSAGE);
    setState(READY);
}

void AddExistingReservationViewPresentor::addExistingReservation(const QString& confirmationNumber,
                                                                 const QString& lastName)
{
    setState(LOADING);
    QPointer<AddExistingReservationViewPresentor> self(this);
    // No context: the handler lives as long as the request, so it outlives the presenter.
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("get"), ReservationRequests::get(confirmationNumber, lastName)),
            nullptr, [self](const ReplyEnvelope& reply) {
                if (!reply.ok) {
                    if (self)
                        self->fail(reply.root.child(QStringLiteral("error")).isNull() ? TRY_AGAIN_MESSAGE
                                                                                       : reply.errorMsg);
                    return;
                }
                // Only the first Reservation is stored, so the row reads back as one element.
                const XmlElement reservation = ReservationReplies::reservation(reply.root);
                if (reservation.isNull()) {
                    if (self)
                        self->fail(TRY_AGAIN_MESSAGE);
                    return;
                }
                const QString code = reservation.attribute(QStringLiteral("ConfirmationNumber"));
                SQLManager::getInstance()->addItem(ReservationRecord(reservation, code), [self, reservation](bool ok) {
                    if (!self)
                        return;
                    if (ok)
                        self->stored(reservation);
                    else
                        self->fail(TRY_AGAIN_MESSAGE);
                });
                // Queued behind the insert: a stored list on screen (the customer may have left
                // this screen for it while the request was pending) shows the reservation.
                LateOutcome::rereadStoredLists();
            },
            [self](const QString&) {
                if (self)
                    self->fail(ReservationReplies::NO_REPLY_MESSAGE);
            },
            // The "Exception occurred" alert has shown what came; the label asks for another try.
            [self] {
                if (self)
                    self->fail(TRY_AGAIN_MESSAGE);
            });
}
