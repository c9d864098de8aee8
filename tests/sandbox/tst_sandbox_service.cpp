// The sandbox's rental web service, spoken to over loopback as the app speaks to it.

#include "SandboxProcess.h"
#include "config/AppConfig.h"
#include "TestEnvironment.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslSocket>
#include <QtTest>
#include <cmath>

namespace {

// Times are counted from today, so the tests do not grow stale; a negative number of days gives a
// date in the past.
QString at(int daysAhead, int hour, int minute = 0) { return SandboxProcess::serviceDateTime(daysAhead, hour, minute); }

// Text that is not a number becomes 0, so a value that must be present needs a check of its own,
// such as a comparison with 0.
double num(const XmlElement& e, const char* attribute) { return e.attribute(QString::fromLatin1(attribute)).toDouble(); }

bool isOk(const XmlElement& root) { return root.attribute(QStringLiteral("status")) == QLatin1String("ok"); }
QString errorMsg(const XmlElement& root) { return root.child(QStringLiteral("error")).attribute(QStringLiteral("msg")); }
QString errorCode(const XmlElement& root) { return root.child(QStringLiteral("error")).attribute(QStringLiteral("code")); }

// Gives the first vehicle of the class, or a null element when the reply has none. Tests use that
// null both to notice a missing car and to prove that a class is not offered.
XmlElement vehicleOf(const XmlElement& rateShop, const QString& sipp)
{
    for (const XmlElement& v : rateShop.child(QStringLiteral("Vehicles")).children(QStringLiteral("Vehicle")))
        if (v.attribute(QStringLiteral("SIPP")) == sipp)
            return v;
    return {};
}

// Builds the parameters shared by the rate shops in these tests. The car type is a wildcard, so a
// single reply carries several classes and vehicleOf picks from it. Callers add a promotion or an
// existing reservation to the returned values.
ServiceValues rateShopValues(const QString& pickup, const QString& from, const QString& ret, const QString& to)
{
    return {{"brand", "Quorvel"}, {"source", "6I"}, {"pickup_loc", pickup}, {"pickup_datetime", from},
            {"return_loc", ret}, {"return_datetime", to}, {"car_type", "*"}};
}

} // namespace

// Tests the signed calls against one sandbox shared by most slots; those that need other switches
// start their own. A rate shop hands out a TransactionID and an InetID for each vehicle's rate,
// and the later calls (total, book, modify) refer back to the quote through them. Hence most tests
// begin with a rate shop and carry those two values forward unchanged. Reservations stay in the
// shared process, so a test must use the confirmation number it was given and not expect an empty
// store.
class TestSandboxService : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;

    // Sends a call signed with the default secret. A dropped connection comes back as a null
    // element, so it shows up as a failed check in the test; a body that is not XML still throws
    // from xml().
    XmlElement call(const QString& function, const ServiceValues& values)
    {
        const SandboxProcess::Reply r = m_sandbox.call(function, values);
        if (!r.answered)
            return {};
        return r.xml();
    }

private slots:
    void initTestCase() { QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString())); }

    // ---- transport and signature ------------------------------------------------

    void signedRequestIsAccepted()
    {
        const XmlElement root = call(QStringLiteral("locations"), {{"brand", "Quorvel"}});
        QVERIFY(isOk(root));
        const QList<XmlElement> locs = root.child(QStringLiteral("Locs")).children(QStringLiteral("Loc"));
        // The built-in list has at least 55 places; contentSwitches counts on the same number when
        // it adds synthetic ones.
        QVERIFY(locs.size() >= 55);
        // Some replies are read by attribute position, so the order of attributes is part of the
        // contract and the code has to come first.
        QCOMPARE(locs.first().attributeNameAt(0), QStringLiteral("Code"));
        int withInstruction = 0, withDebit = 0, canadian = 0;
        for (const XmlElement& l : locs) {
            QVERIFY(!l.attribute(QStringLiteral("Lat")).isEmpty() && !l.attribute(QStringLiteral("Long")).isEmpty());
            // Adding a bool counts 1 for each location that has the attribute. At least one of
            // each kind must exist, or the app's handling of these notes would have no data to
            // show.
            withInstruction += l.hasAttribute(QStringLiteral("LocationImportantInstruction"));
            withDebit += l.hasAttribute(QStringLiteral("DebitCardPolicyText"));
            canadian += l.attribute(QStringLiteral("CountryName")) == QLatin1String("CANADA");
        }
        QVERIFY(withInstruction > 0 && withDebit > 0 && canadian > 0);
    }

    void refusedRequests_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("authorization");
        const QString q = QStringLiteral("function=locations&brand=Quorvel");
        // The valid signature for q; the rows below spoil one thing at a time, so each refusal has
        // a single cause.
        const QByteArray good = SandboxProcess::authorization(SandboxProcess::defaultSecret(), q).toLatin1();
        QByteArray flipped = good;
        // The last digit becomes 1 if it was 0 and otherwise 0. It therefore always changes, while
        // the signature keeps its length and stays valid hexadecimal.
        flipped[flipped.size() - 1] = flipped.endsWith('0') ? '1' : '0';
        // The signature still belongs to the query with the correct brand, so this shows that the
        // query text itself is covered by it.
        QTest::newRow("changed byte in the query") << QByteArray("function=locations&brand=Quorvem") << good;
        QTest::newRow("changed byte in the signature") << q.toLatin1() << flipped;
        // The key name and its colon take 13 characters, so mid(13) is the bare signature; the key
        // stays as it is and only the digits change case.
        QTest::newRow("lower-case signature") << q.toLatin1() << ("SorvanIPhone:" + good.mid(13).toLower());
        QTest::newRow("other secret") << q.toLatin1() << SandboxProcess::authorization(QStringLiteral("5A3C9E11"), q).toLatin1();
        QTest::newRow("unknown access key") << q.toLatin1() << ("OtherKey:" + good.mid(13));
        // An empty value makes the test leave the header out altogether rather than send it blank.
        QTest::newRow("no header") << q.toLatin1() << QByteArray();
    }

    void refusedRequests()
    {
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, authorization);
        QList<QPair<QByteArray, QByteArray>> headers;
        if (!authorization.isEmpty())
            headers.append({"PLOV-Authorization", authorization});
        // The raw request is used because call() would add a correct signature of its own.
        const SandboxProcess::Reply r = m_sandbox.request("POST", "/RESTService.svc/?" + query, headers);
        QVERIFY(r.answered);
        const XmlElement root = r.xml();
        QVERIFY(!isOk(root));
        QVERIFY(!errorMsg(root).isEmpty());
        QCOMPARE(errorCode(root), QStringLiteral("401"));
        // A refusal must not carry the data along with the error.
        QVERIFY(root.child(QStringLiteral("Locs")).isNull());
    }

    void unknownFunctionAndMethod()
    {
        // The call is properly signed, so it gets past the signature check and fails on the
        // function name, which the message has to repeat.
        const XmlElement unknown = call(QStringLiteral("teleport"), {{"brand", "Quorvel"}});
        QVERIFY(!isOk(unknown));
        QVERIFY(errorMsg(unknown).contains(QStringLiteral("teleport")));
        const SandboxProcess::Reply get = m_sandbox.request("GET", "/RESTService.svc/?function=locations");
        // The request is unsigned as well, yet the answer is 405 and not the signature error: the
        // method is what gets refused. The body is still a service envelope that the client can
        // parse.
        QCOMPARE(get.status, 405);
        QVERIFY(!isOk(get.xml()));
    }

    void contentGuidsTravelUnescapedOrEscaped()
    {
        // Signed over the braces as they stand; the braces may reach the service as they are
        // or percent-escaped by the client's HTTP library.
        const QString q = QStringLiteral("function=getsitecoretermbyguid&culture=US&brand=Quorvel&guid=")
            + AppConfig::guidPlatePassCheckBox;
        // One signature serves both forms below, so the service has to check it against the query
        // with its braces restored, whichever way they arrived.
        const QByteArray auth = SandboxProcess::authorization(SandboxProcess::defaultSecret(), q).toLatin1();
        QByteArray escaped = q.toUtf8();
        // Only the braces are escaped, leaving the rest of the query byte for byte the same in
        // both rounds.
        escaped.replace("{", "%7B").replace("}", "%7D");
        for (const QByteArray& wire : {q.toUtf8(), escaped}) {
            const XmlElement root = m_sandbox.request("POST", "/RESTService.svc/?" + wire, {{"PLOV-Authorization", auth}}).xml();
            QVERIFY2(isOk(root), qPrintable(errorMsg(root)));
            QCOMPARE(root.child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description")),
                     QStringLiteral("I understand and agree to the PlatePass Terms and Conditions."));
        }
    }

    void httpsWithTheTrustedCertificate()
    {
        // A client that trusts exactly the sandbox's certificate reaches it over TLS.
        QNetworkAccessManager nam;
        const QString q = QStringLiteral("function=getmobileappversion&brand=Quorvel&source=6I");
        QNetworkRequest request(QUrl(m_sandbox.root() + QStringLiteral("?") + q));
        // The system's certificate store does not know the sandbox's certificate, so without this
        // configuration the handshake would be rejected.
        request.setSslConfiguration(m_sandbox.sslConfiguration());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("text/plain"));
        // The signature covers the query without the question mark, exactly as it is appended to
        // the address above.
        request.setRawHeader("PLOV-Authorization", SandboxProcess::authorization(SandboxProcess::defaultSecret(), q).toLatin1());
        QNetworkReply* reply = nam.post(request, QByteArray());
        // The spy may be attached after the request is posted, because finished is delivered from
        // the event loop, which first runs in the wait below.
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(TestSupport::replyLimitMs()));
        // TLS trouble is reported as a network error too, so this covers the certificate as well
        // as the HTTP status.
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        const XmlElement root = XmlElement::parse(QString::fromUtf8(reply->readAll()));
        QVERIFY(isOk(root));
        // The default version; contentSwitches shows it being replaced by an option.
        QCOMPARE(root.attribute(QStringLiteral("Version")), QStringLiteral("1.0.12"));
        reply->deleteLater();
    }

    void slowHandshakeIsWaitedFor()
    {
        // A client that starts its TLS handshake later than Qt's servers allow by default (5 s)
        // is still answered: the app's own connect limit is the one a slow handshake meets.
        QSslSocket socket;
        socket.setSslConfiguration(m_sandbox.sslConfiguration());
        // A plain TCP connection is opened first, so that the handshake can be put off;
        // connectToHostEncrypted would begin it at once.
        socket.connectToHost(QStringLiteral("127.0.0.1"), m_sandbox.port());
        QVERIFY(socket.waitForConnected(TestSupport::replyLimitMs()));
        QTest::qWait(6000); // the slow client, not a wait for the sandbox
        // The wait ran the event loop, so a server that had given up and closed the connection
        // would be noticed here, before the handshake muddles the cause.
        QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);
        socket.startClientEncryption();
        QVERIFY2(socket.waitForEncrypted(TestSupport::replyLimitMs()), qPrintable(socket.errorString()));
        const QByteArray q = "function=getmobileappversion&brand=Quorvel&source=6I";
        // The request is written by hand because the socket is already open. The zero
        // Content-Length tells the server that no body follows, and the blank line ends the
        // headers.
        socket.write("POST /RESTService.svc/?" + q + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 0\r\n"
                     + "PLOV-Authorization: "
                     + SandboxProcess::authorization(SandboxProcess::defaultSecret(), QString::fromLatin1(q)).toLatin1()
                     + "\r\nConnection: close\r\n\r\n");
        QByteArray reply;
        // The condition is evaluated again and again, and each time it moves the newly arrived
        // bytes into the reply. It stops at the closing bracket of the XML or when the server
        // disconnects; whether the reply is complete is judged after it.
        QTRY_VERIFY_WITH_TIMEOUT((reply += socket.readAll()).trimmed().endsWith(">")
                                     || socket.state() == QAbstractSocket::UnconnectedState,
                                 TestSupport::replyLimitMs());
        QVERIFY2(reply.startsWith("HTTP/1.1 200") && reply.contains("<Response status=\"ok\" Version="), reply.constData());
    }

    // ---- a reservation's life -----------------------------------------------------

    void bookGetModifyCancelAcrossRestarts()
    {
        // Pick-up is five minutes past the hour, so the minutes have to survive the trip through
        // quote and booking.
        const QString from = at(20, 9, 5), to = at(23, 9);
        const XmlElement shop = call(QStringLiteral("rateshop"), rateShopValues("MCO", from, "MCO", to));
        QVERIFY2(isOk(shop), qPrintable(errorMsg(shop)));
        const XmlElement icar = vehicleOf(shop, QStringLiteral("ICAR"));
        const XmlElement rate = icar.child(QStringLiteral("Rate"));
        QVERIFY(!rate.isNull());

        // Values with characters beyond Latin-1 travel as %uXXXX and arrive decoded; "+" stays.
        const QString first = QStringLiteral("Zo\u00EB \u0141ucja \u20AC");
        const QString last = QStringLiteral("O'Brien-\u015Awi\u0105tek");
        const QString email = QStringLiteral("zoe+trip@example.com");
        // Names the quote by both of its identifiers and asks for two pieces of equipment and one
        // coverage.
        const ServiceValues totalValues = {{"source", "6I"}, {"brand", "Quorvel"}, {"inetid", rate.attribute("InetID")},
                                           {"pickup_loc", "MCO"}, {"pickup_datetime", from}, {"return_loc", "MCO"},
                                           {"return_datetime", to}, {"car_type", "ICAR"}, {"equipment", "GPS,CSS"},
                                           {"coverages", "LDW"}, {"transactionid", rate.attribute("TransactionID")}};
        // This call does more than calculate: the extras it names are remembered with the quote,
        // which the booking below relies on.
        const XmlElement total = call(QStringLiteral("total"), totalValues);
        QVERIFY2(isOk(total), qPrintable(errorMsg(total)));

        // Neither equipment nor coverages are sent here, so any extras on the reservation must
        // come from the earlier total.
        const ServiceValues bookValues = {{"brand", "Quorvel"}, {"source", "6I"}, {"inetid", rate.attribute("InetID")},
                                          {"car_type", "ICAR"}, {"pickup_loc", "MCO"}, {"pickup_datetime", from},
                                          {"return_loc", "MCO"}, {"return_datetime", to}, {"first_name", first},
                                          {"last_name", last}, {"email", email}, {"phone", "407-555-0123"},
                                          {"airline_code", "DL"}, {"flight_number", "1234"},
                                          {"transactionid", rate.attribute("TransactionID")}};
        // The euro sign is U+20AC and must appear as %u20AC. Ordinary percent-encoding would send
        // its UTF-8 bytes instead.
        QVERIFY(ServiceQuery::buildQuery(QStringLiteral("book"), bookValues).contains(QStringLiteral("%u20AC")));
        const XmlElement booked = call(QStringLiteral("book"), bookValues);
        QVERIFY2(isOk(booked), qPrintable(errorMsg(booked)));
        // The booking reply gives the number as element text, whereas the lookup below gives it as
        // an attribute.
        const QString number = booked.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text();
        QVERIFY(!number.isEmpty());

        // These values are reused unchanged after the modification, the restart and the
        // cancellation, so the number and last name must keep identifying the reservation
        // throughout.
        const ServiceValues getValues = {{"brand", "Quorvel"}, {"confirmation_number", number}, {"last_name", last}, {"source", "6I"}};
        XmlElement got = call(QStringLiteral("get"), getValues);
        QVERIFY2(isOk(got), qPrintable(errorMsg(got)));
        XmlElement res = got.child(QStringLiteral("Reservation"));
        QCOMPARE(res.attribute(QStringLiteral("ConfirmationNumber")), number);
        QCOMPARE(res.attribute(QStringLiteral("FName")), first);
        QCOMPARE(res.attribute(QStringLiteral("LName")), last);
        QCOMPARE(res.attribute(QStringLiteral("Email")), email);
        QCOMPARE(res.attribute(QStringLiteral("CarType")), QStringLiteral("ICAR"));
        QCOMPARE(res.attribute(QStringLiteral("AirlineCode")), QStringLiteral("DL"));
        // The extras chosen with "total" are booked with the rate.
        QStringList items;
        for (const XmlElement& i : res.child(QStringLiteral("Incrementals")).children(QStringLiteral("Item")))
            items << i.attribute(QStringLiteral("Code"));
        // The order counts: equipment as requested, followed by coverages.
        QCOMPARE(items, QStringList({"GPS", "CSS", "LDW"}));
        // The amount kept is the total quoted, the chosen extras included.
        QCOMPARE(res.attribute(QStringLiteral("Amount")),
                 total.child(QStringLiteral("TotalCharges")).child(QStringLiteral("Rate")).attribute(QStringLiteral("EstimatedTotal")));
        // Guards the comparison above: had the extras been dropped from both sides, the two
        // amounts could still agree.
        QVERIFY(num(res, "TotalOptionalCharge") > 0);

        // A new rate shop for the reservation: other location, dates and vehicle; no total.
        ServiceValues shop2Values = rateShopValues("TPA", at(40, 10), "MIA", at(47, 10));
        // Number and last name tie this rate shop to the existing reservation.
        shop2Values.set("confirmation_number", number);
        shop2Values.set("last_name", last);
        const XmlElement shop2 = call(QStringLiteral("rateshop"), shop2Values);
        QVERIFY2(isOk(shop2), qPrintable(errorMsg(shop2)));
        const XmlElement sfar = vehicleOf(shop2, QStringLiteral("SFAR")).child(QStringLiteral("Rate"));
        // No places or dates are sent; the service takes them from the quote named here. Flight
        // details are left out as well, and checkModified expects the old airline to remain.
        const ServiceValues modifyValues = {{"brand", "Quorvel"}, {"source", "6I"}, {"transactionid", sfar.attribute("TransactionID")},
                                            {"inetid", sfar.attribute("InetID")}, {"confirmation_number", number},
                                            {"car_type", "SFAR"}, {"first_name", first}, {"last_name", last},
                                            {"email", email}, {"phone", "407-555-0123"}};
        const XmlElement modified = call(QStringLiteral("modify"), modifyValues);
        QVERIFY2(isOk(modified), qPrintable(errorMsg(modified)));
        // Changing a reservation keeps its confirmation number.
        QCOMPARE(modified.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text(), number);

        // Looks the reservation up afresh on each call. A failed check inside returns from the
        // lambda only; the failure is recorded, but the test carries on after it.
        auto checkModified = [&] {
            const XmlElement g = call(QStringLiteral("get"), getValues);
            QVERIFY2(isOk(g), qPrintable(errorMsg(g)));
            const XmlElement r = g.child(QStringLiteral("Reservation"));
            QCOMPARE(r.attribute(QStringLiteral("CarType")), QStringLiteral("SFAR"));
            QCOMPARE(r.attribute(QStringLiteral("PkupLoc")), QStringLiteral("TPA"));
            QCOMPARE(r.attribute(QStringLiteral("RetLoc")), QStringLiteral("MIA"));
            QCOMPARE(r.attribute(QStringLiteral("FName")), first);
            QCOMPARE(r.attribute(QStringLiteral("AirlineCode")), QStringLiteral("DL"));
        };
        checkModified();
        // Checking before and after the restart tells a change that was never made from one that
        // was made but not stored.
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        checkModified();

        const XmlElement cancelled = call(QStringLiteral("cancel"), {{"brand", "Quorvel"}, {"source", "6I"},
                                                                     {"confirmation_number", number}, {"last_name", last}});
        QVERIFY2(isOk(cancelled), qPrintable(errorMsg(cancelled)));
        QCOMPARE(cancelled.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text(), number);
        // The first round looks right after the cancellation and the second after a restart, so
        // the cancellation itself must have been stored. Each round ends with a running sandbox,
        // which the next test needs.
        for (int round = 0; round < 2; ++round) {
            const XmlElement gone = call(QStringLiteral("get"), getValues);
            QVERIFY(!isOk(gone));
            QCOMPARE(errorMsg(gone), QStringLiteral("Reservation not found"));
            QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        }
    }

    void getRefusesWrongNameOrNumber()
    {
        QString error;
        const QString number = m_sandbox.bookReservation(QStringLiteral("Lee"), QStringLiteral("BOS"), 10, 2, QStringLiteral("ECAR"), &error);
        QVERIFY2(!number.isEmpty(), qPrintable(error));
        // Customers type these by hand, so letter case must matter in neither the number nor the
        // name.
        QVERIFY(isOk(call(QStringLiteral("get"), {{"confirmation_number", number.toLower()}, {"last_name", "LEE"}})));
        // Leek begins with Lee, which shows that the whole name is compared and not just its
        // beginning.
        QCOMPARE(errorMsg(call(QStringLiteral("get"), {{"confirmation_number", number}, {"last_name", "Leek"}})),
                 QStringLiteral("Reservation not found"));
        QCOMPARE(errorMsg(call(QStringLiteral("get"), {{"confirmation_number", "00000000US"}, {"last_name", "Lee"}})),
                 QStringLiteral("Reservation not found"));
    }

    // ---- rates and totals ------------------------------------------------------

    void totalsAddUp_data()
    {
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<QString>("dropoff");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("sipp");
        QTest::addColumn<QString>("equipment");
        QTest::addColumn<QString>("coverages");
        QTest::addColumn<QString>("promo");
        // Codes the rate itself includes; the test expects them at no charge and keeps them apart
        // from the extras that are paid for.
        QTest::addColumn<QStringList>("included");
        QTest::newRow("Orlando, 3 days, extras") << "MCO" << "MCO" << 3 << "ICAR" << "GPS,CSS" << "LDW,PAI" << "" << QStringList();
        QTest::newRow("Boston, 9 days, no extras") << "BOS" << "BOS" << 9 << "FCAR" << "" << "" << "" << QStringList();
        // LIS is both requested and included, so it must be listed as included and not charged as
        // a chosen extra. The car is returned elsewhere, in a different city.
        QTest::newRow("Toronto to Ottawa, per-rental extra")
            << "YYZ" << "YOW" << 4 << "SCAR" << "FPO" << "PEC,LIS" << "" << QStringList{"LIS"};
        // The promotion makes the child seat free, so of the two requested extras only GPS stays
        // chargeable.
        QTest::newRow("Las Vegas, family deal") << "LAS" << "LAS" << 5 << "MVAR" << "CSS,GPS" << "" << "FAMILY" << QStringList{"CSS"};
        QTest::newRow("Manhattan branch, package") << "NYC01" << "NYC01" << 2 << "ECAR" << "" << "PKG" << "" << QStringList();
    }

    void totalsAddUp()
    {
        QFETCH(QString, pickup);
        QFETCH(QString, dropoff);
        QFETCH(int, days);
        QFETCH(QString, sipp);
        QFETCH(QString, equipment);
        QFETCH(QString, coverages);
        QFETCH(QString, promo);
        QFETCH(QStringList, included);
        const QString from = at(30, 10), to = at(30 + days, 10);
        ServiceValues shopValues = rateShopValues(pickup, from, dropoff, to);
        // For rows without a promotion this passes an empty code, which must not be refused as an
        // unknown one.
        shopValues.set("promo_code", promo);
        const XmlElement shop = call(QStringLiteral("rateshop"), shopValues);
        QVERIFY2(isOk(shop), qPrintable(errorMsg(shop)));
        const XmlElement rate = vehicleOf(shop, sipp).child(QStringLiteral("Rate"));
        QVERIFY(!rate.isNull());

        // The rate shop's Total is the rate and its charges.
        double charges = 0;
        // The rate's first child holds the charges and its second the included extras; both are
        // found by position, as they are in the total's reply.
        for (const XmlElement& c : rate.childAt(0).children(QStringLiteral("Charge")))
            charges += num(c, "Amount");
        // Amounts are compared as whole cents, since sums of decimal fractions such as 0.1 + 0.2
        // are not exact in a double.
        QCOMPARE(std::round((num(rate, "Amount") + charges) * 100), std::round(num(rate, "Total") * 100));

        const XmlElement reply = call(QStringLiteral("total"), {{"source", "6I"}, {"brand", "Quorvel"}, {"inetid", rate.attribute("InetID")},
                                                                {"pickup_loc", pickup}, {"pickup_datetime", from},
                                                                {"return_loc", dropoff}, {"return_datetime", to},
                                                                {"car_type", sipp}, {"equipment", equipment},
                                                                {"coverages", coverages},
                                                                {"transactionid", rate.attribute("TransactionID")}});
        QVERIFY2(isOk(reply), qPrintable(errorMsg(reply)));
        const XmlElement t = reply.child(QStringLiteral("TotalCharges")).child(QStringLiteral("Rate"));
        // Extras must leave the base price alone: the total repeats the quoted amount and adds to
        // it.
        QCOMPARE(t.attribute(QStringLiteral("Amount")), rate.attribute(QStringLiteral("Amount")));

        // Charges by position: code, description, amount, rate, -, kind.
        double sum = num(t, "Amount"), taxable = num(t, "Amount"), percentTaxes = 0, percentSum = 0;
        for (const XmlElement& c : t.childAt(0).children(QStringLiteral("Charge"))) {
            // Builds three figures in one pass: the sum of everything, the part that is taxed, and
            // the percentage taxes to compare with it.
            const double amount = c.attributeAt(2).toDouble();
            sum += amount;
            if (c.attributeAt(5).toLower() == QLatin1String("tax")) {
                // A tax with rate 0 is a flat amount. It belongs in the sum, but it neither
                // follows a percentage nor is taxed itself.
                if (c.attributeAt(3).toDouble() != 0) {
                    percentTaxes += amount;
                    percentSum += c.attributeAt(3).toDouble();
                }
            } else {
                // Charges other than taxes are fees, and percentage taxes are levied on them too.
                taxable += amount;
            }
        }
        // Extras by position: code, description, amount, -, quantity.
        QStringList chosen, includedInTotal;
        for (const XmlElement& i : t.childAt(1).children(QStringLiteral("Incremental"))) {
            const double amount = i.attributeAt(2).toDouble();
            // Each line must be unit charge times quantity, with the number of units already in
            // the quantity: 12.99 at quantity 3 has to give 38.97.
            QCOMPARE(std::round(amount * 100), std::round(num(i, "UnitCharge") * i.attributeAt(4).toInt() * 100));
            sum += amount;
            taxable += amount;
            if (i.attribute(QStringLiteral("Included")) == QLatin1String("true")) {
                // An included extra stays on the list at no cost, so it adds nothing to the sum or
                // the taxable part.
                QCOMPARE(amount, 0.0);
                includedInTotal << i.attributeAt(0);
            } else {
                chosen << i.attributeAt(0);
            }
        }
        QCOMPARE(std::round(sum * 100), std::round(num(t, "EstimatedTotal") * 100));
        // With 200.00 taxable and rates of 6 and 2.5 percent, the taxes should come to 17.00. The
        // tolerance of two cents allows for each tax having been rounded on its own.
        QVERIFY(std::fabs(percentTaxes - taxable * percentSum / 100.0) < 0.02);

        QStringList includedInRate;
        for (const XmlElement& i : rate.childAt(1).children(QStringLiteral("Incremental")))
            includedInRate << i.attributeAt(0);
        // Included extras must be announced with the quote already and be the same in the total.
        QCOMPARE(includedInRate, included);
        QCOMPARE(includedInTotal, included);
        QStringList expected;
        // The two lists are joined by a comma. With no equipment the text becomes ",PKG", and
        // skipping empty parts keeps a blank code out of the expected list.
        for (const QString& code : (equipment + u',' + coverages).split(u',', Qt::SkipEmptyParts))
            if (!included.contains(code))
                expected << code;
        // List equality also fixes the order, equipment before coverages, and rules out
        // duplicates.
        QCOMPARE(chosen, expected);
    }

    void ratesDependOnPlaceDatesAndLength()
    {
        // Returns the price and description of one class. The price is for the whole rental
        // despite the lambda's name, which is why three days must cost less than four below. A
        // class missing from the reply would come back with a price of 0.
        auto daily = [&](const QString& loc, int start, int days, const QString& sipp) {
            const XmlElement shop = call(QStringLiteral("rateshop"), rateShopValues(loc, at(start, 10), loc, at(start + days, 10)));
            const XmlElement rate = vehicleOf(shop, sipp).child(QStringLiteral("Rate"));
            return qMakePair(num(rate, "Amount"), rate.attribute(QStringLiteral("RateDescr")));
        };
        // Dates, length and class are the same on both sides, so the difference can only come from
        // the place.
        QVERIFY(daily("JFK", 30, 2, "ECAR").first > daily("LAS", 30, 2, "ECAR").first);
        QVERIFY(daily("MCO", 30, 3, "ICAR").first < daily("MCO", 30, 4, "ICAR").first);
        // Seven days are priced as one week, while two days are priced by the day; the description
        // names the unit and then the count.
        QVERIFY(daily("MCO", 30, 7, "ICAR").second.contains(QStringLiteral("/Week 1 week")));
        QVERIFY(daily("MCO", 30, 2, "ICAR").second.endsWith(QStringLiteral("/Day 2 days")));
        QVERIFY(daily("MCO", 30, 2, "ECAR").first < daily("MCO", 30, 2, "SFAR").first);
    }

    void rateShopRules_data()
    {
        QTest::addColumn<QString>("pickup");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("promo");
        // An empty code means that the rate shop must succeed; any other value is the error code
        // expected.
        QTest::addColumn<QString>("code");
        QTest::newRow("expired promotion") << "MCO" << 10 << 3 << "EXPIRED201" << "201";
        QTest::newRow("unknown promotion") << "MCO" << 10 << 3 << "NOSUCHCODE" << "202";
        // The same promotion is accepted in the last row with the same dates and length, so the
        // pick-up place alone decides.
        QTest::newRow("promotion of another state") << "BOS" << 10 << 3 << "SUNSHINE15" << "202";
        QTest::newRow("weekly promotion, 2 days") << "ATL" << 10 << 2 << "WEEKLY50" << "202";
        QTest::newRow("unknown location") << "XXX" << 10 << 3 << "" << "100";
        QTest::newRow("return before pick-up") << "MCO" << 10 << -1 << "" << "100";
        // 61 days is the first length past the limit, so a check that is off by one would be
        // noticed.
        QTest::newRow("more than 60 days") << "MCO" << 10 << 61 << "" << "100";
        QTest::newRow("pick-up yesterday") << "MCO" << -1 << 3 << "" << "100";
        QTest::newRow("valid promotion") << "TPA" << 10 << 3 << "SUNSHINE15" << "";
    }

    void rateShopRules()
    {
        QFETCH(QString, pickup);
        QFETCH(int, start);
        QFETCH(int, days);
        QFETCH(QString, promo);
        QFETCH(QString, code);
        ServiceValues v = rateShopValues(pickup, at(start, 10), pickup, at(start + days, 10));
        v.set("promo_code", promo);
        const XmlElement root = call(QStringLiteral("rateshop"), v);
        // A single comparison covers both kinds of row: success is expected exactly when no error
        // code is given.
        QCOMPARE(isOk(root), code.isEmpty());
        QCOMPARE(errorCode(root), code);
        if (!code.isEmpty())
            QVERIFY(!errorMsg(root).isEmpty());
    }

    // Shows that the fleet depends on the kind of location, and that three separate conditions
    // call for a credit card: the vehicle class, a long rental and a return across the border.
    void fleetAndCreditCardRequirement()
    {
        const XmlElement airport = call(QStringLiteral("rateshop"), rateShopValues("MCO", at(15, 10), "MCO", at(18, 10)));
        const XmlElement branch = call(QStringLiteral("rateshop"), rateShopValues("NYC01", at(15, 10), "NYC01", at(18, 10)));
        QVERIFY(!vehicleOf(airport, QStringLiteral("MVAR")).isNull());
        QVERIFY(vehicleOf(branch, QStringLiteral("MVAR")).isNull());
        QCOMPARE(vehicleOf(airport, QStringLiteral("CDAR")).child(QStringLiteral("Rate")).attribute(QStringLiteral("CCRequired")),
                 QStringLiteral("true"));
        QCOMPARE(vehicleOf(airport, QStringLiteral("CCAR")).child(QStringLiteral("Rate")).attribute(QStringLiteral("CCRequired")),
                 QStringLiteral("false"));

        // Books without any card fields, so a rental that needs a card has to be refused. Places
        // and dates are left out as well, since the quote already fixes them.
        auto book = [&](const XmlElement& shop, const QString& sipp) {
            const XmlElement rate = vehicleOf(shop, sipp).child(QStringLiteral("Rate"));
            return call(QStringLiteral("book"), {{"inetid", rate.attribute("InetID")}, {"car_type", sipp},
                                                 {"first_name", "Ann"}, {"last_name", "Lee"}, {"email", "ann@example.com"},
                                                 {"phone", "407-555-0110"}, {"transactionid", rate.attribute("TransactionID")}});
        };
        QCOMPARE(errorMsg(book(airport, QStringLiteral("CDAR"))), QStringLiteral("Credit card information invalid or not present"));
        // From day 15 to day 45 is a rental of 30 days, which needs a card whatever the class.
        const XmlElement month = call(QStringLiteral("rateshop"), rateShopValues("MCO", at(15, 10), "MCO", at(45, 10)));
        QCOMPARE(errorMsg(book(month, QStringLiteral("ECAR"))), QStringLiteral("Credit card information invalid or not present"));
        // Picked up in Toronto and returned in Detroit, so the car crosses the border.
        const XmlElement border = call(QStringLiteral("rateshop"), rateShopValues("YYZ", at(15, 10), "DTW", at(18, 10)));
        QCOMPARE(errorMsg(book(border, QStringLiteral("ECAR"))), QStringLiteral("Credit card information invalid or not present"));
        // The same kind of request goes through for a class that needs no card, so the refusals
        // above are not caused by some other missing value.
        QVERIFY(isOk(book(airport, QStringLiteral("CCAR"))));
    }

    void bookRefusals()
    {
        const XmlElement shop = call(QStringLiteral("rateshop"), rateShopValues("DEN", at(15, 10), "DEN", at(17, 10)));
        const XmlElement rate = vehicleOf(shop, QStringLiteral("ICAR")).child(QStringLiteral("Rate"));
        // A complete and valid booking. Each refusal below copies it and changes one value, which
        // pins the refusal on that value.
        ServiceValues v = {{"inetid", rate.attribute("InetID")}, {"car_type", "ICAR"}, {"first_name", "Ann"},
                           {"last_name", "Lee"}, {"email", "ann@example.com"}, {"phone", "303-555-0110"},
                           {"transactionid", rate.attribute("TransactionID")}};
        ServiceValues noName = v;
        noName.remove("last_name");
        QVERIFY(!isOk(call(QStringLiteral("book"), noName)));
        ServiceValues badMail = v;
        // The address lacks its at sign.
        badMail.set("email", "ann.example.com");
        QVERIFY(!isOk(call(QStringLiteral("book"), badMail)));
        ServiceValues otherRate = v;
        otherRate.set("inetid", QStringLiteral("ICAR-0000000000"));
        QVERIFY(!isOk(call(QStringLiteral("book"), otherRate)));
        ServiceValues noQuote = v;
        noQuote.set("transactionid", QStringLiteral("00000000-0000-0000-0000-000000000000"));
        QVERIFY(!isOk(call(QStringLiteral("book"), noQuote)));
        ServiceValues wrongCar = v;
        // The InetID still belongs to the ICAR rate, so the class and the quoted rate contradict
        // each other.
        wrongCar.set("car_type", QStringLiteral("SCAR"));
        QVERIFY(!isOk(call(QStringLiteral("book"), wrongCar)));
        // A pick-up time that has passed (an hour ago) is refused as invalid rental terms.
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        ServiceValues past = v;
        // The day offset is worked out from the date an hour ago and not assumed to be today: at
        // 00:30 it is 23:30 of the day before, so the offset must be -1.
        past.set("pickup_datetime", SandboxProcess::serviceDateTime(int(QDate::currentDate().daysTo(hourAgo.date())),
                                                                    hourAgo.time().hour(), hourAgo.time().minute()));
        const XmlElement pastReply = call(QStringLiteral("book"), past);
        QVERIFY(!isOk(pastReply));
        QCOMPARE(errorCode(pastReply), QStringLiteral("100"));
        QCOMPARE(errorMsg(pastReply), QStringLiteral("The pick-up date and time have passed. Please choose a later pick-up time."));
        // The unchanged booking still succeeds at the end, which shows that the refused attempts
        // neither used up the quote nor failed for a reason common to all of them.
        QVERIFY(isOk(call(QStringLiteral("book"), v)));
    }

    void optionsAndDetails()
    {
        const XmlElement fl = call(QStringLiteral("options"), {{"brand", "Quorvel"}, {"pickup_loc", "MCO"},
                                                               {"pickup_datetime", at(10, 10)}, {"car_type", "ICAR"}});
        QVERIFY(isOk(fl));
        QStringList codes;
        for (const XmlElement& i : fl.child(QStringLiteral("Options")).children(QStringLiteral("Item"))) {
            codes << i.attribute(QStringLiteral("Code"));
            QVERIFY(i.attribute(QStringLiteral("Type")) == QLatin1String("Equipment") || i.attribute(QStringLiteral("Type")) == QLatin1String("Coverage"));
            QVERIFY(!i.attribute(QStringLiteral("UnitName")).isEmpty());
        }
        // PPASS is offered in Orlando but must be absent from the Boston reply below, so the
        // extras depend on the pick-up place.
        QVERIFY(codes.contains(QStringLiteral("PPASS")) && codes.contains(QStringLiteral("PKG")));
        const XmlElement ma = call(QStringLiteral("options"), {{"pickup_loc", "BOS"}, {"pickup_datetime", at(10, 10)}, {"car_type", "ICAR"}});
        QVERIFY(!ma.toXmlString().contains(QStringLiteral("PPASS")));

        const XmlElement toll = call(QStringLiteral("incrementaldetails"), {{"brand", "Quorvel"}, {"incremental_code", "PPASS"}});
        const XmlElement inc = toll.child(QStringLiteral("Incrementals")).child(QStringLiteral("Incremental"));
        // Compared in upper case, so the spelling of the type may vary in case.
        QCOMPARE(inc.attribute(QStringLiteral("Type")).toUpper(), QStringLiteral("NONE"));
        // The attribute has already been decoded from XML and still contains an HTML entity, so
        // the information is HTML text and has to be shown as such.
        QVERIFY(inc.attribute(QStringLiteral("Information")).contains(QStringLiteral("&nbsp;")));
        QVERIFY(!isOk(call(QStringLiteral("incrementaldetails"), {{"incremental_code", "NOPE"}})));
    }

    void dealsAndOtherLists()
    {
        const XmlElement deals = call(QStringLiteral("getdeals"), {{"brand", "Quorvel"}});
        QVERIFY(isOk(deals));
        const QList<XmlElement> specials = deals.child(QStringLiteral("Specials")).children(QStringLiteral("Special"));
        QVERIFY(specials.size() >= 4);
        for (const XmlElement& s : specials) {
            QVERIFY(!s.attribute(QStringLiteral("Name")).isEmpty());
            // The description is HTML shown outside the sandbox's own pages, so its picture needs
            // the full origin; a bare path would not resolve there.
            QVERIFY(s.attribute(QStringLiteral("Descr")).contains(m_sandbox.origin() + QStringLiteral("/images/deals/")));
            const QList<XmlElement> locs = s.child(QStringLiteral("Locations")).children(QStringLiteral("Loc"));
            QVERIFY(!locs.isEmpty());
            // Every deal's code works in a rate shop at its first location.
            ServiceValues v = rateShopValues(locs.first().text(), at(35, 10), locs.first().text(), at(40, 10));
            v.set("promo_code", s.attribute(QStringLiteral("Code")));
            int add = 0;
            // Qt counts Monday as 1, so this moves the pick-up to Thursday or later for deals
            // limited to the end of the week. If day 35 is a Monday, add becomes 3; from Thursday
            // to Sunday it stays 0.
            while (QDate::currentDate().addDays(35 + add).dayOfWeek() < 4)
                ++add;
            v.set("pickup_datetime", at(35 + add, 10));
            // The return moves by the same number of days, which keeps the rental at five days.
            v.set("return_datetime", at(40 + add, 10));
            const XmlElement shop = call(QStringLiteral("rateshop"), v);
            QVERIFY2(isOk(shop), qPrintable(s.attribute(QStringLiteral("Code")) + u' ' + errorMsg(shop)));
        }
        const XmlElement vehicles = call(QStringLiteral("vehicles"), {{"brand", "Quorvel"}, {"pickup_loc", "ORD"}});
        QVERIFY(vehicles.child(QStringLiteral("Vehicles")).children(QStringLiteral("Vehicle")).size() >= 10);

        const XmlElement shop = call(QStringLiteral("rateshop"), rateShopValues("ORD", at(12, 10), "ORD", at(14, 10)));
        const XmlElement rate = vehicleOf(shop, QStringLiteral("SCAR")).child(QStringLiteral("Rate"));
        // Selecting a car needs the Href from the rate as well as the transaction, and the answer
        // brings the options for that car.
        const XmlElement selected = call(QStringLiteral("selectcar"), {{"brand", "Quorvel"}, {"pickup_loc", "ORD"},
                                                                       {"transactionid", rate.attribute("TransactionID")},
                                                                       {"href", rate.attribute("Href")}, {"car_type", "SCAR"},
                                                                       {"quote_index", "0"}, {"car_index", "4"}, {"vto", "PAYLATER"}});
        QVERIFY(isOk(selected));
        QVERIFY(!selected.child(QStringLiteral("Options")).children(QStringLiteral("Item")).isEmpty());

        // This function takes the last name as "lastname", without the underscore used by the
        // booking calls.
        QVERIFY(isOk(call(QStringLiteral("optinoptout"), {{"brand", "Quorvel"}, {"action", "Subscribe"}, {"culture", "en-US"},
                                                          {"email", "ann@example.com"}, {"first_name", "Ann"},
                                                          {"lastname", "Lee"}, {"segment", "SPECIALS"}, {"system", "QuorvelApp"}})));
        QVERIFY(!isOk(call(QStringLiteral("optinoptout"), {{"action", "Maybe"}, {"email", "ann@example.com"}})));
    }

    void contentForEveryGuid()
    {
        const QStringList guids = {AppConfig::guidMobileWebUrlFlag, AppConfig::guidPlatePassCheckBox,
                                   AppConfig::guidPlatePassDetails, AppConfig::guidPlatePassError,
                                   AppConfig::guidForSitecorePrivacyFlag, AppConfig::guidForSitecorePrivacyVersion};
        // A term that is known but has no text would leave the app with a blank, so success alone
        // is not enough.
        for (const QString& guid : guids) {
            const XmlElement root = call(QStringLiteral("getsitecoretermbyguid"), {{"culture", "US"}, {"brand", "Quorvel"}, {"guid", guid}});
            QVERIFY2(isOk(root), qPrintable(guid));
            QVERIFY2(!root.child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description")).isEmpty(), qPrintable(guid));
        }
        const XmlElement flag = call(QStringLiteral("getsitecoretermbyguid"), {{"guid", AppConfig::guidForSitecorePrivacyFlag}});
        QCOMPARE(flag.child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description")), QStringLiteral("ON"));
        const XmlElement redirect = call(QStringLiteral("getsitecoretermbyguid"), {{"guid", AppConfig::guidMobileWebUrlFlag}});
        // The redirect setting is three fields separated by bars, the first being the flag.
        // Checking the size first keeps the access to parts safe from a shorter text.
        const QStringList parts = redirect.child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description")).split(u'|');
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts.at(0), QStringLiteral("false"));
        QVERIFY(!isOk(call(QStringLiteral("getsitecoretermbyguid"), {{"guid", "{00000000-0000-0000-0000-000000000000}"}})));
    }

    void countryRecordsByPosition()
    {
        // As the booking details ask: every country; the root's first grandchild holds them.
        const XmlElement all = call(QStringLiteral("countrydata"), {{"culture", "US"}, {"brand", "Quorvel"},
                                                                    {"guid", AppConfig::guidPlatePassError}});
        QVERIFY(isOk(all));
        const QList<XmlElement> countries = all.childAt(0).childAt(0).children(QStringLiteral("Country"));
        QVERIFY(countries.size() >= 2);
        bool us = false;
        for (const XmlElement& c : countries) {
            // The loop reads positions 1 and 5, so there must be at least six attributes.
            QVERIFY(c.attributeCount() >= 6);
            if (c.attributeAt(1) == QLatin1String("US")) {
                us = true;
                QVERIFY(c.attributeAt(5).contains(QStringLiteral("e-mail")));
            }
        }
        // Without this flag the loop would also pass on a list in which the United States does not
        // appear.
        QVERIFY(us);
        // As the home menu asks: one country, with its consent text and policy page.
        const XmlElement one = call(QStringLiteral("countrydata"), {{"country_code", "US"}, {"brand", "Quorvel"},
                                                                    {"source", "6I"}, {"requestsource", "mobileapp"}});
        const QList<XmlElement> only = one.childAt(0).childAt(0).children(QStringLiteral("Country"));
        // Naming a country code narrows the reply to that country but keeps it at the same depth,
        // so both callers can read it the same way.
        QCOMPARE(only.size(), 1);
        QVERIFY(!only.first().attribute(QStringLiteral("PrivacyPolicy")).isEmpty());
        QVERIFY(only.first().attribute(QStringLiteral("PolicyPath")).startsWith(QStringLiteral("/PrivacyPolicy.aspx?")));
    }

    // ---- switches -----------------------------------------------------------------

    void failureSwitches()
    {
        // A sandbox of its own, because the switches are fixed at start and would spoil the shared
        // one. Each failure is tied to one function, so a single process can show them all side by
        // side.
        SandboxProcess failing({"--fail", "locations=drop", "--fail", "getdeals=malformed", "--fail", "get=empty",
                                "--fail", "options=huge", "--delay-ms", "getmobileappversion=600", "--plain-http"});
        QVERIFY2(failing.start(), qPrintable(failing.errorString()));
        const SandboxProcess::Reply dropped = failing.call(QStringLiteral("locations"), {{"brand", "Quorvel"}});
        // The connection is made and then closed without a reply, which a client must tell apart
        // from a server it cannot reach.
        QVERIFY(dropped.connected);
        QVERIFY(!dropped.answered);
        const SandboxProcess::Reply malformed = failing.call(QStringLiteral("getdeals"), {{"brand", "Quorvel"}});
        QCOMPARE(malformed.status, 200);
        QVERIFY(!malformed.body.isEmpty());
        // The status is 200 and the body is not empty, so the fault only comes to light when the
        // XML is parsed.
        QVERIFY_THROWS_EXCEPTION(XmlParseError, malformed.xml());
        const SandboxProcess::Reply empty = failing.call(QStringLiteral("get"), {{"brand", "Quorvel"}});
        QCOMPARE(empty.status, 200);
        QVERIFY(empty.body.isEmpty());
        // An "ok" envelope of 24 MiB, in chunks without a length.
        const SandboxProcess::Reply huge = failing.call(QStringLiteral("options"), {{"brand", "Quorvel"}});
        QCOMPARE(huge.status, 200);
        // Without an announced length the client cannot turn the reply down beforehand; it has to
        // watch the size while reading.
        QCOMPARE(huge.header("Transfer-Encoding"), QByteArray("chunked"));
        QVERIFY(huge.header("Content-Length").isEmpty());
        const QByteArray hugeBody = huge.dechunked();
        // 24 shifted left by 20 is 25,165,824 bytes, counted after the chunk framing has been
        // removed.
        QCOMPARE(hugeBody.size(), qsizetype(24) << 20);
        // The oversized reply is well-formed and reports success, so size is the only thing wrong
        // with it.
        QVERIFY(isOk(XmlElement::parse(QString::fromUtf8(hugeBody))));
        QElapsedTimer timer;
        timer.start();
        const SandboxProcess::Reply slow = failing.call(QStringLiteral("getmobileappversion"), {{"brand", "Quorvel"}});
        // Only the lower bound is checked, because a busy machine may add any amount on top of the
        // 600 ms.
        QVERIFY(timer.elapsed() >= 600);
        QVERIFY(isOk(slow.xml()));
        // Other functions answer as usual; an unsigned call is refused before any switch.
        QVERIFY(isOk(failing.call(QStringLiteral("countrydata"), {{"brand", "Quorvel"}}).xml()));
        // Signed calls to this function are dropped without an answer, so getting one here proves
        // that the signature is checked first.
        QVERIFY(failing.request("POST", "/RESTService.svc/?function=locations").answered);

        // The wildcard applies to functions without a switch of their own; the entry for locations
        // takes precedence and, being "none", restores the normal answer.
        SandboxProcess all({"--fail", "*=empty", "--fail", "locations=none", "--plain-http"});
        QVERIFY2(all.start(), qPrintable(all.errorString()));
        QVERIFY(all.call(QStringLiteral("getdeals"), {{"brand", "Quorvel"}}).body.isEmpty());
        QVERIFY(isOk(all.call(QStringLiteral("locations"), {{"brand", "Quorvel"}}).xml()));
    }

    void contentSwitches()
    {
        SandboxProcess s({"--privacy-consent", "off", "--privacy-version", "7.3", "--mobile-redirect", "on",
                          "--app-version", "1.0.99", "--synthetic-locations", "500", "--plain-http"});
        // Set before start, since a process receives its environment when it is launched.
        s.setEnvironmentValue(QStringLiteral("QUORVEL_SANDBOX_TOLL_ERROR_TEXT"), QStringLiteral("Please accept the toll terms."));
        QVERIFY2(s.start(), qPrintable(s.errorString()));
        // Fetches the text of one content term from this sandbox; the reply is parsed directly, so
        // a dropped call would surface as a parse error.
        auto term = [&](const QString& guid) {
            return s.call(QStringLiteral("getsitecoretermbyguid"), {{"guid", guid}}).xml().child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description"));
        };
        QCOMPARE(term(AppConfig::guidForSitecorePrivacyFlag), QStringLiteral("OFF"));
        QCOMPARE(term(AppConfig::guidForSitecorePrivacyVersion), QStringLiteral("7.3"));
        // Compare contentForEveryGuid, where the flag is false by default; switched on, the field
        // after it leads to this sandbox.
        QVERIFY(term(AppConfig::guidMobileWebUrlFlag).startsWith(QStringLiteral("true|") + s.origin()));
        QCOMPARE(term(AppConfig::guidPlatePassError), QStringLiteral("Please accept the toll terms."));
        QCOMPARE(s.call(QStringLiteral("getmobileappversion")).xml().attribute(QStringLiteral("Version")), QStringLiteral("1.0.99"));
        const XmlElement locs = s.call(QStringLiteral("locations"), {{"brand", "Quorvel"}}).xml().child(QStringLiteral("Locs"));
        // 555 is the 55 or more built-in locations plus the 500 synthetic ones.
        QVERIFY(locs.childCount() >= 555);
        // Synthetic places follow the built-in ones and are numbered from the option, padded to
        // five digits, so the last code also confirms how many were made.
        QCOMPARE(locs.childAt(locs.childCount() - 1).attribute(QStringLiteral("Code")), QStringLiteral("SYN00500"));
    }

    void otherSecretFromTheEnvironment()
    {
        SandboxProcess s({"--plain-http"});
        s.setEnvironmentValue(QStringLiteral("QUORVEL_SIGNING_SECRET"), QStringLiteral("0123ABCD"));
        QVERIFY2(s.start(), qPrintable(s.errorString()));
        // call() signs with the default secret when given none, and this sandbox has been told to
        // use another. Together with the next line it shows that the variable replaces the default
        // and does not add a second valid secret.
        QVERIFY(!isOk(s.call(QStringLiteral("locations"), {{"brand", "Quorvel"}}).xml()));
        QVERIFY(isOk(s.call(QStringLiteral("locations"), {{"brand", "Quorvel"}}, QStringLiteral("0123ABCD")).xml()));
    }
};

// The tests need an event loop for sockets and processes but no display, so a core application is
// enough.
QTEST_GUILESS_MAIN(TestSandboxService)
#include "tst_sandbox_service.moc"
