// The page views, events and page beacon of the stored-reservation screens, as a recorder
// on 127.0.0.1 receives them.

#include "StoredScreens.h"

#include "core/app/ReservationDetailsData.h"
#include "core/components/SearchInput.h"
#include "core/util/ErrorGuard.h"
#include "platform/analytics/AnalyticsHttp.h"
#include "platform/http/FakeServiceTransport.h"
#include "utils/AppTrackingUtils.h"
#include "utils/AuthenticationUtil.h"
#include "utils/IcuDateFormat.h"
#include "views/AddExistingReservationView.h"
#include "views/ModifyCancelReservationsView.h"
#include "views/ReservationDetailsView.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QTemporaryDir>
#include <QUrlQuery>

using namespace StoredFixtures;
using namespace StoredScreens;

namespace {

// Records the analytics hits it receives.
class HitRecorder {
public:
    HitRecorder()
    {
        auto record = [this](const QHttpServerRequest& request) {
            hits.append(request.url());
            return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
        };
        server.route("/analytics/beacon", record);
        server.route("/analytics/track", record);
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // Each hit of the path as its decoded variables.
    QList<QMap<QString, QString>> of(const QString& path) const
    {
        QList<QMap<QString, QString>> out;
        for (const QUrl& u : hits) {
            if (u.path() != path)
                continue;
            QMap<QString, QString> vars;
            for (const auto& item : QUrlQuery(u).queryItems(QUrl::FullyDecoded))
                vars.insert(item.first, item.second);
            out.append(vars);
        }
        return out;
    }
    // The tracker hits of one type ("pageview", "event"), in the order they arrived.
    QList<QMap<QString, QString>> tracked(const QString& type) const
    {
        QList<QMap<QString, QString>> out;
        for (const auto& hit : of("/analytics/track"))
            if (hit.value("t") == type)
                out.append(hit);
        return out;
    }

    QHttpServer server;
    quint16 port = 0;
    QList<QUrl> hits;
};

bool drain()
{
    return QTest::qWaitFor([] { return AnalyticsHttp::pendingHits() == 0; }, 5000);
}

QStringList field(const QList<QMap<QString, QString>>& hits, const QString& key)
{
    QStringList out;
    for (const auto& hit : hits)
        out << hit.value(key);
    return out;
}

} // namespace

class TestStoredAnalytics : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> fake;
    std::unique_ptr<QTemporaryDir> dataDir;
    std::unique_ptr<HitRecorder> rec;

private slots:
    void initTestCase() { IcuDateFormat::setDeviceLocale(QStringLiteral("en_US")); }
    void init()
    {
        dataDir = std::make_unique<QTemporaryDir>();
        rec = std::make_unique<HitRecorder>();
        Settings::setValue("data_dir", dataDir->path());
        Settings::setValue("analytics_tracker_url", rec->url("/analytics/track"));
        Settings::setValue("analytics_beacon_url", rec->url("/analytics/beacon"));
        SQLManager::releaseInstance();
        StaticStore::clear();
        storeLocations();
        fake = FakeServiceTransport::install();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        drain();
        fake->clear();
        AuthenticationUtil::setTransport(nullptr);
        SQLManager::releaseInstance();
        StaticStore::clear();
        Settings::reset();
        AppTrackingUtils::resetForTests();
        rec.reset();
    }

    void myReservationsSendsNothing()
    {
        storeRows({res("K100")});
        ScreenHarness h;
        auto* view = h.push<MyReservationsView>();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.settle(100);
        QVERIFY(drain());
        QCOMPARE(rec->hits.size(), 0);
    }

    void modifyCancelBeaconSearchAndOpen()
    {
        storeRows({res("K100", "Lee"), res("K200", "Smith")});
        fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<ModifyCancelReservationsView>();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        auto* input = h.find<SearchInput>("searchBox")->searchInput();
        type(input, " SM ");
        type(input, "S");
        type(input, "");
        h.settle();
        view->openReservation(0);
        h.settle();
        QVERIFY(QTest::qWaitFor([&] { return rec->hits.size() >= 6; }, 5000));
        QVERIFY(drain());
        const auto beacons = rec->of("/analytics/beacon");
        QCOMPARE(beacons.size(), 1);
        QCOMPARE(beacons.at(0).value("pageName"), QStringLiteral("qrn-m:reservation:modify:search"));
        QCOMPARE(beacons.at(0).value("prop1"), QStringLiteral("qrn-m"));
        QCOMPARE(beacons.at(0).value("prop2"), QStringLiteral("qrn-m:reservation"));
        QCOMPARE(beacons.at(0).value("prop3"), QStringLiteral("qrn-m:reservation:modify"));
        const auto events = rec->tracked("event");
        QCOMPARE(field(events, "ec"), (QStringList{"Reservations", "Reservations", "Reservations"}));
        QCOMPARE(field(events, "ea"), (QStringList{"Search", "Search", "Search"}));
        QCOMPARE(field(events, "el"), (QStringList{"sm", "s", ""}));
        QCOMPARE(field(events, "ev"), (QStringList{"0", "0", "0"}));
        // Opening a row: "Customer Details", then the details screen's own page view.
        QCOMPARE(field(rec->tracked("pageview"), "dp"),
                 (QStringList{"Customer Details", "Modify/Cancel Reservation"}));
    }

    void addScreenPageViewAndSendEvents()
    {
        storeRows({res("K100")});
        fake->hold("get");
        ScreenHarness h;
        auto* view = h.push<AddExistingReservationView>();
        QTRY_COMPARE(view->storedReservations()->state(), QStringLiteral("default"));
        // A stored number is refused, the event goes anyway; then one that is sent.
        type(h.find<CustomTextInput>("confirmationNumber"), "k100");
        view->onGoClicked();
        QCOMPARE(view->currentState(), QStringLiteral("error"));
        view->tryAgain();
        type(h.find<CustomTextInput>("confirmationNumber"), "k200");
        view->onGoClicked();
        QVERIFY(QTest::qWaitFor([&] { return rec->hits.size() >= 3; }, 5000));
        QVERIFY(drain());
        QCOMPARE(field(rec->tracked("pageview"), "dp"), QStringList{"Add Reservation"});
        const auto events = rec->tracked("event");
        QCOMPARE(field(events, "ec"), (QStringList{"Add Reservation", "Add Reservation"}));
        QCOMPARE(field(events, "ea"), (QStringList{"K100", "K200"}));
        QCOMPARE(field(events, "el"), (QStringList{"", ""}));
        QCOMPARE(field(events, "ev"), (QStringList{"0", "0"}));
        QCOMPARE(rec->of("/analytics/beacon").size(), 0);
    }

    void detailsModifyAndCancelEvents_data()
    {
        QTest::addColumn<bool>("modifying");
        QTest::addColumn<QString>("action");
        QTest::newRow("from my reservations") << false << "";
        QTest::newRow("from modify/cancel") << true << "true";
    }
    void detailsModifyAndCancelEvents()
    {
        QFETCH(bool, modifying);
        QFETCH(QString, action);
        storeRows({res("K100")});
        fake->reply("get", getReply(res("K100")));
        fake->reply("cancel", cancelReply("K100"));
        ScreenHarness h;
        h.push<AddExistingReservationView>();
        auto* data = new ReservationDetailsData;
        data->setReservation(element(res("K100")));
        if (modifying)
            data->setIsModifying(true);
        auto* view = h.push<ReservationDetailsView>(data);
        QTRY_COMPARE(view->screenState(), QStringLiteral("default"));
        view->modifyReservation();
        h.settle();
        view->model()->cancelReservation(data->reservation());
        QTRY_VERIFY(h.active<AddExistingReservationView>());
        QVERIFY(QTest::qWaitFor([&] { return rec->tracked("event").size() >= 2; }, 5000));
        QVERIFY(drain());
        const auto events = rec->tracked("event");
        QCOMPARE(field(events, "ec"), (QStringList{"Modify/Cancel Reservation", "Modify/Cancel Reservation"}));
        QCOMPARE(field(events, "ea"), (QStringList{action, "Cancel"}));
        QCOMPARE(field(events, "el"), (QStringList{"K100", "K100"}));
        QCOMPARE(field(events, "ev"), (QStringList{"0", "0"}));
        QVERIFY(field(rec->tracked("pageview"), "dp").contains("Modify/Cancel Reservation"));
        QCOMPARE(rec->of("/analytics/beacon").size(), 0);
    }
};

QTEST_MAIN(TestStoredAnalytics)
#include "tst_storedanalytics.moc"
