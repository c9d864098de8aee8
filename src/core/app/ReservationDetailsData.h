#pragma once

#include "core/app/NavigationData.h"

// The data object of the reservation details screen, which hands the same object on to the
// modify screen. The lists write `reservation` (the chosen stored Reservation element) and,
// from the modify/cancel list, `isModifying` (true); the details screen replaces
// `reservation` with the refreshed element once a refresh has succeeded.
class ReservationDetailsData : public NavigationData {
    Q_OBJECT
    QML_ELEMENT
public:
    static inline const QString RESERVATION = QStringLiteral("reservation");
    static inline const QString IS_MODIFYING = QStringLiteral("isModifying");

    explicit ReservationDetailsData(QObject* parent = nullptr) : NavigationData(parent) {}

    XmlElement reservation() const { return element(RESERVATION); }
    void setReservation(const XmlElement& reservation) { setElement(RESERVATION, reservation); }
    // True, or absent (false).
    bool isModifying() const { return flag(IS_MODIFYING); }
    // True stores the flag; false removes the key (the flag is either true or absent).
    void setIsModifying(bool on) { set(IS_MODIFYING, on ? QVariant(true) : QVariant()); }
};
