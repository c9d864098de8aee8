#pragma once

#include "core/components/CustomTextInput.h"
#include "views/FormScreen.h"

#include <QPointer>
#include <QVariantMap>


// Profile editing, pushed by My Profile with {profile: the profile copy}. At every activation
// the set fields go into the inputs and a true sendEmails ticks the box. Whenever the screen
// is left (its button, the back key, another tab) the inputs that hold text replace their
// fields (an empty input keeps the field: nothing can be cleared here), sendEmails takes the
// box's state, and the whole record is saved; fields it does not show (velmora) are kept.
// The two icons open the brand's pages in the system browser.
//
// The layout hands its four inputs to the class (firstnameInput, lastnameInput, emailInput,
// phoneInput) and binds the box to `sendEmails`.
class EditMyProfileView : public FormScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CustomTextInput* firstnameInput READ firstnameInput WRITE setFirstnameInput NOTIFY inputsChanged)
    Q_PROPERTY(CustomTextInput* lastnameInput READ lastnameInput WRITE setLastnameInput NOTIFY inputsChanged)
    Q_PROPERTY(CustomTextInput* emailInput READ emailInput WRITE setEmailInput NOTIFY inputsChanged)
    Q_PROPERTY(CustomTextInput* phoneInput READ phoneInput WRITE setPhoneInput NOTIFY inputsChanged)
    Q_PROPERTY(bool sendEmails READ sendEmails NOTIFY sendEmailsChanged)
    Q_PROPERTY(QString titleBackground READ titleBackground CONSTANT)
    Q_PROPERTY(QString twitterIcon READ twitterIcon CONSTANT)
    Q_PROPERTY(QString facebookIcon READ facebookIcon CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("My Profile");

    explicit EditMyProfileView(QQuickItem* parent = nullptr);

    CustomTextInput* firstnameInput() const { return m_inputs[0]; }
    void setFirstnameInput(CustomTextInput* input) { setInput(0, input); }
    CustomTextInput* lastnameInput() const { return m_inputs[1]; }
    void setLastnameInput(CustomTextInput* input) { setInput(1, input); }
    CustomTextInput* emailInput() const { return m_inputs[2]; }
    void setEmailInput(CustomTextInput* input) { setInput(2, input); }
    CustomTextInput* phoneInput() const { return m_inputs[3]; }
    void setPhoneInput(CustomTextInput* input) { setInput(3, input); }
    bool sendEmails() const { return m_sendEmails; }
    QString titleBackground() const { return titleBackgroundSource(); }
    QString twitterIcon() const;
    QString facebookIcon() const;

    // The record being edited.
    QVariantMap record() const { return m_record; }

    // Fills the inputs and the box from the record.
    void updateUI();
    // Writes the inputs and the box into the record.
    void updateUserData();

    // The button: leaves the screen (the save follows from the deactivation).
    Q_INVOKABLE void updateProfile();
    // The box and the label beside it flip the choice.
    Q_INVOKABLE void specialsCheckboxClickHandler();
    Q_INVOKABLE void twitterHandler();
    Q_INVOKABLE void facebookHandler();

signals:
    void inputsChanged();
    void sendEmailsChanged();

protected:
    void onActivate() override;
    void onDeactivate() override;

private:
    void setInput(int index, CustomTextInput* input);
    void setSendEmails(bool on);

    QPointer<CustomTextInput> m_inputs[4];
    QVariantMap m_record;
    bool m_sendEmails = false;
};
