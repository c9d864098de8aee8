// The directions presenter with a fake client: the route request's state flow, the failures,
// shape refreshes, and the maneuver items made from route documents.

#include "DirectionsFixtures.h"
#include "platform/directions/FakeDirectionsClient.h"
#include "platform/directions/RouteDocument.h"
#include "platform/foundation/DPIUtil.h"
#include "viewpresentors/DirectionsViewPresentor.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The coordinates do not select the answer: each test picks its own fixture when it calls
// succeed(). The pair only has to be valid and arrive at the client in this order.
const QGeoCoordinate kFrom(28.4312, -81.3081);
const QGeoCoordinate kTo(28.4310, -81.4700);

// Builds the document through the same converter for each fixture, so the tests depend on its
// output as well as on the presenter. The address given here reappears at the start of each
// maneuver's mapUrl, which items_of_a_route checks.
XmlElement documentOf(const QString& fixtureName)
{
    return RouteDocument::convert(200, directionsFixture(fixtureName), {}, QStringLiteral("https://maps.test/directions/staticmap"), QStringLiteral("k"), 160).document;
}

// A route document written out, for the edge cases a service reply does not show.
XmlElement handMade(const QString& maneuvers, const QString& totals = QStringLiteral("<distance>1.5</distance><formattedTime>00:03:00</formattedTime>"))
{
    // The two-argument form of arg() fills both places in one pass, so a percent sign inside an
    // inserted text is not taken for another marker. With the default totals a presenter shows
    // "1.50 mi" and "00:03:00"; an empty totals text leaves both elements out.
    return XmlElement::parse(QStringLiteral("<response><route>%1<legs><leg><maneuvers>%2</maneuvers></leg></legs></route></response>").arg(totals, maneuvers));
}

// The index must be below the list's size, since at() does no recovery from a bad one. A missing
// key in the returned map reads as an empty text or 0.
QVariantMap itemAt(const DirectionsViewPresentor& p, int i) { return p.listOfDirections().at(i).toMap(); }

} // namespace

// Each test makes its own presenter and then drives the fake client behind it by hand: a request
// stays open until the test calls succeed(), fail(), ambiguous() or dropConnection(). What the
// tests share is static: the client factory and the DPIUtil values.
class TestDirectionsPresenter : public QObject {
    Q_OBJECT

    FakeDirectionsClient* m_fake = nullptr;

    // The presenter gets its client from the factory set in initTestCase, so that must have run
    // first. m_fake is a borrowed pointer to the newest presenter's client; a second call
    // redirects it, and it must not be used once that presenter is gone.
    std::unique_ptr<DirectionsViewPresentor> makePresenter()
    {
        auto p = std::make_unique<DirectionsViewPresentor>();
        // The cast gives null if the factory made some other client type.
        m_fake = qobject_cast<FakeDirectionsClient*>(p->client());
        return p;
    }

private slots:
    void initTestCase()
    {
        // The factory is static and applies to presenters built after this call. The map item is
        // ignored because the fake draws nothing; the parent passed in owns the fake.
        DirectionsViewPresentor::setClientFactory([](TileMapItem*, QObject* parent) { return new FakeDirectionsClient(parent); });
    }
    void cleanupTestCase() { DirectionsViewPresentor::setClientFactory(nullptr); }
    // Qt Test runs this after each test function and each data row, even a failed one, so a
    // density of 480 or an iPad text set by one row cannot change the sizes expected by the next.
    void cleanup()
    {
        DPIUtil::dpi = 160;
        DPIUtil::deviceType.clear();
    }

    // Two different starting states show that the presenter goes back to the remembered one and
    // not to a fixed one.
    void route_returns_to_the_state_before_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("list") << QStringLiteral("default");
        QTest::newRow("map") << QStringLiteral("map");
    }
    void route_returns_to_the_state_before()
    {
        QFETCH(QString, before);
        auto p = makePresenter();
        p->setState(before);
        // The spy starts after setState(), so it counts only the request's own changes: one into
        // LOADING and one back, which makes 2 below.
        QSignalSpy states(p.get(), &BaseViewPresentor::stateChanged);
        p->doRoute(kFrom, kTo);
        QCOMPARE(p->state(), BaseViewPresentor::LOADING);
        // The previous route is removed from the client once per request, even when none has been
        // shown yet.
        QCOMPARE(m_fake->removeCount(), 1);
        QCOMPARE(m_fake->routeCount(), 1);
        QCOMPARE(m_fake->routedLocations().first(), (QList<QGeoCoordinate>{kFrom, kTo}));
        QVERIFY(p->listOfDirections().isEmpty());

        QVERIFY(m_fake->succeed(documentOf(QStringLiteral("route_airport_to_idrive.json"))));
        QCOMPARE(p->state(), before);
        QCOMPARE(states.size(), 2);
        QCOMPARE(p->listOfDirections().size(), 7);
        QCOMPARE(p->distance(), QStringLiteral("10.45 mi"));
        QCOMPARE(p->time(), QStringLiteral("00:11:25"));
        QVERIFY(p->hasDirections());
        QVERIFY(p->errorString().isEmpty());

        // The remembered state is used once: a later answer finds none and leaves the state.
        p->setState(BaseViewPresentor::DEFAULT == before ? DirectionsViewPresentor::MAP : BaseViewPresentor::DEFAULT);
        // The state is now the opposite of the row's, so a wrongly kept "before" value would show
        // up as a change.
        const QString now = p->state();
        // Calling the client directly skips doRoute(), so no state is remembered and LOADING is
        // not entered. The answer must still replace the list: 7 items become 8.
        m_fake->route();
        QVERIFY(m_fake->succeed(documentOf(QStringLiteral("route_two_legs.json"))));
        QCOMPARE(p->state(), now);
        QCOMPARE(p->listOfDirections().size(), 8);
    }

    // The number only selects which fake failure is triggered; the expectations after it are the
    // same for all three rows.
    void every_failure_is_the_same_error_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("error") << 0;
        QTest::newRow("ambiguity") << 1;
        QTest::newRow("no answer") << 2;
    }
    void every_failure_is_the_same_error()
    {
        QFETCH(int, kind);
        auto p = makePresenter();
        p->setState(BaseViewPresentor::DEFAULT);
        QSignalSpy errorText(p.get(), &DirectionsViewPresentor::errorStringChanged);
        p->doRoute(kFrom, kTo);
        if (kind == 0)
            QVERIFY(m_fake->fail());
        else if (kind == 1)
            QVERIFY(m_fake->ambiguous());
        else
            QVERIFY(m_fake->dropConnection());
        QCOMPARE(p->state(), BaseViewPresentor::ERROR);
        // The text is spelled out here, while route_needs_both_points compares with the constant,
        // so a change of wording has to be made here too.
        QCOMPARE(p->errorString(), QStringLiteral("Unable to find route. Please select other location."));
        QCOMPARE(errorText.size(), 1);
        QVERIFY(p->listOfDirections().isEmpty());
        QVERIFY(!p->hasDirections());
        // Nothing is retried.
        QTest::qWait(20);
        // The wait runs the event loop for 20 ms, giving a queued or short-timer retry the chance
        // to raise this count above 1.
        QCOMPARE(m_fake->routeCount(), 1);
    }

    // A default-constructed QGeoCoordinate is invalid, which stands for a point the user has not
    // chosen.
    void route_needs_both_points_data()
    {
        QTest::addColumn<QGeoCoordinate>("from");
        QTest::addColumn<QGeoCoordinate>("to");
        QTest::newRow("no start") << QGeoCoordinate() << kTo;
        QTest::newRow("no destination") << kFrom << QGeoCoordinate();
        QTest::newRow("neither") << QGeoCoordinate() << QGeoCoordinate();
    }
    void route_needs_both_points()
    {
        QFETCH(QGeoCoordinate, from);
        QFETCH(QGeoCoordinate, to);
        auto p = makePresenter();
        p->setState(BaseViewPresentor::DEFAULT);
        p->doRoute(from, to);
        // The check comes before the client is asked, so the error appears at once without any
        // answer from the fake.
        QCOMPARE(m_fake->routeCount(), 0);
        QCOMPARE(p->state(), BaseViewPresentor::ERROR);
        QCOMPARE(p->errorString(), DirectionsViewPresentor::ROUTE_ERROR);
    }

    // The refresh carries a different route on purpose: it has 8 maneuvers against the 7 shown, so
    // a list size of 7 proves that the refreshed document was not taken over.
    void shape_refresh_changes_nothing()
    {
        auto p = makePresenter();
        p->setState(DirectionsViewPresentor::MAP);
        p->doRoute(kFrom, kTo);
        QVERIFY(m_fake->succeed(documentOf(QStringLiteral("route_airport_to_idrive.json"))));
        const XmlElement shown = p->directionsXML();
        QSignalSpy list(p.get(), &DirectionsViewPresentor::listOfDirectionsChanged);
        QSignalSpy states(p.get(), &BaseViewPresentor::stateChanged);
        m_fake->refreshShape(documentOf(QStringLiteral("route_two_legs.json")));
        QCOMPARE(list.size(), 0);
        QCOMPARE(states.size(), 0);
        QCOMPARE(p->directionsXML(), shown);
        QCOMPARE(p->listOfDirections().size(), 7);

        // Also while a route is under way: the refresh does not end the loading.
        p->doRoute(kFrom, kTo);
        m_fake->refreshShape(documentOf(QStringLiteral("route_two_legs.json")));
        QCOMPARE(p->state(), BaseViewPresentor::LOADING);
        // The earlier list stays in place while a new request is loading; it is not emptied by
        // doRoute().
        QCOMPARE(p->listOfDirections().size(), 7);
    }

    // Without a state before the request there is nothing to go back to.
    void route_without_a_state_before()
    {
        auto p = makePresenter();
        p->doRoute(kFrom, kTo);
        QVERIFY(m_fake->succeed(documentOf(QStringLiteral("route_two_legs.json"))));
        QCOMPARE(p->state(), BaseViewPresentor::LOADING);
        QCOMPARE(p->listOfDirections().size(), 8);
    }

    void items_of_a_route()
    {
        auto p = makePresenter();
        // Setting a document directly fills the items without a request and without touching the
        // state, which stays null on a new presenter.
        p->setDirectionsXML(documentOf(QStringLiteral("route_airport_to_idrive.json")));
        QCOMPARE(m_fake->routeCount(), 0);
        QVERIFY(p->state().isNull());
        const QVariantMap first = itemAt(*p, 0);
        QCOMPARE(first.value(QStringLiteral("text")).toString(), QStringLiteral("Drive south on Willow Street."));
        QCOMPARE(first.value(QStringLiteral("iconUrl")).toString(), QStringLiteral("qrc:/directions/icons/dpi160/depart.gif"));
        QCOMPARE(first.value(QStringLiteral("number")).toInt(), 1);
        QCOMPARE(first.value(QStringLiteral("distance")).toString(), QStringLiteral("0.28 mi"));
        QCOMPARE(first.value(QStringLiteral("time")).toString(), QStringLiteral("00:00:40"));
        // The size in this address is the one the presenter puts in for 160 dpi; map_addresses
        // covers the other densities.
        QVERIFY(first.value(QStringLiteral("mapUrl")).toString().startsWith(QStringLiteral("https://maps.test/directions/staticmap?size=300,220&")));
        const QVariantMap last = itemAt(*p, 6);
        QCOMPARE(last.value(QStringLiteral("text")).toString(), QStringLiteral("You have arrived at your destination."));
        QCOMPARE(last.value(QStringLiteral("distance")).toString(), QStringLiteral("0.00 mi"));
        QCOMPARE(last.value(QStringLiteral("time")).toString(), QStringLiteral("00:00:00"));
        QCOMPARE(last.value(QStringLiteral("number")).toInt(), 7);
    }

    // Numbering does not restart at a leg: the first leg ends at index 3 with number 4, and the
    // second begins at index 4 with number 5.
    void numbers_run_across_legs()
    {
        auto p = makePresenter();
        p->setDirectionsXML(documentOf(QStringLiteral("route_two_legs.json")));
        QCOMPARE(p->listOfDirections().size(), 8);
        for (int i = 0; i < 8; ++i)
            QCOMPARE(itemAt(*p, i).value(QStringLiteral("number")).toInt(), i + 1);
        QCOMPARE(itemAt(*p, 3).value(QStringLiteral("text")).toString(), QStringLiteral("You have arrived at your stop."));
        QCOMPARE(itemAt(*p, 4).value(QStringLiteral("text")).toString(), QStringLiteral("Drive north on Elm Street."));
        // Two "maneuvers" groups in one leg are both read, in order.
        p->setDirectionsXML(XmlElement::parse(QStringLiteral(
            "<response><route><legs><leg><maneuvers><maneuver><narrative>a</narrative></maneuver></maneuvers>"
            "<maneuvers><maneuver><narrative>b</narrative></maneuver></maneuvers></leg>"
            "<leg><maneuvers><maneuver><narrative>c</narrative></maneuver></maneuvers></leg></legs></route></response>")));
        QCOMPARE(p->listOfDirections().size(), 3);
        QCOMPARE(itemAt(*p, 1).value(QStringLiteral("text")).toString(), QStringLiteral("b"));
        QCOMPARE(itemAt(*p, 2).value(QStringLiteral("number")).toInt(), 3);
    }

    // The number arrives as text and is shown with two decimals. Missing or unreadable input
    // becomes zero, not an empty text.
    void distances_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("text");
        QTest::newRow("one and a half") << QStringLiteral("1.5") << QStringLiteral("m") << QStringLiteral("1.50 mi");
        QTest::newRow("rounded") << QStringLiteral("0.276") << QStringLiteral("m") << QStringLiteral("0.28 mi");
        QTest::newRow("whole") << QStringLiteral("12") << QStringLiteral("m") << QStringLiteral("12.00 mi");
        QTest::newRow("missing") << QString() << QStringLiteral("m") << QStringLiteral("0.00 mi");
        QTest::newRow("not a number") << QStringLiteral("far") << QStringLiteral("m") << QStringLiteral("0.00 mi");
        QTest::newRow("infinite") << QStringLiteral("inf") << QStringLiteral("m") << QStringLiteral("0.00 mi");
        QTest::newRow("kilometres") << QStringLiteral("2.345") << QStringLiteral("k") << QStringLiteral("2.35 km");
    }
    void distances()
    {
        QFETCH(QString, number);
        QFETCH(QString, unit);
        QFETCH(QString, text);
        QCOMPARE(DirectionsViewPresentor::formatDistance(number, unit), text);
    }

    void kilometre_client()
    {
        auto p = makePresenter();
        RouteDocument::Options km;
        km.unit = QStringLiteral("k");
        // The options are set before the document because the texts are made when it is set. The
        // unit only changes the label: the total of 1.5 becomes "1.50 km" with no conversion.
        m_fake->setOptions(km);
        p->setDirectionsXML(handMade(QStringLiteral("<maneuver><narrative>x</narrative><distance>3</distance></maneuver>")));
        QCOMPARE(p->distance(), QStringLiteral("1.50 km"));
        QCOMPARE(itemAt(*p, 0).value(QStringLiteral("distance")).toString(), QStringLiteral("3.00 km"));
    }

    // Only the first "_sm.gif" loses its "_sm", and the match is case-sensitive; an address
    // without it comes back as it was.
    void icon_addresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("large");
        QTest::newRow("small icon") << QStringLiteral("qrc:/directions/icons/dpi160/left_sm.gif") << QStringLiteral("qrc:/directions/icons/dpi160/left.gif");
        QTest::newRow("first only") << QStringLiteral("http://x/a_sm.gif?b=c_sm.gif") << QStringLiteral("http://x/a.gif?b=c_sm.gif");
        QTest::newRow("no small icon") << QStringLiteral("http://x/left.png") << QStringLiteral("http://x/left.png");
        QTest::newRow("other case") << QStringLiteral("http://x/left_SM.GIF") << QStringLiteral("http://x/left_SM.GIF");
        QTest::newRow("empty") << QString() << QString();
    }
    void icon_addresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, large);
        QCOMPARE(DirectionsViewPresentor::largeIconUrl(address), large);
    }

    void map_addresses_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("expected");
        // The replacement looks for exactly this size text. Densities other than 160, 240 and 320,
        // and addresses with another size, are left unchanged.
        const QString a = QStringLiteral("https://m/staticmap?size=225,160&zoom=15");
        QTest::newRow("160") << 160.0 << a << QStringLiteral("https://m/staticmap?size=300,220&zoom=15");
        QTest::newRow("240") << 240.0 << a << QStringLiteral("https://m/staticmap?size=460,470&zoom=15");
        QTest::newRow("320") << 320.0 << a << QStringLiteral("https://m/staticmap?size=600,500&zoom=15");
        QTest::newRow("480 unchanged") << 480.0 << a << a;
        QTest::newRow("120 unchanged") << 120.0 << a << a;
        QTest::newRow("first only") << 160.0 << QStringLiteral("x?size=225,160&y=size=225,160") << QStringLiteral("x?size=300,220&y=size=225,160");
        QTest::newRow("other size kept") << 160.0 << QStringLiteral("x?size=200,100") << QStringLiteral("x?size=200,100");
        QTest::newRow("empty") << 320.0 << QString() << QString();
    }
    void map_addresses()
    {
        QFETCH(double, dpi);
        QFETCH(QString, address);
        QFETCH(QString, expected);
        QCOMPARE(DirectionsViewPresentor::mapUrlForDensity(address, dpi), expected);
        // The item takes the application's density.
        DPIUtil::dpi = dpi;
        auto p = makePresenter();
        // A bare ampersand is not well-formed XML, so the address is escaped here and the parser
        // restores it before the presenter reads it.
        p->setDirectionsXML(handMade(QStringLiteral("<maneuver><narrative>x</narrative><mapUrl>%1</mapUrl></maneuver>").arg(address.toHtmlEscaped())));
        QCOMPARE(itemAt(*p, 0).value(QStringLiteral("mapUrl")).toString(), expected);
    }

    // The iPad form (768 x 1024 at 160 dpi, an iPad text) takes the 320-dpi picture; a
    // desktop 768 wide counts as an iPad only with a Windows text.
    void map_address_on_an_ipad()
    {
        const QString a = QStringLiteral("https://m/staticmap?size=225,160&zoom=15");
        DPIUtil::dpi = 160;
        // Each call builds a new presenter, so the items are made under the device text set just
        // before. The density stays 160 throughout, which leaves the device text as the only cause
        // of the different sizes.
        const auto mapOf = [&] {
            auto p = makePresenter();
            p->setDirectionsXML(handMade(QStringLiteral("<maneuver><narrative>x</narrative><mapUrl>%1</mapUrl></maneuver>").arg(a.toHtmlEscaped())));
            return itemAt(*p, 0).value(QStringLiteral("mapUrl")).toString();
        };
        DPIUtil::deviceType = QStringLiteral("ipad os 16");
        QCOMPARE(mapOf(), QStringLiteral("https://m/staticmap?size=600,500&zoom=15"));
        DPIUtil::deviceType = QStringLiteral("linux");
        QCOMPARE(mapOf(), QStringLiteral("https://m/staticmap?size=300,220&zoom=15"));
        DPIUtil::deviceType.clear();
    }

    void totals_announce_real_changes()
    {
        auto p = makePresenter();
        QSignalSpy distance(p.get(), &DirectionsViewPresentor::distanceChanged);
        QSignalSpy time(p.get(), &DirectionsViewPresentor::timeChanged);
        QSignalSpy document(p.get(), &DirectionsViewPresentor::directionsXMLChanged);
        const XmlElement one = handMade(QStringLiteral("<maneuver><narrative>x</narrative></maneuver>"));
        p->setDirectionsXML(one);
        QCOMPARE(distance.size(), 1);
        QCOMPARE(time.size(), 1);
        QCOMPARE(document.size(), 1);
        // The copy has equal content, so the distance and time texts stay the same and are not
        // announced again, while the document signal still fires for the new element.
        p->setDirectionsXML(one.copy());
        QCOMPARE(distance.size(), 1);
        QCOMPARE(time.size(), 1);
        QCOMPARE(document.size(), 2);
        QCOMPARE(p->distance(), QStringLiteral("1.50 mi"));
        QCOMPARE(p->time(), QStringLiteral("00:03:00"));
        // A document without totals.
        p->setDirectionsXML(handMade(QStringLiteral("<maneuver/>"), QString()));
        // Without totals the distance falls back to zero, but the time has no such default and is
        // empty. A maneuver without a narrative still makes an item, with empty text.
        QCOMPARE(p->distance(), QStringLiteral("0.00 mi"));
        QCOMPARE(p->time(), QString());
        QCOMPARE(itemAt(*p, 0).value(QStringLiteral("text")).toString(), QString());
    }
};

// Supplies main() and runs the private slots as tests. The .moc include after it is needed because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDirectionsPresenter)
#include "tst_directionspresenter.moc"
