/*
 * Runs the privacy-policy pop-up and writes the customer's consent to two persistent records.
 * Continue and acceptPolicy store both the policy version and the acceptance, redirectToSite opens
 * the policy page and stores the acceptance alone, and cancel stores neither. All storing goes
 * through accept, which acts only while the pop-up is open.
 */
#include "components/CustomAlertPopUpForPrivacyPolicy.h"

#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "platform/foundation/DPIUtil.h"
#include "views/CustomWebView.h"

#include <QUrl>

CustomAlertPopUpForPrivacyPolicy::CustomAlertPopUpForPrivacyPolicy(QQuickItem* parent) : LinkAlertPopUp(parent)
{
    // Only builds the shared record object; nothing is stored on the device by this call.
    privacyPolicyAccepted();
}

CustomAlertPopUpForPrivacyPolicy* CustomAlertPopUpForPrivacyPolicy::create(QObject* context)
{
    return createAs<CustomAlertPopUpForPrivacyPolicy>(context);
}

ConsentRecord& CustomAlertPopUpForPrivacyPolicy::privacyPolicyAccepted()
{
    static ConsentRecord record(ConsentRecord::ACCEPTED);
    return record;
}

QString CustomAlertPopUpForPrivacyPolicy::warningIconSource()
{
    return DPIUtil::imageSource(QStringLiteral("home"), QStringLiteral("warning_icon"));
}

QString CustomAlertPopUpForPrivacyPolicy::policyPageUrl(const QString& path)
{
    const QString root = AppConfig::QUORVEL_MOBILE_WEB_URL();
    const QString page = root + path;
    const QUrl rootUrl(root);
    const QUrl pageUrl(page);
    // Joining root and path as text can change the host: after a root that ends in its host name,
    // a path starting with "@" turns that name into user info. The parsed parts are therefore
    // compared, and the root is opened when they differ.
    const bool onSite = pageUrl.isValid() && pageUrl.scheme() == rootUrl.scheme() && pageUrl.host() == rootUrl.host()
                        && pageUrl.port() == rootUrl.port() && pageUrl.userInfo().isEmpty();
    return onSite ? page : root;
}

void CustomAlertPopUpForPrivacyPolicy::setOkayButtonLabel(const QString& label)
{
    m_okayLabel = label;
    emit labelsChanged();
}

void CustomAlertPopUpForPrivacyPolicy::setCancelButtonLabel(const QString& label)
{
    // cancel_clickHandler acts only in this state, so a cancel label has to bring it about.
    if (m_state != TWO_BUTTONS) {
        m_state = TWO_BUTTONS;
        emit currentStateChanged();
    }
    m_cancelLabel = label;
    emit labelsChanged();
}

void CustomAlertPopUpForPrivacyPolicy::setPrivacypolicymsg(const QString& text)
{
    m_consentText = text;
    emit consentChanged();
}

void CustomAlertPopUpForPrivacyPolicy::setPolicypath(const QString& path)
{
    m_policyPath = path;
    emit consentChanged();
}

void CustomAlertPopUpForPrivacyPolicy::continue_clickHandler() { accept(AlertEvent::OK, true); }

// Closes with NO just as cancel does, so listeners cannot tell the two apart by the option alone.
void CustomAlertPopUpForPrivacyPolicy::acceptPolicy() { accept(AlertEvent::NO, true); }

void CustomAlertPopUpForPrivacyPolicy::redirectToSite()
{
    // Checked here as well as in accept because the view is pushed first; a second tap would
    // otherwise push another page.
    if (!isOpen())
        return;
    if (m_navigator) {
        auto* data = new NavigationData(m_navigator);
        data->set(CustomWebView::URL_TO_OPEN, policyPageUrl(m_policyPath));
        m_navigator->pushView(QStringLiteral("CustomWebView"), data);
    }
    accept(AlertEvent::NO, false);
}

void CustomAlertPopUpForPrivacyPolicy::cancel_clickHandler()
{
    if (twoButtons())
        closeWith(AlertEvent::NO);
}

void CustomAlertPopUpForPrivacyPolicy::accept(int option, bool recordVersion)
{
    // A second tap while the pop-up is closing records nothing more.
    if (!isOpen())
        return;
    if (recordVersion)
        versionRecord().setValue(m_version);
    closeWith(option);
    // Comes after closeWith, so handlers run by it find the version already stored but not yet
    // this acceptance. The record is static and needs no member of the closed pop-up.
    privacyPolicyAccepted().setValue(ConsentRecord::YES);
}
