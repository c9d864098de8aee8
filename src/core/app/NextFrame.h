#pragma once

#include <functional>

class QObject;
class QQuickWindow;

// Runs `action` once, from the event loop, after the next frame of `window` is on the screen.
// A threaded render loop can swap several frames before the event loop comes round to the
// queued call: the action still runs once. Nothing runs when `context` is gone by then.
namespace NextFrame {
void after(QQuickWindow* window, QObject* context, std::function<void()> action);
}
