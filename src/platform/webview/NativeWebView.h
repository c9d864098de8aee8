#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QRectF>
#include <QString>

// A web view of the platform: drawn above the application's screens within its view port
// (a rectangle in the window's coordinates) while it is attached to a window, with its own
// navigation (a link followed inside it loads the next page in the same view).
// Implementations: QtNativeWebView (Qt WebView), FakeWebView (tests), BrowserWebView (a
// platform without web views: pages open in the system browser).
class NativeWebView : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRectF viewPort READ viewPort NOTIFY viewPortChanged)
    Q_PROPERTY(QString url READ url NOTIFY urlChanged)
    Q_PROPERTY(bool attached READ isAttached NOTIFY attachedChanged)
public:
    using QObject::QObject;

    QRectF viewPort() const { return m_viewPort; }
    void setViewPort(const QRectF& rect);
    QQuickWindow* stage() const { return m_stage; }
    bool isAttached() const { return m_stage != nullptr; }
    // Shows the view in `stage`; a view attached elsewhere moves there.
    void attach(QQuickWindow* stage);
    // Takes the view off its window; it keeps its page.
    void detach();

    // The page shown or being loaded.
    virtual QString url() const = 0;
    virtual void load(const QString& url) = 0;

signals:
    void viewPortChanged();
    void urlChanged();
    void attachedChanged();
    // A page finished loading: `ok` when it loaded, false when it failed.
    void loadFinished(bool ok, const QString& url);

protected:
    virtual void placeInStage() = 0;
    virtual void removeFromStage() = 0;
    virtual void applyViewPort() = 0;

private:
    QRectF m_viewPort;
    QPointer<QQuickWindow> m_stage;
};
