#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"

#include "config/AppConfig.h"
#include "core/sql/SQLManager.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"
#include "views/LateOutcome.h"

#include <QPointer>
#include <QQuickItem>

namespace {

const QString kConfirmationNumber = QStringLiteral("ConfirmationNumber");

// The number and the last name are read from the element handed in, so cancelling works from the
// stored data without a refresh first.
ServiceValues cancelValues(const XmlElement& reservation)
{
    ServiceValues v;
    v.set(QStringLiteral("brand"), AppConfig::BRAND);
    v.set(QStringLiteral("source"), AppConfig::SOURCE());
    v.set(QStringLiteral("confirmation_number"), reservation.attribute(kConfirmationNumber));
    v.set(QStringLiteral("last_name"), reservation.attribute(QStringLiteral("LName")));
    return v;
}

} // namespace

ModifyReservationDetailsViewPresentor::ModifyReservationDetailsViewPresentor(QObject* parent)
    : CommonReservationPresentor(parent)
{
}

// Stores the document before the state changes, so that a listener of "default" already reads the
// new reservation. The state is set even when assign reports no change, or the screen would stay
// at "loading".
void ModifyReservationDetailsViewPresentor::refreshed(const XmlElement& reservation)
{
    if (assign(_currentUpdatedReservationXml, reservation))
        emit currentUpdatedReservationXmlChanged();
    setState(DEFAULT);
}

void ModifyReservationDetailsViewPresentor::getReservation(const XmlElement& reservation)
{
    setState(LOADING);
    QPointer<ModifyReservationDetailsViewPresentor> self(this);
    PendingRequest* request = AuthenticationUtil::executeFunction(
        QStringLiteral("get"), ReservationRequests::get(reservation.attribute(kConfirmationNumber),
                                                        reservation.attribute(QStringLiteral("LName"))));
    // No context: the stored row is rewritten also after the presenter is gone. A transport
    // failure ends in "error" with our text, as the rate shop's does.
    onReply(
        request, nullptr,
        [self](const ReplyEnvelope& reply) {
            const XmlElement fresh = reply.ok ? ReservationReplies::reservation(reply.root) : XmlElement();
            if (fresh.isNull()) {
                if (!self)
                    return;
                const bool hasError = !reply.root.isNull() && !reply.root.child(QStringLiteral("error")).isNull();
                self->setErrorMessage(reply.ok || !hasError ? TRY_AGAIN_MESSAGE : reply.errorMsg);
                self->setState(ERROR);
                return;
            }
            SQLManager::getInstance()->updateItem(ReservationRecord(fresh, fresh.attribute(kConfirmationNumber)));
            if (self)
                self->refreshed(fresh);
        },
        [self](const QString& reason) {
            if (self)
                self->errorHandler(reason);
        },
        [self] {
            if (self)
                self->failReported();
        });
}

void ModifyReservationDetailsViewPresentor::cancelReservation(const XmlElement& reservation)
{
    setState(LOADING);
    QPointer<ModifyReservationDetailsViewPresentor> self(this);
    const QString number = reservation.attribute(kConfirmationNumber);
    // Taken now: when the screen (and this presenter) is gone before the reply, the outcome is
    // told over whatever screen shows.
    const QPointer<QQuickItem> anchor = LateOutcome::anchorOf(parent());
    onReply(
        AuthenticationUtil::executeFunction(QStringLiteral("cancel"), cancelValues(reservation)), nullptr,
        [self, number, anchor](const ReplyEnvelope& reply) {
            if (!reply.ok) {
                // An empty body says nothing of the cancel: as without a reply.
                const QString message = reply.root.isNull() ? MODIFY_FAILED_MESSAGE : reply.errorMsg;
                if (self) {
                    self->setErrorMessage(message);
                    self->setState(ERROR);
                } else {
                    LateOutcome::cancelFailed(anchor, number, message);
                }
                return;
            }
            // The reply's number selects the row; a reply without one deletes nothing (the rows
            // stored without a number are not this reservation).
            const QString code = ReservationReplies::confirmationNumber(reply.root);
            if (!code.isEmpty())
                SQLManager::getInstance()->removeItem(ReservationRecord(XmlElement(), code));
            if (self) {
                self->setReadyMessage(CANCELLED_MESSAGE);
                self->setState(READY);
            } else {
                LateOutcome::cancelled(anchor, code.isEmpty() ? number : code);
            }
        },
        [self, number, anchor](const QString&) {
            if (!self) {
                LateOutcome::cancelFailed(anchor, number, MODIFY_FAILED_MESSAGE);
                return;
            }
            self->setErrorMessage(MODIFY_FAILED_MESSAGE);
            self->setState(ERROR);
        },
        // A reply that cannot be read has been told in the "Exception occurred" alert.
        [self] {
            if (self)
                self->failReported();
        });
}

void ModifyReservationDetailsViewPresentor::removeReservation(const XmlElement& reservation)
{
    const QString code = reservation.attribute(kConfirmationNumber);
    // An empty code would address the rows stored without a number, so nothing may reach the
    // database with it.
    if (code.isEmpty())
        return;
    SQLManager::getInstance()->removeItem(ReservationRecord(XmlElement(), code));
    setReadyMessage(REMOVED_MESSAGE);
    setState(READY);
}
