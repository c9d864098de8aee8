// The map service's driving directions: POST (or GET ?json=) /directions/route answers a
// Valhalla-compatible route request with a made-up but plausible road route, and GET
// /directions/staticmap draws the small map pictures that the route's maneuvers point at.
//
// A leg between two points follows a street grid: along a north-south street, along an
// east-west avenue, along another street to the destination; a leg longer than four miles
// takes a highway between a ramp and an exit. Every maneuver's length and time add up to the
// leg's and the trip's summary. Locations named by --route-error get "No path could be
// found", locations named by --route-ambiguous get an ambiguity answer (HTTP 300 with the
// candidate places); the failure switch and delay of the name "directions" apply as well.

#include "Routes.h"
#include "SandboxContext.h"
#include "platform/directions/Polyline.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>
#include <cmath>
#include <memory>

namespace {

// It is shared by the empty, normal and padded replies to /directions/route, so a client sees the
// same content type whether or not the body is usable JSON.
const QByteArray kJsonType = "application/json";
constexpr double kRad = M_PI / 180.0;
constexpr double kEarthRadiusMiles = 3958.7613;
constexpr double kKmPerMile = 1.609344;
// The longest route the service computes, as a routing engine's distance limit would.
constexpr double kMaxRouteMiles = 3000.0;
// A location within this many degrees of a configured point counts as that point.
constexpr double kMatchDegrees = 0.001;

// Latitude and longitude are in degrees, and the helpers multiply by kRad wherever trigonometry
// needs radians.
struct Point {
    double lat = 0;
    double lon = 0;
};

// Great-circle distance by the haversine formula. The leg lengths, the highway threshold and the
// trip limit all rest on it.
double milesBetween(const Point& a, const Point& b)
{
    const double dLat = (b.lat - a.lat) * kRad;
    const double dLon = (b.lon - a.lon) * kRad;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(a.lat * kRad) * std::cos(b.lat * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root a hair above 1 for points on opposite sides of the globe, where
    // asin would return NaN; the min prevents that.
    return 2 * kEarthRadiusMiles * std::asin(std::min(1.0, std::sqrt(h)));
}

// Degrees clockwise from north.
double bearing(const Point& a, const Point& b)
{
    // y is the eastward part of the course and x the northward part. Passing them to atan2 in this
    // order makes 0 mean north and 90 mean east. atan2 yields -180 to 180, so negative results are
    // shifted by 360.
    const double y = std::sin((b.lon - a.lon) * kRad) * std::cos(b.lat * kRad);
    const double x = std::cos(a.lat * kRad) * std::sin(b.lat * kRad)
        - std::sin(a.lat * kRad) * std::cos(b.lat * kRad) * std::cos((b.lon - a.lon) * kRad);
    const double deg = std::atan2(y, x) / kRad;
    return deg < 0 ? deg + 360 : deg;
}

// The turn from one heading to the next, -180 (left) to 180 (right).
double turnAngle(double from, double to)
{
    // Both headings lie in 0 to 360, so adding 540 keeps the dividend positive and fmod never
    // returns a negative remainder. From 350 to 10 gives 200 - 180 = 20, a right turn; from 10 to
    // 350 gives 880 mod 360 = 160, minus 180 = -20, a left turn.
    double d = std::fmod(to - from + 540.0, 360.0) - 180.0;
    // A full reversal comes out as -180 and is reported as 180, so it counts as a turn to the
    // right.
    return d == -180.0 ? 180.0 : d;
}

QString cardinal(double heading)
{
    static const char* names[] = {"north", "northeast", "east", "southeast", "south", "southwest", "west", "northwest"};
    // Adding 22.5 centres each 45-degree sector on its name: 350 becomes 12.5 and is "north", 100
    // becomes 122.5 and gives index 2, "east".
    return QString::fromLatin1(names[int(std::fmod(heading + 22.5, 360.0) / 45.0) % 8]);
}

QString encodePolyline(const QList<Point>& points)
{
    // The x of each QPointF carries the latitude and y the longitude. staticMap() unpacks decoded
    // points in the same order, so the two must change together.
    QList<QPointF> line;
    for (const Point& p : points)
        line.append(QPointF(p.lat, p.lon));
    return Polyline::encode(line);
}

// A name from a list, chosen by a place so that the same place always gets the same name.
QString pick(const QStringList& names, const Point& p, int salt)
{
    // Coordinates are rounded to a ten-thousandth of a degree, about 11 metres of latitude, so
    // tiny differences seldom change the name. The salt separates the choices made for one place.
    // Signs are dropped, which keeps the hash non-negative. The list must not be empty, because
    // its size is the divisor.
    const quint64 h = quint64(std::llabs(std::llround(p.lat * 1e4)) * 7919 + std::llabs(std::llround(p.lon * 1e4)) * 104729 + salt * 31);
    return names.at(int(h % quint64(names.size())));
}

const QStringList kStreets = {
    QStringLiteral("Elm Street"),    QStringLiteral("Oak Street"),    QStringLiteral("Pine Street"),
    QStringLiteral("Maple Street"),  QStringLiteral("Cedar Street"),  QStringLiteral("Walnut Street"),
    QStringLiteral("Birch Street"),  QStringLiteral("Aspen Street"),  QStringLiteral("Willow Street"),
};
const QStringList kAvenues = {
    QStringLiteral("Grand Avenue"),  QStringLiteral("Park Avenue"),   QStringLiteral("Lake Avenue"),
    QStringLiteral("Mesa Avenue"),   QStringLiteral("Union Avenue"),  QStringLiteral("Market Avenue"),
    QStringLiteral("Harbor Avenue"),
};
const QStringList kHighways = {QStringLiteral("I-4"), QStringLiteral("SR-408"), QStringLiteral("SR-528"), QStringLiteral("US-50")};

// Valhalla maneuver types used here.
enum ManeuverType {
    Start = 1,
    Destination = 4,
    Continue = 8,
    SlightRight = 9,
    Right = 10,
    SharpRight = 11,
    SharpLeft = 14,
    Left = 15,
    SlightLeft = 16,
    RampStraight = 17,
    RampRight = 18,
    RampLeft = 19,
    ExitRight = 20,
    Merge = 25,
};

// buildLeg() reads the second and the next-to-last point without checking, so a segment needs at
// least two points. The road lambda in roadsBetween() ensures this by dropping anything too short.
struct Segment {
    QList<Point> points;   // from the segment's start to its end
    QString street;
    double mph = 25;
    enum Kind { Road, Ramp, Highway, Exit } kind = Road;
    // Set for Exit segments only; it stays empty for the other kinds.
    QString exitNumber;
};

struct Maneuver {
    int type = 0;
    QString instruction;
    QString verbalPre;
    QStringList streets;
    double miles = 0;   // rounded to three decimals
    int seconds = 0;
    // Both indices point into the shape of the maneuver's own leg, not into a shape for the whole
    // trip. The end index of one road is the begin index of the next.
    int beginShape = 0;
    int endShape = 0;
};

// miles and seconds are the sums of the maneuvers' values, not measured separately from the shape.
struct Leg {
    QList<Point> shape;
    QList<Maneuver> maneuvers;
    double miles = 0;
    int seconds = 0;
};

// A list of fewer than two points has length 0, which lets the road lambda reject it along with
// very short pieces.
double pathMiles(const QList<Point>& points)
{
    double miles = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        miles += milesBetween(points.at(i - 1), points.at(i));
    return miles;
}

// Interpolates linearly in degrees: t = 0 gives a, t = 1 gives b. For the short steps on a leg
// this is close enough to a straight road.
Point lerp(const Point& a, const Point& b, double t) { return {a.lat + (b.lat - a.lat) * t, a.lon + (b.lon - a.lon) * t}; }

// Zero counts as positive, so a long leg that runs exactly east or west still gets its first
// street, heading north, instead of a piece of no length.
double sign(double v) { return v < 0 ? -1.0 : 1.0; }

// The roads of one leg: street, avenue, street; with a highway in the middle when long.
QList<Segment> roadsBetween(const Point& a, const Point& b)
{
    QList<Segment> roads;
    const double dLat = b.lat - a.lat;
    const double dLon = b.lon - a.lon;
    const double straight = milesBetween(a, b);
    auto road = [&roads](QList<Point> points, const QString& street, double mph, Segment::Kind kind = Segment::Road) {
        // Pieces under 0.005 miles, about 26 feet, are left out so that no maneuver is announced
        // for them. A short leg that runs due north therefore loses its avenue and consists of two
        // streets in line.
        if (pathMiles(points) < 0.005)
            return;
        roads.append(Segment{std::move(points), street, mph, kind, {}});
    };
    // Each of the three pieces changes one coordinate only, which yields right-angled turns. With
    // a latitude difference of 0.020 degrees, the first street covers 0.009, the avenue takes the
    // whole longitude difference, and the last street covers the remaining 0.011.
    if (straight <= 4.0) {
        const Point p1{a.lat + dLat * 0.45, a.lon};
        const Point p2{p1.lat, b.lon};
        road({a, p1}, pick(kStreets, a, 1), 25);
        road({p1, p2}, pick(kAvenues, p1, 2), 30);
        road({p2, b}, pick(kStreets, b, 3), 25);
        return roads;
    }
    // Out of the neighbourhood, onto the highway, off it near the destination.
    const Point p1{a.lat + sign(dLat) * 0.004, a.lon};
    // q lies short of the destination by 0.004 degrees of latitude and 0.006 of longitude, on the
    // side the route comes from. The closing avenue and street cover exactly these two offsets.
    const Point q{b.lat - sign(dLat) * 0.004, b.lon - sign(dLon) * 0.006};
    const double across = milesBetween(p1, q);
    // The ramp takes 0.3 miles and the exit 0.4, expressed as fractions of the line from p1 to q.
    // With 10 miles across, rampT is 0.03 and exitT 0.96. The limit of 0.15 on each keeps the exit
    // beyond the end of the ramp.
    const double rampT = std::min(0.3 / across, 0.15);
    const double exitT = 1.0 - std::min(0.4 / across, 0.15);
    const Point rampEnd = lerp(p1, q, rampT);
    const Point exitStart = lerp(p1, q, exitT);
    const QString highway = pick(kHighways, a, 4);
    QList<Point> highwayPoints;
    // A gentle bend, so that the road does not run as a ruler would draw it.
    for (int i = 0; i <= 8; ++i) {
        Point p = lerp(rampEnd, exitStart, i / 8.0);
        // The offset follows half a sine wave, perpendicular to the straight line. It vanishes at
        // both ends, so the highway still meets the ramp and the exit, and peaks at i = 4 with 4
        // percent of the line's length: 0.02 degrees for a line of 0.5 degrees. The 1e-9 floor
        // below avoids dividing by zero.
        const double bend = std::sin(M_PI * i / 8.0) * 0.04 * std::hypot(exitStart.lat - rampEnd.lat, exitStart.lon - rampEnd.lon);
        p.lat += bend * (exitStart.lon - rampEnd.lon) / std::max(1e-9, std::hypot(exitStart.lat - rampEnd.lat, exitStart.lon - rampEnd.lon));
        p.lon -= bend * (exitStart.lat - rampEnd.lat) / std::max(1e-9, std::hypot(exitStart.lat - rampEnd.lat, exitStart.lon - rampEnd.lon));
        highwayPoints.append(p);
    }
    const Point avenueEnd{q.lat, b.lon};
    road({a, p1}, pick(kStreets, a, 1), 25);
    road({p1, rampEnd}, highway, 35, Segment::Ramp);
    road(highwayPoints, highway, 65, Segment::Highway);
    // The exit uses the same list, place and salt as the avenue that follows it, so the street
    // announced at the exit is the one the driver then reaches.
    road({exitStart, q}, pick(kAvenues, q, 2), 35, Segment::Exit);
    // The road lambda may have dropped the exit piece, so the kind is checked before the number is
    // written; otherwise another segment could receive it. Numbers run from 100 to 249 and depend
    // on the destination alone: latitude 28.5 and longitude -81.25 give 78400, the remainder by
    // 150 is 100, hence exit 200.
    if (!roads.isEmpty() && roads.last().kind == Segment::Exit)
        roads.last().exitNumber = QString::number(100 + int(std::fmod(std::fabs(b.lon * 1000 + b.lat * 100), 150)));
    road({q, avenueEnd}, pick(kAvenues, q, 2), 30);
    road({avenueEnd, b}, pick(kStreets, b, 3), 25);
    return roads;
}

QString highwayWithDirection(const QString& highway, double heading)
{
    // Highways are signed with four directions, so each covers 90 degrees. North wraps around zero
    // and needs two comparisons; a heading of 90 on I-4 gives "I-4 East".
    const QString way = (heading >= 315 || heading < 45) ? QStringLiteral("North")
        : heading < 135                                  ? QStringLiteral("East")
        : heading < 225                                  ? QStringLiteral("South")
                                                         : QStringLiteral("West");
    return highway + u' ' + way;
}

// Turns the segments into one continuous shape plus a maneuver for each segment and one for the
// arrival. A short leg with all three roads has the shape a, p1, p2, b, and its maneuvers cover
// the indices 0-1, 1-2, 2-3 and, for the arrival, 3-3.
Leg buildLeg(const Point& a, const Point& b, bool lastLeg)
{
    Leg leg;
    const QList<Segment> roads = roadsBetween(a, b);
    leg.shape.append(a);
    // Starting from the first road's own heading makes the first turn angle 0.
    double prevHeading = roads.isEmpty() ? 0 : bearing(roads.first().points.first(), roads.first().points.at(1));
    for (qsizetype r = 0; r < roads.size(); ++r) {
        const Segment& s = roads.at(r);
        const double heading = bearing(s.points.first(), s.points.at(1));
        const double angle = turnAngle(prevHeading, heading);
        Maneuver m;
        // The last point already in the shape is the start of this road. That is why the loop
        // below begins at 1: appending the first point too would duplicate each junction and shift
        // the indices.
        m.beginShape = int(leg.shape.size() - 1);
        for (qsizetype i = 1; i < s.points.size(); ++i)
            leg.shape.append(s.points.at(i));
        m.endShape = int(leg.shape.size() - 1);
        const double miles = pathMiles(s.points);
        // The length is rounded before it is summed, so that the leg's total matches the figures
        // listed in the maneuvers. The time uses the unrounded length: one mile at 30 mph gives
        // 120 seconds.
        m.miles = std::round(miles * 1000.0) / 1000.0;
        m.seconds = int(std::lround(miles / s.mph * 3600.0));
        QString onto = s.street;
        // The direction is taken from end to end, so the bend in the highway does not influence
        // its name.
        if (s.kind == Segment::Ramp || s.kind == Segment::Highway)
            onto = highwayWithDirection(s.street, bearing(s.points.first(), s.points.last()));
        m.streets = {onto};
        // The first road is announced as the start, whatever its kind, since there is no previous
        // road to turn from.
        if (r == 0) {
            m.type = Start;
            m.instruction = QStringLiteral("Drive %1 on %2.").arg(cardinal(heading), onto);
            m.verbalPre = m.instruction;
        } else if (s.kind == Segment::Ramp) {
            // Within 20 degrees the ramp counts as straight ahead; beyond that the sign of the
            // angle selects the side.
            m.type = std::fabs(angle) < 20 ? RampStraight : angle > 0 ? RampRight : RampLeft;
            m.instruction = m.type == RampStraight ? QStringLiteral("Take the ramp onto %1.").arg(onto)
                : QStringLiteral("Take the ramp on the %1 onto %2.").arg(m.type == RampRight ? QStringLiteral("right") : QStringLiteral("left"), onto);
            m.verbalPre = m.instruction;
        } else if (s.kind == Segment::Highway) {
            m.type = Merge;
            m.instruction = QStringLiteral("Merge onto %1.").arg(onto);
            m.verbalPre = m.instruction;
        } else if (s.kind == Segment::Exit) {
            // Exits are on the right whatever the geometry says. The spoken text is shorter than
            // the written one and leaves out the street.
            m.type = ExitRight;
            m.instruction = QStringLiteral("Take exit %1 on the right toward %2.").arg(s.exitNumber, onto);
            m.verbalPre = QStringLiteral("Take exit %1 on the right.").arg(s.exitNumber);
        } else {
            // This a is the size of the turn in degrees and hides the start point of the same
            // name. Going from north to east gives 90 and "Turn right". Under 20 degrees the
            // driver continues, as when a dropped avenue leaves two streets in line, and from 135
            // the turn is sharp, which includes a reversal.
            const double a = std::fabs(angle);
            const bool right = angle > 0;
            if (a < 20) {
                m.type = Continue;
                m.instruction = QStringLiteral("Continue on %1.").arg(onto);
            } else if (a < 60) {
                m.type = right ? SlightRight : SlightLeft;
                m.instruction = QStringLiteral("Bear %1 onto %2.").arg(right ? QStringLiteral("right") : QStringLiteral("left"), onto);
            } else if (a < 135) {
                m.type = right ? Right : Left;
                m.instruction = QStringLiteral("Turn %1 onto %2.").arg(right ? QStringLiteral("right") : QStringLiteral("left"), onto);
            } else {
                m.type = right ? SharpRight : SharpLeft;
                m.instruction = QStringLiteral("Make a sharp %1 onto %2.").arg(right ? QStringLiteral("right") : QStringLiteral("left"), onto);
            }
            m.verbalPre = m.instruction;
        }
        leg.maneuvers.append(m);
        // The turn is measured at the junction, from the last stretch of this road to the first
        // stretch of the next. On the bent highway the two ends have different headings, so the
        // overall direction would give a wrong angle.
        prevHeading = bearing(s.points.at(s.points.size() - 2), s.points.last());
    }
    // This is also reached when the points are so close together that every piece fell below the
    // minimum length. The shape is then the single point a, and the default indices 0 and 0 are
    // valid for it.
    if (roads.isEmpty()) {
        // Start and destination are the same place.
        Maneuver m;
        m.type = Start;
        m.instruction = QStringLiteral("Drive north.");
        m.verbalPre = m.instruction;
        leg.maneuvers.append(m);
    }
    // The arrival has no length or time and both its indices name the last shape point. Its street
    // list stays empty, so route() sends no street_names for it.
    Maneuver arrive;
    arrive.type = Destination;
    arrive.instruction = lastLeg ? QStringLiteral("You have arrived at your destination.") : QStringLiteral("You have arrived at your stop.");
    arrive.verbalPre = arrive.instruction;
    arrive.beginShape = arrive.endShape = int(leg.shape.size() - 1);
    leg.maneuvers.append(arrive);
    for (const Maneuver& m : leg.maneuvers) {
        leg.miles += m.miles;
        leg.seconds += m.seconds;
    }
    // Adding decimals in binary leaves residues such as 0.30000000000000004; rounding again
    // removes them from the reply.
    leg.miles = std::round(leg.miles * 1000.0) / 1000.0;
    return leg;
}

// length must already be in the requested unit, since it is passed through unchanged. The cost is
// 1.08 times the seconds, to three decimals: 100 seconds cost 108.
QJsonObject summaryOf(double length, int seconds, const QList<Point>& shape, bool highway)
{
    // Each bound starts at the opposite extreme, so the first point replaces all four. The shape
    // must hold at least one point, which buildLeg() guarantees by starting with a.
    double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
    for (const Point& p : shape) {
        minLat = std::min(minLat, p.lat);
        maxLat = std::max(maxLat, p.lat);
        minLon = std::min(minLon, p.lon);
        maxLon = std::max(maxLon, p.lon);
    }
    return QJsonObject{
        {QStringLiteral("has_time_restrictions"), false},
        {QStringLiteral("has_toll"), false},
        {QStringLiteral("has_highway"), highway},
        {QStringLiteral("has_ferry"), false},
        {QStringLiteral("min_lat"), minLat},
        {QStringLiteral("min_lon"), minLon},
        {QStringLiteral("max_lat"), maxLat},
        {QStringLiteral("max_lon"), maxLon},
        {QStringLiteral("time"), seconds},
        {QStringLiteral("length"), length},
        {QStringLiteral("cost"), std::round(seconds * 1080.0) / 1000.0},
    };
}

// Miles arrive already rounded and pass unchanged; kilometres need rounding after the conversion.
// 0.276 miles become 0.444 kilometres.
double inUnits(double miles, bool km) { return km ? std::round(miles * kKmPerMile * 1000.0) / 1000.0 : miles; }

// status is the HTTP status, body the JSON sent to the client, and summary the short text for the
// sandbox's log.
struct Answer {
    int status = 200;
    QJsonObject body;
    QString summary;
};

// status goes out as the HTTP status while code is the routing engine's own error number. Any
// status except 401 is labelled "Bad Request", so a new kind of error needs its own text here.
Answer errorAnswer(int status, int code, const QString& message)
{
    Answer a;
    a.status = status;
    a.body = QJsonObject{
        {QStringLiteral("error_code"), code},
        {QStringLiteral("error"), message},
        {QStringLiteral("status_code"), status},
        {QStringLiteral("status"), status == 401 ? QStringLiteral("Unauthorized") : QStringLiteral("Bad Request")},
    };
    a.summary = QStringLiteral("error %1").arg(code);
    return a;
}

// The comparison is made per axis in degrees, so the matching area is a box and not a circle. A
// latitude off by 0.0008 still matches, one off by 0.002 does not.
bool near(const Point& p, const QList<QPair<double, double>>& points)
{
    for (const auto& [lat, lon] : points)
        if (std::fabs(p.lat - lat) <= kMatchDegrees && std::fabs(p.lon - lon) <= kMatchDegrees)
            return true;
    return false;
}

// Two made-up places near an ambiguous location, for the ambiguity answer.
QJsonArray candidatesNear(const Point& p)
{
    // The candidates lie 0.004 degrees away, outside the 0.001 of kMatchDegrees. A client that
    // asks again with one of them is therefore not told that the same configured point is
    // ambiguous.
    return QJsonArray{
        QJsonObject{{QStringLiteral("lat"), p.lat + 0.004}, {QStringLiteral("lon"), p.lon}, {QStringLiteral("name"), pick(kAvenues, p, 5) + QStringLiteral(" (north side)")}},
        QJsonObject{{QStringLiteral("lat"), p.lat - 0.004}, {QStringLiteral("lon"), p.lon}, {QStringLiteral("name"), pick(kAvenues, p, 5) + QStringLiteral(" (south side)")}},
    };
}

// The order of the checks decides which error a request with several problems receives: number of
// locations, costing, coordinates, configured error points, ambiguous points, distance, and last
// directions_type.
Answer route(const QJsonObject& request, const SandboxContext& context)
{
    const QJsonArray locations = request.value(QStringLiteral("locations")).toArray();
    if (locations.size() < 2)
        return errorAnswer(400, 120, QStringLiteral("Insufficient number of locations provided"));
    if (!request.value(QStringLiteral("costing")).isString())
        return errorAnswer(400, 124, QStringLiteral("No edge/node costing provided"));
    // The top-level member wins over the one in directions_options. Anything other than "miles" or
    // "mi", including no unit at all, means kilometres.
    QString units = request.value(QStringLiteral("units")).toString();
    if (units.isEmpty())
        units = request.value(QStringLiteral("directions_options")).toObject().value(QStringLiteral("units")).toString();
    const bool km = !(units == QLatin1String("miles") || units == QLatin1String("mi"));

    QList<Point> points;
    QJsonArray echoed;
    for (qsizetype i = 0; i < locations.size(); ++i) {
        const QJsonObject l = locations.at(i).toObject();
        const QJsonValue lat = l.value(QStringLiteral("lat"));
        const QJsonValue lon = l.value(QStringLiteral("lon"));
        // isDouble() also rejects a missing member and a number sent as a string. One bad location
        // refuses the whole request.
        if (!lat.isDouble() || !lon.isDouble() || std::fabs(lat.toDouble()) > 90 || std::fabs(lon.toDouble()) > 180)
            return errorAnswer(400, 130, QStringLiteral("Failed to parse location"));
        points.append({lat.toDouble(), lon.toDouble()});
        echoed.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("break")}, {QStringLiteral("lat"), lat.toDouble()},
                                  {QStringLiteral("lon"), lon.toDouble()}, {QStringLiteral("original_index"), int(i)}});
    }
    QJsonArray ambiguous;
    for (qsizetype i = 0; i < points.size(); ++i) {
        // An error point ends the request at once, even when an earlier location was ambiguous.
        // Ambiguous locations are collected instead, so that one answer lists all of them with
        // their index.
        if (near(points.at(i), context.options.routeErrorPoints))
            return errorAnswer(400, 442, QStringLiteral("No path could be found for input"));
        if (near(points.at(i), context.options.routeAmbiguousPoints))
            ambiguous.append(QJsonObject{{QStringLiteral("location_index"), int(i)}, {QStringLiteral("candidates"), candidatesNear(points.at(i))}});
    }
    if (!ambiguous.isEmpty()) {
        Answer a;
        a.status = 300;
        a.body = QJsonObject{
            {QStringLiteral("error"), QStringLiteral("A location matches more than one place")},
            {QStringLiteral("status_code"), 300},
            {QStringLiteral("status"), QStringLiteral("Multiple Choices")},
            {QStringLiteral("ambiguous_locations"), ambiguous},
        };
        a.summary = QStringLiteral("ambiguous");
        return a;
    }
    // The limit applies to the straight lines between the points, before any road is built; the
    // road distance reported later may be longer.
    double total = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        total += milesBetween(points.at(i - 1), points.at(i));
    if (total > kMaxRouteMiles)
        return errorAnswer(400, 154, QStringLiteral("Path distance exceeds the max distance limit"));

    // "directions_type", as the public API has it: "instructions" (also when absent) gives the
    // maneuvers with their texts, "maneuvers" the maneuvers without any text, "none" no
    // maneuvers (the shape alone). Any other value is refused.
    const QJsonValue directionsType = request.value(QStringLiteral("directions_type"));
    // A value that is present but not a string, such as a number or null, becomes an empty string
    // here and is refused below, unlike an absent member.
    const QString type = directionsType.isUndefined() ? QStringLiteral("instructions") : directionsType.toString();
    if (type != QLatin1String("instructions") && type != QLatin1String("maneuvers") && type != QLatin1String("none"))
        return errorAnswer(400, 171, QStringLiteral("Invalid directions_type"));
    const bool withManeuvers = type != QLatin1String("none");
    const bool withTexts = type == QLatin1String("instructions");
    QJsonArray legs;
    QList<Point> allShape;
    double tripMiles = 0;
    int tripSeconds = 0;
    bool anyHighway = false;
    for (qsizetype i = 1; i < points.size(); ++i) {
        // Only the last leg ends at the destination; the others announce a stop.
        const Leg leg = buildLeg(points.at(i - 1), points.at(i), i == points.size() - 1);
        QJsonArray maneuvers;
        bool highway = false;
        for (const Maneuver& m : leg.maneuvers) {
            // buildLeg() gives the type Merge to highway segments alone, so it serves as the mark
            // for has_highway.
            highway = highway || m.type == Merge;
            QJsonObject o{
                {QStringLiteral("type"), m.type},
                {QStringLiteral("time"), m.seconds},
                {QStringLiteral("length"), inUnits(m.miles, km)},
                {QStringLiteral("cost"), std::round(m.seconds * 1080.0) / 1000.0},
                {QStringLiteral("begin_shape_index"), m.beginShape},
                {QStringLiteral("end_shape_index"), m.endShape},
                {QStringLiteral("travel_mode"), QStringLiteral("drive")},
                {QStringLiteral("travel_type"), QStringLiteral("car")},
            };
            if (withTexts) {
                o.insert(QStringLiteral("instruction"), m.instruction);
                o.insert(QStringLiteral("verbal_pre_transition_instruction"), m.verbalPre);
            }
            if (!m.streets.isEmpty())
                o.insert(QStringLiteral("street_names"), QJsonArray::fromStringList(m.streets));
            maneuvers.append(o);
        }
        anyHighway = anyHighway || highway;
        QJsonObject legObject{
            {QStringLiteral("summary"), summaryOf(inUnits(leg.miles, km), leg.seconds, leg.shape, highway)},
            {QStringLiteral("shape"), encodePolyline(leg.shape)},
        };
        if (withManeuvers)
            legObject.insert(QStringLiteral("maneuvers"), maneuvers);
        legs.append(legObject);
        // The joined shape is used only for the bounds of the trip summary, so the points repeated
        // where two legs meet do no harm.
        allShape += leg.shape;
        tripMiles += leg.miles;
        tripSeconds += leg.seconds;
    }
    tripMiles = std::round(tripMiles * 1000.0) / 1000.0;
    QJsonObject trip{
        {QStringLiteral("locations"), echoed},
        {QStringLiteral("legs"), legs},
        {QStringLiteral("summary"), summaryOf(inUnits(tripMiles, km), tripSeconds, allShape, anyHighway)},
        {QStringLiteral("status_message"), QStringLiteral("Found route between points")},
        {QStringLiteral("status"), 0},
        {QStringLiteral("units"), km ? QStringLiteral("kilometers") : QStringLiteral("miles")},
        {QStringLiteral("language"), request.value(QStringLiteral("language")).toString(QStringLiteral("en-US"))},
    };
    Answer a;
    a.body = QJsonObject{{QStringLiteral("trip"), trip}};
    // The id is returned exactly as received, whatever its JSON type, and is left out when the
    // request had none.
    if (request.contains(QStringLiteral("id")))
        a.body.insert(QStringLiteral("id"), request.value(QStringLiteral("id")));
    a.summary = QStringLiteral("ok, %1 legs, %2 mi").arg(legs.size()).arg(tripMiles, 0, 'f', 2);
    return a;
}

// The key is compared with the raw text of the query as it came on the wire: a key that the
// client percent-encoded a second time is another key.
Answer handleRoute(const QHttpServerRequest& request, const QByteArray& rawTarget, const SandboxContext& context)
{
    const QUrlQuery query(request.url());
    // The key is checked before the body is parsed, so a request with a wrong key gets 401 even
    // when its JSON is broken.
    if (SandboxContext::rawQueryValue(rawTarget, "api_key") != SandboxContext::mapKey())
        return errorAnswer(401, 401, QStringLiteral("Invalid or missing api_key"));
    QByteArray json = request.body();
    if (request.method() == QHttpServerRequest::Method::Get)
        json = query.queryItemValue(QStringLiteral("json"), QUrl::FullyDecoded).toUtf8();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return errorAnswer(400, 100, QStringLiteral("Failed to parse json request"));
    return route(doc.object(), context);
}

// A small street map around `center` at a zoom level, with a path drawn on it.
QImage drawStaticMap(QSize size, const Point& center, int zoom, const QList<Point>& path)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(0xf2, 0xef, 0xe9));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Web Mercator: the whole world is 256 pixels wide at zoom 0 and doubles with each level,
    // which makes 8388608 pixels at zoom 15.
    const double scale = 256.0 * std::pow(2.0, zoom);
    auto world = [scale](const Point& pt) {
        const double x = (pt.lon + 180.0) / 360.0 * scale;
        // The projection runs to infinity at the poles. Clamping to 85.0511 degrees keeps the
        // logarithm finite and the world square.
        const double s = std::sin(std::clamp(pt.lat, -85.0511, 85.0511) * kRad);
        const double y = (0.5 - std::log((1 + s) / (1 - s)) / (4 * M_PI)) * scale;
        return QPointF(x, y);
    };
    // Subtracting this origin puts center in the middle of the picture, whatever its size.
    const QPointF origin = world(center) - QPointF(size.width() / 2.0, size.height() / 2.0);
    auto screen = [&](const Point& pt) { return world(pt) - origin; };

    // The street grid: a street every 0.002 degrees, a wider avenue every fifth.
    const double step = 0.002;
    const double spanLon = size.width() / scale * 360.0 + step;
    const double spanLat = spanLon;
    auto gridLines = [&](bool avenues) {
        p.setPen(QPen(avenues ? QColor(0xfc, 0xe0, 0x9a) : QColor(Qt::white), avenues ? 5 : 3));
        // Starting from a multiple of step ties the grid to the ground, so streets keep their
        // place when the center moves.
        for (double lon = std::floor((center.lon - spanLon) / step) * step; lon <= center.lon + spanLon; lon += step) {
            if ((std::llround(lon / step) % 5 == 0) != avenues)
                continue;
            p.drawLine(screen({center.lat + spanLat, lon}), screen({center.lat - spanLat, lon}));
        }
        for (double lat = std::floor((center.lat - spanLat) / step) * step; lat <= center.lat + spanLat; lat += step) {
            if ((std::llround(lat / step) % 5 == 0) != avenues)
                continue;
            p.drawLine(screen({lat, center.lon - spanLon}), screen({lat, center.lon + spanLon}));
        }
    };
    // Avenues are drawn second, so that they run unbroken across the white streets.
    gridLines(false);
    gridLines(true);
    // A park in one block, for a little colour.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xe6, 0xc0));
    // The park sits in the block east of the one holding the center. It starts 15 percent inside
    // that block and spans 70 percent of it, which keeps it clear of the surrounding streets.
    const Point park{std::floor(center.lat / step) * step + step * 0.15, std::floor(center.lon / step) * step + step * 1.15};
    // Screen y grows southwards, so the rectangle's top left corner is the northern latitude with
    // the western longitude.
    p.drawRect(QRectF(screen({park.lat + step * 0.7, park.lon}), screen({park.lat, park.lon + step * 0.7})));

    if (path.size() > 1) {
        QPainterPath line;
        line.moveTo(screen(path.first()));
        for (qsizetype i = 1; i < path.size(); ++i)
            line.lineTo(screen(path.at(i)));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0x00, 0x00, 0xee, 200), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(line);
    }
    // The marker comes last, on top of the path, and marks the center, which need not lie on the
    // path.
    const QPointF c = screen(center);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(0x2e, 0x9d, 0x3a));
    p.drawEllipse(c, 7, 7);
    p.end();
    return img;
}

// The key parameter is called "key" here, while the route request uses "api_key".
QHttpServerResponse staticMap(const QHttpServerRequest& request, const QByteArray& rawTarget)
{
    const QUrlQuery query(request.url());
    if (SandboxContext::rawQueryValue(rawTarget, "key") != SandboxContext::mapKey())
        return QHttpServerResponse(QHttpServerResponder::StatusCode::Unauthorized);
    const QStringList size = query.queryItemValue(QStringLiteral("size")).split(u',');
    const QStringList center = query.queryItemValue(QStringLiteral("center")).split(u',');
    // value() returns an empty string for a missing part, so "size=400" without a height fails to
    // convert and is answered with 400. Only zoom has a fallback: a missing or unreadable one
    // becomes 15.
    bool ok[5] = {};
    const int w = size.value(0).toInt(&ok[0]);
    const int h = size.value(1).toInt(&ok[1]);
    const double lat = center.value(0).toDouble(&ok[2]);
    const double lon = center.value(1).toDouble(&ok[3]);
    int zoom = query.queryItemValue(QStringLiteral("zoom")).toInt(&ok[4]);
    if (!ok[4])
        zoom = 15;
    if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || w < 16 || h < 16 || w > 1024 || h > 1024 || std::fabs(lat) > 90 || std::fabs(lon) > 180)
        return QHttpServerResponse(QHttpServerResponder::StatusCode::BadRequest);
    QList<Point> path;
    // The default decoding leaves some characters percent-encoded, and these would be read as part
    // of the polyline, so full decoding is requested.
    for (const QPointF& p : Polyline::decode(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded)))
        path.append({p.x(), p.y()});
    // An out-of-range zoom is moved to the nearest end of 1 to 19, whereas a bad size or center is
    // refused above.
    const QImage img = drawStaticMap(QSize(w, h), {lat, lon}, std::clamp(zoom, 1, 19), path);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return QHttpServerResponse("image/png", png);
}

} // namespace

// The handlers, and the delayed reply too, keep a reference to context, so it must outlive the
// server and any pending timer.
void registerDirectionsRoutes(QHttpServer& server, SandboxContext& context)
{
    auto routeHandler = [&context](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        // The guarded pointer turns null when the socket is deleted. It must be taken before the
        // responder is moved away below.
        QPointer<QTcpSocket> socket(responder.socket());
        const QByteArray rawTarget = context.rawTarget(responder.socket(), "/directions/route", request);
        const FailureMode failure = context.options.failureFor(QStringLiteral("directions"));
        // The answer is computed only for the modes that send it. The other failure modes reply
        // the same way whatever the request holds, even with a wrong key.
        const Answer answer = failure == FailureMode::None || failure == FailureMode::Huge ? handleRoute(request, rawTarget, context)
                                                                                            : Answer{};
        // The responder can be moved but not copied; holding it in a shared pointer lets finish be
        // copied and run later from a timer.
        auto shared = std::make_shared<QHttpServerResponder>(std::move(responder));
        auto finish = [shared, socket, failure, answer, &context] {
            // During the delay the client may have disconnected, so the socket is checked before
            // anything is written.
            if (!socket) {
                context.log(QStringLiteral("directions route: client gone"));
                return;
            }
            switch (failure) {
            case FailureMode::Drop:
                socket->abort();
                break;
            case FailureMode::Empty:
                shared->write(QByteArray(), kJsonType);
                break;
            case FailureMode::Malformed:
                shared->write(QByteArray("<html><body>Service unavailable</body></html>"), "text/html");
                break;
            case FailureMode::None:
                shared->write(QJsonDocument(answer.body).toJson(QJsonDocument::Compact), kJsonType,
                              QHttpServerResponder::StatusCode(answer.status));
                break;
            case FailureMode::Huge: {
                // The route as it is, with a padding member that makes it huge.
                QByteArray body = QJsonDocument(answer.body).toJson(QJsonDocument::Compact);
                // Removing the closing brace lets the padding be added as one more member, and the
                // final quote and brace close the object again, so the huge reply remains valid
                // JSON. This relies on the body having at least one member already, as both routes
                // and errors do.
                body.chop(1);
                SandboxContext::writeHugeReply(socket, kJsonType, body + ",\"padding\":\"", 'x', "\"}");
                break;
            }
            }
            context.log(QStringLiteral("directions route: %1").arg(failure == FailureMode::None ? answer.summary : QStringLiteral("failure switch")));
        };
        // The delay applies to failures as well as to normal answers. The timer leaves the event
        // loop free, so other requests are served in the meantime.
        const int delay = context.options.delayFor(QStringLiteral("directions"));
        if (delay > 0)
            QTimer::singleShot(delay, qApp, finish);
        else
            finish();
    };
    server.route(QStringLiteral("/directions/route"), QHttpServerRequest::Method::Post | QHttpServerRequest::Method::Get, routeHandler);
    // The map pictures consult neither the failure switch nor the delay; those act on the route
    // request alone.
    server.route(QStringLiteral("/directions/staticmap"), QHttpServerRequest::Method::Get,
                 [&context](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
        staticMap(request, context.rawTarget(responder.socket(), "/directions/staticmap", request)).write(std::move(responder));
    });
}
