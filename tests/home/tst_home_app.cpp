// The whole application against the sandbox for a new customer: the consent pop-up over the
// home tab, its acceptance, a deal booked through the location picker into the search form
// with the deal's code, and a policy page that leaves the window with its tab.

#include "HomeTestSupport.h"
#include "SandboxApp.h"
#include "SandboxProcess.h"
#include "TestSupport.h"
#include "WindowItems.h"
#include "app/TestTabProject.h"
#include "components/ConsentRecord.h"
#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/records/KeyValueRecord.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"
#include "viewpresentors/DealCollection.h"
#include "views/CustomWebView.h"
#include "views/DealsView.h"
#include "views/HomeView.h"
#include "views/LocationCollection.h"
#include "views/NewReservationView.h"
#include "views/PickLocationView.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace HomeTest;

class TestHomeApp : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_data;

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        SandboxApp::useSandbox(m_sandbox, m_data.path());
        // A new customer: nothing shown or accepted yet.
        KeyValueRecord::clear(ConsentRecord::VERSION);
        KeyValueRecord::clear(ConsentRecord::ACCEPTED);
        FakeWebView::install();
    }
    void cleanupTestCase()
    {
        WebViewBackend::resetFactory();
        SandboxApp::resetAll();
    }

    void newCustomer()
    {
        SandboxApp a;
        QVERIFY(a.start());
        QQuickWindow* w = a.window.get();
        ViewNavigator* home = a.app->navigatorAt(0);
        QVERIFY(qobject_cast<HomeView*>(home->activeView()));
        QTRY_COMPARE_WITH_TIMEOUT(popUps<CustomAlertPopUpForPrivacyPolicy>(w).size(), 1, 20000 * TestSupport::timeScale());
        WindowItems::settle(w, 100);
        WindowItems::saveScreenshot(w, "home-app-consent-160");
        QVERIFY(WindowItems::tap(w, qobject_cast<QQuickItem*>(WindowItems::find(w, "okayButton"))));
        WindowItems::settle(w);
        QVERIFY(popUps<CustomAlertPopUpForPrivacyPolicy>(w).isEmpty());
        QCOMPARE(ConsentRecord(ConsentRecord::ACCEPTED).value().value_or(QString()), QStringLiteral("yes"));
        QCOMPARE(ConsentRecord(ConsentRecord::VERSION).value().value_or(QString()), QStringLiteral("2024.1"));

        // Deals: a deal opens the picker with its locations; a pick opens the search form with
        // the location and the deal's code.
        a.app->selectTab(3);
        ViewNavigator* dealsTab = a.app->navigatorAt(3);
        auto* deals = qobject_cast<DealsView*>(dealsTab->activeView());
        QVERIFY(deals);
        QTRY_COMPARE_WITH_TIMEOUT(deals->currentState(), QStringLiteral("default"), 20000 * TestSupport::timeScale());
        QVERIFY(deals->deals() && deals->deals()->count() > 0);
        const XmlElement deal = deals->deals()->at(0);
        WindowItems::settle(w, 100);
        WindowItems::saveScreenshot(w, "home-app-deals-160");
        deals->showSelectedDeal(0);
        WindowItems::settle(w);
        auto* picker = qobject_cast<PickLocationView*>(dealsTab->activeView());
        QVERIFY(picker);
        QTRY_VERIFY_WITH_TIMEOUT(picker->locations()->count() > 0, 20000 * TestSupport::timeScale());
        picker->selectLocation(0);
        WindowItems::settle(w);
        auto* form = qobject_cast<NewReservationView*>(dealsTab->activeView());
        QVERIFY(form);
        QTRY_VERIFY(form->promoCodeInput());
        QCOMPARE(form->promoCodeInput()->text(), deal.attribute("Code"));
        QVERIFY(!form->pickupLocationText().isEmpty());
        WindowItems::saveScreenshot(w, "home-app-deal-form-160");

        // Home again: accepted, no pop-up; a policy page leaves the window with its tab.
        a.app->selectTab(0);
        QTest::qWait(300);
        WindowItems::settle(w);
        QVERIFY(popUps<CustomAlertPopUpForPrivacyPolicy>(w).isEmpty());
        qobject_cast<HomeView*>(home->activeView())->privacyPolicy_clickHandler();
        WindowItems::settle(w);
        auto* page = qobject_cast<CustomWebView*>(home->activeView());
        QVERIFY(page);
        QPointer<FakeWebView> web = FakeWebView::created().last();
        QVERIFY(!web->isAttached()); // out of sight until the page is there
        web->finishLoad();
        QVERIFY(web->isAttached());
        QCOMPARE(web->url(), AppConfig::PRIVACY_POLICY_URL());
        a.app->selectTab(2);
        QVERIFY(web.isNull() || !web->isAttached());
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // A first start with the consent pop-up: one pop-up (the start builds one application);
    // its policy line opens the policy page on the home tab with a way back; back on the menu
    // nothing covers it, and every tab is usable: the topmost item under the middle of its
    // content area belongs to its own first screen, not to a left-over page or cover.
    void firstStartPolicyLinkAndBack()
    {
        KeyValueRecord::clear(ConsentRecord::VERSION);
        KeyValueRecord::clear(ConsentRecord::ACCEPTED);
        SandboxApp a;
        QVERIFY(a.start());
        QQuickWindow* w = a.window.get();
        ViewNavigator* home = a.app->navigatorAt(0);
        QTRY_COMPARE_WITH_TIMEOUT(popUps<CustomAlertPopUpForPrivacyPolicy>(w).size(), 1, 20000 * TestSupport::timeScale());
        QTest::qWait(300 * TestSupport::timeScale());
        QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(w).size(), 1);
        const int webViews = int(FakeWebView::created().size());
        auto* line = qobject_cast<QQuickItem*>(WindowItems::find(w, "lblMsgForPrivacyPolicy"));
        QVERIFY(line);
        QVERIFY(WindowItems::tap(w, line));
        WindowItems::settle(w);
        QVERIFY(popUps<CustomAlertPopUpForPrivacyPolicy>(w).isEmpty());
        auto* page = qobject_cast<CustomWebView*>(home->activeView());
        QVERIFY(page);
        QVERIFY(page->urlToOpen().startsWith(AppConfig::QUORVEL_MOBILE_WEB_URL()));
        QCOMPARE(int(FakeWebView::created().size()), webViews + 1);
        QPointer<FakeWebView> web = FakeWebView::created().last();
        web->finishLoad();
        QVERIFY(web->isAttached());
        WindowItems::saveScreenshot(w, "home-app-policy-from-consent-160");
        auto* back = qobject_cast<QQuickItem*>(WindowItems::find(w, "backButton"));
        QVERIFY(back && back->isVisible());
        QVERIFY(WindowItems::tap(w, back));
        WindowItems::settle(w);
        QVERIFY(qobject_cast<HomeView*>(home->activeView()));
        QVERIFY(web.isNull() || !web->isAttached());
        QCOMPARE(ConsentRecord(ConsentRecord::ACCEPTED).value().value_or(QString()), QStringLiteral("yes"));
        QTest::qWait(300 * TestSupport::timeScale());
        WindowItems::settle(w);
        QVERIFY(popUps<CustomAlertPopUpForPrivacyPolicy>(w).isEmpty());

        for (int tab : {1, 2, 3, 4, 0}) {
            a.app->selectTab(tab);
            WindowItems::settle(w, 100);
            QuorvelView* shown = a.app->navigatorAt(tab)->activeView();
            QVERIFY(shown);
            QVERIFY(shown->inherits(qPrintable(TestTabProject::firstViewOf(tab))));
            QCOMPARE(a.app->navigatorAt(tab)->length(), 1);
            const QPointF middle = shown->mapToScene(QPointF(shown->width() / 2, shown->height() / 2));
            QQuickItem* under = w->contentItem();
            for (QQuickItem* deeper = under; deeper;) {
                under = deeper;
                deeper = nullptr;
                QList<QQuickItem*> children = under->childItems();
                std::stable_sort(children.begin(), children.end(),
                                 [](const QQuickItem* x, const QQuickItem* y) { return x->z() < y->z(); });
                for (auto it = children.crbegin(); it != children.crend(); ++it) {
                    QQuickItem* c = *it;
                    // The window's pop-up layer is there always; empty, it covers nothing.
                    const bool emptyLayer = c->objectName() == QLatin1String("popUpLayer")
                                            && std::none_of(c->childItems().cbegin(), c->childItems().cend(),
                                                            [](const QQuickItem* p) { return p->isVisible(); });
                    if (c->isVisible() && c->opacity() > 0 && !emptyLayer && c->contains(c->mapFromScene(middle))) {
                        deeper = c;
                        break;
                    }
                }
            }
            bool inShown = false;
            for (QQuickItem* i = under; i; i = i->parentItem())
                inShown = inShown || i == shown;
            QVERIFY2(inShown, qPrintable(QStringLiteral("tab %1: %2 over the screen").arg(tab).arg(QString::fromLatin1(under->metaObject()->className()))));
        }
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }
};

QTEST_MAIN(TestHomeApp)
#include "tst_home_app.moc"
