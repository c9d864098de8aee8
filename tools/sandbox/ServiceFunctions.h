#pragma once

#include "platform/xml/XmlElement.h"

#include <QList>
#include <QPair>
#include <QString>

struct SandboxContext;

// One decoded call of the rental web service.
struct ServiceCall {
    QString function;
    QList<QPair<QString, QString>> values;   // decoded values in the order they came

    QString value(const QString& key) const;  // the first value of the key, trimmed; "" when absent
    QString raw(const QString& key) const;    // the same, untrimmed
};

namespace ServiceReply {
// The envelope: a root element with status "ok", or with another status and an `error`
// child carrying `msg` (and `code`).
XmlElement ok();
XmlElement error(const QString& message, const QString& code = {});
// The reply's text: an XML declaration and the indented document.
QByteArray text(const XmlElement& root);
} // namespace ServiceReply

// Whether the name is a function of the service (names are matched ignoring case).
bool isServiceFunction(const QString& name);

// Runs a function and returns its reply envelope (an error envelope for a function the
// service does not know).
XmlElement callServiceFunction(const ServiceCall& call, SandboxContext& context);
