#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"

#include "core/app/NavigationData.h"
#include "core/app/ReservationFlowData.h"
#include "core/user/PendingBookings.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/PendingRequest.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "viewpresentors/ReservationReplies.h"
#include "views/LateBookingNotice.h"
#include "views/LateOutcome.h"

#include <QQuickItem>
#include <optional>

NewReservationVehicleDetailsPresentor::NewReservationVehicleDetailsPresentor(QObject* parent)
    : CommonReservationPresentor(parent)
{
}

void NewReservationVehicleDetailsPresentor::setListOfUpgradeOptions(const QList<XmlElement>& options)
{
    // The first call signals even when the list is empty and so equals the initial one; otherwise
    // a screen could not tell "no options" from "not answered yet". A second empty list in a row
    // is silent.
    const bool wasLoaded = std::exchange(_upgradeOptionsLoaded, true);
    if (assign(_listOfUpgradeOptions, options) || !wasLoaded)
        emit listOfUpgradeOptionsChanged();
}

void NewReservationVehicleDetailsPresentor::setConfirmationNumber(const QString& number)
{
    // The same number twice gives no second signal, so the end of a booking is to be read from the
    // state, not from this signal.
    if (assign(_confirmationNumber, number))
        emit confirmationNumberChanged();
}

void NewReservationVehicleDetailsPresentor::loadUpgradeOptions(const QString& pickupCode, const QString& pickupDateTime,
                                                               const QString& carType, NavigationData* flowData)
{
    // Both option requests share one sender, and so the same reply handling; they differ only in
    // function name and values.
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
    // Without a usable reply (none, or an empty body, which is no list at all) the list is
    // published empty all the same, so the screen stops waiting, and the state says why.
    onReply(
        AuthenticationUtil::executeFunction(function, values), this,
        [this](const ReplyEnvelope& reply) {
            if (reply.root.isNull()) {
                setListOfUpgradeOptions({});
                errorHandler(QString());
                return;
            }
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
        // An entry that is not a map, or lacks a key, gives empty texts and is still added, so the
        // result has as many options as the input, in the same order.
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
    // The values are matched by position, so their order must follow the fields of Total; several
    // neighbours are plain texts, and a swap would still compile.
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

// Collects the booking from the flow's record. Only the keys copied here reach the request, so a
// field added to Booking keeps its default until it gets a line of its own.
ReservationRequests::Booking NewReservationVehicleDetailsPresentor::bookingFrom(const NavigationData* record)
{
    ReservationRequests::Booking b;
    // A null record gives a default booking, and makeReservation still sends it.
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
    // Until its reply is handled the booking is recorded on the device, so that a run that
    // ends meanwhile (killed, crashed) leaves word of it for the next start.
    const QString pendingKey = PendingBookings::add();
    // The handlers belong to the request: a booking whose screen is gone before the reply is
    // still fetched, stored and told to the customer (LateBookingNotice).
    QPointer<NewReservationVehicleDetailsPresentor> self(this);
    const QPointer<QQuickItem> anchor = LateOutcome::anchorOf(parent());
    const QString lastName = booking.lastname;
    // An outcome that is not a confirmation, with its text. One that may have booked a car is
    // told also to a customer who has left the screen; one that booked nothing is not.
    const auto failed = [self, anchor](const QString& message, bool mayHaveBooked = true) {
        if (!self) {
            if (mayHaveBooked)
                LateBookingNotice::unconfirmed(anchor, message);
            return;
        }
        self->setErrorMessage(message);
        self->setState(ERROR);
    };
    const auto handled = [self, anchor, lastName, failed](const ReplyEnvelope& reply) {
        if (reply.ok) {
            const QString number = ReservationReplies::confirmationNumber(reply.root);
            if (!self) {
                LateBookingNotice::booked(anchor, number, lastName);
                return;
            }
            self->setConfirmationNumber(number);
            self->setState(READY);
        } else if (reply.root.isNull()) {
            // An empty body: whether a car was booked is not known.
            failed(ReservationReplies::bookUnreadableMessage());
        } else if (self) {
            self->setErrorMessage(ReservationReplies::bookErrorMessage(reply.errorMsg));
            self->setState(ERROR);
        }
        // A refusal booked nothing: a customer who has moved on is not told.
    };
    PendingRequest* request =
        AuthenticationUtil::executeFunction(QStringLiteral("book"), ReservationRequests::book(booking));
    const QPointer<PendingRequest> sent(request);
    // A reply that cannot be read leaves the outcome unknown: one alert says so, with how to
    // check, in place of the report of a malformed reply.
    QObject::connect(request, &PendingRequest::completed, request,
                     ErrorGuard::wrap([handled, failed, pendingKey](const QString& replyText) {
                         std::optional<ReplyEnvelope> reply;
                         try {
                             reply = ReplyEnvelope::parse(replyText);
                         } catch (const XmlParseError&) {
                         }
                         if (reply)
                             handled(*reply);
                         else
                             failed(ReservationReplies::bookUnreadableMessage());
                         PendingBookings::remove(pendingKey);
                     }));
    QObject::connect(request, &PendingRequest::unreadable, request,
                     ErrorGuard::wrap([failed, pendingKey](const QString&) {
                         failed(ReservationReplies::bookUnreadableMessage());
                         PendingBookings::remove(pendingKey);
                     }));
    QObject::connect(request, &PendingRequest::failed, request,
                     ErrorGuard::wrap([sent, failed, pendingKey](const QString&) {
                         // A request that never left booked nothing; one cut off after it
                         // left may have.
                         if (sent && sent->failedUnsent())
                             failed(ReservationReplies::bookNotSentMessage(), false);
                         else
                             failed(ReservationReplies::bookUnconfirmedMessage());
                         PendingBookings::remove(pendingKey);
                     }));

    // The opt-in goes out at once, without waiting for the booking; its outcome changes nothing,
    // but its reply is still read, so a malformed one is reported.
    onReply(AuthenticationUtil::executeFunction(QStringLiteral("optinoptout"), ReservationRequests::optInOut(booking)),
            this, {});
}
