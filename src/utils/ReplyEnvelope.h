#pragma once

#include "platform/xml/XmlElement.h"

#include <QString>
#include <functional>

class PendingRequest;
class QObject;

// The envelope of every reply of the rental web service: one XML document whose root has
// status "ok" on success, otherwise an `error` child with `msg` (and, for the rate shop, `code`).
struct ReplyEnvelope {
    XmlElement root;  // null for an empty reply text
    bool ok = false;  // root's status == "ok" (case-sensitive)
    QString errorMsg; // error@msg, "" when absent
    QString errorCode; // error@code, "" when absent

    // Strict: throws XmlParseError for text that is not one well-formed document. The empty
    // text is a well-formed reply without status "ok" (no throw).
    static ReplyEnvelope parse(const QString& replyText);
};

// Attaches the handlers every caller needs to a pending request. On completion the reply is
// parsed and handed to `onEnvelope`; on a transport failure `onFailure` (when given) gets the
// reason. Both run inside the error guard: a malformed reply (or reply bytes that are no
// text), or an exception of a handler, goes to the "Exception occurred" report, and
// `onEnvelope` is not called for a malformed reply; `onUnreadable` (when given) runs after
// that report, so that whoever waits for the reply stops waiting without a second report.
// Nothing runs once `context` is destroyed (a null context means the request itself).
void onReply(PendingRequest* request, QObject* context, std::function<void(const ReplyEnvelope&)> onEnvelope,
             std::function<void(const QString&)> onFailure = {}, std::function<void()> onUnreadable = {});
