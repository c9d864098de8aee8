/*
 * Keeps one native web view and passes its load results on as complete or loadFailed.
 * createWebView and toggleWebView get the view through ensureWebView, which makes and connects it
 * when there is none; destroyWebView undoes this, so the next call starts with a new view.
 */
#include "core/web/WebViewComponent.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/webview/WebViewBackend.h"

WebViewComponent::WebViewComponent(QObject* parent) : QObject(parent) {}

WebViewComponent::~WebViewComponent() { destroyWebView(); }

void WebViewComponent::ensureWebView()
{
    if (m_webView)
        return;
    m_webView = WebViewBackend::create();
    // Pages are drawn at the density's scale, as the app's own texts are.
    m_webView->setZoomFactor(DPIUtil::getDPIValue({1, 1.5, 2, 2}));
    connect(m_webView, &NativeWebView::loadFinished, this, [this](bool ok) {
        ErrorGuard::run([this, ok] {
            if (ok)
                emit complete();
            else
                emit loadFailed();
        });
    });
    emit webViewChanged();
}

void WebViewComponent::createWebView(const QRectF& rect, QQuickWindow* stage, const QString& url)
{
    ensureWebView();
    m_webView->setViewPort(rect);
    m_webView->attach(stage);
    m_webView->load(url);
}

void WebViewComponent::toggleWebView(QQuickWindow* stage)
{
    if (!m_webView) {
        ensureWebView();
        return;
    }
    if (m_webView->isAttached())
        m_webView->detach();
    else
        m_webView->attach(stage);
}

void WebViewComponent::destroyWebView()
{
    if (!m_webView)
        return;
    NativeWebView* view = m_webView;
    // Cleared before the view is taken down, so a slot that calls back in finds no view and does
    // not destroy it twice.
    m_webView = nullptr;
    // Keeps the old view from reporting a load between here and its deletion.
    disconnect(view, nullptr, this, nullptr);
    view->detach();
    // Dropped from the event loop: the call may come from inside the view's own signal.
    view->deleteLater();
    emit webViewChanged();
}
