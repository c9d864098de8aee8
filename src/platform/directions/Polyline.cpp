/*
 * Turns points into text and back through running differences. Both directions carry the last
 * latitude and longitude as scaled integers, so rounding errors don't add up along the line, and
 * both must use the same precision.
 */
#include "platform/directions/Polyline.h"

#include <cmath>

namespace Polyline {

QString encode(const QList<QPointF>& points, int precision)
{
    QString out;
    const double factor = std::pow(10.0, precision);
    qint64 lastLat = 0, lastLng = 0;
    auto put = [&out](qint64 delta) {
        // The sign moves to the lowest bit: 100 becomes 200 and -100 becomes 199. For 200 the low
        // five bits (8) go out first as 'g', then 6 as 'E'.
        quint64 v = delta < 0 ? ~(quint64(delta) << 1) : quint64(delta) << 1;
        while (v >= 0x20) {
            out += QChar(char16_t((0x20 | (v & 0x1f)) + 63));
            v >>= 5;
        }
        out += QChar(char16_t(v + 63));
    };
    for (const QPointF& p : points) {
        const qint64 lat = std::llround(p.x() * factor);
        const qint64 lng = std::llround(p.y() * factor);
        put(lat - lastLat);
        put(lng - lastLng);
        lastLat = lat;
        lastLng = lng;
    }
    return out;
}

QList<QPointF> decode(const QString& encoded, int precision)
{
    QList<QPointF> points;
    const double factor = std::pow(10.0, precision);
    qint64 lat = 0, lng = 0;
    qsizetype i = 0;
    auto next = [&](qint64* out) {
        quint64 result = 0;
        int shift = 0;
        while (i < encoded.size()) {
            const int b = int(encoded.at(i++).unicode()) - 63;
            if (b < 0 || b > 63 || shift > 60)
                return false;
            result |= quint64(b & 0x1f) << shift;
            shift += 5;
            if (b < 0x20) {
                *out = (result & 1) ? qint64(~(result >> 1)) : qint64(result >> 1);
                return true;
            }
        }
        return false;
    };
    while (i < encoded.size()) {
        qint64 dLat = 0, dLng = 0;
        // A latitude without a complete longitude is dropped, and the points before it are kept.
        if (!next(&dLat) || !next(&dLng))
            break;
        lat += dLat;
        lng += dLng;
        points.append(QPointF(lat / factor, lng / factor));
    }
    return points;
}

} // namespace Polyline
