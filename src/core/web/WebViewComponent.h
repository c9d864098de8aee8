#pragma once

#include "platform/webview/NativeWebView.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

// Holds at most one web view of the platform: places it in a rectangle of a window (the
// stage), loads an address into it, shows or hides it, and drops it. Sends `complete` each
// time its web view has finished loading a page: the first one and every later one (a link
// followed inside the page included). A page that fails to load sends `loadFailed` instead.
// Its web view draws pages at the density's scale (zoom 1 at 160 dpi, 1.5 at 240, 2 at 320
// and on an iPad), so that a page's text is as large as the app's.
class WebViewComponent : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NativeWebView* webView READ webView NOTIFY webViewChanged)
public:
    explicit WebViewComponent(QObject* parent = nullptr);
    ~WebViewComponent() override;

    // The web view, or none.
    NativeWebView* webView() const { return m_webView; }

    // Makes the web view when there is none (else reuses it), gives it `rect` (in the
    // window's coordinates), shows it in `stage` and loads `url`.
    Q_INVOKABLE void createWebView(const QRectF& rect, QQuickWindow* stage, const QString& url);
    // Shows a hidden web view in `stage`, hides a shown one (it keeps its page). Without a
    // web view it makes one that is hidden, has no rectangle and loads nothing.
    Q_INVOKABLE void toggleWebView(QQuickWindow* stage);
    // Takes the web view off its window and drops it; nothing without one.
    Q_INVOKABLE void destroyWebView();

signals:
    void webViewChanged();
    void complete();
    void loadFailed();

private:
    void ensureWebView();

    QPointer<NativeWebView> m_webView;
};
