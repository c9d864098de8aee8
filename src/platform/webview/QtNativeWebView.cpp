#include "platform/webview/QtNativeWebView.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RuntimeLibrary.h"
#include "platform/webview/PageCertificates.h"
#include "platform/webview/enginebridge/EngineCertificates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSslCertificate>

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

// The engine's certificate error through the engine's own declaration of it: the functions of
// the small library built against the engine's headers, loaded once with the first web view
// (the engine is loaded by then). Null functions when it cannot be found or lacks them.
struct EngineCertificates {
    ReadEngineCertificateFault read = nullptr;
    AnswerEngineCertificateFault answer = nullptr;
    bool isLoaded() const { return read && answer; }
};

const EngineCertificates& engineCertificates()
{
    static const EngineCertificates functions = [] {
        QStringList places{QCoreApplication::applicationDirPath()};
#ifdef QUORVEL_ENGINE_CERTIFICATES_DIR
        places.append(QStringLiteral(QUORVEL_ENGINE_CERTIFICATES_DIR));
#endif
        EngineCertificates found;
        QString reason;
        for (const QString& place : std::as_const(places)) {
            RuntimeLibrary library(QStringLiteral("The web view's certificate library"), QString(), 0,
                                   place + QStringLiteral("/" QUORVEL_ENGINE_CERTIFICATES_LIBRARY));
            library.take(QUORVEL_READ_ENGINE_CERTIFICATE_FAULT, &found.read);
            library.take(QUORVEL_ANSWER_ENGINE_CERTIFICATE_FAULT, &found.answer);
            if (library.error().isEmpty() && found.isLoaded())
                return found;
            reason = library.error();
            found = {};
        }
        qWarning("web view: %s; pages whose certificate the browser engine refuses do not load", qPrintable(reason));
        return found;
    }();
    return functions;
}

// Receives the browser engine view's certificateError(QWebEngineCertificateError) with its raw
// argument (the error's address) and gives the engine its verdict on the spot (the engine waits
// for none later). The error is read and answered through the engine's declaration of it
// (engineCertificates); without that library the page's certificate is refused, through the
// error's invokable method.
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
    void judge(void* error) const
    {
        const EngineCertificates& engine = engineCertificates();
        if (!engine.isLoaded()) {
            const int reject = m_error->indexOfMethod("rejectCertificate()");
            if (reject >= 0)
                m_error->method(reject).invokeOnGadget(error);
            return;
        }
        bool accept = false;
        ErrorGuard::run([&] {
            const QList<QSslCertificate> trusted = PageCertificates::trusted();
            if (trusted.isEmpty())
                return;
            EngineCertificateFault fault;
            engine.read(error, &fault);
            accept = PageCertificates::accepts(fault.type, fault.overridable, fault.chain, fault.url.host(), trusted,
                                               QDateTime::currentDateTimeUtc());
        });
        engine.answer(error, accept);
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
        applyZoomFactor();
    }
    emit urlChanged();
}

// The browser engine's view inside the item (a child in the item tree, not necessarily in the
// object tree); the item makes it when it is first given an address. None on a platform
// whose web view is not the browser engine.
QQuickItem* QtNativeWebView::engineView() const
{
    if (!m_item)
        return nullptr;
    QList<QQuickItem*> pending = m_item->childItems();
    while (!pending.isEmpty()) {
        QQuickItem* child = pending.takeFirst();
        if (child->inherits("QQuickWebEngineView"))
            return child;
        pending.append(child->childItems());
    }
    return nullptr;
}

// Qt WebView reports no certificate faults; the browser engine's view inside its item does.
void QtNativeWebView::watchCertificates()
{
    if (m_certificateRelay)
        return;
    QQuickItem* view = engineView();
    if (!view)
        return;
    auto relay = std::make_unique<CertificateRelay>(view);
    if (relay->isConnected()) {
        m_certificateRelay = std::move(relay);
        engineCertificates(); // loaded with the first web view, before a fault needs it
    }
}

// Qt WebView has no zoom of its own; the browser engine's view has, and keeps it for the
// pages that follow in the same view.
void QtNativeWebView::applyZoomFactor()
{
    if (QQuickItem* view = engineView())
        view->setProperty("zoomFactor", zoomFactor());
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

