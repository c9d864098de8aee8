/*
 * Decides whether a window's content turns with its screen. A screen's signal leads to
 * deviceTurned, which passes one shared event through the handlers and, unless it was cancelled,
 * stores the orientation, informs the window and emits the change. The handler list is kept sorted
 * on insertion, so a turn simply walks it from the front.
 */
#include "platform/stage/StageOrientation.h"

#include "platform/foundation/ErrorGuard.h"

#include <QQuickWindow>
#include <QScreen>
#include <algorithm>

StageOrientation* StageOrientation::of(QQuickWindow* window)
{
    if (!window)
        return nullptr;
    // The constructor makes the window the parent, so this search finds the stage on later calls
    // and no separate table is needed.
    if (auto* stage = window->findChild<StageOrientation*>(QString(), Qt::FindDirectChildrenOnly))
        return stage;
    return new StageOrientation(window);
}

StageOrientation::StageOrientation(QQuickWindow* window) : QObject(window), m_window(window)
{
    // A phone held upright reports portrait; a desktop screen lies on its side, and the
    // stage counts it as portrait until the screen turns.
    if (QScreen* screen = window->screen(); screen && screen->orientation() == Qt::InvertedPortraitOrientation)
        m_orientation = Qt::InvertedPortraitOrientation;
    // Called directly for the current screen, because screenChanged reports only later moves.
    followScreen(window->screen());
    connect(window, &QWindow::screenChanged, this, &StageOrientation::followScreen);
}

void StageOrientation::followScreen(QScreen* screen)
{
    // Without this, a screen the window has left could still turn the stage. A null screen leaves
    // the stage with no connection.
    disconnect(m_screenConnection);
    if (screen)
        m_screenConnection = connect(screen, &QScreen::orientationChanged, this,
                                     ErrorGuard::wrap([this](Qt::ScreenOrientation o) { deviceTurned(o); }));
}

void StageOrientation::addChangingHandler(QObject* owner, int priority, Handler handler)
{
    removeChangingHandler(owner);
    Entry entry{owner, priority, std::move(handler)};
    // After every handler of the same or a higher priority.
    auto at = std::find_if(m_handlers.begin(), m_handlers.end(), [&](const Entry& e) { return e.priority < priority; });
    // With priorities 100, 50, 50 in the list, a new 70 goes before the first 50 and a new 50 goes
    // to the end.
    m_handlers.insert(at, std::move(entry));
}

void StageOrientation::removeChangingHandler(QObject* owner)
{
    // Entries of destroyed owners are swept out here as well, so they do not pile up.
    m_handlers.removeIf([owner](const Entry& e) { return e.owner.isNull() || e.owner == owner; });
}

bool StageOrientation::hasChangingHandler(const QObject* owner) const
{
    return std::any_of(m_handlers.begin(), m_handlers.end(), [owner](const Entry& e) { return e.owner == owner; });
}

bool StageOrientation::deviceTurned(Qt::ScreenOrientation to)
{
    // PrimaryOrientation stands for the screen's default rather than a direction, so it is no
    // turn.
    if (!m_autoOrients || to == Qt::PrimaryOrientation || to == m_orientation)
        return false;
    StageOrientationEvent event(m_orientation, to);
    // A copy: a handler may add or remove handlers.
    const QList<Entry> handlers = m_handlers;
    for (const Entry& e : handlers) {
        // Tested just before each call, since an earlier handler may have destroyed this owner. A
        // handler merely removed during the turn still runs, as the copy holds it.
        if (e.owner.isNull())
            continue;
        e.handler(event);
        if (event.isPropagationStopped())
            break;
    }
    // Cancelling alone does not end the loop: later handlers still run, and none can take the
    // cancellation back.
    if (event.isDefaultPrevented())
        return false;
    // Stored before the window and the listeners are told, so whoever reads the orientation in
    // response gets the new one.
    m_orientation = to;
    if (m_window)
        m_window->reportContentOrientationChange(to);
    emit orientationChanged();
    return true;
}

void StageOrientation::keepPortrait(StageOrientationEvent& event)
{
    // Stops the event for every turn, even one it allows: portrait to inverted portrait goes
    // ahead, but handlers after this one never hear of it.
    event.stopImmediatePropagation();
    const Qt::ScreenOrientation to = event.afterOrientation();
    if (to == Qt::LandscapeOrientation || to == Qt::InvertedLandscapeOrientation)
        event.preventDefault();
}
