#include "ScreenHarness.h"

#include "TestSupport.h"
#include "core/app/Device.h"
#include "core/app/ViewNavigator.h"
#include "core/util/DPIUtil.h"
#include "views/QuorvelView.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

namespace {

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, out);
}

bool shown(const QQuickItem* item)
{
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() <= 0)
            return false;
    return true;
}

} // namespace

ScreenHarness::ScreenHarness() : ScreenHarness(Options{}) {}

ScreenHarness::ScreenHarness(const Options& options) : m_options(options)
{
    Device::setAppSize(options.size.width(), options.size.height());
    Device::setOsText(options.os);
    Device::setDpiClass(options.dpi);
    DPIUtil::deviceType = options.os.toLower();
    DPIUtil::dpi = options.dpi;

    m_engine = TestSupport::createEngine();
    m_window = std::make_unique<QQuickWindow>();
    m_window->resize(options.size);
    m_window->setColor(Qt::white);

    QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/TabStack.qml")));
    QObject* object = component.beginCreate(m_engine->rootContext());
    m_navigator = qobject_cast<ViewNavigator*>(object);
    if (!m_navigator)
        qFatal("ScreenHarness: TabStack.qml does not load: %s", qPrintable(component.errorString()));
    QQmlEngine::setObjectOwnership(m_navigator, QQmlEngine::CppOwnership);
    m_navigator->setParentItem(m_window->contentItem());
    m_navigator->setSize(options.size);
    if (!options.animate)
        m_navigator->setTransitionDuration(0);
    component.completeCreate();
    if (!options.animate)
        m_navigator->setTransitionDuration(0);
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
    QList<QQuickItem*> found;
    collect(m_window->contentItem(), objectName, found);
    for (QQuickItem* item : std::as_const(found))
        if (shown(item))
            return item;
    if (!found.isEmpty())
        return found.constFirst();
    // Objects that are not items (presenters, timers) below the window's items.
    return m_window->contentItem()->findChild<QObject*>(objectName);
}

QList<QQuickItem*> ScreenHarness::findAll(const QString& objectName) const
{
    QList<QQuickItem*> found;
    collect(m_window->contentItem(), objectName, found);
    QList<QQuickItem*> visible;
    for (QQuickItem* item : std::as_const(found))
        if (shown(item))
            visible.append(item);
    return visible;
}

bool ScreenHarness::tap(const QString& objectName)
{
    settle();
    const QList<QQuickItem*> items = findAll(objectName);
    // The topmost one: the last in paint order is found last.
    return !items.isEmpty() && tap(items.constLast());
}

bool ScreenHarness::tap(QQuickItem* item)
{
    settle();
    if (!item || !shown(item))
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle();
    return true;
}

void ScreenHarness::settle(int ms)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One frame: items are polished (Column, Row and layouts place their children then), so
    // positions read and taps aimed by a test match what the user would see.
    m_window->grabWindow();
}

QImage ScreenHarness::grab()
{
    settle();
    return m_window->grabWindow();
}

QString ScreenHarness::saveScreenshot(const QString& name)
{
    QString base = qEnvironmentVariable("QUORVEL_BUILD_DIR");
    if (base.isEmpty())
        base = QDir::currentPath();
    QDir dir(base);
    dir.mkpath(QStringLiteral("screenshots"));
    const QString path = dir.filePath(QStringLiteral("screenshots/%1.png").arg(name));
    grab().save(path);
    return path;
}
