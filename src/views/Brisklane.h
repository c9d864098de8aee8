#pragma once

#include "core/components/CustomTextInput.h"
#include "core/components/DateSelector.h"
#include "views/FormScreen.h"

#include <QDateTime>
#include <QPointer>

class DateTimeSelectorEvent;

// The first express check-in form: name, e-mail, phone and a date chosen in the date
// selector that the state "selectdate" shows. Nothing typed is stored, sent or handed on;
// the button opens BrisklaneAddressDetails with an empty data object. No control of the app
// opens this form.
//
// The layout hands the date input (brdInput) and the selector (dateSelector) to the class.
class Brisklane : public FormScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(CustomTextInput* brdInput READ brdInput WRITE setBrdInput NOTIFY controlsChanged)
    Q_PROPERTY(DateSelector* dateSelector READ dateSelector WRITE setDateSelector NOTIFY controlsChanged)
    Q_PROPERTY(QString titleBackground READ titleBackground CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("Brisklane");
    static inline const QString STATE_DEFAULT = QStringLiteral("default");
    static inline const QString STATE_SELECT_DATE = QStringLiteral("selectdate");
    static inline const QString DATE_PATTERN = QStringLiteral("MM/dd/yyyy");
    static inline const QString ADDRESS_VIEW = QStringLiteral("BrisklaneAddressDetails");

    explicit Brisklane(QQuickItem* parent = nullptr);

    QString currentState() const { return m_state; }
    CustomTextInput* brdInput() const { return m_brd; }
    void setBrdInput(CustomTextInput* input);
    DateSelector* dateSelector() const { return m_selector; }
    void setDateSelector(DateSelector* selector);
    QString titleBackground() const { return titleBackgroundSource(); }
    // The date last chosen; invalid until one is chosen.
    QDateTime selectedDate() const { return m_selectedDate; }

    // A tap on the date input.
    Q_INVOKABLE void selectDate();
    // The button: the second form.
    Q_INVOKABLE void next();

signals:
    void currentStateChanged();
    void controlsChanged();

private:
    void setCurrentState(const QString& state);
    void onDone(const DateTimeSelectorEvent& event);

    QPointer<CustomTextInput> m_brd;
    QPointer<DateSelector> m_selector;
    QDateTime m_selectedDate;
    QString m_state = STATE_DEFAULT;
};

// The second express check-in form: the address. Its button does nothing.
class BrisklaneAddressDetails : public FormScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString titleBackground READ titleBackground CONSTANT)
public:
    explicit BrisklaneAddressDetails(QQuickItem* parent = nullptr);

    QString titleBackground() const { return titleBackgroundSource(); }

    // The form's final action, which has no effect.
    Q_INVOKABLE void submit() {}
};
