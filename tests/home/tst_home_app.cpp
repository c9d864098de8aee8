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
};

QTEST_MAIN(TestHomeApp)
#include "tst_home_app.moc"
