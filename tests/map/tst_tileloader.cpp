/*
 * Checks the tile loader against a sandbox service that runs for the whole class, and the disk
 * cache by itself in a temporary folder. A loader test gives want() a list of tiles and lets the
 * event loop run through a signal spy, since results arrive only there. The counts of requests,
 * pending tiles and fetches under way then tell whether a tile came from the network, memory or
 * disk. The platform values are global state, applied anew before each test, so a test may change
 * them before it creates its loader.
 */
#include "PlatformValues.h"
#include "SandboxProcess.h"
#include "TestEnvironment.h"

#include "platform/foundation/PrivateStorage.h"
#include "platform/tilemap/TileDiskCache.h"
#include "platform/tilemap/TileLoader.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Column and row at zoom 14, where both run from 0 to 16383. Longitude -81.3081 gives (180 -
// 81.3081) / 360 * 16384 = 4491.58, hence column 4491.
const TileId kOrlando{14, 4491, 6841};

// Neighbouring tiles from kOrlando eastwards: row(3) gives columns 4491, 4492 and 4493. The order
// matters, because the loader starts fetches in the order of the list.
QList<TileId> row(int count)
{
    QList<TileId> tiles;
    for (int i = 0; i < count; ++i)
        tiles.append({14, 4491 + i, 6841});
    return tiles;
}

QByteArray bytes(int size, char fill) { return QByteArray(size, fill); }

} // namespace

class TestTileLoader : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    QTemporaryDir m_data;

    // The member uses the sandbox's own key; the static overload takes any key, so that a test can
    // ask with one the service refuses.
    TileSource source() const { return TileSource::fromSettings(m_sandbox->mapKey()); }
    static TileSource source(const QString& key) { return TileSource::fromSettings(key); }
    // Built anew on each call, so a caller can alter its copy and later apply the unaltered values
    // again.
    PlatformValues sandboxValues() const { return PlatformValues::forSandbox(*m_sandbox, m_data.path()); }

private slots:
    // A failed check here makes Qt Test skip the test functions, so none of them runs without a
    // service.
    void initTestCase()
    {
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), qPrintable(m_sandbox->errorString()));
    }
    // Qt Test calls this before each test function, which undoes what the previous one applied.
    void init() { sandboxValues().apply(); }

    void loadsTileDrawnBySandbox()
    {
        TileLoader loader(source());
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        loader.want(this, {kOrlando});
        // Never before the call has returned.
        QCOMPARE(loaded.count(), 0);
        // The tile counts as loading as soon as want() returns, before the event loop has run.
        QVERIFY(loader.isLoading(kOrlando));
        QVERIFY(loaded.wait(TestSupport::replyLimitMs()));
        QCOMPARE(loaded.first().first().value<TileId>(), kOrlando);
        const QImage image = loader.image(kOrlando);
        QCOMPARE(image.size(), QSize(256, 256));
        // The sandbox's pale background.
        const QColor c = image.pixelColor(100, 100);
        // Lower limits instead of one exact colour: several pale shades pass, while a null image,
        // whose pixels read as 0, does not.
        QVERIFY2(c.red() > 0xd0 && c.green() > 0xd0 && c.blue() > 0xc0, qPrintable(c.name()));
        QVERIFY(!loader.isLoading(kOrlando));
        QCOMPARE(loader.networkRequestCount(), 1);
        // Asking again for a tile in memory fetches nothing.
        loader.want(this, {kOrlando});
        QCOMPARE(loader.networkRequestCount(), 1);
    }

    // The key goes into the address exactly as given: an encoded key reaches the service
    // unchanged, and its decoded form is a different key.
    void keyTravelsExactlyAsGiven()
    {
        // %2B, %2F and %3D stand for plus, slash and equals sign. Encoding the key again would
        // send %252B, decoding it would send a bare plus, and neither is the key the service was
        // given.
        const QString key = QStringLiteral("Qv%2Bk%2F3%3D-_.~9abcdefghijklmnop");
        SandboxProcess sandbox;
        // Set before start(), because a process receives its environment when it is launched. The
        // shared sandbox already runs with its own key, hence a second one here.
        sandbox.setEnvironmentValue(QStringLiteral("QUORVEL_MAP_KEY"), key);
        QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
        PlatformValues::forSandbox(sandbox, m_data.path()).apply();

        TileLoader good(source(key));
        QSignalSpy loaded(&good, &TileLoader::tileLoaded);
        good.want(this, {kOrlando});
        QVERIFY(loaded.wait(TestSupport::replyLimitMs()));

        // The same key after decoding; the service has to refuse it.
        TileLoader decoded(source(QStringLiteral("Qv+k/3=-_.~9abcdefghijklmnop")));
        QSignalSpy failed(&decoded, &TileLoader::tileFailed);
        decoded.want(this, {kOrlando});
        QVERIFY(failed.wait(TestSupport::replyLimitMs()));
        QVERIFY(decoded.image(kOrlando).isNull());
    }

    // A refused tile is remembered as failed. Asking again straight away must not send a second
    // request, otherwise a map that repeats its wishes would flood the service.
    void failedTileWaitsBeforeItIsAskedAgain()
    {
        TileLoader loader(source(QStringLiteral("not-the-key")));
        QSignalSpy failed(&loader, &TileLoader::tileFailed);
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        loader.want(this, {kOrlando});
        QVERIFY(failed.wait(TestSupport::replyLimitMs()));
        QVERIFY(loader.hasFailed(kOrlando));
        QCOMPARE(loader.networkRequestCount(), 1);
        loader.want(this, {kOrlando});
        QCOMPARE(loader.networkRequestCount(), 1);
        QCOMPARE(loaded.count(), 0);
    }

    void tilesOutsideTheWorldAreNotFetched()
    {
        TileLoader loader(source());
        // At zoom 3 columns and rows run from 0 to 7, so column 8 is one past the eastern edge and
        // row -1 lies above the northern one. Both are discarded at once and not left pending.
        loader.want(this, {{3, 8, 0}, {3, 0, -1}});
        QCOMPARE(loader.pendingCount(), 0);
        QCOMPARE(loader.networkRequestCount(), 0);
    }

    // TLS is never relaxed: without the sandbox's certificate the tile fails; with it, a new
    // loader gets it.
    void untrustedCertificateFails()
    {
        PlatformValues values = sandboxValues();
        // Only this copy loses the certificate. It is applied before the loader is created, so the
        // loader starts without it.
        values.trustedCertificate.clear();
        values.apply();
        TileLoader untrusted(source());
        QSignalSpy failed(&untrusted, &TileLoader::tileFailed);
        untrusted.want(this, {kOrlando});
        QVERIFY(failed.wait(TestSupport::replyLimitMs()));
        QVERIFY(untrusted.image(kOrlando).isNull());

        sandboxValues().apply();
        // A new loader is needed: the first has marked the tile as failed and would not ask for it
        // again at once.
        TileLoader trusted(source());
        QSignalSpy loaded(&trusted, &TileLoader::tileLoaded);
        trusted.want(this, {kOrlando});
        QVERIFY(loaded.wait(TestSupport::replyLimitMs()));
    }

    // A few fetches run at a time; the waiting ones that nobody wants any more are dropped,
    // those under way finish and are kept.
    void unwantedFetchesAreDropped()
    {
        TileLoader loader(source());
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        QSignalSpy failed(&loader, &TileLoader::tileFailed);
        // Any QObject can be a client; the loader keeps the wishes of each one apart.
        QObject other;
        const QList<TileId> tiles = row(12);
        loader.want(this, tiles);
        loader.want(&other, {tiles.last()});
        // The last tile is wanted by two clients but pending once: 12, not 13.
        QCOMPARE(loader.pendingCount(), 12);
        QCOMPARE(loader.fetchesUnderWay(), TileLoader::MAX_PARALLEL_FETCHES);
        // This client no longer wants them; the other still wants the last one.
        loader.want(this, {});
        // With four fetches at a time, those four stay and so does the tile the other client
        // wants, which makes 5. The remaining 7 are dropped.
        QCOMPARE(loader.pendingCount(), TileLoader::MAX_PARALLEL_FETCHES + 1);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), TileLoader::MAX_PARALLEL_FETCHES + 1, TestSupport::replyLimitMs());
        // Nothing else was fetched or is under way: the dropped ones never started.
        QCoreApplication::processEvents();
        QCOMPARE(loader.fetchesUnderWay(), 0);
        QCOMPARE(loaded.count(), TileLoader::MAX_PARALLEL_FETCHES + 1);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(loader.networkRequestCount(), TileLoader::MAX_PARALLEL_FETCHES + 1);
        QVERIFY(!loader.image(tiles.last()).isNull());
        // Index 8 is neither among the first four nor the last, so it is one of the dropped tiles.
        QVERIFY(loader.image(tiles.at(8)).isNull());
        loader.release(&other);
        QCOMPARE(loader.pendingCount(), 0);
    }

    // Waiting fetches follow the latest order asked for.
    void waitingFetchesFollowTheLatestOrder()
    {
        TileLoader loader(source());
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        QList<TileId> tiles = row(10);
        loader.want(this, tiles);
        std::reverse(tiles.begin(), tiles.end());
        // The event loop has not run since the first call, so no fetch has finished and the first
        // four are still the ones under way.
        loader.want(this, tiles);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 10, TestSupport::replyLimitMs());
        // The first four were under way; of the waiting ones, the last of the first order now
        // starts first and the fifth starts last.
        QList<TileId> order;
        for (const QList<QVariant>& args : loaded)
            order.append(args.first().value<TileId>());
        const QList<TileId> first = row(10);
        // Parallel replies may overtake each other, so only the two waiting tiles farthest apart
        // in starting order are compared, columns 4500 and 4495.
        QVERIFY(order.indexOf(first.last()) < order.indexOf(first.at(TileLoader::MAX_PARALLEL_FETCHES)));
    }

    void memoryKeepsTheMostRecentTiles()
    {
        TileLoader loader(source());
        loader.setMemoryLimit(2);
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        loader.want(this, row(4));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 4, TestSupport::replyLimitMs());
        QCOMPARE(loader.memoryCount(), 2);
        // Taken from the signals, because the order in which the four tiles arrive is not fixed.
        const TileId last = loaded.last().first().value<TileId>();
        QVERIFY(!loader.image(last).isNull());
    }

    void diskCacheServesTheNextRun()
    {
        QTemporaryDir dir;
        const QList<TileId> tiles = row(3);
        {
            // The block destroys the first loader and its memory, which leaves the files as the
            // only thing carried over.
            TileLoader first(source());
            first.setDiskCache(dir.path(), 10 * 1024 * 1024);
            QSignalSpy loaded(&first, &TileLoader::tileLoaded);
            first.want(this, tiles);
            QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 3, TestSupport::replyLimitMs());
            QCOMPARE(first.networkRequestCount(), 3);
        }
        // The files are named by tile only: the key is nowhere on disk.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("14/4491/6841.tile"))));
        for (const QString& name : QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QVERIFY(!name.contains(m_sandbox->mapKey()));

        TileLoader second(source());
        second.setDiskCache(dir.path(), 10 * 1024 * 1024);
        QSignalSpy loaded(&second, &TileLoader::tileLoaded);
        second.want(this, tiles);
        // Tiles from disk follow the same rule as those from the network: no signal before want()
        // has returned.
        QCOMPARE(loaded.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.count(), 3, TestSupport::replyLimitMs());
        QCOMPARE(second.networkRequestCount(), 0);
        QCOMPARE(second.image(tiles.first()).size(), QSize(256, 256));

        // A damaged file is dropped and fetched again.
        QFile damaged(dir.filePath(QStringLiteral("14/4492/6841.tile")));
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("not a picture");
        damaged.close();
        // The second loader still has this tile in memory and would not look at the file again.
        TileLoader third(source());
        third.setDiskCache(dir.path(), 10 * 1024 * 1024);
        QSignalSpy again(&third, &TileLoader::tileLoaded);
        third.want(this, {{14, 4492, 6841}});
        QVERIFY(again.wait(TestSupport::replyLimitMs()));
        QCOMPARE(third.networkRequestCount(), 1);
    }

    void sharedLoaderPerSource()
    {
        TileLoader* a = TileLoader::shared(source());
        QCOMPARE(TileLoader::shared(source()), a);
        QVERIFY(TileLoader::shared(source(QStringLiteral("other"))) != a);
        QVERIFY(a->diskCacheFolder().startsWith(PrivateStorage::directory()));
        // The folder ends in a name derived from the source, so sources with different names do
        // not share files, and the key must not show in the path.
        QVERIFY(a->diskCacheFolder().endsWith(QStringLiteral("/tiles/") + source().cacheName()));
        QVERIFY(!a->diskCacheFolder().contains(m_sandbox->mapKey()));
    }

    void diskCacheIsBounded()
    {
        QTemporaryDir dir;
        TileDiskCache cache(dir.path(), 10000);
        for (int i = 0; i < 5; ++i)
            QVERIFY(cache.write({10, i, 0}, bytes(1000, char('a' + i))));
        QCOMPARE(cache.count(), 5);
        QCOMPARE(cache.totalBytes(), 5000);
        // Reading the oldest makes it the most recent.
        QCOMPARE(cache.read({10, 0, 0}), bytes(1000, 'a'));
        // Tiles 5 to 11 bring the sum to 12 * 1000 bytes, 2000 over the limit. By last use tile 1
        // is now the oldest, so it goes while tile 0 stays.
        for (int i = 5; i < 12; ++i)
            QVERIFY(cache.write({10, i, 0}, bytes(1000, char('a' + i))));
        QVERIFY(cache.totalBytes() <= 10000);
        QVERIFY(cache.count() <= 10);
        QCOMPARE(cache.read({10, 0, 0}), bytes(1000, 'a'));
        QVERIFY(cache.read({10, 1, 0}).isEmpty());
        QCOMPARE(cache.read({10, 11, 0}), bytes(1000, char('a' + 11)));
        // Rewriting a tile replaces it.
        QVERIFY(cache.write({10, 11, 0}, bytes(500, 'z')));
        QCOMPARE(cache.read({10, 11, 0}), bytes(500, 'z'));
        // A tile larger than the whole cache is not kept.
        QVERIFY(!cache.write({10, 20, 0}, bytes(20000, 'x')));

        // A new run finds what is kept, and removes what does not belong there.
        const int kept = cache.count();
        // Count and size are taken before the stray file is added, so the new cache must match
        // them without it.
        const qint64 total = cache.totalBytes();
        QFile stray(dir.filePath(QStringLiteral("10/stray.tile")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("x");
        stray.close();
        // The constructor scans the folder. A name that is not a row number cannot be a tile, so
        // that file is deleted and not counted.
        TileDiskCache later(dir.path(), 10000);
        QCOMPARE(later.count(), kept);
        QCOMPARE(later.totalBytes(), total);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("10/stray.tile"))));
        QCOMPARE(later.read({10, 0, 0}), bytes(1000, 'a'));
    }
};

QTEST_MAIN(TestTileLoader)
#include "tst_tileloader.moc"
