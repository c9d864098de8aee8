#include "platform/foundation/PrivateStorage.h"

#include "app/Settings.h"

#include <QDir>

QString PrivateStorage::directory()
{
    const QString dir = QDir(Settings::value(QStringLiteral("data_dir"))).absolutePath();
    QDir().mkpath(dir);
    return dir;
}

QString PrivateStorage::filePath(const QString& fileName) { return QDir(directory()).filePath(fileName); }
