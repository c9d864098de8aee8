#pragma once

#include <QString>
#include <functional>

class QWindow;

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
    // The application's current width and height in device pixels: those of its window, which
    // follow every resize; the start-up settings until the window is known.
    static int appWidth();
    static int appHeight();
    // The window the application is shown in (the application object names it when it is
    // placed; a window that goes away is forgotten).
    static void setAppWindow(QWindow* window);
    // Opens a web address in the system browser, or a "tel:" address in the dialer.
    static void openUrl(const QString& url);
    // Asks the platform to end the application.
    static void exitApp(int code = 0);

    // The start-up values the application hands in from its settings: the operating-system
    // text, the density class and the window size used until the window is known.
    static void setStartupValues(const QString& osText, int dpiClass, int width, int height);

    // Seams for tests; reset() restores the real defaults.
    static void setClock(std::function<qint64()> clock);
    static void setOsText(const QString& text);
    static void setDpiClass(int dpi);
    static void setUrlOpener(std::function<void(const QString&)> opener);
    static void setExitHandler(std::function<void(int)> handler);
    static void reset();
};
