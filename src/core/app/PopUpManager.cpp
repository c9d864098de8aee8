/*
 * Shows pop-ups as children of one named layer item per window, found again by its name, so no
 * list of open pop-ups is kept. addPopUp puts the pop-up, and for a modal one a blocker beneath
 * it, into that layer; centerPopUp needs that parent and so comes after it; removePopUp takes both
 * out again. What must be remembered about a pop-up is kept in dynamic properties on the pop-up
 * itself.
 */
#include "core/app/PopUpManager.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRectangleNode>

namespace {

const char* const kLayerName = "popUpLayer";
const char* const kBlockerProperty = "_popUpBlocker";
// Marks a pop-up whose size signals are already connected, so calling centerPopUp again only moves
// it and does not pile up connections.
const char* const kCentredProperty = "_popUpCentred";

// The dimming layer under a modal pop-up: takes every press, touch, wheel and hover.
class ModalBlocker : public QQuickItem {
public:
    explicit ModalBlocker(QQuickItem* parent) : QQuickItem(parent)
    {
        // Without this flag the scene graph never calls updatePaintNode and the layer would not
        // dim.
        setFlag(ItemHasContents);
        setAcceptedMouseButtons(Qt::AllButtons);
        setAcceptTouchEvents(true);
        setAcceptHoverEvents(true);
        setObjectName(QStringLiteral("popUpModalLayer"));
    }

protected:
    // Accepting the event stops it from being offered to the items below.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
    void touchEvent(QTouchEvent* e) override { e->accept(); }
    void wheelEvent(QWheelEvent* e) override { e->accept(); }
    void hoverEnterEvent(QHoverEvent* e) override { e->accept(); }

    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGRectangleNode*>(old);
        // The node is null on the first paint; later paints reuse the node returned last time and
        // only update it.
        if (!node)
            node = window()->createRectangleNode();
        node->setRect(boundingRect());
        // Black at an alpha of 96 out of 255, about 38 percent, so the screen below stays visible.
        node->setColor(QColor(0, 0, 0, 96));
        return node;
    }
};

void fill(QQuickItem* item, QQuickItem* area)
{
    item->setPosition(QPointF(0, 0));
    item->setSize(area->size());
}

} // namespace

QQuickItem* PopUpManager::layer(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    QQuickItem* root = window->contentItem();
    for (QQuickItem* child : root->childItems())
        if (child->objectName() == QLatin1String(kLayerName))
            return child;
    auto* layer = new QQuickItem(root);
    layer->setObjectName(QLatin1String(kLayerName));
    // Siblings are stacked by z first, so the layer stays above the window's other top-level items
    // with a lower z, even those added later.
    layer->setZ(1e6);
    fill(layer, root);
    QObject::connect(root, &QQuickItem::widthChanged, layer, [layer, root] { layer->setWidth(root->width()); });
    QObject::connect(root, &QQuickItem::heightChanged, layer, [layer, root] { layer->setHeight(root->height()); });
    return layer;
}

bool PopUpManager::addPopUp(QQuickItem* popup, QQuickItem* owner, bool modal)
{
    if (!popup || !owner || !owner->window())
        return false;
    QQuickItem* area = layer(owner->window());
    if (modal) {
        // Made before the pop-up enters the layer, because siblings of equal z stack in the order
        // they were added. Two modal pop-ups give blocker, pop-up, blocker, pop-up, so the second
        // blocker also covers the first pop-up.
        auto* blocker = new ModalBlocker(area);
        fill(blocker, area);
        QObject::connect(area, &QQuickItem::widthChanged, blocker, [blocker, area] { fill(blocker, area); });
        QObject::connect(area, &QQuickItem::heightChanged, blocker, [blocker, area] { fill(blocker, area); });
        // The blocker goes when its pop-up goes, however that happens.
        QObject::connect(popup, &QObject::destroyed, blocker, &QObject::deleteLater);
        // Stored as a plain QObject pointer, the type removePopUp reads back.
        popup->setProperty(kBlockerProperty, QVariant::fromValue(static_cast<QObject*>(blocker)));
    }
    popup->setParentItem(area);
    // A pop-up that nothing owns goes with the window's layer, so one still open (or waiting
    // for its deferred deletion) when the window closes is not lost.
    if (!popup->parent())
        popup->setParent(area);
    popup->setVisible(true);
    // The keyboard focus stays where it was: the back key still reaches the shown screen.
    return true;
}

void PopUpManager::centerPopUp(QQuickItem* popup)
{
    QQuickItem* area = popup ? popup->parentItem() : nullptr;
    if (!area)
        return;
    // Rounded to whole units to avoid a position between them: a pop-up 301 wide in an area 400
    // wide gives 49.5 and goes to 50. The parent is looked up on each call, since a removed pop-up
    // has none while its connections remain.
    auto centre = [popup] {
        if (QQuickItem* a = popup->parentItem())
            popup->setPosition(QPointF(std::round((a->width() - popup->width()) / 2),
                                       std::round((a->height() - popup->height()) / 2)));
    };
    centre();
    if (!popup->property(kCentredProperty).toBool()) {
        popup->setProperty(kCentredProperty, true);
        QObject::connect(popup, &QQuickItem::widthChanged, popup, centre);
        QObject::connect(popup, &QQuickItem::heightChanged, popup, centre);
        QObject::connect(area, &QQuickItem::widthChanged, popup, centre);
        QObject::connect(area, &QQuickItem::heightChanged, popup, centre);
    }
}

void PopUpManager::removePopUp(QQuickItem* popup)
{
    if (!popup)
        return;
    if (QObject* blocker = popup->property(kBlockerProperty).value<QObject*>()) {
        // Cleared so that a second removePopUp does not reach for a blocker that has been deleted.
        popup->setProperty(kBlockerProperty, QVariant());
        if (auto* item = qobject_cast<QQuickItem*>(blocker)) {
            // Deletion waits for the event loop, so the blocker is hidden and taken out of the
            // layer now; otherwise it would go on taking input until then.
            item->setVisible(false);
            item->setParentItem(nullptr);
        }
        blocker->deleteLater();
    }
    popup->setVisible(false);
    // Only the visual parent is cleared. The QObject parent stays, so a pop-up that the layer
    // adopted is still deleted with the layer unless the caller does so earlier.
    popup->setParentItem(nullptr);
}

QList<QQuickItem*> PopUpManager::popUps(QQuickWindow* window)
{
    QList<QQuickItem*> out;
    // Asking for the pop-ups makes the layer when the window has none yet. Blockers and hidden
    // children are left out.
    if (QQuickItem* area = window ? layer(window) : nullptr)
        for (QQuickItem* child : area->childItems())
            if (!dynamic_cast<ModalBlocker*>(child) && child->isVisible())
                out.append(child);
    return out;
}
