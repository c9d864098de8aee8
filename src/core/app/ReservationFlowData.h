#pragma once

#include "core/app/NavigationData.h"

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
};
