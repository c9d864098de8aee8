/*
 * Holds one position in the airline table and derives the selected code and name from it at each
 * read. The wheel and a preselected code both go through setSelectedIndex, which accepts only
 * positions inside the table. The two button handlers wrap the outcome in an event and emit it
 * inside ErrorGuard::run.
 */
#include "components/AirlineSelector.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/Airlines.h"

AirlineSelector::AirlineSelector(QQuickItem* parent) : QQuickItem(parent) {}

QVariantList AirlineSelector::airlines() const { return Airlines::allAirlinesList(); }

void AirlineSelector::setSelectedIndex(int index)
{
    // An unchanged index emits nothing, so a wheel reporting back the row just set on it causes no
    // second signal.
    if (index < 0 || index >= Airlines::allAirlines().size() || index == m_index)
        return;
    m_index = index;
    emit selectedIndexChanged();
}

// Needs a table of at least one row, since m_index is 0 from the start.
QString AirlineSelector::selectedAirlineCode() const { return Airlines::allAirlines().at(m_index).code; }

void AirlineSelector::setSelectedAirlineCode(const QString& code)
{
    const int index = Airlines::indexOfCode(code);
    if (index >= 0)
        setSelectedIndex(index);
}

QString AirlineSelector::selectedAirline() const { return Airlines::allAirlines().at(m_index).name; }

qreal AirlineSelector::barHeight() const { return DPIUtil::getDPIValue({44, 66, 88}); }
qreal AirlineSelector::rowHeight() const { return DPIUtil::getDPIValue({32, 48, 64}); }
qreal AirlineSelector::fontSize() const { return DPIUtil::getDPIValue({16, 24, 32}); }

void AirlineSelector::wheelMoved(int index) { setSelectedIndex(index); }

void AirlineSelector::doneHandler()
{
    const Airline& row = Airlines::allAirlines().at(m_index);
    const AirlineSelectorEvent event(AirlineSelectorEvent::DONE, row.name, row.code);
    ErrorGuard::run([&] { emit done(event); });
}

void AirlineSelector::cancelHandler()
{
    const AirlineSelectorEvent event(AirlineSelectorEvent::CANCEL);
    ErrorGuard::run([&] { emit cancel(event); });
}
