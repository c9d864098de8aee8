#include "viewpresentors/NewReservationPresentor.h"

#include "core/util/ErrorGuard.h"
#include "platform/http/PendingRequest.h"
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
    setListOfVehicles({});
    PendingRequest* request =
        AuthenticationUtil::executeFunction(QStringLiteral("vehicles"), ReservationRequests::vehicles(pickupCode));
    connect(request, &PendingRequest::completed, this, ErrorGuard::wrap([this](const QString& text) {
                const ReplyEnvelope reply = ReplyEnvelope::parse(text);
                if (reply.ok)
                    setListOfVehicles(ReservationReplies::vehicles(reply.root));
                setState(DEFAULT);
            }));
}
