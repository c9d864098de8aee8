/*
 * Checks which points MapBoundsUtils counts as lying inside a map view given by its corners. The
 * table-driven test holds latitude fixed, so longitude alone decides each row, including views
 * whose west edge is greater than their east edge. A second test holds longitude fixed and probes
 * the latitude edges. The last one filters whole lists through findOnlyVisible, which leaves its
 * result in the shared static listOfVisibleObjects, so the list has to be read before the next
 * call replaces it.
 */
#include "core/map/utils/MapBoundsUtils.h"

#include <QtTest>
#include <cmath>

class TestMapBounds : public QObject {
    Q_OBJECT
private slots:
    // The expected values follow the signs of the two edges, so each sign combination has its own
    // group of rows, and zero belongs with the non-negative numbers. Change a row only together
    // with the branch of isLocationInRectLL that it covers.
    void viewportTest_data()
    {
        QTest::addColumn<double>("west");
        QTest::addColumn<double>("east");
        QTest::addColumn<double>("lng");
        QTest::addColumn<bool>("inside");
        // West negative, east not negative.
        QTest::newRow("-10..10: 0") << -10.0 << 10.0 << 0.0 << true;
        QTest::newRow("-10..10: -10 inclusive") << -10.0 << 10.0 << -10.0 << true;
        QTest::newRow("-10..10: 10 inclusive") << -10.0 << 10.0 << 10.0 << true;
        QTest::newRow("-10..10: 11") << -10.0 << 10.0 << 11.0 << false;
        QTest::newRow("-10..0: 0 counts as not negative") << -10.0 << 0.0 << 0.0 << true;
        // Both negative, W < E.
        QTest::newRow("-20..-10: -15") << -20.0 << -10.0 << -15.0 << true;
        QTest::newRow("-20..-10: -25") << -20.0 << -10.0 << -25.0 << false;
        QTest::newRow("-20..-10: 5") << -20.0 << -10.0 << 5.0 << false;
        // Both negative, W >= E: only positive longitudes (and W = E).
        QTest::newRow("-10/-20: 5") << -10.0 << -20.0 << 5.0 << true;
        QTest::newRow("-10/-20: -25") << -10.0 << -20.0 << -25.0 << false;
        QTest::newRow("-10/-20: -15") << -10.0 << -20.0 << -15.0 << false;
        // Only longitudes above zero pass in this group, so zero itself is outside, though it is
        // inside for the view -10..0 above.
        QTest::newRow("-10/-20: 0") << -10.0 << -20.0 << 0.0 << false;
        // A view of no width still holds its own edge, because both edges are inclusive.
        QTest::newRow("-10/-10: -10") << -10.0 << -10.0 << -10.0 << true;
        // Both not negative, W < E.
        QTest::newRow("10..20: 15") << 10.0 << 20.0 << 15.0 << true;
        QTest::newRow("10..20: 25") << 10.0 << 20.0 << 25.0 << false;
        QTest::newRow("0..20: 0") << 0.0 << 20.0 << 0.0 << true;
        // Both not negative, W >= E: only negative longitudes (and W = E).
        QTest::newRow("20/10: -5") << 20.0 << 10.0 << -5.0 << true;
        QTest::newRow("20/10: 15") << 20.0 << 10.0 << 15.0 << false;
        QTest::newRow("20/10: 25") << 20.0 << 10.0 << 25.0 << false;
        QTest::newRow("5/5: 5") << 5.0 << 5.0 << 5.0 << true;
        // Over the 180th meridian.
        QTest::newRow("170/-170: 175") << 170.0 << -170.0 << 175.0 << true;
        QTest::newRow("170/-170: -175") << 170.0 << -170.0 << -175.0 << true;
        QTest::newRow("170/-170: 0") << 170.0 << -170.0 << 0.0 << false;
        // With west at 170 and east at -170 a longitude passes if it is at least 170 or at most
        // -170; 180 meets the first condition and -175 the second.
        QTest::newRow("170/-170: 170 inclusive") << 170.0 << -170.0 << 170.0 << true;
        QTest::newRow("170/-170: -170 inclusive") << 170.0 << -170.0 << -170.0 << true;
        QTest::newRow("170/-170: -160") << 170.0 << -170.0 << -160.0 << false;
        QTest::newRow("170/-170: 180") << 170.0 << -170.0 << 180.0 << true;
        QTest::newRow("170/-170: not a number") << 170.0 << -170.0 << qQNaN() << false;
    }
    void viewportTest()
    {
        QFETCH(double, west);
        QFETCH(double, east);
        QFETCH(double, lng);
        QFETCH(bool, inside);
        // The corners are given as north, west, south, east. Latitude 30 lies midway between 40
        // and 20, so it can't be the reason a row fails.
        const GeoBounds view{40, west, 20, east};
        QCOMPARE(MapBoundsUtils::isLocationInRectLL({30, lng}, view), inside);
    }

    void latitudeMustLieBetweenTheCorners()
    {
        const GeoBounds view{40, -10, 20, 10};
        QVERIFY(MapBoundsUtils::isLocationInRectLL({40, 0}, view));
        QVERIFY(MapBoundsUtils::isLocationInRectLL({20, 0}, view));
        QVERIFY(!MapBoundsUtils::isLocationInRectLL({40.0001, 0}, view));
        QVERIFY(!MapBoundsUtils::isLocationInRectLL({19.9999, 0}, view));
        // Comparisons with NaN are false, so a test written as "outside if above or below" would
        // let this point in.
        QVERIFY(!MapBoundsUtils::isLocationInRectLL({qQNaN(), 0}, view));
        QVERIFY(!MapBoundsUtils::isLocationInRectLL({30, 0}, GeoBounds{}));
    }

    void findOnlyVisibleKeepsOrderAndReplacesTheList()
    {
        const GeoBounds view{40, -10, 20, 10};
        const QVariantList points{QVariant::fromValue(GeoPoint{30, 0}), QVariant::fromValue(GeoPoint{50, 0}),
                                  QVariant::fromValue(GeoPoint{25, -5})};
        // The point at latitude 50 lies north of the edge at 40 and drops out; the other two keep
        // their order, which puts (25, -5) at index 1.
        MapBoundsUtils::findOnlyVisible(points, view);
        QCOMPARE(MapBoundsUtils::listOfVisibleObjects.size(), 2);
        QCOMPARE(MapBoundsUtils::listOfVisibleObjects.at(1).value<GeoPoint>(), (GeoPoint{25, -5}));
        // With an accessor: items of any kind.
        const QVariantList named{QVariantMap{{"lat", 30}, {"lng", 11}}, QVariantMap{{"lat", 21}, {"lng", 9}}};
        MapBoundsUtils::findOnlyVisible(named, view, [](const QVariant& item) {
            const QVariantMap m = item.toMap();
            return GeoPoint{m.value("lat").toDouble(), m.value("lng").toDouble()};
        });
        // The first item is out because its longitude 11 is past the east edge at 10. A size of 1
        // also shows that the two points of the earlier call are gone; appending would give 3.
        QCOMPARE(MapBoundsUtils::listOfVisibleObjects.size(), 1);
        QCOMPARE(MapBoundsUtils::listOfVisibleObjects.first().toMap().value("lat").toInt(), 21);
    }
};

QTEST_MAIN(TestMapBounds)
#include "tst_mapbounds.moc"
