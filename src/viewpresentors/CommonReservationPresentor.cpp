/*
 * Runs two service requests and turns their replies into observable properties and a state. A rate
 * shop starts a fresh grouping, fills it from the reply and publishes the vehicles and their
 * types; a modification writes the edited reservation to the stored row. Both set "loading" before
 * sending, and they set messages, codes and lists before the final state, so a screen that reacts
 * to stateChanged finds them in place. Rate-shop handlers end with the presenter, while modify
 * handlers may outlive it and touch it only through a guarded pointer.
 */
#include "viewpresentors/CommonReservationPresentor.h"

#include "core/sql/SQLManager.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/PendingRequest.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"
#include "views/LateOutcome.h"

#include <QPointer>
#include <QQuickItem>

CommonReservationPresentor::CommonReservationPresentor(QObject* parent) : BaseViewPresentor(parent) {}

CommonReservationPresentor::~CommonReservationPresentor() = default;

void CommonReservationPresentor::setErrorMessage(const QString& message)
{
    if (assign(_errorMessage, message))
        emit errorMessageChanged();
}

void CommonReservationPresentor::setReadyMessage(const QString& message)
{
    if (assign(_readyMessage, message))
        emit readyMessageChanged();
}

void CommonReservationPresentor::setErrorCode(const QString& code)
{
    if (assign(_errorCode, code))
        emit errorCodeChanged();
}

void CommonReservationPresentor::setListOfVehicles(const QList<XmlElement>& vehicles)
{
    if (assign(_listOfVehicles, vehicles))
        emit listOfVehiclesChanged();
}

// Types compare as handles, so the types of a later rate shop count as changed even with the same
// names and prices. An empty list over an empty list announces nothing.
void CommonReservationPresentor::setListOfVehicleTypes(const VehicleTypeList& types)
{
    if (assign(_listOfVehicleTypes, types))
        emit listOfVehicleTypesChanged();
}

void CommonReservationPresentor::loadRates(const QString& pickupCode, const QDateTime& pickup, const QDateTime& dropoff,
                                           const QString& carType, const QString& returnCode, const QString& promoCode,
                                           const QString& cdNumber, const QString& profileNumber,
                                           const QString& confirmationNumber, const QString& lastName)
{
    setState(LOADING);
    const ServiceValues values = ReservationRequests::rateShop(
        {pickupCode, pickup, dropoff, carType, returnCode, promoCode, cdNumber, profileNumber, confirmationNumber, lastName});
    // The grouping belongs to this rate shop; an earlier one is dropped.
    _vehicleTypesManager = std::make_unique<VehicleTypesManager>(pickup, dropoff);
    attachHandlers(AuthenticationUtil::executeFunction(QStringLiteral("rateshop"), values));
}

void CommonReservationPresentor::attachHandlers(PendingRequest* request)
{
    if (!request)
        return;
    // The handlers hold the request weakly: if it is destroyed first, the pointer reads null and
    // detachHandlers does nothing.
    QPointer<PendingRequest> guarded(request);
    onReply(
        request, this,
        [this, guarded](const ReplyEnvelope& reply) {
            detachHandlers(guarded);
            allVehiclesWithRatesLoadedHandler(reply);
        },
        [this, guarded](const QString& reason) {
            detachHandlers(guarded);
            errorHandler(reason);
        },
        [this, guarded] {
            detachHandlers(guarded);
            // Message and code keep their earlier values here; errorReported is what tells the
            // screen that the customer already knows.
            failReported();
        });
}

void CommonReservationPresentor::detachHandlers(PendingRequest* request)
{
    // The null signal and slot are wildcards: every connection from this request to this presenter
    // goes, while other receivers keep theirs.
    if (request)
        disconnect(request, nullptr, this, nullptr);
}

void CommonReservationPresentor::allVehiclesWithRatesLoadedHandler(const ReplyEnvelope& reply)
{
    // A refusal leaves the lists of an earlier rate shop untouched.
    if (!reply.ok) {
        setErrorMessage(ReservationReplies::refusalMessage(reply));
        setErrorCode(reply.errorCode);
        setState(ERROR);
        return;
    }
    const QList<XmlElement> vehicles = ReservationReplies::vehicles(reply.root);
    // A subclass can attach handlers without loadRates; the grouping then starts from invalid
    // date-times.
    if (!_vehicleTypesManager)
        _vehicleTypesManager = std::make_unique<VehicleTypesManager>(QDateTime(), QDateTime());
    for (const XmlElement& vehicle : vehicles)
        _vehicleTypesManager->addVehicle(vehicle);
    // This list also holds vehicles that the grouping dropped, so getInetIDForVehicle can find a
    // vehicle that no type shows.
    setListOfVehicles(vehicles);
    // Asked for only after the loop, because each added vehicle can widen a type's price range and
    // move it: a type at 40 passes one at 35 once a vehicle at 30 joins it.
    setListOfVehicleTypes(_vehicleTypesManager->getVehicleTypes());
    setState(DEFAULT);
}

// Clears the code too, so that one from an earlier refusal does not stand beside the transport
// message.
void CommonReservationPresentor::errorHandler(const QString&)
{
    // The reason is libcurl's wording, not meant for the customer.
    setErrorCode(QString());
    setErrorMessage(ReservationReplies::NO_REPLY_MESSAGE);
    setState(ERROR);
}

void CommonReservationPresentor::modifyReservation(const XmlElement& reservation, const QString& inetid,
                                                   const QString& transactionid)
{
    // Must be set before the handlers are attached, since they take their own copy from this
    // member.
    _reservation = reservation;
    setState(LOADING);
    attachModifyReservationHandlers(AuthenticationUtil::executeFunction(
        QStringLiteral("modify"), ReservationRequests::modify(reservation, inetid, transactionid)));
}

void CommonReservationPresentor::attachModifyReservationHandlers(PendingRequest* request)
{
    if (!request)
        return;
    // No context: the handlers live as long as the request. When the presenter (with its
    // screen) is gone before the reply, the outcome is not lost: a modification is stored and
    // the customer is told over whatever screen shows, as is a failure (LateOutcome).
    QPointer<CommonReservationPresentor> self(this);
    const XmlElement reservation = _reservation;
    // Failures name the reservation by this number, as a transport failure brings no reply to read
    // one from.
    const QString number = reservation.attribute(QStringLiteral("ConfirmationNumber"));
    // Reservation, number and anchor are all taken now, because neither the members nor parent()
    // can be read once the presenter is gone.
    const QPointer<QQuickItem> anchor = LateOutcome::anchorOf(parent());
    onReply(
        request, nullptr,
        [self, reservation, number, anchor](const ReplyEnvelope& reply) {
            // A living presenter reports through its state; otherwise the same row update happens
            // here and LateOutcome tells the customer.
            if (self) {
                self->reservationModifiedHandler(reply);
            } else if (reply.ok) {
                SQLManager::getInstance()->updateItem(
                    ReservationRecord(reservation, ReservationReplies::confirmationNumber(reply.root)));
                LateOutcome::modified(anchor, reservation);
            } else {
                LateOutcome::modifyFailed(anchor, number, reply.root.isNull() ? MODIFY_FAILED_MESSAGE : reply.errorMsg);
            }
        },
        [self, number, anchor](const QString&) {
            if (!self) {
                LateOutcome::modifyFailed(anchor, number, MODIFY_FAILED_MESSAGE);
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

void CommonReservationPresentor::reservationModifiedHandler(const ReplyEnvelope& reply)
{
    if (!reply.ok) {
        // An empty body says nothing of the change: as without a reply.
        setErrorMessage(reply.root.isNull() ? MODIFY_FAILED_MESSAGE : reply.errorMsg);
        setState(ERROR);
        return;
    }
    // The row is addressed by the confirmation number in the reply, and its content is the
    // reservation as sent. The ready state follows the service's answer without waiting for the
    // database.
    SQLManager::getInstance()->updateItem(
        ReservationRecord(_reservation, ReservationReplies::confirmationNumber(reply.root)));
    setReadyMessage(MODIFIED_MESSAGE);
    setState(READY);
}

// Searches the vehicles of the last successful rate shop in list order. The comparison is
// case-sensitive, so "ecar" does not find "ECAR".
QString CommonReservationPresentor::getInetIDForVehicle(const QString& sipp) const
{
    for (const XmlElement& vehicle : _listOfVehicles)
        if (vehicle.attribute(QStringLiteral("SIPP")) == sipp)
            return vehicle.child(QStringLiteral("Rate")).attribute(QStringLiteral("InetID"));
    return {};
}
