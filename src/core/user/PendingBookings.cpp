/*
 * Holds no state in memory: each change loads the whole record, edits the map and stores it again.
 */
#include "core/user/PendingBookings.h"

#include "platform/records/KeyValueRecord.h"

#include <QDateTime>
#include <QUuid>

namespace PendingBookings {

QString add()
{
    const QString key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVariantMap pending = KeyValueRecord::load(RECORD_NAME);
    pending.insert(key, QDateTime::currentDateTimeUtc());
    KeyValueRecord::save(RECORD_NAME, pending);
    return key;
}

void remove(const QString& key)
{
    QVariantMap pending = KeyValueRecord::load(RECORD_NAME);
    // An unknown key ends here, without a write.
    if (!pending.remove(key))
        return;
    // Removing the last booking clears the record instead of saving an empty map.
    if (pending.isEmpty())
        KeyValueRecord::clear(RECORD_NAME);
    else
        KeyValueRecord::save(RECORD_NAME, pending);
}

QStringList keys() { return KeyValueRecord::load(RECORD_NAME).keys(); }

} // namespace PendingBookings
