/*
 * Derives one list of setting names and values from a running sandbox and offers it in two forms:
 * as an environment for a separate process, or written straight into this process's Settings. Both
 * forms read the same list, so an entry added there reaches both.
 */
#include "SandboxSettings.h"

#include "config/Settings.h"

namespace {
// Most addresses are the origin with a path appended: for an origin O, twitter_url is
// O/social/twitter. The paths bring their own slash, so the origin must not end in one.
QList<QPair<QString, QString>> appSettings(const SandboxProcess& s)
{
    const QString o = s.origin();
    QList<QPair<QString, QString>> v = {
        {QStringLiteral("service_root"), s.root()},
        {QStringLiteral("image_root"), o},
        {QStringLiteral("mobile_web_url"), o + QStringLiteral("/mobile")},
        {QStringLiteral("sibling_mobile_web_url"), o + QStringLiteral("/sibling-mobile")},
        {QStringLiteral("facebook_url"), o + QStringLiteral("/social/facebook")},
        {QStringLiteral("twitter_url"), o + QStringLiteral("/social/twitter")},
        {QStringLiteral("city_guide_url"), o + QStringLiteral("/cityguide")},
        {QStringLiteral("sibling_facebook_url"), o + QStringLiteral("/social/sibling-facebook")},
        {QStringLiteral("sibling_twitter_url"), o + QStringLiteral("/social/sibling-twitter")},
        {QStringLiteral("sibling_city_guide_url"), o + QStringLiteral("/sibling-cityguide")},
        {QStringLiteral("map_key"), s.mapKey()},
        {QStringLiteral("map_tile_url"), s.tileUrlTemplate()},
        {QStringLiteral("directions_root"), s.directionsRoot()},
        {QStringLiteral("static_map_url"), s.staticMapUrl()},
        {QStringLiteral("analytics_tracker_url"), o + QStringLiteral("/analytics/track")},
        {QStringLiteral("analytics_beacon_url"), o + QStringLiteral("/analytics/beacon")},
        {QStringLiteral("nmea_file"), s.nmeaPath()},
    };
    // Over plain HTTP the entry is left out, not set to empty, so apply() does not touch a value
    // set earlier.
    if (!s.isPlainHttp())
        v.append({QStringLiteral("trusted_certificate"), s.certificatePath()});
    return v;
}
} // namespace

QProcessEnvironment SandboxSettings::appEnvironment(const SandboxProcess& sandbox)
{
    // Starts empty, not from the system environment; a process given only this does not inherit
    // variables such as HOME.
    QProcessEnvironment env;
    for (const auto& [name, value] : appSettings(sandbox))
        env.insert(Settings::environmentName(name), value);
    return env;
}

void SandboxSettings::apply(const SandboxProcess& sandbox)
{
    for (const auto& [name, value] : appSettings(sandbox))
        Settings::setValue(name, value);
}
