#include "platform/foundation/RequestGate.h"

#include "platform/foundation/ErrorGuard.h"

#include <QPointer>
#include <deque>
#include <utility>

namespace RequestGate {
namespace {

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> send;
};

struct State {
    bool held = false;
    std::deque<Waiting> waiting;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

void hold() { state().held = true; }

bool isHeld() { return state().held; }

void release()
{
    State& s = state();
    // Still held while the queue drains: a send that asks for another one puts it at the end.
    while (!s.waiting.empty()) {
        Waiting next = std::move(s.waiting.front());
        s.waiting.pop_front();
        if (next.context)
            ErrorGuard::run(next.send);
    }
    s.held = false;
}

void run(QObject* context, std::function<void()> send)
{
    State& s = state();
    if (!s.held) {
        send();
        return;
    }
    s.waiting.push_back({context, std::move(send)});
}

} // namespace RequestGate
