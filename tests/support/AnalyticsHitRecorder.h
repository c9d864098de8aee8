#pragma once

#include "app/Settings.h"
#include "platform/analytics/AnalyticsHttp.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QStringList>
#include <QTest>
#include <QUrlQuery>

// An analytics endpoint of a test's own on 127.0.0.1 and a free port: it records the page
// views, events and page beacons it receives, like the sandbox's analytics endpoints.
//
//     AnalyticsHitRecorder hits;          // the analytics settings now point at it
//     ... the screen under test sends its hits ...
//     QVERIFY(hits.drain());
//     QCOMPARE(hits.pageViews(), QStringList{"Vehicle Details"});
//     Settings::reset();                  // in cleanup
class AnalyticsHitRecorder {
public:
    AnalyticsHitRecorder()
    {
        auto record = [this](const QHttpServerRequest& request) {
            hits.append(request.url());
            return QHttpServerResponse(QHttpServerResponder::StatusCode::Ok);
        };
        server.route("/analytics/beacon", record);
        server.route("/analytics/track", record);
        port = server.listen(QHostAddress::LocalHost, 0);
        Settings::setValue("analytics_tracker_url", url("/analytics/track"));
        Settings::setValue("analytics_beacon_url", url("/analytics/beacon"));
    }
    QString url(const QString& path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path); }
    // Waits until every hit that was started has arrived.
    static bool drain() { return QTest::qWaitFor([] { return AnalyticsHttp::pendingHits() == 0; }, 5000); }
    static QString value(const QUrlQuery& q, const QString& key) { return q.queryItemValue(key, QUrl::FullyDecoded); }

    QList<QUrlQuery> queries(const QString& path) const
    {
        QList<QUrlQuery> out;
        for (const QUrl& u : hits)
            if (u.path() == path)
                out.append(QUrlQuery(u));
        return out;
    }
    QList<QUrlQuery> beacons() const { return queries("/analytics/beacon"); }
    // The tracker hits of one kind ("pageview", "event"), in order of arrival.
    QList<QUrlQuery> tracks(const QString& kind) const
    {
        QList<QUrlQuery> out;
        for (const QUrlQuery& q : queries("/analytics/track"))
            if (q.queryItemValue("t") == kind)
                out.append(q);
        return out;
    }
    QStringList pageViews() const
    {
        QStringList out;
        for (const QUrlQuery& q : tracks("pageview"))
            out.append(value(q, "dp"));
        return out;
    }
    // The labels of the events.
    QStringList eventLabels() const
    {
        QStringList out;
        for (const QUrlQuery& q : tracks("event"))
            out.append(value(q, "el"));
        return out;
    }

    QHttpServer server;
    quint16 port = 0;
    QList<QUrl> hits;
};
