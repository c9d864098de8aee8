#pragma once

#include <QList>
#include <QPointF>
#include <QString>

// Encoded polylines, the compact form of a line of positions that routing services use:
// each latitude and longitude, times 10^precision and rounded, as the difference from the
// previous point in 5-bit groups of printable characters. Points are QPointF with
// x = latitude and y = longitude, in degrees.
namespace Polyline {

QString encode(const QList<QPointF>& points, int precision = 6);
// Decodes as far as the text is well formed; a cut or foreign character ends the line there.
QList<QPointF> decode(const QString& encoded, int precision = 6);

} // namespace Polyline
