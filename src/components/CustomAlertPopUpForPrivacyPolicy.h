#pragma once

#include "components/ConsentRecord.h"
#include "components/LinkAlertPopUp.h"

#include <QPointer>
#include <optional>

class ViewNavigator;
Q_MOC_INCLUDE("core/app/ViewNavigator.h")

// The privacy-consent pop-up: a warning icon, the consent text (`privacypolicymsg`) as a line
// that opens the policy page, a label that accepts, the body text and the link line as in
// the app's alert, and one OK button ("oneButton") or Cancel and OK ("twoButtons", switched
// on by setting a cancel label).
//
//  - OK (continue_clickHandler): `version` into the version record, alertClosed with OK, the
//    pop-up closes, "yes" into the accepted record.
//  - The accepting label (acceptPolicy): the same with NO.
//  - The consent-text line (redirectToSite): pushes CustomWebView onto `navigator` with
//    `urlToOpen` = policyPageUrl(`policypath`), alertClosed with NO,
//    closes, "yes" into the accepted record; no version is written.
//  - Cancel (twoButtons only): alertClosed with NO, closes; nothing is recorded.
//  - The link line: the mobile web site's root in the system browser; the pop-up stays.
// Layout: CustomAlertPopUpForPrivacyPolicy.qml.
class CustomAlertPopUpForPrivacyPolicy : public LinkAlertPopUp {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString okayButtonLabel READ okayButtonLabel WRITE setOkayButtonLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString cancelButtonLabel READ cancelButtonLabel WRITE setCancelButtonLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool twoButtons READ twoButtons NOTIFY currentStateChanged)
    Q_PROPERTY(QString privacypolicymsg READ privacypolicymsg WRITE setPrivacypolicymsg NOTIFY consentChanged)
    Q_PROPERTY(QString policypath READ policypath WRITE setPolicypath NOTIFY consentChanged)
    Q_PROPERTY(QString acceptLabel READ acceptLabel CONSTANT)
    Q_PROPERTY(QString warningIconSource READ warningIconSource CONSTANT)
public:
    static inline const QString ONE_BUTTON = QStringLiteral("oneButton");
    static inline const QString TWO_BUTTONS = QStringLiteral("twoButtons");
    static inline const QString ACCEPT_LABEL = QStringLiteral("I have read and accept the Privacy Policy");

    explicit CustomAlertPopUpForPrivacyPolicy(QQuickItem* parent = nullptr);

    static CustomAlertPopUpForPrivacyPolicy* create(QObject* context);

    // The accepted record, opened once for the whole run (the home menu reads it through this
    // handle too); the version record is opened anew at each use.
    static ConsentRecord& privacyPolicyAccepted();
    static ConsentRecord versionRecord() { return ConsentRecord(ConsentRecord::VERSION); }

    QString okayButtonLabel() const { return m_okayLabel; }
    void setOkayButtonLabel(const QString& label);
    QString cancelButtonLabel() const { return m_cancelLabel; }
    // Switches to two buttons, then sets the label.
    void setCancelButtonLabel(const QString& label);
    QString currentState() const { return m_state; }
    bool twoButtons() const { return m_state == TWO_BUTTONS; }
    ViewNavigator* navigator() const { return m_navigator; }
    void setNavigator(ViewNavigator* navigator) { m_navigator = navigator; }
    QString privacypolicymsg() const { return m_consentText; }
    void setPrivacypolicymsg(const QString& text);
    QString policypath() const { return m_policyPath; }
    void setPolicypath(const QString& path);
    // The version acceptance records; nothing while unset.
    std::optional<QString> version() const { return m_version; }
    void setVersion(const std::optional<QString>& version) { m_version = version; }
    QString acceptLabel() const { return ACCEPT_LABEL; }
    static QString warningIconSource();
    // The policy page: the mobile web site's root followed directly by `path`; the root alone
    // when the two together would leave the site (another host, port or scheme, or user
    // information, as a path starting with "@" or ".host" would make).
    static QString policyPageUrl(const QString& path);

    Q_INVOKABLE void continue_clickHandler();
    Q_INVOKABLE void acceptPolicy();
    Q_INVOKABLE void redirectToSite();
    Q_INVOKABLE void cancel_clickHandler();

signals:
    void labelsChanged();
    void currentStateChanged();
    void consentChanged();

private:
    void accept(int option, bool recordVersion);

    QString m_okayLabel = QStringLiteral("OK");
    QString m_cancelLabel = QStringLiteral("Cancel");
    QString m_state = ONE_BUTTON;
    QPointer<ViewNavigator> m_navigator;
    QString m_consentText;
    QString m_policyPath;
    std::optional<QString> m_version;
};
