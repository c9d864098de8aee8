#pragma once

#include "core/components/CustomTextInput.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "viewpresentors/MyReservationsPresentor.h"
#include "views/QuorvelView.h"

#include <QPointer>

// Adds to the device a reservation made elsewhere: the customer enters its confirmation
// number and the driver's last name; a number that is stored already is refused with
// "The reservation is already added!", any other is fetched ("get") and stored by the add
// presenter. Each activation makes a new add presenter (shown in state "default") and a
// new stored-reservation presenter that loads the stored rows for the duplicate check (its
// query also rebuilds the list beneath), and records the page view "Add Reservation".
//
// States follow the add presenter: "default" the form; "loading" a busy indicator; "ready"
// the ready message with a button back to the list; "error" the failure's text with a
// button back to the form. The confirmation number turns upper case when a field loses the
// focus and on Enter in its field; while a field has the focus the application does not
// resize for the soft keyboard.
class AddExistingReservationView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(CustomTextInput* confirmationNumber READ confirmationNumber WRITE setConfirmationNumber NOTIFY
                   fieldsChanged)
    Q_PROPERTY(CustomTextInput* lastName READ lastName WRITE setLastName NOTIFY fieldsChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString readyMessage READ readyMessage NOTIFY messagesChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY messagesChanged)
public:
    // The fields lose their focus while the screen is taken apart: their handlers must not run then.
    ~AddExistingReservationView() override;
    static inline const QString TITLE = QStringLiteral("Add Reservation");
    static inline const QString PAGE_VIEW = QStringLiteral("Add Reservation");
    static inline const QString ALREADY_ADDED_MESSAGE = QStringLiteral("The reservation is already added!");

    explicit AddExistingReservationView(QQuickItem* parent = nullptr);

    QString title() const { return TITLE; }
    static qreal unit();
    CustomTextInput* confirmationNumber() const { return m_confirmationNumber; }
    void setConfirmationNumber(CustomTextInput* field);
    CustomTextInput* lastName() const { return m_lastName; }
    void setLastName(CustomTextInput* field);

    QString currentState() const;
    QString readyMessage() const;
    // The error state's label: the duplicate text or the add presenter's message.
    QString errorMessage() const { return m_errorText; }

    AddExistingReservationViewPresentor* model() const { return presenterAs<AddExistingReservationViewPresentor>(); }
    MyReservationsPresentor* storedReservations() const { return m_stored; }

    // The send button: the event, the duplicate check, then the request.
    Q_INVOKABLE void onGoClicked();
    // The ready state's button: back to the list.
    Q_INVOKABLE void readyHandler();
    // The error state's button: the form again, the fields as they were.
    Q_INVOKABLE void tryAgain();

signals:
    void fieldsChanged();
    void currentStateChanged();
    void messagesChanged();

protected:
    void onActivate() override;

private:
    void connectField(CustomTextInput* field);
    void upperCaseConfirmationNumber();
    void setErrorText(const QString& text);

    QPointer<CustomTextInput> m_confirmationNumber;
    QPointer<CustomTextInput> m_lastName;
    QPointer<MyReservationsPresentor> m_stored;
    QString m_errorText;
    bool m_refusedAsDuplicate = false;
};
