/*
 * Turns one VehicleType into the texts and row lists that a rate row shows, and folds its details
 * out and in. setData stores the type, and refresh then recomputes the cached texts and lists
 * before one contentChanged announces them together. Toggling runs apart from that: it blocks the
 * list's selection, switches the state and gives the selection back after a frame or a short
 * timeout.
 */
#include "renderer/MyReservationsItemRenderer.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/HTMLIconItemRenderer.h"
#include "utils/CustomCurrencyFormatter.h"
#include "vehicleTypes/CultureCurrency.h"
#include "views/QuorvelView.h"

#include <QQuickWindow>
#include <QTimer>

namespace {

// When no frame comes (a hidden window), the list still gets its selection back.
constexpr int kFrameFallbackMs = 100;

} // namespace

// The breakdown is built with the formatter, so m_formatter has to stay declared before
// m_breakdown. Both are children of the row and are deleted with it.
MyReservationsItemRenderer::MyReservationsItemRenderer(QQuickItem* parent)
    : QQuickItem(parent), m_formatter(new CustomCurrencyFormatter(this)),
      m_breakdown(new RateShopRowBreakdown(m_formatter, this))
{
    setState(DEFAULT_STATE);
}

QQmlListProperty<QObject> MyReservationsItemRenderer::rowContent() { return HTMLIconItemRenderer::childContent(this); }

qreal MyReservationsItemRenderer::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

void MyReservationsItemRenderer::setData(const QVariant& data)
{
    const VehicleType type = data.value<VehicleType>();
    if (type == m_type)
        return;
    m_type = type;
    refresh();
    emit dataChanged();
}

void MyReservationsItemRenderer::refresh()
{
    // The tax and fee flags live in m_breakdown, not in the row, so an empty type has to reset
    // them there as well as clearing the lists.
    if (m_type.isNull()) {
        m_rateText.clear();
        m_mileageRows.clear();
        m_taxRows.clear();
        m_totalRows.clear();
        m_feeRows.clear();
        m_breakdown->setIsDisplayTax(false);
        m_breakdown->setIsDisplayFeesandSurCharges(false);
    } else {
        // The amounts are in the rental's currency, whatever the device's locale.
        m_formatter->setLocale(CultureCurrency::localeFor(m_type.culture()));
        // The breakdown works with the same formatter, so the locale must be set before these
        // calls.
        m_rateText = m_breakdown->rateStringFormatDisplay(m_type);
        m_mileageRows = toVariantList(m_type.displayMileageDescription());
        m_taxRows = toVariantList(m_breakdown->chargeDetails(m_type));
        m_feeRows = toVariantList(m_breakdown->chargeDetailsForFees(m_type));
        m_totalRows = toVariantList(m_type.chargeDetailsForOthersItems());
    }
    emit contentChanged();
}

QString MyReservationsItemRenderer::perDayText() const
{
    const QString perDay = message();
    return perDay.isEmpty() ? QString() : perDay + QStringLiteral(" / day");
}

bool MyReservationsItemRenderer::descrRepeatsMileage() const
{
    const QString tail = descr().trimmed();
    for (const QVariant& row : m_mileageRows)
        if (row.toMap().value(QStringLiteral("rateDescr")).toString().trimmed() == tail)
            return true;
    return false;
}

QString MyReservationsItemRenderer::arrowSource() const
{
    return DPIUtil::imageSource(QStringLiteral("rateshop"),
                                m_expanded ? QStringLiteral("detailsArrowDown") : QStringLiteral("detailsArrowRight"));
}

void MyReservationsItemRenderer::raise(const QString& type)
{
    emit selectionEvent(type);
    QuorvelView::bubble(this, type);
}

void MyReservationsItemRenderer::showDetails()
{
    raise(DISABLE_SELECTION);
    m_expanded = !m_expanded;
    setState(m_expanded ? DETAILS_STATE : DEFAULT_STATE);
    emit expandedChanged();
    enableSelectionLater();
}

// Several toggles within one wait share a single pending "enableSelection". The frame and the
// timer race, and whichever comes first does the work.
void MyReservationsItemRenderer::enableSelectionLater()
{
    if (m_enablePending)
        return;
    m_enablePending = true;
    auto* fallback = new QTimer(this);
    fallback->setSingleShot(true);
    // The pending flag is cleared before the event is raised, so a toggle made by a handler can
    // start a new wait.
    const auto enable = [this, fallback] {
        if (!m_enablePending)
            return;
        m_enablePending = false;
        fallback->deleteLater();
        raise(ENABLE_SELECTION);
    };
    if (QQuickWindow* w = window()) {
        // The timer is the context object: deleting it drops this connection too, and a frame
        // signal from the render thread is delivered in the timer's thread. The update() asks for
        // a frame even when nothing else changed.
        connect(w, &QQuickWindow::frameSwapped, fallback, [enable] { ErrorGuard::run(enable); }, Qt::SingleShotConnection);
        w->update();
    }
    connect(fallback, &QTimer::timeout, this, [enable] { ErrorGuard::run(enable); });
    fallback->start(kFrameFallbackMs);
}
