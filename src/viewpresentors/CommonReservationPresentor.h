#pragma once

#include "platform/xml/XmlElement.h"
#include "vehicleTypes/VehicleType.h"
#include "vehicleTypes/VehicleTypesManager.h"
#include "viewpresentors/BaseViewPresentor.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class PendingRequest;
struct ReplyEnvelope;

// The reservation operations that the booking flow and the stored-reservation screens share:
// the rate shop ("rateshop": every vehicle with its rate, grouped into vehicle types) and the
// modification of a stored reservation ("modify").
class CommonReservationPresentor : public BaseViewPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QString readyMessage READ readyMessage NOTIFY readyMessageChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(QString errorCode READ errorCode NOTIFY errorCodeChanged)
    Q_PROPERTY(QList<XmlElement> listOfVehicles READ listOfVehicles NOTIFY listOfVehiclesChanged)
    Q_PROPERTY(VehicleTypeList listOfVehicleTypes READ listOfVehicleTypes WRITE setListOfVehicleTypes NOTIFY
                   listOfVehicleTypesChanged)
public:
    static inline const QString MODIFIED_MESSAGE = QStringLiteral("Your reservation has been modified.");
    static inline const QString MODIFY_FAILED_MESSAGE =
        QStringLiteral("Unxecpected error occurred while trying to modify the reservation.");

    explicit CommonReservationPresentor(QObject* parent = nullptr);
    ~CommonReservationPresentor() override;

    QString readyMessage() const { return _readyMessage; }
    QString errorMessage() const { return _errorMessage; }
    void setErrorMessage(const QString& message);
    QString errorCode() const { return _errorCode; }
    QList<XmlElement> listOfVehicles() const { return _listOfVehicles; }
    VehicleTypeList listOfVehicleTypes() const { return _listOfVehicleTypes; }
    void setListOfVehicleTypes(const VehicleTypeList& types);

    // Sends "rateshop". The screens pass "*" as car type; in modify mode the confirmation
    // number and last name of the reservation being modified.
    void loadRates(const QString& pickupCode, const QDateTime& pickup, const QDateTime& dropoff, const QString& carType,
                   const QString& returnCode = {}, const QString& promoCode = {}, const QString& cdNumber = {},
                   const QString& profileNumber = {}, const QString& confirmationNumber = {},
                   const QString& lastName = {});

    // Sends "modify" for the reservation as the booking flow edited it. On success the stored
    // row of its confirmation number gets the edited markup. When this presenter is gone before
    // the reply, that happens all the same and the outcome, success or failure, is told over
    // the screen the customer is on (LateOutcome).
    void modifyReservation(const XmlElement& reservation, const QString& inetid, const QString& transactionid);

    // The InetID of the first listed vehicle with this SIPP code; a null text when none has it.
    QString getInetIDForVehicle(const QString& sipp) const;

signals:
    void readyMessageChanged();
    void errorMessageChanged();
    void errorCodeChanged();
    void listOfVehiclesChanged();
    void listOfVehicleTypesChanged();

protected:
    void setReadyMessage(const QString& message);
    void setErrorCode(const QString& code);
    void setListOfVehicles(const QList<XmlElement>& vehicles);

    // The rate-shop handlers of a pending request.
    void attachHandlers(PendingRequest* request);
    void detachHandlers(PendingRequest* request);
    void allVehiclesWithRatesLoadedHandler(const ReplyEnvelope& reply);
    // Transport failure of the rate shop, the options and the total: "error" with our text
    // (ReservationReplies::NO_REPLY_MESSAGE), so the screen stops waiting and says so.
    void errorHandler(const QString& reason);
    // The "modify" handlers. They live as long as the request, not as long as the presenter.
    void attachModifyReservationHandlers(PendingRequest* request);
    void reservationModifiedHandler(const ReplyEnvelope& reply);

    // The grouping of the running rate shop, and the reservation being modified.
    std::unique_ptr<VehicleTypesManager> _vehicleTypesManager;
    XmlElement _reservation;

private:
    QString _readyMessage;
    QString _errorMessage;
    QString _errorCode;
    QList<XmlElement> _listOfVehicles;
    VehicleTypeList _listOfVehicleTypes;
};
