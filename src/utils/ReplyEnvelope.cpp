/*
 * Turns a service reply into an envelope holding the parsed root, the status and the error fields,
 * and connects a PendingRequest's signals to callbacks that receive it. A reply ends in the
 * envelope callback if it parses and in the unreadable callback if its bytes or its XML can't be
 * read.
 */
#include "utils/ReplyEnvelope.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/http/PendingRequest.h"

ReplyEnvelope ReplyEnvelope::parse(const QString& replyText)
{
    ReplyEnvelope envelope;
    if (replyText.isEmpty())
        return envelope;
    envelope.root = XmlElement::parse(replyText);
    // The comparison is exact, so "OK" does not count as ok.
    envelope.ok = envelope.root.attribute(QStringLiteral("status")) == QLatin1String("ok");
    const XmlElement error = envelope.root.child(QStringLiteral("error"));
    envelope.errorMsg = error.attribute(QStringLiteral("msg"));
    envelope.errorCode = error.attribute(QStringLiteral("code"));
    return envelope;
}

void onReply(PendingRequest* request, QObject* context, std::function<void(const ReplyEnvelope&)> onEnvelope,
             std::function<void(const QString&)> onFailure, std::function<void()> onUnreadable)
{
    if (!request)
        return;
    // Qt drops the connections when the owner is destroyed, so callbacks that use the context
    // don't run after its end.
    QObject* owner = context ? context : request;
    // Bytes that are no text: reported as a malformed reply is, then the same wait ends.
    QObject::connect(request, &PendingRequest::unreadable, owner,
                     ErrorGuard::wrap([onUnreadable](const QString& reason) {
                         UncaughtErrorReporter::instance()->report(reason);
                         if (onUnreadable)
                             onUnreadable();
                     }));
    // This connection must come after the one above, which copies onUnreadable; here it is moved
    // from and left unspecified.
    QObject::connect(request, &PendingRequest::completed, owner,
                     ErrorGuard::wrap([onEnvelope = std::move(onEnvelope),
                                       onUnreadable = std::move(onUnreadable)](const QString& replyText) {
                         // Declared outside the try so that the block covers parsing only. An
                         // exception thrown by onEnvelope goes to the ErrorGuard wrapper and is
                         // not taken for an unreadable reply.
                         ReplyEnvelope envelope;
                         try {
                             envelope = ReplyEnvelope::parse(replyText);
                         } catch (...) {
                             UncaughtErrorReporter::instance()->report(ErrorGuard::describe(std::current_exception()));
                             if (onUnreadable)
                                 onUnreadable();
                             return;
                         }
                         if (onEnvelope)
                             onEnvelope(envelope);
                     }));
    if (onFailure) {
        QObject::connect(request, &PendingRequest::failed, owner,
                         ErrorGuard::wrap([onFailure = std::move(onFailure)](const QString& reason) { onFailure(reason); }));
    }
}
