// The home menu through its real layout, with scripted content replies: the activation
// requests, the consent decision, the redirect cover, the menu buttons and their pushes.

#include "HomeTestSupport.h"
#include "ScreenHarness.h"
#include "components/ConsentRecord.h"
#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "components/CustomAlertPopUpMobileWebRedirect.h"
#include "config/Settings.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/records/KeyValueRecord.h"
#include "platform/webview/FakeWebView.h"
#include "platform/webview/WebViewBackend.h"
#include "utils/AuthenticationUtil.h"
#include "views/CustomWebView.h"
#include "views/HomeView.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace HomeTest;

namespace {

// A record's state for the table: "-" holds nothing, else the text stored.
void store(const QString& name, const QString& value)
{
    if (value == QLatin1String("-"))
        KeyValueRecord::clear(name);
    else
        ConsentRecord(name).setValue(value);
}

QString recorded(const QString& name)
{
    const std::optional<QString> v = ConsentRecord(name).value();
    return v ? *v : QStringLiteral("-");
}

} // namespace

class TestHomeMenu : public QObject {
    Q_OBJECT

    std::shared_ptr<FakeServiceTransport> m_fake;
    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_opened;

    // The home menu as the tab's first screen, with every reply of its activation handled.
    HomeView* openHome(ScreenHarness& h, const ContentScript& s)
    {
        script(*m_fake, s);
        auto* view = h.push<HomeView>();
        h.settle();
        QCoreApplication::processEvents();
        h.settle();
        return view;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        Settings::setValue(QStringLiteral("data_dir"), m_dir->path() + QStringLiteral("/private"));
        UncaughtErrorReporter::instance()->clear();
        m_fake = FakeServiceTransport::install();
        FakeWebView::install();
        m_opened.clear();
    }
    void cleanup()
    {
        AuthenticationUtil::setTransport(nullptr);
        m_fake.reset();
        WebViewBackend::resetFactory();
        Settings::reset();
        m_dir.reset();
    }

    // Three content requests at once, in order, differing only in the GUID and sent as they
    // are; the version's reply then asks for the US country data.
    void activationRequests()
    {
        ContentScript s;
        s.flag = termReply("OFF");
        s.version = std::nullopt; // held
        script(*m_fake, s);
        ScreenHarness h;
        h.push<HomeView>();
        const QList<ServiceRequest> content = m_fake->requests(AppConfig::privacyPolicyCsFuntionName);
        QCOMPARE(content.size(), 3);
        const QStringList guids{AppConfig::guidForSitecorePrivacyFlag, AppConfig::guidForSitecorePrivacyVersion,
                                AppConfig::guidMobileWebUrlFlag};
        for (int i = 0; i < 3; ++i) {
            const QMap<QString, QString> v = FakeServiceTransport::valuesOf(content.at(i));
            QCOMPARE(v.keys(), (QStringList{"brand", "culture", "guid", "requestsource", "source"}));
            QCOMPARE(v.value("culture"), QStringLiteral("US"));
            QCOMPARE(v.value("brand"), AppConfig::BRAND);
            QCOMPARE(v.value("source"), AppConfig::SOURCE());
            QCOMPARE(v.value("requestsource"), QStringLiteral("mobileapp"));
            QCOMPARE(v.value("guid"), guids.at(i));
            QVERIFY2(content.at(i).query.contains("guid=" + guids.at(i)), qPrintable(content.at(i).query));
        }
        QCOMPARE(m_fake->count("countrydata"), 0);
        QVERIFY(m_fake->deliverHeld(AppConfig::privacyPolicyCsFuntionName, termReply("2024.1")));
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        const QMap<QString, QString> v = FakeServiceTransport::valuesOf(m_fake->requests("countrydata").first());
        QCOMPARE(v.keys(), (QStringList{"brand", "country_code", "requestsource", "source"}));
        QCOMPARE(v.value("country_code"), QStringLiteral("US"));
        QCOMPARE(v.value("requestsource"), QStringLiteral("mobileapp"));
        // Each activation asks again.
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        QCOMPARE(m_fake->count(AppConfig::privacyPolicyCsFuntionName), 6);
    }

    // The consent decision on the country data reply.
    void consentDecision_data()
    {
        QTest::addColumn<QString>("flagReply");
        QTest::addColumn<QString>("versionReply");
        QTest::addColumn<QString>("storedVersion");
        QTest::addColumn<QString>("accepted");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("versionAfter");
        const QString on = termReply("ON"), v1 = termReply("2024.1");
        QTest::newRow("first run") << on << v1 << "-" << "-" << true << "2024.1";
        QTest::newRow("switch in lower case") << termReply("on") << v1 << "-" << "-" << true << "2024.1";
        QTest::newRow("switch off") << termReply("OFF") << v1 << "-" << "-" << false << "-";
        QTest::newRow("switch with spaces") << termReply(" ON") << v1 << "-" << "-" << false << "-";
        QTest::newRow("switch reply not ok") << kErrorReply << v1 << "-" << "-" << false << "-";
        QTest::newRow("same version, accepted") << on << v1 << "2024.1" << "yes" << false << "2024.1";
        QTest::newRow("same version, never accepted") << on << v1 << "2024.1" << "-" << true << "2024.1";
        QTest::newRow("same version, accepted not yes") << on << v1 << "2024.1" << "YES" << true << "2024.1";
        QTest::newRow("new version after acceptance") << on << termReply("2025.2") << "2024.1" << "yes" << true << "2025.2";
        QTest::newRow("versions differ only in case") << on << termReply("2024.1a") << "2024.1A" << "yes" << true << "2024.1a";
        // No version received on this screen: compared as unset, so any stored text differs.
        QTest::newRow("no version received") << on << kErrorReply << "2024.1" << "yes" << true << "-";
        QTest::newRow("no version term") << on << "<Response status=\"ok\"/>" << "2024.1" << "yes" << true << "";
    }
    void consentDecision()
    {
        QFETCH(QString, flagReply);
        QFETCH(QString, versionReply);
        QFETCH(QString, storedVersion);
        QFETCH(QString, accepted);
        QFETCH(bool, opens);
        QFETCH(QString, versionAfter);
        store(ConsentRecord::VERSION, storedVersion);
        store(ConsentRecord::ACCEPTED, accepted);
        ScreenHarness h;
        ContentScript s;
        s.flag = flagReply;
        s.version = versionReply;
        auto* view = openHome(h, s);
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        h.settle();
        const auto consent = popUps<CustomAlertPopUpForPrivacyPolicy>(h.window());
        QCOMPARE(consent.size(), opens ? 1 : 0);
        QCOMPARE(view->privacyPolicyWarningMsg(), kConsentText);
        QCOMPARE(recorded(ConsentRecord::VERSION), versionAfter);
        QCOMPARE(recorded(ConsentRecord::ACCEPTED), accepted); // opening records no acceptance
        if (opens) {
            QCOMPARE(consent.first()->privacypolicymsg(), kConsentText);
            QCOMPARE(consent.first()->policypath(), kPolicyPath);
            QCOMPARE(consent.first()->title(), QString());
            QCOMPARE(consent.first()->navigator(), h.navigator());
            QCOMPARE(consent.first()->version(), view->privacyPolicySiteCoreVersion());
            QVERIFY(consent.first()->isOpen());
        }
    }

    // The first pop-up shows; the app ends before the user accepts: the next activation finds
    // the version recorded but no acceptance and asks again. After OK it asks no more, until a
    // new version comes, which is recorded at once.
    void consentAcrossRuns()
    {
        ContentScript s;
        s.flag = termReply("ON");
        s.version = termReply("7");
        {
            ScreenHarness h;
            openHome(h, s);
            QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
            QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("7"));
        }
        {
            ScreenHarness h;
            openHome(h, s);
            QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
            h.saveScreenshot("home-consent-160");
            QVERIFY(h.tap("okayButton"));
            h.settle();
            QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
            QCOMPARE(recorded(ConsentRecord::ACCEPTED), QStringLiteral("yes"));
            // Coming back to the tab asks again, and the decision holds no more.
            h.navigator()->setActive(false);
            h.navigator()->setActive(true);
            QTRY_COMPARE(m_fake->count("countrydata"), 3);
            h.settle();
            QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
        }
        s.version = termReply("8");
        {
            ScreenHarness h;
            openHome(h, s);
            QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
            QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("8"));
        }
        {
            ScreenHarness h;
            openHome(h, s); // "8" recorded and "yes" from before: nothing opens
            QTRY_COMPARE(m_fake->count("countrydata"), 5);
            h.settle();
            QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
        }
    }

    // The switch of a newly created screen is unset until its reply: a country data reply that
    // comes first opens nothing. A later activation of the same screen uses the switch it kept.
    void switchArrivingAfterTheCountryData()
    {
        ContentScript s;
        s.flag = std::nullopt; // held
        s.version = termReply("1");
        ScreenHarness h;
        auto* view = openHome(h, s);
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        h.settle();
        QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
        QVERIFY(!view->privacyPolicySiteCoreFlag());
        QVERIFY(m_fake->deliverHeld(AppConfig::privacyPolicyCsFuntionName, termReply("ON")));
        QTRY_COMPARE(view->privacyPolicySiteCoreFlag().value_or(QString()), QStringLiteral("ON"));
        QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
        // Next activation: its switch reply never comes, the kept "ON" counts.
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        QTRY_COMPARE(m_fake->count("countrydata"), 2);
        QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
    }

    // Failures: a country data reply not "ok" ends the check; a version request that fails
    // asks no country data; a reply that is not XML goes to the exception report.
    void contentFailures()
    {
        ContentScript s;
        s.flag = termReply("ON");
        s.version = termReply("1");
        s.country = kErrorReply;
        {
            ScreenHarness h;
            auto* view = openHome(h, s);
            QTRY_COMPARE(m_fake->count("countrydata"), 1);
            h.settle();
            QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
            QCOMPARE(view->privacyPolicyWarningMsg(), QString());
            QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("-"));
        }
        m_fake->clear();
        m_fake->fail(AppConfig::privacyPolicyCsFuntionName);
        {
            ScreenHarness h;
            auto* view = h.push<HomeView>();
            QTest::qWait(50);
            h.settle();
            QCOMPARE(m_fake->count(AppConfig::privacyPolicyCsFuntionName), 3);
            QCOMPARE(m_fake->count("countrydata"), 0);
            QVERIFY(!view->privacyPolicySiteCoreFlag());
            QVERIFY(!view->privacyPolicySiteCoreVersion());
            QVERIFY(PopUpManager::popUps(h.window()).isEmpty());
            QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
        }
        m_fake->clear();
        s.country = QStringLiteral("<Response status=\"ok\"><unclosed></Response>");
        {
            ScreenHarness h;
            openHome(h, s);
            QTRY_COMPARE(m_fake->count("countrydata"), 1);
            QTRY_COMPARE(UncaughtErrorReporter::instance()->reported().size(), 1);
            QCOMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 0);
        }
    }

    // Several Country elements three levels down: their texts are joined; others are not read.
    void countryTextsAreJoined()
    {
        const XmlElement root = XmlElement::parse(
            "<r status=\"ok\"><CountryData><Countries>"
            "<Country PrivacyPolicy=\"A\" PolicyPath=\"/a\"/><Country Code=\"CA\"/><Country PrivacyPolicy=\"B\"/>"
            "</Countries><Country PrivacyPolicy=\"no\"/></CountryData><Country PrivacyPolicy=\"no\"/></r>");
        QCOMPARE(HomeView::countryText(root, "PrivacyPolicy"), QStringLiteral("AB"));
        QCOMPARE(HomeView::countryText(root, "PolicyPath"), QStringLiteral("/a"));
    }

    // The redirect term: "true" in any case, then the URL and the message.
    void redirect_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("message");
        QTest::newRow("true") << "true|https://127.0.0.1:7/m/|Please use our mobile site" << true
                              << "https://127.0.0.1:7/m/" << "Please use our mobile site";
        QTest::newRow("TRUE, extra parts") << "TRUE|https://127.0.0.1:7/x|Go|ignored" << true << "https://127.0.0.1:7/x" << "Go";
        QTest::newRow("only true") << "true" << true << "" << "";
        QTest::newRow("false") << "false|https://127.0.0.1:7/m/|Go" << false << "" << "";
        QTest::newRow("empty") << "" << false << "" << "";
        QTest::newRow("space before") << " true|u|m" << false << "" << "";
        QTest::newRow("space after") << "true |u|m" << false << "" << "";
    }
    void redirect()
    {
        QFETCH(QString, term);
        QFETCH(bool, opens);
        QFETCH(QString, url);
        QFETCH(QString, message);
        ContentScript s;
        s.flag = termReply("OFF");
        s.version = termReply("1");
        s.redirect = termReply(term);
        ScreenHarness h;
        openHome(h, s);
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        h.settle();
        const auto covers = popUps<CustomAlertPopUpMobileWebRedirect>(h.window());
        QCOMPARE(covers.size(), opens ? 1 : 0);
        if (opens) {
            QCOMPARE(covers.first()->url(), url);
            QCOMPARE(covers.first()->msg(), message);
            QCOMPARE(covers.first()->title(), QString());
        }
    }

    // The cover takes every touch, has no way to close and its link opens the term's URL in
    // the system browser while it stays open; a link without an address opens nothing.
    void redirectCoverCannotBeDismissed()
    {
        ContentScript s;
        s.flag = termReply("OFF");
        s.version = termReply("1");
        s.redirect = termReply("true|https://127.0.0.1:7/m/|Our mobile site is the place for you. Tap here.");
        ScreenHarness h;
        Device::setUrlOpener([this](const QString& u) { m_opened.append(u); });
        auto* view = openHome(h, s);
        QTRY_COMPARE(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).size(), 1);
        CustomAlertPopUpMobileWebRedirect* cover = popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).first();
        QSignalSpy closed(cover, &LinkAlertPopUp::alertClosed);
        h.saveScreenshot("home-redirect-160");
        // A tap on a menu button below it reaches nothing; the back key pops nothing.
        h.tap("newReservation");
        QTest::mouseClick(h.window(), Qt::LeftButton, {}, QPoint(5, 5));
        view->goBack();
        h.settle();
        QCOMPARE(h.activeView(), view);
        QCOMPARE(h.navigator()->length(), 1);
        QVERIFY(h.tap("lblMsg"));
        QCOMPARE(m_opened, QStringList{"https://127.0.0.1:7/m/"});
        h.settle();
        QVERIFY(cover->isOpen());
        QCOMPARE(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).size(), 1);
        QCOMPARE(closed.count(), 0);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
        // The pointer leaving the link gives it the leaving style; there is no hover style.
        cover->setLinkHovered(true);
        QCOMPARE(cover->msgStyleName(), QStringLiteral("linkMouseOut"));

        auto* bare = CustomAlertPopUpMobileWebRedirect::create(view);
        QVERIFY(bare);
        QVERIFY(bare->open(view));
        bare->msgClickHandler();
        QCOMPARE(m_opened.size(), 1);
    }

    // The redirect link hands the system only a web address of the content system's term:
    // http and https; any other scheme (or none) opens nothing.
    void redirectLinkSchemes_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://127.0.0.1:7/m/" << true;
        QTest::newRow("http") << "http://127.0.0.1:7/m/" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://127.0.0.1:7/m/" << true;
        QTest::newRow("tel") << "tel:5550100" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("an app's own scheme") << "market://details?id=x" << false;
        QTest::newRow("no scheme") << "127.0.0.1/m/" << false;
        QTest::newRow("no host") << "https:///m/" << false;
    }
    void redirectLinkSchemes()
    {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        ScreenHarness h;
        Device::setUrlOpener([this](const QString& u) { m_opened.append(u); });
        auto* view = h.push<HomeView>();
        auto* cover = CustomAlertPopUpMobileWebRedirect::create(view);
        QVERIFY(cover);
        cover->setUrl(url);
        QVERIFY(cover->open(view));
        cover->msgClickHandler();
        QCOMPARE(m_opened, opens ? QStringList{url} : QStringList{});
        QVERIFY(cover->isOpen());
    }

    // Replies that arrive after the customer has left the menu for another screen (which
    // destroys the menu) are handled then: the consent pop-up and the redirect cover open over
    // the screen shown, and the policy link of that pop-up still opens the page on the tab.
    void lateRepliesAfterLeavingTheMenu()
    {
        KeyValueRecord::clear(ConsentRecord::VERSION);
        KeyValueRecord::clear(ConsentRecord::ACCEPTED);
        ContentScript s;
        s.flag = termReply("ON");
        s.version = std::nullopt; // held
        s.redirect = std::nullopt; // held
        script(*m_fake, s);
        ScreenHarness h;
        QPointer<HomeView> view = h.push<HomeView>();
        h.settle();
        view->newReservation_clickHandler();
        h.settle();
        QTRY_VERIFY(view.isNull());
        QVERIFY(h.navigator()->length() == 2);
        QVERIFY(m_fake->deliverHeld(AppConfig::privacyPolicyCsFuntionName, termReply("2024.1")));
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
        QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("2024.1"));
        QVERIFY(m_fake->deliverHeld(AppConfig::privacyPolicyCsFuntionName, termReply("true|https://127.0.0.1:7/m/|Go")));
        QTRY_COMPARE(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).size(), 1);
        QCOMPARE(popUps<CustomAlertPopUpMobileWebRedirect>(h.window()).first()->url(), QStringLiteral("https://127.0.0.1:7/m/"));
        CustomAlertPopUpForPrivacyPolicy* consent = popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).first();
        consent->redirectToSite();
        h.settle();
        QVERIFY(h.active<CustomWebView>());
        QCOMPARE(h.navigator()->length(), 3);
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // The version reply is the last one awaited when it arrives after the menu has gone: the
    // country data it asks for keeps the check alive, and its reply still opens the consent
    // pop-up over the screen shown. Whether the country data answers at once or later.
    void versionReplyLastAfterLeavingTheMenu_data()
    {
        QTest::addColumn<bool>("countryHeld");
        QTest::newRow("country data at once") << false;
        QTest::newRow("country data later") << true;
    }
    void versionReplyLastAfterLeavingTheMenu()
    {
        QFETCH(bool, countryHeld);
        KeyValueRecord::clear(ConsentRecord::VERSION);
        KeyValueRecord::clear(ConsentRecord::ACCEPTED);
        ContentScript s;
        s.flag = termReply("ON");
        s.version = std::nullopt; // held
        if (countryHeld)
            s.country = std::nullopt;
        script(*m_fake, s);
        ScreenHarness h;
        QPointer<HomeView> view = h.push<HomeView>();
        h.settle();
        // The switch and the redirect term have been answered; only the version is awaited.
        QTRY_COMPARE(m_fake->heldCount(), 1);
        view->newReservation_clickHandler();
        h.settle();
        QTRY_VERIFY(view.isNull());
        QVERIFY(m_fake->deliverHeld(AppConfig::privacyPolicyCsFuntionName, termReply("2024.2")));
        QTRY_COMPARE(m_fake->count("countrydata"), 1);
        if (countryHeld) {
            QTRY_COMPARE(m_fake->heldCount("countrydata"), 1);
            // Whatever was deferred runs before the country data answers.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            h.settle();
            QVERIFY(m_fake->deliverHeld("countrydata", countryReply()));
        }
        QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
        CustomAlertPopUpForPrivacyPolicy* consent = popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).first();
        QCOMPARE(consent->privacypolicymsg(), kConsentText);
        QCOMPARE(consent->version(), std::optional<QString>(QStringLiteral("2024.2")));
        QCOMPARE(recorded(ConsentRecord::VERSION), QStringLiteral("2024.2"));
        QCOMPARE(h.navigator()->viewNameAt(h.navigator()->length() - 1), QStringLiteral("NewReservationView"));
        QVERIFY(UncaughtErrorReporter::instance()->reported().isEmpty());
    }

    // Each menu button pushes its screen with its data.
    void menuButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("url");
        QTest::newRow("new reservation") << "newReservation" << "NewReservationView" << "";
        QTest::newRow("modify or cancel") << "modifyCancelReservation" << "ModifyCancelReservationsView" << "";
        QTest::newRow("my reservations") << "myReservation" << "MyReservationsView" << "";
        QTest::newRow("general policies") << "generalPolicies" << "CustomWebView" << AppConfig::GENERAL_POLICIES_URL();
        QTest::newRow("privacy policy") << "privacyPolicy" << "CustomWebView" << AppConfig::PRIVACY_POLICY_URL();
        QTest::newRow("terms of use") << "termsCondition" << "CustomWebView" << AppConfig::PRIVACY_POLICY_TERMSOFUSE_URL();
    }
    void menuButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, screen);
        QFETCH(QString, url);
        ScreenHarness h;
        ContentScript s;
        s.flag = termReply("OFF");
        s.version = termReply("1");
        openHome(h, s);
        QVERIFY(h.tap(button));
        h.settle();
        // A screen whose layout cannot be shown is reported and leaves the menu on top.
        QVERIFY2(UncaughtErrorReporter::instance()->reported().isEmpty(),
                 qPrintable(UncaughtErrorReporter::instance()->reported().join(u'\n')));
        QCOMPARE(h.navigator()->length(), 2);
        QCOMPARE(h.navigator()->viewNameAt(1), screen);
        QVERIFY(h.activeView()->inherits(qPrintable(screen)));
        NavigationData* data = h.navigator()->dataAt(1);
        if (url.isEmpty()) {
            // Pushed without data: a screen that makes its own starts empty (no location chosen).
            QVERIFY(!data || !data->has(QStringLiteral("pickUpLocation")));
            QVERIFY(!data || !data->has(CustomWebView::URL_TO_OPEN));
        } else {
            QVERIFY(data);
            QCOMPARE(data->text(CustomWebView::URL_TO_OPEN), url);
            QCOMPARE(FakeWebView::created().last()->loads(), QStringList{url});
        }
    }

    // On an iPad five buttons take the iPad style; the terms-of-use button keeps its own.
    void iPadStyles_data()
    {
        QTest::addColumn<QString>("os");
        QTest::addColumn<QString>("menuStyle");
        QTest::newRow("phone") << "Android 14" << "mainMenuButton";
        QTest::newRow("iPad") << "iPhone OS 17 iPad" << "mainMenuButtonIPad";
    }
    void iPadStyles()
    {
        QFETCH(QString, os);
        QFETCH(QString, menuStyle);
        ScreenHarness::Options o;
        o.os = os;
        ScreenHarness h(o);
        script(*m_fake, {});
        h.push<HomeView>();
        for (const char* name : {"newReservation", "modifyCancelReservation", "myReservation", "generalPolicies", "privacyPolicy"})
            QCOMPARE(h.find(name)->property("styleName").toString(), menuStyle);
        QCOMPARE(h.find("termsCondition")->property("styleName").toString(), QStringLiteral("mainMenuButton"));
    }

    // The back key pops nothing, even when the home menu stands over another screen.
    void backKeyPopsNothing()
    {
        ScreenHarness h;
        script(*m_fake, {});
        h.push("PlaceholderTabView");
        auto* view = h.push<HomeView>();
        view->goBack();
        h.settle();
        QCOMPARE(h.activeView(), view);
        QCOMPARE(h.navigator()->length(), 2);
    }

    void screenshots_data()
    {
        ScreenHarness::addPhoneDensities();
        QTest::newRow("240") << 240;
    }
    void screenshots()
    {
        QFETCH(int, dpi);
        const ScreenHarness::Options phone = ScreenHarness::phone(dpi);
        const QSize size = phone.size;
        ScreenHarness h(phone);
        ContentScript s;
        s.flag = termReply("OFF");
        s.version = termReply("1");
        openHome(h, s);
        // Every button is on the screen, inside the content area, below the action bar.
        auto* bar = h.find<QQuickItem>("actionBar");
        qreal lastBottom = bar->mapToScene(QPointF(0, bar->height())).y();
        for (const char* name : {"newReservation", "modifyCancelReservation", "myReservation", "generalPolicies",
                                 "privacyPolicy", "termsCondition"}) {
            auto* b = h.find<QQuickItem>(name);
            QVERIFY(b && b->isVisible());
            const QRectF r = b->mapRectToScene(QRectF(0, 0, b->width(), b->height()));
            QVERIFY2(r.top() >= lastBottom, name);
            QVERIFY2(r.bottom() <= size.height(), name);
            QVERIFY(r.left() > 0 && r.right() < size.width());
            lastBottom = r.bottom();
            // Its whole label shows ("Modify / Cancel Reservation" shrinks to fit, uncut).
            QQuickItem* label = nullptr;
            const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
                for (QQuickItem* child : item->childItems()) {
                    if (child->objectName() == u"labelDisplay")
                        label = child;
                    visit(child);
                }
            };
            visit(b);
            QVERIFY2(label, name);
            QCOMPARE(label->property("text").toString(), b->property("label").toString());
            QVERIFY2(!label->property("truncated").toBool(), name);
            QVERIFY2(label->property("contentWidth").toReal() <= label->width(), name);
        }
        h.saveScreenshot(QStringLiteral("home-menu-%1").arg(dpi));

        // The consent pop-up over it.
        store(ConsentRecord::VERSION, "-");
        s.flag = termReply("ON");
        script(*m_fake, s);
        h.navigator()->setActive(false);
        h.navigator()->setActive(true);
        QTRY_COMPARE(popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).size(), 1);
        h.settle();
        auto* popUp = popUps<CustomAlertPopUpForPrivacyPolicy>(h.window()).first();
        QVERIFY(popUp->width() <= size.width());
        QVERIFY(popUp->height() <= size.height());
        h.saveScreenshot(QStringLiteral("home-consent-%1").arg(dpi));
    }
};

QTEST_MAIN(TestHomeMenu)
#include "tst_homemenu.moc"
