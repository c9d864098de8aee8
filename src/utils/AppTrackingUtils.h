#pragma once

#include <QObject>
#include <QString>

class PageBeacon;
class PageViewTracker;

// Sets up the page analytics of the screens.
//
//  - addTracking(screen): the screen's page-beacon object (QuorvelView::_appTracking), with the
//    report suite of the device and the app's beacon settings; it sends nothing by itself.
//  - trackPageView / trackEvent: one hit each, through a page-view tracker made for that hit
//    with the settings webid and trackmode (AppConfig) and the visual-debug switch off.
class AppTrackingUtils {
public:
    // Staging report suites: the negation of the web service's production switch.
    static bool USE_DEV_IDS();
    // Tests only: force the switch (reset with resetForTests).
    static void setUseDevIdsForTests(bool on);
    static void resetForTests();

    // The report suite for the operating-system text, read at each call: the iPad suite when it
    // contains "ipad", else the iPhone suite when it contains "iphone", else the Android suite
    // (an iPod and a desktop take the Android one); staging suites when USE_DEV_IDS().
    static QString reportSuite();

    // A new page-beacon object owned by `screen`.
    static PageBeacon* addTracking(QObject* screen);

    // A new page-view tracker owned by `context`, with the app's tracker settings.
    static PageViewTracker* createTracker(QObject* context);
    // Shortcuts: a new tracker for one hit.
    static PageViewTracker* trackPageView(QObject* context, const QString& pageName);
    static PageViewTracker* trackEvent(QObject* context, const QString& category, const QString& action,
                                       const QString& label, int value);
};
