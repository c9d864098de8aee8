/*
 * Keeps tile files on disk together with an index in memory of their sizes and last uses. The
 * index is built on demand: reads, writes, removals and the totals first scan the folder, which
 * happens once per object, and afterwards index, running total and files are changed together. A
 * file deleted from outside is noticed when a read fails to open it.
 */
#include "platform/tilemap/TileDiskCache.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

TileDiskCache::TileDiskCache(const QString& folder, qint64 maximumBytes) : m_folder(folder), m_max(maximumBytes) {}

QString TileDiskCache::pathOf(const TileId& tile) const
{
    return QStringLiteral("%1/%2/%3/%4.tile").arg(m_folder).arg(tile.zoom).arg(tile.x).arg(tile.y);
}

void TileDiskCache::scan()
{
    if (m_scanned)
        return;
    m_scanned = true;
    m_clock = QDateTime::currentMSecsSinceEpoch();
    const QDir root(m_folder);
    QDirIterator it(m_folder, {QStringLiteral("*.tile")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // <folder>/<z>/<x>/<y>.tile; anything else found there is removed.
        const QStringList parts = root.relativeFilePath(info.absoluteFilePath()).split(QLatin1Char('/'));
        bool okZ = false, okX = false, okY = false;
        TileId id;
        if (parts.size() == 3) {
            id = {parts.at(0).toInt(&okZ), parts.at(1).toInt(&okX), info.completeBaseName().toInt(&okY)};
        }
        // The path rebuilt from the numbers has to equal the one found. A file 3/05/2.tile parses
        // as x 5, but read() would look for 3/5/2.tile, so it is removed.
        if (!okZ || !okX || !okY || !id.isValid() || root.relativeFilePath(pathOf(id)) != parts.join(QLatin1Char('/'))) {
            QFile::remove(info.absoluteFilePath());
            continue;
        }
        m_entries.insert(id, {info.size(), info.lastModified().toMSecsSinceEpoch()});
        m_total += info.size();
    }
}

QByteArray TileDiskCache::read(const TileId& tile)
{
    scan();
    auto it = m_entries.find(tile);
    if (it == m_entries.end())
        return {};
    QFile file(pathOf(tile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        // The file has gone although the index lists it, so its size leaves the total and the tile
        // counts as a miss.
        m_total -= it->size;
        m_entries.erase(it);
        return {};
    }
    const QByteArray bytes = file.readAll();
    // Reading makes it the most recently used.
    it->used = std::max(QDateTime::currentMSecsSinceEpoch(), ++m_clock);
    m_clock = it->used;
    // The file time carries the last use over to the next run, where scan() reads it back.
    file.setFileTime(QDateTime::fromMSecsSinceEpoch(it->used), QFileDevice::FileModificationTime);
    return bytes;
}

bool TileDiskCache::write(const TileId& tile, const QByteArray& bytes)
{
    scan();
    if (!tile.isValid() || bytes.isEmpty() || bytes.size() > m_max)
        return false;
    const QString path = pathOf(tile);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // The index changes only after the commit, so a failed write leaves the older entry matching
    // the older file.
    const auto old = m_entries.constFind(tile);
    if (old != m_entries.constEnd())
        m_total -= old->size;
    // Stamps keep rising even within one millisecond or when the system time steps back: with
    // m_clock at 5000 and the time still 5000, this tile gets 5001. The order of removal in trim()
    // rests on this.
    m_clock = std::max(QDateTime::currentMSecsSinceEpoch(), m_clock + 1);
    m_entries.insert(tile, {bytes.size(), m_clock});
    m_total += bytes.size();
    trim();
    return true;
}

void TileDiskCache::remove(const TileId& tile)
{
    scan();
    const auto it = m_entries.find(tile);
    if (it == m_entries.end())
        return;
    QFile::remove(pathOf(tile));
    m_total -= it->size;
    m_entries.erase(it);
}

void TileDiskCache::trim()
{
    if (m_total <= m_max)
        return;
    // Collected in a list of its own because remove() erases from the index, which must not happen
    // during a walk over it.
    QList<QPair<qint64, TileId>> byAge;
    byAge.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        byAge.append({it->used, it.key()});
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stopping below the limit leaves room for further writes before the whole index has to be
    // sorted again: a limit of 1000 bytes trims to 900.
    const qint64 target = m_max - m_max / 10;
    for (const auto& [used, id] : byAge) {
        if (m_total <= target)
            break;
        remove(id);
    }
}

qint64 TileDiskCache::totalBytes()
{
    scan();
    return m_total;
}

int TileDiskCache::count()
{
    scan();
    return int(m_entries.size());
}
