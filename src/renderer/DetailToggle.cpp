/*
 * Raises one bubbling event before a state change and its counterpart once a frame has been
 * swapped; without a visible window the second is deferred through ErrorGuard::later instead.
 */
#include "renderer/DetailToggle.h"

#include "platform/foundation/ErrorGuard.h"
#include "views/QuorvelView.h"

#include <QPointer>
#include <QQuickWindow>

namespace DetailToggle {

void run(QQuickItem* item, const std::function<void()>& change, const std::function<void(const QString&)>& raised)
{
    QuorvelView::bubble(item, DISABLE_SELECTION);
    if (raised)
        raised(DISABLE_SELECTION);
    if (change)
        change();
    QPointer<QQuickItem> guard(item);
    auto enable = [guard, raised] {
        if (!guard)
            return;
        QuorvelView::bubble(guard, ENABLE_SELECTION);
        if (raised)
            raised(ENABLE_SELECTION);
    };
    QQuickWindow* window = item->window();
    if (window && window->isVisible()) {
        QObject::connect(window, &QQuickWindow::frameSwapped, item, ErrorGuard::wrap(enable),
                         Qt::SingleShotConnection);
        // Requests a frame, because a change that repaints nothing would leave frameSwapped, and
        // so "enableSelection", waiting for an unrelated repaint.
        window->update();
    } else {
        ErrorGuard::later(item, enable);
    }
}

} // namespace DetailToggle
