/*
 * Finds, clicks and photographs items in a Qt Quick window by object name. Searches walk the
 * visual tree from the content item, and visibility is judged along the whole chain of parents.
 * Clicks and screenshots settle the window first, so they act on items that have been laid out.
 */
#include "WindowItems.h"

#include <QCoreApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace WindowItems {

namespace {
// Adds a parent before its children and siblings in childItems() order; ScreenHarness::tap()
// relies on this when it takes the last match. A match does not stop the descent, so nested items
// with the same name are all found.
void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, name, out);
}
} // namespace

QList<QQuickItem*> all(QQuickWindow* window, const QString& objectName)
{
    QList<QQuickItem*> found;
    collect(window->contentItem(), objectName, found);
    return found;
}

bool isShown(const QQuickItem* item)
{
    // Opacity is not inherited as a property: an item at 1 inside a parent at 0 still reads 1, so
    // each ancestor is checked.
    for (const QQuickItem* p = item; p; p = p->parentItem())
        if (!p->isVisible() || p->opacity() <= 0)
            return false;
    return item != nullptr;
}

QList<QQuickItem*> shown(QQuickWindow* window, const QString& objectName)
{
    QList<QQuickItem*> visible;
    for (QQuickItem* item : all(window, objectName))
        if (isShown(item))
            visible.append(item);
    return visible;
}

QObject* find(QQuickWindow* window, const QString& objectName)
{
    const QList<QQuickItem*> found = all(window, objectName);
    // A shown item wins over a hidden one that comes earlier in the tree. The last resort searches
    // the QObject tree, which also reaches objects that are not items.
    for (QQuickItem* item : found)
        if (isShown(item))
            return item;
    if (!found.isEmpty())
        return found.constFirst();
    return window->contentItem()->findChild<QObject*>(objectName);
}

namespace {
// A negative area means nothing has matched yet. With a 200 x 40 button (8000) around a 100 x 20
// label (2000), the button matches first and the label then replaces it; on equal areas the first
// match stays.
void smallestTextAt(QQuickItem* item, const QPointF& point, QString& text, qreal& area)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        const QVariant value = child->property("text");
        if (value.isValid()) {
            const QRectF box = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
            const qreal size = box.width() * box.height();
            if (size > 0 && box.contains(point) && (area < 0 || size < area)) {
                area = size;
                text = value.toString();
            }
        }
        // Descends even when the point is outside this child, because its children may extend
        // beyond its box.
        smallestTextAt(child, point, text, area);
    }
}
} // namespace

QString textAt(QQuickItem* root, const QPointF& scenePoint)
{
    QString text;
    qreal area = -1;
    if (root && isShown(root))
        smallestTextAt(root, scenePoint, text, area);
    return text;
}

bool tap(QQuickWindow* window, QQuickItem* item)
{
    settle(window);
    if (!isShown(item))
        return false;
    // Worked out after settling, since layout may have moved the item. The click goes to the
    // window at that point, so true means it was sent, not that this item received it.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    settle(window);
    return true;
}

void settle(QQuickWindow* window, int ms)
{
    QCoreApplication::processEvents();
    // processEvents() alone can leave deleteLater() objects alive when no event loop is running,
    // so their deletion is sent explicitly. The second round below handles what the first one or
    // the wait queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (ms > 0)
        QTest::qWait(ms);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One frame: items are polished (Column, Row and layouts place their children then), so
    // positions read and taps aimed by a test match what the user would see.
    window->grabWindow();
}

QString saveScreenshot(QQuickWindow* window, const QString& name)
{
    QString base = qEnvironmentVariable("QUORVEL_BUILD_DIR");
    if (base.isEmpty())
        base = QDir::currentPath();
    QDir dir(base);
    dir.mkpath(QStringLiteral("screenshots"));
    const QString path = dir.filePath(QStringLiteral("screenshots/%1.png").arg(name));
    settle(window);
    window->grabWindow().save(path);
    return path;
}

} // namespace WindowItems
