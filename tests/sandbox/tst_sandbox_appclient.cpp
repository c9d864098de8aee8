// The app's own service client (AuthenticationUtil over libcurl) against the sandbox: what
// the app signs and sends is what the sandbox accepts and decodes.

#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "platform/http/PendingRequest.h"
#include "utils/AuthenticationUtil.h"

#include <QtTest>

namespace {

QString at(int daysAhead, int hour, int minute = 0) { return SandboxProcess::serviceDateTime(daysAhead, hour, minute); }

} // namespace

// All tests share one sandbox process and the program-wide Settings, so a test that changes a
// setting must put it back before the next one runs.
class TestSandboxAppClient : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;

    // Sends through the app's client and waits for the reply text.
    XmlElement send(const QString& function, const ServiceValues& values)
    {
        // The spies can be attached only once the request exists, so this relies on its signals
        // coming from the event loop, which qWaitFor runs. A signal sent before executeFunction
        // returned would be missed and end in the timeout.
        PendingRequest* request = AuthenticationUtil::executeFunction(function, values);
        QSignalSpy completed(request, &PendingRequest::completed);
        QSignalSpy failed(request, &PendingRequest::failed);
        // A timeout and a transport failure both give a default-constructed element instead of
        // ending the test, because QVERIFY cannot be used in a function that returns a value. The
        // callers' own checks have to catch it.
        if (!QTest::qWaitFor([&] { return !completed.isEmpty() || !failed.isEmpty(); }, 20000))
            return {};
        if (!failed.isEmpty()) {
            qWarning() << "transport failure:" << failed.first().first().toString();
            return {};
        }
        return XmlElement::parse(completed.first().first().toString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        // The settings are loaded before apply() so that the sandbox's values are laid over the
        // loaded ones and not the other way round.
        Settings::load();
        SandboxSettings::apply(m_sandbox);
    }

    // Qt Test calls this even after a failed test, so the sandbox's settings do not outlive the
    // run.
    void cleanupTestCase() { Settings::reset(); }

    void appRequestsAreAccepted()
    {
        const XmlElement version = send(QStringLiteral("getmobileappversion"), {{"brand", AppConfig::BRAND}, {"source", AppConfig::SOURCE()}});
        QCOMPARE(version.attribute(QStringLiteral("status")), QStringLiteral("ok"));
        QVERIFY(!version.attribute(QStringLiteral("Version")).isEmpty());

        const XmlElement locations = send(QStringLiteral("locations"), {{"brand", AppConfig::BRAND}});
        QCOMPARE(locations.attribute(QStringLiteral("status")), QStringLiteral("ok"));
        QVERIFY(locations.child(QStringLiteral("Locs")).childCount() > 50);
    }

    void contentGuidGoesUnescaped()
    {
        const XmlElement term = send(AppConfig::platePassCsFuntionName,
                                     {{"culture", "US"}, {"brand", AppConfig::BRAND}, {"guid", AppConfig::guidPlatePassDetails}});
        QCOMPARE(term.attribute(QStringLiteral("status")), QStringLiteral("ok"));
        // The status alone would not show which content was found; a filled Description means that
        // the guid arrived in a form the sandbox could look up.
        QVERIFY(!term.child(QStringLiteral("SiteCoreTerm")).attribute(QStringLiteral("Description")).isEmpty());
    }

    void escapedValuesArriveDecoded()
    {
        // A three-day rental. The same two strings go into rateshop and book, so the booking is
        // for the period the rate was given for.
        const QString from = at(25, 10), to = at(28, 10);
        const XmlElement shop = send(QStringLiteral("rateshop"), {{"brand", AppConfig::BRAND}, {"source", AppConfig::SOURCE()},
                                                                  {"pickup_loc", "YUL"}, {"pickup_datetime", from},
                                                                  {"return_loc", "YUL"}, {"return_datetime", to},
                                                                  {"car_type", "ECAR"}});
        QCOMPARE(shop.attribute(QStringLiteral("status")), QStringLiteral("ok"));
        const XmlElement rate = shop.child(QStringLiteral("Vehicles")).child(QStringLiteral("Vehicle")).child(QStringLiteral("Rate"));
        // Holds a Latin-1 letter, a character outside Latin-1, both separators of a form body, and
        // text that looks like an escape. Decoded once, "%u0041" stays as it is; decoded twice, it
        // would turn into "A".
        const QString first = QStringLiteral("Fran\u00E7oise \u20AC&=%u0041");
        const QString last = QStringLiteral("L\u00E9vesque-\u0141uk");
        // Depends on the rateshop reply for InetID and TransactionID, so the order of the calls is
        // fixed. The plus signs in the email and phone would come back as spaces if they were sent
        // unescaped in a form.
        const XmlElement booked = send(QStringLiteral("book"), {{"brand", AppConfig::BRAND}, {"source", AppConfig::SOURCE()},
                                                                {"inetid", rate.attribute("InetID")}, {"car_type", "ECAR"},
                                                                {"pickup_loc", "YUL"}, {"pickup_datetime", from},
                                                                {"return_loc", "YUL"}, {"return_datetime", to},
                                                                {"first_name", first}, {"last_name", last},
                                                                {"email", "f+l@example.com"}, {"phone", "+1 514 555 0152"},
                                                                {"transactionid", rate.attribute("TransactionID")}});
        QCOMPARE(booked.attribute(QStringLiteral("status")), QStringLiteral("ok"));
        const QString number = booked.child(QStringLiteral("Reservation")).child(QStringLiteral("ConfirmationNumber")).text();
        // The last name is part of the lookup as well, so it has to arrive in the same form in two
        // separate requests.
        const XmlElement got = send(QStringLiteral("get"), {{"brand", AppConfig::BRAND}, {"confirmation_number", number},
                                                            {"last_name", last}, {"source", AppConfig::SOURCE()}});
        const XmlElement r = got.child(QStringLiteral("Reservation"));
        // The values have gone out escaped and come back as XML attributes, so equality covers the
        // whole way in both directions.
        QCOMPARE(r.attribute(QStringLiteral("FName")), first);
        QCOMPARE(r.attribute(QStringLiteral("LName")), last);
        QCOMPARE(r.attribute(QStringLiteral("Email")), QStringLiteral("f+l@example.com"));
        QCOMPARE(r.attribute(QStringLiteral("Phone")), QStringLiteral("+1 514 555 0152"));
    }

    void otherSecretIsRefused()
    {
        Settings::setValue(QStringLiteral("signing_secret"), QStringLiteral("0BADF00D"));
        const XmlElement refused = send(QStringLiteral("locations"), {{"brand", AppConfig::BRAND}});
        // The right secret is put back before the first check, because a failing QVERIFY leaves
        // the function at once and later requests would still be signed with the wrong one.
        Settings::setValue(QStringLiteral("signing_secret"), SandboxProcess::defaultSecret());
        // Tells a refusal from no reply at all. The refusal arrives as a normal reply with the
        // code 401 in its XML, not through the failed signal.
        QVERIFY(!refused.isNull());
        QCOMPARE(refused.attribute(QStringLiteral("status")), QStringLiteral("error"));
        QCOMPARE(refused.child(QStringLiteral("error")).attribute(QStringLiteral("code")), QStringLiteral("401"));
    }
};

QTEST_GUILESS_MAIN(TestSandboxAppClient)
#include "tst_sandbox_appclient.moc"
