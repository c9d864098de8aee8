#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"

#include "core/app/NavigationData.h"
#include "core/app/ReservationFlowData.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/LateBookingNotice.h"

#include <QQuickItem>

NewReservationVehicleDetailsPresentor::NewReservationVehicleDetailsPresentor(QObject* parent)
    : CommonReservationPresentor(parent)
{
}

void NewReservationVehicleDetailsPresentor::setListOfUpgradeOptions(const QList<XmlElement>& options)
{
    const bool wasLoaded = std::exchange(_upgradeOptionsLoaded, true);
    if (assign(_listOfUpgradeOptions, options) || !wasLoaded)
        emit listOfUpgradeOptionsChanged();
}

void NewReservationVehicleDetailsPresentor::setConfirmationNumber(const QString& number)
{
    if (assign(_confirmationNumber, number))
        emit confirmationNumberChanged();
}

void NewReservationVehicleDetailsPresentor::loadUpgradeOptions(const QString& pickupCode, const QString& pickupDateTime,
                                                               const QString& carType, NavigationData* flowData)
{
    sendOptionsRequest(QStringLiteral("options"), ReservationRequests::options(pickupCode, pickupDateTime, carType),
                       flowData);
}

void NewReservationVehicleDetailsPresentor::selectCar(const ReservationRequests::SelectCar& query,
                                                      NavigationData* flowData)
{
    sendOptionsRequest(QStringLiteral("selectcar"), ReservationRequests::selectCar(query), flowData);
}

void NewReservationVehicleDetailsPresentor::sendOptionsRequest(const QString& function, const ServiceValues& values,
                                                               NavigationData* flowData)
{
    setState(LOADING);
    _flowData = flowData;
    // The reply leaves the state at "loading": the vehicle details keep their own busy state.
    // Without a reply the list is published empty all the same, so the screen stops waiting,
    // and the state says why.
    onReply(
        AuthenticationUtil::executeFunction(function, values), this,
        [this](const ReplyEnvelope& reply) {
            const XmlElement vehicle = _flowData ? _flowData->element(ReservationFlowData::VEHICLE) : XmlElement();
            setListOfUpgradeOptions(reply.ok ? ReservationReplies::upgradeOptions(reply.root, vehicle)
                                             : QList<XmlElement>());
        },
        [this](const QString& reason) {
            setListOfUpgradeOptions({});
            errorHandler(reason);
        },
        [this] {
            setListOfUpgradeOptions({});
            failReported();
        });
}

QList<ReservationRequests::SelectedOption>
NewReservationVehicleDetailsPresentor::selectedOptionsFrom(const QVariantList& options)
{
    QList<ReservationRequests::SelectedOption> out;
    for (const QVariant& option : options) {
        const QVariantMap map = option.toMap();
        out.append({map.value(QStringLiteral("type")).toString(), map.value(QStringLiteral("code")).toString()});
    }
    return out;
}

void NewReservationVehicleDetailsPresentor::getTotalCharges(const QVariantList& selectedOptions, const QString& inetid,
                                                            const QString& pickupCode, const QDateTime& pickup,
                                                            const QString& returnCode, const QDateTime& dropoff,
                                                            const QString& carType, const QString& transactionid,
                                                            const QString& confirmationNumber)
{
    getTotalCharges(ReservationRequests::Total{selectedOptionsFrom(selectedOptions), inetid, pickupCode, pickup,
                                               returnCode, dropoff, carType, transactionid, confirmationNumber});
}

void NewReservationVehicleDetailsPresentor::getTotalCharges(const ReservationRequests::Total& query)
{
    setState(LOADING);
    onReply(
        AuthenticationUtil::executeFunction(QStringLiteral("total"), ReservationRequests::total(query)), this,
        [this](const ReplyEnvelope& reply) {
            if (reply.ok) {
                if (assign(_totalChargesXML, reply.root))
                    emit totalChargesXMLChanged();
                setState(DEFAULT);
            } else {
                setErrorMessage(ReservationReplies::refusalMessage(reply));
                setState(ERROR);
            }
        },
        [this](const QString& reason) { errorHandler(reason); }, [this] { failReported(); });
}

ReservationRequests::Booking NewReservationVehicleDetailsPresentor::bookingFrom(const NavigationData* record)
{
    ReservationRequests::Booking b;
    if (!record)
        return b;
    b.vehicle = record->element(ReservationFlowData::VEHICLE);
    b.pickUpLocation = record->element(ReservationFlowData::PICK_UP_LOCATION);
    b.returnLocation = record->element(ReservationFlowData::RETURN_LOCATION);
    b.pickupDate = record->dateTime(ReservationFlowData::PICKUP_DATE);
    b.returnDate = record->dateTime(ReservationFlowData::RETURN_DATE);
    b.firstname = record->text(ReservationFlowData::FIRSTNAME);
    b.lastname = record->text(ReservationFlowData::LASTNAME);
    b.email = record->text(ReservationFlowData::EMAIL);
    b.phone = record->text(ReservationFlowData::PHONE);
    b.arrivingAirline = record->text(ReservationFlowData::ARRIVING_AIRLINE);
    b.flightNumber = record->text(ReservationFlowData::FLIGHT_NUMBER);
    b.velmora = record->text(ReservationFlowData::VELMORA);
    b.action = record->text(ReservationFlowData::ACTION);
    return b;
}

void NewReservationVehicleDetailsPresentor::makeReservation(const NavigationData* bookingRecord)
{
    makeReservation(bookingFrom(bookingRecord));
}

void NewReservationVehicleDetailsPresentor::makeReservation(const ReservationRequests::Booking& booking)
{
    setState(LOADING);
    // The handlers belong to the request: a booking whose screen is gone before the reply is
    // still fetched, stored and told to the customer (LateBookingNotice).
    QPointer<NewReservationVehicleDetailsPresentor> self(this);
    const QPointer<QQuickItem> anchor = LateBookingNotice::anchorOf(parent());
    const QString lastName = booking.lastname;
    // No reply, or one that cannot be read: whether a car was booked is not known.
    const auto unconfirmed = [self, anchor] {
        if (!self) {
            LateBookingNotice::unconfirmed(anchor);
            return;
        }
        self->setErrorMessage(ReservationReplies::bookUnconfirmedMessage());
        self->setState(ERROR);
    };
    onReply(
        AuthenticationUtil::executeFunction(QStringLiteral("book"), ReservationRequests::book(booking)), nullptr,
        [self, anchor, lastName](const ReplyEnvelope& reply) {
            if (!self) {
                // A refusal booked nothing; the customer has moved on.
                if (reply.ok)
                    LateBookingNotice::booked(anchor, ReservationReplies::confirmationNumber(reply.root), lastName);
                else if (reply.root.isNull())
                    LateBookingNotice::unconfirmed(anchor);
                return;
            }
            if (reply.ok) {
                self->setConfirmationNumber(ReservationReplies::confirmationNumber(reply.root));
                self->setState(READY);
            } else if (reply.root.isNull()) {
                // An empty body: whether a car was booked is not known.
                self->setErrorMessage(ReservationReplies::bookUnconfirmedMessage());
                self->setState(ERROR);
            } else {
                self->setErrorMessage(ReservationReplies::bookErrorMessage(reply.errorMsg));
                self->setState(ERROR);
            }
        },
        [unconfirmed](const QString&) { unconfirmed(); }, unconfirmed);

    // The opt-in goes out at once, without waiting for the booking; its outcome changes nothing,
    // but its reply is still read, so a malformed one is reported.
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("optinoptout"), ReservationRequests::optInOut(booking)),
            this, {});
}
