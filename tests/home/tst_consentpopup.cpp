// The privacy-consent pop-up through its real layout: what each of its controls records,
// raises and opens.

#include "HomeTestSupport.h"
#include "ScreenHarness.h"
#include "components/ConsentRecord.h"
#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "config/Settings.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/records/KeyValueRecord.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"
#include "views/CustomWebView.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace HomeTest;

namespace {

// Builds a new ConsentRecord on each call, so it reads the state at that moment. An absent value
// comes back as "-", which keeps it apart from a value stored as an empty string.
QString recorded(const QString& name)
{
    const std::optional<QString> v = ConsentRecord(name).value();
    return v ? *v : QStringLiteral("-");
}

} // namespace

// Each test builds its own ScreenHarness, while init() points the records at a new directory. That
// is why the cancel row of waysOut can expect no acceptance although earlier rows have written
// "yes".
class TestConsentPopUp : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    // Addresses handed to the system browser, filled by the opener that linkLine() installs.
    QStringList m_opened;

    // A pop-up as the home menu opens it (the version already recorded), over a first screen.
    CustomAlertPopUpForPrivacyPolicy* open(ScreenHarness& h, const QString& path = kPolicyPath, bool twoButtons = false)
    {
        // This screen makes the navigator's length 1, so a policy page pushed later shows up as 2.
        QQuickItem* screen = h.push("PlaceholderTabView");
        // Must differ from the 3.2 given to the pop-up below: a test then tells from the record
        // whether a control wrote the new version or left the old one.
        ConsentRecord(ConsentRecord::VERSION).setValue(QStringLiteral("3.1"));
        auto* popUp = CustomAlertPopUpForPrivacyPolicy::create(screen);
        if (!popUp)
            return nullptr;
        popUp->setNavigator(h.navigator());
        popUp->setTitle(QString());
        popUp->setPrivacypolicymsg(kConsentText);
        popUp->setVersion(QStringLiteral("3.2"));
        popUp->setPolicypath(path);
        // The cancel label alone decides the state: with it the pop-up is in "twoButtons", without
        // it in "oneButton".
        if (twoButtons)
            popUp->setCancelButtonLabel(QStringLiteral("Not now"));
        popUp->open(screen);
        h.settle();
        return popUp;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        Settings::setValue(QStringLiteral("data_dir"), m_dir->path() + QStringLiteral("/private"));
        UncaughtErrorReporter::instance()->clear();
        // The consent text pushes a CustomWebView, which would otherwise ask the real backend for
        // a web view.
        FakeWebView::install();
        m_opened.clear();
    }
    void cleanup()
    {
        WebViewBackend::resetFactory();
        // The settings let go of the temporary path before the directory behind it is deleted.
        Settings::reset();
        m_dir.reset();
    }

    // Every way out: the option raised, the records after it, and the page pushed.
    void waysOut_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("twoButtons");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("versionAfter");
        QTest::addColumn<QString>("acceptedAfter");
        QTest::addColumn<bool>("pushesPage");
        QTest::newRow("OK") << "okayButton" << false << 0 << "3.2" << "yes" << false;
        QTest::newRow("OK of two") << "okayButton" << true << 0 << "3.2" << "yes" << false;
        // Raises 1, as cancel does, yet records both the version and the acceptance. The option
        // number alone therefore doesn't tell whether the customer accepted.
        QTest::newRow("accepting label") << "acceptLabel" << false << 1 << "3.2" << "yes" << false;
        // Accepts but leaves the version at 3.1, unlike OK and the accepting label, which move it
        // to 3.2.
        QTest::newRow("consent text") << "lblMsgForPrivacyPolicy" << false << 1 << "3.1" << "yes" << true;
        QTest::newRow("cancel") << "cancelButton" << true << 1 << "3.1" << "-" << false;
    }
    void waysOut()
    {
        QFETCH(QString, control);
        QFETCH(bool, twoButtons);
        QFETCH(int, option);
        QFETCH(QString, versionAfter);
        QFETCH(QString, acceptedAfter);
        QFETCH(bool, pushesPage);
        ScreenHarness h;
        CustomAlertPopUpForPrivacyPolicy* popUp = open(h, kPolicyPath, twoButtons);
        QVERIFY(popUp);
        QCOMPARE(popUp->currentState(), twoButtons ? QStringLiteral("twoButtons") : QStringLiteral("oneButton"));
        QList<int> options;
        QStringList acceptedWhileRaised;
        // Reads the record while the signal is being emitted, which pins the order of event and
        // write. A failing QCOMPARE in here returns from the lambda only, before the append, so
        // the check of the options after the tap fails as well.
        connect(popUp, &LinkAlertPopUp::alertClosed, this, [&](AlertEvent* e) {
            QCOMPARE(e->type(), QStringLiteral("alertClosed"));
            options.append(e->selectedOption());
            acceptedWhileRaised.append(recorded(ConsentRecord::ACCEPTED));
        });
        // Turns null when the pop-up is destroyed, so the test can check that closing also deletes
        // it. The raw popUp pointer must not be used after the tap.
        QPointer<CustomAlertPopUpForPrivacyPolicy> guard = popUp;
        QVERIFY(h.tap(control));
        // Compared before settling: the event has to be raised by the time the tap returns, and
        // exactly once.
        QCOMPARE(options, QList<int>{option});
        QCOMPARE(acceptedWhileRaised, QStringList{"-"}); // "yes" is written after the event
        h.settle();
        QVERIFY(guard.isNull());
        QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
        QCOMPARE(recorded(ConsentRecord::VERSION), versionAfter);
        QCOMPARE(recorded(ConsentRecord::ACCEPTED), acceptedAfter);
        // 1 is the placeholder screen alone, 2 is that screen with the policy page over it.
        QCOMPARE(h.navigator()->length(), pushesPage ? 2 : 1);
        if (pushesPage) {
            auto* page = h.active<CustomWebView>();
            QVERIFY(page);
            QCOMPARE(page->urlToOpen(), AppConfig::QUORVEL_MOBILE_WEB_URL() + kPolicyPath);
        }
        // The handle the home menu reads sees the same record.
        QCOMPARE(CustomAlertPopUpForPrivacyPolicy::privacyPolicyAccepted().value().value_or("-"), acceptedAfter);
    }

    // Only OK shows without a cancel label; with one, cancel and OK stand side by side.
    void buttonStates()
    {
        ScreenHarness h;
        open(h);
        QVERIFY(!h.findAll("okayButton").isEmpty());
        QVERIFY(h.findAll("cancelButton").isEmpty());
        QVERIFY(h.findAll("titleLabel").isEmpty());
        QVERIFY(!h.findAll("warningIcon").isEmpty());
        QVERIFY(!h.findAll("acceptLabel").isEmpty());
        QCOMPARE(h.find("lblMsgForPrivacyPolicy")->property("text").toString(), kConsentText);
        // A second harness has its own window, so the lookups below don't meet the one-button
        // pop-up that is still open in the first.
        ScreenHarness h2;
        open(h2, kPolicyPath, true);
        const auto cancel = h2.findAll("cancelButton");
        const auto ok = h2.findAll("okayButton");
        QCOMPARE(cancel.size(), 1);
        QCOMPARE(ok.size(), 1);
        QCOMPARE(cancel.first()->property("text").toString(), QStringLiteral("Not now"));
        // Scene coordinates make the two positions comparable even if the buttons have different
        // parents.
        QCOMPARE(cancel.first()->mapToScene({0, 0}).y(), ok.first()->mapToScene({0, 0}).y());
        QVERIFY(cancel.first()->mapToScene({0, 0}).x() < ok.first()->mapToScene({0, 0}).x());
        h2.saveScreenshot("consent-two-buttons-160");
        // Cancel does nothing in the one-button state.
        auto* single = CustomAlertPopUpForPrivacyPolicy::create(h.activeView());
        QVERIFY(single->open(h.activeView()));
        // Called directly because this state shows no cancel button to tap.
        single->cancel_clickHandler();
        QVERIFY(single->isOpen());
    }

    // The link line opens the mobile web site's root (never the policy page) in the system
    // browser, records nothing and leaves the pop-up open; it takes the hover styles.
    void linkLine()
    {
        ScreenHarness h;
        // Catches the address instead of starting a browser. It has to be in place before the link
        // is tapped.
        Device::setUrlOpener([this](const QString& u) { m_opened.append(u); });
        CustomAlertPopUpForPrivacyPolicy* popUp = open(h);
        // The text arrives after opening, so the layout must settle again before the line can be
        // tapped.
        popUp->setMsg(QStringLiteral("Visit our mobile site"));
        h.settle();
        QVERIFY(h.tap("lblMsg"));
        QCOMPARE(m_opened, QStringList{AppConfig::QUORVEL_MOBILE_WEB_URL()});
        QVERIFY(popUp->isOpen());
        QCOMPARE(recorded(ConsentRecord::ACCEPTED), QStringLiteral("-"));
        QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("3.1"));
        popUp->setLinkHovered(true);
        QCOMPARE(popUp->msgStyleName(), QStringLiteral("linkMouseOver"));
        popUp->setLinkHovered(false);
        QCOMPARE(popUp->msgStyleName(), QStringLiteral("linkMouseOut"));
    }

    // An empty policy path opens the mobile web site's root in the in-app page.
    void emptyPolicyPath()
    {
        ScreenHarness h;
        open(h, QString());
        QVERIFY(h.tap("lblMsgForPrivacyPolicy"));
        h.settle();
        QVERIFY(h.active<CustomWebView>());
        QCOMPARE(h.active<CustomWebView>()->urlToOpen(), AppConfig::QUORVEL_MOBILE_WEB_URL());
    }

    // The policy path comes from the service: it may add to the site's address but never
    // lead away from the site.
    void policyPageStaysOnTheSite_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected"); // after the site's root
        QTest::newRow("page") << "/PrivacyPolicy.aspx?hideprivpopup=true&GUID={1}" << "/PrivacyPolicy.aspx?hideprivpopup=true&GUID={1}";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("user information") << "@evil.example/x" << "";
        // Joined, the host would become m.quorvel.example.evil.example, a different site.
        QTest::newRow("longer host") << ".evil.example/x" << "";
        // Joined, this would keep the host but go to port 1.
        QTest::newRow("other port") << ":1/x" << "";
    }
    void policyPageStaysOnTheSite()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // A fixed root without a trailing slash lets the expected addresses be written out in
        // full. cleanup() resets it.
        Settings::setValue(QStringLiteral("mobile_web_url"), QStringLiteral("https://m.quorvel.example"));
        // Checks the address builder by itself first; the tap below then shows that the pushed
        // page gets the same address.
        QCOMPARE(CustomAlertPopUpForPrivacyPolicy::policyPageUrl(path), QStringLiteral("https://m.quorvel.example") + expected);
        ScreenHarness h;
        open(h, path);
        QVERIFY(h.tap("lblMsgForPrivacyPolicy"));
        h.settle();
        QCOMPARE(h.active<CustomWebView>()->urlToOpen(), QStringLiteral("https://m.quorvel.example") + expected);
    }

    // The fixed body height applies once the pop-up has opened.
    void textHeight()
    {
        ScreenHarness h;
        QQuickItem* screen = h.push("PlaceholderTabView");
        auto* popUp = CustomAlertPopUpForPrivacyPolicy::create(screen);
        QCOMPARE(popUp->fontNumber(), 23.0);
        popUp->setContent(QStringLiteral("Body"));
        popUp->setTextHeigth(80);
        // The height of 80 is already set here, but the applied one stays 0 until open().
        QCOMPARE(popUp->appliedTextHeight(), 0.0);
        popUp->open(screen);
        h.settle();
        QCOMPARE(popUp->appliedTextHeight(), 80.0);
        QCOMPARE(h.find<QQuickItem>("taContent")->height(), 80.0);
    }
};

// The moc file has to be included after this because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(TestConsentPopUp)
#include "tst_consentpopup.moc"
