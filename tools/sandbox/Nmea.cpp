/*
 * Turns a fixed list of waypoints into a timed NMEA log of a drive at constant speed. The route is
 * made into a there-and-back list, each leg is cut into one-second steps, and each step is written
 * as an RMC and a GGA sentence with the same time and position. The text is collected in memory
 * and saved in one go at the end.
 */
#include "Nmea.h"

#include "SandboxContext.h"

#include <QDateTime>
#include <QList>
#include <QSaveFile>
#include <cmath>

namespace {

struct Point {
    double lat;
    double lon;
};

// Roads from the airport's rental garage west along the Beachline to International Drive,
// past the branch, and back by the same roads.
const QList<Point> kWaypoints = {
    {28.4312, -81.3081}, {28.4378, -81.3117}, {28.4465, -81.3250}, {28.4470, -81.3530},
    {28.4450, -81.3850}, {28.4430, -81.4140}, {28.4390, -81.4440}, {28.4330, -81.4600},
    {28.4310, -81.4700}, {28.4260, -81.4720}, {28.4190, -81.4650}, {28.4230, -81.4560},
    {28.4330, -81.4600},
};
// The waypoint where the drive round the block begins and ends.
constexpr qsizetype kBlockStart = 7;

constexpr double kSpeedMps = 16.0; // about 36 mph
constexpr double kEarthRadius = 6371000.0;
const double kRad = M_PI / 180.0;

double distance(const Point& a, const Point& b)
{
    const double dLat = (b.lat - a.lat) * kRad;
    const double dLon = (b.lon - a.lon) * kRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kEarthRadius * std::asin(std::sqrt(h));
}

// The initial great-circle course from a to b, clockwise from north. atan2 gives -180 to 180, so
// negative results are turned by 360: -90 becomes 270, due west.
double bearing(const Point& a, const Point& b)
{
    const double y = std::sin((b.lon - a.lon) * kRad) * std::cos(b.lat * kRad);
    const double x = std::cos(a.lat * kRad) * std::sin(b.lat * kRad)
        - std::sin(a.lat * kRad) * std::cos(b.lat * kRad) * std::cos((b.lon - a.lon) * kRad);
    double deg = std::atan2(y, x) / kRad;
    return deg < 0 ? deg + 360 : deg;
}

// NMEA wants degrees and minutes run together, without a sign; the caller adds the hemisphere.
// 28.4312 with two digits gives "2825.8720", -81.3081 with three gives "08118.4860".
QString coordinate(double value, int degreeDigits)
{
    const double a = std::fabs(value);
    const int degrees = int(a);
    const double minutes = (a - degrees) * 60.0;
    return QStringLiteral("%1%2").arg(degrees, degreeDigits, 10, QLatin1Char('0')).arg(minutes, 7, 'f', 4, QLatin1Char('0'));
}

QString sentence(const QString& body) { return QStringLiteral("$%1*%2\r\n").arg(body, nmeaChecksum(body)); }

} // namespace

QString nmeaChecksum(const QString& body)
{
    quint8 sum = 0;
    for (const char c : body.toLatin1())
        sum ^= quint8(c);
    return QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
}

bool writeNmeaRoute(const SandboxContext&, const QString& path, QString* error)
{
    // Out to International Drive, round the block past the branch, and back the same way,
    // sampled once a second.
    QList<Point> loop = kWaypoints;
    // The way back starts at waypoint 6, as the list already ends at the position of waypoint 7.
    // Starting at 7 would add a leg of zero length.
    for (qsizetype i = kBlockStart - 1; i >= 0; --i)
        loop.append(kWaypoints.at(i));

    QString text;
    QDateTime t = QDateTime::currentDateTimeUtc();
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    for (qsizetype i = 0; i + 1 < loop.size(); ++i) {
        const Point& a = loop.at(i);
        const Point& b = loop.at(i + 1);
        const double length = distance(a, b);
        const double course = bearing(a, b);
        // At least one step, so a leg under 16 m still gets a fix and the division below never has
        // a zero. A leg of 100 m gets 6.
        const int steps = qMax(1, int(length / kSpeedMps));
        for (int s = 0; s < steps; ++s) {
            // f stays below 1 because the leg's end is the next leg's first point.
            const double f = double(s) / steps;
            const Point p{a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f};
            const QString time = t.toString(QStringLiteral("HHmmss")) + QStringLiteral(".00");
            const QString lat = coordinate(p.lat, 2) + (p.lat >= 0 ? QStringLiteral(",N") : QStringLiteral(",S"));
            const QString lon = coordinate(p.lon, 3) + (p.lon >= 0 ? QStringLiteral(",E") : QStringLiteral(",W"));
            text += sentence(QStringLiteral("GPRMC,%1,A,%2,%3,%4,%5,%6,,,A")
                                 .arg(time, lat, lon)
                                 .arg(kSpeedMps * 1.943844, 0, 'f', 1)
                                 .arg(course, 0, 'f', 1)
                                 .arg(t.toString(QStringLiteral("ddMMyy"))));
            text += sentence(QStringLiteral("GPGGA,%1,%2,%3,1,08,0.9,30.0,M,-31.0,M,,").arg(time, lat, lon));
            t = t.addSecs(1);
        }
    }
    // QSaveFile replaces the target only at commit(), so a failed write leaves an existing file as
    // it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toLatin1()) < 0 || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
