#include "core/components/DateTimeSelector.h"

#include "platform/foundation/ErrorGuard.h"

#include <QQuickWindow>

void DateTimeSelector::onCreationCompleteHandler()
{
    DatePanel::onCreationCompleteHandler();
    ErrorGuard::later(this, [this] { positionTheGroup(); });
}

void DateTimeSelector::positionTheGroup()
{
    QQuickWindow* stage = window();
    if (!stage)
        return;
    // The application is the window's content; the panel's parent may lie anywhere in it.
    const qreal appBottom = stage->contentItem()->height();
    const qreal top = appBottom - height();
    setY(parentItem() ? parentItem()->mapFromScene(QPointF(0, top)).y() : top);
}
