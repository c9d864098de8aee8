#include "platform/webview/WebViewBackend.h"

#include "platform/webview/BrowserWebView.h"

#include <QCoreApplication>
#include <QQuickWindow>
#include <unistd.h>

#ifdef QUORVEL_HAVE_WEBVIEW
#include "platform/webview/QtNativeWebView.h"
#endif

namespace {
WebViewBackend::Factory g_factory;
bool g_initialized = false;

#ifdef QUORVEL_HAVE_WEBVIEW
// The browser engine, loaded with the first web view, says on loading that it would rather
// have been started before the application object. What it needs from that time is set by
// initialize(), so this notice is expected and left out; so are the notices of its QML module
// about three of its own value types, which this Qt version registers in a way it warns of
// itself. Every other message passes on.
QtMessageHandler g_previousHandler = nullptr;

bool isEngineLoadNotice(const QString& message)
{
    if (message.startsWith(QLatin1String("QtWebEngineQuick::initialize() called with QCoreApplication")))
        return true;
    static const QString ownTypes[] = {QStringLiteral("QWebEngineCertificateError"),
                                       QStringLiteral("QWebEngineFullScreenRequest"),
                                       QStringLiteral("QWebEngineLoadingInfo")};
    static const QLatin1String notice(" is neither a QObject, nor default- and copy-constructible. You should not use it as a QML type.");
    for (const QString& type : ownTypes)
        if (message.size() == type.size() + notice.size() && message.startsWith(type) && message.endsWith(notice))
            return true;
    return false;
}

void dropLateStartNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && isEngineLoadNotice(message))
        return;
    g_previousHandler(type, context, message);
}

NativeWebView* createFirstWebView(QObject* parent)
{
    static bool engineLoaded = false;
    if (engineLoaded)
        return new QtNativeWebView(parent);
    engineLoaded = true;
    g_previousHandler = qInstallMessageHandler(dropLateStartNotice);
    auto* view = new QtNativeWebView(parent);
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
    return view;
}
#endif
} // namespace

void WebViewBackend::initialize()
{
#ifdef QUORVEL_HAVE_WEBVIEW
    if (g_initialized)
        return;
    // The browser engine's own sandbox cannot run as root; it is switched off only then.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // What the browser engine needs before the application object: OpenGL contexts shared
    // between windows and threads. The engine itself (Qt WebView's plugin and the browser
    // libraries, a large part of the process) is loaded when the first web view is made, not
    // at start, where no page is shown.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGLRhi);
    g_initialized = true;
#endif
}

bool WebViewBackend::isInitialized() { return g_initialized; }

NativeWebView* WebViewBackend::create(QObject* parent)
{
    if (g_factory)
        return g_factory(parent);
#ifdef QUORVEL_HAVE_WEBVIEW
    if (g_initialized)
        return createFirstWebView(parent);
#endif
    return new BrowserWebView(parent);
}

void WebViewBackend::setFactory(Factory factory) { g_factory = std::move(factory); }

void WebViewBackend::resetFactory() { g_factory = nullptr; }
