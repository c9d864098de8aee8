#pragma once

#include <QObject>
#include <functional>

// Holds back the network requests of the start until its first frame is on the screen: the
// frame needs none of them, and sending one loads the transport's libraries (libcurl, TLS)
// in its way. While held, each send waits in a queue; release() sends them in the order they
// were asked for, and from then on a send goes out at once. Open unless held (tests, tools).
// GUI thread only.
namespace RequestGate {

// From now on sends wait until release().
void hold();
// Sends what waits, in order, each while its context lives; later sends go out at once.
void release();
bool isHeld();
// Runs `send` now when open, else queues it; it is dropped if `context` is gone by then.
void run(QObject* context, std::function<void()> send);

} // namespace RequestGate
