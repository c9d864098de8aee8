/*
 * Decides whether a page may load despite an unknown certificate authority, by looking for the
 * server's certificate in a PEM file. trusted() reads that file on each call, while accepts()
 * works only on the list and time passed in.
 */
#include "platform/webview/PageCertificates.h"

#include <QHostAddress>

namespace PageCertificates {

namespace {
QString& trustedCertificateFile()
{
    static QString path;
    return path;
}
} // namespace

void setTrustedCertificateFile(const QString& path) { trustedCertificateFile() = path; }

QList<QSslCertificate> trusted()
{
    const QString path = trustedCertificateFile();
    if (path.isEmpty())
        return {};
    return QSslCertificate::fromPath(path, QSsl::Pem);
}

bool namesHost(const QSslCertificate& certificate, const QString& host)
{
    if (host.isEmpty() || certificate.isNull())
        return false;
    // Stays null when the host is a DNS name, which selects the kind of entry compared below.
    const QHostAddress address(host);
    const auto names = certificate.subjectAlternativeNames();
    // The common name counts only when there are no alternative names at all.
    if (names.isEmpty()) {
        for (const QString& name : certificate.subjectInfo(QSslCertificate::CommonName))
            if (name.compare(host, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.key() == QSsl::DnsEntry && address.isNull() && it.value().compare(host, Qt::CaseInsensitive) == 0)
            return true;
        // Compares parsed addresses, so "::1" matches "0:0:0:0:0:0:0:1".
        if (it.key() == QSsl::IpAddressEntry && !address.isNull() && QHostAddress(it.value()).isEqual(address))
            return true;
    }
    return false;
}

bool accepts(int errorType, bool overridable, const QList<QSslCertificate>& chain, const QString& host,
             const QList<QSslCertificate>& trusted, const QDateTime& now)
{
    if (errorType != AUTHORITY_INVALID || !overridable || chain.isEmpty() || trusted.isEmpty())
        return false;
    const QSslCertificate& server = chain.first();
    // The server's certificate itself must be listed; being issued by a listed one is not enough.
    if (server.isNull() || !trusted.contains(server))
        return false;
    if (now < server.effectiveDate() || now > server.expiryDate())
        return false;
    return namesHost(server, host);
}

} // namespace PageCertificates
