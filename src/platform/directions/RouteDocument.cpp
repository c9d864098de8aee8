/*
 * Converts the directions service's JSON reply into the XML route document and reads the line's
 * points back out of it. convert() sorts a reply into route, ambiguity or error and hands a route
 * to fromTrip(), which writes the options, totals, stops, legs, maneuvers and shape. Each leg's
 * shape is decoded once, used for its maneuvers' positions and pictures, and joined to one shape
 * for the whole route. shapePoints() reverses that last step, choosing the format by the options
 * stored in the same document. The functions keep no state between calls, and points carry
 * latitude in x and longitude in y throughout.
 */
#include "platform/directions/RouteDocument.h"

#include "platform/directions/Polyline.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>
#include <cmath>

namespace RouteDocument {
namespace {

constexpr double kKmPerMile = 1.609344;
// Points of a maneuver's map picture: the maneuver's own part of the route and the last point
// before it, cut to this many so that the address stays short.
constexpr qsizetype kMapPathPoints = 40;
constexpr int kMapZoom = 15;

QString number(double value, int decimals = 6)
{
    QString text = QString::number(value, 'f', decimals);
    // Trailing zeros say nothing; "1.500000" reads as "1.5".
    if (text.contains(u'.')) {
        // Only runs when there is a decimal point; without that test "100" would shrink to "1".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", which
    // is written as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The service's texts without the code points XML cannot carry (control characters, lone
// surrogates, U+FFFE/U+FFFF): what the screens show is then what the document holds when
// written out and read again.
QString documentText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A complete surrogate pair is one character beyond U+FFFF and is copied whole. This must
        // come before the test below, which drops every surrogate it sees, and the extra ++i keeps
        // the second half from being looked at again.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out += text.at(i);
            out += text.at(++i);
            continue;
        }
        const bool control = c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r';
        if (control || QChar::isSurrogate(c) || c == 0xFFFE || c == 0xFFFF)
            continue;
        out += QChar(c);
    }
    return out;
}

// The parent comes by value, yet callers expect the child in their own element: this relies on
// copies of an XmlElement referring to the same node.
XmlElement addText(XmlElement parent, const QString& name, const QString& text)
{
    XmlElement e = parent.appendChild(name);
    e.setText(documentText(text));
    return e;
}

// Writes x as lat and y as lng; swapping them in a caller would mirror the position without any
// error.
void addPoint(XmlElement parent, const QString& name, const QPointF& p)
{
    XmlElement e = parent.appendChild(name);
    addText(e, QStringLiteral("lat"), number(p.x()));
    addText(e, QStringLiteral("lng"), number(p.y()));
}

// The service's distances are in the unit it says it used; the document's in the unit asked for.
double toDocumentUnit(double value, bool replyInKm, bool documentInKm)
{
    // For example 10 km asked for in miles is 10 / 1.609344, written by distanceText as "6.214"; 5
    // miles in kilometers becomes "8.047".
    if (replyInKm == documentInKm)
        return value;
    return replyInKm ? value / kKmPerMile : value * kKmPerMile;
}

// A missing value or one that is not a number gives the fallback. The finite test matters because
// callers round the result with llround(), which has no defined result for infinity or NaN.
double finiteOr(const QJsonValue& v, double fallback = 0)
{
    const double d = v.toDouble(fallback);
    return std::isfinite(d) ? d : fallback;
}

QString mapUrl(const QString& staticMap, const QString& key, const QList<QPointF>& shape, int begin, int end)
{
    // No picture address without a base address or a usable start index; the caller then writes an
    // empty mapUrl element. The check also guarantees begin <= size - 1, which std::clamp below
    // needs for its bounds.
    if (staticMap.isEmpty() || shape.isEmpty() || begin < 0 || begin >= shape.size())
        return {};
    // An end before begin becomes begin, and one past the shape becomes its last point.
    end = std::clamp(end, begin, int(shape.size() - 1));
    QList<QPointF> path;
    // Starting one point earlier shows the way into the maneuver. With begin 10 and end 60 the
    // path holds points 9 to 48, the limit of 40; with begin 0 there is no earlier point and it
    // starts at 0.
    const int first = std::max(0, begin - 1);
    for (int i = first; i <= end && path.size() < kMapPathPoints; ++i)
        path.append(shape.at(i));
    const QPointF c = shape.at(begin);
    QString url = staticMap;
    // The configured address may already carry a query, in which case the parameters are added to
    // it.
    url += staticMap.contains(u'?') ? u'&' : u'?';
    url += QStringLiteral("size=225,160&zoom=%1&center=%2,%3").arg(kMapZoom).arg(number(c.x()), number(c.y()));
    // A single point makes no line, so the picture then has only its centre. The encoded polyline
    // can contain characters such as "?" and "\", hence the percent-encoding.
    if (path.size() > 1)
        url += QStringLiteral("&path=") + QString::fromLatin1(QUrl::toPercentEncoding(Polyline::encode(path)));
    // The key is URL-encoded text already: inserted as it is.
    url += QStringLiteral("&key=") + key;
    return url;
}

Conversion errorOf(const QString& message)
{
    Conversion c;
    c.kind = Kind::Error;
    c.message = message;
    return c;
}

} // namespace

QString formatTime(double seconds)
{
    // Rounded before it is split, so 59.6 seconds becomes 00:01:00 and not 00:00:60. Negative,
    // infinite and NaN input gives 00:00:00.
    const qint64 total = std::isfinite(seconds) && seconds > 0 ? std::llround(seconds) : 0;
    // 3725 seconds gives "01:02:05". Hours are not wrapped at a day and two digits are only the
    // minimum: 90000 seconds gives "25:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

// Types without a case of their own fall back to "straight", as does a maneuver without a type,
// which fromTrip() passes as 0. A name added here belongs in iconNames() too, which lists each
// name this function can return.
QString iconName(int type)
{
    switch (type) {
    case 1: case 2: case 3: return QStringLiteral("depart");
    case 4: case 5: case 6: return QStringLiteral("arrive");
    case 9: return QStringLiteral("slight-right");
    case 10: return QStringLiteral("right");
    case 11: return QStringLiteral("sharp-right");
    case 12: return QStringLiteral("uturn-right");
    case 13: return QStringLiteral("uturn-left");
    case 14: return QStringLiteral("sharp-left");
    case 15: return QStringLiteral("left");
    case 16: return QStringLiteral("slight-left");
    case 18: case 20: return QStringLiteral("exit-right");
    case 19: case 21: return QStringLiteral("exit-left");
    case 23: return QStringLiteral("keep-right");
    case 24: return QStringLiteral("keep-left");
    case 25: case 37: case 38: return QStringLiteral("merge");
    case 26: case 27: return QStringLiteral("roundabout");
    case 28: case 29: return QStringLiteral("ferry");
    default: return QStringLiteral("straight");
    }
}

QStringList iconNames()
{
    return {QStringLiteral("depart"),      QStringLiteral("arrive"),     QStringLiteral("straight"),
            QStringLiteral("slight-right"), QStringLiteral("right"),      QStringLiteral("sharp-right"),
            QStringLiteral("uturn-right"), QStringLiteral("uturn-left"), QStringLiteral("sharp-left"),
            QStringLiteral("left"),        QStringLiteral("slight-left"), QStringLiteral("exit-right"),
            QStringLiteral("exit-left"),   QStringLiteral("keep-right"), QStringLiteral("keep-left"),
            QStringLiteral("merge"),       QStringLiteral("roundabout"), QStringLiteral("ferry")};
}

// Density 240 and "left" give "qrc:/directions/icons/dpi240/left_sm.gif". The name and density are
// not checked against the existing resources.
QString smallIconUrl(const QString& name, int density)
{
    return QStringLiteral("qrc:/directions/icons/dpi%1/%2_sm.gif").arg(density).arg(name);
}

XmlElement fromTrip(const QJsonObject& trip, const Options& options, const QString& staticMapUrl, const QString& key,
                    int iconDensity)
{
    // The reply's own statement decides, not the unit asked for. Anything other than these two
    // spellings, including no unit at all, is taken as miles.
    const bool replyInKm = trip.value(QStringLiteral("units")).toString() == QLatin1String("kilometers")
        || trip.value(QStringLiteral("units")).toString() == QLatin1String("km");
    const bool documentInKm = options.unit != QLatin1String("m");
    // Every distance in the document goes through here, so the route, leg and maneuver lengths
    // share one unit and three decimals.
    auto distanceText = [&](const QJsonValue& v) {
        return number(toDocumentUnit(finiteOr(v), replyInKm, documentInKm), 3);
    };

    XmlElement response = XmlElement::create(QStringLiteral("response"));
    XmlElement route = response.appendChild(QStringLiteral("route"));
    XmlElement opts = route.appendChild(QStringLiteral("options"));
    addText(opts, QStringLiteral("routeType"), options.routeType);
    addText(opts, QStringLiteral("unit"), options.unit);
    addText(opts, QStringLiteral("locale"), options.locale);
    addText(opts, QStringLiteral("shapeFormat"), options.shapeFormat);

    const QJsonObject summary = trip.value(QStringLiteral("summary")).toObject();
    addText(route, QStringLiteral("distance"), distanceText(summary.value(QStringLiteral("length"))));
    // The negative case is cut to 0 here just as formatTime() does, and both round alike, so 125.6
    // gives "126" beside "00:02:06".
    addText(route, QStringLiteral("time"), QString::number(std::llround(std::max(0.0, finiteOr(summary.value(QStringLiteral("time")))))));
    addText(route, QStringLiteral("formattedTime"), formatTime(finiteOr(summary.value(QStringLiteral("time")))));
    if (summary.contains(QStringLiteral("min_lat"))) {
        XmlElement box = route.appendChild(QStringLiteral("boundingBox"));
        // The upper left corner pairs the greatest latitude with the smallest longitude, the lower
        // right corner the reverse.
        addPoint(box, QStringLiteral("ul"), QPointF(finiteOr(summary.value(QStringLiteral("max_lat"))), finiteOr(summary.value(QStringLiteral("min_lon")))));
        addPoint(box, QStringLiteral("lr"), QPointF(finiteOr(summary.value(QStringLiteral("min_lat"))), finiteOr(summary.value(QStringLiteral("max_lon")))));
    }
    // These are the stops as the service returned them. DirectionsClient::draw() places its
    // markers at the first and the last one, so their order must be kept.
    XmlElement locations = route.appendChild(QStringLiteral("locations"));
    for (const QJsonValue& v : trip.value(QStringLiteral("locations")).toArray()) {
        const QJsonObject l = v.toObject();
        addPoint(locations, QStringLiteral("location"), QPointF(finiteOr(l.value(QStringLiteral("lat"))), finiteOr(l.value(QStringLiteral("lon")))));
    }

    XmlElement legs = route.appendChild(QStringLiteral("legs"));
    QList<QPointF> allShape;
    QStringList legIndexes;
    const QJsonArray legArray = trip.value(QStringLiteral("legs")).toArray();
    for (qsizetype l = 0; l < legArray.size(); ++l) {
        const QJsonObject legObject = legArray.at(l).toObject();
        const QList<QPointF> shape = Polyline::decode(legObject.value(QStringLiteral("shape")).toString());
        // Taken before the leg's points are added, so it is the index of the leg's first point in
        // the joined shape. Legs are joined whole, without merging a point that two of them share.
        legIndexes.append(QString::number(allShape.size()));
        allShape += shape;

        XmlElement leg = legs.appendChild(QStringLiteral("leg"));
        const QJsonObject legSummary = legObject.value(QStringLiteral("summary")).toObject();
        addText(leg, QStringLiteral("index"), QString::number(l));
        addText(leg, QStringLiteral("distance"), distanceText(legSummary.value(QStringLiteral("length"))));
        addText(leg, QStringLiteral("time"), QString::number(std::llround(std::max(0.0, finiteOr(legSummary.value(QStringLiteral("time")))))));
        addText(leg, QStringLiteral("formattedTime"), formatTime(finiteOr(legSummary.value(QStringLiteral("time")))));
        // A shape refresh asks for no maneuvers, so its legs end here with their totals. An empty
        // maneuvers array is different: it still produces an empty element.
        if (!legObject.contains(QStringLiteral("maneuvers")))
            continue;
        XmlElement maneuvers = leg.appendChild(QStringLiteral("maneuvers"));
        const QJsonArray maneuverArray = legObject.value(QStringLiteral("maneuvers")).toArray();
        for (qsizetype m = 0; m < maneuverArray.size(); ++m) {
            const QJsonObject mo = maneuverArray.at(m).toObject();
            XmlElement man = maneuvers.appendChild(QStringLiteral("maneuver"));
            const int type = mo.value(QStringLiteral("type")).toInt();
            addText(man, QStringLiteral("index"), QString::number(m));
            addText(man, QStringLiteral("narrative"), mo.value(QStringLiteral("instruction")).toString());
            addText(man, QStringLiteral("turnType"), QString::number(type));
            XmlElement streets = man.appendChild(QStringLiteral("streets"));
            for (const QJsonValue& s : mo.value(QStringLiteral("street_names")).toArray())
                addText(streets, QStringLiteral("street"), s.toString());
            // These indexes count within this leg's own shape, not within allShape. A missing
            // begin becomes -1, which leaves out startPoint and empties mapUrl; a missing end
            // becomes begin.
            const int begin = mo.value(QStringLiteral("begin_shape_index")).toInt(-1);
            const int end = mo.value(QStringLiteral("end_shape_index")).toInt(begin);
            if (begin >= 0 && begin < shape.size())
                addPoint(man, QStringLiteral("startPoint"), shape.at(begin));
            addText(man, QStringLiteral("distance"), distanceText(mo.value(QStringLiteral("length"))));
            addText(man, QStringLiteral("time"), QString::number(std::llround(std::max(0.0, finiteOr(mo.value(QStringLiteral("time")))))));
            addText(man, QStringLiteral("formattedTime"), formatTime(finiteOr(mo.value(QStringLiteral("time")))));
            addText(man, QStringLiteral("iconUrl"), smallIconUrl(iconName(type), iconDensity));
            addText(man, QStringLiteral("mapUrl"), mapUrl(staticMapUrl, key, shape, begin, end));
        }
    }
    // The total closes the list, so each leg runs from its own index up to the next one: legs of 5
    // and 4 points give "0,5,9".
    legIndexes.append(QString::number(allShape.size()));

    XmlElement shape = route.appendChild(QStringLiteral("shape"));
    // shapePoints() makes the same test on the shapeFormat written above, so the two must change
    // together. Encoding and decoding both rely on Polyline's default precision.
    if (options.shapeFormat == QLatin1String("cmp6")) {
        addText(shape, QStringLiteral("shapePoints"), Polyline::encode(allShape));
    } else {
        QStringList raw;
        raw.reserve(allShape.size() * 2);
        // The plain form is one flat list, lat,lng,lat,lng, which is why two entries per point are
        // reserved.
        for (const QPointF& p : allShape) {
            raw.append(number(p.x()));
            raw.append(number(p.y()));
        }
        addText(shape, QStringLiteral("shapePoints"), raw.join(u','));
    }
    addText(shape, QStringLiteral("legIndexes"), legIndexes.join(u','));
    return response;
}

Conversion convert(int httpStatus, const QByteArray& body, const Options& options, const QString& staticMapUrl,
                   const QString& key, int iconDensity)
{
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(body, &parseError);
    // A body that cannot be parsed, or whose top level is not an object, ends here. On a failed
    // status the status is the more useful message, as a proxy may have answered with an HTML
    // page.
    if (parseError.error != QJsonParseError::NoError || !json.isObject())
        return errorOf(httpStatus >= 200 && httpStatus < 300 ? QStringLiteral("The directions service sent a reply that is not JSON.")
                                                             : QStringLiteral("The directions service answered with HTTP status %1.").arg(httpStatus));
    const QJsonObject root = json.object();
    const QJsonObject trip = root.value(QStringLiteral("trip")).toObject();
    // A route needs both a 2xx status and at least one leg; a trip object without legs falls
    // through to the tests below.
    if (httpStatus >= 200 && httpStatus < 300 && !trip.value(QStringLiteral("legs")).toArray().isEmpty()) {
        Conversion c;
        c.kind = Kind::Route;
        c.document = fromTrip(trip, options, staticMapUrl, key, iconDensity);
        return c;
    }
    // Tested whatever the HTTP status is, and before the plain error, because such a reply can
    // carry an "error" text as well; here that text becomes the message of the ambiguity.
    if (root.value(QStringLiteral("ambiguous_locations")).isArray()) {
        Conversion c;
        c.kind = Kind::Ambiguity;
        c.message = root.value(QStringLiteral("error")).toString();
        c.document = XmlElement::create(QStringLiteral("ambiguities"));
        for (const QJsonValue& v : root.value(QStringLiteral("ambiguous_locations")).toArray()) {
            const QJsonObject a = v.toObject();
            XmlElement location = c.document.appendChild(QStringLiteral("location"));
            location.setAttribute(QStringLiteral("index"), QString::number(a.value(QStringLiteral("location_index")).toInt()));
            for (const QJsonValue& cv : a.value(QStringLiteral("candidates")).toArray()) {
                const QJsonObject co = cv.toObject();
                XmlElement candidate = location.appendChild(QStringLiteral("candidate"));
                candidate.setAttribute(QStringLiteral("lat"), number(finiteOr(co.value(QStringLiteral("lat")))));
                candidate.setAttribute(QStringLiteral("lng"), number(finiteOr(co.value(QStringLiteral("lon")))));
                candidate.setAttribute(QStringLiteral("name"), co.value(QStringLiteral("name")).toString());
            }
        }
        return c;
    }
    // The first text found wins: the service's error, then the HTTP status if it is not 2xx, then
    // the trip's status_message, then a fixed sentence. A 503 with "{}" reports the status; a 200
    // with "{}" reports that no route was sent.
    QString message = root.value(QStringLiteral("error")).toString();
    if (message.isEmpty() && (httpStatus < 200 || httpStatus >= 300))
        message = QStringLiteral("The directions service answered with HTTP status %1.").arg(httpStatus);
    if (message.isEmpty())
        message = trip.isEmpty() ? QStringLiteral("The directions service sent no route.") : trip.value(QStringLiteral("status_message")).toString();
    // Reached when a trip without legs has no status_message either, so an error never goes out
    // without a text.
    if (message.isEmpty())
        message = QStringLiteral("The directions service found no route.");
    return errorOf(message);
}

QList<QPointF> shapePoints(const XmlElement& document)
{
    // Accepts the whole response as well as its route element alone.
    const XmlElement route = document.name() == QLatin1String("route") ? document : document.child(QStringLiteral("route"));
    const QString text = route.child(QStringLiteral("shape")).child(QStringLiteral("shapePoints")).text();
    const QString format = route.child(QStringLiteral("options")).child(QStringLiteral("shapeFormat")).text();
    // Any other format, or a document without one, is read as the plain comma-separated list.
    if (format == QLatin1String("cmp6"))
        return Polyline::decode(text);
    QList<QPointF> points;
    const QStringList parts = text.split(u',', Qt::SkipEmptyParts);
    // Takes the numbers in pairs and ignores an odd one at the end: "1,2,3" gives the single point
    // (1, 2).
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        bool okLat = false, okLng = false;
        const double lat = parts.at(i).toDouble(&okLat);
        const double lng = parts.at(i + 1).toDouble(&okLng);
        // A pair with an unreadable half is left out and reading goes on with the next, so the
        // line may have fewer points than the text has pairs.
        if (okLat && okLng)
            points.append(QPointF(lat, lng));
    }
    return points;
}

} // namespace RouteDocument
