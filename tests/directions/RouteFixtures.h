#pragma once

#include "TestEnvironment.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// The recorded replies of the directions service in fixtures/ (recorded from the sandbox).
inline QByteArray directionsFixture(const QString& name)
{
    QFile f(TestSupport::sourceDir() + QStringLiteral("/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}
