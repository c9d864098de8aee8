#pragma once

// What the rate-shop tests share: an analytics endpoint of their own, fixtures, and the
// data object the search form hands to the rate-shop screen.
#include "TestSupport.h"

#include "app/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"

#include <QFile>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QUrlQuery>

namespace RateShopTest {

// Records the page views, events and beacons it receives; the analytics settings point at it
// while it exists.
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
        Settings::setValue("analytics_tracker_url", QStringLiteral("http://127.0.0.1:%1/analytics/track").arg(port));
        Settings::setValue("analytics_beacon_url", QStringLiteral("http://127.0.0.1:%1/analytics/beacon").arg(port));
    }
    QList<QUrlQuery> queries(const QString& path) const
    {
        QList<QUrlQuery> out;
        for (const QUrl& u : hits)
            if (u.path() == path)
                out.append(QUrlQuery(u));
        return out;
    }
    QList<QUrlQuery> beacons() const { return queries("/analytics/beacon"); }
    QList<QUrlQuery> tracks(const QString& kind) const
    {
        QList<QUrlQuery> out;
        for (const QUrlQuery& q : queries("/analytics/track"))
            if (q.queryItemValue("t") == kind)
                out.append(q);
        return out;
    }
    // The page names of the page views, and "label" of the events, in order of arrival.
    QStringList pageViews() const
    {
        QStringList out;
        for (const QUrlQuery& q : tracks("pageview"))
            out.append(q.queryItemValue("dp", QUrl::FullyDecoded));
        return out;
    }
    QStringList eventLabels() const
    {
        QStringList out;
        for (const QUrlQuery& q : tracks("event"))
            out.append(q.queryItemValue("el", QUrl::FullyDecoded));
        return out;
    }

    QHttpServer server;
    quint16 port = 0;
    QList<QUrl> hits;
};

inline QString value(const QUrlQuery& q, const QString& key) { return q.queryItemValue(key, QUrl::FullyDecoded); }

inline QString fixture(const QString& name)
{
    QFile file(TestSupport::sourceDir() + "/fixtures/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline xml::XmlElement loc(const QString& code, const QString& name = {})
{
    return xml::XmlElement::parse(
        QStringLiteral("<Loc Code=\"%1\" Name=\"%2\" City=\"Orlando\" State=\"FL\"/>").arg(code, name.isEmpty() ? code : name));
}

// The data of a new search as the search form hands it on.
inline ReservationFlowData* searchData(const QDateTime& pickup, const QDateTime& dropoff, bool withReturn = true)
{
    auto* data = new ReservationFlowData;
    data->setPickUpLocation(loc("MCO", "Orlando International Airport"));
    if (withReturn)
        data->setReturnLocation(loc("TPA", "Tampa International Airport"));
    data->setPickupDate(pickup);
    data->setReturnDate(dropoff);
    data->setPromoCode("SPRING");
    data->setCdNumber("CD123");
    data->setVelmora("V778899");
    return data;
}

} // namespace RateShopTest
