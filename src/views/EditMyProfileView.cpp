/*
 * Edits a copy of the profile record that is held while the screen is active. Activation loads the
 * copy from the navigation data and fills the inputs; deactivation gathers the inputs back into
 * it, saves it and returns it to the navigation data. The inputs and kFields share one index
 * order, which both loops rely on.
 */
#include "views/EditMyProfileView.h"

#include "config/AppConfig.h"
#include "core/app/NavigationData.h"
#include "core/components/CustomTextInput.h"
#include "core/user/UserProfileManager.h"
#include "platform/foundation/Device.h"
#include "views/MyProfileView.h"

namespace {

// The record's fields in the order of the inputs.
const QString* const kFields[4] = {&UserProfileManager::FIRSTNAME, &UserProfileManager::LASTNAME,
                                   &UserProfileManager::EMAIL, &UserProfileManager::PHONE};

} // namespace

EditMyProfileView::EditMyProfileView(QQuickItem* parent) : FormScreen(TITLE, parent) {}

QString EditMyProfileView::twitterIcon() const { return MyProfileView::twitterIcon(); }

QString EditMyProfileView::facebookIcon() const { return MyProfileView::facebookIcon(); }

void EditMyProfileView::setInput(int index, CustomTextInput* input)
{
    // Handing over the same input again sends no signal.
    if (m_inputs[index] == input)
        return;
    m_inputs[index] = input;
    emit inputsChanged();
}

void EditMyProfileView::setSendEmails(bool on)
{
    if (m_sendEmails == on)
        return;
    m_sendEmails = on;
    emit sendEmailsChanged();
}

void EditMyProfileView::onActivate()
{
    const NavigationData* data = navigationData();
    // Without a profile in the data the record starts empty, so nothing of an earlier visit's
    // record remains.
    m_record = data && data->has(MyProfileView::PROFILE) ? data->value(MyProfileView::PROFILE).toMap() : QVariantMap();
    updateUI();
}

void EditMyProfileView::updateUI()
{
    // Inputs the layout has not handed over are skipped, and a field that is not set leaves its
    // input's text alone.
    for (int i = 0; i < 4; ++i)
        if (m_inputs[i] && MyProfileView::isSet(m_record, *kFields[i]))
            m_inputs[i]->setText(m_record.value(*kFields[i]).toString());
    const QVariant send = m_record.value(UserProfileManager::SEND_EMAILS);
    // Only a real boolean counts: a string "true" in the record does not tick the box.
    if (send.typeId() == QMetaType::Bool && send.toBool())
        setSendEmails(true);
}

void EditMyProfileView::updateUserData()
{
    for (int i = 0; i < 4; ++i) {
        const QString text = textOf(m_inputs[i]);
        if (!text.isEmpty())
            m_record.insert(*kFields[i], text);
    }
    // Written as a boolean even when false, the type that updateUI looks for.
    m_record.insert(UserProfileManager::SEND_EMAILS, m_sendEmails);
}

void EditMyProfileView::onDeactivate()
{
    // The inputs must be gathered first, since both the save and the data object take m_record as
    // it then stands.
    updateUserData();
    UserProfileManager::saveUserProfile(m_record);
    // The data object keeps the edited record, as the screen shows it again after a change of tab.
    if (NavigationData* data = navigationData())
        data->set(MyProfileView::PROFILE, m_record);
}

void EditMyProfileView::updateProfile() { goBack(); }

void EditMyProfileView::specialsCheckboxClickHandler() { setSendEmails(!m_sendEmails); }

void EditMyProfileView::twitterHandler() { Device::openUrl(AppConfig::TWITTER_URL()); }

void EditMyProfileView::facebookHandler() { Device::openUrl(AppConfig::FACEBOOK_URL()); }
