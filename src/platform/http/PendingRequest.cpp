/*
 * Settles one call once and emits its outcome later from the event loop. The ways of settling all
 * pass through deliver(), which takes the first outcome, ignores the rest and ends with the object
 * deleting itself; reply bytes are decoded during that delivery.
 */
#include "platform/http/PendingRequest.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/xml/XmlElement.h"

#include <QMetaMethod>

PendingRequest::PendingRequest(const QString& functionName, const QString& query, QObject* parent)
    : QObject(parent), m_functionName(functionName), m_query(query)
{
}

void PendingRequest::complete(const QString& replyText) { settle(true, replyText); }

void PendingRequest::completeBody(const QByteArray& body)
{
    deliver([this, body] {
        QString text;
        try {
            text = XmlElement::decode(body);
        } catch (const XmlParseError&) {
            const QString reason = ErrorGuard::describe(std::current_exception());
            if (isSignalConnected(QMetaMethod::fromSignal(&PendingRequest::unreadable)))
                emit unreadable(reason);
            else
                UncaughtErrorReporter::instance()->report(reason);
            return;
        }
        emit completed(text);
    });
}

void PendingRequest::fail(const QString& reason) { settle(false, reason); }

void PendingRequest::failUnsent(const QString& reason)
{
    // Set before settle() marks the request settled, and only then, so a late call cannot relabel
    // an earlier outcome.
    if (!m_settled)
        m_unsent = true;
    settle(false, reason);
}

void PendingRequest::settle(bool ok, const QString& text)
{
    deliver([this, ok, text] {
        if (ok)
            emit completed(text);
        else
            emit failed(text);
    });
}

void PendingRequest::deliver(std::function<void()> emitOutcome)
{
    if (m_settled)
        return;
    // Set now, not at delivery, so a second outcome arriving before the event loop runs is
    // ignored.
    m_settled = true;
    QMetaObject::invokeMethod(
        this,
        [this, emitOutcome = std::move(emitOutcome)] {
            ErrorGuard::run(emitOutcome);
            deleteLater();
        },
        Qt::QueuedConnection);
}
