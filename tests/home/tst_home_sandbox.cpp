// The home menu against the sandbox service through the app's own signed client: the consent
// pop-up from the sandbox's content items and country data, its acceptance, a policy page,
// the analytics, and the redirect cover when the sandbox's switch is on.

#include "HomeTestSupport.h"
#include "SandboxProcess.h"
#include "SandboxSettings.h"
#include "ScreenHarness.h"
#include "TestSupport.h"
#include "components/ConsentRecord.h"
#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "components/CustomAlertPopUpMobileWebRedirect.h"
#include "config/Settings.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"
#include "views/CustomWebView.h"
#include "views/HomeView.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace HomeTest;

// Runs the home screen against one live sandbox process and checks both what the screen shows and
// what the sandbox logged. initTestCase starts the process and points Settings at it. Each test
// then pushes a HomeView into its own ScreenHarness and polls for results, because replies come
// from another process. Order matters: Qt Test runs the slots as declared, and redirectCover
// restarts the shared process with the redirect switch on, so it comes after the test that expects
// no cover.
class TestHomeSandbox : public QObject {
    Q_OBJECT

    SandboxProcess m_sandbox;
    QTemporaryDir m_dir;

    // Counts exact matches of path and query value. A missing key reads as an empty string, so an
    // empty value would also count hits without that key.
    int hits(const QString& path, const QString& key, const QString& value) const
    {
        int n = 0;
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject o = hit.toObject();
            if (o.value("path").toString() == path && o.value("query").toObject().value(key).toString() == value)
                ++n;
        }
        return n;
    }

    // The data directory is set last, so it holds whatever the two steps before it put there.
    // Needed again after a restart, so that the settings come from the process now running.
    void useSandbox()
    {
        Settings::load();
        SandboxSettings::apply(m_sandbox);
        Settings::setValue(QStringLiteral("data_dir"), m_dir.path() + QStringLiteral("/private"));
    }

    // The query of the first beacon with that page name.
    QJsonObject beacon(const QString& pageName) const
    {
        for (const QJsonValue& hit : m_sandbox.analyticsHits()) {
            const QJsonObject q = hit.toObject().value("query").toObject();
            if (hit.toObject().value("path").toString() == QLatin1String("/analytics/beacon") && q.value("pageName").toString() == pageName)
                return q;
        }
        // With no match the caller reads empty strings, and its comparison fails.
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_sandbox.start(), qPrintable(m_sandbox.errorString()));
        useSandbox();
        FakeWebView::install();
    }
    void cleanupTestCase()
    {
        WebViewBackend::resetFactory();
        Settings::reset();
    }

    void consentAndPolicyPage()
    {
        // The exact counts of 1 below must cover this test's hits alone.
        m_sandbox.clearAnalyticsHits();
        const QString consent = m_sandbox.call("countrydata", {{"country_code", "US"}, {"brand", AppConfig::BRAND}})
                                    .xml().child("CountryData").child("Countries").child("Country").attribute("PrivacyPolicy");
        // Keeps the comparison with the pop-up's text from passing on two empty strings.
        QVERIFY(consent.contains("2024.1"));
        {
            // The harness goes away at the end of this block, so the error check after it also
            // covers teardown.
            ScreenHarness h;
            auto* view = h.push<HomeView>();
            QTRY_COMPARE_WITH_TIMEOUT(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1, TestSupport::replyLimitMs());
            auto* popUp = popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).first();
            QCOMPARE(popUp->privacypolicymsg(), consent);
            QVERIFY(popUp->policypath().startsWith("/PrivacyPolicy.aspx"));
            QCOMPARE(view->privacyPolicySiteCoreVersion().value_or(QString()), QStringLiteral("2024.1"));
            // The version is recorded when the pop-up opens, before OK. Acceptance is a separate
            // record, written by the tap.
            QCOMPARE(ConsentRecord(ConsentRecord::VERSION).value().value_or(QString()), QStringLiteral("2024.1"));
            QVERIFY(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).isEmpty());
            h.settle(100);
            h.saveScreenshot("home-sandbox-consent-160");
            QVERIFY(h.tap("okayButton"));
            QCOMPARE(ConsentRecord(ConsentRecord::ACCEPTED).value().value_or(QString()), QStringLiteral("yes"));
            // Must come before the beacon() calls: the macro leaves the test on failure, so they
            // run only once the hit is logged.
            QTRY_COMPARE_WITH_TIMEOUT(hits("/analytics/beacon", "pageName", "qrn-m:home"), 1, TestSupport::replyLimitMs());
        QCOMPARE(beacon("qrn-m:home").value("prop1").toString(), QStringLiteral("qrn-m"));
        QCOMPARE(beacon("qrn-m:home").value("prop2").toString(), QStringLiteral("qrn-m:home"));
        QCOMPARE(beacon("qrn-m:home").value("prop3").toString(), QStringLiteral("qrn-m:home"));

            // A policy page in the in-app web page, after its page view.
            QVERIFY(h.tap("generalPolicies"));
            h.settle();
            auto* page = h.active<CustomWebView>();
            QVERIFY(page);
            QCOMPARE(page->urlToOpen(), AppConfig::GENERAL_POLICIES_URL());
            // The comparison above would hold for any configured host; this one ties the address
            // to the sandbox.
            QVERIFY(page->urlToOpen().startsWith(m_sandbox.origin()));
            QTRY_COMPARE_WITH_TIMEOUT(hits("/analytics/track", "dp", "General Policy"), 1, TestSupport::replyLimitMs());
            // Back on the menu: accepted, so no pop-up.
            page->goBack();
            h.settle();
            QVERIFY(h.active<HomeView>());
            // Absence cannot be polled for, so a fixed wait gives the new activation's replies
            // time to arrive.
            QTest::qWait(500);
            h.settle();
            QVERIFY(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).isEmpty());
        }
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    void redirectCover()
    {
        m_sandbox.setArguments({"--mobile-redirect", "on", "--mobile-redirect-message", "Use our mobile site"});
        QVERIFY2(m_sandbox.restart(), qPrintable(m_sandbox.errorString()));
        useSandbox();
        ScreenHarness h;
        h.push<HomeView>();
        // Counted by type, so a consent pop-up beside the cover would not matter.
        QTRY_COMPARE_WITH_TIMEOUT(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).size(), 1, TestSupport::replyLimitMs());
        auto* cover = popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).first();
        QCOMPARE(cover->msg(), QStringLiteral("Use our mobile site"));
        // Only the switch and message were passed in; the address comes from the sandbox, under
        // its origin after the restart.
        QCOMPARE(cover->url(), m_sandbox.origin() + QStringLiteral("/mobile/"));
        h.settle(100);
        h.saveScreenshot("home-sandbox-redirect-160");
    }
};

QTEST_MAIN(TestHomeSandbox)
#include "tst_home_sandbox.moc"
