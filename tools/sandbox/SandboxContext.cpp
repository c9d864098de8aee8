#include "SandboxContext.h"

#include "RawRequestTap.h"

#include <QDateTime>
#include <QDir>
#include <QHttpServerRequest>
#include <cstdio>

QString SandboxContext::dataPath(const QString& fileName) const { return QDir(dataDir).filePath(fileName); }

void SandboxContext::log(const QString& line) const
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    std::fprintf(stderr, "%s %s\n", qPrintable(stamp), qPrintable(line));
    std::fflush(stderr);
}

QByteArray SandboxContext::rawTarget(QTcpSocket* socket, QByteArrayView pathPrefix, const QHttpServerRequest& request) const
{
    QByteArray target = tap ? tap->takeTarget(socket, pathPrefix) : QByteArray();
    if (target.isEmpty())
        target = request.url().toEncoded();
    return target;
}

QByteArray SandboxContext::mapKey()
{
    return qEnvironmentVariableIsSet("QUORVEL_MAP_KEY") ? qgetenv("QUORVEL_MAP_KEY")
                                                        : QByteArray("sandbox-map-key-0000000000000000000");
}

QByteArray SandboxContext::rawQueryValue(const QByteArray& target, const QByteArray& name)
{
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return {};
    for (const QByteArray& pair : target.mid(q + 1).split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0 && pair.left(eq) == name)
            return pair.mid(eq + 1);
    }
    return {};
}
