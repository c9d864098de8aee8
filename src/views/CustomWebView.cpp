/*
 * Ties the life of a platform web view to the activation of the screen. Activation drops any
 * earlier component, makes a new one and shows "loading" until its complete signal arrives;
 * deactivation and destruction drop it. Each removal goes through dropWebView, so one component at
 * most is held.
 */
#include "views/CustomWebView.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/util/ErrorGuard.h"
#include "core/web/WebViewComponent.h"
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

qreal CustomWebView::actionBarHeight() { return 48 * unit(); }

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
    // Set before the page is requested: a completion signalled during createWebView would
    // otherwise be overwritten by "loading".
    setCurrentState(QStringLiteral("loading"));
    _webView->createWebView(webViewRect(), window(), url);
}

void CustomWebView::webViewLoaded() { setCurrentState(QStringLiteral("default")); }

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
