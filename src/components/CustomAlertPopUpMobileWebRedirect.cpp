#include "components/CustomAlertPopUpMobileWebRedirect.h"

#include "platform/foundation/Device.h"
#include "platform/http/WebRequests.h"

#include <QUrl>

CustomAlertPopUpMobileWebRedirect::CustomAlertPopUpMobileWebRedirect(QQuickItem* parent) : LinkAlertPopUp(parent) {}

CustomAlertPopUpMobileWebRedirect* CustomAlertPopUpMobileWebRedirect::create(QObject* context)
{
    return createAs<CustomAlertPopUpMobileWebRedirect>(context);
}

void CustomAlertPopUpMobileWebRedirect::setUrl(const QString& url)
{
    if (m_url == url)
        return;
    m_url = url;
    emit urlChanged();
}

void CustomAlertPopUpMobileWebRedirect::setLinkHovered(bool over)
{
    // Entering changes nothing here, so the style set by an earlier leave stays on when the
    // pointer returns.
    if (!over)
        setMsgStyleName(LINK_MOUSE_OUT);
}

// The address comes from the content system: only a web address is handed to the system
// (another scheme could start any program registered for it); anything else opens nothing.
void CustomAlertPopUpMobileWebRedirect::msgClickHandler()
{
    if (WebRequests::isWebUrl(QUrl(m_url.trimmed(), QUrl::StrictMode)) && !QUrl(m_url.trimmed()).host().isEmpty())
        Device::openUrl(m_url.trimmed());
}
