#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The sandbox's own TLS identity: a self-signed certificate for 127.0.0.1 and localhost,
// made with the openssl command at the first start and reused afterwards. The app's
// development settings trust exactly this certificate (<data-dir>/sandbox-cert.pem).
struct SandboxCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QString certificatePath;

    // Loads the pair from `dataDir`, creating it when it is missing, unreadable or about to
    // expire. Returns false with `error` set when no usable pair can be had.
    static bool ensure(const QString& dataDir, SandboxCertificate* out, QString* error);
};
