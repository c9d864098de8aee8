// The tile loader against a tile server of the test's own whose tiles are far larger than a
// tile can be: each fails like a tile that got no answer, refused on its announced length or
// once more than a tile has come, never read whole.
#include "HugeReplyServer.h"

#include "platform/tilemap/MapGeometry.h"
#include "platform/tilemap/TileLoader.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>


class TestTileLimit : public QObject {
    Q_OBJECT

private slots:
    void oversizedTileFails_data()
    {
        HugeReplyServer::addOversizedRows(TileLoader::MAX_TILE_BYTES, 32 * TileLoader::MAX_TILE_BYTES);
    }
    void oversizedTileFails()
    {
        QFETCH(HugeReplyServer::Form, form);
        QFETCH(qint64, bodyBytes);
        // A real tile with padding after it, which a loader without the limit would decode.
        QImage tile(256, 256, QImage::Format_RGB32);
        tile.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && tile.save(&buffer, "PNG"));
        HugeReplyServer server(form, bodyBytes, png, {}, '\0', "image/png");
        QVERIFY(server.isListening());
        TileLoader loader(TileSource(server.url().toString() + QStringLiteral("tiles/{z}/{x}/{y}.png"), QStringLiteral("k")));
        QSignalSpy loaded(&loader, &TileLoader::tileLoaded);
        QSignalSpy failed(&loader, &TileLoader::tileFailed);
        const TileId id{14, 4491, 6841};
        loader.want(this, {id});
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 60000);
        QCOMPARE(loaded.count(), 0);
        QVERIFY(loader.hasFailed(id));
        QVERIFY(loader.image(id).isNull());
        QCOMPARE(server.requests(), 1);
        server.verifyCutShort(bodyBytes / 4);
    }
};

QTEST_MAIN(TestTileLimit)
#include "tst_tilelimit.moc"
