// The in-app web page screen through its real layout, with fake web views.

#include "ScreenHarness.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/web/WebViewComponent.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"
#include "views/CustomWebView.h"
#include "views/QuorvelViewSkin.h"

#include <QtTest>

namespace {

NavigationData* pageData(const QVariant& url)
{
    auto* data = new NavigationData;
    if (url.isValid())
        data->set(CustomWebView::URL_TO_OPEN, url);
    return data;
}

bool shown(const ScreenHarness& h, const QString& name) { return !h.findAll(name).isEmpty(); }

} // namespace

class TestCustomWebView : public QObject {
    Q_OBJECT

    // A first screen to come back to, then the web page over it.
    CustomWebView* open(ScreenHarness& h, const QVariant& url)
    {
        h.push("PlaceholderTabView");
        return h.push<CustomWebView>(pageData(url));
    }

private slots:
    void init()
    {
        FakeWebView::install();
        UncaughtErrorReporter::instance()->clear();
    }
    void cleanup() { WebViewBackend::resetFactory(); }

    // An activation with an address loads it in a new web view, placed right below the
    // action bar (97 units high at 320 dpi, as every screen's) inside the side bars, and
    // shows the busy group until the page has loaded; the web view, drawn over everything
    // in its area, shows only then.
    void loadsThePageBelowTheActionBar_data()
    {
        ScreenHarness::addPhoneDensities();
    }
    void loadsThePageBelowTheActionBar()
    {
        QFETCH(int, dpi);
        const ScreenHarness::Options phone = ScreenHarness::phone(dpi);
        const QSize size = phone.size;
        ScreenHarness h(phone);
        auto* view = open(h, QStringLiteral("https://127.0.0.1:9/mobile/PrivacyPolicy.aspx"));
        QVERIFY(view);
        QCOMPARE(FakeWebView::created().size(), 1);
        FakeWebView* web = FakeWebView::created().first();
        QVERIFY(web);
        QCOMPARE(web->loads(), QStringList{"https://127.0.0.1:9/mobile/PrivacyPolicy.aspx"});
        QVERIFY(!web->isAttached());
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        QVERIFY(view->webViewComponent());
        QCOMPARE(view->webViewComponent()->webView(), web);
        // The page is drawn at the density's scale, as the screen's texts are.
        QCOMPARE(web->zoomFactor(), dpi == 160 ? 1.0 : dpi == 240 ? 1.5 : 2.0);

        auto* bar = h.find<QQuickItem>("actionBar");
        QVERIFY(bar);
        const qreal side = QuorvelViewSkin::sideWidth();
        QVERIFY(side > 0);
        const QRectF port = web->viewPort();
        QCOMPARE(port.top(), bar->mapToScene(QPointF(0, bar->height())).y());
        QCOMPARE(port.top(), dpi == 160 ? 48.0 : dpi == 240 ? 72.0 : 97.0);
        QCOMPARE(bar->height(), port.top());
        QCOMPARE(port.left(), side);
        QCOMPARE(port.width(), size.width() - 2 * side);
        QCOMPARE(port.bottom(), view->mapToScene(QPointF(0, view->height())).y());
        h.settle();
        QVERIFY(shown(h, "busyGroup"));
        QVERIFY(shown(h, "backButton"));
        h.saveScreenshot(QStringLiteral("customwebview-loading-%1").arg(dpi));

        web->finishLoad();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        QVERIFY(web->isAttached());
        QCOMPARE(web->stage(), h.window());
        QCOMPARE(web->viewPort(), port);
        h.settle();
        QVERIFY(!shown(h, "busyGroup"));
        QVERIFY(!shown(h, "errorLabel"));
        // A link followed inside the page changes nothing on the screen.
        web->followLink(QStringLiteral("https://127.0.0.1:9/mobile/"));
        QCOMPARE(view->currentState(), QStringLiteral("default"));
    }

    // The back button (and the back key's goBack) leaves while the page is still loading:
    // the web view is off the window at once.
    void goingBackWhileLoadingDropsTheWebView()
    {
        ScreenHarness h;
        auto* view = open(h, QStringLiteral("https://127.0.0.1:9/a"));
        QPointer<FakeWebView> web = FakeWebView::created().first();
        QVERIFY(web->isLoading());
        QVERIFY(h.tap("backButton"));
        QVERIFY(web.isNull() || !web->isAttached());
        QCOMPARE(web ? web->removals() : 1, 1);
        h.settle();
        QVERIFY(!h.active<CustomWebView>());
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(web.isNull());
        Q_UNUSED(view);
    }

    // Another tab takes the web view off at once; coming back loads the page anew in a new one.
    void tabChangeDropsAndReloads()
    {
        ScreenHarness h;
        auto* view = open(h, QStringLiteral("https://127.0.0.1:9/b"));
        QPointer<FakeWebView> first = FakeWebView::created().first();
        first->finishLoad();
        QTRY_COMPARE(view->currentState(), QStringLiteral("default"));
        h.navigator()->setActive(false);
        QVERIFY(first.isNull() || !first->isAttached());
        QVERIFY(!view->webViewComponent());
        h.navigator()->setActive(true);
        QCOMPARE(FakeWebView::created().size(), 2);
        FakeWebView* second = FakeWebView::created().at(1);
        QCOMPARE(second->loads(), QStringList{"https://127.0.0.1:9/b"});
        QCOMPARE(view->currentState(), QStringLiteral("loading"));
        second->finishLoad();
        QVERIFY(second->isAttached());
        // A push over it drops the web view too.
        h.navigator()->pushView("PlaceholderTabView");
        QVERIFY(!second->isAttached() || second->removals() == 1);
    }

    // Without an address: no web view, "default", and leaving goes through without error.
    void noAddress_data()
    {
        QTest::addColumn<QVariant>("url");
        QTest::newRow("missing") << QVariant();
        QTest::newRow("empty") << QVariant(QString());
    }
    void noAddress()
    {
        QFETCH(QVariant, url);
        ScreenHarness h;
        auto* view = open(h, url);
        QVERIFY(view);
        QVERIFY(FakeWebView::created().isEmpty());
        QVERIFY(!view->webViewComponent());
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        h.settle();
        QVERIFY(!shown(h, "busyGroup"));
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        view->goBack();
        h.settle();
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(FakeWebView::created().isEmpty());
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 0);
    }

    // A page that fails to load ends the busy state and says so; the web view stays out of
    // sight, the back button works. A link failing after the first page changes nothing.
    void failedLoadSaysSo_data() { ScreenHarness::addPhoneDensities(); }
    void failedLoadSaysSo()
    {
        QFETCH(int, dpi);
        ScreenHarness h(ScreenHarness::phone(dpi));
        auto* view = open(h, QStringLiteral("https://127.0.0.1:9/missing"));
        FakeWebView* web = FakeWebView::created().first();
        web->failLoad();
        h.settle();
        QCOMPARE(view->currentState(), QStringLiteral("default"));
        QCOMPARE(view->errorText(), CustomWebView::LOAD_FAILED_TEXT);
        QVERIFY(!web->isAttached());
        QVERIFY(!shown(h, "busyGroup"));
        QVERIFY(shown(h, "errorLabel"));
        QCOMPARE(h.find<QQuickItem>("errorLabel")->property("text").toString(), CustomWebView::LOAD_FAILED_TEXT);
        QVERIFY(shown(h, "backButton"));
        h.saveScreenshot(QStringLiteral("customwebview-failed-%1").arg(dpi));
        QCOMPARE(UncaughtErrorReporter::instance()->reported().size(), 0);
        QVERIFY(h.tap("backButton"));
        h.settle();
        QVERIFY(!h.active<CustomWebView>());

        auto* again = open(h, QStringLiteral("https://127.0.0.1:9/page"));
        FakeWebView* second = FakeWebView::created().last();
        second->finishLoad();
        QCOMPARE(again->currentState(), QStringLiteral("default"));
        second->failLoad();
        QVERIFY(again->errorText().isEmpty());
        QVERIFY(second->isAttached());
    }
};

QTEST_MAIN(TestCustomWebView)
#include "tst_customwebview.moc"
