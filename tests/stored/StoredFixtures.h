#pragma once

#include "config/Settings.h"
#include "core/sql/SQLManager.h"
#include "core/util/StaticStore.h"
#include "platform/xml/XmlElement.h"

#include <QSignalSpy>
#include <QString>
#include <QtTest>

// Small records for the stored-reservation tests: reservations as the "get" reply carries
// them, the location list, and direct access to the reservations database.
namespace StoredFixtures {

struct Res {
    QString number = QStringLiteral("K100");
    QString lastName = QStringLiteral("Lee");
    QString pickup = QStringLiteral("MCO");
    QString dropoff = QStringLiteral("MCO");
    QString pickupDate = QStringLiteral("3/05/2014 09:30 AM");
    QString returnDate = QStringLiteral("3/07/2014 05:15 PM");
    QString currency = QStringLiteral("USD");
    QString rateDescr = QStringLiteral("WKD/Weekend rate");
    QString amount = QStringLiteral("123.4");
    // One tax and one fee, 7.25 + 12.5 = 19.75, which is the mandatory total the breakdown test of
    // the details screen expects.
    QString charges = QStringLiteral("<Charge Code=\"ST\" Descr=\"STATE TAX\" Percent=\"6.5\" UnitCharge=\"0\" "
                                     "ChargeType=\"Tax\" Amount=\"7.25\"/>"
                                     "<Charge Code=\"CF\" Descr=\"CONCESSION FEE\" Percent=\"0\" UnitCharge=\"0\" "
                                     "ChargeType=\"Fee\" Amount=\"12.5\"/>");
    QString items;
};

inline QString markup(const Res& r)
{
    // The first arg() call fills %1 to %9, and the second fills the two that are left, %10 and
    // %11. The arguments follow the placeholders, not the order of the fields in Res. Values go in
    // unescaped, so they must be valid inside an XML attribute and hold no percent sign followed
    // by a digit.
    return QStringLiteral("<Reservation ConfirmationNumber=\"%1\" Status=\"Confirmed\" FName=\"Ann\" LName=\"%2\" "
                          "Email=\"ann@example.com\" Phone=\"4075550100\" PkupLoc=\"%3\" PkupDate=\"%4\" RetLoc=\"%5\" "
                          "RetDate=\"%6\" CarType=\"ICAR\" CarDesc=\"Nova Sprint\" Make=\"Nova\" Model=\"Sprint\" "
                          "RateDescr=\"%7\" RateText=\"Unlimited mileage.\" Currency=\"%8\" Culture=\"en-US\" "
                          "Amount=\"%9\" TotalOptionalCharge=\"0\"><Charges>%10</Charges><Incrementals>%11"
                          "</Incrementals></Reservation>")
        .arg(r.number, r.lastName, r.pickup, r.pickupDate, r.dropoff, r.returnDate, r.rateDescr, r.currency, r.amount)
        .arg(r.charges, r.items);
}

// The car goes back to where it was picked up; a test that needs two locations sets dropoff
// afterwards.
inline Res res(const QString& number, const QString& lastName = QStringLiteral("Lee"),
               const QString& pickup = QStringLiteral("MCO"))
{
    Res r;
    r.number = number;
    r.lastName = lastName;
    r.pickup = pickup;
    r.dropoff = pickup;
    return r;
}

inline XmlElement element(const Res& r) { return XmlElement::parse(markup(r)); }

// A "get" reply carrying the reservation.
inline QString getReply(const Res& r) { return QStringLiteral("<Response status=\"ok\">") + markup(r) + "</Response>"; }
inline QString refusal(const QString& msg)
{
    return QStringLiteral("<Response status=\"error\"><error msg=\"%1\"/></Response>").arg(msg);
}
inline QString cancelReply(const QString& number)
{
    return QStringLiteral("<Response status=\"ok\"><Reservation><ConfirmationNumber>%1</ConfirmationNumber>"
                          "<LastName>Lee</LastName><Status>Cancelled</Status></Reservation></Response>")
        .arg(number);
}

inline const char* kLocationsReply =
    "<Response status=\"ok\"><Locs>"
    "<Loc Code=\"MCO\" Name=\"Orlando International Airport\" City=\"Orlando\"/>"
    "<Loc Code=\"TPA\" Name=\"Tampa International Airport\" City=\"Tampa\"/>"
    "<Loc Code=\"mia\" Name=\"Lower-case Code\" City=\"Miami\"/>"
    "</Locs></Response>";

inline QList<XmlElement> locations()
{
    return XmlElement::parse(QString::fromLatin1(kLocationsReply)).children(QStringLiteral("Locs"));
}
inline void storeLocations() { StaticStore::setLocationsData(locations()); }

inline SQLManager* openDatabase()
{
    SQLManager* db = SQLManager::getInstance();
    // On failure the QTRY macros execute a plain return, which does not compile in a function that
    // returns a value. The lambda gives them a void body; a timeout therefore marks the test as
    // failed but leaves only the lambda.
    [&] { QTRY_VERIFY(db->isOpen()); }();
    return db;
}

// Adds the rows and waits until they are in.
inline void storeRows(const QList<Res>& rows)
{
    SQLManager* db = openDatabase();
    // The callbacks count into this local by reference, so the function has to wait for them
    // before it returns.
    int done = 0;
    for (const Res& r : rows)
        db->addItem(ReservationRecord(element(r), r.number), [&done](bool) { ++done; });
    [&] { QTRY_COMPARE(done, int(rows.size())); }();
}

// The stored rows, read by a query of the test's own.
inline QList<ReservationRow> storedRows()
{
    SQLManager* db = openDatabase();
    // The spy is connected before the query starts, so the signal cannot be missed.
    QSignalSpy complete(db, &SQLManager::complete);
    db->getReservations();
    [&] { QTRY_COMPARE(complete.size(), 1); }();
    return db->rows();
}

inline QStringList storedCodes()
{
    QStringList codes;
    for (const ReservationRow& row : storedRows())
        codes << row.code;
    return codes;
}

} // namespace StoredFixtures
