#pragma once

#include <QDateTime>
#include <QList>
#include <QSslCertificate>
#include <QString>

// The web view's rule for a page whose certificate the browser engine does not trust: it is
// let through only when the certificate of the trusted_certificate setting (the sandbox's own,
// a self-signed certificate no authority issued) would have mended the fault, the way the
// app's other requests trust it in addition to the system's. Nothing else is let through.
namespace PageCertificates {

// The PEM file of the certificates trusted in addition to the system's (the application hands
// in its trusted_certificate setting); empty: none.
void setTrustedCertificateFile(const QString& path);

// The certificates of that file; none when it is unset or unreadable.
QList<QSslCertificate> trusted();

// The browser engine's error codes that this rule looks at.
constexpr int AUTHORITY_INVALID = -202;

// True when the engine's error is that no known authority issued the server's certificate
// (`errorType`), it may be overridden, and the server's own certificate (the first of
// `chain`) is one of `trusted`, valid at `now` and issued for `host`.
bool accepts(int errorType, bool overridable, const QList<QSslCertificate>& chain, const QString& host,
             const QList<QSslCertificate>& trusted, const QDateTime& now);

// True when `certificate` names `host`: a DNS name (letter case aside) or an IP address of
// its subject alternative names, or its common name when it has none.
bool namesHost(const QSslCertificate& certificate, const QString& host);

} // namespace PageCertificates
