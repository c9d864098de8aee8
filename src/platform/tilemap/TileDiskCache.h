#pragma once

#include "platform/tilemap/MapGeometry.h"

#include <QByteArray>
#include <QHash>
#include <QString>

// The tiles kept on disk between runs: one file per tile under <folder>/<z>/<x>/<y>.tile,
// at most `maximumBytes` in all. Writing a tile beyond the limit removes the least recently
// used tiles (by file time; a read refreshes it) until the cache is back at nine tenths of
// the limit. Not thread-safe: the tile loader uses one from a single worker thread.
class TileDiskCache {
public:
    TileDiskCache(const QString& folder, qint64 maximumBytes);

    QString folder() const { return m_folder; }
    qint64 maximumBytes() const { return m_max; }

    // The tile's bytes, empty when it is not kept.
    QByteArray read(const TileId& tile);
    // Keeps the tile's bytes (atomically replacing an older copy); false when it cannot.
    bool write(const TileId& tile, const QByteArray& bytes);
    void remove(const TileId& tile);

    // The bytes kept in all, and the number of tiles.
    qint64 totalBytes();
    int count();

private:
    struct Entry {
        qint64 size = 0;
        qint64 used = 0; // ms since the epoch
    };
    QString pathOf(const TileId& tile) const;
    void scan();
    void trim();

    QString m_folder;
    qint64 m_max;
    bool m_scanned = false;
    QHash<TileId, Entry> m_entries;
    qint64 m_total = 0;
    qint64 m_clock = 0;
};
