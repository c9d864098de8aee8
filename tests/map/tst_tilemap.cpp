/*
 * Drives the map item in a real window with synthetic mouse and touch input, and checks signals,
 * projected positions and the pixels of grabbed frames. Tiles come from a sandbox service shared
 * by the class, through a loader that a test hands to its map. In the default window of 320 by 480
 * px the airport is the centre and so lies at (160, 240), the point from which the pixel positions
 * in the tests are reckoned. The map reports moves and zooms from the event loop, so set-up events
 * must be flushed before spies are attached. Loaders and windows are locals whose order of
 * declaration matters: the loader comes first and so outlives the map that uses it.
 */
#include "PlatformValues.h"
#include "SandboxProcess.h"
#include "TestEnvironment.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/MapRollover.h"
#include "platform/tilemap/MapRouteLine.h"
#include "platform/tilemap/TileLoader.h"
#include "platform/tilemap/TileMapItem.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPointingDevice>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// At zoom 14 this lies in column 4491, row 6841, about 0.58 of the tile's width from its left edge
// and 0.45 of its height from the top.
const GeoPoint kAirport{28.4312, -81.3081};

// An opaque single colour, so that a pixel drawn from it can be compared exactly.
QImage solid(const QColor& colour, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Each of the three channels has to be within the tolerance by itself; alpha is ignored. With a
// tolerance of 10, 0xe8 and 0xee match, being 6 apart.
bool similar(const QColor& a, const QColor& b, int tolerance = 24)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

QString describe(const QColor& c) { return c.name(); }

// A window holding one map that fills it.
struct MapWindow {
    // Declared before the map pointer and destroyed after the destructor's body has run, so the
    // map is deleted while its window still exists.
    QQuickWindow window;
    TileMapItem* map = nullptr;

    // The loader is not owned and must outlive this object. A test therefore creates it before the
    // window, since locals are destroyed in reverse order.
    explicit MapWindow(TileLoader* loader, const QSize& size = {320, 480})
    {
        window.resize(size);
        window.setColor(Qt::white);
        map = new TileMapItem(window.contentItem());
        map->setTileLoader(loader);
        map->setSize(size);
        map->setZoom(14);
        map->setCenter(kAirport);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Setting zoom and centre raises events later; this delivers those already queued.
        QCoreApplication::processEvents();
    }
    // The map is a child of the window's content item. Deleting it here takes it out of the scene
    // before the window is torn down.
    ~MapWindow() { delete map; }

    QImage grab()
    {
        // Requests a repaint first, so that the grabbed frame shows the current state of the map
        // and its markers.
        map->update();
        return window.grabWindow();
    }
    void click(const QPointF& at) { QTest::mouseClick(&window, Qt::LeftButton, {}, at.toPoint()); }
    // Moves in equal steps with a pause before each, so steps and stepMs set the speed, on which
    // the glide after the release depends. From x = 288 to 32 in 8 steps is 32 px every stepMs.
    void drag(const QPointF& from, const QPointF& to, int steps, int stepMs)
    {
        QTest::mousePress(&window, Qt::LeftButton, {}, from.toPoint());
        // Counts from 1 to steps, so the last move lands exactly on the end point and the release
        // adds no distance.
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(&window, (from + (to - from) * i / double(steps)).toPoint(), stepMs);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, to.toPoint(), stepMs);
    }
};

} // namespace

class TestTileMap : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    QTemporaryDir m_data;

    // A loader of its own per test, so that each starts without tiles in memory.
    std::unique_ptr<TileLoader> loader() { return loader(m_sandbox->mapKey()); }
    static std::unique_ptr<TileLoader> loader(const QString& key)
    {
        // Made directly and not through TileLoader::shared(), which would hand the same loader,
        // with its tiles, to the next test.
        return std::make_unique<TileLoader>(TileSource::fromSettings(key));
    }

private slots:
    void initTestCase()
    {
        // A global value, fixed before the first map is created so that sizes and positions do not
        // follow the machine's screen.
        DPIUtil::dpi = 160;
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), qPrintable(m_sandbox->errorString()));
    }
    void init()
    {
        PlatformValues::forSandbox(*m_sandbox, m_data.path()).apply();
    }

    void createdWithKeyZoomTypeAndHighestZoom()
    {
        // This map has no window; configuration, zoom limits and bounds have to work without one.
        TileMapItem map;
        const QString key = m_sandbox->mapKey();
        map.configure(key, 14, QStringLiteral("map"), 25);
        QCOMPARE(map.key(), key);
        QCOMPARE(map.mapType(), QStringLiteral("map"));
        QCOMPARE(map.zoom(), 14.0);
        // 25 is beyond the map's own highest level.
        QCOMPARE(map.maximumZoom(), TileMapItem::OWN_MAXIMUM_ZOOM);
        QCOMPARE(map.center().latitude, TileMapItem::DEFAULT_CENTER.latitude);
        QVERIFY(std::abs(map.center().longitude - TileMapItem::DEFAULT_CENTER.longitude) < 1e-9);
        QVERIFY(map.tileLoader());
        // A map that is configured and not handed a loader uses the shared one for its key.
        QCOMPARE(map.tileLoader(), TileLoader::shared(TileSource::fromSettings(key)));
        map.setSize({320, 480});
        map.setZoom(0);
        // At zoom 2 the world is 1024 px wide, so 320 px span 112.5 degrees. At zoom 1 it would be
        // 512 px and the view would span 225 degrees, more than the 180 allowed below.
        QCOMPARE(map.zoom(), 2.0);
        QVERIFY(map.bounds().longitudeSpan() < 180);
    }

    void tilesOfTheViewAreDrawn()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QSignalSpy viewable(w.map, &TileMapItem::viewableTilesLoaded);
        QSignalSpy all(w.map, &TileMapItem::allTilesLoaded);
        QVERIFY(viewable.wait(TestSupport::replyLimitMs()));
        QTRY_COMPARE_WITH_TIMEOUT(all.count(), 1, TestSupport::replyLimitMs());
        // One draw for each visible tile: none is missing and none is drawn twice.
        QCOMPARE(w.map->tileDraws().size(), w.map->viewport().visibleTiles().size());
        const QImage shot = w.grab();
        // The sandbox's pale tiles, not the neutral background.
        const QColor c = shot.pixelColor(100, 300);
        QVERIFY2(similar(c, QColor(0xe8, 0xea, 0xe0), 10) || similar(c, QColor(0xee, 0xef, 0xe7), 10)
                     || similar(c, QColor(0xd8, 0xdb, 0xcf), 10),
                 qPrintable(describe(c)));
        // A narrow tolerance, because the background only has to differ from the tile, however
        // slightly.
        QVERIFY(!similar(c, w.map->backgroundColor(), 2));
        // The result of save() is not checked, so a missing folder costs the picture but does not
        // fail the test.
        shot.save(QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).filePath(QStringLiteral("screenshots/tilemap_tiles.png")));
    }

    void missingTilesShowTheNeutralBackground()
    {
        auto tiles = loader(QStringLiteral("a-key-the-service-refuses"));
        MapWindow w(tiles.get());
        QSignalSpy viewable(w.map, &TileMapItem::viewableTilesLoaded);
        // The signal also comes when the tiles failed: a refused tile counts as settled, otherwise
        // whoever waits for the view would wait for ever.
        QVERIFY(viewable.wait(TestSupport::replyLimitMs()));
        QVERIFY(w.map->tileDraws().isEmpty());
        const QImage shot = w.grab();
        QVERIFY2(similar(shot.pixelColor(100, 300), w.map->backgroundColor(), 2), qPrintable(describe(shot.pixelColor(100, 300))));
    }

    // While a tile loads, the part of a coarser tile in memory stands in.
    void coarserTileStandsIn()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QSignalSpy all(w.map, &TileMapItem::allTilesLoaded);
        QVERIFY(all.wait(TestSupport::replyLimitMs()));
        tiles->want(this, {});
        // The event loop does not run between this call and tileDraws(), so no tile of zoom 15 can
        // have arrived yet.
        w.map->setZoom(15);
        const QList<TileMapItem::TileDraw> draws = w.map->tileDraws();
        QVERIFY(!draws.isEmpty());
        for (const TileMapItem::TileDraw& d : draws) {
            QCOMPARE(d.tile.zoom, 15);
            // A tile of zoom 14 covers two by two tiles of zoom 15, so each takes a quarter of its
            // picture: 256 / 2 = 128 px a side.
            QCOMPARE(d.source.size(), QSizeF(128, 128));
        }
    }

    void markerIsDrawnAtItsProjectedPixel()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        MapMarker marker(kAirport, QString());
        marker.setImage(solid(Qt::red, {12, 12}));
        // Anchored in its middle, the 12 px picture reaches 6 px to each side of the position, so
        // the pixel 10 px to the right is outside it.
        marker.setAnchor({0.5, 0.5});
        w.map->addMarker(&marker);
        QCOMPARE(w.map->toScreen(kAirport), QPointF(160, 240));
        QImage shot = w.grab();
        QCOMPARE(shot.pixelColor(160, 240), QColor(Qt::red));
        QVERIFY(shot.pixelColor(160 + 10, 240) != QColor(Qt::red));

        // Pan 50 px east: the marker is drawn 50 px further left.
        w.map->panBy({50, 0});
        w.map->endPan();
        const QPointF moved = w.map->toScreen(kAirport);
        QVERIFY(std::abs(moved.x() - 110) < 1e-6 && std::abs(moved.y() - 240) < 1e-6);
        shot = w.grab();
        QCOMPARE(shot.pixelColor(110, 240), QColor(Qt::red));
        QVERIFY(shot.pixelColor(160, 240) != QColor(Qt::red));
        QCOMPARE(w.map->markerDraws().size(), 1);

        // A marker added later on the same spot is drawn on top, unless the first is raised.
        MapMarker above(w.map->toGeo({110, 240}), QString());
        above.setImage(solid(Qt::green, {12, 12}));
        above.setAnchor({0.5, 0.5});
        w.map->addMarker(&above);
        QCOMPARE(w.grab().pixelColor(110, 240), QColor(Qt::green));
        // Hit testing follows the drawing order: the marker that is seen on top is the one that
        // gets the tap.
        QCOMPARE(w.map->markerAt({110, 240}), &above);
        marker.setZ(1);
        QCOMPARE(w.grab().pixelColor(110, 240), QColor(Qt::red));
        QCOMPARE(w.map->markerAt({110, 240}), &marker);
        w.map->removeMarker(&above);

        // Out of view: not drawn at all.
        w.map->panBy({1000, 0});
        QVERIFY(w.map->markerDraws().isEmpty());
    }

    // A map below an action bar: what is added after the first frame is drawn where it
    // belongs, not as if the map stood at the window's corner.
    void markersAddedLaterInAnOffsetContainer()
    {
        auto tiles = loader();
        QQuickWindow window;
        window.resize(320, 480);
        auto* holder = new QQuickItem(window.contentItem());
        // The holder starts at y = 48 and is 432 px high, so it ends at the window's lower edge,
        // 480.
        holder->setY(48);
        holder->setSize({320, 432});
        auto* map = new TileMapItem(holder);
        map->setTileLoader(tiles.get());
        map->setSize({320, 432});
        map->setZoom(14);
        map->setCenter(kAirport);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MapMarker first(kAirport, QString());
        first.setImage(solid(Qt::blue, {10, 10}));
        first.setAnchor({0.5, 0.5});
        map->addMarker(&first);
        // Draws a first frame, so that the second marker is added to a scene that already exists.
        window.grabWindow();
        // About 48 px right of the airport and 24 px above it, so the two squares of 10 px do not
        // overlap.
        MapMarker later({28.4330, -81.3040}, QString());
        later.setImage(solid(Qt::red, {10, 10}));
        later.setAnchor({0.5, 0.5});
        map->addMarker(&later);
        const QImage shot = window.grabWindow();
        // In the map the airport is at (160, 216); mapToScene adds the holder's offset, which
        // gives (160, 264) in the window.
        QCOMPARE(shot.pixelColor(map->mapToScene(map->toScreen(kAirport)).toPoint()), QColor(Qt::blue));
        QCOMPARE(shot.pixelColor(map->mapToScene(map->toScreen(later.position())).toPoint()), QColor(Qt::red));
        delete map;
    }

    void tapOnMarkerOpensItsRolloverAndTapOnRolloverIsReported()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        MapMarker pin(kAirport, QString());
        pin.setImage(solid(Qt::blue, {20, 30}));
        pin.setRolloverTitle(QStringLiteral("ORLANDO AIRPORT"));
        pin.setRolloverTextSize(18);
        // Its foot is about 94 px right of the airport and 117 px above it, clear of the first
        // pin.
        MapMarker other({28.44, -81.30}, QString());
        other.setImage(solid(Qt::green, {20, 30}));
        other.setRolloverTitle(QStringLiteral("OTHER"));
        // Open until tapped away, however slow the machine (rolloverTimesOut has the time-out).
        pin.setRolloverTimeout(0);
        other.setRolloverTimeout(0);
        w.map->addMarker(&pin);
        w.map->addMarker(&other);
        QSignalSpy opened(&pin, &MapMarker::rolloverOpened);
        QSignalSpy tapped(w.map->rollover(), &MapRollover::tapped);
        QVERIFY(!pin.hasShownRollover());

        // The pin stands on its lower middle: a tap on its picture hits it.
        QCOMPARE(w.map->markerAt({160, 225}), &pin);
        QCOMPARE(w.map->markerAt({160, 300}), nullptr);
        w.click({160, 225});
        QCOMPARE(opened.count(), 1);
        QCOMPARE(opened.first().first().value<MapMarker*>(), &pin);
        QVERIFY(w.map->rollover()->isOpen());
        QCOMPARE(w.map->rollover()->marker(), &pin);
        QCOMPARE(w.map->rollover()->title(), QStringLiteral("ORLANDO AIRPORT"));
        QCOMPARE(w.map->rollover()->textSize(), 18);
        QVERIFY(pin.hasShownRollover());
        // The window sits above the pin.
        const QRectF bubble(w.map->rollover()->position(), w.map->rollover()->size());
        // The pin's upper edge is at 240 - 30 = 210; one pixel is left for rounding.
        QVERIFY(bubble.bottom() <= 240 - 30 + 1);
        QVERIFY(bubble.left() < 160 && bubble.right() > 160);
        w.grab().save(QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).filePath(QStringLiteral("screenshots/tilemap_rollover.png")));

        w.click(bubble.center());
        QCOMPARE(tapped.count(), 1);
        QCOMPARE(tapped.first().first().value<MapMarker*>(), &pin);

        // Another marker without a size of its own keeps the last size.
        w.click(w.map->toScreen(other.position()) - QPointF(0, 15));
        QCOMPARE(w.map->rollover()->marker(), &other);
        QCOMPARE(w.map->rollover()->textSize(), 18);
        // A tap on the bare map closes it.
        w.click({40, 440});
        QVERIFY(!w.map->rollover()->isOpen());
        QCOMPARE(w.map->rollover()->marker(), nullptr);

        // Removing the marker it shows closes the window; a destroyed marker leaves the map.
        w.map->openRollover(&other);
        QVERIFY(w.map->rollover()->isOpen());
        w.map->removeMarker(&other);
        QVERIFY(!w.map->rollover()->isOpen());
        {
            // The map does not own its markers. One that is destroyed takes itself off the map, so
            // a marker on the stack leaves no dangling pointer behind.
            MapMarker brief(kAirport, QString());
            w.map->addMarker(&brief);
            QCOMPARE(w.map->markerCount(), 2);
        }
        QCOMPARE(w.map->markerCount(), 1);
    }

    void rolloverTimesOut()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        MapMarker pin(kAirport, QString());
        pin.setImage(solid(Qt::blue, {20, 30}));
        pin.setRolloverTitle(QStringLiteral("ORLANDO AIRPORT"));
        QCOMPARE(pin.rolloverTimeout(), 3000);
        w.map->addMarker(&pin);
        // A slow machine only closes it later; never sooner than its time (less the 5% by
        // which a coarse timer may fire early).
        auto notSooner = [](const QElapsedTimer& since, int timeoutMs) {
            return since.elapsed() >= timeoutMs * 95 / 100;
        };

        // The default: 3 seconds after the touch has left the marker.
        std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
        QElapsedTimer sinceTouch;
        // Started before the press, so the measured time includes the whole time-out and a slow
        // delivery can only lengthen it. For 3000 ms at least 2850 must have passed.
        sinceTouch.start();
        QTest::touchEvent(&w.window, finger.get()).press(0, {160, 225});
        QTest::touchEvent(&w.window, finger.get()).release(0, {160, 225});
        QVERIFY(w.map->rollover()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!w.map->rollover()->isOpen(), TestSupport::replyLimitMs());
        QVERIFY2(notSooner(sinceTouch, 3000), qPrintable(QString::number(sinceTouch.elapsed())));

        // A pointer resting on the rollover keeps it open past its time; leaving it starts the
        // time again.
        const int timeout = 1000 * TestSupport::timeScale();
        pin.setRolloverTimeout(timeout);
        w.click({160, 225});
        QVERIFY(w.map->rollover()->isOpen());
        const QRectF bubble(w.map->rollover()->position(), w.map->rollover()->size());
        QTest::mouseMove(&w.window, bubble.center().toPoint());
        // Half as long again as the time-out: without the resting pointer the rollover would have
        // closed by now.
        QTest::qWait(timeout * 3 / 2);
        QVERIFY(w.map->rollover()->isOpen());
        QElapsedTimer sinceLeft;
        // Started before the pointer leaves, for the same reason as the timer for the touch.
        sinceLeft.start();
        QTest::mouseMove(&w.window, QPoint(40, 440));
        QVERIFY(w.map->rollover()->isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!w.map->rollover()->isOpen(), TestSupport::replyLimitMs());
        QVERIFY2(notSooner(sinceLeft, timeout), qPrintable(QString::number(sinceLeft.elapsed())));

        // A time-out of 0 keeps it open.
        pin.setRolloverTimeout(0);
        w.map->openRollover(&pin);
        QTest::qWait(400);
        QVERIFY(w.map->rollover()->isOpen());
    }

    void dragPansTheMapAndRaisesMoveEvents()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        // Without animation the map does not glide on after the release, so the move ends with the
        // drag and its distance is exact.
        w.map->setAnimated(false);
        // Delivers the events of the set-up before the spies exist; otherwise they would be
        // counted as part of the drag.
        QCoreApplication::processEvents();
        QSignalSpy started(w.map, &TileMapItem::moveStarted);
        QSignalSpy moved(w.map, &TileMapItem::moved);
        QSignalSpy ended(w.map, &TileMapItem::moveEnded);
        const TileId before = w.map->centerTile();
        QCOMPARE(before, (TileId{14, 4491, 6841}));
        // Dragging the map 256 px to the left shows the next tile to the east.
        w.drag({288, 240}, {32, 240}, 8, 20);
        QCOMPARE(started.count(), 1);
        // One fewer than the 8 steps, so a step that raises no event of its own is tolerated.
        QVERIFY(moved.count() >= 7);
        QCOMPARE(ended.count(), 1);
        QCOMPARE(w.map->centerTile(), (TileId{14, 4492, 6841}));
        // The position that was under the finger is under it again.
        QVERIFY(std::abs(w.map->toScreen(kAirport).x() - (160 - 256)) < 1.5);
    }

    void quickReleaseGlidesOn()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QCoreApplication::processEvents();
        QSignalSpy ended(w.map, &TileMapItem::moveEnded);
        QSignalSpy started(w.map, &TileMapItem::moveStarted);
        // 160 px in 4 steps of 10 ms, fast enough to glide, with animation left on.
        w.drag({250, 240}, {90, 240}, 4, 10);
        const double afterDrag = w.map->toScreen(kAirport).x();
        // The release alone does not end the move: the glide belongs to it, so there is one start
        // and one end for both.
        QCOMPARE(ended.count(), 0);
        QVERIFY(ended.wait(TestSupport::replyLimitMs()));
        QCOMPARE(started.count(), 1);
        // The map has to travel at least 20 px further in the direction of the drag.
        QVERIFY2(w.map->toScreen(kAirport).x() < afterDrag - 20, qPrintable(QString::number(afterDrag)));
    }

    void callsRaiseTheirEventsAfterReturning()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QCoreApplication::processEvents();
        QSignalSpy started(w.map, &TileMapItem::moveStarted);
        QSignalSpy moved(w.map, &TileMapItem::moved);
        QSignalSpy ended(w.map, &TileMapItem::moveEnded);
        QSignalSpy zoomEnded(w.map, &TileMapItem::zoomEnded);

        // The centre changes at once, while started, moved and ended follow from the event loop. A
        // caller can thus finish its own work before any handler runs.
        w.map->setCenter({28.5, -81.4});
        QCOMPARE(moved.count(), 0);
        QCOMPARE(w.map->center().latitude, 28.5);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, TestSupport::replyLimitMs());
        QCOMPARE(started.count(), 1);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(zoomEnded.count(), 0);

        w.map->setZoom(12);
        QTRY_COMPARE_WITH_TIMEOUT(zoomEnded.count(), 1, TestSupport::replyLimitMs());

        // A near position glides there; a far one is reached at once.
        moved.clear();
        ended.clear();
        // At zoom 12 a hundredth of a degree is about 30 px, which is near enough to glide. More
        // than one moved signal shows the steps in between.
        w.map->panTo({28.51, -81.41});
        QCOMPARE(moved.count(), 0);
        QVERIFY(ended.wait(TestSupport::replyLimitMs()));
        QVERIFY(moved.count() > 1);
        QVERIFY(std::abs(w.map->center().latitude - 28.51) < 1e-9);
        moved.clear();
        ended.clear();
        // Across an ocean there is no glide: the centre is there when the call returns, and a
        // single moved signal follows.
        w.map->panTo({51.5, -0.12});
        QCOMPARE(w.map->center().latitude, 51.5);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, TestSupport::replyLimitMs());
        QCOMPARE(moved.count(), 1);
    }

    void doubleTapZoomsInAtThePoint()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QCoreApplication::processEvents();
        QSignalSpy zoomStarted(w.map, &TileMapItem::zoomStarted);
        QSignalSpy zoomEnded(w.map, &TileMapItem::zoomEnded);
        const QPointF at(100, 150);
        // Taken before the taps, as it is the position that has to stay under the finger.
        const GeoPoint under = w.map->toGeo(at);
        QTest::mouseClick(&w.window, Qt::LeftButton, {}, at.toPoint());
        QTest::mouseDClick(&w.window, Qt::LeftButton, {}, at.toPoint(), 50);
        QVERIFY(zoomEnded.wait(TestSupport::replyLimitMs()));
        QCOMPARE(zoomStarted.count(), 1);
        QCOMPARE(w.map->zoom(), 15.0);
        // Zooming about the map's centre would double the distance from it, from (-60, -90) to
        // (-120, -180), and put the position at (40, 60).
        const QPointF again = w.map->toScreen(under);
        QVERIFY(std::abs(again.x() - at.x()) < 1 && std::abs(again.y() - at.y()) < 1);
    }

    void pinchZoomsAndSnapsToAWholeLevel()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QCoreApplication::processEvents();
        std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QSignalSpy zoomStarted(w.map, &TileMapItem::zoomStarted);
        QSignalSpy zoomEnded(w.map, &TileMapItem::zoomEnded);
        QSignalSpy moveEnded(w.map, &TileMapItem::moveEnded);
        // The fingers start 60 px apart with their middle on the airport, which is also the centre
        // of the map.
        QTest::touchEvent(&w.window, device.get()).press(0, {130, 240}).press(1, {190, 240});
        // Moves are delivered with the next frame.
        QTest::touchEvent(&w.window, device.get()).move(0, {110, 240}).move(1, {210, 240});
        // The first spread only has to start the gesture. Waiting for it here makes sure it is
        // delivered before the next move is sent.
        QTRY_COMPARE_WITH_TIMEOUT(zoomStarted.count(), 1, TestSupport::replyLimitMs());
        // Now 180 px apart, which is compared with the 60 px of the press and not with the 100 px
        // at which the zoom began.
        QTest::touchEvent(&w.window, device.get()).move(0, {70, 240}).move(1, {250, 240});
        // Three times the finger distance: log2(3) = 1.58 levels.
        QTRY_VERIFY2_WITH_TIMEOUT(std::abs(w.map->zoom() - (14 + std::log2(3.0))) < 0.01,
                                  qPrintable(QString::number(w.map->zoom())), TestSupport::replyLimitMs());
        QCOMPARE(zoomStarted.count(), 1);
        QTest::touchEvent(&w.window, device.get()).release(0, {70, 240}).release(1, {250, 240});
        QVERIFY(zoomEnded.wait(TestSupport::replyLimitMs()));
        // On release 15.58 goes to the nearest whole level, 16.
        QCOMPARE(w.map->zoom(), 16.0);
        // A pinch also counts as a move and ends it once, including the snap.
        QCOMPARE(moveEnded.count(), 1);
        // The middle of the fingers stayed where it was.
        QVERIFY(std::abs(w.map->toScreen(kAirport).x() - 160) < 1);
    }

    void draggableMarkerFollowsTheDrag()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        w.map->setAnimated(false);
        QCoreApplication::processEvents();
        DraggableMarker pin(kAirport, QString());
        pin.setImage(solid(Qt::magenta, {20, 30}));
        w.map->addMarker(&pin);
        QSignalSpy startedDrag(&pin, &MapMarker::dragStarted);
        QSignalSpy dragged(&pin, &MapMarker::dragged);
        QSignalSpy endedDrag(&pin, &MapMarker::dragEnded);
        QSignalSpy mapMoved(w.map, &TileMapItem::moved);
        const GeoPoint centre = w.map->center();
        // Grabbed 10 px above its foot, dropped 80 px right and 60 px down.
        w.drag({160, 230}, {240, 290}, 6, 20);
        QCOMPARE(startedDrag.count(), 1);
        QVERIFY(dragged.count() >= 5);
        QCOMPARE(endedDrag.count(), 1);
        // The marker takes the drag for itself, so the map neither moves nor reports a move.
        QCOMPARE(mapMoved.count(), 0);
        QCOMPARE(w.map->center(), centre);
        const QPointF foot = w.map->toScreen(pin.position());
        QVERIFY2(std::abs(foot.x() - 240) < 1.5 && std::abs(foot.y() - 300) < 1.5,
                 qPrintable(QStringLiteral("%1 %2").arg(foot.x()).arg(foot.y())));
    }

    void routeLineIsDrawnAndFitted()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QCoreApplication::processEvents();
        const QList<GeoPoint> path = {{28.4312, -81.3081}, {28.4465, -81.3250}, {28.4450, -81.3850},
                                      {28.4390, -81.4440}, {28.4260, -81.4720}};
        MapRouteLine route(path, QColor(0x00, 0x00, 0xEE));
        w.map->addRouteLine(&route);
        QSignalSpy zoomEnded(w.map, &TileMapItem::zoomEnded);
        // The margin is 20 px on each side, which in this window leaves x from 20 to 300 and y
        // from 20 to 460 for the line.
        w.map->fitToRouteLines(20);
        // Fitting changes zoom and centre; screen positions are read only after it has ended.
        QTRY_COMPARE_WITH_TIMEOUT(zoomEnded.count(), 1, TestSupport::replyLimitMs());
        for (const GeoPoint& p : path) {
            const QPointF s = w.map->toScreen(p);
            QVERIFY(s.x() >= 20 - 1e-6 && s.x() <= 300 + 1e-6 && s.y() >= 20 - 1e-6 && s.y() <= 460 + 1e-6);
        }
        const QImage shot = w.grab();
        // The middle between two projected points lies on the straight segment that joins them,
        // away from the corners of the line.
        const QPointF onLine = (w.map->toScreen(path.at(2)) + w.map->toScreen(path.at(3))) / 2;
        const QColor c = shot.pixelColor(onLine.toPoint());
        // A range and not the exact colour, which leaves room for blending with the tiles below.
        QVERIFY2(c.blue() > 180 && c.red() < 120 && c.green() < 120, qPrintable(describe(c)));
        shot.save(QDir(qEnvironmentVariable("QUORVEL_BUILD_DIR")).filePath(QStringLiteral("screenshots/tilemap_route.png")));

        QSignalSpy cleared(w.map, &TileMapItem::mapCleared);
        w.map->clear();
        QCOMPARE(cleared.count(), 1);
        QVERIFY(w.map->routeLines().isEmpty());
        // Clearing detaches the line but does not destroy it; the test still owns it and can ask
        // it for its map.
        QVERIFY(!route.map());
    }

    void resizeIsReportedAndKeepsTheLowestZoom()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        QSignalSpy resized(w.map, &TileMapItem::mapResized);
        // Allowed at 320 by 480 px, where 2 is the lowest level.
        w.map->setZoom(2);
        w.map->setSize({768, 1024});
        QCOMPARE(resized.count(), 1);
        // A larger view raises the lowest level, and the zoom with it. At zoom 3 the world is 2048
        // px wide and the height of 1024 px would be half of it; at zoom 4 it is 4096 px, so 768
        // px span 67.5 degrees.
        QCOMPARE(w.map->zoom(), 4.0);
        QVERIFY(w.map->bounds().longitudeSpan() < 180);
    }

    void notInteractiveIgnoresTouches()
    {
        auto tiles = loader();
        MapWindow w(tiles.get());
        w.map->setInteractive(false);
        QCoreApplication::processEvents();
        QSignalSpy started(w.map, &TileMapItem::moveStarted);
        const GeoPoint centre = w.map->center();
        // The same path as in quickReleaseGlidesOn, where it does move the map.
        w.drag({250, 240}, {90, 240}, 4, 20);
        QCOMPARE(started.count(), 0);
        QCOMPARE(w.map->center(), centre);
    }
};

QTEST_MAIN(TestTileMap)
#include "tst_tilemap.moc"
