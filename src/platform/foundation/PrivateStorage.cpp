/*
 * Works out the storage folder afresh on each call, so setDirectory() affects later calls only and
 * paths already returned stay as they were.
 */
#include "platform/foundation/PrivateStorage.h"

#include <QDir>
#include <QStandardPaths>

namespace {
QString& handedIn()
{
    static QString path;
    return path;
}
} // namespace

QString PrivateStorage::directory()
{
    QString path = handedIn();
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Last resort when the platform names no folder; being relative, it is resolved against the
    // current working directory.
    if (path.isEmpty())
        path = QStringLiteral(".quorvel-data");
    const QString dir = QDir(path).absolutePath();
    QDir().mkpath(dir);
    return dir;
}

QString PrivateStorage::filePath(const QString& fileName) { return QDir(directory()).filePath(fileName); }

void PrivateStorage::setDirectory(const QString& path) { handedIn() = path; }
