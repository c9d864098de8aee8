#pragma once

#include "views/QuorvelView.h"

#include <QPointer>
#include <QRectF>

#include "core/web/WebViewComponent.h"

// One web page inside the app: a web view of the platform laid over the screen's content
// area right below the action bar, with a back button in the bar. Pushed with a data object
// whose `urlToOpen` is the page's address. No title and no page beacon.
//
// Each activation with an address makes a new WebViewComponent (`webViewComponent`), shows
// "loading" and loads the page; the page's load completion returns to "default". The web
// view, drawn over everything in its area, stays hidden until its first page has loaded, so
// that the busy group shows meanwhile; when that page fails, the screen returns to "default"
// and shows `errorText` instead, with the web view still hidden. Each deactivation (a push
// over it, going back, another tab) takes the web view off the window at once. Without an
// address nothing is made and the screen stays empty in "default".
//
// The layout binds the bar's height to `actionBarHeight`, the busy group to `currentState`,
// the error group to `errorText` and calls onBackClickHandler() from the back button.
class CustomWebView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString urlToOpen READ urlToOpen NOTIFY navigationDataChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(qreal actionBarHeight READ actionBarHeight CONSTANT)
public:
    static inline const QString URL_TO_OPEN = QStringLiteral("urlToOpen");
    static inline const QString LOAD_FAILED_TEXT =
        QStringLiteral("This page could not be loaded. Check your connection, then go back and try again.");

    explicit CustomWebView(QQuickItem* parent = nullptr);
    ~CustomWebView() override;

    // "default" or "loading".
    QString currentState() const { return m_state; }
    QString urlToOpen() const;
    // Empty, or LOAD_FAILED_TEXT once the page has failed to load.
    QString errorText() const { return m_errorText; }
    static qreal unit();
    // The action bar's height, that of every screen's bar: 48, 72, 97 units (an iPad 97).
    static qreal actionBarHeight();

    // The component of the last activation that had an address (null before one, and after
    // the deactivation that dropped it).
    WebViewComponent* webViewComponent() const { return _webView; }
    // Where the web view goes, in window coordinates: the content area below the action bar.
    QRectF webViewRect() const;

    Q_INVOKABLE void onBackClickHandler() { goBack(); }

signals:
    void currentStateChanged();
    void errorTextChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    void openWebView();
    void webViewLoaded();
    void webViewFailed();
    void setErrorText(const QString& text);
    void dropWebView();
    void setCurrentState(const QString& state);

    QPointer<WebViewComponent> _webView;
    QString m_state = QStringLiteral("default");
    QString m_errorText;
};
