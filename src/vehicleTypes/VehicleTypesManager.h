#pragma once

#include "vehicleTypes/VehicleType.h"

#include <QDateTime>
#include <QStringList>

// Groups the vehicles of one rate-shop reply into vehicle types and sorts them. One manager
// serves one rate shop.
class VehicleTypesManager {
public:
    // The rental days, counted once from the pick-up and return date-times; every type gets them.
    VehicleTypesManager(const QDateTime& pickup, const QDateTime& dropoff);

    int rentalDays() const { return m_rentalDays; }

    // Places the vehicle into the type of its Type name. A name not yet known opens a type only
    // when the vehicle's Rate CCRequired is "false" in any case of letters; otherwise the
    // vehicle is dropped. A known name takes the vehicle whatever its CCRequired says.
    void addVehicle(const XmlElement& vehicle);

    // The types sorted by whole lowest price, whole highest price, then name (code unit order).
    VehicleTypeList getVehicleTypes();

    static bool sortByTypeName(const VehicleType& a, const VehicleType& b);

private:
    int m_rentalDays = 0;
    QStringList m_names;
    VehicleTypeList m_types;
};
