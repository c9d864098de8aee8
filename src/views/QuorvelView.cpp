/*
 * Carries a screen through its life: attach() hands over navigator and data, completeCreation()
 * runs the creation hook once, and setActive() runs the activation hooks at each change. Layout
 * children land in an inner item, inset by the side bars that the skin behind it paints. Events
 * raised by nested items climb the parent chain to the nearest screen, which emits them and then
 * passes them to its navigator. Navigator and data sit in guarded pointers, so either may read as
 * null.
 */
#include "views/QuorvelView.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "utils/AppTrackingUtils.h"
#include "viewpresentors/BaseViewPresentor.h"
#include "views/QuorvelViewSkin.h"

QuorvelView::QuorvelView(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemIsFocusScope);
    m_skin = new QuorvelViewSkin(this);
    // Below zero, so that the frame stays behind the content and behind items parented straight to
    // the screen.
    m_skin->setZ(-1);
    m_content = new QQuickItem(this);
    layoutChrome();
}

QuorvelView::~QuorvelView() = default;

ViewNavigator* QuorvelView::navigator() const { return static_cast<ViewNavigator*>(m_navigator.data()); }

NavigationData* QuorvelView::navigationData() const { return static_cast<NavigationData*>(m_data.data()); }

void QuorvelView::setBackgroundColor(const QColor& color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    m_skin->update();
    emit backgroundChanged();
}

void QuorvelView::setBackgroundAlpha(qreal alpha)
{
    // The comparison is relative, so a step to or from exactly 0 counts as a change however small
    // it is.
    if (qFuzzyCompare(m_backgroundAlpha, alpha))
        return;
    m_backgroundAlpha = alpha;
    m_skin->update();
    emit backgroundChanged();
}

QQmlListProperty<QObject> QuorvelView::content()
{
    return QQmlListProperty<QObject>(this, nullptr, &QuorvelView::contentAppend, &QuorvelView::contentCount,
                                     &QuorvelView::contentAt, &QuorvelView::contentClear);
}

void QuorvelView::contentAppend(QQmlListProperty<QObject>* list, QObject* object)
{
    auto* view = static_cast<QuorvelView*>(list->object);
    if (!object)
        return;
    // Setting the parent item places a visual child but leaves its QObject owner alone; a
    // non-visual object without an owner is given to the screen, so it is deleted with it.
    if (auto* item = qobject_cast<QQuickItem*>(object))
        item->setParentItem(view->m_content);
    else if (!object->parent())
        object->setParent(view);
    view->m_contentObjects.append(object);
}

qsizetype QuorvelView::contentCount(QQmlListProperty<QObject>* list)
{
    return static_cast<QuorvelView*>(list->object)->m_contentObjects.size();
}

QObject* QuorvelView::contentAt(QQmlListProperty<QObject>* list, qsizetype index)
{
    return static_cast<QuorvelView*>(list->object)->m_contentObjects.value(index);
}

void QuorvelView::contentClear(QQmlListProperty<QObject>* list)
{
    auto* view = static_cast<QuorvelView*>(list->object);
    // Clearing detaches the items without deleting them; non-visual objects keep the parent they
    // have.
    for (QObject* o : std::as_const(view->m_contentObjects))
        if (auto* item = qobject_cast<QQuickItem*>(o))
            item->setParentItem(nullptr);
    view->m_contentObjects.clear();
}

void QuorvelView::goBack()
{
    // Without the activeView() test, a late call from a covered screen would pop the screen above
    // it.
    if (ViewNavigator* nav = navigator(); nav && nav->activeView() == this)
        nav->popView();
}

void QuorvelView::raiseBubbling(const QString& type, const QVariant& detail)
{
    emit bubbled(type, detail);
    if (ViewNavigator* nav = navigator())
        nav->handOn(this, type, detail);
}

QuorvelViewAttached::QuorvelViewAttached(QObject* item)
    : QObject(item)
{
    if (auto* quickItem = qobject_cast<QQuickItem*>(item))
        connect(quickItem, &QQuickItem::parentChanged, this, &QuorvelViewAttached::viewChanged);
}

QuorvelView* QuorvelViewAttached::view() const { return QuorvelView::viewOf(qobject_cast<QQuickItem*>(parent())); }

QuorvelView* QuorvelView::viewOf(const QQuickItem* item)
{
    // The walk starts at the parent, so a screen passed in is never its own result.
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto* view = qobject_cast<QuorvelView*>(p))
            return view;
    return nullptr;
}

bool QuorvelView::bubble(const QQuickItem* from, const QString& type, const QVariant& detail)
{
    // viewOf() looks only above the item, so a screen raising its own event has to be tried first.
    // With no screen at all, null included, the event goes nowhere and the result is false.
    QuorvelView* view = qobject_cast<QuorvelView*>(const_cast<QQuickItem*>(from));
    if (!view)
        view = viewOf(from);
    if (!view)
        return false;
    view->raiseBubbling(type, detail);
    return true;
}

void QuorvelView::onCreationComplete() { _appTracking = AppTrackingUtils::addTracking(this); }

bool QuorvelView::setNavigationData(NavigationData* data)
{
    auto* nav = navigator();
    return nav && nav->replaceData(this, data);
}

void QuorvelView::setPresenter(BaseViewPresentor* presenter)
{
    if (m_presenter == presenter)
        return;
    BaseViewPresentor* old = m_presenter;
    // Ownership moves to the screen here. Null is accepted and just clears the presenter; the old
    // one is still alive while presenterChanged is handled.
    if (presenter)
        presenter->setParent(this);
    m_presenter = presenter;
    emit presenterChanged();
    // Later, so that a handler of the old presenter that replaced it is not cut short.
    if (old)
        old->deleteLater();
}

void QuorvelView::componentComplete()
{
    QQuickItem::componentComplete();
    layoutChrome();
    // A screen outside a tab stack (a test, a preview) completes its creation here; the
    // navigator does it for its screens once they have their navigator and data.
    if (!m_managed)
        completeCreation();
}

void QuorvelView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        layoutChrome();
}

void QuorvelView::attach(ViewNavigator* navigator, NavigationData* data)
{
    // Has to be set before componentComplete(), which otherwise completes the creation at once,
    // before navigator and data are there. Both pointers are stored before either signal, so a
    // handler of the first already sees the new data.
    m_managed = true;
    m_navigator = navigator;
    m_data = data;
    emit navigatorChanged();
    emit navigationDataChanged();
}

void QuorvelView::completeCreation()
{
    if (m_created)
        return;
    // Set before the hook, so that a nested call cannot run it twice.
    m_created = true;
    onCreationComplete();
    emit creationComplete();
}

void QuorvelView::setActive(bool active)
{
    // Ignoring a repeated state keeps the hooks strictly alternating. The flag changes first, so
    // onActivate() sees isActive() true, and focus is taken before it, so an override can pass it
    // to a field.
    if (m_active == active)
        return;
    m_active = active;
    emit isActiveChanged();
    if (active) {
        forceActiveFocus();
        onActivate();
        emit viewActivate();
    } else {
        onDeactivate();
        emit viewDeactivate();
    }
}

void QuorvelView::layoutChrome()
{
    // The cap keeps the content width from going negative on a narrow screen: with bars of 10, a
    // width of 320 leaves 300 at x = 10, while a width of 12 gives s = 6 and leaves 0.
    const qreal s = std::min(QuorvelViewSkin::sideWidth(), width() / 2);
    m_skin->setSize(size());
    // Asked for even when the size is unchanged, since the side width may differ from the last
    // drawing.
    m_skin->update();
    m_content->setPosition(QPointF(s, 0));
    m_content->setSize(QSizeF(width() - 2 * s, height()));
}
