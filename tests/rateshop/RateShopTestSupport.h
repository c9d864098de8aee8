#pragma once

// What the rate-shop tests share: the analytics recorder, fixtures, and the
// data object the search form hands to the rate-shop screen.
#include "AnalyticsHitRecorder.h"
#include "TestSupport.h"

#include "app/Settings.h"
#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"

#include <QFile>

namespace RateShopTest {

using HitRecorder = AnalyticsHitRecorder;

inline QString value(const QUrlQuery& q, const QString& key) { return AnalyticsHitRecorder::value(q, key); }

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
