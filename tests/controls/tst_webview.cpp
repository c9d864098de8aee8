/*
 * Drives WebViewComponent through creating, toggling and destroying its view, with a fake view
 * whose loads end only when a test says so. That makes the complete signal countable without a
 * network or waiting. A separate table-driven test feeds PageCertificates::accepts with fixture
 * certificates and a computed time. init installs the fake before each test or data row and
 * cleanup resets the factory afterwards, so a component must be created inside the test body to
 * get a fake view.
 */
#include "core/web/WebViewComponent.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/PageCertificates.h"
#include "platform/webview/WebViewBackend.h"

#include <QQuickWindow>
#include <QtTest>

// The web view component's life cycle over the fake web view.
class TestWebView : public QObject {
    Q_OBJECT

    static FakeWebView* fake(WebViewComponent& c) { return qobject_cast<FakeWebView*>(c.webView()); }

    // Reads a PEM fixture below the directory named by the environment variable. If nothing can be
    // read, value(0) returns a null certificate instead of failing, so callers have to check
    // isNull().
    static QSslCertificate certificate(const char* name)
    {
        const QList<QSslCertificate> read = QSslCertificate::fromPath(
            qEnvironmentVariable("QUORVEL_TEST_DATA") + QStringLiteral("/fixtures/") + QLatin1String(name), QSsl::Pem);
        return read.value(0);
    }

    // When a check happens, measured from the validity of the certificate under test, so
    // that the table holds whatever the day it runs.
    static constexpr int WITHIN = 0, BEFORE_START = 1, AFTER_EXPIRY = 2;
    // For a certificate valid from 10 March to 10 May, BEFORE_START gives 8 March, WITHIN gives 13
    // March and AFTER_EXPIRY gives 11 May. WITHIN therefore holds only for fixtures valid for more
    // than three days.
    static QDateTime momentOf(int moment, const QSslCertificate& c)
    {
        switch (moment) {
        case BEFORE_START:
            return c.effectiveDate().addDays(-2);
        case AFTER_EXPIRY:
            return c.expiryDate().addDays(1);
        default:
            return c.effectiveDate().addDays(3);
        }
    }

private slots:
    // Some tests compare created() with an exact count although earlier tests have made views too,
    // so each test relies on that list starting empty.
    void init() { FakeWebView::install(); }

    // A page's certificate fault is let through only when the trusted certificate would have
    // mended it: the server shows exactly that certificate, valid now and issued for the
    // page's host, and the only fault is that no known authority issued it.
    void pageCertificateRule_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("overridable");
        QTest::addColumn<QString>("server"); // fixture shown by the server, "" for none
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("trusted"); // fixture of the setting, "" for none
        QTest::addColumn<int>("moment");      // the moment of the check, from the certificate's own dates
        QTest::addColumn<bool>("accepted");
        const int authority = PageCertificates::AUTHORITY_INVALID;
        // The base row, which is accepted. Most of the rows below change one value of it, so a
        // wrong result points to the condition that row is about.
        QTest::newRow("the trusted certificate") << authority << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << true;
        QTest::newRow("its DNS name, any case") << authority << true << "page-cert-a.pem" << "LocalHost" << "page-cert-a.pem" << WITHIN << true;
        // The server's certificate differs from the trusted one, and that alone is enough for a
        // refusal.
        QTest::newRow("another certificate") << authority << true << "page-cert-b.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("no trusted certificate") << authority << true << "page-cert-a.pem" << "127.0.0.1" << "" << WITHIN << false;
        QTest::newRow("no certificate shown") << authority << true << "" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("another host") << authority << true << "page-cert-a.pem" << "127.0.0.2" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("a name not in it") << authority << true << "page-cert-a.pem" << "example.com" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("expired by then") << authority << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << AFTER_EXPIRY << false;
        QTest::newRow("not yet valid then") << authority << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << BEFORE_START << false;
        // In this row and the next two only the error code differs from the base row. A matching
        // trusted certificate, valid at that moment and for that host, does not excuse any of
        // these codes.
        QTest::newRow("a date fault") << -201 << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("a name fault") << -200 << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("revoked") << -206 << true << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        QTest::newRow("not overridable") << authority << false << "page-cert-a.pem" << "127.0.0.1" << "page-cert-a.pem" << WITHIN << false;
        // A certificate that has no alternative names is matched by its common name. The next row
        // shows that this match still ties it to one host.
        QTest::newRow("common name without alternative names") << authority << true << "page-cert-cn-only.pem" << "cn-only.test" << "page-cert-cn-only.pem" << WITHIN << true;
        QTest::newRow("common name, another host") << authority << true << "page-cert-cn-only.pem" << "other.test" << "page-cert-cn-only.pem" << WITHIN << false;
    }
    void pageCertificateRule()
    {
        QFETCH(int, error);
        QFETCH(bool, overridable);
        QFETCH(QString, server);
        QFETCH(QString, host);
        QFETCH(QString, trusted);
        QFETCH(int, moment);
        QFETCH(bool, accepted);
        QList<QSslCertificate> chain;
        // An empty name leaves the list empty, which stands for a server that shows nothing.
        // Adding a null certificate instead would test a different case.
        if (!server.isEmpty())
            chain << certificate(qPrintable(server));
        QList<QSslCertificate> trust;
        if (!trusted.isEmpty())
            trust << certificate(qPrintable(trusted));
        // Stops at a fixture that could not be read. Without this, a null certificate could make
        // the rows that expect a refusal pass for the wrong reason.
        for (const QSslCertificate& c : std::as_const(chain) + trust)
            QVERIFY(!c.isNull());
        // The dates come from the certificate the server shows. The row without one takes them
        // from the trusted certificate, so there is still a moment to compute.
        const QSslCertificate dated = chain.isEmpty() ? trust.value(0) : chain.first();
        QVERIFY(!dated.isNull());
        const QDateTime now = momentOf(moment, dated);
        // The moment is passed in as an argument, so the system clock plays no part in the
        // expected result.
        QCOMPARE(PageCertificates::accepts(error, overridable, chain, host, trust, now), accepted);
    }
    void cleanup() { WebViewBackend::resetFactory(); }

    void startsWithout()
    {
        WebViewComponent c;
        QVERIFY(!c.webView());
        // Destroying before anything was created must do nothing, and neither this call nor
        // webView() may create a view on demand.
        c.destroyWebView();
        QVERIFY(!c.webView());
        QVERIFY(FakeWebView::created().isEmpty());
    }

    void createPlacesShowsAndLoads()
    {
        // The window is declared before the component, so it is destroyed after it and outlives
        // any view still attached to it. The other tests keep the same order.
        QQuickWindow stage;
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        c.createWebView(QRectF(7, 50, 306, 380), &stage, QStringLiteral("http://127.0.0.1/policies"));
        FakeWebView* view = fake(c);
        QVERIFY(view);
        QCOMPARE(view->viewPort(), QRectF(7, 50, 306, 380));
        QCOMPARE(view->stage(), &stage);
        QCOMPARE(view->loads(), QStringList{"http://127.0.0.1/policies"});
        // The loading goes on in the background: nothing is reported before it ends.
        QCOMPARE(complete.count(), 0);
        // The count is checked straight after this call without running the event loop, so
        // complete has to be emitted while finishLoad is still running.
        view->finishLoad();
        QCOMPARE(complete.count(), 1);
    }

    void secondCreateReusesTheView()
    {
        QQuickWindow first, second;
        WebViewComponent c;
        c.createWebView(QRectF(0, 40, 320, 440), &first, QStringLiteral("http://127.0.0.1/a"));
        FakeWebView* view = fake(c);
        c.createWebView(QRectF(10, 60, 300, 400), &second, QStringLiteral("http://127.0.0.1/b"));
        // The same pointer and a single entry in created() show that the view was moved to the new
        // window and rectangle, not replaced.
        QCOMPARE(fake(c), view);
        QCOMPARE(FakeWebView::created().size(), 1);
        QCOMPARE(view->viewPort(), QRectF(10, 60, 300, 400));
        QCOMPARE(view->stage(), &second);
        QCOMPARE(view->url(), QStringLiteral("http://127.0.0.1/b"));
    }

    void completeOnEveryFinishedPage()
    {
        QQuickWindow stage;
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/first"));
        fake(c)->finishLoad();
        // Following a link in the fake both starts and finishes the new page, which is why the
        // count reaches 2 with no second finishLoad.
        fake(c)->followLink(QStringLiteral("http://127.0.0.1/second"));
        QCOMPARE(complete.count(), 2);
        QCOMPARE(fake(c)->url(), QStringLiteral("http://127.0.0.1/second"));
        // A page that fails sends nothing and reports no error.
        fake(c)->load(QStringLiteral("http://127.0.0.1/missing"));
        fake(c)->failLoad();
        QCOMPARE(complete.count(), 2);
    }

    void toggleTwiceKeepsTheView()
    {
        QQuickWindow stage;
        WebViewComponent c;
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/page"));
        FakeWebView* view = fake(c);
        // The first toggle detaches the view but keeps its address; the second attaches it to the
        // window again.
        c.toggleWebView(&stage);
        QVERIFY(!view->isAttached());
        QCOMPARE(view->url(), QStringLiteral("http://127.0.0.1/page"));
        c.toggleWebView(&stage);
        QVERIFY(view->isAttached());
        QCOMPARE(view->stage(), &stage);
        QCOMPARE(view->url(), QStringLiteral("http://127.0.0.1/page"));
        // Still one load after both toggles, so showing the view again does not fetch the page a
        // second time.
        QCOMPARE(view->loads().size(), 1);
        QCOMPARE(fake(c), view);
    }

    void toggleWithoutViewMakesAHiddenOne()
    {
        QQuickWindow stage;
        WebViewComponent c;
        // With no view yet, a toggle creates one that is detached, has a null rectangle and has
        // loaded nothing. The later createWebView must fill in this same view and attach it.
        c.toggleWebView(&stage);
        FakeWebView* view = fake(c);
        QVERIFY(view);
        QVERIFY(!view->isAttached());
        QVERIFY(view->viewPort().isNull());
        QVERIFY(view->loads().isEmpty());
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/later"));
        QCOMPARE(fake(c), view);
        QVERIFY(view->isAttached());
        QCOMPARE(view->viewPort(), QRectF(0, 40, 320, 440));
        QCOMPARE(view->loads(), QStringList{"http://127.0.0.1/later"});
    }

    void destroyTakesItOffAndDropsIt()
    {
        QQuickWindow stage;
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/page"));
        // A QPointer turns null when its object is deleted, so the view can be watched here
        // without touching freed memory.
        QPointer<FakeWebView> view = fake(c);
        c.destroyWebView();
        QVERIFY(!c.webView());
        // Right after the call the view may be gone already or only be waiting for deletion. Both
        // are allowed, as long as it is no longer attached.
        QVERIFY(!view || !view->isAttached());
        QTRY_VERIFY(!view);
        c.destroyWebView();
        // The next create makes a new one.
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/again"));
        // The list counts views ever made during the test, so the deleted first view is still
        // included.
        QCOMPARE(FakeWebView::created().size(), 2);
        QCOMPARE(complete.count(), 0);
    }

    void destroyWhileLoadingReportsNothing()
    {
        QQuickWindow stage;
        WebViewComponent c;
        QSignalSpy complete(&c, &WebViewComponent::complete);
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/slow"));
        QPointer<FakeWebView> view = fake(c);
        c.destroyWebView();
        // If deletion is deferred, the old view can still finish its load after destroyWebView.
        // That late end must not reach the component's complete signal.
        if (view)
            view->finishLoad();
        QCOMPARE(complete.count(), 0);
    }

    void destroyFromTheCompleteHandler()
    {
        QQuickWindow stage;
        WebViewComponent c;
        // Both ends live in one thread, so the view is destroyed from inside its own finishLoad
        // call. It must be released in a way that lets that call return, hence a wait for the
        // pointer to clear, while webView() is already null at once.
        connect(&c, &WebViewComponent::complete, &c, &WebViewComponent::destroyWebView);
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/page"));
        QPointer<FakeWebView> view = fake(c);
        view->finishLoad();
        QVERIFY(!c.webView());
        QTRY_VERIFY(!view);
    }
};

QTEST_MAIN(TestWebView)
#include "tst_webview.moc"
