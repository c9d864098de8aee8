/*
 * Keeps a count of unanswered route() calls and lets the test settle them one by one. Each outcome
 * method here first calls take() and emits its signal only if a request was waiting; otherwise it
 * returns false silently.
 */
#include "platform/directions/FakeDirectionsClient.h"

void FakeDirectionsClient::route()
{
    ++m_routeCount;
    ++m_pending;
    m_routed.append(m_locations);
}

bool FakeDirectionsClient::take()
{
    if (m_pending == 0)
        return false;
    // Lowered before the caller emits, so a slot that calls route() again adds a fresh request.
    --m_pending;
    return true;
}

bool FakeDirectionsClient::succeed(const XmlElement& document)
{
    if (!take())
        return false;
    emit routeSucceeded(document, ROUTE);
    return true;
}

bool FakeDirectionsClient::fail(const QString& message)
{
    if (!take())
        return false;
    emit routeError(message);
    return true;
}

bool FakeDirectionsClient::ambiguous(const QString& message)
{
    if (!take())
        return false;
    emit routeAmbiguous(XmlElement::create(QStringLiteral("ambiguities")), message);
    return true;
}

bool FakeDirectionsClient::dropConnection(const QString& reason)
{
    if (!take())
        return false;
    emit routeTransportFailed(reason);
    return true;
}
