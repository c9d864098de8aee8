#pragma once

#include "core/app/NavigationData.h"
#include "utils/ChargeBreakdowns.h"
#include "vehicleTypes/VehicleType.h"

#include <utility>

// The data object of the booking steps after the search form. Each step builds a new one for
// the next step by copying the keys it passes on (copyKeys), so a key that a step does not
// copy is absent in the next step's object, not empty. Its locations are `Loc` elements.
class ReservationFlowData : public NavigationData {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString PICK_UP_LOCATION = QStringLiteral("pickUpLocation");
    static inline const QString RETURN_LOCATION = QStringLiteral("returnLocation");
    static inline const QString PICKUP_DATE = QStringLiteral("pickupDate");
    static inline const QString RETURN_DATE = QStringLiteral("returnDate");
    static inline const QString PROMO_CODE = QStringLiteral("promoCode");
    static inline const QString CD_NUMBER = QStringLiteral("cdNumber");
    static inline const QString VELMORA = QStringLiteral("velmora");
    static inline const QString VEHICLE = QStringLiteral("vehicle");
    static inline const QString SELECTED_OPTIONS = QStringLiteral("selectedOptions");
    static inline const QString FIRSTNAME = QStringLiteral("firstname");
    static inline const QString LASTNAME = QStringLiteral("lastname");
    static inline const QString EMAIL = QStringLiteral("email");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString IS_MODIFYING_DATA = QStringLiteral("isModifyingData");
    static inline const QString RESERVATION = QStringLiteral("reservation");
    static inline const QString LIST_OF_VEHICLE_TYPES = QStringLiteral("listOfVehicleTypes");
    static inline const QString VEHICLES_TYPE = QStringLiteral("vehiclesType");
    static inline const QString VEHICLES = QStringLiteral("vehicles");
    static inline const QString PLATE_PASS_CHECK_BOX_SELECTED = QStringLiteral("platePassCheckBoxSelected");
    static inline const QString USOPT_CHECK_BOX_SELECTED = QStringLiteral("usoptCheckBoxSelected");
    static inline const QString SELECTED_OPTIONS_LENGTH = QStringLiteral("selectedOptionsLength");
    static inline const QString OPTIONS = QStringLiteral("options");
    static inline const QString APPROX_TOTAL = QStringLiteral("approxTotal");
    static inline const QString CONFIRMATION_NUMBER = QStringLiteral("confirmationNumber");
    static inline const QString ARRIVING_AIRLINE = QStringLiteral("arrivingAirline");
    static inline const QString FLIGHT_NUMBER = QStringLiteral("flightNumber");
    static inline const QString ACTION = QStringLiteral("action");
    // Written by the modify screen; no booking step reads them.
    static inline const QString MODIFIED_CONFIRMATION_NUMBER = QStringLiteral("confirmation_number");
    static inline const QString MODIFIED_LAST_NAME = QStringLiteral("last_name");

    // The flags of the modify flow's `isModifyingData` object.
    static inline const QString IS_MODIFYING_LOCATION = QStringLiteral("isModifyingLocation");
    static inline const QString IS_MODIFYING_VEHICLE = QStringLiteral("isModifyingVehicle");
    static inline const QString IS_MODIFYING_OPTIONS = QStringLiteral("isModifyingOptions");
    // The keys the search form and the booking steps copy from one step to the next.
    static inline const QStringList BOOKING_KEYS{PICK_UP_LOCATION, RETURN_LOCATION, PICKUP_DATE, RETURN_DATE,
                                                PROMO_CODE,       CD_NUMBER,       VELMORA,     IS_MODIFYING_DATA,
                                                RESERVATION};

    explicit ReservationFlowData(QObject* parent = nullptr) : NavigationData(parent) {}

    XmlElement pickUpLocation() const { return element(PICK_UP_LOCATION); }
    void setPickUpLocation(const XmlElement& loc) { setElement(PICK_UP_LOCATION, loc); }
    XmlElement returnLocation() const { return element(RETURN_LOCATION); }
    void setReturnLocation(const XmlElement& loc) { setElement(RETURN_LOCATION, loc); }
    QDateTime pickupDate() const { return dateTime(PICKUP_DATE); }
    void setPickupDate(const QDateTime& at) { set(PICKUP_DATE, at); }
    QDateTime returnDate() const { return dateTime(RETURN_DATE); }
    void setReturnDate(const QDateTime& at) { set(RETURN_DATE, at); }
    QString promoCode() const { return text(PROMO_CODE); }
    QString cdNumber() const { return text(CD_NUMBER); }
    QString velmora() const { return text(VELMORA); }
    XmlElement vehicle() const { return element(VEHICLE); }
    void setVehicle(const XmlElement& vehicle) { setElement(VEHICLE, vehicle); }
    // The chosen options: a list of maps {type, code}.
    QVariantList selectedOptions() const { return list(SELECTED_OPTIONS); }
    void setSelectedOptions(const QVariantList& options) { set(SELECTED_OPTIONS, options); }
    QString firstname() const { return text(FIRSTNAME); }
    QString lastname() const { return text(LASTNAME); }
    QString email() const { return text(EMAIL); }
    QString phone() const { return text(PHONE); }
    NavigationData* isModifyingData() const { return object(IS_MODIFYING_DATA); }
    XmlElement reservation() const { return element(RESERVATION); }
    // Present only when not empty: setting the empty text removes the key.
    void setPromoCode(const QString& code) { setNonEmpty(PROMO_CODE, code); }
    void setCdNumber(const QString& number) { setNonEmpty(CD_NUMBER, number); }
    // From the search form always present, possibly empty.
    void setVelmora(const QString& number) { set(VELMORA, number); }
    bool hasVelmora() const { return has(VELMORA); }
    void setFirstname(const QString& name) { set(FIRSTNAME, name); }
    void setLastname(const QString& name) { set(LASTNAME, name); }
    void setEmail(const QString& email) { set(EMAIL, email); }
    void setPhone(const QString& phone) { set(PHONE, phone); }
    void setIsModifyingData(NavigationData* flags) { setObject(IS_MODIFYING_DATA, flags); }
    void setReservation(const XmlElement& reservation) { setElement(RESERVATION, reservation); }
    // True when `isModifyingData` holds the flag (one of the IS_MODIFYING_ names) set to true.
    bool isModifying(const QString& flag) const
    {
        const NavigationData* flags = isModifyingData();
        return flags && flags->flag(flag);
    }

    // The rate shop's sorted vehicle types, kept for the rate-shop screen's next activation.
    VehicleTypeList listOfVehicleTypes() const { return value(LIST_OF_VEHICLE_TYPES).value<VehicleTypeList>(); }
    bool hasListOfVehicleTypes() const { return has(LIST_OF_VEHICLE_TYPES); }
    void setListOfVehicleTypes(const VehicleTypeList& types) { set(LIST_OF_VEHICLE_TYPES, QVariant::fromValue(types)); }
    VehicleType vehiclesType() const { return value(VEHICLES_TYPE).value<VehicleType>(); }
    void setVehiclesType(const VehicleType& type) { set(VEHICLES_TYPE, QVariant::fromValue(type)); }
    QList<XmlElement> vehicles() const { return elements(VEHICLES); }
    void setVehicles(const QList<XmlElement>& vehicles) { setElements(VEHICLES, vehicles); }

    bool platePassCheckBoxSelected() const { return flag(PLATE_PASS_CHECK_BOX_SELECTED); }
    void setPlatePassCheckBoxSelected(bool on) { set(PLATE_PASS_CHECK_BOX_SELECTED, on); }
    bool usoptCheckBoxSelected() const { return flag(USOPT_CHECK_BOX_SELECTED); }
    void setUsoptCheckBoxSelected(bool on) { set(USOPT_CHECK_BOX_SELECTED, on); }

    int selectedOptionsLength() const { return number(SELECTED_OPTIONS_LENGTH); }
    void setSelectedOptionsLength(int count) { set(SELECTED_OPTIONS_LENGTH, count); }
    // The root of the whole "total" reply; absent when none had arrived.
    XmlElement options() const { return element(OPTIONS); }
    void setOptions(const XmlElement& totalReply) { setElement(OPTIONS, totalReply); }
    // What the confirmation's charges are read from: `vehicle`, `options` and
    // `selectedOptionsLength`.
    BookedCharges bookedCharges() const { return {vehicle(), options(), selectedOptionsLength()}; }
    QString approxTotal() const { return text(APPROX_TOTAL); }
    void setApproxTotal(const QString& text) { set(APPROX_TOTAL, text); }
    QString confirmationNumber() const { return text(CONFIRMATION_NUMBER); }
    void setConfirmationNumber(const QString& number) { set(CONFIRMATION_NUMBER, number); }

    // Only when the airline block is shown (book request only).
    QString arrivingAirline() const { return text(ARRIVING_AIRLINE); }
    void setArrivingAirline(const QString& code) { set(ARRIVING_AIRLINE, code); }
    QString flightNumber() const { return text(FLIGHT_NUMBER); }
    void setFlightNumber(const QString& number) { set(FLIGHT_NUMBER, number); }
    // "Subscribe" or "Unsubscribe" (book request only).
    QString action() const { return text(ACTION); }
    void setAction(const QString& action) { set(ACTION, action); }

    // A confirmation's booking is fetched and stored once, by whichever comes first: its
    // screen, or the booking screen when the reply finds it on a tab the customer has left.
    // True the first time only; a plain flag, not one of the keys the screens exchange.
    bool claimStore() { return !std::exchange(m_storeClaimed, true); }

private:
    bool m_storeClaimed = false;
};

