/*
 * Decides whether the app is older than the service requires and supplies the texts for saying so.
 * Both versions pass through the same number reading, and isOutdated compares the two results.
 */
#include "core/app/AppVersionCheck.h"

#include "config/Settings.h"
#include "utils/CapabilitiesUtils.h"

#include <QRegularExpression>
#include <limits>

double AppVersionCheck::versionNumber(const QString& version)
{
    // The cut comes before the trim: "3.15" gives "15" and reads 15, "2.9" gives ".9" and reads
    // 0.9, and "12 " gives "2 " and reads 2.
    const QString text = (version.size() < 2 ? version : version.right(2)).trimmed();
    if (text.isEmpty())
        return 0;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!decimal.match(text).hasMatch())
        return std::numeric_limits<double>::quiet_NaN();
    // QString reads the decimal point whatever the device's locale (strtod would take the
    // locale's decimal comma and read ".5" as 0 on a German phone).
    bool ok = false;
    const double number = text.toDouble(&ok);
    return ok ? number : std::numeric_limits<double>::quiet_NaN();
}

bool AppVersionCheck::isOutdated(const QString& appVersion, const QString& serviceVersion)
{
    // A comparison with not-a-number is false, so unreadable text on either side counts as not
    // outdated, as do equal numbers.
    return versionNumber(appVersion) < versionNumber(serviceVersion);
}

QString AppVersionCheck::appVersion() { return Settings::value(QStringLiteral("app_version")); }

QString AppVersionCheck::outdatedVersionText()
{
    if (CapabilitiesUtils::isAndroid())
        return QStringLiteral("You are using an old version of our app. In order to continue, please update to the latest "
                              "version in the Google Play Store.");
    return QStringLiteral("You are using an old version of our app. In order to continue, please update to the latest "
                          "version in the Apple Store.");
}

qreal AppVersionCheck::alertTextSize() { return 16; }
