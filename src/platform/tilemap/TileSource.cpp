/*
 * Fills an address template with a tile's numbers, the map type and the key, and derives a cache
 * name from the template and type. The template set by setUrlTemplate is one string shared by the
 * whole process; fromSettings copies it, so a later change leaves existing sources as they were.
 */
#include "platform/tilemap/TileSource.h"

#include "platform/http/WebRequests.h"

#include <QCryptographicHash>

TileSource::TileSource(const QString& urlTemplate, const QString& key, const QString& mapType)
    : m_template(urlTemplate), m_key(key), m_type(mapType)
{
}

namespace {
QString& configuredTemplate()
{
    static QString urlTemplate;
    return urlTemplate;
}
} // namespace

TileSource TileSource::fromSettings(const QString& key, const QString& mapType)
{
    return TileSource(configuredTemplate(), key, mapType);
}

void TileSource::setUrlTemplate(const QString& urlTemplate) { configuredTemplate() = urlTemplate; }

bool TileSource::isValid() const
{
    return m_template.contains(QLatin1String("{z}")) && m_template.contains(QLatin1String("{x}"))
        && m_template.contains(QLatin1String("{y}"));
}

QUrl TileSource::url(const TileId& tile) const
{
    if (!isValid() || !tile.isValid())
        return {};
    QString text = m_template;
    // The key goes in last, so braces inside it are not taken for another field.
    text.replace(QLatin1String("{z}"), QString::number(tile.zoom))
        .replace(QLatin1String("{x}"), QString::number(tile.x))
        .replace(QLatin1String("{y}"), QString::number(tile.y))
        .replace(QLatin1String("{type}"), m_type)
        .replace(QLatin1String("{key}"), m_key);
    // Taken as already encoded: percent escapes of the key travel unchanged.
    QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::StrictMode);
    // Strict parsing refuses characters such as a bare space, which the tolerant pass
    // percent-encodes.
    if (!url.isValid())
        url = QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
    return WebRequests::isWebUrl(url) ? url : QUrl();
}

QString TileSource::cacheName() const
{
    // The line feed keeps template "a" with type "bc" apart from "ab" with "c".
    const QByteArray digest = QCryptographicHash::hash((m_template + QLatin1Char('\n') + m_type).toUtf8(),
                                                       QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}
