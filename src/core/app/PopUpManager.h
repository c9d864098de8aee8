#pragma once

#include <QList>

class QQuickItem;
class QQuickWindow;

// Pop-ups over the whole window: each window has one layer above all its screens and tab bars
// (its objectName is "popUpLayer"), in which pop-ups stack in the order they were opened. A
// modal pop-up gets a dimming layer under it that takes every touch and click, so nothing
// below can be used while it is open.
class PopUpManager {
public:
    // Adds `popup` over the window of `owner` (a screen, the application's root item, ...).
    // Returns false when the owner is not shown in a window.
    static bool addPopUp(QQuickItem* popup, QQuickItem* owner, bool modal = true);
    // Centres the pop-up in the window, and keeps it centred while its size or the window's changes.
    static void centerPopUp(QQuickItem* popup);
    // Takes the pop-up (and its dimming layer) off the window; the caller disposes of it.
    static void removePopUp(QQuickItem* popup);

    // The pop-up layer of a window (made on first use).
    static QQuickItem* layer(QQuickWindow* window);
    // The open pop-ups of a window, the topmost last.
    static QList<QQuickItem*> popUps(QQuickWindow* window);
};
