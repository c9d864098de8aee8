#pragma once

#include "platform/analytics/PageViewTracker.h"
#include "views/FormScreen.h"

#include <QPointer>
#include <QVariantMap>


// My Profile, the first screen of the My Profile tab: the stored profile's name, e-mail
// address, phone and loyalty number, and a note while e-mail specials are not wanted. At every
// activation it records the page view "My Profile" and shows a fresh copy of the profile, so
// what the edit screen saved shows at once. The edit button opens EditMyProfileView with
// {profile: that copy}; the two icons open the brand's pages in CustomWebView. Its goBack
// does nothing.
class MyProfileView : public FormScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fullname READ fullname NOTIFY labelsChanged)
    Q_PROPERTY(QString email READ email NOTIFY labelsChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY labelsChanged)
    Q_PROPERTY(QString velmora READ velmora NOTIFY labelsChanged)
    Q_PROPERTY(bool noteVisible READ noteVisible NOTIFY labelsChanged)
    Q_PROPERTY(QString titleBackground READ titleBackground CONSTANT)
    Q_PROPERTY(QString twitterIcon READ twitterIcon CONSTANT)
    Q_PROPERTY(QString facebookIcon READ facebookIcon CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("My Profile");
    static inline const QString PAGE_VIEW = QStringLiteral("My Profile");
    static inline const QString VELMORA_PREFIX = QStringLiteral("Velmora: ");
    static inline const QString WEB_VIEW = QStringLiteral("CustomWebView");
    static inline const QString URL_TO_OPEN = QStringLiteral("urlToOpen");
    static inline const QString EDIT_VIEW = QStringLiteral("EditMyProfileView");
    static inline const QString PROFILE = QStringLiteral("profile");
    // What the labels show before their field is set.
    static inline const QString NO_NAME = QStringLiteral("Your name");
    static inline const QString NO_EMAIL = QStringLiteral("No e-mail address yet");
    static inline const QString NO_PHONE = QStringLiteral("No phone number yet");
    static inline const QString NO_VELMORA = QStringLiteral("Velmora: not entered");

    explicit MyProfileView(QQuickItem* parent = nullptr);

    QString fullname() const { return m_fullname; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    QString velmora() const { return m_velmora; }
    bool noteVisible() const { return m_noteVisible; }
    QString titleBackground() const { return titleBackgroundSource(); }
    static QString twitterIcon();
    static QString facebookIcon();

    // The copy loaded at the last activation.
    QVariantMap profile() const { return m_profile; }
    // The tracker of the last page view.
    PageViewTracker* tracker() const { return m_tracker; }

    // True when the field is present and not empty.
    static bool isSet(const QVariantMap& profile, const QString& field);

    // Fills the labels from the loaded copy; a label whose field is not set keeps its text.
    void updateUsersData();

    Q_INVOKABLE void editProfile();
    Q_INVOKABLE void twitterHandler();
    Q_INVOKABLE void facebookHandler();
    Q_INVOKABLE void goBack() override {}

signals:
    void labelsChanged();

protected:
    void onActivate() override;

private:
    void openPage(const QString& url);

    QVariantMap m_profile;
    QPointer<PageViewTracker> m_tracker;
    QString m_fullname = NO_NAME;
    QString m_email = NO_EMAIL;
    QString m_phone = NO_PHONE;
    QString m_velmora = NO_VELMORA;
    bool m_noteVisible = true;
};
