#pragma once

// What the rate-shop tests share: the analytics recorder, fixtures, and the
// data object the search form hands to the rate-shop screen.
#include "HitRecorder.h"
#include "TestSupport.h"

#include "config/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"

#include <QFile>

namespace RateShopTest {

// The shared recorder, with the analytics settings pointed at it while it exists, and the
// tracker's hits by kind.
class Hits : public HitRecorder {
public:
    Hits()
    {
        Settings::setValue("analytics_tracker_url", url("/analytics/track"));
        Settings::setValue("analytics_beacon_url", url("/analytics/beacon"));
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
    QStringList eventLabels() const
    {
        QStringList out;
        for (const QUrlQuery& q : tracks("event"))
            out.append(value(q, "el"));
        return out;
    }
};

inline QString value(const QUrlQuery& q, const QString& key) { return HitRecorder::value(q, key); }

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
