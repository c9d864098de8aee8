/*
 * Checks the arithmetic under the tile map without a window or a network. Known places are
 * projected to tile numbers and back, then MapViewport is panned, zoomed, resized and fitted, and
 * its corners, visible tiles and screen positions are compared with worked values. Later tests
 * cover the rectangles for drawing and tapping a marker, the layout of its rollover bubble and the
 * building of tile addresses. The tests share no state, since each builds its own viewport or
 * source, but within one test the steps often build on the position or zoom left by the step
 * before.
 */
#include "platform/tilemap/MapGeometry.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/TileSource.h"

#include <QtTest>

namespace {

// Serves for both degrees and pixels; a millionth of a degree of latitude is about 11 cm on the
// ground.
constexpr double kEps = 1e-6;

// Compares by absolute difference, because QCOMPARE's tolerance for doubles is relative and
// becomes useless when the expected value is 0, as the east edge of one view below is. NaN on
// either side gives false.
bool near(double a, double b, double eps = kEps) { return std::abs(a - b) <= eps; }

} // namespace

class TestMapGeometry : public QObject {
    Q_OBJECT
private slots:
    void tileOfKnownPoints_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        // The column is the share of the world east of -180 times 2^zoom: (180 - 104.984898) / 360
        // * 16384 = 3414.02, so 3414. Rows count from the north.
        QTest::newRow("denver z14") << 39.740115 << -104.984898 << 14 << 3414 << 6218;
        QTest::newRow("orlando airport z14") << 28.4312 << -81.3081 << 14 << 4491 << 6841;
        QTest::newRow("london z10") << 51.5074 << -0.1278 << 10 << 511 << 340;
        QTest::newRow("sydney z12") << -33.8688 << 151.2093 << 12 << 3768 << 2457;
        // The point is the shared corner of all four tiles at zoom 1; it belongs to the south-east
        // one, since 0.5 * 2 = 1 on both axes.
        QTest::newRow("null island z1") << 0.0 << 0.0 << 1 << 1 << 1;
        QTest::newRow("north-west corner z3") << 85.0511 << -180.0 << 3 << 0 << 0;
        QTest::newRow("south-east corner z3") << -85.0511 << 179.9999 << 3 << 7 << 7;
        QTest::newRow("beyond the pole clamps") << 89.9 << 10.0 << 2 << 2 << 0;
        // 190 becomes -170, and 10 / 360 * 4 = 0.11 falls in column 0.
        QTest::newRow("longitude past 180 wraps") << 0.0 << 190.0 << 2 << 0 << 2;
    }
    void tileOfKnownPoints()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(int, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        const TileId t = TileId::containing({lat, lng}, zoom);
        QCOMPARE(t.zoom, zoom);
        QCOMPARE(t.x, x);
        QCOMPARE(t.y, y);
        QVERIFY(t.isValid());
    }

    void projectionRoundTripsAndTileCorners()
    {
        // Column 511 of 1024 starts at 511 / 1024 * 360 - 180 = -0.3515625 degrees.
        const GeoPoint nw = TileId{10, 511, 340}.northWest();
        QVERIFY(near(nw.latitude, 51.6180165487737));
        QVERIFY(near(nw.longitude, -0.3515625));
        for (const GeoPoint p : {GeoPoint{39.740115, -104.984898}, GeoPoint{-33.8688, 151.2093}, GeoPoint{0, 0},
                                 GeoPoint{84.9, -179.99}}) {
            const GeoPoint back = Mercator::fromWorld(Mercator::toWorld(p));
            QVERIFY2(near(back.latitude, p.latitude, 1e-9) && near(back.longitude, p.longitude, 1e-9),
                     qPrintable(QStringLiteral("%1 %2").arg(back.latitude).arg(back.longitude)));
        }
        // Both 180 and -180 stay as they are, though they are the same meridian. Values beyond the
        // range shift by whole turns, so 540 ends at -180, not 180.
        QCOMPARE(Mercator::wrapLongitude(180.0), 180.0);
        QCOMPARE(Mercator::wrapLongitude(-180.0), -180.0);
        QCOMPARE(Mercator::wrapLongitude(190.0), -170.0);
        QCOMPARE(Mercator::wrapLongitude(-190.0), 170.0);
        QCOMPARE(Mercator::wrapLongitude(540.0), -180.0);
        // Zoom 3 has columns and rows 0 to 7, so 8 is one too many.
        QVERIFY(!TileId({3, 8, 0}).isValid());
        QVERIFY(!TileId({3, 0, -1}).isValid());
    }

    // The world is 256 * 2^zoom pixels wide. At zoom 3 that is 2048, so a 512 px view spans 90
    // degrees; around longitude 180 this gives 135 and 225, which wraps to -135.
    void cornersOfKnownViews_data()
    {
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lng");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("north");
        QTest::addColumn<double>("west");
        QTest::addColumn<double>("south");
        QTest::addColumn<double>("east");
        // 256 px of a 1024 px world: a quarter of the longitudes.
        QTest::newRow("equator z2") << 0.0 << 0.0 << 2.0 << QSizeF(256, 256) << 40.97989806962013 << -45.0
                                    << -40.97989806962013 << 45.0;
        // Centred on the 180th meridian: the west corner is east of the east corner.
        QTest::newRow("antimeridian z3") << 0.0 << 180.0 << 3.0 << QSizeF(512, 256) << 21.943045533438177 << 135.0
                                         << -21.943045533438177 << -135.0;
        // One tile of zoom 10 exactly covers the view.
        QTest::newRow("tile 511/340 z10") << 0.0 << 0.0 << 10.0 << QSizeF(256, 256) << 51.6180165487737
                                          << -0.3515625 << 51.39920565355377 << 0.0;
    }
    void cornersOfKnownViews()
    {
        QFETCH(double, lat);
        QFETCH(double, lng);
        QFETCH(double, zoom);
        QFETCH(QSizeF, size);
        QFETCH(double, north);
        QFETCH(double, west);
        QFETCH(double, south);
        QFETCH(double, east);
        MapViewport v(size, {lat, lng}, zoom);
        if (QByteArray(QTest::currentDataTag()) == "tile 511/340 z10") {
            // The centre of tile 511/340.
            const GeoPoint nw = TileId{10, 511, 340}.northWest();
            const GeoPoint se = TileId{10, 512, 341}.northWest();
            // The midpoint is taken in world coordinates, because Mercator stretches latitude
            // unevenly and the mean of the two latitudes would miss the tile's centre. It replaces
            // the 0, 0 centre given in this row of the table.
            v.setCenter(Mercator::fromWorld((Mercator::toWorld(nw) + Mercator::toWorld(se)) / 2));
        }
        const GeoBounds b = v.bounds();
        QVERIFY2(near(b.north, north) && near(b.west, west) && near(b.south, south) && near(b.east, east),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(b.north, 0, 'f', 9).arg(b.west, 0, 'f', 9)
                                .arg(b.south, 0, 'f', 9).arg(b.east, 0, 'f', 9)));
        // A west edge greater than the east edge is how a GeoBounds marks a view over the 180th
        // meridian.
        QCOMPARE(b.crossesAntimeridian(), west > east);
        QVERIFY(b.west >= -180 && b.west <= 180 && b.east >= -180 && b.east <= 180);
    }

    void screenAndGeoAreInverse()
    {
        MapViewport v(QSizeF(320, 480), {28.4312, -81.3081}, 14);
        QCOMPARE(v.toScreen({28.4312, -81.3081}), QPointF(160, 240));
        const GeoPoint p = v.toGeo({10, 470});
        const QPointF s = v.toScreen(p);
        QVERIFY(near(s.x(), 10, 1e-6) && near(s.y(), 470, 1e-6));
        // One tile of zoom 14 is 256 px: a point 0.5 tile east lies 128 px right of the centre.
        const double tileLng = 360.0 / (1 << 14);
        QVERIFY(near(v.toScreen({28.4312, -81.3081 + tileLng / 2}).x(), 160 + 128, 1e-6));
        // Across the antimeridian, the nearer copy of the world is used.
        MapViewport dateline(QSizeF(256, 256), {0, 179}, 6);
        // At zoom 6 the world is 16384 px wide, so -179 lies 2 degrees or 91 px right of the
        // centre, at about x = 219. Taking the plain difference of 358 degrees would put it some
        // 16293 px to the left.
        QVERIFY(dateline.toScreen({0, -179}).x() > 128);
        QVERIFY(dateline.toScreen({0, -179}).x() < 256 + 200);
    }

    void panChangesTileUnderCentre()
    {
        MapViewport v(QSizeF(320, 480), {28.4312, -81.3081}, 14);
        const TileId before = TileId::containing(v.center(), v.tileZoom());
        QCOMPARE(before.x, 4491);
        QCOMPARE(before.y, 6841);
        // Positive x moves the centre east and positive y moves it south. A shift of exactly 256
        // px changes the column by one wherever in the tile the centre lies.
        v.panBy({256, 0}); // one tile east
        TileId after = TileId::containing(v.center(), v.tileZoom());
        QCOMPARE(after.x, 4492);
        QCOMPARE(after.y, 6841);
        v.panBy({0, 512}); // two tiles south
        after = TileId::containing(v.center(), v.tileZoom());
        QCOMPARE(after.y, 6843);
        // The centre's tile is among the visible ones and drawn where the centre is.
        const QList<ViewTile> tiles = v.visibleTiles();
        // The list has to start with the tile under the centre. A plain row-by-row order would
        // fail here, as this view begins one row and one column earlier.
        QCOMPARE(tiles.first().id, after);
        QVERIFY(tiles.first().rect.contains(QPointF(160, 240)));
    }

    void visibleTilesCoverTheView()
    {
        MapViewport v(QSizeF(320, 480), {28.4312, -81.3081}, 14);
        const QList<ViewTile> tiles = v.visibleTiles();
        QRectF covered;
        for (const ViewTile& t : tiles) {
            QCOMPARE(t.rect.size(), QSizeF(256, 256));
            // united() grows to the rectangle enclosing all tiles so far, which must in the end
            // contain the whole view.
            covered = covered.united(t.rect);
        }
        QVERIFY(covered.contains(QRectF(0, 0, 320, 480)));
        // 320 x 480 spans two or three tiles each way.
        QVERIFY(tiles.size() >= 4 && tiles.size() <= 9);
        // The argument widens the area by a margin of tiles around the view.
        QVERIFY(v.visibleTiles(1).size() > tiles.size());
        // At a fractional zoom the nearest level is drawn, scaled.
        v.setZoom(13.6);
        QCOMPARE(v.tileZoom(), 14);
        // Level 14 drawn at zoom 13.6 shrinks by 2^-0.4, so a 256 px tile is about 194 px wide.
        QVERIFY(near(v.visibleTiles().first().rect.width(), 256 * std::exp2(-0.4), 1e-9));
        // Rows beyond the poles are never asked for.
        MapViewport top(QSizeF(256, 256), {85, 0}, 2);
        // With a margin of 2 this view reaches above row 0 and past the last column. Since
        // isValid() checks both axes, columns must be brought back into 0 to 3 or left out too.
        for (const ViewTile& t : top.visibleTiles(2))
            QVERIFY(t.id.isValid());
    }

    void lowestZoomKeepsViewNarrowerThanHalfTheWorld_data()
    {
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("lowest");
        QTest::newRow("phone 320x480") << QSizeF(320, 480) << 1.0 << 2.0;
        // Half the world must be strictly wider than the longer side. At zoom 2 half of 1024 is
        // exactly 512, which is not enough, so the lowest zoom is 3.
        QTest::newRow("512 wide exactly") << QSizeF(512, 100) << 1.0 << 3.0;
        QTest::newRow("tablet 768x1024") << QSizeF(768, 1024) << 1.0 << 4.0;
        // A ratio of 2 doubles the world's size in pixels: at zoom 2 half of 2048 is 1024, more
        // than 960.
        QTest::newRow("dense phone 640x960") << QSizeF(640, 960) << 2.0 << 2.0;
        QTest::newRow("tiny") << QSizeF(100, 100) << 1.0 << 0.0;
    }
    void lowestZoomKeepsViewNarrowerThanHalfTheWorld()
    {
        QFETCH(QSizeF, size);
        QFETCH(double, ratio);
        QFETCH(double, lowest);
        // The viewport is asked for zoom 0 and has to raise it to the minimum by itself.
        MapViewport v(size, {0, 0}, 0, ratio);
        QCOMPARE(v.minimumZoom(), lowest);
        QCOMPARE(v.zoom(), lowest);
        QVERIFY(std::max(size.width(), size.height()) < v.worldSize() / 2 || lowest == 0);
        QVERIFY(v.bounds().longitudeSpan() < 180);
        // Growing the view raises the zoom with it.
        v.setSize(size * 4);
        // Each level doubles the world, so a view four times as large needs at least two levels
        // more: 1280x1920 needs zoom 4 where 320x480 needed 2.
        QVERIFY(v.zoom() >= lowest + 2);
    }

    void latitudeStaysInsideTheWorld()
    {
        MapViewport v(QSizeF(320, 480), {0, 0}, 2);
        // The world is only 1024 px high at zoom 2, so this pan runs far past the pole. The centre
        // has to stop where the view's edge, not the centre itself, reaches the limit.
        v.panBy({0, -100000});
        QVERIFY(near(v.bounds().north, Mercator::MAX_LATITUDE, 1e-6));
        v.panBy({0, 200000});
        QVERIFY(near(v.bounds().south, -Mercator::MAX_LATITUDE, 1e-6));
        // Longitude wraps round for ever.
        v.setZoom(4);
        v.setCenter({0, 170});
        // The world is 4096 px wide at zoom 4, so 20 degrees are about 228 px, and 170 + 20 = 190
        // wraps to -170.
        v.panBy({4096 * 20 / 360.0, 0}); // 20 degrees east at zoom 4
        QVERIFY(near(v.center().longitude, -170, 1e-6));
    }

    void zoomAroundKeepsThePointUnderTheFinger()
    {
        MapViewport v(QSizeF(320, 480), {28.4312, -81.3081}, 12);
        const QPointF finger(50, 400);
        // Read before zooming, because zoomAround moves the centre to hold this point in place and
        // toGeo would then use the new position.
        const GeoPoint under = v.toGeo(finger);
        v.zoomAround(finger, 13.5);
        QCOMPARE(v.zoom(), 13.5);
        const QPointF again = v.toScreen(under);
        QVERIFY(near(again.x(), finger.x(), 1e-6) && near(again.y(), finger.y(), 1e-6));
        v.zoomAround(finger, 40);
        QCOMPARE(v.zoom(), v.maximumZoom());
    }

    void fitBoundsShowsTheWholeRectangle_data()
    {
        QTest::addColumn<GeoBounds>("bounds");
        QTest::addColumn<double>("padding");
        QTest::newRow("orlando") << GeoBounds{28.55, -81.50, 28.40, -81.29} << 20.0;
        QTest::newRow("tall") << GeoBounds{45, -100, 25, -99} << 0.0;
        // 15 degrees wide across the meridian, from 175 to 190; measured the other way it would be
        // 345.
        QTest::newRow("over the antimeridian") << GeoBounds{-10, 175, -20, -170} << 10.0;
    }
    void fitBoundsShowsTheWholeRectangle()
    {
        QFETCH(GeoBounds, bounds);
        QFETCH(double, padding);
        MapViewport v(QSizeF(320, 480), {0, 0}, 3);
        v.fitBounds(bounds, padding);
        // fitBounds settles on a whole zoom level, so tiles are drawn at their own size.
        QCOMPARE(v.zoom(), std::floor(v.zoom()));
        const QPointF ul = v.toScreen(bounds.upperLeft());
        const QPointF lr = v.toScreen(bounds.lowerRight());
        QVERIFY2(ul.x() >= padding - 1e-6 && ul.y() >= padding - 1e-6, qPrintable(QStringLiteral("%1 %2").arg(ul.x()).arg(ul.y())));
        QVERIFY2(lr.x() <= 320 - padding + 1e-6 && lr.y() <= 480 - padding + 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(lr.x()).arg(lr.y())));
        // One level more would not fit.
        MapViewport closer = v;
        // Only the zoom changes on the copy. The distances between corners below don't depend on
        // the centre, so it needs no new fit.
        closer.setZoom(v.zoom() + 1);
        const double w = closer.toScreen(bounds.lowerRight()).x() - closer.toScreen(bounds.upperLeft()).x();
        const double h = closer.toScreen(bounds.lowerRight()).y() - closer.toScreen(bounds.upperLeft()).y();
        // One side overflowing is enough, since the tighter side limits the fit. The "tall" row is
        // about 281 px high at zoom 4 but 561 px at zoom 5, while its width stays tiny.
        QVERIFY(w > 320 - 2 * padding || h > 480 - 2 * padding);
        // A single point: its centre at the highest zoom allowed.
        MapViewport point(QSizeF(320, 480), {0, 0}, 3);
        // A rectangle without size fits at every zoom, so the third argument, the highest zoom
        // allowed, decides.
        point.fitBounds(GeoBounds{28.5, -81.4, 28.5, -81.4}, 0, 16);
        QCOMPARE(point.zoom(), 16.0);
        QVERIFY(near(point.center().latitude, 28.5) && near(point.center().longitude, -81.4));
    }

    void boundsOfPoints()
    {
        // The default-built point at the end must leave no trace: all four edges come from the
        // other three points.
        GeoBounds b = boundsOf({{28.4, -81.3}, {28.6, -81.5}, {28.5, -81.1}, GeoPoint()});
        QCOMPARE(b.north, 28.6);
        QCOMPARE(b.south, 28.4);
        QCOMPARE(b.west, -81.5);
        QCOMPARE(b.east, -81.1);
        // Points on both sides of the 180th meridian: the narrow rectangle across it.
        b = boundsOf({{-17, 178}, {-18, -179}, {-16, 179.5}});
        // Plain smallest and largest longitudes would give -179 to 179.5, a rectangle 358.5
        // degrees wide instead of 3.
        QCOMPARE(b.west, 178.0);
        QCOMPARE(b.east, -179.0);
        QVERIFY(b.crossesAntimeridian());
        QVERIFY(near(b.longitudeSpan(), 3));
        QVERIFY(!boundsOf({}).isValid());
    }

    void markerImageAndHitRectangles()
    {
        // A 20 x 30 pin standing on its lower middle at (100, 200).
        const QRectF image = MarkerGeometry::imageRect({100, 200}, {20, 30}, {0.5, 1.0});
        // The anchor is a fraction of the image size: left is 100 - 0.5 * 20 = 90 and top is 200 -
        // 1.0 * 30 = 170.
        QCOMPARE(image, QRectF(90, 170, 20, 30));
        // Each side shorter than 40 grows to 40 around the image's centre (100, 185). So a tap at
        // x = 82 hits although the picture starts at 90.
        const QRectF hit = MarkerGeometry::hitRect(image, 40);
        QCOMPARE(hit, QRectF(80, 165, 40, 40));
        QVERIFY(hit.contains(QPointF(82, 200)));
        QVERIFY(!hit.contains(QPointF(78, 200)));
        // A large picture keeps its own size.
        QCOMPARE(MarkerGeometry::hitRect(QRectF(0, 0, 60, 50), 40), QRectF(0, 0, 60, 50));
        // A centred dot.
        QCOMPARE(MarkerGeometry::imageRect({10, 10}, {16, 16}, {0.5, 0.5}), QRectF(2, 2, 16, 16));
    }

    void rolloverSitsAboveTheMarkerInsideTheView()
    {
        const MapRollover::Layout mid = MapRollover::layoutFor(QStringLiteral("ORLANDO AIRPORT"), 13, false, {160, 200}, 320);
        QCOMPARE(mid.rect.bottom(), 200.0);
        // The tolerance of one pixel leaves room for rounding the bubble's position and width.
        QVERIFY(near(mid.rect.center().x(), 160, 1));
        QVERIFY(near(mid.tailX, mid.rect.width() / 2, 1));
        // Near the left edge the bubble stays inside, the tail still points at the marker.
        const MapRollover::Layout left = MapRollover::layoutFor(QStringLiteral("ORLANDO AIRPORT"), 13, false, {10, 200}, 320);
        QVERIFY(left.rect.left() >= 0);
        // tailX counts from the bubble's left edge, so adding the two gives the tail's place in
        // the view. It must stay near the marker at x = 10 and not in the bubble's middle.
        QVERIFY(left.rect.left() + left.tailX < 40);
        // A bigger text makes a bigger bubble; a long title is cut to the view.
        const MapRollover::Layout big = MapRollover::layoutFor(QStringLiteral("ORLANDO AIRPORT"), 26, true, {160, 200}, 320);
        QVERIFY(big.rect.height() > mid.rect.height());
        const MapRollover::Layout longTitle = MapRollover::layoutFor(QString(200, QLatin1Char('W')), 13, false, {160, 200}, 320);
        QVERIFY(longTitle.rect.width() <= 320);
        // A shortened title ends with the single ellipsis character, not with three dots.
        QVERIFY(longTitle.text.endsWith(QChar(0x2026)));
    }

    void tileAddressCarriesTheKeyExactly()
    {
        // The key already holds percent escapes, so it must go into the address untouched;
        // encoding it again would turn %2B into %252B, and decoding it would change the bytes as
        // well.
        const QString key = QStringLiteral("Ab%2BcD%2F9%3D-_.~x");
        const TileSource source(QStringLiteral("https://tiles.test/{type}/{z}/{x}/{y}.png?key={key}"), key);
        const QUrl url = source.url({14, 4491, 6841});
        // toEncoded() is compared because it gives the bytes that are sent, while a display form
        // of the address could hide a changed escape.
        QCOMPARE(url.toEncoded(), QByteArray("https://tiles.test/map/14/4491/6841.png?key=Ab%2BcD%2F9%3D-_.~x"));
        QVERIFY(!source.url({3, 8, 0}).isValid());
        // The cache name depends on the template, not on the key.
        const TileSource other(QStringLiteral("https://tiles.test/{type}/{z}/{x}/{y}.png?key={key}"), QStringLiteral("k2"));
        // Two sources that differ only in their key share one cache name, so tiles stored under
        // one key can be found again under another.
        QCOMPARE(source.cacheName(), other.cacheName());
        QVERIFY(!source.cacheName().contains(QLatin1String("Ab")));
        // The template has no {x} and {y}, so it would give the same address for every tile of a
        // level.
        QVERIFY(!TileSource(QStringLiteral("https://tiles.test/{z}.png"), key).isValid());
        // All placeholders are present and 1/0/0 is a real tile, so the scheme alone must make the
        // address invalid.
        QVERIFY(!TileSource(QStringLiteral("javascript:{z}{x}{y}"), key).url({1, 0, 0}).isValid());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it;
// without it the program would not link.
QTEST_MAIN(TestMapGeometry)
#include "tst_mapgeometry.moc"
