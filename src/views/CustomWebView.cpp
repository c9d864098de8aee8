#include "views/CustomWebView.h"

#include "components/ActionBarSkin.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/web/WebViewComponent.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/LocationScreen.h"

#include <QQuickWindow>

CustomWebView::CustomWebView(QQuickItem* parent) : QuorvelView(parent) {}

CustomWebView::~CustomWebView() { dropWebView(); }

QString CustomWebView::urlToOpen() const
{
    const NavigationData* data = navigationData();
    return data ? data->text(URL_TO_OPEN) : QString();
}

qreal CustomWebView::unit() { return LocationScreen::unit(); }

qreal CustomWebView::actionBarHeight() { return ActionBarSkin::contentHeight(); }

QRectF CustomWebView::webViewRect() const
{
    // Measured from the tab's stack rather than from this screen, which may still be sliding
    // in when it is activated: the rectangle is where the screen comes to rest.
    const QQuickItem* frame = navigator() ? static_cast<const QQuickItem*>(navigator()) : this;
    const QPointF origin = frame->mapToScene(QPointF(contentGroup()->x(), actionBarHeight()));
    // With a unit of 2 the bar is 96 high, so a content group of 800 leaves 704 for the page; a
    // group lower than the bar gives height 0, not a negative one.
    return QRectF(origin, QSizeF(contentGroup()->width(), std::max<qreal>(0, contentGroup()->height() - actionBarHeight())));
}

void CustomWebView::onActivate() { openWebView(); }

void CustomWebView::onDeactivate() { dropWebView(); }

void CustomWebView::openWebView()
{
    const QString url = urlToOpen();
    if (url.isEmpty())
        return;
    dropWebView();
    _webView = new WebViewComponent(this);
    connect(_webView, &WebViewComponent::complete, this, ErrorGuard::wrap([this] { webViewLoaded(); }));
    connect(_webView, &WebViewComponent::loadFailed, this, ErrorGuard::wrap([this] { webViewFailed(); }));
    setErrorText(QString());
    setCurrentState(QStringLiteral("loading"));
    _webView->createWebView(webViewRect(), window(), url);
    // Out of sight until its page is there: over the busy group it would show a blank page.
    _webView->toggleWebView(window());
}

void CustomWebView::webViewLoaded()
{
    if (m_state != QLatin1String("loading"))
        return;
    if (_webView && _webView->webView() && !_webView->webView()->isAttached())
        _webView->toggleWebView(window());
    setCurrentState(QStringLiteral("default"));
}

// Only the first page's failure is the screen's; a link failing later shows in the page.
void CustomWebView::webViewFailed()
{
    if (m_state != QLatin1String("loading"))
        return;
    setErrorText(LOAD_FAILED_TEXT);
    setCurrentState(QStringLiteral("default"));
}

void CustomWebView::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit errorTextChanged();
}

void CustomWebView::dropWebView()
{
    if (!_webView)
        return;
    WebViewComponent* component = _webView;
    // Cleared and disconnected before the teardown, so a signal sent during it cannot reach
    // webViewLoaded.
    _webView = nullptr;
    disconnect(component, nullptr, this, nullptr);
    component->destroyWebView();
    component->deleteLater();
}

void CustomWebView::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}
