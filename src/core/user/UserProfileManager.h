#pragma once

#include <QString>
#include <QVariantMap>

// The user's profile: the driver's details and loyalty number that prefill the booking,
// kept in the key-value record "userProfile" under the key "profile". Read and written at
// once. Fields (each may be missing): firstname, lastname, email, phone, velmora (texts)
// and sendEmails (Boolean).
class UserProfileManager {
public:
    static inline const QString RECORD_NAME = QStringLiteral("userProfile");
    static inline const QString PROFILE_KEY = QStringLiteral("profile");

    static inline const QString FIRSTNAME = QStringLiteral("firstname");
    static inline const QString LASTNAME = QStringLiteral("lastname");
    static inline const QString EMAIL = QStringLiteral("email");
    static inline const QString PHONE = QStringLiteral("phone");
    static inline const QString VELMORA = QStringLiteral("velmora");
    static inline const QString SEND_EMAILS = QStringLiteral("sendEmails");
    // Beside the profile in the record: the customer's last known e-mail-specials choice.
    static inline const QString EMAIL_SPECIALS_CHOICE = QStringLiteral("emailSpecialsChoice");

    // Replaces the stored profile and writes the record at once. A change of its sendEmails
    // becomes the last known e-mail-specials choice.
    static void saveUserProfile(const QVariantMap& profile);
    // The customer's last known e-mail-specials choice: the one sent with their last booking
    // where that came after the profile's flag last changed, else the profile's flag; false
    // when neither is known.
    static bool lastEmailSpecialsChoice();
    // Records the choice sent with a booking (true: "Subscribe").
    static void saveEmailSpecialsChoice(bool subscribe);
    // A copy of the stored profile, or an empty one when none is stored. Editing the copy
    // changes nothing stored until it is saved.
    static QVariantMap loadUserProfile();
    // Erases the whole record.
    static void clearUserProfile();
};
