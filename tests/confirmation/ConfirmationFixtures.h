/*
 * Builds ready-made confirmation data from a fixture file for tests that need no live service.
 * Each helper parses the file again, so no state is shared between calls, and flowData combines
 * the looked-up elements with fixed customer details.
 */
#pragma once

#include "TestSupport.h"
#include "core/app/ReservationFlowData.h"
#include "platform/xml/XmlElement.h"

#include <QFile>
#include <QtTest>

// The booking that the confirmation tests hand to the screen: locations, rate-shop vehicles
// and a "total" reply, from fixtures/booking.xml.
namespace ConfirmationFixtures {

// A missing file ends the whole test program through qFatal, so callers never handle that case.
inline XmlElement booking()
{
    QFile f(TestSupport::sourceDir() + QStringLiteral("/fixtures/booking.xml"));
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return XmlElement::parse(QString::fromUtf8(f.readAll()));
}

// Returns the first match, or a default element when the code is not in the fixture.
inline XmlElement loc(const QString& code)
{
    for (const XmlElement& l : booking().child("Locs").children("Loc"))
        if (l.attribute("Code") == code)
            return l;
    return {};
}

inline XmlElement vehicle(const QString& sipp)
{
    for (const XmlElement& v : booking().child("Vehicles").children("Vehicle"))
        if (v.attribute("SIPP") == sipp)
            return v;
    return {};
}

inline XmlElement totalReply() { return booking().child("TotalReply"); }

// A confirmation's data as the booking details hand it on.
inline ReservationFlowData* flowData(const QString& pickUp = "MCO", const QString& dropOff = "MCO",
                                     const QString& sipp = "CCAR", bool withTotal = true, int selectedOptions = 1)
{
    // Created without a parent here, so the caller has to take care of deleting it.
    auto* data = new ReservationFlowData;
    data->setPickUpLocation(loc(pickUp));
    data->setReturnLocation(loc(dropOff));
    data->setPickupDate(QDateTime(QDate(2014, 1, 3), QTime(9, 30), Qt::LocalTime));
    data->setReturnDate(QDateTime(QDate(2014, 1, 5), QTime(11, 0), Qt::LocalTime));
    data->setVehicle(vehicle(sipp));
    data->setConfirmationNumber("QV500100");
    data->setFirstname("Ann");
    data->setLastname("Lee");
    data->setEmail("ann@example.com");
    data->setPhone("5551234");
    // Set independently of withTotal, so a test can have a count of selected options without any
    // total reply.
    data->setSelectedOptionsLength(selectedOptions);
    if (withTotal)
        data->setOptions(totalReply());
    // Fixed text that does not follow the arguments: it stays the same for another sipp or without
    // a total.
    data->setApproxTotal("(Approx. Total  $245.68)");
    return data;
}

} // namespace ConfirmationFixtures
