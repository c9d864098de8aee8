/*
 * Checks how a WebViewComponent makes, reuses, hides and drops its web view, without a network or
 * a real browser. init() installs the fake before each test, so the component's view is a
 * FakeWebView, which fake() returns with its own type. A test calls the component, reads from the
 * fake what reached it, and ends a load by hand with finishLoad() or failLoad(). The component's
 * complete signal is what tells the outside that a page has finished.
 */
#include "core/web/WebViewComponent.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"

#include <QQuickWindow>
#include <QtTest>

// The web view component's life cycle over the fake web view.
class TestWebView : public QObject {
    Q_OBJECT

    static FakeWebView* fake(WebViewComponent& c) { return qobject_cast<FakeWebView*>(c.webView()); }

private slots:
    // Several tests count the entries of FakeWebView::created(), which works only if views of
    // earlier tests are no longer in that list.
    void init() { FakeWebView::install(); }
    void cleanup() { WebViewBackend::resetFactory(); }

    // Destroying before anything was created must do nothing, and above all must not make a view
    // first.
    void startsWithout()
    {
        WebViewComponent c;
        QVERIFY(!c.webView());
        c.destroyWebView();
        QVERIFY(!c.webView());
        QVERIFY(FakeWebView::created().isEmpty());
    }

    void createPlacesShowsAndLoads()
    {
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
        // The fake finishes only on this call, which lets the test look at the state in between.
        view->finishLoad();
        QCOMPARE(complete.count(), 1);
    }

    // A second create moves the existing view to the new window and rectangle and loads the new
    // page there. The count of created views stays at 1.
    void secondCreateReusesTheView()
    {
        QQuickWindow first, second;
        WebViewComponent c;
        c.createWebView(QRectF(0, 40, 320, 440), &first, QStringLiteral("http://127.0.0.1/a"));
        FakeWebView* view = fake(c);
        c.createWebView(QRectF(10, 60, 300, 400), &second, QStringLiteral("http://127.0.0.1/b"));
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
        // The component did not ask for this page, since the link was followed inside the view,
        // yet its end is reported like the first.
        fake(c)->followLink(QStringLiteral("http://127.0.0.1/second"));
        QCOMPARE(complete.count(), 2);
        QCOMPARE(fake(c)->url(), QStringLiteral("http://127.0.0.1/second"));
        // A page that fails sends nothing and reports no error.
        fake(c)->load(QStringLiteral("http://127.0.0.1/missing"));
        fake(c)->failLoad();
        QCOMPARE(complete.count(), 2);
    }

    // Toggling takes the view off the window and puts it back, page included. The single entry in
    // loads() shows that nothing was loaded again.
    void toggleTwiceKeepsTheView()
    {
        QQuickWindow stage;
        WebViewComponent c;
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/page"));
        FakeWebView* view = fake(c);
        c.toggleWebView(&stage);
        QVERIFY(!view->isAttached());
        QCOMPARE(view->url(), QStringLiteral("http://127.0.0.1/page"));
        c.toggleWebView(&stage);
        QVERIFY(view->isAttached());
        QCOMPARE(view->stage(), &stage);
        QCOMPARE(view->url(), QStringLiteral("http://127.0.0.1/page"));
        QCOMPARE(view->loads().size(), 1);
        QCOMPARE(fake(c), view);
    }

    // Without a view, the toggle makes one and leaves it off the window, with a null rectangle and
    // nothing loaded. A later createWebView() fills in and attaches that same view.
    void toggleWithoutViewMakesAHiddenOne()
    {
        QQuickWindow stage;
        WebViewComponent c;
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
        // A QPointer turns null when its object is deleted, so it can still be asked after the
        // destroy.
        QPointer<FakeWebView> view = fake(c);
        c.destroyWebView();
        QVERIFY(!c.webView());
        // The view may be deleted at once or a little later, but it must be off the window as soon
        // as destroyWebView() returns.
        QVERIFY(!view || !view->isAttached());
        // Keeps the event loop running until a postponed deletion has happened.
        QTRY_VERIFY(!view);
        c.destroyWebView();
        // The next create makes a new one.
        c.createWebView(QRectF(0, 40, 320, 440), &stage, QStringLiteral("http://127.0.0.1/again"));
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
        // If the view outlives the destroy for a moment, a load that ends then must no longer
        // reach the component.
        if (view)
            view->finishLoad();
        QCOMPARE(complete.count(), 0);
    }

    void destroyFromTheCompleteHandler()
    {
        QQuickWindow stage;
        WebViewComponent c;
        // The view is dropped while its own finishLoad() is still running further up the stack.
        // Deleting it on the spot would pull the object away under that call, so the component
        // lets go at once and the deletion has to wait.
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
