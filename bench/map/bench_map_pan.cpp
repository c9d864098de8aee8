// Plain timed program: the frame time of a pan across the tile map, offscreen (software
// drawing, 320 x 480 at 160 dpi), with no markers, with 1,000 markers spread along the pan,
// and with 1,000 markers all inside the view. Each frame moves the map and draws it. Tiles
// come from a disk cache filled beforehand and are in memory before the timing starts.
//   bench_map_pan [frames]
#include "config/Settings.h"
#include "platform/tilemap/MapMarker.h"
#include "platform/tilemap/TileDiskCache.h"
#include "platform/tilemap/TileLoader.h"
#include "platform/tilemap/TileMapItem.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr GeoPoint kStart{28.4312, -81.3081};
constexpr int kZoom = 14;
constexpr int kMarkers = 1000;
// One pan: 20 tiles to the east, then back.
constexpr double kPanPixels = 20 * 256;

void waitFor(const std::function<bool()>& done, int timeoutMs = 20000)
{
    QEventLoop loop;
    QTimer poll;
    QElapsedTimer t;
    t.start();
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || t.elapsed() > timeoutMs)
            loop.quit();
    });
    poll.start(1);
    if (!done())
        loop.exec();
}

QByteArray tilePng(const TileId& t)
{
    QImage img(256, 256, QImage::Format_RGB32);
    img.fill(((t.x + t.y) % 2) ? QColor(0xee, 0xef, 0xe7) : QColor(0xe8, 0xea, 0xe0));
    QPainter p(&img);
    p.setPen(QColor(0xd8, 0xdb, 0xcf));
    for (int i = 32; i < 256; i += 32) {
        p.drawLine(i, 0, i, 256);
        p.drawLine(0, i, 256, i);
    }
    p.drawText(QRect(0, 120, 256, 20), Qt::AlignCenter, QStringLiteral("%1/%2/%3").arg(t.zoom).arg(t.x).arg(t.y));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

QImage pinImage()
{
    QImage img(24, 36, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xd4, 0x20, 0x2c));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.drawPolygon(QPolygonF({QPointF(4, 16), QPointF(12, 35), QPointF(20, 16)}));
    return img;
}

struct Stats {
    double median = 0;
    double p95 = 0;
    double mean = 0;
};

Stats stats(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Stats s;
    if (ms.isEmpty())
        return s;
    s.median = ms.at(ms.size() / 2);
    s.p95 = ms.at(std::min<qsizetype>(ms.size() - 1, qsizetype(ms.size() * 0.95)));
    double sum = 0;
    for (double v : ms)
        sum += v;
    s.mean = sum / ms.size();
    return s;
}

// Pans `frames` steps: `span` pixels east and back, drawing each frame.
QList<double> pan(QQuickWindow& window, TileMapItem* map, int frames, double span)
{
    map->setCenter(kStart);
    QCoreApplication::processEvents();
    window.grabWindow();
    const double step = 2 * span / frames;
    QList<double> ms;
    ms.reserve(frames);
    for (int i = 0; i < frames; ++i) {
        QElapsedTimer t;
        t.start();
        map->panBy({i < frames / 2 ? step : -step, 0});
        window.grabWindow();
        ms.append(double(t.nsecsElapsed()) / 1e6);
    }
    map->endPan();
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    const int frames = argc > 1 ? std::max(20, atoi(argv[1])) : 400;

    QTemporaryDir dir;
    Settings::setValue(QStringLiteral("data_dir"), dir.path());
    // The tiles of the pan at zoom 14, in a disk cache; the network is never reached.
    const TileId first = TileId::containing(kStart, kZoom);
    {
        TileDiskCache cache(dir.filePath(QStringLiteral("tiles")), 200 * 1024 * 1024);
        for (int x = first.x - 3; x <= first.x + 24; ++x)
            for (int y = first.y - 3; y <= first.y + 3; ++y)
                cache.write({kZoom, x, y}, tilePng({kZoom, x, y}));
    }
    TileLoader loader(TileSource(QStringLiteral("https://127.0.0.1:1/{z}/{x}/{y}.png"), QString()));
    loader.setDiskCache(dir.filePath(QStringLiteral("tiles")), 200 * 1024 * 1024);
    loader.setMemoryLimit(1024);

    QQuickWindow window;
    window.resize(320, 480);
    auto* map = new TileMapItem(window.contentItem());
    map->setTileLoader(&loader);
    map->setSize({320, 480});
    map->setZoom(kZoom);
    map->setAnimated(false);
    window.show();

    // Warm-up: every tile of the pan in memory.
    map->setCenter(kStart);
    for (int i = 0; i <= 24; ++i) {
        map->setCenter(map->toGeo({160 + 256.0 * i, 240}));
        QCoreApplication::processEvents();
        waitFor([&] { return loader.pendingCount() == 0; });
    }
    window.grabWindow();

    const QImage pin = pinImage();
    std::vector<std::unique_ptr<MapMarker>> spread;
    std::vector<std::unique_ptr<MapMarker>> inView;
    QRandomGenerator random(7);
    map->setCenter(kStart);
    for (int i = 0; i < kMarkers; ++i) {
        // Along the whole pan: x over the start view and the 20 tiles east of it.
        const QPointF along(random.bounded(320.0 + kPanPixels), random.bounded(480.0));
        spread.push_back(std::make_unique<MapMarker>(map->toGeo(along), QString()));
        spread.back()->setImage(pin);
        // Where the view passes during a pan of half a screen and back.
        const QPointF near(random.bounded(480.0), random.bounded(480.0));
        inView.push_back(std::make_unique<MapMarker>(map->toGeo(near), QString()));
        inView.back()->setImage(pin);
    }

    auto report = [](const char* name, const QList<double>& ms, double base) {
        const Stats s = stats(ms);
        std::printf("%-44s median %6.3f ms  p95 %6.3f ms  mean %6.3f ms  (%.2fx of no markers)\n", name, s.median, s.p95,
                    s.mean, base > 0 ? s.median / base : 1.0);
    };

    const QList<double> none = pan(window, map, frames, kPanPixels);
    const double base = stats(none).median;
    report("pan, no markers", none, base);

    for (auto& m : spread)
        map->addMarker(m.get());
    const QList<double> withSpread = pan(window, map, frames, kPanPixels);
    report("pan, 1,000 markers along the pan", withSpread, base);
    map->removeAllMarkers();

    const QList<double> noneShort = pan(window, map, frames, 160);
    const double shortBase = stats(noneShort).median;
    for (auto& m : inView)
        map->addMarker(m.get());
    const QList<double> dense = pan(window, map, frames, 160);
    report("pan of half a screen, no markers", noneShort, shortBase);
    report("pan of half a screen, 1,000 markers in view", dense, shortBase);
    map->removeAllMarkers();
    std::printf("frames per pan: %d, view 320 x 480, zoom %d, software drawing offscreen\n", frames, kZoom);
    delete map;
    return 0;
}
