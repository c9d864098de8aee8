/*
 * Keeps the profile and the e-mail choice under two keys of one record, so each save loads the
 * record first to preserve the other key.
 */
#include "core/user/UserProfileManager.h"

#include "platform/records/KeyValueRecord.h"

namespace {

// A flag that is absent, or not a Boolean, is not set.
bool isTrue(const QVariant& value) { return value.typeId() == QMetaType::Bool && value.toBool(); }

} // namespace

void UserProfileManager::saveUserProfile(const QVariantMap& profile)
{
    QVariantMap record = KeyValueRecord::load(RECORD_NAME);
    const bool before = isTrue(record.value(PROFILE_KEY).toMap().value(SEND_EMAILS));
    const bool after = isTrue(profile.value(SEND_EMAILS));
    // Only a changed flag replaces the choice. If the stored flag is false and a booking recorded
    // true, saving a new phone number with the flag still false leaves the choice true.
    if (before != after)
        record.insert(EMAIL_SPECIALS_CHOICE, after);
    record.insert(PROFILE_KEY, profile);
    KeyValueRecord::save(RECORD_NAME, record);
}

bool UserProfileManager::lastEmailSpecialsChoice()
{
    const QVariantMap record = KeyValueRecord::load(RECORD_NAME);
    const QVariant choice = record.value(EMAIL_SPECIALS_CHOICE);
    // Tests the type, not the value, so that a stored false counts as an answer and does not fall
    // through to the profile's flag.
    if (choice.typeId() == QMetaType::Bool)
        return choice.toBool();
    return isTrue(record.value(PROFILE_KEY).toMap().value(SEND_EMAILS));
}

void UserProfileManager::saveEmailSpecialsChoice(bool subscribe)
{
    QVariantMap record = KeyValueRecord::load(RECORD_NAME);
    record.insert(EMAIL_SPECIALS_CHOICE, subscribe);
    KeyValueRecord::save(RECORD_NAME, record);
}

QVariantMap UserProfileManager::loadUserProfile()
{
    return KeyValueRecord::load(RECORD_NAME).value(PROFILE_KEY).toMap();
}

void UserProfileManager::clearUserProfile() { KeyValueRecord::clear(RECORD_NAME); }
