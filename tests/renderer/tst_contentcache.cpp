// The shared picture cache and the picture sources: bounded LRU entries, fetching from files,
// resources and a loopback server, failures, shared and cancelled fetches.
#include "HugeReplyServer.h"
#include "PictureServer.h"

#include "platform/content/ContentCache.h"
#include "platform/content/PictureSource.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/http/ReplyLimit.h"
#include "TestEnvironment.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Checks a picture cache that drops the least recently used entry, the reading of different values
// as picture sources, and loads from files, resources and a local server. Small pictures coloured
// by hue fill the cache, the hue starting again at 360. A load goes from a value through
// PictureSource::from to ContentCache::load, which returns a handle owned by the caller that
// reports through its finished signal. Tests that need a cache make their own, so entries do not
// carry over, while the server and the temporary folder are shared by the whole run. The density
// is global and is reset after every test.
QImage picture(int i) { return PictureServer::solid(QColor::fromHsv(i % 360, 200, 200), QSize(2, 2)); }
} // namespace

class TestContentCache : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    std::unique_ptr<PictureServer> m_server;

    // Gives back an empty path when the file cannot be opened. The file is closed as it goes out
    // of scope, so the bytes are on disk before the path is used.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(PictureServer::solid(Qt::red).save(m_dir.filePath("red.png")));
        // The name promises a PNG but the content cannot be decoded, which separates a failed
        // decode from a missing file.
        writeFile("broken.png", "this is not a picture");
        // Started here because load_data asks the server for addresses; data functions run after
        // initTestCase, so the port is known by then.
        m_server = std::make_unique<PictureServer>();
        QVERIFY(m_server->isListening());
        m_server->addPicture("green", PictureServer::solid(Qt::green));
        m_server->addPicture("blue", PictureServer::solid(Qt::blue));
    }
    void cleanup() { DPIUtil::dpi = 160; }

    void hundredAndFirstEntryPushesOutTheLeastRecentlyUsed()
    {
        ContentCache cache;
        QCOMPARE(cache.maxCacheEntries(), 100);
        // Fills the cache exactly to its bound with keys 0 to 99, 0 being the oldest.
        for (int i = 0; i < 100; ++i)
            cache.addEntry(QString::number(i), picture(i));
        QCOMPARE(cache.entryCount(), 100);
        // Using entry 0 makes entry 1 the least recently used.
        PictureSource zero = PictureSource::from(QStringLiteral("0"));
        // The key is overwritten so that the source finds the entry that was added by hand under
        // "0".
        zero.key = QStringLiteral("0");
        // Looking an entry up through cached counts as using it and moves it to the recent end.
        QVERIFY(cache.cached(zero).has_value());
        cache.addEntry(QStringLiteral("100"), picture(100));
        QCOMPARE(cache.entryCount(), 100);
        QVERIFY(cache.contains("0"));
        QVERIFY(!cache.contains("1"));
        QVERIFY(cache.contains("100"));
        // Keys run from least to most recently used, so the order is now 2 to 99, then 0, then
        // 100.
        QCOMPARE(cache.keys().first(), QStringLiteral("2"));
        QCOMPARE(cache.keys().last(), QStringLiteral("100"));
        // Adding an existing key again replaces it without dropping another.
        cache.addEntry(QStringLiteral("2"), picture(7));
        QCOMPARE(cache.entryCount(), 100);
        // Replacing an entry also counts as a use: "2" moves from the front of the order to its
        // end.
        QCOMPARE(cache.keys().last(), QStringLiteral("2"));
    }

    void boundAndSwitch()
    {
        ContentCache cache;
        for (int i = 0; i < 5; ++i)
            cache.addEntry(QString::number(i), picture(i));
        // A lower bound trims at once and not at the next addition: of five entries the two
        // oldest, 0 and 1, go.
        cache.setMaxCacheEntries(3);
        QCOMPARE(cache.keys(), (QStringList{"2", "3", "4"}));
        // Switching caching off drops what is held, and later additions are ignored without an
        // error.
        cache.setEnableCaching(false);
        QCOMPARE(cache.entryCount(), 0);
        cache.addEntry(QStringLiteral("5"), picture(5));
        QCOMPARE(cache.entryCount(), 0);
    }

    void sources_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("url");
        QTest::newRow("nothing") << QVariant() << int(PictureSource::Kind::None) << QString();
        // Text made up of blanks counts as no source, just like a missing value.
        QTest::newRow("empty text") << QVariant(QString("  ")) << int(PictureSource::Kind::None) << QString();
        QTest::newRow("a number is no source") << QVariant(5) << int(PictureSource::Kind::None) << QString();
        QTest::newRow("web address") << QVariant(QString("http://127.0.0.1:1/a.png")) << int(PictureSource::Kind::External)
                                     << "http://127.0.0.1:1/a.png";
        // Resource and file paths are turned into full URLs, so ":/skins/a.png" becomes
        // "qrc:/skins/a.png".
        QTest::newRow("resource path") << QVariant(QString(":/skins/a.png")) << int(PictureSource::Kind::External)
                                       << "qrc:/skins/a.png";
        QTest::newRow("file path") << QVariant(QString("/tmp/a.png")) << int(PictureSource::Kind::External)
                                   << "file:///tmp/a.png";
        QTest::newRow("url") << QVariant(QUrl("qrc:/a.png")) << int(PictureSource::Kind::External) << "qrc:/a.png";
        // An image in the variant is itself the source and has no address; a null image counts as
        // nothing.
        QTest::newRow("embedded") << QVariant(PictureServer::solid(Qt::red)) << int(PictureSource::Kind::Embedded)
                                  << QString();
        QTest::newRow("null image") << QVariant(QImage()) << int(PictureSource::Kind::None) << QString();
    }
    void sources()
    {
        QFETCH(QVariant, value);
        QFETCH(int, kind);
        QFETCH(QString, url);
        const PictureSource source = PictureSource::from(value);
        QCOMPARE(int(source.kind), kind);
        // Rows without an expected address are checked by their kind alone.
        if (!url.isEmpty())
            QCOMPARE(source.url.toString(), url);
    }

    void requestsAndDensitySets()
    {
        UrlRequest request(QUrl("http://127.0.0.1:1/a.png"));
        // The source is read from the request at this moment and keeps its own headers. Setting a
        // header on the request later leaves this one as it was, which the inequality below
        // depends on.
        const PictureSource plain = PictureSource::from(QVariant::fromValue<QObject*>(&request));
        QVERIFY(plain.isExternal());
        request.setRequestHeaders({{"X-Picture-Key", "open"}});
        const PictureSource withHeader = PictureSource::from(QVariant::fromValue<QObject*>(&request));
        QCOMPARE(withHeader.headers.value("X-Picture-Key").toString(), QStringLiteral("open"));
        // Another header is another picture.
        QVERIFY(!(plain == withHeader));

        MultiDensitySource set;
        set.setSource160dpi(QString("qrc:/a160.png"));
        set.setSource240dpi(QString("qrc:/a240.png"));
        set.setSource320dpi(QVariant::fromValue(PictureServer::solid(Qt::red)));
        const QVariant value = QVariant::fromValue<QObject*>(&set);
        DPIUtil::dpi = 240;
        QCOMPARE(PictureSource::from(value).url, QUrl("qrc:/a240.png"));
        // A density below the lowest one in the set falls back to the 160 picture.
        DPIUtil::dpi = 120;
        QCOMPARE(PictureSource::from(value).url, QUrl("qrc:/a160.png"));
        // A set may mix addresses and images; here the chosen member is an image, so the source
        // becomes embedded.
        DPIUtil::dpi = 320;
        QCOMPARE(PictureSource::from(value).kind, PictureSource::Kind::Embedded);
    }

    void load_data()
    {
        QTest::addColumn<QVariant>("source");
        QTest::addColumn<int>("error");
        QTest::addColumn<QColor>("color");
        QTest::newRow("local file") << QVariant(m_dir.filePath("red.png")) << int(ContentLoad::Error::None)
                                    << QColor(Qt::red);
        QTest::newRow("file url") << QVariant(QUrl::fromLocalFile(m_dir.filePath("red.png")))
                                  << int(ContentLoad::Error::None) << QColor(Qt::red);
        // A missing file, an undecodable one, a 404 and a reply that is text all end in the same
        // ReadError. The colour stays invalid in the failing rows because it is not looked at
        // there.
        QTest::newRow("missing file") << QVariant(m_dir.filePath("none.png")) << int(ContentLoad::Error::ReadError)
                                      << QColor();
        QTest::newRow("not a picture") << QVariant(m_dir.filePath("broken.png")) << int(ContentLoad::Error::ReadError)
                                       << QColor();
        QTest::newRow("embedded resource") << QVariant(QString("qrc:/skins/renderer/dpi160/iconPlaceholder.png"))
                                           << int(ContentLoad::Error::None) << QColor("#eceff2");
        QTest::newRow("web picture") << QVariant(m_server->pictureUrl("green")) << int(ContentLoad::Error::None)
                                     << QColor(Qt::green);
        QTest::newRow("web 404") << QVariant(m_server->pictureUrl("nothing")) << int(ContentLoad::Error::ReadError)
                                 << QColor();
        QTest::newRow("web text") << QVariant(m_server->url("/text/a.png")) << int(ContentLoad::Error::ReadError)
                                  << QColor();
        // The scheme is refused with an error of its own, which tells a forbidden address apart
        // from one that could not be read.
        QTest::newRow("scheme not allowed") << QVariant(QString("ftp://127.0.0.1/a.png"))
                                            << int(ContentLoad::Error::SecurityError) << QColor();
    }
    void load()
    {
        QFETCH(QVariant, source);
        QFETCH(int, error);
        QFETCH(QColor, color);
        ContentCache cache;
        const PictureSource picture = PictureSource::from(source);
        // The handle is declared after the cache and so is destroyed before it.
        std::unique_ptr<ContentLoad> load(cache.load(picture));
        // The spy can be attached after load has returned without missing anything, because
        // finished is not emitted during the call.
        QSignalSpy finished(load.get(), &ContentLoad::finished);
        // Never before the call that started it has returned.
        QCOMPARE(finished.count(), 0);
        QVERIFY(finished.wait(TestSupport::replyLimitMs()));
        QCOMPARE(finished.count(), 1);
        QCOMPARE(int(load->error()), error);
        // A picture is kept exactly when its load succeeded, so a failure leaves no entry behind
        // that would answer later requests.
        QCOMPARE(cache.contains(picture.key), error == int(ContentLoad::Error::None));
        if (error == int(ContentLoad::Error::None)) {
            // The picture itself, by its middle pixel (the placeholder's is its background).
            const QImage image = load->image();
            QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2).rgb(), color.rgb());
            // The next load of the same address comes from the cache, still after returning.
            std::unique_ptr<ContentLoad> again(cache.load(picture));
            // A cached picture is reported in the same way as a fetched one, so callers can
            // connect after load in both cases.
            QSignalSpy second(again.get(), &ContentLoad::finished);
            QCOMPARE(second.count(), 0);
            QVERIFY(second.wait(TestSupport::replyLimitMs()));
            QVERIFY(again->succeeded());
        } else {
            QVERIFY(!load->errorText().isEmpty());
        }
    }

    // A picture reply beyond the limit fails as a fetch that got no picture, refused on its
    // announced length or once more has come, never read whole. Its body is a real picture
    // with padding after it, which a fetch without the limit would show.
    void oversizedPictureFails_data()
    {
        HugeReplyServer::addOversizedRows(ReplyLimit::MAX_REPLY_BYTES, 4 * ReplyLimit::MAX_REPLY_BYTES);
    }
    void oversizedPictureFails()
    {
        QFETCH(HugeReplyServer::Form, form);
        QFETCH(qint64, bodyBytes);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && PictureServer::solid(Qt::green).save(&buffer, "PNG"));
        HugeReplyServer server(form, bodyBytes, png, {}, '\0', "image/png");
        QVERIFY(server.isListening());
        ContentCache cache;
        const PictureSource picture = PictureSource::from(QVariant(server.url(QStringLiteral("/big.png")).toString()));
        std::unique_ptr<ContentLoad> load(cache.load(picture));
        QSignalSpy finished(load.get(), &ContentLoad::finished);
        // Polling the count also works if the signal has already come, and the long limit leaves
        // time for a large body.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(load->error(), ContentLoad::Error::ReadError);
        QVERIFY2(load->errorText().contains(ReplyLimit::tooLargeReason()), qPrintable(load->errorText()));
        QVERIFY(!cache.contains(picture.key));
        server.verifyCutShort(2 * ReplyLimit::MAX_REPLY_BYTES);
    }

    void headersTravelWithTheRequest()
    {
        m_server->addPicture("secret", PictureServer::solid(Qt::yellow));
        ContentCache cache;
        UrlRequest request(m_server->url("/private/secret.png"));
        // The first request goes out without the header and is turned away by the server.
        std::unique_ptr<ContentLoad> refused(cache.load(PictureSource::from(QVariant::fromValue<QObject*>(&request))));
        QSignalSpy refusedDone(refused.get(), &ContentLoad::finished);
        QVERIFY(refusedDone.wait(TestSupport::replyLimitMs()));
        QVERIFY(!refused->succeeded());
        request.setRequestHeaders({{"X-Picture-Key", "open"}});
        // The same address succeeds now: the earlier failure was not cached, and the header makes
        // this a different source anyway.
        std::unique_ptr<ContentLoad> allowed(cache.load(PictureSource::from(QVariant::fromValue<QObject*>(&request))));
        QSignalSpy allowedDone(allowed.get(), &ContentLoad::finished);
        QVERIFY(allowedDone.wait(TestSupport::replyLimitMs()));
        QVERIFY(allowed->succeeded());
        QCOMPARE(allowed->image().pixelColor(0, 0), QColor(Qt::yellow));
    }

    void concurrentLoadsShareOneFetch()
    {
        ContentCache cache;
        const PictureSource blue = PictureSource::from(m_server->pictureUrl("blue"));
        // Counted as a difference, so requests made earlier in the run do not matter.
        const int before = m_server->hits("/pic/blue.png");
        std::unique_ptr<ContentLoad> first(cache.load(blue));
        // Both loads start before the event loop runs, so the second finds the first still under
        // way and joins its fetch.
        std::unique_ptr<ContentLoad> second(cache.load(blue));
        QSignalSpy firstDone(first.get(), &ContentLoad::finished);
        QSignalSpy secondDone(second.get(), &ContentLoad::finished);
        QVERIFY(firstDone.wait(TestSupport::replyLimitMs()));
        // The second handle may already have finished during the wait for the first. A plain wait
        // would then miss its signal and time out, so the count is polled.
        QTRY_COMPARE_WITH_TIMEOUT(secondDone.count(), 1, TestSupport::replyLimitMs());
        QVERIFY(first->succeeded() && second->succeeded());
        QCOMPARE(m_server->hits("/pic/blue.png"), before + 1);
    }

    void deletingTheHandleCancels()
    {
        ContentCache cache;
        const PictureSource green = PictureSource::from(m_server->pictureUrl("green"));
        auto* load = cache.load(green);
        QSignalSpy finished(load, &ContentLoad::finished);
        // Deleting the handle is how a caller gives up a load. The spy outlives it and still holds
        // its count.
        delete load;
        // A later load of the same address starts afresh and succeeds.
        std::unique_ptr<ContentLoad> again(cache.load(green));
        QSignalSpy againDone(again.get(), &ContentLoad::finished);
        QVERIFY(againDone.wait(TestSupport::replyLimitMs()));
        QVERIFY(again->succeeded());
        // Checked last, when the later load has finished and a signal from the cancelled one would
        // have had time to arrive.
        QCOMPARE(finished.count(), 0);
    }
};

QTEST_MAIN(TestContentCache)
#include "tst_contentcache.moc"
