/*
 * Stands in for the network in tests: send() records a request, picks an outcome and passes it to
 * the PendingRequest, or parks that request in a held list. The handler is asked first, then the
 * script stored under the function's name, and a function with neither is held. Held requests stay
 * there until a test settles them oldest first, or until clear() or the destructor deletes them.
 * Scripts act when a request is sent, so changing one does not touch requests already held.
 */
#include "utils/FakeServiceTransport.h"

#include "config/AppConfig.h"
#include "platform/http/PendingRequest.h"
#include "platform/http/ServiceQuery.h"
#include "utils/AuthenticationUtil.h"

FakeServiceTransport::~FakeServiceTransport() { dropHeld(); }

std::shared_ptr<FakeServiceTransport> FakeServiceTransport::install()
{
    auto fake = std::make_shared<FakeServiceTransport>();
    AuthenticationUtil::setTransport(fake);
    return fake;
}

void FakeServiceTransport::send(const ServiceRequest& request, PendingRequest* pending)
{
    // Recorded before the null check, so a call without a pending request still shows up in
    // requests() and count().
    m_requests.append(request);
    if (!pending)
        return;
    std::optional<FakeOutcome> outcome;
    if (m_handler)
        outcome = m_handler(request);
    // Only an empty optional falls through to the scripts. A handler that returns noAnswer() has
    // decided, and the request is held even if a reply is scripted for its function.
    if (!outcome)
        outcome = m_scripts.value(request.functionName, FakeOutcome::noAnswer());
    switch (outcome->kind) {
    case FakeOutcome::Kind::Reply:
        pending->complete(outcome->text); // queued by the request itself
        break;
    case FakeOutcome::Kind::Failure:
        pending->fail(outcome->text);
        break;
    case FakeOutcome::Kind::Unsent:
        pending->failUnsent(outcome->text);
        break;
    case FakeOutcome::Kind::Body:
        pending->completeBody(outcome->bytes);
        break;
    case FakeOutcome::Kind::NoAnswer:
        m_held.append({request.functionName, pending});
        break;
    }
}

QList<ServiceRequest> FakeServiceTransport::requests(const QString& functionName) const
{
    QList<ServiceRequest> out;
    for (const ServiceRequest& r : m_requests)
        if (r.functionName == functionName)
            out.append(r);
    return out;
}

QMap<QString, QString> FakeServiceTransport::valuesOf(const ServiceRequest& request)
{
    // The content function's values travel unescaped, so they are read as they stand.
    const bool escaped = request.functionName != AppConfig::platePassCsFuntionName;
    QMap<QString, QString> out;
    const QStringList pairs = request.query.split(u'&');
    for (const QString& pair : pairs) {
        // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c". A pair without
        // "=" becomes a key with an empty value, and a repeated key keeps its last value.
        const qsizetype eq = pair.indexOf(u'=');
        const QString key = eq < 0 ? pair : pair.left(eq);
        const QString value = eq < 0 ? QString() : pair.mid(eq + 1);
        if (key == QLatin1String("function") || key.isEmpty())
            continue;
        out.insert(key, escaped ? ServiceQuery::unescape(value) : value);
    }
    return out;
}

void FakeServiceTransport::reply(const QString& functionName, const QString& replyText)
{
    m_scripts.insert(functionName, FakeOutcome::reply(replyText));
}

void FakeServiceTransport::fail(const QString& functionName, const QString& reason)
{
    m_scripts.insert(functionName, FakeOutcome::failure(reason));
}

void FakeServiceTransport::failUnsent(const QString& functionName, const QString& reason)
{
    m_scripts.insert(functionName, FakeOutcome::unsent(reason));
}

void FakeServiceTransport::hold(const QString& functionName) { m_scripts.insert(functionName, FakeOutcome::noAnswer()); }

int FakeServiceTransport::heldCount(const QString& functionName) const
{
    int n = 0;
    // A held request may be destroyed elsewhere in the meantime; its QPointer then reads null and
    // the entry no longer counts as waiting.
    for (const Held& h : m_held)
        if (h.pending && (functionName.isEmpty() || h.functionName == functionName))
            ++n;
    return n;
}

QPointer<PendingRequest> FakeServiceTransport::takeHeld(const QString& functionName)
{
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        const Held& h = m_held.at(i);
        if (!h.pending)
            continue;
        // Taking the entry out of the list also ends this object's duty to delete the request,
        // since dropHeld() only sees what is still listed.
        if (functionName.isEmpty() || h.functionName == functionName)
            return m_held.takeAt(i).pending;
    }
    return {};
}

bool FakeServiceTransport::settleHeld(const QString& functionName, const FakeOutcome& outcome)
{
    // The request leaves the list before it is settled, so it can't be settled a second time.
    const QPointer<PendingRequest> p = takeHeld(functionName);
    if (!p)
        return false;
    if (outcome.kind == FakeOutcome::Kind::Reply)
        p->complete(outcome.text);
    else if (outcome.kind == FakeOutcome::Kind::Body)
        p->completeBody(outcome.bytes);
    else if (outcome.kind == FakeOutcome::Kind::Unsent)
        p->failUnsent(outcome.text);
    else
        p->fail(outcome.text);
    return true;
}

bool FakeServiceTransport::deliverHeld(const QString& functionName, const QString& replyText)
{
    return settleHeld(functionName, FakeOutcome::reply(replyText));
}

bool FakeServiceTransport::failHeld(const QString& functionName, const QString& reason)
{
    return settleHeld(functionName, FakeOutcome::failure(reason));
}

void FakeServiceTransport::dropHeld()
{
    // Entries whose request is already gone hold null, and deleting null does nothing.
    for (const Held& h : std::as_const(m_held))
        delete h.pending.data();
    m_held.clear();
}

void FakeServiceTransport::clear()
{
    m_requests.clear();
    m_scripts.clear();
    m_handler = {};
    dropHeld();
}
