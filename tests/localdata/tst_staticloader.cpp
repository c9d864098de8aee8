/*
 * Checks how StaticLoader fills StaticStore with the list of locations, from a cache file younger
 * than seven days or else from the service, and when it rewrites or drops that file. The clock is
 * fixed and the transport is a fake, so file ages are exact and a test decides which reply comes
 * and when. Loader, store, clock, transport and error reporter are shared by the whole process, so
 * init() and cleanup() reset them around each test. A test prepares the file and the replies,
 * calls loadAllLocations(), lets the event loop run, and then looks at the store, the file, the
 * requests and the reported errors.
 */
#include "TestSupport.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "core/util/FileStore.h"
#include "core/util/StaticStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {

constexpr qint64 kNow = 1718000000000; // the test's clock
constexpr qint64 kHour = 3600000;
// Times are in milliseconds: a day is 86400000, and the seven-day limit 604800000.
constexpr qint64 kDay = 24 * kHour;

// Builds an accepted reply. The city holds an apostrophe and an escaped ampersand, so that a list
// written to the cache and read back also tests the escaping.
QString locationsReply(const QStringList& codes)
{
    QString text = QStringLiteral("<LocationsResponse status=\"ok\"><Locs>");
    for (const QString& code : codes)
        text += QStringLiteral("<Loc Code=\"%1\" Name=\"%1 Airport\" City=\"O'Hare &amp; Co\"/>").arg(code);
    return text + QStringLiteral("</Locs></LocationsResponse>");
}

// The cache holds the Locs element itself, without the response element that surrounds it in a
// reply.
QString cacheText(const QString& code) { return QStringLiteral("<Locs>\n  <Loc Code=\"%1\"/>\n</Locs>").arg(code); }

// No stored data and data without locations both give an empty list. Tests that need the
// difference ask has_value() on the store.
QStringList storedCodes()
{
    QStringList codes;
    if (const auto list = StaticStore::locationsData())
        for (const XmlElement& locs : *list)
            for (const XmlElement& loc : locs.children("Loc"))
                codes.append(loc.attribute("Code"));
    return codes;
}

} // namespace

class TestStaticLoader : public QObject {
    Q_OBJECT

    QTemporaryDir* m_dir = nullptr;
    std::shared_ptr<FakeServiceTransport> m_fake;

    QString cachePath() const { return m_dir->path() + "/private/locations.xml"; }

    void writeCache(const QByteArray& bytes, qint64 modifiedMs)
    {
        QDir().mkpath(m_dir->path() + "/private");
        QFile f(cachePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The buffered bytes must reach the file before its time is set, since a later write would
        // move the modification time to the present.
        f.flush();
        QVERIFY(f.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedMs), QFileDevice::FileModificationTime));
    }

    // Puts an existing file on the test's clock without touching its bytes. The file is opened
    // because setFileTime() works only on an open one.
    void setCacheTime(qint64 modifiedMs)
    {
        QFile f(cachePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.setFileTime(QDateTime::fromMSecsSinceEpoch(modifiedMs), QFileDevice::FileModificationTime));
    }

    // A file that is missing or cannot be opened reads as empty, so this can be polled until the
    // content appears.
    QByteArray cacheBytes() const
    {
        QFile f(cachePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Lets the queued replies and file operations, and what they start in turn, run.
    void settle()
    {
        // One pass may not be enough: a reply can start a file operation, and its end can start a
        // request. Each round runs queued events and then waits for the file work, and the last
        // wait delivers its results. This suits tests that expect nothing to happen and so have no
        // change to wait for.
        for (int i = 0; i < 3; ++i) {
            QTest::qWait(20);
            if (FileStore* store = StaticLoader::fileStore())
                QVERIFY(store->waitForDone(TestSupport::replyLimitMs()));
        }
        QTest::qWait(20);
    }

private slots:
    void init()
    {
        m_dir = new QTemporaryDir;
        Settings::setValue("data_dir", m_dir->path() + "/private");
        Device::setClock([] { return kNow; });
        m_fake = FakeServiceTransport::install();
        StaticLoader::reset();
        StaticStore::clear();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        // The loader is reset while the folder, the clock and the transport are still in place.
        StaticLoader::reset();
        StaticStore::clear();
        // The fake is taken out of use before the test gives up its own hold on it.
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        Device::reset();
        Settings::reset();
        delete m_dir;
        m_dir = nullptr;
    }

    void noCacheFileDownloadsAndCaches()
    {
        m_fake->reply("getmobileappversion", "<r status=\"ok\" Version=\"1.0.14\"/>");
        m_fake->reply("locations", locationsReply({"TPA", "MCO"}));
        StaticLoader::loadAllLocations();
        QVERIFY(!StaticStore::locationsData().has_value()); // nothing before the call returned

        const QList<ServiceRequest> sent = m_fake->requests();
        // Both requests have gone out by the time the call returns, the version first. The replies
        // are handled later, from the event loop.
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent.at(0).functionName, QStringLiteral("getmobileappversion"));
        QCOMPARE(sent.at(1).functionName, QStringLiteral("locations"));
        QCOMPARE(FakeServiceTransport::valuesOf(sent.at(0)),
                 (QMap<QString, QString>{{"brand", "Quorvel"}, {"source", AppConfig::SOURCE()}}));
        QCOMPARE(FakeServiceTransport::valuesOf(sent.at(1)), (QMap<QString, QString>{{"brand", "Quorvel"}}));

        QTRY_COMPARE(storedCodes(), QStringList({"TPA", "MCO"}));
        // Writing the file may still be under way when the store is filled, so the file is polled
        // and not checked at once.
        QTRY_VERIFY(QFile::exists(cachePath()));
        QTRY_VERIFY(!cacheBytes().isEmpty());
        const QList<XmlElement> cached = XmlElement::parseList(QString::fromUtf8(cacheBytes()));
        QCOMPARE(cached.size(), 1);
        QVERIFY(cached.first().isEquivalent(StaticStore::locationsData()->first()));
        QCOMPARE(QString::fromUtf8(cacheBytes()), XmlElement::listToXmlString(*StaticStore::locationsData()));
        // "unset" stands for a version that never arrived, which differs from one that arrived
        // empty.
        QCOMPARE(StaticLoader::sitecoreAppVersion().value_or("unset"), QStringLiteral("1.0.14"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void sevenDayRule_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<bool>("fresh");
        QTest::newRow("6 days 23 hours") << 6 * kDay + 23 * kHour << true;
        // The limit itself is already too old: an age of 604799999 is fresh and 604800000 is not.
        // A file dated after the clock has a negative age and counts as fresh.
        QTest::newRow("one ms short of 7 days") << 7 * kDay - 1 << true;
        QTest::newRow("exactly 7 days") << 7 * kDay << false;
        QTest::newRow("8 days") << 8 * kDay << false;
        QTest::newRow("modified in the future") << -kDay << true;
    }
    void sevenDayRule()
    {
        QFETCH(qint64, age);
        QFETCH(bool, fresh);
        writeCache(cacheText("CACHED").toUtf8(), kNow - age);
        // The request is counted but not answered, so locations that reach the store can come only
        // from the file.
        m_fake->hold("locations");
        StaticLoader::loadAllLocations();
        // The version is asked for whether or not the cache is fresh.
        QCOMPARE(m_fake->count("getmobileappversion"), 1);
        QCOMPARE(m_fake->count("locations"), fresh ? 0 : 1);
        if (fresh) {
            // The cache is also read asynchronously, so the store is still empty right after the
            // call.
            QVERIFY(!StaticStore::locationsData().has_value());
            QTRY_COMPARE(storedCodes(), QStringList({"CACHED"}));
        } else {
            settle();
            QVERIFY(!StaticStore::locationsData().has_value()); // a stale file is not read
        }
        QCOMPARE(QString::fromUtf8(cacheBytes()).left(6), QStringLiteral("<Locs>"));
    }

    void freshnessIsExactToTheMillisecond()
    {
        const QDateTime t = QDateTime::fromMSecsSinceEpoch(kNow);
        // Without a modification time, as for a missing file, nothing is fresh.
        QVERIFY(!StaticLoader::isCacheFresh(std::nullopt, kNow));
        QVERIFY(StaticLoader::isCacheFresh(t, kNow + StaticLoader::CACHE_LIFETIME_MS - 1));
        QVERIFY(!StaticLoader::isCacheFresh(t, kNow + StaticLoader::CACHE_LIFETIME_MS));
    }

    void failedDownloadIsNotRepeatedInTheRun()
    {
        m_fake->fail("getmobileappversion");
        m_fake->fail("locations");
        StaticLoader::loadAllLocations();
        settle();
        QVERIFY(!StaticStore::locationsData().has_value());
        QVERIFY(!StaticLoader::sitecoreAppVersion().has_value());
        QVERIFY(!QFile::exists(cachePath()));

        StaticLoader::loadAllLocations();
        settle();
        QCOMPARE(m_fake->count("locations"), 1);
        // The second call asks for the version again but not for the locations: one failed try per
        // run is enough for them, and the store stays empty.
        QCOMPARE(m_fake->count("getmobileappversion"), 2);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void refusedRepliesKeepTheOldFile_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("reported");
        // The status must be exactly "ok" in small letters, and the reply must bring locations. A
        // refusal is silent, except for XML that cannot be parsed, which is reported once.
        QTest::newRow("status not ok") << "<r status=\"error\"><error msg=\"down\"/></r>" << false;
        QTest::newRow("status OK in capitals") << locationsReply({"TPA"}).replace("\"ok\"", "\"OK\"") << false;
        QTest::newRow("ok without Locs") << "<r status=\"ok\"/>" << false;
        QTest::newRow("ok with empty Locs") << "<r status=\"ok\"><Locs/></r>" << false;
        QTest::newRow("empty reply") << "" << false;
        QTest::newRow("malformed") << "<r status=\"ok\"><Locs><Loc Code=\"TPA\"/></r>" << true;
    }
    void refusedRepliesKeepTheOldFile()
    {
        QFETCH(QString, reply);
        QFETCH(bool, reported);
        const QByteArray old = cacheText("OLD").toUtf8();
        // Eight days is past the limit, so a download is tried and its reply is what the test
        // looks at.
        writeCache(old, kNow - 8 * kDay);
        const QDateTime oldTime = QFileInfo(cachePath()).lastModified();
        m_fake->reply("locations", reply);
        StaticLoader::loadAllLocations();
        settle();
        QVERIFY(!StaticStore::locationsData().has_value());
        QCOMPARE(cacheBytes(), old);
        // The time is compared as well as the bytes, because rewriting the same text would make
        // the old file look fresh.
        QCOMPARE(QFileInfo(cachePath()).lastModified(), oldTime);
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), reported ? 1 : 0);
    }

    void versionReply_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("version"); // "unset" when it stays unset
        QTest::newRow("ok") << "<r status=\"ok\" Version=\"2.3.45\"/>" << "2.3.45";
        // An accepted reply without the attribute sets the version to an empty text and still
        // signals a change. A failed reply is ignored even though it carries a version.
        QTest::newRow("ok without Version") << "<r status=\"ok\"/>" << "";
        QTest::newRow("failure") << "<r status=\"fail\" Version=\"9.9.99\"/>" << "unset";
        QTest::newRow("malformed") << "<r status=\"ok\" Version=\"1\"><r/>" << "unset";
    }
    void versionReply()
    {
        QFETCH(QString, reply);
        QFETCH(QString, version);
        QSignalSpy changed(StaticLoader::instance(), &StaticLoader::sitecoreAppVersionChanged);
        m_fake->reply("getmobileappversion", reply);
        StaticLoader::loadAllLocations();
        settle();
        QCOMPARE(StaticLoader::sitecoreAppVersion().value_or("unset"), version);
        QCOMPARE(changed.count(), version == "unset" ? 0 : 1);
    }

    void corruptCacheIsShownDroppedAndDownloadedOnce()
    {
        writeCache("<Locs><Loc Code=\"TPA\"", kNow - kHour);
        m_fake->hold("locations");
        StaticLoader::loadAllLocations();
        // At one hour old the file counts as fresh, so no request goes out at first. Only when
        // reading it fails is the error reported, the file removed and the download started.
        QCOMPARE(m_fake->count("locations"), 0);
        QTRY_COMPARE(m_fake->count("locations"), 1);
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
        QVERIFY(UncaughtErrorReporter::instance()->reported().first().contains("Malformed"));
        QTRY_VERIFY(!QFile::exists(cachePath()));

        QVERIFY(m_fake->deliverHeld("locations", locationsReply({"DEN"})));
        QTRY_COMPARE(storedCodes(), QStringList({"DEN"}));
        QTRY_VERIFY(cacheBytes().contains("DEN"));

        // The next start reads the new file, without an error or a request.
        StaticLoader::reset();
        // With the store, the requests and the reports emptied, the checks below see just what the
        // second start does.
        StaticStore::clear();
        m_fake->clear();
        UncaughtErrorReporter::instance()->clear();
        StaticLoader::loadAllLocations();
        QTRY_COMPARE(storedCodes(), QStringList({"DEN"}));
        QCOMPARE(m_fake->count("locations"), 0);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void cacheWithoutLocationsIsReplaced_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("empty list") << QByteArray("<Locs/>");
    }
    void cacheWithoutLocationsIsReplaced()
    {
        QFETCH(QByteArray, bytes);
        // The file is fresh and can be read but yields no locations. It is replaced by a download
        // like a corrupt one, though without a report.
        writeCache(bytes, kNow - kHour);
        m_fake->reply("locations", locationsReply({"SEA"}));
        StaticLoader::loadAllLocations();
        QTRY_COMPARE(storedCodes(), QStringList({"SEA"}));
        QTRY_VERIFY(cacheBytes().contains("SEA"));
        QCOMPARE(m_fake->count("locations"), 1);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void unreadableCacheLeavesTheStoreEmpty()
    {
        QDir().mkpath(cachePath()); // a folder where the file should be: it cannot be read
        StaticLoader::loadAllLocations();
        settle();
        QVERIFY(!StaticStore::locationsData().has_value());
        // A file that cannot be read is treated differently from one with bad content: the error
        // is reported, but no download follows.
        QCOMPARE(m_fake->count("locations"), 0);
        QVERIFY(!UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void laterWriteToTheStoreWins()
    {
        m_fake->hold("locations");
        StaticLoader::loadAllLocations();
        // Fills the store while the request is still open. The reply, coming later, replaces
        // SCREEN with SERVICE; the loader does not spare data it finds there.
        StaticStore::setLocationsData(XmlElement::parseList(cacheText("SCREEN")));
        QVERIFY(m_fake->deliverHeld("locations", locationsReply({"SERVICE"})));
        QTRY_COMPARE(storedCodes(), QStringList({"SERVICE"}));
    }

    // A process killed in the middle of a cache write leaves the old cache readable at the
    // next start.
    void killedWriterLeavesTheOldCacheReadable()
    {
        writeCache(cacheText("OLD").toUtf8(), kNow - kHour);
        // Later rounds start from whatever the round before left, so the file may already hold the
        // writer's list and not OLD.
        for (int round = 0; round < 4; ++round) {
            QProcess writer;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QUORVEL_DATA_DIR", m_dir->path() + "/private");
            writer.setProcessEnvironment(env);
            writer.start(QStringLiteral(QUORVEL_CACHE_WRITER), {"locations.xml", "20000"});
            QVERIFY(writer.waitForStarted());
            QByteArray output;
            // Output can arrive in pieces, so it is collected until the word is complete. The kill
            // must not come before the writing has begun.
            QTRY_VERIFY_WITH_TIMEOUT((output += writer.readAllStandardOutput()).contains("writing"), 20000 * TestSupport::timeScale());
            // A random 20 to 319 ms lets each kill hit another point of the write. SIGKILL cannot
            // be caught, so the writer gets no chance to tidy up.
            QTest::qWait(20 + QRandomGenerator::global()->bounded(300));
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(TestSupport::replyLimitMs()));

            // The next start: the file is fresh by the test's clock and is read.
            setCacheTime(kNow - kHour);
            StaticLoader::reset();
            StaticStore::clear();
            StaticLoader::loadAllLocations();
            QTRY_VERIFY_WITH_TIMEOUT(StaticStore::locationsData().has_value(), 10000 * TestSupport::timeScale());
            const QStringList codes = storedCodes();
            // Either the old list or the whole new one is acceptable, with 20000 codes ending in
            // N19999. Any other number means that a half-written file was read.
            QVERIFY2(codes == QStringList({"OLD"}) || (codes.size() == 20000 && codes.last() == "N19999"),
                     qPrintable(QString::number(codes.size())));
            // The locations must come from the file; a download here would hide a cache that had
            // become unreadable.
            QCOMPARE(m_fake->count("locations"), 0);
        }
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStaticLoader)
#include "tst_staticloader.moc"
