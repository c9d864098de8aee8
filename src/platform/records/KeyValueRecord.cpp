/*
 * Stores a map of variants as one small binary file: a magic number, a format number, then the map
 * in QDataStream's encoding. Loading, saving and clearing all get their path from filePath, which
 * checks the name and creates the folder, so a bad name throws while a storage failure is reported
 * and becomes an empty map or false. Nothing is cached: every load reads the file again.
 */
#include "platform/records/KeyValueRecord.h"

#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/PrivateStorage.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <stdexcept>

namespace {

constexpr quint32 kMagic = 0x51524B56; // "QRKV"
// load accepts only this exact number, so raising it makes records already on disk read as damaged
// unless load also learns their layout.
constexpr quint16 kFormat = 1;

// Record names are fixed by the code; anything that could leave the folder is refused.
void checkName(const QString& name)
{
    // The first character cannot be a dot and no slash is allowed, so "a.b-1" passes while "../a"
    // and ".a" are refused.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]*$"));
    if (!valid.match(name).hasMatch())
        throw std::invalid_argument("Invalid record name: " + name.toStdString());
}

void reportFailure(const QString& text) { UncaughtErrorReporter::instance()->report(text); }

} // namespace

QString KeyValueRecord::filePath(const QString& name)
{
    checkName(name);
    const QString dir = QDir(PrivateStorage::directory()).filePath(QStringLiteral("records"));
    QDir().mkpath(dir);
    return QDir(dir).filePath(name + QStringLiteral(".record"));
}

QVariantMap KeyValueRecord::load(const QString& name)
{
    QFile file(filePath(name));
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure(QStringLiteral("Cannot read the record %1: %2").arg(name, file.errorString()));
        return {};
    }
    QDataStream in(&file);
    // Must equal the version set in save: the encoding of the map depends on it, and without it
    // would follow the Qt in use.
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 format = 0;
    QVariantMap values;
    in >> magic >> format;
    if (in.status() == QDataStream::Ok && magic == kMagic && format == kFormat)
        in >> values;
    // A file too short for its header fails on the status, and bytes left after the map count as
    // damage too.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat || !in.atEnd()) {
        reportFailure(QStringLiteral("The record %1 is damaged and was not read").arg(name));
        return {};
    }
    return values;
}

// A record saved with an empty map, or a damaged one, counts as absent; the latter is also
// reported by load.
bool KeyValueRecord::exists(const QString& name) { return !load(name).isEmpty(); }

bool KeyValueRecord::save(const QString& name, const QVariantMap& values)
{
    QSaveFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        reportFailure(QStringLiteral("Cannot write the record %1: %2").arg(name, file.errorString()));
        return false;
    }
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kFormat << values;
    // The stream is tested first, so a failed write never reaches commit; the old record then
    // stays in place and the temporary file is dropped.
    if (out.status() != QDataStream::Ok || !file.commit()) {
        reportFailure(QStringLiteral("Cannot write the record %1: %2").arg(name, file.errorString()));
        return false;
    }
    return true;
}

void KeyValueRecord::clear(const QString& name)
{
    QFile file(filePath(name));
    if (file.exists() && !file.remove())
        reportFailure(QStringLiteral("Cannot erase the record %1: %2").arg(name, file.errorString()));
}
