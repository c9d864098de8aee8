/*
 * Holds the search form's choices, and signals a setter's change only when assign reports one. The
 * vehicle list has no public setter: loadAllVehicles clears it and the reply refills it.
 */
#include "viewpresentors/NewReservationPresentor.h"

#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"

NewReservationPresentor::NewReservationPresentor(QObject* parent) : BaseViewPresentor(parent) {}

void NewReservationPresentor::setPickupLocation(const XmlElement& location)
{
    if (assign(_pickupLocation, location))
        emit pickupLocationChanged();
}

void NewReservationPresentor::setReturnLocation(const XmlElement& location)
{
    if (assign(_returnLocation, location))
        emit returnLocationChanged();
}

void NewReservationPresentor::setListOfVehicles(const QList<XmlElement>& vehicles)
{
    if (assign(_listOfVehicles, vehicles))
        emit listOfVehiclesChanged();
}

void NewReservationPresentor::loadAllVehicles(const QString& pickupCode)
{
    // Cleared before the request so that vehicles of the previous location are not shown while it
    // runs; the state is not touched until the reply.
    setListOfVehicles({});
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("vehicles"), ReservationRequests::vehicles(pickupCode)),
            this, [this](const ReplyEnvelope& reply) {
                // A refused reply leaves the list empty, yet the state still becomes "default".
                if (reply.ok)
                    setListOfVehicles(ReservationReplies::vehicles(reply.root));
                setState(DEFAULT);
            });
}
