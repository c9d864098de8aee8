#pragma once

#include "platform/http/ServiceTransport.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <memory>

class PendingRequest;

// The rental web service's HTTPS client: libcurl driven by one multi handle on a worker thread.
// The address travels byte for byte as signed (no normalisation of the path, no re-encoding
// of the query); the method is POST with an empty body and only the request's own headers are
// added. TLS peer and host verification are always on; the setting trusted_certificate names a
// PEM file trusted in addition to the system's certificates. A reply with an HTTP status other
// than 2xx, no reply at all, or a reply beyond ReplyLimit (refused as soon as it announces or
// brings more, never held whole) is a transport failure; one that ended before any byte of the
// request was sent says so (PendingRequest::failUnsent). Outcomes are delivered on the GUI thread.
class CurlTransport : public QObject, public ServiceTransport {
    Q_OBJECT
public:
    explicit CurlTransport(QObject* parent = nullptr);
    // Stops the worker; requests still in flight fail.
    ~CurlTransport() override;

    void send(const ServiceRequest& request, PendingRequest* pending) override;

    // The address as it goes on the wire: bytes that a request line cannot carry (controls,
    // the blank, '#' and bytes from 0x80 up) become %XX; every other byte stays as it is.
    // A query escaped for the service never contains such bytes, so it travels unchanged.
    static QByteArray wireUrl(const QByteArray& url);

    // Whether the service function changes data at the service (book, modify, cancel, the
    // opt-in): such a call is never sent twice by the transport on its own.
    static bool changesData(const QString& functionName);

    // The file of the system's trusted certificates (libcurl's built-in bundle unless set);
    // tests point it elsewhere. An empty path restores the built-in one.
    static void setSystemCertificatesFile(const QString& path);
    static QString systemCertificatesFile();

    // A PEM file of certificates trusted in addition to the system's (the application hands
    // in its trusted_certificate setting); empty: none.
    static void setTrustedCertificateFile(const QString& path);

    // How long a connection may take to open, and how long a reply may send nothing, before
    // the request fails as a transport failure: a network that stalls without closing must
    // not leave the customer waiting for good. Defaults: 30 s and 60 s.
    static void setStallLimits(int connectSeconds, int silentSeconds);

    // Requests sent but not yet settled.
    int inFlight() const { return int(m_pending.size()); }

private:
    struct Worker;
    void finished(quint64 id, bool ok, const QByteArray& bodyOrReason, bool unsent);
    QByteArray trustedCertificates(QString* error);

    std::unique_ptr<Worker> m_worker;
    QHash<quint64, QPointer<PendingRequest>> m_pending;
    quint64 m_nextId = 1;
    QString m_systemPath;
    QString m_certPath;
    QDateTime m_certModified;
    qint64 m_certSize = -1;
    QByteArray m_certData;
};
