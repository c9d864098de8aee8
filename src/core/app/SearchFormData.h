#pragma once

#include "core/app/NavigationData.h"

// The data object of the search form. Its pick-up and return locations are location holders,
// which the form hands to the location picker and reads back when it is active again.
class SearchFormData : public NavigationData {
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
    static inline const QString CHB_DIFF_LOC_SELECTED = QStringLiteral("chbDiffLocSelected");
    static inline const QString IS_MODIFYING_DATA = QStringLiteral("isModifyingData");
    static inline const QString RESERVATION = QStringLiteral("reservation");

    explicit SearchFormData(QObject* parent = nullptr) : NavigationData(parent) {}

    LocationHolder* pickUpLocation() const { return objectAs<LocationHolder>(PICK_UP_LOCATION); }
    void setPickUpLocation(LocationHolder* holder) { setObject(PICK_UP_LOCATION, holder); }
    LocationHolder* returnLocation() const { return objectAs<LocationHolder>(RETURN_LOCATION); }
    void setReturnLocation(LocationHolder* holder) { setObject(RETURN_LOCATION, holder); }
    QDateTime pickupDate() const { return dateTime(PICKUP_DATE); }
    void setPickupDate(const QDateTime& at) { set(PICKUP_DATE, at); }
    QDateTime returnDate() const { return dateTime(RETURN_DATE); }
    void setReturnDate(const QDateTime& at) { set(RETURN_DATE, at); }
    QString promoCode() const { return text(PROMO_CODE); }
    QString cdNumber() const { return text(CD_NUMBER); }
    QString velmora() const { return text(VELMORA); }
    bool chbDiffLocSelected() const { return flag(CHB_DIFF_LOC_SELECTED); }
    void setChbDiffLocSelected(bool on) { set(CHB_DIFF_LOC_SELECTED, on); }
    // The modify flags object (one of isModifyingLocation, isModifyingVehicle,
    // isModifyingOptions set to true), or null outside modify mode.
    NavigationData* isModifyingData() const { return object(IS_MODIFYING_DATA); }
    XmlElement reservation() const { return element(RESERVATION); }
    // The form writes these when its fields lose focus.
    void setPromoCode(const QString& code) { set(PROMO_CODE, code); }
    void setCdNumber(const QString& number) { set(CD_NUMBER, number); }
    void setVelmora(const QString& number) { set(VELMORA, number); }
    void setIsModifyingData(NavigationData* flags) { setObject(IS_MODIFYING_DATA, flags); }
    void setReservation(const XmlElement& reservation) { setElement(RESERVATION, reservation); }
};

