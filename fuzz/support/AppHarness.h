#pragma once

// For fuzz targets that link the app library (`// Links: quorvel`): a private storage folder
// of their own, the fake service transport and a way to let queued work finish.

#include "FuzzSupport.h"

#include "config/Settings.h"
#include "core/util/FileStore.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/PrivateStorage.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace AppHarness {

// Sets up once: the application object, a private storage folder in memory where possible,
// and the fake transport in place of the network client.
inline std::shared_ptr<FakeServiceTransport> fakeService()
{
    static std::shared_ptr<FakeServiceTransport> fake = [] {
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quorvel-fuzz-XXXXXX")
                                                                            : QDir::tempPath() + QStringLiteral("/quorvel-fuzz-XXXXXX"));
        qputenv("QUORVEL_DATA_DIR", dir.path().toUtf8());
        Settings::load(); // as the app starts: the settings, and what the platform takes from them
        FuzzSupport::ensureApplication();
        return FakeServiceTransport::install();
    }();
    return fake;
}

// Lets the queued replies, file operations and what they start in turn run to the end.
inline void settle()
{
    for (int round = 0; round < 6; ++round) {
        if (FileStore* store = StaticLoader::fileStore())
            store->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A fresh start: no loaded state, no stored list, no reports, no scripts.
inline void restart()
{
    settle();
    StaticLoader::reset();
    StaticStore::clear();
    UncaughtErrorReporter::instance()->clear();
    fakeService()->clear();
}

inline QString cachePath() { return PrivateStorage::filePath(StaticLoader::LOCATIONS_FILE); }

inline std::optional<QByteArray> cacheBytes()
{
    QFile f(cachePath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

inline bool equivalentLists(const QList<XmlElement>& a, const QList<XmlElement>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!a.at(i).isEquivalent(b.at(i)))
            return false;
    return true;
}

} // namespace AppHarness
