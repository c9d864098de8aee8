/*
 * Passes settings to the platform classes through their static setters. Each call hands in the
 * whole set, so a change to one setting repeats the calls for the others too.
 */
#include "config/PlatformSetup.h"

#include "config/Settings.h"
#include "platform/directions/DirectionsClient.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/PrivateStorage.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/WebRequests.h"
#include "platform/tilemap/TileLoader.h"
#include "platform/tilemap/TileSource.h"
#include "platform/webview/PageCertificates.h"

void PlatformSetup::handIn()
{
    // If the settings are not loaded yet, this first lookup loads them, and load() runs handIn()
    // once inside itself; the outer run then repeats the same calls.
    PrivateStorage::setDirectory(Settings::value(QStringLiteral("data_dir")));
    Device::setStartupValues(Settings::value(QStringLiteral("os")), Settings::intValue(QStringLiteral("dpi"), 160),
                             Settings::intValue(QStringLiteral("width"), 320),
                             Settings::intValue(QStringLiteral("height"), 480));
    // One file serves the curl transport, the web requests and the web pages alike; an empty
    // setting is passed on as an empty name.
    const QString certificate = Settings::value(QStringLiteral("trusted_certificate"));
    CurlTransport::setTrustedCertificateFile(certificate);
    WebRequests::setTrustedCertificateFile(certificate);
    PageCertificates::setTrustedCertificateFile(certificate);
    TileSource::setUrlTemplate(Settings::value(QStringLiteral("map_tile_url")));
    TileLoader::setDiskCacheMegabytes(Settings::intValue(QStringLiteral("map_tile_cache_mb"), 50));
    DirectionsClient::setAddresses(Settings::value(QStringLiteral("directions_root")),
                                   Settings::value(QStringLiteral("static_map_url")));
}
