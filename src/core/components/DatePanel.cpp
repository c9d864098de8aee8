/*
 * Fits a date spinner to the panel's width once and turns the two buttons into events that carry
 * the result. Setting the spinner, entering a window, becoming visible and changing width all lead
 * to the same check, since these may happen in any order.
 */
#include "core/components/DatePanel.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"

DatePanel::DatePanel(QQuickItem* parent) : QQuickItem(parent) {}

void DatePanel::setDateControl(DateSpinner* spinner)
{
    if (m_spinner == spinner)
        return;
    m_spinner = spinner;
    emit dateControlChanged();
    checkFirstShowing();
}

qreal DatePanel::barHeight() const { return DPIUtil::getDPIValue({44, 66, 88}); }
qreal DatePanel::barPadding() const { return DPIUtil::getDPIValue({7, 10.5, 14}); }

void DatePanel::doneHandler()
{
    // Without a spinner the event carries an invalid date.
    const DateTimeSelectorEvent event(DateTimeSelectorEvent::DONE, m_spinner ? m_spinner->selectedDate() : QDateTime());
    ErrorGuard::run([&] { emit done(event); });
}

void DatePanel::cancelHandler()
{
    const DateTimeSelectorEvent event(DateTimeSelectorEvent::CANCEL);
    ErrorGuard::run([&] { emit cancel(event); });
}

void DatePanel::onCreationCompleteHandler()
{
    const qreal own = m_spinner->implicitWidth();
    // A 370-wide panel and a 200-wide spinner give (370 - 50) / 200 = 1.6.
    const qreal factor = (width() - 50) / own;
    m_fitted = true;
    // A zero spinner width or a panel of 50 or less leaves the scale at 1, yet still counts as
    // fitted.
    if (own > 0 && factor > 0)
        m_scale = factor;
    emit spinnerScaleChanged();
}

void DatePanel::checkFirstShowing()
{
    if (m_fitted || !m_spinner || !window() || !isVisible() || width() <= 0)
        return;
    ErrorGuard::run([this] { onCreationCompleteHandler(); });
}

void DatePanel::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        checkFirstShowing();
}

void DatePanel::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        checkFirstShowing();
}
