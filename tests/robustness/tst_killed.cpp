// A process killed (SIGKILL) at a random moment while it writes the location cache or runs
// reservation statements leaves, at the next start, a cache that reads as one whole list (the
// old or the new one, never a cut one) and a database that opens with every committed row.
// QUORVEL_KILL_ROUNDS sets the number of kills per case; QUORVEL_KILL_SEED repeats a run.
#include "KillWork.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "core/util/FileStore.h"
#include "core/web/StaticLoader.h"
#include "platform/foundation/ErrorGuard.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <map>
#include <sqlite3.h>

namespace {

// Passed to the child as COUNT and used here to build the expected lists. Both sides must use the
// same number, because cacheSurvivesKills() compares the child count and then the whole content.
constexpr int kLocations = 20000;

// Gives 8 when the variable is unset. The environment is read on every call, including each test
// of the loop conditions below.
int rounds() { return qEnvironmentVariableIsSet("QUORVEL_KILL_ROUNDS") ? qEnvironmentVariableIntValue("QUORVEL_KILL_ROUNDS") : 8; }

quint32 seed()
{
    // Being static, a random seed is drawn once. The value that initTestCase() prints is therefore
    // the one m_random was built from, although the member is initialised earlier.
    static const quint32 s = qEnvironmentVariableIsSet("QUORVEL_KILL_SEED") ? quint32(qEnvironmentVariableIntValue("QUORVEL_KILL_SEED"))
                                                                          : QRandomGenerator::global()->generate();
    return s;
}

// Looks at the file through a plain SQLite connection, independent of SQLManager. A sound database
// gives exactly "ok"; otherwise the result holds the reported problems run together, or SQLite's
// error message.
QString sqliteCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString result;
    // SQLITE_OPEN_CREATE is left out on purpose: with it a missing file would be created empty and
    // then pass the integrity check.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        result = QStringLiteral("cannot open: ") + QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_stmt* st = nullptr;
    if (result.isEmpty() && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            result += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    } else if (result.isEmpty()) {
        result = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The statement has to be finalized first, since sqlite3_close() refuses to close a connection
    // that still has one. Both calls accept a null pointer, which covers the paths where nothing
    // was prepared.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

} // namespace

class TestKilled : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One sequence of delays serves both cases in turn. A seed therefore repeats a run's delays
    // only if the same cases run with the same number of rounds.
    QRandomGenerator m_random{seed()};

    // Starts the child, kills it a random time after it is under way, and returns what it
    // said it had completed.
    QByteArrayList runAndKill(const QStringList& args, int maxDelayMs)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVEL_DATA_DIR"), m_dir.path());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QStringLiteral(QUORVEL_KILL_CHILD), args);
        if (!child.waitForStarted(TestSupport::replyLimitMs()))
            qFatal("the child did not start");
        QByteArray out;
        QElapsedTimer started;
        started.start();
        while (!out.contains("ready\n") && started.elapsed() < 2 * TestSupport::replyLimitMs()) {
            child.waitForReadyRead(100);
            out += child.readAllStandardOutput();
        }
        if (!out.contains("ready\n"))
            qFatal("the child never got ready");
        QTest::qSleep(int(m_random.bounded(maxDelayMs)));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(TestSupport::replyLimitMs());
        out += child.readAllStandardOutput();
        if (child.exitStatus() != QProcess::CrashExit)
            qFatal("the child ended on its own");
        QByteArrayList lines = out.split('\n');
        lines.removeAll(QByteArray());
        lines.removeAll(QByteArray("ready"));
        return lines;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Settings::setValue(QStringLiteral("data_dir"), m_dir.path());
        qInfo("kill seed %u (QUORVEL_KILL_SEED repeats it), %d rounds", seed(), rounds());
    }

    void cacheSurvivesKills()
    {
        const QList<XmlElement> lists[2] = {XmlElement::parseList(KillWork::cacheText(u'A', kLocations)),
                                            XmlElement::parseList(KillWork::cacheText(u'B', kLocations))};
        bool everStored = false;
        int roundsWithWrites = 0;
        for (int round = 0; round < rounds(); ++round) {
            const QByteArrayList said = runAndKill({QStringLiteral("cache"), QString::number(kLocations)}, 700);
            // Holds across rounds: once any child has reported a stored cache, a missing file is a
            // failure in each later round too. Before that, the kill may simply have come ahead of
            // the first write.
            everStored = everStored || !said.isEmpty();
            roundsWithWrites += said.isEmpty() ? 0 : 1;

            // The next start reads the cache through the app's own reader.
            FileStore store;
            store.setFileName(StaticLoader::LOCATIONS_FILE);
            if (!QFile::exists(store.filePath())) {
                QVERIFY2(!everStored, "a stored cache is gone");
                continue;
            }
            // Both spies exist before loadData() is called, so neither outcome can be missed, and
            // the wait below ends on whichever comes first.
            QSignalSpy complete(&store, &FileStore::complete);
            QSignalSpy failed(&store, &FileStore::loadFailed);
            store.loadData();
            QTRY_VERIFY_WITH_TIMEOUT(complete.count() + failed.count() > 0, 30000 * TestSupport::timeScale());
            QVERIFY2(failed.isEmpty(), qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
            const QList<XmlElement> list = store.data();
            QCOMPARE(list.size(), 1);
            // The first letter of the first code tells which list was written last: A selects
            // lists[0], B selects lists[1]. A missing code gives a null character, which the next
            // check refuses.
            const QString firstCode = list.first().childAt(0).attribute(QStringLiteral("Code"));
            const QChar tag = firstCode.isEmpty() ? QChar() : firstCode.at(0);
            QVERIFY2(tag == u'A' || tag == u'B', qPrintable(QString(tag)));
            QCOMPARE(list.first().childCount(), kLocations);
            // The count alone would accept a mixture of both lists, so the whole tree is compared
            // with the one list its first code points to.
            QVERIFY(list.first().isEquivalent(lists[tag == u'A' ? 0 : 1].first()));
        }
        const QStringList left = QDir(m_dir.path()).entryList(QDir::Files);
        qInfo("%d kills, %d after at least one whole write; files left: %s", rounds(), roundsWithWrites,
              qPrintable(left.join(QStringLiteral(", "))));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void databaseSurvivesKills()
    {
        // What the database must hold: code number -> version (1 added, 2 updated); removed
        // and never added rows are absent.
        std::map<int, int> model;
        int next = 0;
        const QString path = QDir(m_dir.path()).filePath(SQLManager::DATABASE_FILE);
        for (int round = 0; round < rounds(); ++round) {
            const int first = next;
            const QByteArrayList said = runAndKill({QStringLiteral("db"), QString::number(first)}, 500);
            int lastAdded = first - 1;
            for (const QByteArray& line : said) {
                const QList<QByteArray> parts = line.split(' ');
                QCOMPARE(parts.size(), 2);
                const int n = parts.at(1).mid(1).toInt();
                if (parts.at(0) == "added") {
                    model[n] = 1;
                    lastAdded = n;
                } else if (parts.at(0) == "updated") {
                    if (model.count(n))
                        model[n] = 2;
                } else if (parts.at(0) == "removed") {
                    model.erase(n);
                } else {
                    QFAIL(line.constData());
                }
            }
            // The step under way when the child was killed may have been committed in part.
            const int inFlight = lastAdded + 1;
            next = inFlight + 1;

            // The next start opens the database through the app's own manager (which rolls back
            // a statement the kill cut short).
            SQLManager* db = SQLManager::getInstance();
            QSignalSpy complete(db, &SQLManager::complete);
            QTRY_VERIFY_WITH_TIMEOUT(db->isOpen(), TestSupport::replyLimitMs());
            db->getReservations();
            QVERIFY(complete.wait(TestSupport::replyLimitMs()));
            std::map<int, int> found;
            for (const ReservationRow& row : db->rows()) {
                const int n = row.code.mid(1).toInt();
                QVERIFY2(!found.count(n), qPrintable(row.code));
                const XmlElement stored = XmlElement::parse(row.reservation);
                const int version = stored.attribute(QStringLiteral("Version")).toInt();
                QVERIFY(stored.isEquivalent(KillWork::reservation(n, version)));
                QCOMPARE(row.code, KillWork::code(n));
                found[n] = version;
            }
            SQLManager::releaseInstance();
            QCOMPARE(sqliteCheck(path), QStringLiteral("ok"));

            for (const auto& [n, version] : model) {
                const bool mayBeUpdated = n == inFlight - 1;
                const bool mayBeRemoved = inFlight >= 3 && inFlight % 3 == 0 && n == inFlight - 3;
                if (!found.count(n)) {
                    QVERIFY2(mayBeRemoved, qPrintable(QStringLiteral("committed row %1 is lost").arg(KillWork::code(n))));
                    continue;
                }
                QVERIFY2(found[n] == version || (mayBeUpdated && found[n] == 2),
                         qPrintable(QStringLiteral("row %1 has version %2, not %3").arg(KillWork::code(n)).arg(found[n]).arg(version)));
            }
            for (const auto& [n, version] : found) {
                if (!model.count(n))
                    QVERIFY2(n == inFlight && version == 1,
                             qPrintable(QStringLiteral("row %1 was never committed").arg(KillWork::code(n))));
            }
            model = found; // what was under way is settled now
        }
        qInfo("%d kills, %zu rows at the end, up to %s", rounds(), model.size(), qPrintable(KillWork::code(next - 1)));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestKilled)
#include "tst_killed.moc"
