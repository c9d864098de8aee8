#include "HitRecorder.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/analytics/AnalyticsHttp.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/analytics/PageViewTracker.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RequestGate.h"
#include "utils/AppTrackingUtils.h"
#include "views/QuorvelView.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QUrlQuery>
#include <QtTest>

// A screen whose data says what it does with its page beacon: "page" sets the page name and
// switches on sending on load.
class BeaconView : public QuorvelView {
    Q_OBJECT
public:
    using QuorvelView::QuorvelView;

protected:
    void onCreationComplete() override
    {
        // The base runs first, since _appTracking is used below without a null check and has to
        // exist by then.
        QuorvelView::onCreationComplete();
        if (navigationData() && navigationData()->has("page")) {
            // The name is set before sending on load is switched on, so the beacon cannot leave
            // without it.
            _appTracking->setPage(navigationData()->text("page"));
            _appTracking->setSendOnLoad(true);
        }
    }
};

namespace {

QString layout() { return QUrl::fromLocalFile(TestSupport::sourceDir() + "/qml/BeaconView.qml").toString(); }

// Decodes the value fully, so that expectations can be written as plain text. A missing key gives
// an empty string just like an empty value; where the difference matters, a test asks
// hasQueryItem.
QString q(const QUrlQuery& query, const QString& key) { return query.queryItemValue(key, QUrl::FullyDecoded); }

// Lets every hit that was started finish.
bool drain() { return QTest::qWaitFor([] { return AnalyticsHttp::pendingHits() == 0; }, 5000); }

} // namespace

class TestAnalytics : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so that a layout importing QuorvelAnalyticsTest 1.0 finds
    // the type.
    void initTestCase() { qmlRegisterType<BeaconView>("QuorvelAnalyticsTest", 1, 0, "BeaconView"); }
    // Runs after each test and each data row, also after a failed one, so an operating system text
    // or staging switch from one row cannot change the suite expected in the next.
    void cleanup()
    {
        Settings::reset();
        Device::reset();
        AppTrackingUtils::resetForTests();
    }

    void reportSuite_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<bool>("staging");
        QTest::addColumn<QString>("suite");
        // This text holds both "iPhone" and "iPad", and the iPad suite has to win. A check for the
        // iPhone alone, made first, would fail this row.
        QTest::newRow("ipad") << "iPhone OS 7 iPad" << false << "plovquorvelipad";
        QTest::newRow("iphone") << "iPhone OS 7" << false << "plovquorveliphone";
        // Whatever names neither iPad nor iPhone falls back to the Android suite, including an
        // iPod and a desktop system.
        QTest::newRow("ipod is android") << "iPod OS 7" << false << "plovquorvelandroid";
        QTest::newRow("windows is android") << "Windows 10" << false << "plovquorvelandroid";
        QTest::newRow("android") << "Android 14" << false << "plovquorvelandroid";
        // The match ignores case.
        QTest::newRow("capitals") << "IPAD" << false << "plovquorvelipad";
        // Staging keeps the choice of platform and appends "dev": plovquorvelipad becomes
        // plovquorvelipaddev.
        QTest::newRow("ipad staging") << "iPad" << true << "plovquorvelipaddev";
        QTest::newRow("iphone staging") << "iPhone" << true << "plovquorveliphonedev";
        QTest::newRow("android staging") << "Linux" << true << "plovquorvelandroiddev";
    }
    void reportSuite()
    {
        QFETCH(QString, os);
        QFETCH(bool, staging);
        QFETCH(QString, suite);
        Device::setOsText(os);
        AppTrackingUtils::setUseDevIdsForTests(staging);
        QCOMPARE(AppTrackingUtils::reportSuite(), suite);
        // Stands in for the screen as the parent of the beacon, which is therefore deleted with it
        // at the end of the row. The account must agree with the suite computed directly above.
        QObject screen;
        QCOMPARE(AppTrackingUtils::addTracking(&screen)->account, suite);
    }

    void productionBuildUsesProductionSuites() { QCOMPARE(AppTrackingUtils::USE_DEV_IDS(), false); }

    void beaconSettings()
    {
        // Has to be set before addTracking, because both server fields of the new beacon are
        // expected to carry this address.
        Settings::setValue("analytics_beacon_url", "https://collect.example.test/b");
        QObject screen;
        PageBeacon* b = AppTrackingUtils::addTracking(&screen);
        QCOMPARE(b->parent(), &screen);
        QVERIFY(b->debugTracking);
        QVERIFY(b->trackLocal);
        // A new beacon stays quiet until a screen asks for sending, which is also why the count
        // below is still 0.
        QVERIFY(!b->sendOnLoad());
        QVERIFY(b->pageURL.isEmpty());
        QCOMPARE(b->charSet, QStringLiteral("UTF-8"));
        QCOMPARE(b->currencyCode, QStringLiteral("USD"));
        QVERIFY(b->trackClickMap);
        QVERIFY(b->movieID.isEmpty());
        QCOMPARE(b->visitorNamespace, QStringLiteral("plov"));
        QCOMPARE(b->trackingServer, QStringLiteral("https://collect.example.test/b"));
        QCOMPARE(b->trackingServerSecure, QStringLiteral("https://collect.example.test/b"));
        QCOMPARE(b->beaconsSent(), 0);
    }

    // A property holds the leading parts of the page name, up to its own number: for a name of
    // three parts, prop 1 has one part, prop 2 two and prop 3 three.
    void pageNameGivesProps()
    {
        PageBeacon b;
        b.setPage("qrn-m:reservation:rateshop");
        QCOMPARE(b.prop(1), QStringLiteral("qrn-m"));
        QCOMPARE(b.prop(2), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(b.prop(3), QStringLiteral("qrn-m:reservation:rateshop"));
        // A name with only two parts gives prop 3 the whole name, and the value left from the
        // longer name before must be replaced.
        b.setPage("qrn-m:home");
        QCOMPARE(b.prop(3), QStringLiteral("qrn-m:home"));
    }

    void hitAddressEncodesValues()
    {
        // The address already has a query, which must survive with the variables appended in the
        // order given. The values contain separators of their own: ";" has to become %3B, "=" %3D
        // and "&" %26, or the server would split "a b&c" into two items.
        const QUrl url = AnalyticsHttp::hitUrl("http://127.0.0.1:1/b?x=1", {{"products", ";SUV;;;event14=45.50"},
                                                                            {"pageName", "qrn-m:a b&c"}});
        QCOMPARE(url.query(QUrl::FullyEncoded),
                 QStringLiteral("x=1&products=%3BSUV%3B%3B%3Bevent14%3D45.50&pageName=qrn-m%3Aa%20b%26c"));
        QUrlQuery query(url);
        QCOMPARE(q(query, "products"), QStringLiteral(";SUV;;;event14=45.50"));
        // Without a configured address there is no valid URL to send to, even if variables are
        // given.
        QVERIFY(!AnalyticsHttp::hitUrl("", {{"a", "b"}}).isValid());
    }

    void screenThatSetsNothingSendsNothing()
    {
        HitRecorder rec;
        Settings::setValue("analytics_beacon_url", rec.url("/analytics/beacon"));
        ScreenHarness h;
        QuorvelView* view = h.push(layout());
        QVERIFY(view->appTracking());
        // Gives an unwanted beacon time to start; drain alone would return at once while nothing
        // is pending yet.
        QTest::qWait(100);
        QVERIFY(drain());
        QCOMPARE(rec.hits.size(), 0);
        QCOMPARE(view->appTracking()->beaconsSent(), 0);
    }

    void sendOnLoadSendsOneBeaconPerCreation()
    {
        HitRecorder rec;
        Settings::setValue("analytics_beacon_url", rec.url("/analytics/beacon"));
        ScreenHarness h; // Android
        auto* data = new NavigationData;
        data->set("page", "qrn-m:reservation:home");
        h.push(layout(), data);
        QVERIFY(QTest::qWaitFor([&] { return rec.hits.size() >= 1; }, TestSupport::replyLimitMs()));
        QTest::qWait(50);
        QCOMPARE(rec.hits.size(), 1);
        const QUrlQuery hit = rec.queries("/analytics/beacon").constFirst();
        QCOMPARE(q(hit, "rs"), QStringLiteral("plovquorvelandroid"));
        QCOMPARE(q(hit, "pageName"), QStringLiteral("qrn-m:reservation:home"));
        QCOMPARE(q(hit, "prop1"), QStringLiteral("qrn-m"));
        QCOMPARE(q(hit, "prop2"), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(q(hit, "prop3"), QStringLiteral("qrn-m:reservation:home"));
        QCOMPARE(q(hit, "ns"), QStringLiteral("plov"));
        QCOMPARE(q(hit, "ch"), QStringLiteral("UTF-8"));

        // Covered and shown again: a new screen object, so one more beacon.
        h.push(layout());
        h.navigator()->popView();
        QVERIFY(QTest::qWaitFor([&] { return rec.hits.size() >= 2; }, TestSupport::replyLimitMs()));
        QTest::qWait(50);
        QVERIFY(drain());
        QCOMPARE(rec.hits.size(), 2);
    }

    // Hits asked for while the start holds its requests go out on the release, each once.
    void heldHitsGoOutOnRelease()
    {
        HitRecorder rec;
        Settings::setValue("analytics_beacon_url", rec.url("/analytics/beacon"));
        QObject screen;
        PageBeacon* b = AppTrackingUtils::addTracking(&screen);
        RequestGate::hold();
        b->send({{"pageName", "first"}});
        b->send({{"pageName", "second"}});
        QTest::qWait(50);
        QCOMPARE(AnalyticsHttp::pendingHits(), 0);
        QVERIFY(rec.hits.isEmpty());
        RequestGate::release();
        QCOMPARE(AnalyticsHttp::pendingHits(), 2);
        QVERIFY(drain());
        QStringList pages = rec.beaconPages(); // two connections: either may arrive first
        pages.sort();
        QCOMPARE(pages, (QStringList{"first", "second"}));
    }

    void sendAtOnceWithCommerceVariables()
    {
        HitRecorder rec;
        Settings::setValue("analytics_beacon_url", rec.url("/analytics/beacon"));
        QObject screen;
        PageBeacon* b = AppTrackingUtils::addTracking(&screen);
        // An explicit send needs neither a page name nor sending on load. The list mixes filled,
        // empty and null values to show how each of them travels.
        b->send({{"pageName", "qrn-m:reservation:rateshop"},
                 {"events", "prodview,event1,event2"},
                 {"products", ";*"},
                 {"eVar12", ""},
                 {"prop12", QVariant()}});
        // Checked before the event loop runs again, so the hit cannot have finished yet.
        QCOMPARE(AnalyticsHttp::pendingHits(), 1); // under way, not waited for
        QVERIFY(QTest::qWaitFor([&] { return rec.hits.size() == 1; }, 5000));
        const QUrlQuery hit = rec.queries("/analytics/beacon").constFirst();
        QCOMPARE(q(hit, "events"), QStringLiteral("prodview,event1,event2"));
        QCOMPARE(q(hit, "products"), QStringLiteral(";*"));
        // An empty string is still sent as an item with an empty value, unlike the null variable
        // below; q alone could not tell the two apart.
        QVERIFY(hit.hasQueryItem("eVar12"));
        QCOMPARE(q(hit, "eVar12"), QString());
        QVERIFY(!hit.hasQueryItem("prop12")); // a null variable is left out
        QVERIFY(!hit.hasQueryItem("prop1"));  // only the variables given
    }

    void trackerHits()
    {
        HitRecorder rec;
        Settings::setValue("analytics_tracker_url", rec.url("/analytics/track"));
        Settings::setValue("webid", "QRV-TEST-7");
        QObject screen;
        PageViewTracker* pv = AppTrackingUtils::trackPageView(&screen, "Confirmation");
        PageViewTracker* ev = AppTrackingUtils::trackEvent(&screen, "Reservation Flow", "Lumet ID", "", -1);
        QVERIFY(pv != ev); // a tracker per hit
        QVERIFY(!pv->visualDebug());
        QVERIFY(QTest::qWaitFor([&] { return rec.hits.size() == 2; }, 5000));
        QList<QUrlQuery> hits = rec.queries("/analytics/track");
        std::sort(hits.begin(), hits.end(), [](const QUrlQuery& a, const QUrlQuery& b) {
            return a.queryItemValue("t") > b.queryItemValue("t");
        });
        QCOMPARE(q(hits[0], "t"), QStringLiteral("pageview"));
        QCOMPARE(q(hits[0], "dp"), QStringLiteral("Confirmation"));
        QCOMPARE(q(hits[0], "tid"), QStringLiteral("QRV-TEST-7"));
        QCOMPARE(q(hits[0], "mode"), QStringLiteral("inapp")); // the default, a word of our own
        QCOMPARE(q(hits[1], "t"), QStringLiteral("event"));
        QCOMPARE(q(hits[1], "ec"), QStringLiteral("Reservation Flow"));
        QCOMPARE(q(hits[1], "ea"), QStringLiteral("Lumet ID"));
        QCOMPARE(q(hits[1], "el"), QString());
        QCOMPARE(q(hits[1], "ev"), QStringLiteral("-1"));
    }

    // Against the sandbox service: its recorder sees exactly the one beacon of the screen.
    void sandboxRecordsTheLoadBeacon()
    {
        SandboxProcess sandbox;
        QVERIFY2(sandbox.start(), qPrintable(sandbox.errorString()));
        SandboxSettings::apply(sandbox);
        auto beacons = [&] {
            const SandboxProcess::Reply reply = sandbox.request("GET", "/analytics/hits");
            QJsonArray out;
            for (const QJsonValue& hit : QJsonDocument::fromJson(reply.body).array())
                if (hit.toObject().value("path").toString() == QLatin1String("/analytics/beacon"))
                    out.append(hit);
            return out;
        };
        ScreenHarness h;
        auto* data = new NavigationData;
        data->set("page", "qrn-m:reservation:home");
        h.push(layout(), data);
        QVERIFY(QTest::qWaitFor([&] { return !beacons().isEmpty(); }, 10000));
        QVERIFY(drain());
        const QJsonArray recorded = beacons();
        QCOMPARE(recorded.size(), 1);
        const QJsonObject query = recorded.at(0).toObject().value("query").toObject();
        QCOMPARE(query.value("pageName").toString(), QStringLiteral("qrn-m:reservation:home"));
        QCOMPARE(query.value("prop3").toString(), QStringLiteral("qrn-m:reservation:home"));
        QCOMPARE(query.value("rs").toString(), QStringLiteral("plovquorvelandroid"));
    }

    // Offline: the hit fails and is dropped; nothing is reported and nothing waits for it.
    void offlineHitsAreDropped()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        // Port 0 let the system pick a free port; its number has to be read before close, after
        // which the server no longer reports it.
        const quint16 port = probe.serverPort();
        probe.close(); // nobody listens there any more
        Settings::setValue("analytics_beacon_url", QStringLiteral("http://127.0.0.1:%1/analytics/beacon").arg(port));
        // Drops reports from earlier tests, so that the count of 0 below speaks for this hit
        // alone.
        UncaughtErrorReporter::instance()->clear();
        QObject screen;
        PageBeacon* b = AppTrackingUtils::addTracking(&screen);
        b->setPage("qrn-m:home");
        b->sendPage();
        QVERIFY(drain());
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 0);
        // The beacon counts hits it has sent off, not hits delivered: the failed one still makes
        // 1.
        QCOMPARE(b->beaconsSent(), 1);
    }
};

QTEST_MAIN(TestAnalytics)
#include "tst_analytics.moc"
