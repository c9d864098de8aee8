/*
 * Keeps a presenter's state text, the mark of an error already reported, and one remembered state.
 */
#include "viewpresentors/BaseViewPresentor.h"

BaseViewPresentor::BaseViewPresentor(QObject* parent) : QObject(parent) {}

void BaseViewPresentor::setState(const QString& state)
{
    // "" after no state at all counts as a change.
    if (m_state == state && m_state.isNull() == state.isNull())
        return;
    if (state != ERROR)
        m_errorReported = false;
    m_state = state;
    emit stateChanged();
}

void BaseViewPresentor::failReported()
{
    // Set before the announcement, so stateChanged handlers already see the mark.
    m_errorReported = true;
    setState(ERROR);
}

void BaseViewPresentor::storeState() { _oldState = m_state; }

void BaseViewPresentor::restoreState()
{
    if (!_oldState || _oldState->isEmpty())
        return;
    const QString remembered = *_oldState;
    // Forgotten first, so a storeState call made while the change is announced survives.
    _oldState.reset();
    setState(remembered);
}
