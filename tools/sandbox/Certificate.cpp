/*
 * Gets the sandbox a certificate and private key from two PEM files, having the openssl command
 * write a new pair when the stored one fails the checks. The same loading step runs first on what
 * is already there and again on what openssl produced, so both routes to success apply equal
 * rules. The output structure is filled only after each check has passed, so a failed attempt
 * leaves it as it was.
 */
#include "Certificate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {


bool load(const QString& certPath, const QString& keyPath, SandboxCertificate* out)
{
    QFile certFile(certPath);
    QFile keyFile(keyPath);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return false;
    const QList<QSslCertificate> certs = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    if (certs.isEmpty())
        return false;
    const QSslKey key(keyFile.readAll(), QSsl::Rsa, QSsl::Pem);
    if (key.isNull())
        return false;
    const QSslCertificate& cert = certs.first();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A certificate with a day or less left counts as expired, so one with 20 hours to go is
    // replaced now, not in mid-run.
    if (cert.isNull() || cert.expiryDate() <= now.addDays(1) || cert.effectiveDate() > now)
        return false;
    out->certificate = cert;
    out->key = key;
    out->certificatePath = certPath;
    return true;
}

} // namespace

bool SandboxCertificate::ensure(const QString& dataDir, SandboxCertificate* out, QString* error)
{
    const QDir dir(dataDir);
    const QString certPath = dir.filePath(QStringLiteral("sandbox-cert.pem"));
    const QString keyPath = dir.filePath(QStringLiteral("sandbox-key.pem"));
    if (load(certPath, keyPath, out))
        return true;

    // Written under temporary names and renamed, so that a reader never sees half a pair.
    const QString tmpCert = certPath + QStringLiteral(".new");
    const QString tmpKey = keyPath + QStringLiteral(".new");
    QFile::remove(tmpCert);
    QFile::remove(tmpKey);
    QProcess openssl;
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    // "-nodes" leaves the key without a passphrase, since load() supplies none; "rsa:2048" must
    // agree with the QSsl::Rsa that load() parses with.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("3650"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                   QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"), tmpKey,
                   QStringLiteral("-out"), tmpCert});
    if (!openssl.waitForStarted(10000)) {
        *error = QStringLiteral("cannot run openssl to create the certificate (install openssl, or use --plain-http)");
        return false;
    }
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        *error = QStringLiteral("openssl failed to create the certificate: %1")
                     .arg(QString::fromLocal8Bit(openssl.readAll()).trimmed());
        return false;
    }
    QFile::setPermissions(tmpKey, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(certPath);
    QFile::remove(keyPath);
    // QFile::rename() does not overwrite, hence the removals above. The key moves first, and the
    // certificate only if that worked.
    if (!QFile::rename(tmpKey, keyPath) || !QFile::rename(tmpCert, certPath)) {
        *error = QStringLiteral("cannot write the certificate into %1").arg(dataDir);
        return false;
    }
    if (!load(certPath, keyPath, out)) {
        *error = QStringLiteral("the certificate openssl made cannot be read");
        return false;
    }
    return true;
}
