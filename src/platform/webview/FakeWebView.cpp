/*
 * Records the requested addresses and leaves it to the caller when and how a load ends, while
 * install() makes the backend hand out these views and list them in created().
 */
#include "platform/webview/FakeWebView.h"

#include "platform/webview/WebViewBackend.h"

void FakeWebView::load(const QString& url)
{
    m_url = url;
    m_loads.append(url);
    m_loading = true;
    emit urlChanged();
}

void FakeWebView::finishLoad()
{
    // Without a load in progress nothing is emitted, so one load() yields at most one
    // loadFinished.
    if (!m_loading)
        return;
    m_loading = false;
    emit loadFinished(true, m_url);
}

void FakeWebView::failLoad()
{
    if (!m_loading)
        return;
    m_loading = false;
    emit loadFinished(false, m_url);
}

void FakeWebView::followLink(const QString& url)
{
    load(url);
    finishLoad();
}

QList<QPointer<FakeWebView>>& FakeWebView::created()
{
    static QList<QPointer<FakeWebView>> views;
    return views;
}

void FakeWebView::install()
{
    created().clear();
    WebViewBackend::setFactory([](QObject* parent) -> NativeWebView* {
        auto* view = new FakeWebView(parent);
        created().append(view);
        return view;
    });
}
