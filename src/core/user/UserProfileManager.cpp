/*
 * Keeps the profile as one nested map inside a key-value record; saving loads the record first, so
 * that its other keys survive the write.
 */
#include "core/user/UserProfileManager.h"

#include "platform/records/KeyValueRecord.h"

void UserProfileManager::saveUserProfile(const QVariantMap& profile)
{
    QVariantMap record = KeyValueRecord::load(RECORD_NAME);
    record.insert(PROFILE_KEY, profile);
    KeyValueRecord::save(RECORD_NAME, record);
}

QVariantMap UserProfileManager::loadUserProfile()
{
    return KeyValueRecord::load(RECORD_NAME).value(PROFILE_KEY).toMap();
}

void UserProfileManager::clearUserProfile() { KeyValueRecord::clear(RECORD_NAME); }
