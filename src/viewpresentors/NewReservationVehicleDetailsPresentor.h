#pragma once

#include "viewpresentors/CommonReservationPresentor.h"
#include "viewpresentors/ReservationRequests.h"

#include <QPointer>
#include <QVariantList>

class NavigationData;

// The operations of the later booking steps: the upgrade options of the chosen vehicle
// ("options"), the estimated total with the chosen options ("total") and the booking ("book",
// sent together with the e-mail opt-in "optinoptout").
class NewReservationVehicleDetailsPresentor : public CommonReservationPresentor {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Presenters are created by their screens")
    Q_PROPERTY(QList<XmlElement> listOfUpgradeOptions READ listOfUpgradeOptions NOTIFY listOfUpgradeOptionsChanged)
    Q_PROPERTY(bool upgradeOptionsLoaded READ upgradeOptionsLoaded NOTIFY listOfUpgradeOptionsChanged)
    Q_PROPERTY(XmlElement totalChargesXML READ totalChargesXML NOTIFY totalChargesXMLChanged)
    Q_PROPERTY(QString confirmationNumber READ confirmationNumber NOTIFY confirmationNumberChanged)
public:
    explicit NewReservationVehicleDetailsPresentor(QObject* parent = nullptr);

    // The offered options, in reply order, without those included in the vehicle's rate.
    QList<XmlElement> listOfUpgradeOptions() const { return _listOfUpgradeOptions; }
    // False until an "options" reply has set the list (a transport failure leaves it unset).
    // The first reply announces the list even when it is empty.
    bool upgradeOptionsLoaded() const { return _upgradeOptionsLoaded; }
    // The root of the last successful "total" reply.
    XmlElement totalChargesXML() const { return _totalChargesXML; }
    QString confirmationNumber() const { return _confirmationNumber; }

    // Sends "options". The pick-up time comes written with the rate-shop pattern; the flow
    // data's `vehicle` is read when the reply arrives.
    void loadUpgradeOptions(const QString& pickupCode, const QString& pickupDateTime, const QString& carType,
                            NavigationData* flowData);

    // Sends "total". The selected options are the flow's `selectedOptions` ({type, code}).
    void getTotalCharges(const QVariantList& selectedOptions, const QString& inetid, const QString& pickupCode,
                         const QDateTime& pickup, const QString& returnCode, const QDateTime& dropoff,
                         const QString& carType, const QString& transactionid, const QString& confirmationNumber = {});
    void getTotalCharges(const ReservationRequests::Total& query);

    // Sends "book" and, at once after it, "optinoptout", for the booking record the booking
    // details built (keys of ReservationFlowData).
    void makeReservation(const NavigationData* bookingRecord);
    void makeReservation(const ReservationRequests::Booking& booking);

    // Sends "selectcar"; its reply sets the option list as "options" does. No screen sends it.
    void selectCar(const ReservationRequests::SelectCar& query, NavigationData* flowData);

    // The booking record of a data object with the keys of the booking flow.
    static ReservationRequests::Booking bookingFrom(const NavigationData* bookingRecord);
    // {type, code} maps as the vehicle details write them.
    static QList<ReservationRequests::SelectedOption> selectedOptionsFrom(const QVariantList& options);

signals:
    void listOfUpgradeOptionsChanged();
    void totalChargesXMLChanged();
    void confirmationNumberChanged();

private:
    void sendOptionsRequest(const QString& function, const ServiceValues& values, NavigationData* flowData);
    void setListOfUpgradeOptions(const QList<XmlElement>& options);
    void setConfirmationNumber(const QString& number);

    QList<XmlElement> _listOfUpgradeOptions;
    bool _upgradeOptionsLoaded = false;
    XmlElement _totalChargesXML;
    QString _confirmationNumber;
    QPointer<NavigationData> _flowData;
};
