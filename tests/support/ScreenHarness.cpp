/*
 * Hosts a single tab stack in a real window so that a test can push screens, find their items,
 * click them and take pictures. The constructor sets the device values first, then builds the
 * engine, window and navigator in that order, and the destructor takes them down in reverse.
 * Searching, clicking and settling are delegated to WindowItems, always on this harness's own
 * window.
 */
#include "ScreenHarness.h"

#include "TestSupport.h"
#include "WindowItems.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "views/QuorvelView.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

ScreenHarness::Options ScreenHarness::phone(int dpi)
{
    Options o;
    o.dpi = dpi;
    // Multiplies before dividing because the arithmetic is in integers: 240 dpi gives 320 * 240 /
    // 160 = 480 by 720, whereas 240 / 160 taken first would be 1 and leave the size at 320 by 480.
    o.size = QSize(320 * dpi / 160, 480 * dpi / 160);
    return o;
}

void ScreenHarness::addPhoneDensities()
{
    QTest::addColumn<int>("dpi");
    QTest::newRow("160") << 160;
    QTest::newRow("320") << 320;
}

ScreenHarness::ScreenHarness() : ScreenHarness(Options{}) {}

ScreenHarness::ScreenHarness(const Options& options) : m_options(options)
{
    // Set before the engine and the layout exist, so that whatever reads the density or system
    // text during creation sees the values from the options.
    Device::setOsText(options.os);
    Device::setDpiClass(options.dpi);
    DPIUtil::deviceType = options.os.toLower();
    DPIUtil::dpi = options.dpi;

    m_engine = TestSupport::createEngine();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(options.size);
    m_window->setColor(Qt::white);
    // As the application object does: the window's size is the application's.
    Device::setAppWindow(m_window.get());

    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/TabStack.qml")));
    // Creation is split in two so that the navigator already has its parent, size and transition
    // duration when completeCreate() finishes the layout.
    QObject* object = component.beginCreate(m_engine->rootContext());
    m_navigator = qobject_cast<ViewNavigator*>(object);
    if (!m_navigator)
        qFatal("ScreenHarness: TabStack.qml does not load: %s", qPrintable(component.errorString()));
    // The destructor deletes the navigator itself, so the QML engine's garbage collector must not.
    QQmlEngine::setObjectOwnership(m_navigator, QQmlEngine::CppOwnership);
    m_navigator->setParentItem(m_window->contentItem());
    m_navigator->setSize(options.size);
    if (!options.animate)
        m_navigator->setTransitionDuration(0);
    component.completeCreate();
    // Completion runs the layout's own handlers, which may set a duration, so the zero is put
    // back.
    if (!options.animate)
        m_navigator->setTransitionDuration(0);
    // The navigator is the context object, so deleting it also ends the connection and a later
    // resize cannot reach a dead pointer.
    QObject::connect(m_window.get(), &QQuickWindow::widthChanged, m_navigator,
                     [this](int w) { m_navigator->setWidth(w); });
    QObject::connect(m_window.get(), &QQuickWindow::heightChanged, m_navigator,
                     [this](int h) { m_navigator->setHeight(h); });
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("ScreenHarness: the window was not exposed");
}

ScreenHarness::~ScreenHarness()
{
    // Items go before the window that shows them, and the first round of deferred deletions runs
    // while the engine still exists, since QML objects may need it in their destruction. The
    // second round takes what the engine's own end left behind.
    delete m_navigator;
    m_navigator = nullptr;
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_engine.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Device::reset();
    DPIUtil::deviceType.clear();
    DPIUtil::dpi = 160;
}

QuorvelView* ScreenHarness::push(const QString& screen, NavigationData* data)
{
    QuorvelView* view = m_navigator->pushView(screen, data);
    settle();
    return view;
}

QuorvelView* ScreenHarness::activeView() const { return m_navigator->activeView(); }

QObject* ScreenHarness::find(const QString& objectName) const
{
    return WindowItems::find(m_window.get(), objectName);
}

QList<QQuickItem*> ScreenHarness::findAll(const QString& objectName) const
{
    return WindowItems::shown(m_window.get(), objectName);
}

bool ScreenHarness::tap(const QString& objectName)
{
    // Settles before searching, so that items created by queued calls can be found.
    settle();
    const QList<QQuickItem*> items = findAll(objectName);
    // The topmost one: the last in paint order is found last.
    return !items.isEmpty() && tap(items.constLast());
}

bool ScreenHarness::tap(QQuickItem* item)
{
    return WindowItems::tap(m_window.get(), item);
}

void ScreenHarness::settle(int ms)
{
    WindowItems::settle(m_window.get(), ms);
}

QImage ScreenHarness::grab()
{
    settle();
    return m_window->grabWindow();
}

QString ScreenHarness::saveScreenshot(const QString& name)
{
    return WindowItems::saveScreenshot(m_window.get(), name);
}
