// Reading a reply of the rental web service, and the onReply helper that every caller uses.
#include "config/Settings.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AuthenticationUtil.h"
#include "utils/FakeServiceTransport.h"
#include "utils/ReplyEnvelope.h"

#include <QPointer>
#include <QtTest>

// Feeds literal texts to ReplyEnvelope::parse, then passes answers from a scripted fake transport
// through onReply, so no test here uses the network. init installs a new fake and empties the
// error reporter; cleanup detaches the fake and resets the settings, so no script or setting
// carries over. An onReply test scripts the answer first, starts the call with executeFunction and
// then waits in the event loop, because outcomes arrive after the call has returned. Replies that
// cannot be read show up in the shared UncaughtErrorReporter, which the tests check next to what
// the handlers did.
class TestReplyEnvelope : public QObject {
    Q_OBJECT
    std::shared_ptr<FakeServiceTransport> fake;

private slots:
    void init()
    {
        Settings::setValue("service_root", "http://127.0.0.1:9/RESTService.svc/");
        fake = FakeServiceTransport::install();
        // The reporter is shared by all tests, so a report left by an earlier one would spoil the
        // counts checked later.
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup()
    {
        AuthenticationUtil::setTransport(nullptr);
        fake.reset();
        Settings::reset();
    }

    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rootName");
        QTest::newRow("ok") << "<Response status=\"ok\"><Locs/></Response>" << true << "" << "" << "Response";
        // The status is compared with regard to case. The envelope fails without a message or
        // code, so callers must expect ok == false with nothing to show.
        QTest::newRow("capital OK fails") << "<r status=\"OK\"/>" << false << "" << "" << "r";
        QTest::newRow("missing status") << "<r><Locs/></r>" << false << "" << "" << "r";
        // The entity is resolved while reading: the message holds a plain ampersand.
        QTest::newRow("error with message and code")
            << "<r status=\"fail\"><error msg=\"No cars &amp; no vans\" code=\"201\"/></r>" << false
            << "No cars & no vans" << "201" << "r";
        QTest::newRow("error without attributes") << "<r status=\"fail\"><error/></r>" << false << "" << "" << "r";
        // Only an error element directly below the root counts; this one sits inside x, so its
        // message is not taken.
        QTest::newRow("error deeper is not the envelope's")
            << "<r status=\"fail\"><x><error msg=\"inner\"/></x></r>" << false << "" << "" << "r";
        // ok follows the status alone. The message is read all the same, so a filled errorMsg does
        // not mean failure.
        QTest::newRow("ok with an error element") << "<r status=\"ok\"><error msg=\"m\"/></r>" << true << "m" << "" << "r";
        QTest::newRow("declaration, comment and white space")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- hi -->\n<r status=\"ok\">\n  <a/>\n  <b/>\n</r>\n"
            << true << "" << "" << "r";
        // Empty text is no parse error: it gives a null root with an empty name. White space alone
        // does throw, as malformed_data shows.
        QTest::newRow("empty text") << "" << false << "" << "" << "";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QString, msg);
        QFETCH(QString, code);
        QFETCH(QString, rootName);
        const ReplyEnvelope e = ReplyEnvelope::parse(text);
        QCOMPARE(e.ok, ok);
        QCOMPARE(e.errorMsg, msg);
        QCOMPARE(e.errorCode, code);
        QCOMPARE(e.root.name(), rootName);
        QCOMPARE(e.root.isNull(), text.isEmpty());
    }

    void whiteSpaceIsNotCountedAsChildren()
    {
        // With white space counted the root would have five children (blank, a, blank, b, blank)
        // and index 1 would be a rather than b.
        const ReplyEnvelope e = ReplyEnvelope::parse("<r status=\"ok\">\n  <a/>\n  <b/>\n</r>");
        QCOMPARE(e.root.childCount(), 2);
        QCOMPARE(e.root.childAt(1).name(), QStringLiteral("b"));
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        // The first root is complete and well-formed, so a parser that stopped at its end would
        // wrongly accept this row and the next.
        QTest::newRow("several roots") << "<r status=\"ok\"/><r status=\"ok\"/>";
        QTest::newRow("text after the root") << "<r status=\"ok\"/>trailing";
        QTest::newRow("truncated") << "<r status=\"ok\"><Locs>";
        QTest::newRow("not xml") << "Service Unavailable";
        QTest::newRow("only white space") << "  \n";
        // XML itself knows only amp, lt, gt, apos and quot; nbsp comes from HTML and needs a
        // declaration.
        QTest::newRow("undeclared entity") << "<r status=\"ok\">&nbsp;</r>";
    }
    void malformed()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(XmlParseError, ReplyEnvelope::parse(text));
    }

    void onReplyHandsTheEnvelope()
    {
        fake->reply("locations", "<r status=\"ok\"><Locs><Loc Code=\"A\"/></Locs></r>");
        QObject context;
        QString code;
        bool failed = false;
        onReply(
            AuthenticationUtil::executeFunction("locations"), &context,
            [&](const ReplyEnvelope& e) {
                QVERIFY(e.ok);
                code = e.root.child("Locs").childAt(0).attribute("Code");
            },
            [&](const QString&) { failed = true; });
        // The handler runs from the event loop, so code is still empty when onReply returns; the
        // macro runs the loop until it is filled.
        QTRY_COMPARE(code, QStringLiteral("A"));
        QVERIFY(!failed);
    }

    void onReplyFailure()
    {
        fake->fail("modify", "no route to host");
        QObject context;
        QString reason;
        bool parsed = false;
        onReply(
            AuthenticationUtil::executeFunction("modify"), &context, [&](const ReplyEnvelope&) { parsed = true; },
            [&](const QString& r) { reason = r; });
        QTRY_COMPARE(reason, QStringLiteral("no route to host"));
        QVERIFY(!parsed);
    }

    void onReplyWithoutFailureHandlerIgnoresFailures()
    {
        fake->fail("options");
        // The request deletes itself after delivering, which turns the QPointer null. With no
        // failure handler that is the only sign that the failure has been dealt with.
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("options");
        bool parsed = false;
        // Without a context no object's life limits the handler. It writes to the local variable
        // parsed, so the test must not return before the request is gone.
        onReply(req, nullptr, [&](const ReplyEnvelope&) { parsed = true; });
        QTRY_VERIFY(req.isNull());
        QVERIFY(!parsed);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void malformedReplyReachesTheGuardAndChangesNothing()
    {
        fake->reply("rateshop", "<r status=\"ok\"/><r/>");
        QObject context;
        QString state = QStringLiteral("loading");
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("rateshop");
        onReply(req, &context, [&](const ReplyEnvelope& e) { state = e.ok ? "default" : "error"; });
        QTRY_VERIFY(req.isNull());
        // The handler gets an envelope only after a successful parse, so for two roots it is not
        // called and the state stays as it was.
        QCOMPARE(state, QStringLiteral("loading"));
        const QStringList reported = UncaughtErrorReporter::instance()->reported();
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().startsWith("Malformed XML"), qPrintable(reported.first()));
    }

    // Reply bytes that are no text: one report, then whoever waits stops waiting.
    void undecodableReplyIsReportedAndEndsTheWait()
    {
        // E9 is an accented e in Latin-1, but in UTF-8 it opens a three-byte sequence, and the
        // quote after it cannot continue one.
        fake->setHandler([](const ServiceRequest&) { return std::optional(FakeOutcome::body("<r status=\"ok\" n=\"caf\xE9\"/>")); });
        QObject context;
        bool parsed = false;
        int unreadable = 0;
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("get");
        // The fifth argument is called for a reply that cannot be read. The empty fourth one is
        // the handler for transport failures, which this is not.
        onReply(req, &context, [&](const ReplyEnvelope&) { parsed = true; }, {}, [&] { ++unreadable; });
        QTRY_VERIFY(req.isNull());
        QVERIFY(!parsed);
        QCOMPARE(unreadable, 1);
        const QStringList reported = UncaughtErrorReporter::instance()->reported();
        QCOMPARE(reported.size(), 1);
        QVERIFY2(reported.first().contains("not valid UTF-8"), qPrintable(reported.first()));
    }

    void emptyReplyIsAFailedEnvelope()
    {
        fake->reply("get", "");
        QObject context;
        int calls = 0;
        bool ok = true;
        // Unlike a malformed reply, an empty one does reach the reply handler, once and with ok ==
        // false, and leaves no report.
        onReply(AuthenticationUtil::executeFunction("get"), &context, [&](const ReplyEnvelope& e) {
            ++calls;
            ok = e.ok;
        });
        QTRY_COMPARE(calls, 1);
        QVERIFY(!ok);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void nothingRunsAfterTheContextIsGone()
    {
        fake->reply("total", "<r status=\"ok\"/>");
        auto* context = new QObject;
        bool called = false;
        QPointer<PendingRequest> req = AuthenticationUtil::executeFunction("total");
        onReply(req, context, [&](const ReplyEnvelope&) { called = true; }, [&](const QString&) { called = true; });
        // The answer is scripted but not yet delivered, as the event loop has not run since the
        // call. The request still finishes and deletes itself; both handlers are tied to the
        // context and stay silent.
        delete context;
        QTRY_VERIFY(req.isNull());
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestReplyEnvelope)
#include "tst_replyenvelope.moc"
