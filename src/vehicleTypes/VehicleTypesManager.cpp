/*
 * Keeps m_names and m_types as parallel lists: the index of a name is the index of its type.
 * Adding a vehicle looks up that index, and reading the types sorts them and rebuilds the names.
 */
#include "vehicleTypes/VehicleTypesManager.h"

#include "utils/DateUtils.h"

#include <algorithm>
#include <cmath>

VehicleTypesManager::VehicleTypesManager(const QDateTime& pickup, const QDateTime& dropoff)
{
    const double days = DateUtils::differenceBetweenDates(pickup, dropoff);
    // The cast cuts toward zero, so 2.9 days count as 2; a NaN or infinite result, which an int
    // cannot hold, counts as 0.
    m_rentalDays = std::isfinite(days) ? int(days) : 0;
}

void VehicleTypesManager::addVehicle(const XmlElement& vehicle)
{
    const QString name = vehicle.attribute(QStringLiteral("Type"));
    const qsizetype known = m_names.indexOf(name);
    if (known >= 0) {
        m_types[known].addVehicle(vehicle);
        return;
    }
    // Reached only by a name not yet known, so arrival order matters: "true" then "false" for one
    // Type keeps only the second vehicle, the reverse order keeps both.
    const QString creditCard = vehicle.child(QStringLiteral("Rate")).attribute(QStringLiteral("CCRequired"));
    if (creditCard.toLower() != QLatin1String("false"))
        return;
    VehicleType type(name, m_rentalDays);
    type.addVehicle(vehicle);
    m_names.append(name);
    m_types.append(type);
}

bool VehicleTypesManager::sortByTypeName(const VehicleType& a, const VehicleType& b)
{
    if (a.lowerPrice() != b.lowerPrice())
        return a.lowerPrice() < b.lowerPrice();
    if (a.higherPrice() != b.higherPrice())
        return a.higherPrice() < b.higherPrice();
    return a.name() < b.name();
}

VehicleTypeList VehicleTypesManager::getVehicleTypes()
{
    std::sort(m_types.begin(), m_types.end(), &VehicleTypesManager::sortByTypeName);
    // Names follow their types, so a later lookup by name still finds the right type.
    m_names.clear();
    for (const VehicleType& type : std::as_const(m_types))
        m_names.append(type.name());
    return m_types;
}
