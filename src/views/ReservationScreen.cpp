#include "views/ReservationScreen.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/ChargeBreakdowns.h"

#include <QPointer>
#include <QQuickWindow>

ReservationScreen::ReservationScreen(QQuickItem* parent) : QuorvelView(parent) {}

qreal ReservationScreen::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

QString ReservationScreen::iconRight() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("IconRight")); }

QString ReservationScreen::iconDown() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("IconDown")); }

void ReservationScreen::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

void ReservationScreen::runToggle(const std::function<void()>& change)
{
    raiseBubbling(DISABLE_SELECTION);
    if (change)
        change();
    // The callback runs later, when the view may already be destroyed; the guarded pointer then
    // turns it into a no-op.
    QPointer<ReservationScreen> self(this);
    auto enable = [self] {
        if (self)
            self->raiseBubbling(ENABLE_SELECTION);
    };
    QQuickWindow* w = window();
    // A hidden window may never swap a frame, which would leave selection disabled, so that case
    // goes through ErrorGuard::later instead.
    if (w && w->isVisible()) {
        // Single shot, since otherwise every later frame would enable selection again.
        connect(w, &QQuickWindow::frameSwapped, this, ErrorGuard::wrap(enable), Qt::SingleShotConnection);
        // Requests a frame even if the change altered nothing visible; without one, frameSwapped
        // might not come.
        w->update();
    } else {
        ErrorGuard::later(this, enable);
    }
}

void ReservationScreen::setBreakdown(ChargeBreakdown* breakdown)
{
    m_breakdown = breakdown;
    connect(breakdown, &ChargeBreakdown::isDisplayTaxChanged, this, &ReservationScreen::flagsChanged);
    connect(breakdown, &ChargeBreakdown::isDisplayFeesandSurChargesChanged, this, &ReservationScreen::flagsChanged);
    connect(breakdown, &ChargeBreakdown::isDisplayCarOptionsChanged, this, &ReservationScreen::flagsChanged);
}

// The three flags read false until setBreakdown has been called.
bool ReservationScreen::isDisplayCarOptions() const { return m_breakdown && m_breakdown->isDisplayCarOptions(); }
bool ReservationScreen::isDisplayTax() const { return m_breakdown && m_breakdown->isDisplayTax(); }
bool ReservationScreen::isDisplayFeesandSurCharges() const { return m_breakdown && m_breakdown->isDisplayFeesandSurCharges(); }

// All lists are replaced before the single signal, so its listeners don't see new rows beside old
// totals.
void ReservationScreen::setSections(const Sections& sections)
{
    m_mileageRows = toVariantList(sections.mileage);
    m_taxRows = toVariantList(sections.taxes);
    m_feeRows = toVariantList(sections.fees);
    m_mandatoryTotalRows = toVariantList(sections.mandatoryTotal);
    m_optionRows = toVariantList(sections.options);
    m_optionalTotalRows = toVariantList(sections.optionalTotal);
    m_approxTotalRows = toVariantList(sections.approxTotal);
    emit rowsChanged();
}
