#include "platform/webview/QtNativeWebView.h"

#include "core/util/ErrorGuard.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

namespace {

// The WebView item is a QML type; its items are made by an engine of their own, so that a
// web view can be placed in any window.
QQmlComponent* webViewComponent()
{
    static QPointer<QQmlEngine> engine;
    static QPointer<QQmlComponent> component;
    if (!component) {
        engine = new QQmlEngine(QCoreApplication::instance());
        component = new QQmlComponent(engine);
        component->setData("import QtWebView\nWebView {}\n", QUrl(QStringLiteral("qrc:/quorvel/webview.qml")));
        if (component->isError())
            qWarning("web view: %s", qPrintable(component->errorString()));
    }
    return component;
}

// Receives WebView.loadingChanged(request): the request is a QObject whose type is not
// public, so the signal is taken the way QSignalSpy takes one, with its raw arguments.
class LoadingRelay : public QObject {
public:
    LoadingRelay(QObject* source, std::function<void(QObject*)> handler) : m_handler(std::move(handler))
    {
        const int signal = source->metaObject()->indexOfSignal("loadingChanged(QQuickWebViewLoadRequest*)");
        if (signal >= 0)
            QMetaObject::connect(source, signal, this, QObject::staticMetaObject.methodCount(), Qt::DirectConnection);
        else
            qWarning("web view: no loadingChanged signal");
    }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id == 0) {
            QObject* request = *reinterpret_cast<QObject**>(args[1]);
            ErrorGuard::run([&] { m_handler(request); });
        }
        return -1;
    }

private:
    std::function<void(QObject*)> m_handler;
};

// WebView.LoadStatus
constexpr int LOAD_SUCCEEDED = 2;
constexpr int LOAD_FAILED = 3;

} // namespace

QtNativeWebView::QtNativeWebView(QObject* parent) : NativeWebView(parent)
{
    QQmlComponent* component = webViewComponent();
    m_item = component ? qobject_cast<QQuickItem*>(component->create()) : nullptr;
    if (!m_item)
        return;
    m_item->setVisible(false);
    m_item->setZ(Z);
    m_relay = std::make_unique<LoadingRelay>(m_item, [this](QObject* request) { onLoadingChanged(request); });
}

QtNativeWebView::~QtNativeWebView()
{
    m_relay.reset();
    delete m_item.data();
}

QString QtNativeWebView::url() const
{
    if (!m_item)
        return m_requested;
    const QUrl shown = m_item->property("url").toUrl();
    return shown.isEmpty() ? m_requested : shown.toString();
}

void QtNativeWebView::load(const QString& url)
{
    m_requested = url;
    if (m_item)
        m_item->setProperty("url", QUrl(url));
    emit urlChanged();
}

void QtNativeWebView::placeInStage()
{
    if (!m_item)
        return;
    m_item->setParentItem(stage()->contentItem());
    applyViewPort();
    m_item->setVisible(true);
}

void QtNativeWebView::removeFromStage()
{
    if (!m_item)
        return;
    m_item->setVisible(false);
    m_item->setParentItem(nullptr);
}

void QtNativeWebView::applyViewPort()
{
    if (!m_item)
        return;
    // The content item lies at the window's origin: window coordinates are its coordinates.
    const QRectF rect = viewPort();
    m_item->setPosition(rect.topLeft());
    m_item->setSize(rect.size());
}

void QtNativeWebView::onLoadingChanged(QObject* request)
{
    if (!request)
        return;
    const int status = request->property("status").toInt();
    if (status != LOAD_SUCCEEDED && status != LOAD_FAILED)
        return;
    const QString address = request->property("url").toUrl().toString();
    emit urlChanged();
    emit loadFinished(status == LOAD_SUCCEEDED, address);
}
