#pragma once

#include "platform/xml/XmlElement.h"
#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"
#include "views/ReservationScreen.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

class CustomCurrencyFormatter;
class LocationViewPresentor;
class ModifyReservationBreakdown;
class NavigationData;

// The way into the booking steps for changing a stored reservation, pushed by the reservation
// details with their ReservationDetailsData; only its `reservation` is read.
// When the location list is at hand the screen shows the reservation and makes a working copy
// of it, which the three paths hand on and the booking steps edit in place:
//   modifyLocation() - the search form NewReservationView with a SearchFormData;
//   modifyVehicle()  - the rate shop NewReservationVehicleTypesListView with a ReservationFlowData;
//   modifyOptions()  - a rate shop for all car types, then the vehicle details
//                      NewReservationVehicleDetailsView with the reservation's own vehicle.
// Each path's data holds isModifyingData (one flag true), reservation (the working copy),
// pickupDate and returnDate, promoCode, cdNumber and velmora when not empty, and the
// pick-up and return locations. The data object's own reservation is never changed here;
// when a modification stored after the customer left the booking steps replaces it, the
// screen is filled again from it.
//
// A path whose location is not in the location list, or whose vehicle the rate shop does not
// offer, opens the "Error" alert instead of a booking step that could not go on.
//
// States (currentState): "default", "details" (breakdown open), "loading" (rate shop of the
// options path), "error" (its refusal, shown in the "Error" alert; closing it goes back).
class ModifyReservationDetailsView : public ReservationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool filled READ filled NOTIFY contentChanged)
    Q_PROPERTY(QString username READ username NOTIFY contentChanged)
    Q_PROPERTY(QString email READ email NOTIFY contentChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY contentChanged)
    Q_PROPERTY(QString type READ type NOTIFY contentChanged)
    Q_PROPERTY(QString address READ address NOTIFY contentChanged)
    Q_PROPERTY(QString pickUpPeriod READ pickUpPeriod NOTIFY contentChanged)
    Q_PROPERTY(QString returnPeriod READ returnPeriod NOTIFY contentChanged)
    Q_PROPERTY(QString details READ details NOTIFY contentChanged)
    Q_PROPERTY(QString apporxTotal READ apporxTotal NOTIFY contentChanged)
    // The approximate total as its line shows it: "Approx. Total " and the total, or empty.
    Q_PROPERTY(QString apporxTotalLine READ apporxTotalLine NOTIFY contentChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY contentChanged)
    Q_PROPERTY(QStringList optionLines READ optionLines NOTIFY contentChanged)
public:
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString SHOW_DETAILS = QStringLiteral("details");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString ERROR = QStringLiteral("error");

    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:modify:search");
    static inline const QString PAGE_VIEW = QStringLiteral("Modify/Cancel Reservation");
    static inline const QString NO_OPTIONS = QStringLiteral("No options selected");
    static inline const QString LOCATION_MISSING_MESSAGE =
        QStringLiteral("The rental location of this reservation is not available right now. Please try again later.");
    static inline const QString VEHICLE_MISSING_MESSAGE =
        QStringLiteral("The vehicle of this reservation is not offered for its dates any more.");

    explicit ModifyReservationDetailsView(QQuickItem* parent = nullptr);
    ~ModifyReservationDetailsView() override;

    ModifyReservationDetailsViewPresentor* model() const { return m_model; }
    LocationViewPresentor* locations() const { return m_locations; }
    ModifyReservationBreakdown* breakdown() const { return m_breakdown; }
    // The copy that the paths hand on; null until the screen is filled.
    XmlElement workingCopy() const { return m_workingCopy; }

    bool filled() const { return !m_workingCopy.isNull(); }
    QString username() const { return m_username; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    QString type() const { return m_type; }
    QString address() const { return m_address; }
    QString pickUpPeriod() const { return m_pickUpPeriod; }
    QString returnPeriod() const { return m_returnPeriod; }
    QString details() const { return m_details; }
    QString apporxTotal() const { return m_apporxTotal; }
    QString apporxTotalLine() const
    {
        return m_apporxTotal.isEmpty() ? QString() : QStringLiteral("Approx. Total ") + m_apporxTotal;
    }
    QString rateText() const { return m_rateText; }
    QStringList optionLines() const { return m_optionLines; }

    // The name of a location code as the details show it: "Name,  (CODE)".
    static QString locationCodeText(const QString& name, const QString& code);
    // One option line: Descr, " - ", the amount (per day unless its unit is per rental) and
    // " Per " with the unit ("RentalPeriod" reads "Rental Period").
    static QString optionLine(const XmlElement& item, double rentalDays, const CustomCurrencyFormatter& formatter);

    Q_INVOKABLE void modifyLocation();
    Q_INVOKABLE void modifyVehicle();
    Q_INVOKABLE void modifyOptions();
    // The "Rate Details" toggle.
    Q_INVOKABLE void showDetails();

signals:
    void contentChanged();

protected:
    void onCreationComplete() override;

private:
    XmlElement storedReservation() const;
    void fill();
    // Fills the screen again, with a new working copy, from the data object's reservation.
    void refill();
    // The data every path hands on; null (after the alert) when a location is missing.
    template <class Data>
    Data* commonData(const QString& flag, XmlElement* pickUp, XmlElement* dropOff);
    bool locationsFound(const XmlElement& pickUp, const XmlElement& dropOff);
    void trackPath(const QString& action);
    void followModel();
    void vehiclesArrived();
    void showError(const QString& message, bool leave);

    QPointer<ModifyReservationDetailsViewPresentor> m_model;
    LocationViewPresentor* m_locations = nullptr;
    CustomCurrencyFormatter* m_formatter = nullptr;
    ModifyReservationBreakdown* m_breakdown = nullptr;
    XmlElement m_workingCopy;
    QDateTime m_pickup;
    QDateTime m_dropoff;
    bool m_waitingForVehicles = false;

    QString m_username;
    QString m_email;
    QString m_phone;
    QString m_type;
    QString m_address;
    QString m_pickUpPeriod;
    QString m_returnPeriod;
    QString m_details;
    QString m_apporxTotal;
    QString m_rateText;
    QStringList m_optionLines;
};
