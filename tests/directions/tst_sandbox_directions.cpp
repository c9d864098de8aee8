// The sandbox's driving directions: routes whose maneuvers add up, the refusals of a routing
// service, the places chosen for "no route" and for an ambiguity, and the maneuver maps.

#include "SandboxProcess.h"
#include "platform/directions/Polyline.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>
#include <cmath>

namespace {

// The sandbox's key, URL-encoded text with %2B and %2F in it.
const QByteArray kKey = SandboxProcess::DEFAULT_MAP_KEY;
// The same key encoded a second time, and decoded: other keys on the wire.
const QByteArray kKeyEncodedTwice = QUrl::toPercentEncoding(QString::fromLatin1(kKey));
// Percent-decoding turns %2B into "+" and %2F into "/". The constants depend on kKey and are
// initialised from top to bottom within this file, so kKey has to stay above them.
const QByteArray kKeyDecoded = QByteArray::fromPercentEncoding(kKey);
// Handed to the shared sandbox as --route-error. A test that expects a route must keep its points
// away from this place and from kAmbiguousPoint.
const QString kErrorPoint = QStringLiteral("28.45,-81.40");
const QString kAmbiguousPoint = QStringLiteral("28.5383,-81.3792");

// Builds a routing request from points that hold latitude in x and longitude in y. Swapping the
// two would ask for another place, or for a latitude beyond 90 degrees.
QByteArray routeRequest(const QList<QPointF>& points, const QJsonObject& extra = {})
{
    QJsonArray locations;
    for (const QPointF& p : points)
        locations.append(QJsonObject{{QStringLiteral("lat"), p.x()}, {QStringLiteral("lon"), p.y()}, {QStringLiteral("type"), QStringLiteral("break")}});
    QJsonObject o{{QStringLiteral("locations"), locations}, {QStringLiteral("costing"), QStringLiteral("auto")}, {QStringLiteral("units"), QStringLiteral("miles")}};
    // insert replaces a key that is already there, so extra can override a default as well as add
    // a field: {"units": "kilometers"} takes the place of "miles".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        o.insert(it.key(), it.value());
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Text that doesn't parse gives an empty object instead of an error, so the tests detect a bad
// body through missing fields.
QJsonObject jsonOf(const SandboxProcess::Reply& r) { return QJsonDocument::fromJson(r.body).object(); }

} // namespace

// One sandbox process serves the whole class, with its two special places set on the command line.
// The tests of the --fail switch start a process of their own, because that switch would change
// the answers for the others.
class TestSandboxDirections : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox{{QStringLiteral("--route-error"), kErrorPoint, QStringLiteral("--route-ambiguous"), kAmbiguousPoint}};

    // The key goes into the target exactly as given, with no encoding added here. The key tests
    // depend on this, since a second encoding would change the text that the sandbox compares.
    SandboxProcess::Reply post(const QByteArray& body, const QByteArray& key = kKey) const
    {
        return m_sandbox.request("POST", "/directions/route?api_key=" + key, {{"Content-Type", "application/json"}}, body);
    }

private slots:
    // QtTest runs this before the other slots and skips them all if it fails, so no test meets a
    // sandbox that didn't start.
    void initTestCase() { QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString())); }

    // The highway column says whether at least one maneuver of type 25 must appear in the trip.
    // "same place" covers a leg that goes nowhere, and "two stops" a trip with more than one leg.
    void routes_add_up_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<bool>("highway");
        QTest::newRow("across town") << QList<QPointF>{{28.4312, -81.3081}, {28.4420, -81.3300}} << false;
        QTest::newRow("airport to International Drive") << QList<QPointF>{{28.4312, -81.3081}, {28.4310, -81.4700}} << true;
        QTest::newRow("due east") << QList<QPointF>{{39.7392, -104.9903}, {39.7392, -104.9500}} << false;
        QTest::newRow("due south") << QList<QPointF>{{39.7392, -104.9903}, {39.7000, -104.9903}} << false;
        QTest::newRow("same place") << QList<QPointF>{{39.7392, -104.9903}, {39.7392, -104.9903}} << false;
        QTest::newRow("two stops") << QList<QPointF>{{28.4312, -81.3081}, {28.4330, -81.3200}, {28.4352, -81.3155}} << false;
        QTest::newRow("southern hemisphere") << QList<QPointF>{{-33.8688, 151.2093}, {-33.9500, 151.1000}} << true;
    }
    // Checks the sums on two levels: the maneuvers of a leg against the leg's summary, then the
    // leg summaries against the trip's. It also checks that the maneuvers cover the leg's shape
    // without a gap.
    void routes_add_up()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(bool, highway);
        const SandboxProcess::Reply r = post(routeRequest(points));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        const QJsonObject trip = jsonOf(r).value(QStringLiteral("trip")).toObject();
        // Zero is the good value here, so the default is -1. With the usual default of 0, a reply
        // without a status would pass.
        QCOMPARE(trip.value(QStringLiteral("status")).toInt(-1), 0);
        QCOMPARE(trip.value(QStringLiteral("units")).toString(), QStringLiteral("miles"));
        const QJsonArray legs = trip.value(QStringLiteral("legs")).toArray();
        // Each pair of neighbouring points makes a leg: three points give two legs, and leg l runs
        // from point l to point l + 1.
        QCOMPARE(legs.size(), points.size() - 1);

        double tripMiles = 0;
        int tripSeconds = 0;
        bool sawHighway = false;
        for (qsizetype l = 0; l < legs.size(); ++l) {
            const QJsonObject leg = legs.at(l).toObject();
            const QList<QPointF> shape = Polyline::decode(leg.value(QStringLiteral("shape")).toString());
            QVERIFY(!shape.isEmpty());
            QCOMPARE(shape.first(), points.at(l));
            QCOMPARE(shape.last(), points.at(l + 1));
            const QJsonArray maneuvers = leg.value(QStringLiteral("maneuvers")).toArray();
            // A leg between two identical points must still have a separate first maneuver of type
            // 1 and last one of type 4.
            QVERIFY(maneuvers.size() >= 2);
            QCOMPARE(maneuvers.first().toObject().value(QStringLiteral("type")).toInt(), 1);
            QCOMPARE(maneuvers.last().toObject().value(QStringLiteral("type")).toInt(), 4);
            double miles = 0;
            int seconds = 0;
            int lastEnd = 0;
            for (const QJsonValue& v : maneuvers) {
                const QJsonObject m = v.toObject();
                QVERIFY(!m.value(QStringLiteral("instruction")).toString().isEmpty());
                const int begin = m.value(QStringLiteral("begin_shape_index")).toInt(-1);
                const int end = m.value(QStringLiteral("end_shape_index")).toInt(-1);
                // Each maneuver starts at the shape point where the one before ended, and the
                // first at 0. Spans 0-3, 3-7 and 7-7 fit a shape of 8 points. A missing index
                // reads as -1 and fails here.
                QCOMPARE(begin, lastEnd);
                // end may equal begin, which lets a maneuver cover a single point and no distance.
                QVERIFY(end >= begin && end < shape.size());
                lastEnd = end;
                miles += m.value(QStringLiteral("length")).toDouble();
                // toInt gives 0 for a number with a fraction, so times have to be whole seconds to
                // be counted in the sum.
                seconds += m.value(QStringLiteral("time")).toInt();
                sawHighway = sawHighway || m.value(QStringLiteral("type")).toInt() == 25;
                // A maneuver's time fits its length at town or highway speeds (10 to 70 mph).
                const double length = m.value(QStringLiteral("length")).toDouble();
                // Very short maneuvers are left out because whole seconds distort their speed, and
                // a time of 0 would divide by zero. For a longer one, 0.5 miles in 60 seconds
                // gives 0.5 / (60 / 3600.0) = 30 mph.
                if (length > 0.05) {
                    const double mph = length / (m.value(QStringLiteral("time")).toInt() / 3600.0);
                    QVERIFY2(mph > 10 && mph < 70, qPrintable(QString::number(mph)));
                }
            }
            // Together with the check on begin, this proves that the maneuvers reach the last
            // shape point.
            QCOMPARE(lastEnd, int(shape.size() - 1));
            const QJsonObject summary = leg.value(QStringLiteral("summary")).toObject();
            // Adding doubles leaves small residues, so lengths are compared in whole thousandths:
            // 0.1 + 0.2 and 0.3 both become 300. Seconds are integers and must match exactly.
            QCOMPARE(qRound(miles * 1000), qRound(summary.value(QStringLiteral("length")).toDouble() * 1000));
            QCOMPARE(seconds, summary.value(QStringLiteral("time")).toInt());
            tripMiles += summary.value(QStringLiteral("length")).toDouble();
            tripSeconds += summary.value(QStringLiteral("time")).toInt();
        }
        const QJsonObject summary = trip.value(QStringLiteral("summary")).toObject();
        QCOMPARE(qRound(tripMiles * 1000), qRound(summary.value(QStringLiteral("length")).toDouble() * 1000));
        QCOMPARE(tripSeconds, summary.value(QStringLiteral("time")).toInt());
        // Checked in both directions: a trip marked false must not contain a type 25 maneuver in
        // any leg.
        QCOMPARE(sawHighway, highway);
    }

    // The bodies are compared byte for byte, so a time stamp or a random value in the reply would
    // break this.
    void the_same_request_gives_the_same_route()
    {
        const QByteArray body = routeRequest({{28.4312, -81.3081}, {28.4310, -81.4700}});
        QCOMPARE(post(body).body, post(body).body);
    }

    void kilometres_and_get_form()
    {
        const QByteArray body = routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}, {{QStringLiteral("units"), QStringLiteral("kilometers")}});
        const SandboxProcess::Reply km = post(body);
        const QJsonObject trip = jsonOf(km).value(QStringLiteral("trip")).toObject();
        QCOMPARE(trip.value(QStringLiteral("units")).toString(), QStringLiteral("kilometers"));
        const SandboxProcess::Reply miles = post(routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}));
        const double mi = jsonOf(miles).value(QStringLiteral("trip")).toObject().value(QStringLiteral("summary")).toObject().value(QStringLiteral("length")).toDouble();
        // A route of 2 miles must come back as about 3.219 kilometres. The tolerance of 0.01
        // leaves room for rounding in the two replies.
        QVERIFY(std::fabs(trip.value(QStringLiteral("summary")).toObject().value(QStringLiteral("length")).toDouble() - mi * 1.609344) < 0.01);

        // The GET form carries the same JSON in the query, where its quotes and braces need
        // percent-encoding. The reply must equal the POST reply byte for byte, so the kilometres
        // have to be honoured here too.
        const SandboxProcess::Reply get = m_sandbox.request("GET", "/directions/route?api_key=" + kKey + "&json=" + QUrl::toPercentEncoding(QString::fromUtf8(body)));
        QCOMPARE(get.status, 200);
        QCOMPARE(get.body, km.body);
    }

    // The three directions types of the public API: "instructions" (also when absent) gives
    // maneuvers with texts, "maneuvers" maneuvers without any text, "none" no maneuvers.
    void directions_types_data()
    {
        QTest::addColumn<QJsonValue>("type");
        QTest::addColumn<bool>("maneuvers");
        QTest::addColumn<bool>("texts");
        // Undefined marks the row in which the field isn't sent at all. A JSON null would be a
        // value and would travel in the request.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << true << true;
        QTest::newRow("instructions") << QJsonValue(QStringLiteral("instructions")) << true << true;
        QTest::newRow("maneuvers") << QJsonValue(QStringLiteral("maneuvers")) << true << false;
        QTest::newRow("none") << QJsonValue(QStringLiteral("none")) << false << false;
    }
    void directions_types()
    {
        QFETCH(QJsonValue, type);
        QFETCH(bool, maneuvers);
        QFETCH(bool, texts);
        QJsonObject extra;
        if (!type.isUndefined())
            extra.insert(QStringLiteral("directions_type"), type);
        const SandboxProcess::Reply r = post(routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}, extra));
        QCOMPARE(r.status, 200);
        const QJsonObject leg = jsonOf(r).value(QStringLiteral("trip")).toObject().value(QStringLiteral("legs")).toArray().at(0).toObject();
        // The shape is required for all the types, including "none".
        QVERIFY(!leg.value(QStringLiteral("shape")).toString().isEmpty());
        // With "none" the key itself must be missing; an empty array would fail. The list read
        // below is then empty and the loop has nothing to check.
        QCOMPARE(leg.contains(QStringLiteral("maneuvers")), maneuvers);
        const QJsonArray list = leg.value(QStringLiteral("maneuvers")).toArray();
        QCOMPARE(list.isEmpty(), !maneuvers);
        for (const QJsonValue& v : list) {
            const QJsonObject m = v.toObject();
            QVERIFY(m.contains(QStringLiteral("type")) && m.contains(QStringLiteral("length")));
            // Comparing with texts tests both cases: the instruction must be there when true and
            // absent when false.
            QCOMPARE(m.contains(QStringLiteral("instruction")), texts);
            QCOMPARE(m.contains(QStringLiteral("verbal_pre_transition_instruction")), texts);
        }
    }

    // The key is compared as the raw wire text on routes, map pictures and tiles alike: the
    // key encoded once more, or decoded, is refused everywhere.
    void key_compared_as_sent_data()
    {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as the setting holds it") << kKey << true;
        QTest::newRow("encoded twice") << kKeyEncodedTwice << false;
        QTest::newRow("decoded") << kKeyDecoded << false;
    }
    void key_compared_as_sent()
    {
        QFETCH(QByteArray, key);
        QFETCH(bool, accepted);
        // The rows differ only if the key contains escapes. Without them the decoded key would
        // equal the real one. Encoding twice turns %2B into %252B.
        QVERIFY(kKey.contains("%2B") && kKey.contains("%2F"));
        // Routes take the key as api_key, pictures and tiles as key. A refused key gives 401 on
        // routes and pictures but 403 on tiles.
        QCOMPARE(post(routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}), key).status, accepted ? 200 : 401);
        QCOMPARE(m_sandbox.request("GET", "/directions/staticmap?size=300,220&zoom=15&center=28.4,-81.3&key=" + key).status,
                 accepted ? 200 : 401);
        QCOMPARE(m_sandbox.request("GET", "/tiles/3/2/3.png?key=" + key).status, accepted ? 200 : 403);
    }

    // Each row gives the HTTP status and the error_code expected in the body. For a refused key
    // both are 401; the other rows share status 400 and are told apart by the code alone.
    void refusals_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        const QByteArray good = routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}});
        // The parameter is still in the target here, with an empty value.
        QTest::newRow("no key") << good << QByteArray() << 401 << 401;
        QTest::newRow("wrong key") << good << QByteArray("guess") << 401 << 401;
        QTest::newRow("unknown directions type")
            << routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}, {{QStringLiteral("directions_type"), QStringLiteral("text")}})
            << kKey << 400 << 171;
        QTest::newRow("not json") << QByteArray("{locations") << kKey << 400 << 100;
        QTest::newRow("one location") << routeRequest({{28.4312, -81.3081}}) << kKey << 400 << 120;
        // Written by hand because routeRequest puts in a costing each time. "text coordinates" is
        // also written by hand, since routeRequest sends coordinates as numbers.
        QTest::newRow("no costing") << QByteArray(R"({"locations":[{"lat":1,"lon":1},{"lat":1.01,"lon":1}]})") << kKey << 400 << 124;
        QTest::newRow("latitude out of range") << routeRequest({{95, -81.3}, {28.4, -81.3}}) << kKey << 400 << 130;
        QTest::newRow("text coordinates") << QByteArray(R"({"locations":[{"lat":"1","lon":1},{"lat":1.01,"lon":1}],"costing":"auto"})") << kKey << 400 << 130;
        QTest::newRow("too far") << routeRequest({{28.4312, -81.3081}, {48.8566, 2.3522}}) << kKey << 400 << 154;
        // This point is 0.0005 and 0.0004 degrees away from kErrorPoint, so the sandbox has to
        // match by nearness and not by equal numbers. The next row uses the exact point as the
        // start.
        QTest::newRow("chosen for no route") << routeRequest({{28.4312, -81.3081}, {28.4505, -81.4004}}) << kKey << 400 << 442;
        QTest::newRow("no route from there") << routeRequest({{28.45, -81.40}, {28.4312, -81.3081}}) << kKey << 400 << 442;
    }
    void refusals()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, key);
        QFETCH(int, status);
        QFETCH(int, code);
        const SandboxProcess::Reply r = post(body, key);
        QCOMPARE(r.status, status);
        const QJsonObject o = jsonOf(r);
        QCOMPARE(o.value(QStringLiteral("error_code")).toInt(), code);
        QCOMPARE(o.value(QStringLiteral("status_code")).toInt(), status);
        QVERIFY(!o.value(QStringLiteral("error")).toString().isEmpty());
        // A refusal must not carry a route alongside its error.
        QVERIFY(!o.contains(QStringLiteral("trip")));
    }

    void ambiguity()
    {
        const SandboxProcess::Reply r = post(routeRequest({{28.4312, -81.3081}, {28.5383, -81.3792}}));
        QCOMPARE(r.status, 300);
        const QJsonArray ambiguous = jsonOf(r).value(QStringLiteral("ambiguous_locations")).toArray();
        QCOMPARE(ambiguous.size(), 1);
        // location_index counts from zero, so 1 means the second point sent, the one placed on
        // kAmbiguousPoint.
        QCOMPARE(ambiguous.at(0).toObject().value(QStringLiteral("location_index")).toInt(), 1);
        const QJsonArray candidates = ambiguous.at(0).toObject().value(QStringLiteral("candidates")).toArray();
        QCOMPARE(candidates.size(), 2);
        QVERIFY(!candidates.at(0).toObject().value(QStringLiteral("name")).toString().isEmpty());
    }

    void static_map()
    {
        // An encoded polyline can contain characters that have a meaning in a URL, so it is
        // percent-encoded before it joins the query. kKey is already encoded and is added as it
        // is.
        const QString path = QString::fromLatin1(QUrl::toPercentEncoding(Polyline::encode({{28.4312, -81.3081}, {28.4350, -81.3081}, {28.4350, -81.3000}})));
        const QByteArray target = "/directions/staticmap?size=300,220&zoom=15&center=28.4312,-81.3081&path=" + path.toLatin1() + "&key=" + kKey;
        const SandboxProcess::Reply r = m_sandbox.request("GET", target);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Content-Type"), QByteArray("image/png"));
        QImage img;
        QVERIFY(img.loadFromData(r.body, "PNG"));
        QCOMPARE(img.size(), QSize(300, 220));
        // The route is drawn in its blue.
        bool blue = false;
        // Limits are used instead of one exact colour, so blended line edges don't matter. White
        // and grey fail because their red and green are as high as their blue. Both loops stop at
        // the first match.
        for (int y = 0; y < img.height() && !blue; ++y)
            for (int x = 0; x < img.width() && !blue; ++x)
                blue = qBlue(img.pixel(x, y)) > 200 && qRed(img.pixel(x, y)) < 90 && qGreen(img.pixel(x, y)) < 90;
        QVERIFY(blue);

        QCOMPARE(m_sandbox.request("GET", "/directions/staticmap?size=300,220&zoom=15&center=28.4,-81.3&key=wrong").status, 401);
        // The key is right in this request and the next, so the 400 comes from the parameters and
        // not from the key check.
        QCOMPARE(m_sandbox.request("GET", "/directions/staticmap?size=9000,220&zoom=15&center=28.4,-81.3&key=" + kKey).status, 400);
        QCOMPARE(m_sandbox.request("GET", "/directions/staticmap?size=300,220&center=north&key=" + kKey).status, 400);
    }

    // "huge": the route worked out as usual, padded to 24 MiB, in chunks without a length.
    void failure_switch_sends_a_huge_route()
    {
        SandboxProcess huge({QStringLiteral("--fail"), QStringLiteral("directions=huge")});
        QVERIFY2(huge.start(), qPrintable(huge.errorString()));
        const SandboxProcess::Reply r = huge.request("POST", "/directions/route?api_key=" + kKey, {}, routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}));
        QCOMPARE(r.status, 200);
        QCOMPARE(r.header("Transfer-Encoding"), QByteArray("chunked"));
        QVERIFY(r.header("Content-Length").isEmpty());
        // The chunk framing has to be removed first, or its size lines would count towards the
        // length and break the JSON.
        const QByteArray body = r.dechunked();
        // Exactly 24 * 1,048,576 = 25,165,824 bytes, route and padding together. The cast gives
        // both sides the same type, which QCOMPARE needs.
        QCOMPARE(body.size(), qsizetype(24) << 20);
        const QJsonObject route = QJsonDocument::fromJson(body).object();
        QVERIFY(route.contains(QStringLiteral("trip")));
        // The padding is an ordinary JSON string next to the trip, so the whole body still parses
        // as one object.
        QVERIFY(route.value(QStringLiteral("padding")).toString().size() > (20 << 20));
    }

    void failure_switch_drops_the_connection()
    {
        SandboxProcess dropping({QStringLiteral("--fail"), QStringLiteral("directions=drop")});
        QVERIFY2(dropping.start(), qPrintable(dropping.errorString()));
        const SandboxProcess::Reply r = dropping.request("POST", "/directions/route?api_key=" + kKey, {}, routeRequest({{28.4312, -81.3081}, {28.4420, -81.3300}}));
        // Both flags are needed: connected shows that the sandbox was listening and took the
        // connection, so the missing answer isn't just a process that never came up.
        QVERIFY(r.connected);
        QVERIFY(!r.answered);
    }
};

// QImage decodes PNG without a GUI application, so a core application is enough and the test needs
// no display.
QTEST_GUILESS_MAIN(TestSandboxDirections)
#include "tst_sandbox_directions.moc"
