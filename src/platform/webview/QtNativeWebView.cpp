#include "platform/webview/QtNativeWebView.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/webview/PageCertificates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSslCertificate>
#include <dlfcn.h>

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

// Receives the browser engine view's certificateError(QWebEngineCertificateError) with its raw
// argument, and gives the engine its verdict on the spot (the engine waits for none later).
//
// The error is a value of the engine's library, which is loaded with the first web view and
// not linked into the app (its start would load it): its type, address and whether it may be
// overridden are read through its meta-object, the verdict is given through its invokable
// methods, and its certificate chain, which has no property, through the library's exported
// QWebEngineCertificateError::certificateChain() found at run time. Under the Itanium C++ ABI
// a const member function returning a class by value is called as a function taking the
// result's address and then the object's. When anything of this cannot be found, the page's
// certificate is refused.
class CertificateRelay : public QObject {
public:
    explicit CertificateRelay(QObject* engineView)
    {
        const QMetaObject* meta = engineView->metaObject();
        const int signal = meta->indexOfSignal("certificateError(QWebEngineCertificateError)");
        if (signal < 0)
            return;
        m_error = meta->method(signal).parameterMetaType(0).metaObject();
        QMetaObject::connect(engineView, signal, this, QObject::staticMetaObject.methodCount(), Qt::DirectConnection);
    }

    bool isConnected() const { return m_error != nullptr; }

    int qt_metacall(QMetaObject::Call call, int id, void** args) override
    {
        id = QObject::qt_metacall(call, id, args);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id == 0)
            judge(args[1]);
        return -1;
    }

private:
    using ChainFunction = void (*)(QList<QSslCertificate>* result, const void* error);

    QVariant read(const void* error, const char* name) const
    {
        const int index = m_error->indexOfProperty(name);
        return index < 0 ? QVariant() : m_error->property(index).readOnGadget(error);
    }

    void invoke(void* error, const char* method) const
    {
        const int index = m_error->indexOfMethod(method);
        if (index >= 0)
            m_error->method(index).invokeOnGadget(error);
    }

    static QList<QSslCertificate> chainOf(const void* error)
    {
        // The library is loaded already (privately, by Qt WebView's plugin): found, not loaded.
        static const auto chain = [] {
            void* library = dlopen("libQt6WebEngineCore.so.6", RTLD_LAZY | RTLD_NOLOAD);
            return reinterpret_cast<ChainFunction>(
                library ? dlsym(library, "_ZNK26QWebEngineCertificateError16certificateChainEv") : nullptr);
        }();
        QList<QSslCertificate> result;
        if (chain)
            chain(&result, error);
        return result;
    }

    void judge(void* error) const
    {
        bool accept = false;
        ErrorGuard::run([&] {
            const QList<QSslCertificate> trusted = PageCertificates::trusted();
            if (trusted.isEmpty())
                return;
            accept = PageCertificates::accepts(read(error, "type").toInt(), read(error, "overridable").toBool(),
                                               chainOf(error), read(error, "url").toUrl().host(), trusted,
                                               QDateTime::currentDateTimeUtc());
        });
        invoke(error, accept ? "acceptCertificate()" : "rejectCertificate()");
    }

    const QMetaObject* m_error = nullptr;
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
    m_certificateRelay.reset();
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
    if (m_item) {
        m_item->setProperty("url", QUrl(url));
        watchCertificates();
    }
    emit urlChanged();
}

// Qt WebView reports no certificate faults; the browser engine's view inside its item does.
// The item makes that view when it is first given an address, before the page is asked for.
void QtNativeWebView::watchCertificates()
{
    if (m_certificateRelay || !m_item)
        return;
    // A child in the item tree (its parent item), not necessarily in the object tree.
    QList<QQuickItem*> pending = m_item->childItems();
    while (!pending.isEmpty()) {
        QQuickItem* child = pending.takeFirst();
        if (!child->inherits("QQuickWebEngineView")) {
            pending.append(child->childItems());
            continue;
        }
        auto relay = std::make_unique<CertificateRelay>(child);
        if (relay->isConnected())
            m_certificateRelay = std::move(relay);
        return;
    }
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

