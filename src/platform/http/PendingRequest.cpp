#include "platform/http/PendingRequest.h"

#include "core/util/ErrorGuard.h"

PendingRequest::PendingRequest(const QString& functionName, const QString& query, QObject* parent)
    : QObject(parent), m_functionName(functionName), m_query(query)
{
}

void PendingRequest::complete(const QString& replyText) { settle(true, replyText); }

void PendingRequest::fail(const QString& reason) { settle(false, reason); }

void PendingRequest::settle(bool ok, const QString& text)
{
    if (m_settled)
        return;
    m_settled = true;
    QMetaObject::invokeMethod(
        this,
        [this, ok, text] {
            ErrorGuard::run([&] {
                if (ok)
                    emit completed(text);
                else
                    emit failed(text);
            });
            deleteLater();
        },
        Qt::QueuedConnection);
}
