/*
 * Remembers the latest address and hands it to the system browser once per load, waiting for a
 * window if unattached.
 */
#include "platform/webview/BrowserWebView.h"

#include "platform/foundation/Device.h"

void BrowserWebView::load(const QString& url)
{
    m_url = url;
    m_opened = false;
    emit urlChanged();
    if (isAttached())
        placeInStage();
}

void BrowserWebView::placeInStage()
{
    if (m_opened || m_url.isEmpty())
        return;
    m_opened = true;
    Device::openUrl(m_url);
}
