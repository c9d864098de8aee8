#pragma once

#include "events/AlertEvent.h"

#include <QQuickItem>
#include <QString>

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
class CustomAlertPopUp : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY textsChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY textsChanged)
    Q_PROPERTY(QString msg READ msg WRITE setMsg NOTIFY textsChanged)
    Q_PROPERTY(QString okayButtonLabel READ okayButtonLabel WRITE setOkayButtonLabel NOTIFY textsChanged)
    Q_PROPERTY(QString cancelButtonLabel READ cancelButtonLabel WRITE setCancelButtonLabel NOTIFY textsChanged)
    Q_PROPERTY(qreal fontNumber READ fontNumber WRITE setFontNumber NOTIFY lookChanged)
    Q_PROPERTY(qreal textHeigth READ textHeigth WRITE setTextHeigth NOTIFY lookChanged)
    Q_PROPERTY(qreal appliedTextHeight READ appliedTextHeight NOTIFY lookChanged)
    Q_PROPERTY(qreal maximumHeight READ maximumHeight WRITE setMaximumHeight NOTIFY lookChanged)
    Q_PROPERTY(QString currentState READ currentState WRITE setCurrentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString msgStyleName READ msgStyleName NOTIFY msgStyleNameChanged)
    // What the layout shows: the title, text and link line when they are not empty, the
    // cancelling button in "twoButtons", the link line highlighted while a pointer is over it.
    Q_PROPERTY(bool showsTitle READ showsTitle NOTIFY textsChanged)
    Q_PROPERTY(bool showsContent READ showsContent NOTIFY textsChanged)
    Q_PROPERTY(bool showsMsg READ showsMsg NOTIFY textsChanged)
    Q_PROPERTY(bool twoButtons READ twoButtons NOTIFY currentStateChanged)
    Q_PROPERTY(bool linkHighlighted READ linkHighlighted NOTIFY msgStyleNameChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged)
public:
    static inline const QString ONE_BUTTON = QStringLiteral("oneButton");
    static inline const QString TWO_BUTTONS = QStringLiteral("twoButtons");
    static inline const QString LINK_MOUSE_OVER = QStringLiteral("linkMouseOver");
    static inline const QString LINK_MOUSE_OUT = QStringLiteral("linkMouseOut");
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

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString content() const { return m_content; }
    void setContent(const QString& content);
    QString msg() const { return m_msg; }
    void setMsg(const QString& msg);
    QString okayButtonLabel() const { return m_okayLabel; }
    void setOkayButtonLabel(const QString& label);
    QString cancelButtonLabel() const { return m_cancelLabel; }
    // Switches to two buttons first, then sets the label.
    void setCancelButtonLabel(const QString& label);
    qreal fontNumber() const { return m_fontNumber; }
    void setFontNumber(qreal size);
    qreal textHeigth() const { return m_textHeigth; }
    // When above 0, the content label's fixed height; applied once, when the alert opens.
    void setTextHeigth(qreal height);
    // The fixed content height in force (0: the natural height).
    qreal appliedTextHeight() const { return m_appliedTextHeight; }
    // The most the alert may take of the window's height (0: no limit but the window);
    // a longer text scrolls.
    qreal maximumHeight() const { return m_maximumHeight; }
    void setMaximumHeight(qreal height);
    QString currentState() const { return m_state; }
    void setCurrentState(const QString& state);
    // "linkMouseOver" while a pointer is over the link line, else "linkMouseOut".
    QString msgStyleName() const { return m_msgStyle; }
    bool showsTitle() const { return !m_title.isEmpty(); }
    bool showsContent() const { return !m_content.isEmpty(); }
    bool showsMsg() const { return !m_msg.isEmpty(); }
    bool twoButtons() const { return m_state == TWO_BUTTONS; }
    bool linkHighlighted() const { return m_msgStyle == LINK_MOUSE_OVER; }
    bool isOpen() const { return m_open; }

    // Opens the alert modally over the window of `owner` and centres it.
    Q_INVOKABLE bool open(QQuickItem* owner);

    // The confirming button: alertClosed with OK, then the alert closes.
    Q_INVOKABLE void continue_clickHandler();
    // The cancelling button: alertClosed with NO, then the alert closes.
    Q_INVOKABLE void cancel_clickHandler();
    // The link line: opens the mobile web site; the alert stays open.
    Q_INVOKABLE void msgClickHandler();
    Q_INVOKABLE void setLinkHovered(bool over);

signals:
    void alertClosed(AlertEvent* event);
    void textsChanged();
    void lookChanged();
    void currentStateChanged();
    void msgStyleNameChanged();
    void isOpenChanged();

private:
    void closeWith(int option);

    QString m_title;
    QString m_content;
    QString m_msg;
    QString m_okayLabel = QStringLiteral("OK");
    QString m_cancelLabel = QStringLiteral("Cancel");
    qreal m_fontNumber = 23;
    qreal m_textHeigth = 0;
    qreal m_appliedTextHeight = 0;
    qreal m_maximumHeight = 0;
    QString m_state = ONE_BUTTON;
    QString m_msgStyle = LINK_MOUSE_OUT;
    bool m_open = false;
    bool m_closing = false;
};
