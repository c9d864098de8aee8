#include "components/CustomAlertPopUpMobileWebRedirect.h"

#include "platform/foundation/Device.h"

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
    if (!over)
        setMsgStyleName(LINK_MOUSE_OUT);
}

void CustomAlertPopUpMobileWebRedirect::msgClickHandler()
{
    if (!m_url.isEmpty())
        Device::openUrl(m_url);
}
