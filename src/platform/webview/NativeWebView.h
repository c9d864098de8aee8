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
    Q_PROPERTY(qreal zoomFactor READ zoomFactor NOTIFY zoomFactorChanged)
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

    // How much larger than its own 1:1 the page is drawn (1 at first): the app's density scale,
    // for a web view that does not know the screen's density itself (the desktop's browser
    // engine, under the app's own density rule). Kept for every later page.
    qreal zoomFactor() const { return m_zoomFactor; }
    void setZoomFactor(qreal factor);

    // The page shown or being loaded.
    virtual QString url() const = 0;
    virtual void load(const QString& url) = 0;

signals:
    void viewPortChanged();
    void urlChanged();
    void attachedChanged();
    void zoomFactorChanged();
    // A page finished loading: `ok` when it loaded, false when it failed.
    void loadFinished(bool ok, const QString& url);

protected:
    virtual void placeInStage() = 0;
    virtual void removeFromStage() = 0;
    virtual void applyViewPort() = 0;
    // A web view that knows the screen's density, or draws no page itself, ignores the zoom.
    virtual void applyZoomFactor() {}

private:
    QRectF m_viewPort;
    qreal m_zoomFactor = 1;
    QPointer<QQuickWindow> m_stage;
};
