/*
 * Builds the analytics objects of a screen from settings and device data. addTracking configures a
 * beacon whose account comes from reportSuite, while trackPageView and trackEvent each get a
 * tracker from createTracker, send one hit through it and return it. The state shared between
 * calls here is the test override, which reportSuite consults through USE_DEV_IDS.
 */
#include "utils/AppTrackingUtils.h"

#include "config/AppConfig.h"
#include "config/Settings.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/analytics/PageViewTracker.h"
#include "platform/foundation/Device.h"
#include "utils/AuthenticationUtil.h"

#include <optional>

namespace {
// Empty means no override, so USE_DEV_IDS follows the production switch. A stored false is still
// an override, which a plain bool could not tell apart from unset.
std::optional<bool> g_devIds;
} // namespace

bool AppTrackingUtils::USE_DEV_IDS() { return g_devIds ? *g_devIds : !AuthenticationUtil::USE_PRODUCTION_SERVICES; }

void AppTrackingUtils::setUseDevIdsForTests(bool on) { g_devIds = on; }

void AppTrackingUtils::resetForTests() { g_devIds.reset(); }

QString AppTrackingUtils::reportSuite()
{
    const QString os = Device::osText().toLower();
    QString kind = QStringLiteral("android");
    if (os.contains(QLatin1String("ipad")))
        kind = QStringLiteral("ipad");
    else if (os.contains(QLatin1String("iphone")))
        kind = QStringLiteral("iphone");
    // An operating-system text containing "iPad" together with the staging choice reads the
    // setting report_suite_ipad_staging.
    return Settings::value(QStringLiteral("report_suite_%1_%2")
                               .arg(kind, USE_DEV_IDS() ? QStringLiteral("staging") : QStringLiteral("production")));
}

PageBeacon* AppTrackingUtils::addTracking(QObject* screen)
{
    auto* beacon = new PageBeacon(screen);
    // Taken once: a later change of the override does not alter the account of a beacon that
    // already exists.
    beacon->account = reportSuite();
    beacon->debugTracking = true;
    beacon->trackLocal = true;
    beacon->setSendOnLoad(false);
    beacon->pageURL = QString();
    beacon->charSet = QStringLiteral("UTF-8");
    beacon->currencyCode = QStringLiteral("USD");
    beacon->trackClickMap = true;
    beacon->movieID = QString();
    beacon->visitorNamespace = QStringLiteral("plov");
    beacon->trackingServer = Settings::value(QStringLiteral("analytics_beacon_url"));
    beacon->trackingServerSecure = beacon->trackingServer;
    return beacon;
}

PageViewTracker* AppTrackingUtils::createTracker(QObject* context)
{
    return new PageViewTracker(Settings::value(QStringLiteral("analytics_tracker_url")), AppConfig::webid(),
                               AppConfig::trackmode(), AppConfig::debugmode, context);
}

PageViewTracker* AppTrackingUtils::trackPageView(QObject* context, const QString& pageName)
{
    PageViewTracker* tracker = createTracker(context);
    tracker->trackPageview(pageName);
    return tracker;
}

PageViewTracker* AppTrackingUtils::trackEvent(QObject* context, const QString& category, const QString& action,
                                              const QString& label, int value)
{
    PageViewTracker* tracker = createTracker(context);
    tracker->trackEvent(category, action, label, value);
    return tracker;
}
