/*
 * Checks a typed confirmation number against the stored rows and hands a new one, with the last
 * name, to the add presenter. onActivate makes both presenters; while there is no add presenter,
 * the getters fall back to "default" and an empty text. State changes of the add presenter return
 * through one handler, which settles the error text before it announces the state.
 * m_refusedAsDuplicate tells that handler which text applies, so it must be set before the state
 * changes.
 */
#include "views/AddExistingReservationView.h"

#include "core/app/SoftKeyboard.h"
#include "platform/foundation/DPIUtil.h"
#include "utils/AppTrackingUtils.h"

AddExistingReservationView::AddExistingReservationView(QQuickItem* parent) : QuorvelView(parent) {}

qreal AddExistingReservationView::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

void AddExistingReservationView::setConfirmationNumber(CustomTextInput* field)
{
    if (m_confirmationNumber == field)
        return;
    m_confirmationNumber = field;
    connectField(field);
    // Enter is wired for this field alone. The focus handlers from connectField serve both fields,
    // so leaving the last name also turns the number upper case.
    if (field)
        connect(field, &CustomTextInput::enter, this, &AddExistingReservationView::upperCaseConfirmationNumber);
    emit fieldsChanged();
}

void AddExistingReservationView::setLastName(CustomTextInput* field)
{
    if (m_lastName == field)
        return;
    m_lastName = field;
    connectField(field);
    emit fieldsChanged();
}

AddExistingReservationView::~AddExistingReservationView()
{
    // A field destroyed earlier reads as null here and is skipped. QObject's own destructor would
    // cut the connections only after this class's members are gone.
    for (CustomTextInput* field : {m_confirmationNumber.data(), m_lastName.data()})
        if (field)
            disconnect(field, nullptr, this, nullptr);
}

void AddExistingReservationView::connectField(CustomTextInput* field)
{
    if (!field)
        return;
    connect(field, &CustomTextInput::focusIn, this, [] { SoftKeyboard::setResizeEnabled(false); });
    connect(field, &CustomTextInput::focusOut, this, [this] {
        SoftKeyboard::setResizeEnabled(true);
        upperCaseConfirmationNumber();
    });
}

void AddExistingReservationView::upperCaseConfirmationNumber()
{
    if (!m_confirmationNumber)
        return;
    const QString text = m_confirmationNumber->text();
    const QString upper = text.toUpper();
    // Text that is already upper case is not set again: "ab12" becomes "AB12", while "1234" is
    // left alone.
    if (upper != text)
        m_confirmationNumber->setText(upper);
}

QString AddExistingReservationView::currentState() const
{
    AddExistingReservationViewPresentor* p = model();
    return p && !p->state().isEmpty() ? p->state() : BaseViewPresentor::DEFAULT;
}

QString AddExistingReservationView::readyMessage() const
{
    AddExistingReservationViewPresentor* p = model();
    return p ? p->readyMessage() : QString();
}

void AddExistingReservationView::setErrorText(const QString& text)
{
    if (m_errorText == text)
        return;
    m_errorText = text;
    emit messagesChanged();
}

void AddExistingReservationView::onActivate()
{
    auto* p = new AddExistingReservationViewPresentor(this);
    setPresenter(p);
    connect(p, &BaseViewPresentor::stateChanged, this, [this, p] {
        // A failed request shows the presenter's text; the duplicate check sets its own.
        if (p->state() == BaseViewPresentor::ERROR)
            setErrorText(m_refusedAsDuplicate ? ALREADY_ADDED_MESSAGE : p->errorMessage());
        emit currentStateChanged();
    });
    connect(p, &AddExistingReservationViewPresentor::readyMessageChanged, this, &AddExistingReservationView::messagesChanged);
    p->setState(BaseViewPresentor::DEFAULT);
    // The previous activation's presenter goes at once; on the first activation the pointer is
    // null and delete does nothing.
    delete m_stored;
    m_stored = new MyReservationsPresentor(this);
    m_stored->loadAllReservations();
    // The flag and the text belong to the view and outlive an activation, so an earlier visit's
    // refusal is cleared here.
    m_refusedAsDuplicate = false;
    setErrorText(QString());
    emit currentStateChanged();
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);
}

void AddExistingReservationView::onGoClicked()
{
    AddExistingReservationViewPresentor* p = model();
    // A fetch in flight takes no second tap: it would store the reservation twice.
    if (!p || p->state() == BaseViewPresentor::LOADING)
        return;
    // Converted again because the tap can come before Enter or a loss of focus has changed the
    // field. The name goes out as typed.
    const QString number = m_confirmationNumber ? m_confirmationNumber->text().toUpper() : QString();
    const QString name = m_lastName ? m_lastName->text() : QString();
    // Recorded before the duplicate check, so a refused number counts as an event too.
    AppTrackingUtils::trackEvent(this, QStringLiteral("Add Reservation"), number, QString(), 0);
    if (m_stored && m_stored->reservations()) {
        for (const StoredReservationItem* item : m_stored->reservations()->items()) {
            if (item && item->xml().attribute(QStringLiteral("ConfirmationNumber")) == number) {
                // Set before setState, since the stateChanged handler reads it to choose between
                // the duplicate text and the presenter's.
                m_refusedAsDuplicate = true;
                p->setState(BaseViewPresentor::ERROR);
                return;
            }
        }
    }
    // Cleared before the request, so that if it fails the presenter's own message is shown.
    m_refusedAsDuplicate = false;
    p->addExistingReservation(number, name);
}

void AddExistingReservationView::readyHandler() { goBack(); }

void AddExistingReservationView::tryAgain()
{
    if (AddExistingReservationViewPresentor* p = model()) {
        m_refusedAsDuplicate = false;
        p->setState(BaseViewPresentor::DEFAULT);
    }
}
