/*
 * Keeps the app's named text settings and answers lookups for them. The first lookup builds the
 * table in layers, each written over the one before: the built-in defaults, the settings file,
 * then the environment. Values set at run time lie in a second table that wins over the first. The
 * list of defaults also fixes which names the file and the environment can set. After each load,
 * set or reset, PlatformSetup::handIn() reads the values back and passes them on to the platform
 * classes.
 */
#include "config/Settings.h"

#include "config/PlatformSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <cstdio>

namespace {

struct Default {
    const char* name;
    const char* value;
    // Reported by isSecret(); value() returns the setting either way.
    bool secret;
};

// The development defaults point at the local sandbox service (tools/sandbox).
const Default kDefaults[] = {
    // Rental web service. service_root replaces the root chosen by the production switch.
    {"service_root", "", false},
    {"service_host_production", "127.0.0.1:8443", false},
    {"service_host_staging", "127.0.0.1:8443", false},
    {"signing_secret", "5A3C9E10", true},
    // A PEM certificate that TLS verification trusts in addition to the system's (the sandbox's).
    {"trusted_certificate", "", false},
    // Device and desktop.
    {"data_dir", "", false},
    {"dpi", "160", false},
    {"os", "", false},
    {"width", "320", false},
    {"height", "480", false},
    {"nmea_file", "", false},
    {"app_version", QUORVEL_APP_VERSION, false},
    // Brand web addresses.
    {"image_root", "https://127.0.0.1:8443", false},
    {"mobile_web_url", "https://127.0.0.1:8443/mobile", false},
    {"sibling_mobile_web_url", "https://127.0.0.1:8443/sibling-mobile", false},
    {"facebook_url", "https://127.0.0.1:8443/social/facebook", false},
    {"twitter_url", "https://127.0.0.1:8443/social/twitter", false},
    {"city_guide_url", "https://127.0.0.1:8443/cityguide", false},
    {"sibling_facebook_url", "https://127.0.0.1:8443/social/sibling-facebook", false},
    {"sibling_twitter_url", "https://127.0.0.1:8443/social/sibling-twitter", false},
    {"sibling_city_guide_url", "https://127.0.0.1:8443/sibling-cityguide", false},
    // Phone numbers quoted by messages.
    {"reservations_phone_domestic", "1-800-555-0142", false},
    {"reservations_phone_international", "+1-405-555-0199", false},
    {"credit_card_phone", "1-800-555-0142", false},
    // Map service.
    {"map_key", "sandbox-map-key-0000000000000000000", true},
    {"map_tile_url", "https://127.0.0.1:8443/tiles/{z}/{x}/{y}.png?key={key}", false},
    // Megabytes of map tiles kept on disk between runs.
    {"map_tile_cache_mb", "50", false},
    {"directions_root", "https://127.0.0.1:8443/directions", false},
    // The map-picture service of the maneuvers; empty: the maneuvers have no map picture.
    {"static_map_url", "", false},
    // Page analytics.
    {"analytics_tracker_url", "https://127.0.0.1:8443/analytics/track", false},
    {"analytics_beacon_url", "https://127.0.0.1:8443/analytics/beacon", false},
    {"webid", "QRV-SANDBOX-1", true},
    {"trackmode", "inapp", false},
    // Page-beacon report suites, by device kind; the staging ones serve builds that talk to
    // the staging service.
    {"report_suite_ipad_production", "plovquorvelipad", false},
    {"report_suite_iphone_production", "plovquorveliphone", false},
    {"report_suite_android_production", "plovquorvelandroid", false},
    {"report_suite_ipad_staging", "plovquorvelipaddev", false},
    {"report_suite_iphone_staging", "plovquorveliphonedev", false},
    {"report_suite_android_staging", "plovquorvelandroiddev", false},
    // Default toll-service notice, until the content system's text arrives.
    {"plate_pass_detail_msg",
     "NOTE: If you decline the optional all-inclusive toll service and still use electronic toll roads or bridges, "
     "including cashless ones, you will be charged (a) every toll at the highest undiscounted rate, (b) an "
     "administrative fee for each toll, as set out in the \u201crental terms\u201d and capped per rental period, "
     "and (c) any other toll charges or fees. See the \u201cToll Service Terms\u201d at the counter for details.",
     false},
};

// Values from setValue(), kept apart from the loaded ones so that reset() can drop them and the
// loaded ones show again.
QHash<QString, QString> g_overrides;
bool g_loaded = false;

} // namespace

QHash<QString, QString>& Settings::values()
{
    static QHash<QString, QString> v;
    return v;
}

QString Settings::environmentName(const QString& name)
{
    // For example, "map_key" is read from QUORVEL_MAP_KEY.
    return QStringLiteral("QUORVEL_") + name.toUpper();
}

// Expects a table that already holds every known name, because that is how it tells known names
// from unknown ones. A file that cannot be opened leaves the table as it is, and when a name
// occurs twice the later line wins.
void Settings::readFile(const QString& path, QHash<QString, QString>& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "settings: cannot read %s: %s\n", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return;
    }
    QString text = QString::fromUtf8(file.readAll());
    // A byte-order mark left in place would count as part of the first line's name.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Splitting at "\n" leaves the "\r" of Windows line ends, which would otherwise become
        // part of the value.
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The line itself is not echoed: it may hold a secret.
        if (eq < 0) {
            std::fprintf(stderr, "settings: %s, line %lld: no \"=\" in the line; ignored\n", qUtf8Printable(path),
                         static_cast<long long>(i + 1));
            continue;
        }
        // The split is at the first "=", so a value may contain more of them:
        // "map_tile_url=a?key=b" gives the value "a?key=b". Nothing is trimmed, so "dpi = 320"
        // asks for the unknown name "dpi ", with a space at its end.
        const QString name = line.left(eq);
        if (!into.contains(name)) {
            std::fprintf(stderr, "settings: %s, line %lld: unknown setting \"%s\"; ignored\n", qUtf8Printable(path),
                         static_cast<long long>(i + 1), qUtf8Printable(name));
            continue;
        }
        into.insert(name, line.mid(eq + 1));
    }
}

void Settings::load()
{
    QHash<QString, QString>& v = values();
    v.clear();
    // The defaults go in first, since readFile() accepts only names that are already in the table.
    for (const Default& d : kDefaults)
        v.insert(QString::fromLatin1(d.name), QString::fromUtf8(d.value));

    QString file = qEnvironmentVariable("QUORVEL_SETTINGS_FILE");
    // The file in the working directory is tried only when the variable names none. If the
    // variable names a file that does not exist, no file is read at all.
    if (file.isEmpty() && QFileInfo::exists(QStringLiteral("quorvel.ini")))
        file = QStringLiteral("quorvel.ini");
    if (!file.isEmpty() && QFileInfo::exists(file))
        readFile(file, v);
    for (const Default& d : kDefaults) {
        const QString name = QString::fromLatin1(d.name);
        const QByteArray env = environmentName(name).toLatin1();
        // The test is whether the variable is set, not whether it has text, so an empty one still
        // replaces the value from the file.
        if (qEnvironmentVariableIsSet(env.constData()))
            v.insert(name, qEnvironmentVariable(env.constData()));
    }
    // This and the data folder are filled in after all the layers, so an empty value from any of
    // them means that the system is asked.
    if (v.value(QStringLiteral("os")).isEmpty())
        v.insert(QStringLiteral("os"), QSysInfo::prettyProductName());
    if (v.value(QStringLiteral("data_dir")).isEmpty()) {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (dir.isEmpty())
            dir = QStringLiteral(".quorvel-data");
        v.insert(QStringLiteral("data_dir"), dir);
    }
    // Must come before handIn(), which reads through value(): with the flag still false, each
    // lookup would start load() again without end.
    g_loaded = true;
    PlatformSetup::handIn();
}

QString Settings::value(const QString& name)
{
    if (!g_loaded)
        load();
    // Looking for the entry rather than its text lets an override with an empty value win too. A
    // name found in neither table gives a null string.
    const auto it = g_overrides.constFind(name);
    if (it != g_overrides.constEnd())
        return it.value();
    return values().value(name);
}

int Settings::intValue(const QString& name, int fallback)
{
    bool ok = false;
    // Empty text, a fraction such as "320.5" and a number too large for an int all fail to convert
    // and give the fallback; " 320 " gives 320.
    const int n = value(name).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool Settings::boolValue(const QString& name)
{
    const QString v = value(name).trimmed().toLower();
    // Any other text counts as false, so " YES " is true while "enabled" and an empty value are
    // false.
    return v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("yes") || v == QLatin1String("on");
}

QStringList Settings::names()
{
    QStringList out;
    // Goes through the list rather than the hash, so the names come in a fixed order.
    for (const Default& d : kDefaults)
        out.append(QString::fromLatin1(d.name));
    return out;
}

bool Settings::isSecret(const QString& name)
{
    for (const Default& d : kDefaults)
        if (name == QLatin1String(d.name))
            return d.secret;
    // A name outside the list is reported as not secret, even if setValue() has stored a value
    // under it.
    return false;
}

void Settings::setValue(const QString& name, const QString& value)
{
    // The name is not checked against the list of defaults, and the value beats the file and the
    // environment until reset().
    g_overrides.insert(name, value);
    PlatformSetup::handIn();
}

void Settings::reset()
{
    // Only the overrides go; the file and the environment are not read again.
    g_overrides.clear();
    PlatformSetup::handIn();
}
