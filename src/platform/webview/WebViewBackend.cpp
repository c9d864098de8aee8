/*
 * Picks the web view that create() returns: an installed factory comes first, then Qt WebView if
 * built in and initialized, else the system browser view. The choice is made on each call, so
 * changing the factory leaves existing views as they are.
 */
#include "platform/webview/WebViewBackend.h"

#include "platform/webview/BrowserWebView.h"

#include <unistd.h>

#ifdef QUORVEL_HAVE_WEBVIEW
#include "platform/webview/QtNativeWebView.h"

#include <QtWebView>
#endif

namespace {
WebViewBackend::Factory g_factory;
bool g_initialized = false;
} // namespace

void WebViewBackend::initialize()
{
#ifdef QUORVEL_HAVE_WEBVIEW
    if (g_initialized)
        return;
    // The browser engine's own sandbox cannot run as root; it is switched off only then.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QtWebView::initialize();
    g_initialized = true;
#endif
}

bool WebViewBackend::isInitialized() { return g_initialized; }

NativeWebView* WebViewBackend::create(QObject* parent)
{
    if (g_factory)
        return g_factory(parent);
#ifdef QUORVEL_HAVE_WEBVIEW
    // Without an earlier initialize(), even a build with Qt WebView falls through to the browser
    // view.
    if (g_initialized)
        return new QtNativeWebView(parent);
#endif
    return new BrowserWebView(parent);
}

void WebViewBackend::setFactory(Factory factory) { g_factory = std::move(factory); }

void WebViewBackend::resetFactory() { g_factory = nullptr; }
