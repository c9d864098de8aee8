/*
 * Reads the configuration members that are left open from Settings and builds the brand's web
 * addresses from them. The plain members are looked up again on each call and so follow a changed
 * setting. The addresses behind brandValues() are built once and kept until the program ends.
 */
#include "config/AppConfig.h"

#include "config/Settings.h"

namespace {
QString setting(const char* name) { return Settings::value(QString::fromLatin1(name)); }

QString withoutTrailingSlash(QString s)
{
    // Drops every slash at the end, so that a path with a leading slash can be appended:
    // "host/m//" becomes "host/m". An empty string comes back empty.
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}
} // namespace

QString AppConfig::key() { return setting("map_key"); }
QString AppConfig::ROOT_IMAGE_URL() { return withoutTrailingSlash(setting("image_root")); }
QString AppConfig::SORVAN_MOBILE_WEB_URL() { return withoutTrailingSlash(setting("sibling_mobile_web_url")); }
QString AppConfig::QUORVEL_MOBILE_WEB_URL() { return withoutTrailingSlash(setting("mobile_web_url")); }
QString AppConfig::webid() { return setting("webid"); }
QString AppConfig::trackmode() { return setting("trackmode"); }
QString AppConfig::platePassDetailMsg() { return setting("plate_pass_detail_msg"); }

QString AppConfig::SOURCE() { return deviceType == DEVICE_TYPE_IOS ? SOURCE_IPHONE : SOURCE_ADROID; }

AppConfig::BrandValues AppConfig::brandValuesFor(const QString& brand)
{
    // Only an exact, case-sensitive match picks the sibling; any other name, an empty one
    // included, gets the main brand's values.
    const bool sibling = brand == SORVAN_BRAND;
    BrandValues v;
    v.facebook = setting(sibling ? "sibling_facebook_url" : "facebook_url");
    v.twitter = setting(sibling ? "sibling_twitter_url" : "twitter_url");
    v.cityGuide = setting(sibling ? "sibling_city_guide_url" : "city_guide_url");
    v.mobileRoot = sibling ? SORVAN_MOBILE_WEB_URL() : QUORVEL_MOBILE_WEB_URL();
    const QString privacyGuid = sibling ? QStringLiteral("7BC02A13-9F0A-49F9-968A-CA11D541241B")
                                        : QStringLiteral("3DCF3E0A-1AC0-4E5D-9D52-82A3D3393CC2");
    const QString termsGuid = sibling ? QStringLiteral("E4232F6E-0EBA-4CDF-A117-E1AFB5A3ED2C")
                                      : QStringLiteral("67964EF9-765A-4717-8EAE-E9DA3D73F8DE");
    v.generalPolicies = v.mobileRoot + QStringLiteral("/GeneralPolicies_Sorvan.aspx?") + HIDE_PRIV_POPUP;
    // The flag comes first in the query, so the GUID is joined with "&": a root of "host/m" gives
    // "host/m/PrivacyPolicy.aspx?hideprivpopup=true&GUID=" and then the brand's GUID.
    v.privacyPolicy = v.mobileRoot + QStringLiteral("/PrivacyPolicy.aspx?") + HIDE_PRIV_POPUP + QStringLiteral("&GUID=") + privacyGuid;
    v.termsOfUse = v.mobileRoot + QStringLiteral("/TermsOfUse.aspx?") + HIDE_PRIV_POPUP + QStringLiteral("&GUID=") + termsGuid;
    return v;
}

const AppConfig::BrandValues& AppConfig::brandValues()
{
    // Filled on the first call, so the settings and HIDE_PRIV_POPUP must have their final values
    // by then. brandValuesFor() builds a new record each time and does see later changes.
    static const BrandValues values = brandValuesFor(BRAND);
    return values;
}

QString AppConfig::FACEBOOK_URL() { return brandValues().facebook; }
QString AppConfig::TWITTER_URL() { return brandValues().twitter; }
QString AppConfig::CITY_GUIDE_URL() { return brandValues().cityGuide; }
QString AppConfig::GENERAL_POLICIES_URL() { return brandValues().generalPolicies; }
QString AppConfig::PRIVACY_POLICY_URL() { return brandValues().privacyPolicy; }
QString AppConfig::PRIVACY_POLICY_TERMSOFUSE_URL() { return brandValues().termsOfUse; }
