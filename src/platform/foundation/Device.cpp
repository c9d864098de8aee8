/*
 * Answers questions about the device from file-wide state, in a fixed order: a value set through a
 * seam wins, or for the size the live window, and otherwise the start-up values or the Qt call
 * answer. Each answer is looked up at the time of the call, so a seam set later takes effect at
 * once.
 */
#include "platform/foundation/Device.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QPointer>
#include <QSysInfo>
#include <QUrl>
#include <QWindow>
#include <optional>

namespace {
std::function<qint64()> g_clock;
// Optional, so that an empty text or a density of 0 can be set and still count as set.
std::optional<QString> g_os;
std::optional<int> g_dpi;
// Becomes null by itself when the window is destroyed, which sends the size queries back to the
// start-up values.
QPointer<QWindow> g_window;
std::function<void(const QString&)> g_opener;
std::function<void(int)> g_exit;

// Handed in by the application at start-up (setStartupValues).
struct StartupValues {
    QString os = QSysInfo::prettyProductName();
    int dpi = 160;
    int width = 320;
    int height = 480;
};
StartupValues& startup()
{
    static StartupValues values;
    return values;
}
} // namespace

qint64 Device::nowMs() { return g_clock ? g_clock() : QDateTime::currentMSecsSinceEpoch(); }

QString Device::osText() { return g_os ? *g_os : startup().os; }

int Device::dpiClass() { return g_dpi ? *g_dpi : startup().dpi; }

int Device::appWidth() { return g_window ? g_window->width() : startup().width; }

int Device::appHeight() { return g_window ? g_window->height() : startup().height; }

void Device::setAppWindow(QWindow* window) { g_window = window; }

void Device::openUrl(const QString& url)
{
    if (g_opener)
        g_opener(url);
    else
        QDesktopServices::openUrl(QUrl(url));
}

void Device::exitApp(int code)
{
    if (g_exit)
        g_exit(code);
    else
        QCoreApplication::exit(code);
}

void Device::setStartupValues(const QString& osText, int dpiClass, int width, int height)
{
    startup() = StartupValues{osText, dpiClass, width, height};
}

void Device::setClock(std::function<qint64()> clock) { g_clock = std::move(clock); }
void Device::setOsText(const QString& text) { g_os = text; }
void Device::setDpiClass(int dpi) { g_dpi = dpi; }
void Device::setUrlOpener(std::function<void(const QString&)> opener) { g_opener = std::move(opener); }
void Device::setExitHandler(std::function<void(int)> handler) { g_exit = std::move(handler); }

void Device::reset()
{
    // The start-up values are not touched, so those handed in earlier apply again after a reset.
    g_clock = nullptr;
    g_os.reset();
    g_dpi.reset();
    g_window = nullptr;
    g_opener = nullptr;
    g_exit = nullptr;
}
