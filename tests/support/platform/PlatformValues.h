#pragma once

#include <QString>

class SandboxProcess;

// What the app hands the platform layer from its settings, for the platform's own tests,
// which have no settings: apply() hands the values in as the app does at start.
struct PlatformValues {
    QString dataDir;
    QString trustedCertificate;
    QString tileUrlTemplate;
    int tileCacheMegabytes = 50;
    QString directionsRoot;
    QString staticMapUrl;

    // The sandbox's addresses, and its certificate when it speaks HTTPS.
    static PlatformValues forSandbox(const SandboxProcess& sandbox, const QString& dataDir = {});
    void apply() const;
};
