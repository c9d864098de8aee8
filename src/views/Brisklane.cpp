/*
 * Switches a form between its fields and a date selector: selectDate opens the selector, and its
 * done or cancel signal returns to "default". Only done changes m_selectedDate and the input's
 * text, so a cancel keeps the earlier choice.
 */
#include "views/Brisklane.h"

#include "core/app/NavigationData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/DateSelector.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/IcuDateFormat.h"

Brisklane::Brisklane(QQuickItem* parent) : FormScreen(Brisklane::TITLE, parent) {}

void Brisklane::setBrdInput(CustomTextInput* input)
{
    if (m_brd == input)
        return;
    m_brd = input;
    emit controlsChanged();
}

void Brisklane::setDateSelector(DateSelector* selector)
{
    if (m_selector == selector)
        return;
    // The replaced selector is cut off first, or its signals would still change this form's date
    // and state.
    if (m_selector)
        disconnect(m_selector, nullptr, this, nullptr);
    m_selector = selector;
    if (selector) {
        connect(selector, &DatePanel::done, this, [this](const DateTimeSelectorEvent& e) { onDone(e); });
        connect(selector, &DatePanel::cancel, this,
                [this](const DateTimeSelectorEvent&) { ErrorGuard::run([&] { setCurrentState(STATE_DEFAULT); }); });
    }
    emit controlsChanged();
}

void Brisklane::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

void Brisklane::selectDate()
{
    // Reopening starts from the last choice; before the first one the date is invalid and the
    // selector is left as it is.
    if (m_selector && m_selector->dateControl() && m_selectedDate.isValid())
        m_selector->dateControl()->setSelectedDate(m_selectedDate);
    setCurrentState(STATE_SELECT_DATE);
}

void Brisklane::onDone(const DateTimeSelectorEvent& event)
{
    ErrorGuard::run([&] {
        setCurrentState(STATE_DEFAULT);
        m_selectedDate = event.selectedDate();
        // The month comes first, padded to two digits: 5 March 2024 reads 03/05/2024.
        if (m_brd)
            m_brd->setText(IcuDateFormat::format(m_selectedDate, DATE_PATTERN));
    });
}

void Brisklane::next() { navigator()->pushView(ADDRESS_VIEW, new NavigationData(this)); }

BrisklaneAddressDetails::BrisklaneAddressDetails(QQuickItem* parent) : FormScreen(Brisklane::TITLE, parent) {}
