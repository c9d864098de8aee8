// The route document made from the directions service's replies (recorded from the sandbox):
// a route, an error, an ambiguity, and what the document keeps of each maneuver.

#include "RouteFixtures.h"
#include "platform/directions/Polyline.h"
#include "platform/directions/RouteDocument.h"

#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

using namespace RouteDocument;

namespace {

QByteArray fixture(const QString& name) { return directionsFixture(name); }

// This address has no query, so the picture's values are expected after a "?". map_address_setting
// covers one that already has a query.
const QString kRoot = QStringLiteral("https://maps.example.test/directions/staticmap");
// A map key is URL-encoded text already.
const QString kKey = QStringLiteral("Ab%2BcD%2F9-_.~wxyz0123456789abcde");

// The status is passed separately because the converter judges a reply by status and body
// together; the same body can be a route under 200 and an error under 500.
Conversion convertFixture(const QString& name, int status, const Options& options = {})
{
    return convert(status, fixture(name), options, kRoot, kKey, 160);
}

// Joins the maneuvers of all legs into one list in travel order. The "index" in a maneuver counts
// within its leg, so after the first leg it no longer matches the position in this list.
QList<XmlElement> maneuversOf(const XmlElement& doc)
{
    QList<XmlElement> all;
    for (const XmlElement& leg : doc.child(QStringLiteral("route")).child(QStringLiteral("legs")).children(QStringLiteral("leg")))
        all += leg.child(QStringLiteral("maneuvers")).children(QStringLiteral("maneuver"));
    return all;
}

QString textAt(const XmlElement& e, const QString& child) { return e.child(child).text(); }

} // namespace

// The tests call convert directly with a status, a recorded or handmade body, the options, the map
// address and key, and a density, and then walk the resulting document. convert returns a kind, a
// document and a message: a route and an ambiguity are read from the document, a failure from the
// message. Nothing is sent over a network, and the tests share no state, so each can run alone.
class TestRouteDocument : public QObject {
    Q_OBJECT

private slots:
    void route_totals_and_maneuvers()
    {
        const Conversion c = convertFixture(QStringLiteral("route_airport_to_idrive.json"), 200);
        QCOMPARE(c.kind, Kind::Route);
        const XmlElement route = c.document.child(QStringLiteral("route"));
        QCOMPARE(c.document.name(), QStringLiteral("response"));
        // The document keeps three decimals and leaves the rounding to two to the screen. The time
        // is there twice, as 685 seconds and as text, 11 * 60 + 25 seconds being 00:11:25.
        QCOMPARE(textAt(route, QStringLiteral("distance")), QStringLiteral("10.449"));
        QCOMPARE(textAt(route, QStringLiteral("time")), QStringLiteral("685"));
        QCOMPARE(textAt(route, QStringLiteral("formattedTime")), QStringLiteral("00:11:25"));
        // "m" stands for miles, the unit used when the options name none; kilometre_reply_in_miles
        // asks for "k".
        QCOMPARE(route.child(QStringLiteral("options")).child(QStringLiteral("unit")).text(), QStringLiteral("m"));

        const QList<XmlElement> maneuvers = maneuversOf(c.document);
        QCOMPARE(maneuvers.size(), 7);
        QCOMPARE(textAt(maneuvers.at(0), QStringLiteral("narrative")), QStringLiteral("Drive south on Willow Street."));
        QCOMPARE(textAt(maneuvers.at(2), QStringLiteral("narrative")), QStringLiteral("Merge onto SR-408 West."));
        QCOMPARE(textAt(maneuvers.at(2), QStringLiteral("distance")), QStringLiteral("8.832"));
        QCOMPARE(textAt(maneuvers.at(2), QStringLiteral("formattedTime")), QStringLiteral("00:08:09"));
        // The last maneuver is the arrival, which takes no time and covers no distance. Its
        // distance is "0", without trailing decimals.
        QCOMPARE(textAt(maneuvers.at(6), QStringLiteral("formattedTime")), QStringLiteral("00:00:00"));
        QCOMPARE(textAt(maneuvers.at(6), QStringLiteral("distance")), QStringLiteral("0"));
        QCOMPARE(maneuvers.at(2).child(QStringLiteral("streets")).child(QStringLiteral("street")).text(), QStringLiteral("SR-408 West"));

        // The maneuvers add up to the route.
        double miles = 0;
        int seconds = 0;
        for (const XmlElement& m : maneuvers) {
            miles += textAt(m, QStringLiteral("distance")).toDouble();
            seconds += textAt(m, QStringLiteral("time")).toInt();
        }
        // The sum of decimal fractions is not exact in a double, so it is compared as whole
        // thousandths of a mile: 10.449 becomes 10449. The parts must add up to the route's total
        // with no maneuver lost or counted twice.
        QCOMPARE(qRound(miles * 1000), 10449);
        QCOMPARE(seconds, 685);
    }

    void icons_by_maneuver_type()
    {
        const Conversion c = convertFixture(QStringLiteral("route_airport_to_idrive.json"), 200);
        const QList<XmlElement> maneuvers = maneuversOf(c.document);
        // One name for each maneuver of the fixture, in travel order. Names may repeat, as the
        // route leaves a road to the right twice.
        const QStringList expected = {QStringLiteral("depart"), QStringLiteral("exit-right"), QStringLiteral("merge"),
                                      QStringLiteral("exit-right"), QStringLiteral("straight"), QStringLiteral("left"),
                                      QStringLiteral("arrive")};
        QCOMPARE(maneuvers.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QCOMPARE(textAt(maneuvers.at(i), QStringLiteral("iconUrl")), QStringLiteral("qrc:/directions/icons/dpi160/%1_sm.gif").arg(expected.at(i)));
        // Another density's folder.
        const Conversion hi = convert(200, fixture(QStringLiteral("route_airport_to_idrive.json")), {}, kRoot, kKey, 320);
        QCOMPARE(textAt(maneuversOf(hi.document).at(0), QStringLiteral("iconUrl")), QStringLiteral("qrc:/directions/icons/dpi320/depart_sm.gif"));
    }

    // Every icon a document can name exists, small and large, at every density, and is a picture.
    void icons_are_embedded()
    {
        for (const QString& name : iconNames()) {
            for (int dpi : {160, 240, 320}) {
                // The address in a document names the small icon. The large one lies beside it
                // under the same name without "_sm", so both must exist for that replacement to
                // work.
                const QString small = smallIconUrl(name, dpi);
                QVERIFY2(small.endsWith(QStringLiteral("_sm.gif")), qPrintable(small));
                QString large = small;
                large.replace(QStringLiteral("_sm.gif"), QStringLiteral(".gif"));
                for (const QString& url : {small, large}) {
                    // QImage opens an embedded file by a path that starts with ":/", not by a qrc
                    // address. Taking the path of "qrc:/directions/..." and putting a colon before
                    // it gives the resource's name.
                    const QImage image(u':' + QUrl(url).path());
                    QVERIFY2(!image.isNull(), qPrintable(url));
                    // The small icon is 24 pixels wide and the large one 48 at density 160. At 240
                    // they are 36 and 72, at 320 they are 48 and 96; the integer division leaves
                    // no remainder at these densities.
                    const int expected = (url == small ? 24 : 48) * dpi / 160;
                    QCOMPARE(image.width(), expected);
                }
            }
        }
        // Whatever type number from 0 to 39 the service sends, the name chosen must be one from
        // the list of embedded icons, so that no maneuver points to a missing picture.
        for (int type = 0; type < 40; ++type)
            QVERIFY(iconNames().contains(iconName(type)));
    }

    void map_addresses()
    {
        const Conversion c = convertFixture(QStringLiteral("route_airport_to_idrive.json"), 200);
        const QList<XmlElement> maneuvers = maneuversOf(c.document);
        // The complete line of the route, against which the short path in each picture address is
        // checked.
        const QList<QPointF> shape = shapePoints(c.document);
        for (const XmlElement& m : maneuvers) {
            const QString address = textAt(m, QStringLiteral("mapUrl"));
            QVERIFY2(address.startsWith(kRoot + QStringLiteral("?size=225,160&")), qPrintable(address));
            // The key goes in as it is, not encoded a second time.
            QVERIFY2(address.endsWith(QStringLiteral("&key=") + kKey), qPrintable(address));
            // The braces are needed: with parentheses the line would declare a function instead of
            // an object.
            const QUrlQuery query{QUrl(address)};
            const XmlElement start = m.child(QStringLiteral("startPoint"));
            // Compared as text, so the centre of the picture must carry the same digits as the
            // maneuver's start point, latitude first.
            QCOMPARE(query.queryItemValue(QStringLiteral("center")),
                     textAt(start, QStringLiteral("lat")) + u',' + textAt(start, QStringLiteral("lng")));
            // The drawn path ends on the route's shape.
            const QList<QPointF> path = Polyline::decode(query.queryItemValue(QStringLiteral("path"), QUrl::FullyDecoded));
            // The path is an encoded line whose characters may be percent-encoded in the address,
            // so it is fully decoded before the points are read. An empty path is let through
            // here, since last() may not be called on an empty list.
            if (!path.isEmpty())
                QVERIFY(shape.contains(path.last()));
        }
        // The arrival has no path of its own, only the point before it.
        QVERIFY(textAt(maneuvers.last(), QStringLiteral("mapUrl")).contains(QStringLiteral("&path=")));
    }

    // The map-picture address is a setting of its own: without it the maneuvers have no
    // picture; one with a query of its own gets the picture's values after it.
    void map_address_setting()
    {
        const QByteArray body = fixture(QStringLiteral("route_airport_to_idrive.json"));
        // Every maneuver is checked, since an address made from the remaining values alone would
        // be useless to the maneuver screen, which hides the picture when the address is empty.
        for (const XmlElement& m : maneuversOf(convert(200, body, {}, QString(), kKey, 160).document))
            QCOMPARE(textAt(m, QStringLiteral("mapUrl")), QString());
        const QString withQuery = QStringLiteral("https://pictures.example.test/map?style=day");
        for (const XmlElement& m : maneuversOf(convert(200, body, {}, withQuery, kKey, 160).document))
            QVERIFY(textAt(m, QStringLiteral("mapUrl")).startsWith(withQuery + QStringLiteral("&size=225,160&zoom=15&center=")));
    }

    void shape_raw_and_encoded()
    {
        const QByteArray body = fixture(QStringLiteral("route_two_legs.json"));
        // With no options given, the shape is plain text with latitude and longitude in turn,
        // separated by commas.
        const Conversion raw = convert(200, body, {}, kRoot, kKey, 160);
        const QString points = raw.document.child(QStringLiteral("route")).child(QStringLiteral("shape")).child(QStringLiteral("shapePoints")).text();
        QVERIFY(points.startsWith(QStringLiteral("28.4312,-81.3081,")));
        const QList<QPointF> line = shapePoints(raw.document);
        // In these points x is the latitude and y the longitude, the order of the text and the
        // reverse of the usual map drawing order.
        QCOMPARE(line.first(), QPointF(28.4312, -81.3081));
        QCOMPARE(line.last(), QPointF(28.4352, -81.3155));
        // Both legs, one after the other: the first point of the second leg is where the first ended.
        const QStringList legIndexes = raw.document.child(QStringLiteral("route")).child(QStringLiteral("shape")).child(QStringLiteral("legIndexes")).text().split(u',');
        // There is one entry more than there are legs: the position of each leg's first point,
        // then the total number of points. The last entry is therefore one past the final point
        // and must not be used as an index itself.
        QCOMPARE(legIndexes.size(), 3);
        QCOMPARE(legIndexes.last().toInt(), line.size());
        QCOMPARE(line.at(legIndexes.at(1).toInt()), QPointF(28.4330, -81.3200));

        // The same reply with the shape as an encoded text of six decimals. shapePoints reads both
        // forms from the document and must give the same points, so its callers need not know
        // which form was asked for.
        Options cmp;
        cmp.shapeFormat = QStringLiteral("cmp6");
        const Conversion encoded = convert(200, body, cmp, kRoot, kKey, 160);
        QCOMPARE(shapePoints(encoded.document), line);
    }

    void two_legs_keep_their_maneuvers_apart()
    {
        const Conversion c = convertFixture(QStringLiteral("route_two_legs.json"), 200);
        const QList<XmlElement> legs = c.document.child(QStringLiteral("route")).child(QStringLiteral("legs")).children(QStringLiteral("leg"));
        QCOMPARE(legs.size(), 2);
        QCOMPARE(legs.at(0).child(QStringLiteral("maneuvers")).childCount(), 4);
        QCOMPARE(legs.at(1).child(QStringLiteral("maneuvers")).childCount(), 4);
        // Counting starts again at 0 in the second leg, so a maneuver is identified by its leg and
        // index together.
        QCOMPARE(textAt(legs.at(1).child(QStringLiteral("maneuvers")).childAt(0), QStringLiteral("index")), QStringLiteral("0"));
        // The first leg ends with an arrival of its own at the stop between start and destination,
        // and this counts as one of its four maneuvers.
        QCOMPARE(textAt(legs.at(0).child(QStringLiteral("maneuvers")).childAt(3), QStringLiteral("narrative")), QStringLiteral("You have arrived at your stop."));
        const XmlElement locations = c.document.child(QStringLiteral("route")).child(QStringLiteral("locations"));
        // Start, stop and destination: one location more than there are legs.
        QCOMPARE(locations.childCount(), 3);
    }

    // A reply in kilometres still gives a document in the unit asked for.
    void kilometre_reply_in_miles()
    {
        // A QJsonObject handed out by value() is a copy. The changed summary must be put back into
        // the trip, and the trip into the root, or the changes would be lost.
        QJsonObject root = QJsonDocument::fromJson(fixture(QStringLiteral("route_two_legs.json"))).object();
        QJsonObject trip = root.value(QStringLiteral("trip")).toObject();
        trip.insert(QStringLiteral("units"), QStringLiteral("kilometers"));
        QJsonObject summary = trip.value(QStringLiteral("summary")).toObject();
        // A mile is 1.609344 kilometres, so this length is exactly ten miles and the document says
        // "10". Asked for in kilometres, the same length needs no conversion and is just rounded
        // to three decimals, 16.093.
        summary.insert(QStringLiteral("length"), 16.09344);
        trip.insert(QStringLiteral("summary"), summary);
        root.insert(QStringLiteral("trip"), trip);
        const Conversion c = convert(200, QJsonDocument(root).toJson(), {}, kRoot, kKey, 160);
        QCOMPARE(c.document.child(QStringLiteral("route")).child(QStringLiteral("distance")).text(), QStringLiteral("10"));
        Options km;
        km.unit = QStringLiteral("k");
        const Conversion k = convert(200, QJsonDocument(root).toJson(), km, kRoot, kKey, 160);
        QCOMPARE(k.document.child(QStringLiteral("route")).child(QStringLiteral("distance")).text(), QStringLiteral("16.093"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        // The service's own words are passed on where its reply has them. The rows further down
        // cover replies without usable words, for which the converter supplies a sentence of its
        // own.
        QTest::newRow("no route") << 400 << fixture(QStringLiteral("error_no_route.json")) << int(Kind::Error)
                                  << QStringLiteral("No path could be found for input");
        QTest::newRow("ambiguous") << 300 << fixture(QStringLiteral("ambiguous_destination.json")) << int(Kind::Ambiguity)
                                   << QStringLiteral("A location matches more than one place");
        QTest::newRow("not json") << 200 << QByteArray("<html>busy</html>") << int(Kind::Error)
                                  << QStringLiteral("The directions service sent a reply that is not JSON.");
        // The same kind of page as in the row before, but the error status decides the message:
        // under 502 the status is reported, under 200 the fact that the reply is not JSON.
        QTest::newRow("gateway page") << 502 << QByteArray("<html>Bad gateway</html>") << int(Kind::Error)
                                      << QStringLiteral("The directions service answered with HTTP status 502.");
        QTest::newRow("empty body") << 200 << QByteArray() << int(Kind::Error)
                                    << QStringLiteral("The directions service sent a reply that is not JSON.");
        // A trip without legs has nothing to show and is an error, even when its status is 0 and
        // its message speaks of success. That message is still the one passed on.
        QTest::newRow("trip without legs") << 200 << QByteArray(R"({"trip":{"status":0,"status_message":"Found route between points","legs":[]}})")
                                           << int(Kind::Error) << QStringLiteral("Found route between points");
        // This is valid JSON, but a reply has to be an object; an array is treated like a body
        // that is not JSON.
        QTest::newRow("json array") << 200 << QByteArray("[1,2]") << int(Kind::Error)
                                    << QStringLiteral("The directions service sent a reply that is not JSON.");
        // A route under an error status is not taken as a route.
        QTest::newRow("route with error status") << 500 << fixture(QStringLiteral("route_two_legs.json")) << int(Kind::Error)
                                                 << QStringLiteral("The directions service answered with HTTP status 500.");
        // An object with neither a trip nor a message of its own gets the general sentence.
        QTest::newRow("object without trip") << 200 << QByteArray("{}") << int(Kind::Error)
                                             << QStringLiteral("The directions service sent no route.");
    }
    void failures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const Conversion c = convert(status, body, {}, kRoot, kKey, 160);
        QCOMPARE(int(c.kind), kind);
        QCOMPARE(c.message, message);
    }

    void ambiguity_candidates()
    {
        const Conversion c = convertFixture(QStringLiteral("ambiguous_destination.json"), 300);
        // The root element has another name than a route's "response", so code that looks for a
        // route finds none in this document.
        QCOMPARE(c.document.name(), QStringLiteral("ambiguities"));
        const XmlElement location = c.document.child(QStringLiteral("location"));
        // Locations are counted from 0 in the order they were asked for, so 1 is the destination
        // here. The candidates are listed beneath the location they belong to, with name and
        // position as attributes, not as child elements.
        QCOMPARE(location.attribute(QStringLiteral("index")), QStringLiteral("1"));
        QCOMPARE(location.children(QStringLiteral("candidate")).size(), 2);
        QCOMPARE(location.childAt(0).attribute(QStringLiteral("name")), QStringLiteral("Park Avenue (north side)"));
        QCOMPARE(location.childAt(0).attribute(QStringLiteral("lat")), QStringLiteral("28.5423"));
    }

    void format_time_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << QStringLiteral("00:00:00");
        // The seconds are rounded before they are split into parts: 59.6 becomes 60 and then
        // 00:01:00. Splitting first could give 00:00:60.
        QTest::newRow("rounded") << 59.6 << QStringLiteral("00:01:00");
        QTest::newRow("minutes") << 627.0 << QStringLiteral("00:10:27");
        // 3723 = 1 * 3600 + 2 * 60 + 3.
        QTest::newRow("hours") << 3723.0 << QStringLiteral("01:02:03");
        // Hours do not start again after a day: 97200 / 3600 = 27.
        QTest::newRow("over a day") << 97200.0 << QStringLiteral("27:00:00");
        // A negative time and one that is not a number are both shown as zero, so neither can put
        // a sign or nonsense into the text.
        QTest::newRow("negative") << -5.0 << QStringLiteral("00:00:00");
        QTest::newRow("not a number") << qQNaN() << QStringLiteral("00:00:00");
    }
    void format_time()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatTime(seconds), text);
    }

    void polyline()
    {
        // The usual example of the format, at precision 5.
        const QList<QPointF> points = {QPointF(38.5, -120.2), QPointF(40.7, -120.95), QPointF(43.252, -126.453)};
        // Each value is scaled to a whole number and stored as the difference from the point
        // before: 38.5 becomes 3850000, and the next latitude, 40.7, is stored as 220000. Both
        // directions must use the same precision, or the points come out wrong by a power of ten.
        QCOMPARE(Polyline::encode(points, 5), QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"));
        QCOMPARE(Polyline::decode(QStringLiteral("_p~iF~ps|U_ulLnnqC_mqNvxq`@"), 5), points);
        // Without a second argument the precision is six decimals, as in the "cmp6" shape. The
        // points have both signs in both values and end at zero, so the differences are large and
        // change direction.
        const QList<QPointF> six = {QPointF(28.431234, -81.308123), QPointF(-33.865143, 151.2099), QPointF(0, 0)};
        QCOMPARE(Polyline::decode(Polyline::encode(six)), six);
        // A cut text ends the line at the last whole point.
        const QString cut = Polyline::encode(six).chopped(2);
        // The two missing characters belong to the last longitude, whose difference takes several
        // characters. The third point is then incomplete and is dropped whole, leaving two.
        QCOMPARE(Polyline::decode(cut).size(), 2);
        // A space lies below the lowest character the format uses, so blank text gives no points.
        QVERIFY(Polyline::decode(QStringLiteral("  ")).isEmpty());
    }
};

// No window or GUI application object is needed: QImage can read the embedded icons without one.
QTEST_GUILESS_MAIN(TestRouteDocument)
#include "tst_routedocument.moc"
