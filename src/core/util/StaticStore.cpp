/*
 * Holds values by key in one map shared by the whole process, with a typed pair of accessors for
 * the location list on top.
 */
#include "core/util/StaticStore.h"

#include <QHash>

namespace {
QHash<QString, QVariant>& entries()
{
    static QHash<QString, QVariant> map;
    return map;
}
} // namespace

void StaticStore::addData(const QString& key, const QVariant& value) { entries().insert(key, value); }

QVariant StaticStore::getData(const QString& key) { return entries().value(key); }

void StaticStore::setLocationsData(const QList<XmlElement>& locs) { addData(LOCATIONS_DATA, QVariant::fromValue(locs)); }

std::optional<QList<XmlElement>> StaticStore::locationsData()
{
    const QVariant value = getData(LOCATIONS_DATA);
    // Tells a key that was never set, or holds another type, from a stored list that happens to be
    // empty.
    if (value.metaType() != QMetaType::fromType<QList<XmlElement>>())
        return std::nullopt;
    return value.value<QList<XmlElement>>();
}

void StaticStore::clear() { entries().clear(); }
