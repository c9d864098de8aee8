#pragma once

#include "platform/webview/NativeWebView.h"

#include <QPointer>
#include <QQuickItem>
#include <memory>

// The web view on Qt WebView (its WebView item, Qt WebEngine on the desktop), laid into the
// window's content above the screens at the view port. A page whose certificate the browser
// engine refuses loads only when the trusted_certificate setting's certificate mends the
// fault (PageCertificates); every other certificate fault fails the load. Pages are drawn at
// the view's zoom factor, which the browser engine keeps from page to page.
class QtNativeWebView : public NativeWebView {
    Q_OBJECT
public:
    explicit QtNativeWebView(QObject* parent = nullptr);
    ~QtNativeWebView() override;

    QString url() const override;
    void load(const QString& url) override;

    // The WebView item (tests look at it and run scripts through it).
    QQuickItem* item() const { return m_item; }
    // The browser engine's view inside the item, once the item has been given an address;
    // none where the web view is not the browser engine.
    QQuickItem* engineView() const;

    // Above every screen of the window's content; pop-ups of the overlay stay above it.
    static constexpr qreal Z = 100000;

protected:
    void placeInStage() override;
    void removeFromStage() override;
    void applyViewPort() override;
    void applyZoomFactor() override;

private:
    void onLoadingChanged(QObject* request);
    void watchCertificates();

    QPointer<QQuickItem> m_item;
    std::unique_ptr<QObject> m_relay;
    std::unique_ptr<QObject> m_certificateRelay;
    QString m_requested;
};
