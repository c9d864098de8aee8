#pragma once

#include "platform/analytics/AnalyticsHttp.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

// Records the analytics hits it receives on loopback, like the sandbox's analytics endpoints:
//     HitRecorder rec;
//     Settings::setValue("analytics_tracker_url", rec.url("/analytics/track"));
//     ...; QVERIFY(rec.drain()); QCOMPARE(rec.pageViews(), QStringList{"My Profile"});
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
    // Waits until every hit that was started has finished.
    static bool drain() { return QTest::qWaitFor([] { return AnalyticsHttp::pendingHits() == 0; }, 5000); }
    QList<QUrlQuery> queries(const QString& path) const
    {
        QList<QUrlQuery> out;
        for (const QUrl& u : hits)
            if (u.path() == path)
                out.append(QUrlQuery(u));
        return out;
    }
    static QString value(const QUrlQuery& q, const QString& key) { return q.queryItemValue(key, QUrl::FullyDecoded); }
    // The tracker's events as "category|action|label|value", in the order they arrived.
    QStringList events() const
    {
        QStringList out;
        for (const QUrlQuery& q : queries("/analytics/track"))
            if (q.queryItemValue("t") == "event")
                out << QStringLiteral("%1|%2|%3|%4").arg(value(q, "ec"), value(q, "ea"), value(q, "el"), value(q, "ev"));
        return out;
    }
    // The tracker's page views, and the page names of the beacons, in the order they arrived.
    QStringList pageViews() const
    {
        QStringList out;
        for (const QUrlQuery& q : queries("/analytics/track"))
            if (q.queryItemValue("t") == "pageview")
                out << value(q, "dp");
        return out;
    }
    QStringList beaconPages() const
    {
        QStringList out;
        for (const QUrlQuery& q : queries("/analytics/beacon"))
            out << value(q, "pageName");
        return out;
    }

    QHttpServer server;
    quint16 port = 0;
    QList<QUrl> hits;
};
