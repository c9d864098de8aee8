#pragma once

#include <QString>
#include <functional>

// The few facts and services the app takes from the device, each behind a seam that tests
// replace: the clock, the operating-system text, the density class, the application's size,
// the opener of URLs (browser, dialer, links) and application exit.
class Device {
public:
    // Milliseconds since the epoch.
    static qint64 nowMs();
    // The platform's operating-system text, as reported (not lower-cased).
    static QString osText();
    // The density class the framework reports (160, 240, 320, ...).
    static int dpiClass();
    // The application's current width and height in device pixels.
    static int appWidth();
    static int appHeight();
    static void setAppSize(int width, int height);
    // Opens a web address in the system browser, or a "tel:" address in the dialer.
    static void openUrl(const QString& url);
    // Asks the platform to end the application.
    static void exitApp(int code = 0);

    // Seams for tests; reset() restores the real defaults.
    static void setClock(std::function<qint64()> clock);
    static void setOsText(const QString& text);
    static void setDpiClass(int dpi);
    static void setUrlOpener(std::function<void(const QString&)> opener);
    static void setExitHandler(std::function<void(int)> handler);
    static void reset();
};
