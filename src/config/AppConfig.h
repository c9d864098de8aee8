#pragma once

#include <QString>

// The app's configuration record. Constants are fixed; the members that the build leaves
// open (hosts, keys, identifiers) are settings and read as functions of the same name.
class AppConfig {
public:
    // Map settings.
    static QString key(); // map service access key (setting map_key); never logged
    static constexpr int mapStartZoomLevel = 10;
    static constexpr int mapStartZoomLevel4 = 14;
    static inline const QString mapStartType = QStringLiteral("map");

    static inline const QString BRAND = QStringLiteral("Quorvel");
    static QString ROOT_IMAGE_URL(); // setting image_root, no trailing slash

    static inline const QString SOURCE_IPHONE = QStringLiteral("6I");
    static inline const QString SOURCE_ADROID = QStringLiteral("6A");
    static inline const QString DEVICE_TYPE_IOS = QStringLiteral("ios");
    static inline const QString DEVICE_TYPE_ANDROID = QStringLiteral("android");
    static inline QString deviceType = DEVICE_TYPE_IOS;

    // Brand-dependent addresses; the brand's values, or the sibling brand's when BRAND is
    // the sibling's. Chosen once, at first use.
    static QString FACEBOOK_URL();
    static QString TWITTER_URL();
    static QString CITY_GUIDE_URL();
    static QString SORVAN_MOBILE_WEB_URL();
    static QString QUORVEL_MOBILE_WEB_URL();
    static inline QString HIDE_PRIV_POPUP = QStringLiteral("hideprivpopup=true");
    static QString GENERAL_POLICIES_URL();
    static QString PRIVACY_POLICY_URL();
    static QString PRIVACY_POLICY_TERMSOFUSE_URL();

    static inline const QString guidMobileWebUrlFlag = QStringLiteral("{16066482-BB7E-4FF2-AFD7-DB5E60D2CED2}");

    // Page-view tracker.
    static QString webid();
    static QString trackmode();
    static inline bool debugmode = false;

    // Toll-service (PlatePass) texts and content items.
    static QString platePassDetailMsg();
    static inline const QString platePassCheckBoxMsg =
        QStringLiteral("I understand and agree to the PlatePass Terms and Conditions.");
    static inline const QString platePassErrorMsg = QStringLiteral("You must accept the PlatePass Terms and Conditions.");
    static inline const QString guidPlatePassCheckBox = QStringLiteral("{C762F279-075E-4784-A634-181E86266A33}");
    static inline const QString guidPlatePassDetails = QStringLiteral("{014279B4-4A89-4430-9E74-BE5BD9E3043E}");
    static inline const QString guidPlatePassError = QStringLiteral("{09B040EE-4F76-44AF-93C1-AB3841AB7C9B}");
    static inline const QString platePassCsFuntionName = QStringLiteral("getsitecoretermbyguid");
    static inline const QString guidForSitecorePrivacyFlag = QStringLiteral("{CE6F8A76-C601-4DE1-9303-533577B98985}");
    static inline const QString guidForSitecorePrivacyVersion = QStringLiteral("{0A2E5FD2-C146-422A-BD91-46D292D0BB52}");
    static inline const QString privacyPolicyCsFuntionName = QStringLiteral("getsitecoretermbyguid");

    // "6I" when deviceType is exactly "ios", else "6A"; computed on every read.
    static QString SOURCE();

    // The brand-dependent values for a given brand name (BRAND in the app).
    struct BrandValues {
        QString facebook, twitter, cityGuide, mobileRoot, generalPolicies, privacyPolicy, termsOfUse;
    };
    static BrandValues brandValuesFor(const QString& brand);

private:
    static inline const QString SORVAN_BRAND = QStringLiteral("Sorvan");
    static const BrandValues& brandValues();
};
