/*
 * Reads and writes one text in a key-value record, loading it afresh at each call so that no stale
 * copy is kept.
 */
#include "components/ConsentRecord.h"

#include "platform/records/KeyValueRecord.h"

#include <QVariantMap>

bool ConsentRecord::holdsNothing() const { return !KeyValueRecord::exists(m_name); }

std::optional<QString> ConsentRecord::value() const
{
    const QVariantMap values = KeyValueRecord::load(m_name);
    const auto it = values.constFind(m_name);
    if (it == values.constEnd())
        return std::nullopt;
    return it->toString();
}

void ConsentRecord::setValue(const std::optional<QString>& value)
{
    // Loading before saving keeps other keys the record may hold.
    QVariantMap values = KeyValueRecord::load(m_name);
    if (value)
        values.insert(m_name, *value);
    else
        values.remove(m_name);
    KeyValueRecord::save(m_name, values);
}
