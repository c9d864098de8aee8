#include "core/app/NextFrame.h"

#include <QQuickWindow>
#include <memory>
#include <utility>

void NextFrame::after(QQuickWindow* window, QObject* context, std::function<void()> action)
{
    if (!window || !context || !action)
        return;
    struct Pending {
        QMetaObject::Connection connection;
        std::function<void()> action;
    };
    auto pending = std::make_shared<Pending>();
    pending->action = std::move(action);
    // frameSwapped comes from the render thread; each emission queues one call here, and the
    // first call to run takes the action, so later ones find none.
    pending->connection = QObject::connect(window, &QQuickWindow::frameSwapped, context, [pending] {
        QObject::disconnect(pending->connection);
        std::function<void()> run = std::exchange(pending->action, nullptr);
        if (run)
            run();
    }, Qt::QueuedConnection);
}
