// The web-service client with the fake transport: the request it hands over, and how the
// pending request delivers its outcome.
#include "config/AppConfig.h"
#include "config/Settings.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/foundation/RequestGate.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"

#include <QMessageAuthenticationCode>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>
#include <stdexcept>

namespace {
// Checks how AuthenticationUtil turns a function name and its values into a signed request, and
// how the PendingRequest it returns later delivers one outcome. A FakeServiceTransport takes the
// place of the network: it records each ServiceRequest and answers it from a handler or a script,
// or holds it until the test settles it. Expected signatures are computed here from the same
// secret, independently of the client. Tests start a call, attach handlers and only then run the
// event loop, since nothing is delivered before that. Settings, transport, error reporter and
// RequestGate are shared state, so each test must leave them as the next one expects.
const QString kRoot = QStringLiteral("http://127.0.0.1:9/RESTService.svc/");
const QString kSecret = QStringLiteral("9F8E7D6C");

// HMAC-SHA1 keyed with kSecret, as 40 upper-case hex digits. It covers the escaped query only,
// without root or question mark, so the order and the escaping of the values both change the
// result.
QString expectedSignature(const QString& query)
{
    return QString::fromLatin1(QMessageAuthenticationCode::hash(query.toUtf8(), kSecret.toUtf8(),
                                                                QCryptographicHash::Sha1)
                                   .toHex()
                                   .toUpper());
}
} // namespace

class TestServiceClient : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeServiceTransport> fake;

private slots:
    void init()
    {
        // Set anew for every test, because some overwrite these settings; cleanup resets them.
        Settings::setValue("service_root", kRoot);
        Settings::setValue("signing_secret", kSecret);
        fake = FakeServiceTransport::install();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        AuthenticationUtil::setTransport(nullptr);
        fake.reset();
        Settings::reset();
    }

    void requestIsSignedAndAddressed()
    {
        // Held, so that req stays alive for the checks below instead of delivering and deleting
        // itself.
        fake->hold("book");
        // Both strings hold characters beyond Latin-1. They are written as %uXXXX, the form of
        // JavaScript's escape(), so U+0141 becomes %u0141 and the query stays plain ASCII. The
        // values follow the function name in the order given here.
        ServiceValues v{{"brand", AppConfig::BRAND}, {"first_name", QString::fromUtf8("\u0141ukasz")},
                        {"note", QString::fromUtf8("100\u20ac")}};
        PendingRequest* req = AuthenticationUtil::executeFunction("book", v);
        const QString query = QStringLiteral("function=book&brand=Quorvel&first_name=%u0141ukasz&note=100%u20AC");
        QCOMPARE(req->functionName(), QStringLiteral("book"));
        QCOMPARE(req->query(), query);

        QCOMPARE(fake->requests().size(), 1);
        const ServiceRequest r = fake->lastRequest();
        QCOMPARE(r.functionName, QStringLiteral("book"));
        QCOMPARE(r.query, query);
        // The root already ends with a slash, and the question mark follows it directly.
        QCOMPARE(r.url, (kRoot + "?" + query).toUtf8());
        QCOMPARE(r.headers.size(), 1);
        QCOMPARE(r.headers.first().first, QByteArray("PLOV-Authorization"));
        // The signature is made over the escaped query, the same text that stands in the URL.
        // Signing the values before escaping them would give another one.
        QCOMPARE(r.headers.first().second, ("SorvanIPhone:" + expectedSignature(query)).toLatin1());
        // The secret itself travels nowhere.
        QVERIFY(!r.url.contains(kSecret.toLatin1()));
        QVERIFY(!r.headers.first().second.contains(kSecret.toLatin1()));

        // The fake reads the values back out of the query, which proves the escaping loses
        // nothing. The function name is not counted among them.
        QCOMPARE(fake->lastValues().value("first_name"), QString::fromUtf8("\u0141ukasz"));
        QCOMPARE(fake->lastValues().value("note"), QString::fromUtf8("100\u20ac"));
        QVERIFY(!fake->lastValues().contains("function"));
    }

    void callWithoutValues()
    {
        // The query ends right after the name, with no dangling ampersand, and the signature
        // covers just that.
        AuthenticationUtil::executeFunction("getmobileappversion");
        QCOMPARE(fake->lastRequest().query, QStringLiteral("function=getmobileappversion"));
        QCOMPARE(fake->lastRequest().headers.first().second,
                 ("SorvanIPhone:" + expectedSignature("function=getmobileappversion")).toLatin1());
        QVERIFY(fake->lastValues().isEmpty());
    }

    void contentFunctionValuesReadAsSent()
    {
        // This function's values go into the query as they are. Reading them back must therefore
        // leave them alone too.
        AuthenticationUtil::executeFunction(AppConfig::platePassCsFuntionName,
                                            {{"culture", "US"}, {"guid", AppConfig::guidPlatePassError}});
        QCOMPARE(fake->lastRequest().query,
                 "function=getsitecoretermbyguid&culture=US&guid=" + AppConfig::guidPlatePassError);
        QCOMPARE(fake->lastValues().value("guid"), AppConfig::guidPlatePassError);
    }

    void secretChangesTheSignature()
    {
        AuthenticationUtil::executeFunction("locations");
        const QByteArray first = fake->lastRequest().headers.first().second;
        // Both calls have the same query, so only the secret can make the headers differ. It also
        // shows that the secret is read at each call and not kept from the first.
        Settings::setValue("signing_secret", "00000000");
        AuthenticationUtil::executeFunction("locations");
        QVERIFY(fake->lastRequest().headers.first().second != first);
    }

    void valuesAreTakenAtTheCall()
    {
        ServiceValues v{{"guid", "A"}, {"culture", "US"}};
        PendingRequest* first = AuthenticationUtil::executeFunction("countrydata", v);
        // A change after the call must not reach the request already made, so one ServiceValues
        // can serve several calls. set replaces the value in its place: guid stays ahead of
        // culture in the second query.
        v.set("guid", "B");
        PendingRequest* second = AuthenticationUtil::executeFunction("countrydata", v);
        QCOMPARE(first->query(), QStringLiteral("function=countrydata&guid=A&culture=US"));
        QCOMPARE(second->query(), QStringLiteral("function=countrydata&guid=B&culture=US"));
        QCOMPARE(fake->requests().at(0).query, first->query());
        QCOMPARE(fake->count("countrydata"), 2);
    }

    void serviceRootBySwitch()
    {
        // An empty service_root leaves the choice to the two host settings; a filled one, put back
        // at the end, wins over them.
        Settings::setValue("service_root", "");
        Settings::setValue("service_host_production", "prod.test");
        Settings::setValue("service_host_staging", "stage.test");
        QCOMPARE(AuthenticationUtil::switchedRoot(true), QStringLiteral("https://prod.test/RESTService.svc/"));
        QCOMPARE(AuthenticationUtil::switchedRoot(false), QStringLiteral("https://stage.test/RESTService.svc/"));
        // The expected value follows the constant, so the test holds whichever way the switch
        // stands.
        QCOMPARE(AuthenticationUtil::serviceRoot(),
                 AuthenticationUtil::USE_PRODUCTION_SERVICES ? AuthenticationUtil::switchedRoot(true)
                                                             : AuthenticationUtil::switchedRoot(false));
        AuthenticationUtil::executeFunction("locations");
        QVERIFY(fake->lastRequest().url.startsWith(AuthenticationUtil::serviceRoot().toUtf8() + "?function="));
        Settings::setValue("service_root", kRoot);
        QCOMPARE(AuthenticationUtil::serviceRoot(), kRoot);
    }

    void outcome_data()
    {
        QTest::addColumn<bool>("succeed");
        QTest::newRow("reply") << true;
        QTest::newRow("transport failure") << false;
    }
    void outcome()
    {
        QFETCH(bool, succeed);
        if (succeed)
            fake->reply("locations", "<r status=\"ok\"/>");
        else
            fake->fail("locations", "no connection");
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("locations");
        // The spies keep what they recorded after the request has deleted itself, so they can
        // still be read at the end.
        QSignalSpy done(req.data(), &PendingRequest::completed);
        QSignalSpy failed(req.data(), &PendingRequest::failed);
        // Nothing arrives before the caller has had the chance to attach its handlers.
        QCOMPARE(done.size() + failed.size(), 0);
        // The outcome is fixed already, but its signal waits for the event loop. That gap lets
        // callers connect their handlers after executeFunction has returned.
        QVERIFY(req->isSettled());
        QTRY_COMPARE(done.size() + failed.size(), 1);
        if (succeed)
            QCOMPARE(done.first().first().toString(), QStringLiteral("<r status=\"ok\"/>"));
        else
            QCOMPARE(failed.first().first().toString(), QStringLiteral("no connection"));
        // The request goes away after delivering, and delivers only once.
        QTRY_VERIFY(req.isNull());
        QCOMPARE(done.size() + failed.size(), 1);
    }

    void settlesOnlyOnce()
    {
        auto* req = new PendingRequest("x", "function=x");
        QSignalSpy done(req, &PendingRequest::completed);
        QSignalSpy failed(req, &PendingRequest::failed);
        req->complete("first");
        // The first outcome has not been delivered yet, and still it can no longer be replaced:
        // neither a failure nor another reply may turn up.
        req->fail("late");
        req->complete("second");
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(done.first().first().toString(), QStringLiteral("first"));
        // Leaves time for a wrongly queued second signal to arrive; a check made at once would
        // miss it.
        QTest::qWait(20);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(done.size(), 1);
    }

    void heldRequestsAnswerLaterInAnyOrder()
    {
        // No script: held.
        QStringList outcomes;
        QObject context;
        for (const char* name : {"a", "b", "c"}) {
            PendingRequest* req = AuthenticationUtil::executeFunction("getsitecoretermbyguid", {{"guid", name}});
            // name points to a string literal, so the copy of the pointer in each lambda stays
            // valid after the loop.
            connect(req, &PendingRequest::completed, &context, [&outcomes, name](const QString& t) {
                outcomes << QString::fromLatin1(name) + "=" + t;
            });
            connect(req, &PendingRequest::failed, &context,
                    [&outcomes, name](const QString& t) { outcomes << QString::fromLatin1(name) + "!" + t; });
        }
        QTest::qWait(20);
        QVERIFY(outcomes.isEmpty());
        QCOMPARE(fake->heldCount("getsitecoretermbyguid"), 3);
        QCOMPARE(fake->heldCount("other"), 0);
        // Each call settles the oldest held request that matches. An empty function name matches
        // any, so failHeld takes b once a is gone; after c nothing is left and the fourth call
        // returns false.
        QVERIFY(fake->deliverHeld("getsitecoretermbyguid", "one"));
        QVERIFY(fake->failHeld("", "gone"));
        QVERIFY(fake->deliverHeld("getsitecoretermbyguid", "three"));
        QVERIFY(!fake->deliverHeld("getsitecoretermbyguid", "none left"));
        QTRY_COMPARE(outcomes.size(), 3);
        QCOMPARE(outcomes, (QStringList{"a=one", "b!gone", "c=three"}));
        QCOMPARE(fake->heldCount(), 0);
    }

    // The start holds its requests until its first frame: none reaches the transport before
    // the release, then each goes out once, in the order asked for (one asked for by a send
    // joins the end), one whose request object has gone is dropped, and later ones go at once.
    void heldStartRequestsGoOutInOrderOnRelease()
    {
        fake->reply("getmobileappversion", "<MobileAppVersion Version=\"A00\" />");
        // The gate is shared by the whole process. It has to be open again when this test ends, or
        // the requests of later tests would never reach the transport.
        RequestGate::hold();
        QVERIFY(RequestGate::isHeld());
        // The gate holds back the sending, not the request object, so there is something to
        // connect the spy to at once.
        QSignalSpy version(AuthenticationUtil::executeFunction("getmobileappversion", {{"brand", "Quorvel"}}),
                           &PendingRequest::completed);
        PendingRequest* dropped = AuthenticationUtil::executeFunction("getsitecoretermbyguid", {{"guid", "gone"}});
        AuthenticationUtil::executeFunction("locations", {{"brand", "Quorvel"}});
        QObject context;
        QStringList order;
        // Waits behind three requests. When its turn comes it asks for another one, which must go
        // out in the same release.
        RequestGate::run(&context, [&order] {
            order << "run";
            AuthenticationUtil::executeFunction("getsitecoretermbyguid", {{"guid", "asked"}});
        });
        // The caller gives up before the release. Its place in the queue must be skipped, which is
        // why guid=gone is missing from the list below.
        delete dropped;
        QTest::qWait(20);
        QVERIFY(fake->requests().isEmpty());
        QCOMPARE(version.size(), 0);

        // Sending happens inside this call: the order is checked with no event loop in between.
        // Only the reply to the version request needs one.
        RequestGate::release();
        QVERIFY(!RequestGate::isHeld());
        QCOMPARE(order, QStringList{"run"});
        QStringList sent;
        for (const ServiceRequest& r : fake->requests())
            sent << r.query;
        QCOMPARE(sent, (QStringList{"function=getmobileappversion&brand=Quorvel", "function=locations&brand=Quorvel",
                                    "function=getsitecoretermbyguid&guid=asked"}));
        QTRY_COMPARE(version.size(), 1);

        // Three requests went out on the release. This fourth one is recorded before
        // executeFunction returns, as the gate is open.
        AuthenticationUtil::executeFunction("getsitecoretermbyguid", {{"guid", "late"}});
        QCOMPARE(fake->requests().size(), 4);
        RequestGate::release(); // a second release changes nothing
        QCOMPARE(fake->requests().size(), 4);
    }

    void handlerDecidesFirst()
    {
        fake->reply("get", "<r status=\"ok\"/>");
        // The handler sees a request before the script does. NOPE gets its own answer; for OK1 the
        // nullopt passes the request on to the reply scripted for get.
        fake->setHandler([](const ServiceRequest& r) -> std::optional<FakeOutcome> {
            const QString code = FakeServiceTransport::valuesOf(r).value("confirmation_number");
            if (code == "NOPE")
                return FakeOutcome::reply("<r status=\"fail\"><error msg=\"not found\"/></r>");
            return std::nullopt;
        });
        QStringList replies;
        QObject context;
        for (const char* code : {"NOPE", "OK1"}) {
            PendingRequest* req = AuthenticationUtil::executeFunction("get", {{"confirmation_number", code}});
            connect(req, &PendingRequest::completed, &context, [&replies](const QString& t) { replies << t; });
        }
        QTRY_COMPARE(replies.size(), 2);
        // A reply with status fail still arrives as completed. failed is for the transport; the
        // status is judged later, by the envelope.
        QCOMPARE(replies.at(0), QStringLiteral("<r status=\"fail\"><error msg=\"not found\"/></r>"));
        QCOMPARE(replies.at(1), QStringLiteral("<r status=\"ok\"/>"));
    }

    void handlerExceptionGoesToTheGuard()
    {
        fake->reply("locations", "<r/>");
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("locations");
        QObject context;
        // Qt does not support exceptions that leave a slot, so the handler is wrapped: the guard
        // catches the error and reports its text.
        connect(req.data(), &PendingRequest::completed, &context,
                ErrorGuard::wrap([](const QString&) { throw std::runtime_error("handler broke"); }));
        // The request must finish and delete itself even though its handler threw.
        QTRY_VERIFY(req.isNull());
        QCOMPARE(UncaughtErrorReporter::instance()->reported(), QStringList{"handler broke"});
    }

    void clearForgetsEverything()
    {
        fake->reply("a", "x");
        AuthenticationUtil::executeFunction("b");
        // There is no script for b, so both requests are held.
        QPointer<PendingRequest> held = AuthenticationUtil::executeFunction("b");
        fake->clear();
        // The held request is gone as soon as clear returns, with no event loop in between.
        QVERIFY(held.isNull());
        QVERIFY(fake->requests().isEmpty());
        QPointer<PendingRequest> again = AuthenticationUtil::executeFunction("a");
        QTest::qWait(20);
        QVERIFY(!again.isNull()); // the script went too: held now
        QCOMPARE(fake->heldCount("a"), 1);
    }
};

QTEST_GUILESS_MAIN(TestServiceClient)
#include "tst_serviceclient.moc"
