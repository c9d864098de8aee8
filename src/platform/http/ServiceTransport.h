#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class PendingRequest;

// One signed request to the rental web service, as the client hands it to a transport.
struct ServiceRequest {
    QByteArray url;       // service root, "?" and the signed query, as UTF-8 bytes
    QString functionName;
    QString query;        // the signed query text (after "?")
    QList<QPair<QByteArray, QByteArray>> headers; // the added headers, name and value
};

// Sends a request as a POST with an empty body and settles `pending` with the reply text or a
// transport failure (PendingRequest::complete / fail, on the GUI thread). Called on the GUI
// thread; `pending` lives until it has delivered its outcome, unless someone deletes it earlier.
class ServiceTransport {
public:
    virtual ~ServiceTransport() = default;
    virtual void send(const ServiceRequest& request, PendingRequest* pending) = 0;
};
