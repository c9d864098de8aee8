#pragma once

#include <QObject>
#include <QByteArray>
#include <QString>
#include <functional>

// One call to the rental web service in flight. It delivers exactly one outcome, either
// `completed` with the reply text or `failed` with the reason of a transport failure, on the
// GUI thread and always from the event loop, so a caller attaches its handlers right after
// starting the call. Once the outcome has been delivered the request deletes itself.
//
// Callers connect with a context object so that a handler never runs after its owner is gone:
//   connect(req, &PendingRequest::completed, this, ErrorGuard::wrap([this](const QString& t) { ... }));
class PendingRequest : public QObject {
    Q_OBJECT
public:
    PendingRequest(const QString& functionName, const QString& query, QObject* parent = nullptr);

    QString functionName() const { return m_functionName; }
    // The signed query text, everything after "?" (begins with "function=").
    QString query() const { return m_query; }
    // True once an outcome has been settled (it may still be waiting in the event queue).
    bool isSettled() const { return m_settled; }

    // For transports, on the GUI thread. The first of the two calls settles the outcome and
    // queues its delivery; later calls are ignored. Delivery runs inside the error guard.
    void complete(const QString& replyText);
    // The same with the reply's bytes, decoded as XML says (byte-order mark, declared
    // encoding, else UTF-8). Bytes that are no valid text in that encoding give `unreadable`
    // with the reason instead, or, when nothing listens to it, are reported like any
    // malformed reply; neither `completed` nor `failed` is emitted then.
    void completeBody(const QByteArray& body);
    void fail(const QString& reason);
    // A failure before any byte of the request left the device (no connection could be made,
    // or the request was refused before sending): the service cannot have acted on it.
    void failUnsent(const QString& reason);
    // True once settled by failUnsent. Any other failure may have reached the service.
    bool failedUnsent() const { return m_unsent; }

signals:
    void completed(const QString& replyText);
    void failed(const QString& reason);
    // A reply came whose bytes are no text (see completeBody).
    void unreadable(const QString& reason);

private:
    void settle(bool ok, const QString& text);
    void deliver(std::function<void()> emitOutcome);

    QString m_functionName;
    QString m_query;
    bool m_settled = false;
    bool m_unsent = false;
};
