/*
 * Builds paths inside the data folder and writes log lines with a local time stamp, flushing each
 * one at once.
 */
#include "SandboxContext.h"

#include <QDateTime>
#include <QDir>
#include <cstdio>

QString SandboxContext::dataPath(const QString& fileName) const { return QDir(dataDir).filePath(fileName); }

void SandboxContext::log(const QString& line) const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stderr);
}
