/*
 * Fills the profile labels from the stored profile and opens the edit screen or one of two web
 * pages. onActivate() loads a copy into m_profile, updateUsersData() turns that copy into label
 * texts, and editProfile() hands the same copy on, so the loading has to come first. Both icon
 * handlers go through openPage() and differ only in the address they pass.
 */
#include "views/MyProfileView.h"

#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/user/UserProfileManager.h"
#include "platform/analytics/PageViewTracker.h"
#include "platform/foundation/DPIUtil.h"
#include "utils/AppTrackingUtils.h"

MyProfileView::MyProfileView(QQuickItem* parent) : FormScreen(TITLE, parent) {}

QString MyProfileView::twitterIcon()
{
    return DPIUtil::imageSource(QStringLiteral("profile"), QStringLiteral("twitter_icon"), {160, 320});
}

QString MyProfileView::facebookIcon()
{
    return DPIUtil::imageSource(QStringLiteral("profile"), QStringLiteral("facebook_icon"), {160, 320});
}

bool MyProfileView::isSet(const QVariantMap& profile, const QString& field)
{
    // A missing key gives an invalid variant. A value that has no text form reads as empty and
    // counts as not set, while a number 0 reads as "0" and counts as set.
    const QVariant v = profile.value(field);
    return v.isValid() && !v.toString().isEmpty();
}

void MyProfileView::onActivate()
{
    m_tracker = AppTrackingUtils::trackPageView(this, PAGE_VIEW);
    m_profile = UserProfileManager::loadUserProfile();
    updateUsersData();
}

void MyProfileView::updateUsersData()
{
    const bool first = isSet(m_profile, UserProfileManager::FIRSTNAME);
    if (first || isSet(m_profile, UserProfileManager::LASTNAME)) {
        // The space belongs to the first name, so "Ann" and "Lee" give "Ann Lee", and a last name
        // alone gives "Lee" without a leading space.
        m_fullname = (first ? m_profile.value(UserProfileManager::FIRSTNAME).toString() + QLatin1Char(' ') : QString()) +
                     m_profile.value(UserProfileManager::LASTNAME).toString();
    }
    if (isSet(m_profile, UserProfileManager::EMAIL))
        m_email = m_profile.value(UserProfileManager::EMAIL).toString();
    if (isSet(m_profile, UserProfileManager::PHONE))
        m_phone = m_profile.value(UserProfileManager::PHONE).toString();
    if (isSet(m_profile, UserProfileManager::VELMORA))
        m_velmora = VELMORA_PREFIX + m_profile.value(UserProfileManager::VELMORA).toString();
    // Only a stored Boolean true hides the note (a text "false" must not).
    const QVariant send = m_profile.value(UserProfileManager::SEND_EMAILS);
    // A profile without this key gives an invalid variant, whose type is not Bool, so the note
    // shows for it too.
    m_noteVisible = !(send.typeId() == QMetaType::Bool && send.toBool());
    emit labelsChanged();
}

void MyProfileView::editProfile()
{
    auto* data = new NavigationData(this);
    data->set(PROFILE, m_profile);
    navigator()->pushView(EDIT_VIEW, data);
}

void MyProfileView::openPage(const QString& url)
{
    auto* data = new NavigationData(this);
    data->set(URL_TO_OPEN, url);
    navigator()->pushView(WEB_VIEW, data);
}

void MyProfileView::twitterHandler() { openPage(AppConfig::TWITTER_URL()); }

void MyProfileView::facebookHandler() { openPage(AppConfig::FACEBOOK_URL()); }
