#include "config/AppConfig.h"
#include "config/Settings.h"
#include "viewpresentors/ReservationReplies.h"
#include "viewpresentors/ReservationRequests.h"

#include <QtTest>

using namespace ReservationRequests;

namespace {

// Day and hour have one digit, which separates the padded date format of most requests from the
// unpadded one of the total request.
const QDateTime kPickup(QDate(2024, 7, 4), QTime(9, 5), Qt::LocalTime);
const QDateTime kReturn(QDate(2024, 7, 6), QTime(17, 30), Qt::LocalTime);
// Written out by hand in escaped form, not computed, so that a change in formatting or escaping
// cannot alter both sides of a comparison.
const QString kPickupSent = QStringLiteral("07/04/2024%2009%3A05%20AM");
const QString kReturnSent = QStringLiteral("07/06/2024%2005%3A30%20PM");

// The query the client sends for these values, without the function part.
QString sent(const QString& function, const ServiceValues& values)
{
    // Goes through the client's real query builder, so escaping and the dropping of empty values
    // are tested along with the builder function.
    const QString query = ServiceQuery::buildQuery(function, values);
    const QString head = QStringLiteral("function=") + function;
    // Cuts "function=get&brand=Quorvel" down to "&brand=Quorvel". If the function part is not in
    // front, the "?" makes the result differ from any expected text here, as those begin with "&",
    // and the failure output shows the full query.
    return query.startsWith(head) ? query.mid(head.size()) : QStringLiteral("?") + query;
}

// The space in "INET 7" and the slash in "T-99/1" show the escaping: they are sent as INET%207 and
// T-99/1. GPS and CSS are the included options that upgradeOptionsLeaveOutIncluded expects to be
// removed.
XmlElement vehicle()
{
    return XmlElement::parse(QStringLiteral(
        "<Vehicle Type=\"Compact\" SIPP=\"CCAR\"><Rate Amount=\"40.00\" InetID=\"INET 7\" TransactionID=\"T-99/1\">"
        "<Charges/><Incrementals><Incremental Code=\"GPS\"/><Incremental Code=\"CSS\"/></Incrementals></Rate></Vehicle>"));
}

XmlElement location(const QString& code) { return XmlElement::parse(QStringLiteral("<Loc Code=\"%1\"/>").arg(code)); }

} // namespace

// The slots bear the names of the functions they test. Inside the class such a name finds the slot
// first, so the calls need the ReservationRequests:: prefix despite the using directive.
class TestReservationRequests : public QObject {
    Q_OBJECT
private slots:
    // Runs after a failed test as well. Otherwise the Android device type or a changed phone
    // number would carry over into later tests, which expect source=6I.
    void cleanup()
    {
        AppConfig::deviceType = AppConfig::DEVICE_TYPE_IOS;
        Settings::reset();
    }

    void rateShop_data()
    {
        QTest::addColumn<QStringList>("fields"); // return, promo, cd, profile, confirmation, last name
        QTest::addColumn<QString>("expected");
        const QString head = "&brand=Quorvel&source=6I&pickup_loc=MCO&pickup_datetime=" + kPickupSent;
        // With no return code, return_loc repeats the pickup code, and the five other empty fields
        // add no keys.
        QTest::newRow("no return code") << QStringList{"", "", "", "", "", ""}
                                        << head + "&return_loc=MCO&return_datetime=" + kReturnSent + "&car_type=*";
        QTest::newRow("other return, all codes")
            << QStringList{"TPA", "SUMMER", "CD1", "V123", "", ""}
            << head + "&return_loc=TPA&return_datetime=" + kReturnSent
                   + "&car_type=*&promo_code=SUMMER&cd_number=CD1&profile_number=V123";
        // Confirmation number and last name follow the car type; the unused promotion, corporate
        // and profile keys leave no gap.
        QTest::newRow("modify mode") << QStringList{"", "", "", "", "ABC123", "Smith"}
                                     << head + "&return_loc=MCO&return_datetime=" + kReturnSent
                                            + "&car_type=*&confirmation_number=ABC123&last_name=Smith";
        // An ampersand or equals sign inside a value must not be taken for a separator, so "A&B=C"
        // becomes A%26B%3DC. The letter ë is sent as the single Latin-1 byte %EB, not as the two
        // bytes of UTF-8. A profile of "0" is a real value and is kept, and a last name is sent
        // even without a confirmation number.
        QTest::newRow("escaped values") << QStringList{"", "A&B=C", "", "0", "", "O'Brien Zoë"}
                                        << head + "&return_loc=MCO&return_datetime=" + kReturnSent
                                               + "&car_type=*&promo_code=A%26B%3DC&profile_number=0"
                                                 "&last_name=O%27Brien%20Zo%EB";
    }
    void rateShop()
    {
        QFETCH(QStringList, fields);
        QFETCH(QString, expected);
        // Positional initialisation: the order here must match the members of RateShop. Most of
        // them are strings, so a swap would still compile.
        RateShop q{"MCO", kPickup, kReturn, "*", fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
        QCOMPARE(sent("rateshop", ReservationRequests::rateShop(q)), expected);
    }

    void androidSource()
    {
        AppConfig::deviceType = AppConfig::DEVICE_TYPE_ANDROID;
        // The source is read when the request is built, so changing the device type has an effect
        // at once.
        QCOMPARE(ReservationRequests::get("A", "B").value("source").toString(), QStringLiteral("6A"));
    }

    void modify_data()
    {
        QTest::addColumn<QString>("reservation");
        QTest::addColumn<QString>("expected");
        // PkupLoc and PkupDate are in the reservation but not in the expected query: a
        // modification sends the car, driver and flight, not the place or time.
        QTest::newRow("with airline")
            << "<Reservation ConfirmationNumber=\"K1\" CarType=\"ICAR\" FName=\"Ann\" LName=\"Lee\" Email=\"a@b.com\" "
               "Phone=\"555 0100\" AirlineCode=\"DL\" FlightNumber=\"1234\" PkupLoc=\"MCO\" PkupDate=\"7/04/2024 09:05 AM\"/>"
            << "&brand=Quorvel&source=6I&transactionid=T-1&inetid=I-1&confirmation_number=K1&car_type=ICAR"
               "&first_name=Ann&last_name=Lee&email=a@b.com&phone=555%200100&airline_code=DL&flight_number=1234";
        // Email is present but empty and the airline attributes are absent; both cases leave their
        // keys out.
        QTest::newRow("no airline") << "<Reservation ConfirmationNumber=\"K1\" CarType=\"ICAR\" FName=\"Ann\" "
                                       "LName=\"Lee\" Email=\"\" Phone=\"5550100\"/>"
                                    << "&brand=Quorvel&source=6I&transactionid=T-1&inetid=I-1&confirmation_number=K1"
                                       "&car_type=ICAR&first_name=Ann&last_name=Lee&phone=5550100";
    }
    void modify()
    {
        QFETCH(QString, reservation);
        QFETCH(QString, expected);
        // The rate id is passed before the transaction id, though the query lists them the other
        // way round. Distinct values make a mix-up visible.
        QCOMPARE(sent("modify", ReservationRequests::modify(XmlElement::parse(reservation), "I-1", "T-1")), expected);
    }

    void options()
    {
        // The time is handed over as finished text, where RateShop takes a QDateTime; here it is
        // merely escaped.
        QCOMPARE(sent("options", ReservationRequests::options("MCO", "07/04/2024 09:05 AM", "CCAR")),
                 "&brand=Quorvel&pickup_loc=MCO&pickup_datetime=" + kPickupSent + "&car_type=CCAR");
        // No source with this function.
        QVERIFY(!ReservationRequests::options("MCO", "x", "CCAR").contains("source"));
    }

    void total_data()
    {
        QTest::addColumn<QStringList>("options"); // type:code pairs
        QTest::addColumn<QString>("returnCode");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("expected");
        // This request has its own conventions: source comes before brand, and day and hour are
        // not padded, giving 07/4/2024 and 9:05 AM.
        const QString head = "&source=6I&brand=Quorvel&inetid=INET%207&pickup_loc=MCO&pickup_datetime=07/4/2024%209%3A05%20AM";
        const QString dates = "&return_datetime=07/6/2024%205%3A30%20PM&car_type=CCAR";
        QTest::newRow("no options") << QStringList{} << "TPA" << ""
                                    << head + "&return_loc=TPA" + dates + "&transactionid=T-99/1";
        // The comma that joins A and B is escaped to %2C. An option of type "Other" belongs to
        // neither list and is not sent.
        QTest::newRow("equipment and coverage")
            << QStringList{"Equipment:A", "Equipment:B", "Coverage:C", "Other:D"} << "TPA" << ""
            << head + "&return_loc=TPA" + dates + "&equipment=A%2CB&coverages=C&transactionid=T-99/1";
        // Without a return code the key is missing; there is no fallback to the pickup place as in
        // the rate shop. The confirmation number goes between the car type and the options.
        QTest::newRow("no return, modify mode") << QStringList{"Coverage:LDW"} << "" << "K1"
                                                << head + dates + "&confirmation_number=K1&coverages=LDW&transactionid=T-99/1";
    }
    void total()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, returnCode);
        QFETCH(QString, confirmation);
        QFETCH(QString, expected);
        Total q;
        // Splits at the first colon: "Equipment:A" gives the type "Equipment" and the code "A".
        for (const QString& pair : options)
            q.selectedOptions.append({pair.section(':', 0, 0), pair.section(':', 1)});
        q.inetid = "INET 7";
        q.pickupCode = "MCO";
        q.pickup = kPickup;
        q.returnCode = returnCode;
        q.dropoff = kReturn;
        q.carType = "CCAR";
        q.transactionid = "T-99/1";
        q.confirmationNumber = confirmation;
        QCOMPARE(sent("total", ReservationRequests::total(q)), expected);
    }

    void optionCodes()
    {
        const QList<SelectedOption> options{{"Equipment", "A"}, {"Equipment", "B"}, {"Coverage", "C"}};
        QCOMPARE(ReservationRequests::optionCodes(options, "Equipment"), QStringLiteral("A,B"));
        QCOMPARE(ReservationRequests::optionCodes(options, "Coverage"), QStringLiteral("C"));
        // QCOMPARE treats a null and an empty QString as equal, so this demands an empty result
        // without fixing which of the two it is.
        QCOMPARE(ReservationRequests::optionCodes({}, "Coverage"), QString());
    }

    void book_data()
    {
        QTest::addColumn<bool>("withReturn");
        QTest::addColumn<QStringList>("fields"); // airline, flight, velmora, action
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("optIn");
        const QString head = "&brand=Quorvel&source=6I&inetid=INET%207&car_type=CCAR&pickup_loc=MCO&pickup_datetime="
                             + kPickupSent;
        // Parentheses, the apostrophe and the space are escaped, while the plus and the at sign
        // are left alone. As in the rate shop, é becomes one Latin-1 byte, %E9.
        const QString driver = "&first_name=Ren%E9e&last_name=O%27Hara&email=r.o+x@mail.example&phone=%28407%29%20555-0100";
        // The same driver in the opt-in's own order, with the key "lastname" in place of
        // "last_name".
        const QString optInDriver = "&email=r.o+x@mail.example&first_name=Ren%E9e&lastname=O%27Hara&phone=%28407%29%20555-0100";
        QTest::newRow("full") << true << QStringList{"DL", "1234", "V77", "Subscribe"}
                              << head + "&return_loc=TPA&return_datetime=" + kReturnSent + driver
                                     + "&airline_code=DL&flight_number=1234&profile_number=V77&transactionid=T-99/1"
                              << "&brand=Quorvel&action=Subscribe&culture=en-US" + optInDriver
                                     + "&profile_number=V77&segment=SPECIALS&source=6I&system=QuorvelApp";
        // Without a return location return_loc is missing, but return_datetime is still sent. The
        // empty airline, flight and loyalty values vanish from the booking, and the loyalty number
        // from the opt-in too.
        QTest::newRow("no return, no airline, no loyalty")
            << false << QStringList{"", "", "", "Unsubscribe"}
            << head + "&return_datetime=" + kReturnSent + driver + "&transactionid=T-99/1"
            << "&brand=Quorvel&action=Unsubscribe&culture=en-US" + optInDriver
                   + "&segment=SPECIALS&source=6I&system=QuorvelApp";
    }
    void book()
    {
        QFETCH(bool, withReturn);
        QFETCH(QStringList, fields);
        QFETCH(QString, book);
        QFETCH(QString, optIn);
        Booking b;
        b.vehicle = vehicle();
        b.pickUpLocation = location("MCO");
        // Otherwise the return location stays a default-constructed element, which is how a
        // booking says that none was chosen.
        if (withReturn)
            b.returnLocation = location("TPA");
        b.pickupDate = kPickup;
        b.returnDate = kReturn;
        // Decoding the bytes explicitly as UTF-8 keeps the accented letter correct, whatever
        // conversion a plain literal would get.
        b.firstname = QString::fromUtf8("Renée");
        b.lastname = "O'Hara";
        b.email = "r.o+x@mail.example";
        b.phone = "(407) 555-0100";
        b.arrivingAirline = fields[0];
        b.flightNumber = fields[1];
        b.velmora = fields[2];
        b.action = fields[3];
        QCOMPARE(sent("book", ReservationRequests::book(b)), book);
        // Both requests come from the same Booking, so the two expected texts describe one and the
        // same customer.
        QCOMPARE(sent("optinoptout", ReservationRequests::optInOut(b)), optIn);
        // Neither the promotion code nor the corporate number travels with a booking.
        QVERIFY(!ReservationRequests::book(b).contains("promo_code"));
        QVERIFY(!ReservationRequests::book(b).contains("cd_number"));
    }

    void get_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("lastName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "ABC123" << "Smith" << "&brand=Quorvel&confirmation_number=ABC123&last_name=Smith&source=6I";
        QTest::newRow("small letters kept") << "abc123" << "smith" << "&brand=Quorvel&confirmation_number=abc123&last_name=smith&source=6I";
        // Empty input is not rejected here: the request is built without the two keys, so a check
        // that the fields are filled in has to happen elsewhere.
        QTest::newRow("empty fields") << "" << "" << "&brand=Quorvel&source=6I";
        // Both kinds of escaping in one row: the separator inside the number becomes %26 and each
        // ü becomes %FC, while the hyphen is kept.
        QTest::newRow("escaped") << "A B&C" << "Müller-Lüdenscheid" << "&brand=Quorvel&confirmation_number=A%20B%26C&last_name=M%FCller-L%FCdenscheid&source=6I";
    }
    void get()
    {
        QFETCH(QString, number);
        QFETCH(QString, lastName);
        QFETCH(QString, expected);
        QCOMPARE(sent("get", ReservationRequests::get(number, lastName)), expected);
    }

    void unusedFunctions()
    {
        QCOMPARE(sent("vehicles", ReservationRequests::vehicles("MCO")), QStringLiteral("&brand=Quorvel&pickup_loc=MCO"));
        // Positional again; the last member is the confirmation number, empty at first so that its
        // key must be missing from the next comparison.
        SelectCar q{"MCO", "T1", "/a b", "CCAR", "2", "3", "V", ""};
        QCOMPARE(sent("selectcar", ReservationRequests::selectCar(q)),
                 QStringLiteral("&brand=Quorvel&pickup_loc=MCO&transactionid=T1&href=/a%20b&car_type=CCAR&quote_index=2&car_index=3&vto=V"));
        // Filling in the same object adds the key at the very end of the query.
        q.confirmationNumber = "K1";
        QVERIFY(sent("selectcar", ReservationRequests::selectCar(q)).endsWith("&confirmation_number=K1"));
    }

    // Reply payloads.
    void vehiclesOfReply()
    {
        // Two Vehicles groups with a foreign element between them: the cars of both must be
        // gathered in document order, not just those of the first group.
        const XmlElement root = XmlElement::parse(
            "<R status=\"ok\"><Vehicles><Vehicle SIPP=\"A\"/><Vehicle SIPP=\"B\"/></Vehicles><Other/>"
            "<Vehicles><Vehicle SIPP=\"C\"/></Vehicles></R>");
        QStringList sipps;
        for (const XmlElement& v : ReservationReplies::vehicles(root))
            sipps << v.attribute("SIPP");
        QCOMPARE(sipps, (QStringList{"A", "B", "C"}));
        // A reply without any group gives an empty list, which a caller can loop over without a
        // special case.
        QVERIFY(ReservationReplies::vehicles(XmlElement::parse("<R status=\"ok\"/>")).isEmpty());
    }

    void upgradeOptionsLeaveOutIncluded()
    {
        // The options are spread over two groups as well. vehicle() includes GPS and CSS, so of
        // CSS, LDW, GPS and SKI just LDW and SKI remain.
        const XmlElement root = XmlElement::parse(
            "<R status=\"ok\"><Options><Item Code=\"CSS\"/><Item Code=\"LDW\"/><Item Code=\"GPS\"/></Options>"
            "<Options><Item Code=\"SKI\"/></Options></R>");
        QStringList codes;
        for (const XmlElement& item : ReservationReplies::upgradeOptions(root, vehicle()))
            codes << item.attribute("Code");
        QCOMPARE(codes, (QStringList{"LDW", "SKI"}));
        // A vehicle without included options leaves every option in.
        QCOMPARE(ReservationReplies::upgradeOptions(root, XmlElement()).size(), 4);
    }

    void confirmationNumberAndReservation()
    {
        // A booking reply holds the number as the text of a child element, while the get reply
        // below has it as an attribute. The two readers are not interchangeable.
        const XmlElement book = XmlElement::parse(
            "<R status=\"ok\"><Reservation><ConfirmationNumber>K12345</ConfirmationNumber></Reservation></R>");
        QCOMPARE(ReservationReplies::confirmationNumber(book), QStringLiteral("K12345"));
        QCOMPARE(ReservationReplies::confirmationNumber(XmlElement::parse("<R status=\"ok\"/>")), QString());
        const XmlElement get = XmlElement::parse(
            "<R status=\"ok\"><Reservation ConfirmationNumber=\"A1\"/><Reservation ConfirmationNumber=\"A2\"/></R>");
        // The first reservation wins when there are several.
        QCOMPARE(ReservationReplies::reservation(get).attribute("ConfirmationNumber"), QStringLiteral("A1"));
        // Nothing found is reported as a null element, so callers must test isNull before using
        // the result.
        QVERIFY(ReservationReplies::reservation(XmlElement::parse("<R status=\"ok\"/>")).isNull());
    }

    void bookErrorMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        const QString creditCard =
            "This rental requires a credit card to book reservation please call 1-800-555-0199 to book reservation.";
        QTest::newRow("exact") << "Credit card information invalid or not present" << creditCard;
        // A single capital letter is enough to miss the comparison, and the service's message then
        // passes through unchanged.
        QTest::newRow("other capitals") << "Credit Card information invalid or not present"
                                        << "Credit Card information invalid or not present";
        QTest::newRow("full stop") << "Credit card information invalid or not present."
                                   << "Credit card information invalid or not present.";
        QTest::newRow("other") << "Sold out" << "Sold out";
        // An empty message stays empty; no general text is put in its place at this level.
        QTest::newRow("empty") << "" << "";
    }
    void bookErrorMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // The expected sentence contains this number, so the test fails if the text is built from
        // anything but the setting.
        Settings::setValue("credit_card_phone", "1-800-555-0199");
        QCOMPARE(ReservationReplies::bookErrorMessage(message), shown);
    }
};

QTEST_GUILESS_MAIN(TestReservationRequests)
#include "tst_reservationrequests.moc"
