/*
 * Collects a started sandbox's addresses and certificate path into one value, then hands them to
 * the platform classes through their static setters. Build it after start(), since the addresses
 * come from the root line that the sandbox prints.
 */
#include "PlatformValues.h"

#include "SandboxProcess.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/foundation/PrivateStorage.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/WebRequests.h"
#include "platform/tilemap/TileLoader.h"
#include "platform/tilemap/TileSource.h"

PlatformValues PlatformValues::forSandbox(const SandboxProcess& sandbox, const QString& dataDir)
{
    PlatformValues v;
    v.dataDir = dataDir;
    // Over plain HTTP the certificate stays unset, and apply() passes it on like that to both HTTP
    // classes.
    if (!sandbox.isPlainHttp())
        v.trustedCertificate = sandbox.certificatePath();
    v.tileUrlTemplate = sandbox.tileUrlTemplate();
    v.directionsRoot = sandbox.directionsRoot();
    v.staticMapUrl = sandbox.staticMapUrl();
    return v;
}

void PlatformValues::apply() const
{
    PrivateStorage::setDirectory(dataDir);
    CurlTransport::setTrustedCertificateFile(trustedCertificate);
    WebRequests::setTrustedCertificateFile(trustedCertificate);
    TileSource::setUrlTemplate(tileUrlTemplate);
    TileLoader::setDiskCacheMegabytes(tileCacheMegabytes);
    DirectionsClient::setAddresses(directionsRoot, staticMapUrl);
}
