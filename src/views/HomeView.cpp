/*
 * Runs the home menu and the content check behind it. Activation starts the check, which sends
 * three requests; a reply passes through the wrapper in send to its handler, and the version
 * handler sends one more request for the country data. The handlers leave flag, version and
 * warningMsg on the check, where the consent decision and the menu's getters read them. The button
 * handlers are independent of all this: they record a page view and push a screen.
 */
#include "views/HomeView.h"

#include "components/CustomAlertPopUpForPrivacyPolicy.h"
#include "components/CustomAlertPopUpMobileWebRedirect.h"
#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/style/SkinStyleSheet.h"
#include "utils/AppTrackingUtils.h"
#include "utils/AuthenticationUtil.h"
#include "utils/ReplyEnvelope.h"
#include "views/CustomWebView.h"
#include "views/LocationScreen.h"

#include <QScopeGuard>

namespace {

ServiceValues contentValues(const QString& guid)
{
    // The content items are told apart by their guid alone; the other values are the same for
    // each.
    return {{QStringLiteral("culture"), QStringLiteral("US")},
            {QStringLiteral("brand"), AppConfig::BRAND},
            {QStringLiteral("source"), AppConfig::SOURCE()},
            {QStringLiteral("requestsource"), QStringLiteral("mobileapp")},
            {QStringLiteral("guid"), guid}};
}

} // namespace

HomeView::HomeView(QQuickItem* parent) : QuorvelView(parent) {}

QList<QUrl> HomeView::skinUrls()
{
    // The iPad's menu style has the same skin.
    return {SkinStyleSheet::skinUrl(QStringLiteral("ActionBar"), QString()),
            SkinStyleSheet::skinUrl(QStringLiteral("Button"), MAIN_MENU_STYLE)};
}

qreal HomeView::unit() { return LocationScreen::unit(); }

QString HomeView::logoSource() { return DPIUtil::imageSource(QStringLiteral("app"), QStringLiteral("quorvel_logo")); }

void HomeView::onCreationComplete()
{
    QuorvelView::onCreationComplete();
    if (DPIUtil::isIPad()) {
        // Five of the six: the terms-of-use button keeps its ordinary style.
        m_menuStyle = MAIN_MENU_IPAD_STYLE;
        // The layout may have read the first style name already, so its bindings follow the change
        // only through this signal.
        emit styleNamesChanged();
    }
    // Page name and props 1 to 3 from the name: "qrn-m", then its first two and three parts.
    _appTracking->setPage(QStringLiteral("qrn-m:home"));
    _appTracking->setSendOnLoad(true);
}

void HomeView::onActivate()
{
    // A check per menu: the content values of earlier activations of this menu count.
    if (!m_check)
        m_check = new HomeContentCheck(this, navigator());
    // Runs on every activation, also while replies of an earlier round are awaited; m_awaited then
    // simply grows by three more.
    m_check->start();
}

HomeView::~HomeView()
{
    // The check is normally a child of the navigator, so it can be deleted before this menu; the
    // QPointer is null then.
    if (m_check)
        m_check->menuGone();
}

std::optional<QString> HomeView::termOf(const ReplyEnvelope& reply)
{
    if (!reply.ok)
        return std::nullopt;
    const XmlElement term = reply.root.child(QStringLiteral("SiteCoreTerm"));
    // An "ok" reply without the element gives an empty text, not nullopt, so the handlers
    // overwrite their stored value with it. Only a reply that is not "ok" leaves the stored value
    // alone.
    return term.isNull() ? QString() : term.attribute(QStringLiteral("Description"));
}

QString HomeView::countryText(const XmlElement& root, const QString& attribute)
{
    QString text;
    for (const XmlElement& level1 : root.children())
        for (const XmlElement& level2 : level1.children())
            for (const XmlElement& country : level2.children(QStringLiteral("Country")))
                if (country.hasAttribute(attribute))
                    text += country.attribute(attribute);
    // Two Country elements holding "A" and "B" give "AB"; one without the attribute adds nothing,
    // and no match gives an empty text.
    return text;
}

// ---- the content check

HomeContentCheck::HomeContentCheck(QQuickItem* menu, ViewNavigator* navigator)
    : QObject(navigator ? static_cast<QObject*>(navigator) : menu), m_menu(menu), m_navigator(navigator)
{
}

void HomeContentCheck::start()
{
    // The three requests do not wait for one another, so no handler may count on the order of
    // their replies.
    send(AppConfig::privacyPolicyCsFuntionName, contentValues(AppConfig::guidForSitecorePrivacyFlag),
         &HomeContentCheck::privacyPolicyFlagHandler);
    send(AppConfig::privacyPolicyCsFuntionName, contentValues(AppConfig::guidForSitecorePrivacyVersion),
         &HomeContentCheck::privacyPolicyVersionHandler);
    send(AppConfig::privacyPolicyCsFuntionName, contentValues(AppConfig::guidMobileWebUrlFlag),
         &HomeContentCheck::mobileWebUrlFlagHandler);
}

void HomeContentCheck::menuGone()
{
    // Cleared by hand because this runs inside the menu's destructor, before the QPointer clears
    // itself. With replies still awaited, the deletion is left to the last call of settled.
    m_menu = nullptr;
    if (m_awaited == 0)
        deleteLater();
}

QQuickItem* HomeContentCheck::owner() const
{
    if (m_menu)
        return m_menu;
    // Null once the stack has gone too; the callers then open nothing.
    return m_navigator;
}

void HomeContentCheck::send(const QString& function, const ServiceValues& values,
                            void (HomeContentCheck::*handler)(const ReplyEnvelope&))
{
    // A failed request is ignored: nothing is shown and nothing changes.
    ++m_awaited;
    // The count is raised before the request goes out and needs exactly one of the three callbacks
    // to run per request: with none the check would outlive its use, with two it could go while a
    // reply is awaited.
    onReply(
        AuthenticationUtil::executeFunction(function, values), this,
        [this, handler](const ReplyEnvelope& reply) {
            // Settled after its handler (also when it throws): a reply that asks for another
            // (the version's country data) keeps the check for that one's reply.
            const auto settle = qScopeGuard([this] { settled(); });
            (this->*handler)(reply);
        },
        [this](const QString&) { settled(); }, [this] { settled(); });
}

void HomeContentCheck::settled()
{
    // Example with the menu gone and only the version reply awaited: its handler sends the country
    // request (1 to 2), settling brings it back to 1, and the country reply takes it to 0. The
    // deletion is deferred because a callback of this object is still running.
    if (--m_awaited == 0 && !m_menu)
        deleteLater();
}

void HomeContentCheck::privacyPolicyFlagHandler(const ReplyEnvelope& reply)
{
    if (const std::optional<QString> term = HomeView::termOf(reply))
        flag = term;
}

void HomeContentCheck::privacyPolicyVersionHandler(const ReplyEnvelope& reply)
{
    if (const std::optional<QString> term = HomeView::termOf(reply))
        version = term;
    const ServiceValues values{{QStringLiteral("country_code"), QStringLiteral("US")},
                               {QStringLiteral("brand"), AppConfig::BRAND},
                               {QStringLiteral("source"), AppConfig::SOURCE()},
                               {QStringLiteral("requestsource"), QStringLiteral("mobileapp")}};
    // Sent only after the version is stored, since the consent decision in the country handler
    // compares that value with the recorded one.
    send(QStringLiteral("countrydata"), values, &HomeContentCheck::privacyPolicyUSCountryHandler);
}

void HomeContentCheck::privacyPolicyUSCountryHandler(const ReplyEnvelope& reply)
{
    if (!reply.ok)
        return;
    // Stored before the switch is looked at, so the consent text is kept even when no pop-up is
    // called for.
    warningMsg = HomeView::countryText(reply.root, QStringLiteral("PrivacyPolicy"));
    if (!flag || flag->toUpper() != QLatin1String("ON"))
        return;
    // With "4" received, a record of "3" shows the pop-up whatever was accepted before; a record
    // of "4" shows it only while the acceptance record is not YES.
    const ConsentRecord versionRecord = CustomAlertPopUpForPrivacyPolicy::versionRecord();
    const bool show = versionRecord.holdsNothing() || versionRecord.value() != version
                      || CustomAlertPopUpForPrivacyPolicy::privacyPolicyAccepted().value() != ConsentRecord::YES;
    if (show)
        createPopUp(reply.root);
}

void HomeContentCheck::createPopUp(const XmlElement& countryData)
{
    // Looked up before anything is recorded: leaving here keeps the old version record, so a later
    // check can still ask.
    QQuickItem* over = owner();
    if (!over)
        return;
    // The version counts as recorded as soon as the pop-up shows it, before any acceptance.
    CustomAlertPopUpForPrivacyPolicy::versionRecord().setValue(version);
    CustomAlertPopUpForPrivacyPolicy* popUp = CustomAlertPopUpForPrivacyPolicy::create(over);
    if (!popUp)
        return;
    popUp->setNavigator(m_navigator);
    popUp->setTitle(QString());
    popUp->setPrivacypolicymsg(warningMsg);
    popUp->setVersion(version);
    popUp->setPolicypath(HomeView::countryText(countryData, QStringLiteral("PolicyPath")));
    popUp->open(over);
}

void HomeContentCheck::mobileWebUrlFlagHandler(const ReplyEnvelope& reply)
{
    const std::optional<QString> term = HomeView::termOf(reply);
    if (!term)
        return;
    const QStringList parts = term->split(QLatin1Char('|'));
    // The split gives at least one part even for an empty term, so first() is valid. "TRUE|U|M"
    // passes U and M on; a bare "true" passes two empty texts, as value() yields an empty string
    // for a missing part.
    if (parts.first().toLower() == QLatin1String("true"))
        enableMobilePopUp(parts.value(1), parts.value(2));
}

void HomeContentCheck::enableMobilePopUp(const QString& url, const QString& message)
{
    QQuickItem* over = owner();
    if (!over)
        return;
    CustomAlertPopUpMobileWebRedirect* popUp = CustomAlertPopUpMobileWebRedirect::create(over);
    if (!popUp)
        return;
    popUp->setTitle(QString());
    popUp->setMsg(message);
    popUp->setUrl(url);
    popUp->open(over);
}

void HomeView::openPage(const QString& pageView, const QString& screen, NavigationData* data)
{
    AppTrackingUtils::trackPageView(this, pageView);
    navigator()->pushView(screen, data);
}

void HomeView::openWebPage(const QString& pageView, const QString& url)
{
    auto* data = new NavigationData(this);
    // The web page is one screen for all policies; this entry alone decides which address it
    // opens.
    data->set(CustomWebView::URL_TO_OPEN, url);
    openPage(pageView, QStringLiteral("CustomWebView"), data);
}

void HomeView::newReservation_clickHandler() { openPage(QStringLiteral("Reserve A Car"), QStringLiteral("NewReservationView"), nullptr); }

void HomeView::modifyReservation()
{
    // The first name goes to tracking and the second picks the screen, so the two need not match.
    openPage(QStringLiteral("Reservations List"), QStringLiteral("ModifyCancelReservationsView"), nullptr);
}

void HomeView::myReservations() { openPage(QStringLiteral("My Reservation"), QStringLiteral("MyReservationsView"), nullptr); }

void HomeView::generalPolicies_clickHandler() { openWebPage(QStringLiteral("General Policy"), AppConfig::GENERAL_POLICIES_URL()); }

void HomeView::privacyPolicy_clickHandler() { openWebPage(QStringLiteral("Privacy Policy"), AppConfig::PRIVACY_POLICY_URL()); }

void HomeView::privacyPolicyTermsOfUse_clickHandler()
{
    openWebPage(QStringLiteral("TermsConditions"), AppConfig::PRIVACY_POLICY_TERMSOFUSE_URL());
}
