// Map tiles drawn by the sandbox: a plain background, a grid and the tile's coordinates,
// enough to see the map move. The XYZ scheme of the app's tile template: /tiles/<z>/<x>/<y>.png
// with the map key in the query (?key=...), compared byte for byte as it came on the wire.

#include "Routes.h"
#include "SandboxContext.h"

#include <QBuffer>
#include <QFont>
#include <QHash>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QImage>
#include <QPainter>
#include <QTcpSocket>
#include <cmath>
#include <memory>

namespace {

constexpr int kTileSize = 256;
constexpr int kHighestZoom = 22;
double latitudeOf(double y, int zoom)
{
    const double n = M_PI - 2.0 * M_PI * y / double(1 << zoom);
    return 180.0 / M_PI * std::atan(std::sinh(n));
}

double longitudeOf(double x, int zoom) { return x / double(1 << zoom) * 360.0 - 180.0; }

QString degrees(double value, char positive, char negative)
{
    return QStringLiteral("%1\u00b0%2").arg(std::fabs(value), 0, 'f', 4).arg(QLatin1Char(value < 0 ? negative : positive));
}

QImage drawTile(int z, int x, int y)
{
    QImage img(kTileSize, kTileSize, QImage::Format_RGB32);
    // Even and odd tiles differ a little, so that panning shows.
    img.fill(((x + y) % 2) ? QColor(0xee, 0xef, 0xe7) : QColor(0xe8, 0xea, 0xe0));
    QPainter p(&img);
    p.setPen(QPen(QColor(0xd8, 0xdb, 0xcf), 1));
    for (int i = 32; i < kTileSize; i += 32) {
        p.drawLine(i, 0, i, kTileSize);
        p.drawLine(0, i, kTileSize, i);
    }
    p.setPen(QPen(QColor(0xc4, 0xc9, 0xb8), 1));
    p.drawLine(kTileSize / 2, 0, kTileSize / 2, kTileSize);
    p.drawLine(0, kTileSize / 2, kTileSize, kTileSize / 2);
    // The tile's upper and left edges; the neighbours draw the others.
    p.setPen(QPen(QColor(0xa9, 0xb0, 0x9a), 1));
    p.drawLine(0, 0, kTileSize, 0);
    p.drawLine(0, 0, 0, kTileSize);

    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    p.setFont(font);
    p.setPen(QColor(0x8a, 0x90, 0x7c));
    p.drawText(QRect(6, 4, kTileSize - 12, 16), Qt::AlignLeft | Qt::AlignVCenter,
               degrees(latitudeOf(y, z), 'N', 'S') + QStringLiteral("  ") + degrees(longitudeOf(x, z), 'E', 'W'));
    font.setPixelSize(13);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xa0, 0xa6, 0x92));
    p.drawText(QRect(0, kTileSize / 2 + 4, kTileSize, 20), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("%1 / %2 / %3").arg(z).arg(x).arg(y));
    return img;
}

QByteArray png(const QImage& img)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

} // namespace

void registerTileRoutes(QHttpServer& server, SandboxContext& context)
{
    auto cache = std::make_shared<QHash<QString, QByteArray>>();
    server.route(QStringLiteral("/tiles/<arg>/<arg>/<arg>"), QHttpServerRequest::Method::Get,
                 [&context, cache](int z, int x, const QString& file, const QHttpServerRequest& request,
                                   QHttpServerResponder&& responder) {
        const QByteArray target = context.rawTarget(responder.socket(), "/tiles/", request);
        if (SandboxContext::rawQueryValue(target, "key") != SandboxContext::mapKey()) {
            context.log(QStringLiteral("tiles: map key refused"));
            responder.write(QByteArray("map key refused\n"), "text/plain", QHttpServerResponder::StatusCode::Forbidden);
            return;
        }
        bool ok = file.endsWith(QLatin1String(".png"));
        const int y = ok ? file.chopped(4).toInt(&ok) : 0;
        if (!ok || z < 0 || z > kHighestZoom || x < 0 || y < 0 || x >= (1 << z) || y >= (1 << z)) {
            responder.write(QByteArray("no such tile\n"), "text/plain", QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        const QString key = QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
        if (!cache->contains(key)) {
            if (cache->size() > 4000)
                cache->clear();
            cache->insert(key, png(drawTile(z, x, y)));
        }
        responder.write(cache->value(key), {{"Content-Type", "image/png"}, {"Cache-Control", "max-age=86400"}});
    });
}
