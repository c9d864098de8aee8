#pragma once

#include <QList>
#include <QPointF>
#include <QString>

class QObject;
class QQuickItem;
class QQuickWindow;

// Finding, tapping and picturing the items of a test's window, as a user would see them
// (ScreenHarness and the application's tests share these).
namespace WindowItems {

// Every item of that objectName in the window, shown or not, in paint order.
QList<QQuickItem*> all(QQuickWindow* window, const QString& objectName);
// Those of them that are shown (visible and not transparent, up to the window).
QList<QQuickItem*> shown(QQuickWindow* window, const QString& objectName);
bool isShown(const QQuickItem* item);
// The first shown item of that name, else the first one at all, else an object of that name
// below the window's items (presenters, timers), else null.
QObject* find(QQuickWindow* window, const QString& objectName);
// The text drawn at a point of the scene within `root`: that of the smallest shown item
// below it with a text property whose box holds the point; empty when there is none.
QString textAt(QQuickItem* root, const QPointF& scenePoint);
// A left click at the centre of a shown item; false when it is not shown.
bool tap(QQuickWindow* window, QQuickItem* item);
// Lets queued calls and deferred deletions happen (and waits `ms`), then draws one frame.
void settle(QQuickWindow* window, int ms = 0);
// Saves the window as <build>/screenshots/<name>.png and returns the path.
QString saveScreenshot(QQuickWindow* window, const QString& name);

} // namespace WindowItems
