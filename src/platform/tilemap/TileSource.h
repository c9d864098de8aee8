#pragma once

#include "platform/tilemap/MapGeometry.h"

#include <QString>
#include <QUrl>

// Where the tiles of a map come from: an address template with the fields {z}, {x} and {y}
// (the tile), {key} (the map service's access key, put in exactly as given: the key is
// already URL-encoded) and {type} (the map type). The addresses hold the key, so they are
// never logged, shown or written to disk; the disk cache is named by cacheName() instead.
class TileSource {
public:
    TileSource() = default;
    TileSource(const QString& urlTemplate, const QString& key, const QString& mapType = QStringLiteral("map"));
    // The template handed in by the application (its setting map_tile_url) with the given key.
    static TileSource fromSettings(const QString& key, const QString& mapType = QStringLiteral("map"));
    // The template that fromSettings uses from now on.
    static void setUrlTemplate(const QString& urlTemplate);

    bool isValid() const;
    QString mapType() const { return m_type; }
    // The tile's address; an invalid QUrl for an invalid tile or template.
    QUrl url(const TileId& tile) const;
    // A name that tells sources apart without revealing the key: a digest of the template
    // and the map type.
    QString cacheName() const;

    friend bool operator==(const TileSource& a, const TileSource& b)
    {
        return a.m_template == b.m_template && a.m_key == b.m_key && a.m_type == b.m_type;
    }

private:
    QString m_template;
    QString m_key;
    QString m_type;
};
