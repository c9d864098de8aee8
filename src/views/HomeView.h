#pragma once

#include "platform/http/ServiceQuery.h"
#include "platform/xml/XmlElement.h"
#include "views/QuorvelView.h"

#include <QPointer>
#include <optional>

struct ReplyEnvelope;
class ViewNavigator;

// The content check of one home menu: its content items and country data, and the consent
// and redirect pop-ups they call for. A reply is handled when it arrives, whatever screen shows
// by then: a home menu covered by another screen is destroyed, its check is not. The check
// lives on the home tab's stack; its pop-ups open over the menu, or over the stack when the
// menu has gone. It goes once its menu has gone and no reply is awaited.
class HomeContentCheck : public QObject {
public:
    HomeContentCheck(QQuickItem* menu, ViewNavigator* navigator);

    void start();
    // The menu has gone: pop-ups open over the stack from now on.
    void menuGone();

    std::optional<QString> flag;
    std::optional<QString> version;
    QString warningMsg;

private:
    void send(const QString& function, const ServiceValues& values, void (HomeContentCheck::*handler)(const ReplyEnvelope&));
    void settled();
    QQuickItem* owner() const;
    void privacyPolicyFlagHandler(const ReplyEnvelope& reply);
    void privacyPolicyVersionHandler(const ReplyEnvelope& reply);
    void mobileWebUrlFlagHandler(const ReplyEnvelope& reply);
    void privacyPolicyUSCountryHandler(const ReplyEnvelope& reply);
    void createPopUp(const XmlElement& countryData);
    void enableMobilePopUp(const QString& url, const QString& message);

    QPointer<QQuickItem> m_menu;
    QPointer<ViewNavigator> m_navigator;
    int m_awaited = 0;
};

// The home menu, the first screen of the Home tab: six buttons (a new reservation, the two
// stored-reservation lists, three policy pages in the in-app web page), each recording its
// page view before its push.
//
// Each activation asks the content system for three items at once (consent switch, policy
// version, redirect term); the version's reply (of any status) asks for the US country data.
// On an "ok" country data reply the consent decision runs: with the switch "ON" (any case)
// the consent pop-up opens when the version record holds nothing, holds another version
// than the one received, or the policy was never accepted; the version is recorded as the
// pop-up opens. A redirect term "true|URL|message" ("true" in any case) opens the redirect
// cover, which stays for the rest of the run. Replies not "ok" and failed requests are
// ignored; a reply that is not XML goes to the "Exception occurred" alert.
//
// The layout binds each menu button's style name to `menuButtonStyleName` (the terms-of-use
// button to `termsButtonStyleName`) and calls the click handlers.
class HomeView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString logoSource READ logoSource CONSTANT)
    Q_PROPERTY(QString menuButtonStyleName READ menuButtonStyleName NOTIFY styleNamesChanged)
    Q_PROPERTY(QString termsButtonStyleName READ termsButtonStyleName NOTIFY styleNamesChanged)
public:
    static inline const QString TITLE = QStringLiteral("Home");
    static inline const QString MAIN_MENU_STYLE = QStringLiteral("mainMenuButton");
    static inline const QString MAIN_MENU_IPAD_STYLE = QStringLiteral("mainMenuButtonIPad");

    explicit HomeView(QQuickItem* parent = nullptr);
    ~HomeView() override;

    QString title() const { return TITLE; }
    // The skins of the layout's action bar and menu buttons, in the order they are made.
    static QList<QUrl> skinUrls();
    static qreal unit();
    static QString logoSource();
    QString menuButtonStyleName() const { return m_menuStyle; }
    QString termsButtonStyleName() const { return m_termsStyle; }

    // The content answers as last received (nothing while unset) and the consent text.
    std::optional<QString> privacyPolicySiteCoreFlag() const { return m_check ? m_check->flag : std::nullopt; }
    std::optional<QString> privacyPolicySiteCoreVersion() const { return m_check ? m_check->version : std::nullopt; }
    QString privacyPolicyWarningMsg() const { return m_check ? m_check->warningMsg : QString(); }

    Q_INVOKABLE void newReservation_clickHandler();
    Q_INVOKABLE void modifyReservation();
    Q_INVOKABLE void myReservations();
    Q_INVOKABLE void generalPolicies_clickHandler();
    Q_INVOKABLE void privacyPolicy_clickHandler();
    Q_INVOKABLE void privacyPolicyTermsOfUse_clickHandler();

    // The back key pops nothing on the home menu.
    void goBack() override {}

    // The text of a content reply ("ok": SiteCoreTerm@Description, else nothing).
    static std::optional<QString> termOf(const ReplyEnvelope& reply);
    // The attribute of every Country three levels below the root, joined without separator.
    static QString countryText(const XmlElement& root, const QString& attribute);

signals:
    void styleNamesChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;

private:
    void openPage(const QString& pageView, const QString& screen, NavigationData* data);
    void openWebPage(const QString& pageView, const QString& url);

    QString m_menuStyle = MAIN_MENU_STYLE;
    QString m_termsStyle = MAIN_MENU_STYLE;
    QPointer<HomeContentCheck> m_check;
};
