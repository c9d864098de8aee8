#pragma once

#include "components/LinkAlertPopUp.h"

// The one alert of the app: modal, centred over the whole window, with a title, a text, an
// optional link line that opens the brand's mobile web site, and one button (OK) or two
// (Cancel and OK). A button tap raises alertClosed with an AlertEvent whose selectedOption is
// AlertEvent::OK (0) or AlertEvent::NO (1); every handler runs while the alert is still open,
// then it closes and is discarded. Its layout is src/qml/CustomAlertPopUp.qml.
//
// From C++ (a screen, a presenter's owner, the application object):
//     auto* alert = CustomAlertPopUp::create(this);
//     alert->setTitle(QStringLiteral("Error"));
//     alert->setContent(model->errorMessage());
//     connect(alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent* e) {
//         if (e->selectedOption() == AlertEvent::OK) goBack();
//     });
//     alert->open(this);
// or, when nothing listens: CustomAlertPopUp::show(this, "Error", text).
// A question: setOkayButtonLabel("Yes"); setCancelButtonLabel("No") (setting the cancel label,
// even to "Cancel", switches to two buttons), or setCurrentState("twoButtons").
class CustomAlertPopUp : public LinkAlertPopUp {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString okayButtonLabel READ okayButtonLabel WRITE setOkayButtonLabel NOTIFY labelsChanged)
    Q_PROPERTY(QString cancelButtonLabel READ cancelButtonLabel WRITE setCancelButtonLabel NOTIFY labelsChanged)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight WRITE setMaximumHeight NOTIFY maximumHeightChanged)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
    // The cancelling button shows in "twoButtons".
    Q_PROPERTY(bool twoButtons READ twoButtons NOTIFY currentStateChanged)
public:
    static inline const QString ONE_BUTTON = QStringLiteral("oneButton");
    static inline const QString TWO_BUTTONS = QStringLiteral("twoButtons");
    static inline const QString EXCEPTION_TITLE = QStringLiteral("Exception occurred");

    explicit CustomAlertPopUp(QQuickItem* parent = nullptr);

    // A new alert from its layout, with the QML engine of `context` (any object made by QML:
    // a screen, the application's root item). Null when there is no engine.
    static CustomAlertPopUp* create(QObject* context);
    // create, set title and text, open over `owner`.
    static CustomAlertPopUp* show(QQuickItem* owner, const QString& title, const QString& content);

    // Shows every error that reaches the UncaughtErrorReporter in an alert titled
    // "Exception occurred" over `application`, at most 0.9 times its height. Attached once
    // per application item; nobody listens to these alerts' closing.
    static void attachUncaughtErrorAlert(QQuickItem* application);

    QString okayButtonLabel() const { return m_okayLabel; }
    void setOkayButtonLabel(const QString& label);
    QString cancelButtonLabel() const { return m_cancelLabel; }
    // Switches to two buttons first, then sets the label.
    void setCancelButtonLabel(const QString& label);
    // The most the alert may take of the window's height (0: no limit but the window);
    // a longer text scrolls.
    qreal maximumHeight() const { return m_maximumHeight; }
    void setMaximumHeight(qreal height);
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    bool twoButtons() const { return m_state == TWO_BUTTONS; }

    // The confirming button: alertClosed with OK, then the alert closes.
    Q_INVOKABLE void continue_clickHandler();
    // The cancelling button: alertClosed with NO, then the alert closes.
    Q_INVOKABLE void cancel_clickHandler();

signals:
    void labelsChanged();
    void maximumHeightChanged();
    void currentStateChanged();

private:
    QString m_okayLabel = QStringLiteral("OK");
    QString m_cancelLabel = QStringLiteral("Cancel");
    qreal m_maximumHeight = 0;
    QString m_state = ONE_BUTTON;
};
