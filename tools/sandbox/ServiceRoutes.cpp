// The transport of the rental web service: reads the query exactly as it arrived,
// checks its signature, decodes the values, runs the function and answers, with the
// delays and failure switches of the options.

#include "RawRequestTap.h"
#include "Routes.h"
#include "SandboxContext.h"
#include "ServiceFunctions.h"

#include "platform/http/ServiceQuery.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Kept in lower case because header() lowers the received name alone and compares it with this
// text as it stands.
const QByteArray kAuthorizationHeader = "plov-authorization";
const QString kAccessKeyId = QStringLiteral("SorvanIPhone");
const QByteArray kXmlType = "application/xml; charset=utf-8";

// The first matching header wins. An absent header and an empty one both give an empty array, so
// checkSignature() reports either as missing.
QByteArray header(const QHttpServerRequest& request, const QByteArray& lowerName)
{
    for (const auto& h : request.headers())
        if (h.first.toLower() == lowerName)
            return h.second;
    return {};
}

// Splits the raw query into decoded key/value pairs. Values are decoded as the service
// does: %XX and %uXXXX per 16-bit unit, "+" left as it is.
ServiceCall decode(const QString& query)
{
    // Splitting comes before unescaping, so an escaped separator stays inside its value: "a=1%26b"
    // gives the single pair a, "1&b".
    ServiceCall call;
    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        // The first "=" divides the pair, so "a=b=c" gives key "a" and value "b=c". A pair without
        // "=" is a key with an empty value.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = ServiceQuery::unescape(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : ServiceQuery::unescape(pair.mid(eq + 1));
        // The first non-empty "function" names the call; later ones join the ordinary values. The
        // key is matched case-sensitively.
        if (key == QLatin1String("function") && call.function.isEmpty())
            call.function = value;
        else
            call.values.append({key, value});
    }
    return call;
}

// Percent escapes decoded, for a query whose values were signed unescaped and which the
// client's HTTP library had to escape on the wire (the braces of a GUID).
QString transportDecoded(const QByteArray& rawQuery) { return QString::fromUtf8(QByteArray::fromPercentEncoding(rawQuery)); }

// Compares exactly, including case. Texts of equal length are read to the end wherever they
// differ, so the running time does not show how many leading characters matched.
bool sameSignature(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of each pair of units; it stays zero only when all units are
    // equal.
    char16_t diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= a.at(i).unicode() ^ b.at(i).unicode();
    return diff == 0;
}

// Checks the PLOV-Authorization header against the query text; an error message or "".
QString checkSignature(const QByteArray& authorization, const QByteArray& rawQuery, const ServiceCall& call,
                       const QString& secret)
{
    if (authorization.isEmpty())
        return QStringLiteral("The request is not authorized: the authorization header is missing.");
    // The expected form is the access key id, a colon and the signature. The first colon divides
    // them, so further colons would belong to the signature.
    const QString value = QString::fromLatin1(authorization).trimmed();
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0 || value.left(colon) != kAccessKeyId)
        return QStringLiteral("The request is not authorized: unknown access key.");
    const QString signature = value.mid(colon + 1);
    const QString query = QString::fromUtf8(rawQuery);
    // The signature covers the query before its values are decoded; signing the decoded pairs
    // would lose the original escapes and order.
    if (sameSignature(signature, ServiceQuery::sign(secret, query)))
        return {};
    // The second attempt, over the percent-decoded query, is confined to this function; every
    // other call must match the text as received.
    if (call.function.compare(QLatin1String("getsitecoretermbyguid"), Qt::CaseInsensitive) == 0
        && sameSignature(signature, ServiceQuery::sign(secret, transportDecoded(rawQuery))))
        return {};
    return QStringLiteral("The request is not authorized: the signature does not match.");
}

// The text stops inside an attribute value, after a root that already says "ok", so a client fails
// in parsing and not on the status.
QByteArray malformedText(const QString& function)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Response status=\"ok\">\n  <"
        + function.toUtf8() + " Truncated=\"";
}

struct Outcome {
    QString function;
    FailureMode failure = FailureMode::None;
    QByteArray body;
    QString summary;   // for the log
};

// Works out the whole outcome without writing to the client; respond() does that later, perhaps
// after a delay.
Outcome handle(const QHttpServerRequest& request, QTcpSocket* socket, SandboxContext& context)
{
    Outcome out;
    // The target comes from the tap because a parsed URL may normalise percent escapes, and the
    // signature would then no longer match.
    const QByteArray target = context.tap->takeTarget(socket, "/RESTService.svc");
    const qsizetype q = target.indexOf('?');
    const QByteArray rawQuery = q < 0 ? QByteArray() : target.mid(q + 1);
    const ServiceCall call = decode(QString::fromUtf8(rawQuery));
    out.function = call.function;

    // Leaves the failure mode at None, so respond() sends the error envelope. The code appears in
    // the envelope while the HTTP status stays 200.
    auto refuse = [&](const QString& message, const QString& code) {
        out.body = ServiceReply::text(ServiceReply::error(message, code));
        out.summary = QStringLiteral("error %1").arg(code);
        return out;
    };
    // Tested before the signature, so an unreadable request is reported as 400 and not as an
    // authorization error.
    if (target.isEmpty())
        return refuse(QStringLiteral("The request could not be read."), QStringLiteral("400"));
    const QString refusal = checkSignature(header(request, kAuthorizationHeader), rawQuery, call, context.options.signingSecret);
    if (!refusal.isEmpty())
        return refuse(refusal, QStringLiteral("401"));
    if (call.function.isEmpty())
        return refuse(QStringLiteral("The request names no function."), QStringLiteral("400"));

    // Consulted after the signature check, so an unsigned call gets its 401 even when a switch is
    // set. A switched call never reaches callServiceFunction().
    out.failure = context.options.failureFor(call.function.toLower());
    if (out.failure != FailureMode::None) {
        out.summary = QStringLiteral("failure switch");
        if (out.failure == FailureMode::Malformed)
            out.body = malformedText(call.function);
        return out;
    }
    const XmlElement reply = callServiceFunction(call, context);
    out.body = ServiceReply::text(reply);
    const QString status = reply.attribute(QStringLiteral("status"));
    out.summary = status == QLatin1String("ok") ? status
                                                : QStringLiteral("error %1").arg(reply.child(QStringLiteral("error")).attribute(QStringLiteral("code")));
    return out;
}

// Answers, unless the client has gone meanwhile; false then.
bool respond(const std::shared_ptr<QHttpServerResponder>& responder, const QPointer<QTcpSocket>& socket, const Outcome& out)
{
    if (!socket)
        return false;
    switch (out.failure) {
    case FailureMode::Drop:
        socket->abort();
        break;
    case FailureMode::Empty:
        responder->write(QByteArray(), kXmlType);
        break;
    case FailureMode::Huge:
        // An "ok" envelope made huge by a comment.
        SandboxContext::writeHugeReply(socket, kXmlType, "<Response status=\"ok\"><!--", 'x', "--></Response>");
        break;
    default:
        responder->write(out.body, kXmlType);
    }
    return true;
}

} // namespace

void registerServiceRoutes(QHttpServer& server, SandboxContext& context)
{
    auto service = [&context](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        QElapsedTimer timer;
        timer.start();
        QPointer<QTcpSocket> socket(responder.socket());
        const Outcome out = handle(request, responder.socket(), context);
        const int delay = context.options.delayFor(out.function.toLower());
        auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
        const QString line = QStringLiteral("service %1: %2").arg(out.function.isEmpty() ? QStringLiteral("-") : out.function, out.summary);
        auto finish = [shared, socket, out, line, &context, timer] {
            const bool delivered = respond(shared, socket, out);
            context.log(QStringLiteral("%1 (%2 ms%3)").arg(line).arg(timer.elapsed()).arg(delivered ? QString() : QStringLiteral(", client gone")));
        };
        if (delay > 0) {
            // The call has run; only its reply waits. Said now, so that a test can act while
            // the client waits.
            context.log(QStringLiteral("%1 (reply held %2 ms)").arg(line).arg(delay));
            QTimer::singleShot(delay, qApp, finish);
        } else {
            finish();
        }
    };
    auto wrongMethod = [](const QHttpServerRequest&) {
        return QHttpServerResponse(kXmlType,
                                   ServiceReply::text(ServiceReply::error(
                                       QStringLiteral("The service accepts POST requests only."), QStringLiteral("405"))),
                                   QHttpServerResponder::StatusCode::MethodNotAllowed);
    };
    for (const char* path : {"/RESTService.svc/", "/RESTService.svc"}) {
        server.route(QString::fromLatin1(path), QHttpServerRequest::Method::Post, service);
        server.route(QString::fromLatin1(path), wrongMethod);
    }
}
