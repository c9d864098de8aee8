#pragma once

#include "components/LinkAlertPopUp.h"

// The mobile-web redirect: a message that is a link to a mobile web address (`url`), opened
// in the system browser. It has no button and no other way to close: once open it covers
// the app until the app ends, and it never raises alertClosed. The link line takes the style
// name "linkMouseOut" when the pointer leaves it and has no pointer-over style. A tap on a
// link without an address, or with one that is not http or https, opens nothing. Layout: CustomAlertPopUpMobileWebRedirect.qml.
class CustomAlertPopUpMobileWebRedirect : public LinkAlertPopUp {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
public:
    explicit CustomAlertPopUpMobileWebRedirect(QQuickItem* parent = nullptr);

    static CustomAlertPopUpMobileWebRedirect* create(QObject* context);

    QString url() const { return m_url; }
    void setUrl(const QString& url);

    void setLinkHovered(bool over) override;
    void msgClickHandler() override;

signals:
    void urlChanged();

private:
    QString m_url;
};
