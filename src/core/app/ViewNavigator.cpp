/*
 * Keeps one tab's stack of screen names and data objects, and a live screen for its top entry.
 * Pushing and popping only change the list and leave the rest to sync(), which compares the id of
 * the top entry with that of the shown screen and loops until the two agree. On a change, sync()
 * deactivates the old screen, builds the new one with buildView() and activates it last. Each
 * entry with a data object holds one reference on it, taken in pushView() or replaceData() and
 * given back when the entry goes or its data is replaced.
 */
#include "core/app/ViewNavigator.h"

#include "core/app/NavigationData.h"
#include "core/app/PopUpManager.h"
#include "core/util/ImageNode.h"
#include "platform/foundation/ErrorGuard.h"
#include "views/QuorvelView.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

// The picture of the screen just left, slid out by the layout's animation while the screen
// itself is already gone. An image node: a painted item would paint (and copy) a picture of
// the whole stack at every stack's first frame, even with no picture to show.
class ViewSnapshot : public QQuickItem {
public:
    explicit ViewSnapshot(QQuickItem* parent) : QQuickItem(parent)
    {
        setFlag(ItemHasContents);
        setVisible(false);
    }
    void setImage(const QImage& image)
    {
        m_image = image;
        update();
    }
    bool hasImage() const { return !m_image.isNull(); }

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override
    {
        QQuickItem::geometryChange(newGeometry, oldGeometry);
        if (newGeometry.size() != oldGeometry.size())
            update();
    }
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        delete old;
        QQuickWindow* w = window();
        if (!w || m_image.isNull() || width() <= 0 || height() <= 0)
            return nullptr;
        return ImageNode::create(w, m_image, QRectF(0, 0, width(), height()), {},
                                 smooth() ? QSGTexture::Linear : QSGTexture::Nearest);
    }

private:
    QImage m_image;
};

ViewNavigator::ViewNavigator(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    setClip(true);
    m_snapshot = new ViewSnapshot(this);
}

ViewNavigator::~ViewNavigator()
{
    // The shown screen leaves the scene first, while it is whole: its fields then lose the
    // focus before any of its members is taken apart, and the data it shows is still there.
    if (QuorvelView* v = m_view.data()) {
        v->setParentItem(nullptr);
        delete v;
    }
    for (const Entry& e : std::as_const(m_stack))
        releaseEntry(e);
    m_stack.clear();
}

void ViewNavigator::setFirstView(const QString& screen)
{
    if (m_firstView == screen)
        return;
    m_firstView = screen;
    emit firstViewChanged();
    // Before completion the push is left to componentComplete(), so a layout may set firstView and
    // firstViewData in either order.
    if (isComponentComplete() && m_stack.isEmpty() && !screen.isEmpty())
        pushView(screen, m_firstViewData);
}

void ViewNavigator::setFirstViewData(NavigationData* data)
{
    if (m_firstViewData == data)
        return;
    m_firstViewData = data;
    emit firstViewChanged();
}

QuorvelView* ViewNavigator::activeView() const { return m_view; }

void ViewNavigator::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    // Called from inside sync(), for example by an activation handler: the running loop reads
    // m_active again on its extra pass, so the screen is not switched from two places.
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    if (QuorvelView* v = m_view) {
        if (active && !v->isActive()) {
            v->setActive(true);
            emit viewActivated(v);
        } else if (!active && v->isActive()) {
            v->setActive(false);
            emit viewDeactivated(v);
        }
    }
}

void ViewNavigator::setTransitionDuration(int ms)
{
    ms = std::max(0, ms);
    if (m_transitionDuration == ms)
        return;
    m_transitionDuration = ms;
    emit transitionDurationChanged();
}

QQuickItem* ViewNavigator::snapshot() const { return m_snapshot; }

// With a width of 400, a push brings the screen in from 400 and sends the picture to -120; a pop
// brings it in from -120 and sends the picture to 400.
qreal ViewNavigator::viewSlideFromX() const { return m_slideDirection > 0 ? width() : -width() * 0.3; }

qreal ViewNavigator::snapshotSlideToX() const { return m_slideDirection > 0 ? -width() * 0.3 : width(); }

QUrl ViewNavigator::layoutUrl(const QString& screen)
{
    if (screen.contains(u':'))
        return QUrl(screen);
    return QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/%1.qml").arg(screen));
}

QuorvelView* ViewNavigator::pushView(const QString& screen, NavigationData* data)
{
    if (data)
        data->retain();
    const quint64 id = m_nextId++;
    m_stack.append({id, screen, data});
    emit lengthChanged();
    sync(m_stack.size() > 1 ? 1 : 0);
    // Null also when called during a running sync(), as the screen is not built yet, or when the
    // new screen's own handlers have already navigated on.
    return m_viewEntry == id ? m_view.data() : nullptr;
}

QuorvelView* ViewNavigator::pushViewWith(const QString& screen, const QVariantMap& values)
{
    return pushView(screen, NavigationData::fromMap(values));
}

void ViewNavigator::popView() { popViews(1); }

void ViewNavigator::popViews(int count)
{
    // With 4 entries, popping 2 gives a target length of 2, and popping 10 gives max(1, -6) = 1;
    // zero and negative counts do nothing.
    if (count > 0)
        popTo(std::max<qsizetype>(1, m_stack.size() - count));
}

void ViewNavigator::popToFirstView() { popTo(1); }

void ViewNavigator::popTo(qsizetype length)
{
    if (m_stack.size() <= length)
        return;
    // All entries go before the single sync(), so the screens in between are not built.
    while (m_stack.size() > length)
        releaseEntry(m_stack.takeLast());
    emit lengthChanged();
    sync(-1);
}

QString ViewNavigator::viewNameAt(int index) const
{
    return index >= 0 && index < m_stack.size() ? m_stack.at(index).screen : QString();
}

NavigationData* ViewNavigator::dataAt(int index) const
{
    return index >= 0 && index < m_stack.size() ? m_stack.at(index).data : nullptr;
}

void ViewNavigator::finishTransition()
{
    m_snapshot->setVisible(false);
    m_snapshot->setImage(QImage());
    m_snapshot->setX(0);
    if (m_view)
        m_view->setX(0);
}

void ViewNavigator::componentComplete()
{
    QQuickItem::componentComplete();
    if (m_stack.isEmpty() && !m_firstView.isEmpty())
        pushView(m_firstView, m_firstViewData);
}

void ViewNavigator::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    m_snapshot->setSize(newGeometry.size());
    if (newGeometry.width() != oldGeometry.width())
        emit slideChanged();
    if (m_view)
        m_view->setSize(newGeometry.size());
}

void ViewNavigator::handOn(QuorvelView* view, const QString& type, const QVariant& detail)
{
    emit bubblingEvent(type, detail, view);
}

bool ViewNavigator::replaceData(QuorvelView* view, NavigationData* data)
{
    if (!view || view != m_view)
        return false;
    for (Entry& e : m_stack) {
        if (e.id != m_viewEntry)
            continue;
        if (e.data == data)
            return true;
        // The new object is retained before the old one is released, as the old one may be what
        // keeps it alive. The view is attached in between, while both still exist.
        if (data)
            data->retain();
        NavigationData* old = e.data;
        e.data = data;
        view->attach(this, data);
        if (old)
            old->release();
        return true;
    }
    return false;
}

void ViewNavigator::releaseEntry(const Entry& entry)
{
    if (entry.data)
        entry.data->release();
}

// Brings the shown screen in line with the top entry. Runs again when an operation is started
// from inside it (a screen pushing from its onCreationComplete or onActivate).
void ViewNavigator::sync(int direction)
{
    // A zero leaves an earlier request in place; of several requests made during one pass, the
    // last nonzero direction wins.
    if (direction != 0)
        m_pendingDirection = direction;
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        const quint64 top = m_stack.isEmpty() ? 0 : m_stack.constLast().id;
        if (m_view && m_viewEntry == top) {
            QuorvelView* v = m_view;
            // The right screen is already up, but its state may lag behind m_active: the tab was
            // switched during a pass, or a failed push deactivated this screen.
            if (m_active != v->isActive()) {
                v->setActive(m_active);
                if (m_active)
                    emit viewActivated(v);
                else
                    emit viewDeactivated(v);
            }
            continue;
        }
        const int dir = m_pendingDirection;
        m_pendingDirection = 0;
        QuorvelView* old = m_view;
        bool slide = false;
        if (old) {
            if (dir != 0 && m_transitionDuration > 0 && window() && window()->isExposed() && isVisible()) {
                // The picture is taken while the old screen still shows, without the pop-ups
                // over it (an alert whose listener navigates stays where it is).
                QQuickItem* popUps = PopUpManager::layer(window());
                const bool popUpsShown = popUps->isVisible();
                popUps->setVisible(false);
                const QImage shot = window()->grabWindow();
                popUps->setVisible(popUpsShown);
                const QRect area = mapRectToScene(QRectF(0, 0, width(), height())).toRect();
                m_snapshot->setImage(shot.copy(area));
                slide = true;
            }
            if (old->isActive()) {
                old->setActive(false);
                emit viewDeactivated(old);
            }
            // A deactivation handler may have pushed or popped, so the top is read again before a
            // screen is built for an entry that may be gone.
            if (m_syncAgain)
                continue;
        }
        QuorvelView* v = nullptr;
        if (top) {
            // A copy, because code run while the layout is created may change m_stack and
            // invalidate a reference into it.
            const Entry entry = m_stack.constLast();
            v = buildView(entry);
            if (!v) {
                // The entry cannot be shown: drop it, so the stack matches what is on screen.
                for (qsizetype i = m_stack.size() - 1; i >= 0; --i) {
                    // Searched by id, since that same code may have put other entries above this
                    // one or removed it.
                    if (m_stack.at(i).id == entry.id) {
                        releaseEntry(m_stack.takeAt(i));
                        emit lengthChanged();
                        break;
                    }
                }
                // The next pass looks at the entry now on top. After a failed push from A to B
                // that is A, still shown but deactivated above, and it is activated again.
                m_syncAgain = true;
                continue;
            }
        }
        m_view = v;
        m_viewEntry = v ? top : 0;
        if (old) {
            old->setVisible(false);
            old->setParentItem(nullptr);
            // Deletion waits for the event loop because the navigation may have been started by a
            // handler of this very screen, which is then still running.
            old->deleteLater();
        }
        emit activeViewChanged();
        if (slide && v) {
            // On a push the picture lies below the incoming screen, on a pop above it, so the
            // screen from higher up the stack covers the other.
            m_snapshot->setZ(dir > 0 ? -1 : 1);
            m_snapshot->setX(0);
            m_snapshot->setVisible(true);
            if (m_slideDirection != dir) {
                m_slideDirection = dir;
                emit slideChanged();
            }
            emit transitionStarted(dir);
        }
        // With another pass pending, activation is left to it, so a screen about to be replaced is
        // not activated first.
        if (v && m_active && !m_syncAgain) {
            v->setActive(true);
            emit viewActivated(v);
        }
    } while (m_syncAgain);
    m_syncing = false;
}

QQmlComponent* ViewNavigator::component(const QUrl& url)
{
    // A reference into the hash: a missing key inserts null, and the new component is stored
    // through it for later pushes of the same address.
    QQmlComponent*& c = m_components[url];
    if (!c) {
        c = new QQmlComponent(qmlEngine(this), url, QQmlComponent::PreferSynchronous, this);
    }
    return c;
}

QuorvelView* ViewNavigator::buildView(const Entry& entry)
{
    auto report = [&](const QString& why) {
        UncaughtErrorReporter::instance()->report(QStringLiteral("Cannot show the screen %1: %2").arg(entry.screen, why));
        return nullptr;
    };
    QQmlEngine* engine = qmlEngine(this);
    if (!engine)
        return report(QStringLiteral("the tab stack was not created by a QML engine"));
    QQmlComponent* c = component(layoutUrl(entry.screen));
    if (c->isLoading())
        return report(QStringLiteral("its layout is still loading"));
    if (c->isError())
        return report(c->errorString().trimmed());
    // Creation is split in two so that the screen has its navigator, data, parent item and size
    // before completeCreate() runs the layout's Component.onCompleted handlers.
    QObject* object = c->beginCreate(engine->rootContext());
    auto* view = qobject_cast<QuorvelView*>(object);
    if (!view) {
        if (object) {
            c->completeCreate();
            delete object;
            return report(QStringLiteral("the root of its layout is not a QuorvelView"));
        }
        return report(c->errorString().trimmed());
    }
    // The navigator decides when the screen dies, in sync() or in its destructor, so the QML
    // engine's garbage collector must not.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    view->setParent(this);
    view->attach(this, entry.data);
    view->setParentItem(this);
    view->setSize(size());
    c->completeCreate();
    view->completeCreation();
    return view;
}
