#pragma once

#include "platform/xml/XmlElement.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

// The process-wide keyed store of the run (memory only). The location list lives under
// LOCATIONS_DATA as a QList<XmlElement> of the Locs elements of a "locations" reply.
class StaticStore {
public:
    static inline const QString LOCATIONS_DATA = QStringLiteral("locationsData");

    // Stores the value under the key, replacing any earlier value.
    static void addData(const QString& key, const QVariant& value);
    // The value stored under the key; an invalid QVariant when it was never set.
    static QVariant getData(const QString& key);

    // The location list, typed.
    static void setLocationsData(const QList<XmlElement>& locs);
    static std::optional<QList<XmlElement>> locationsData();

    // Tests: forgets every key.
    static void clear();
};
