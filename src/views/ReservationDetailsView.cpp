/*
 * Shows one stored reservation and lets the customer open its charges, cancel it, modify it or
 * remove it. Activation starts two independent sources, the location list and the presenter's
 * refresh, and both end in fill(), which rewrites the labels and breakdown rows from one
 * XmlElement. State changes of the presenter arrive in onPresenterState(), which mirrors them to
 * the screen and chooses between a refill, the ready alert and the error alert. m_shown and
 * m_appliedRefresh record what is displayed and which refresh has been stored, while m_cancelling
 * and m_question tell these paths what the customer is waiting for.
 */
#include "views/ReservationDetailsView.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/ViewNavigator.h"
#include "core/util/StaticStore.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AppTrackingUtils.h"
#include "utils/NumberText.h"
#include "vehicleTypes/CultureCurrency.h"
#include "viewpresentors/MyReservationsPresentor.h"
#include "views/LateOutcome.h"

#include <QQuickWindow>
#include <QTimer>

namespace {

const QString kConfirmationNumber = QStringLiteral("ConfirmationNumber");
const QString kCategory = QStringLiteral("Modify/Cancel Reservation");

// Returns true only when the field really changed, so callers emit their change signal once per
// change and not on an equal assignment.
template <class T>
bool assignValue(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

// The formatter must exist before the breakdown that formats through it. Both are children of the
// view, so Qt deletes them with it. The locale for an empty culture holds until fill() sets the
// reservation's own.
ReservationDetailsView::ReservationDetailsView(QQuickItem* parent) : QuorvelView(parent)
{
    m_formatter = new CustomCurrencyFormatter(CultureCurrency::localeFor(QString()), this);
    m_breakdown = new ReservationDetailsBreakdown(m_formatter, this);
}

QString ReservationDetailsView::toggleArrowSource() const
{
    return DPIUtil::imageSource(QStringLiteral("stored"),
                                m_screenState == DETAILS ? QStringLiteral("rateDetailsArrowDown")
                                                         : QStringLiteral("rateDetailsArrowRight"),
                                {160, 320});
}

qreal ReservationDetailsView::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

// "Denver" and "DEN" give "Denver,  (DEN)", with two spaces because both literals bring one. An
// empty name still leaves the code readable: ",  (DEN)".
QString ReservationDetailsView::locationText(const QString& name, const QString& code)
{
    return name + QStringLiteral(", ") + QStringLiteral(" (") + code + QStringLiteral(")");
}

// Reads the typed data object first and falls back to looking up the key in the plain navigation
// data. The result is a null element when there is no data, so callers have to allow for that.
XmlElement ReservationDetailsView::dataReservation() const
{
    ReservationDetailsData* data = detailsData();
    return data ? data->reservation() : (navigationData() ? navigationData()->element(ReservationDetailsData::RESERVATION)
                                                           : XmlElement());
}

// Changes of m_screenState go through here because the busy text and the toggle arrow share its
// signal. A change of m_cancelling emits nothing by itself; it shows only with the next state
// change.
void ReservationDetailsView::setScreenState(const QString& state)
{
    if (assignValue(m_screenState, state))
        emit screenStateChanged();
}

void ReservationDetailsView::onActivate()
{
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);
    const XmlElement reservation = dataReservation();
    // Before any filling: the approximate total reads this flag.
    if (StoredReservationBreakdown::holdsOptions(reservation))
        m_breakdown->setIsDisplayCarOptions(true);

    auto* p = new ModifyReservationDetailsViewPresentor(this);
    setPresenter(p);
    // Connected before getReservation() below, so that a state change made during that call is not
    // lost.
    connect(p, &BaseViewPresentor::stateChanged, this, &ReservationDetailsView::onPresenterState);
    // A repeated activation replaces the earlier location presenter; deleting it also drops its
    // connection, so a late list cannot trigger another fill.
    delete m_locations;
    m_locations = new LocationViewPresentor(this);
    // Connected before the list is set or requested, so a signal emitted inside either call still
    // leads to the first fill.
    connect(m_locations, &LocationViewPresentor::locationsLoaded, this, &ReservationDetailsView::onLocationsLoaded);
    if (const auto stored = StaticStore::locationsData())
        m_locations->setLocationsData(*stored);
    else
        m_locations->loadAllLocations();

    p->getReservation(reservation);

    NavigationData* data = navigationData();
    // A late modification puts its reservation into this object (LateOutcome).
    if (data)
        connect(data, &NavigationData::changed, this, &ReservationDetailsView::onDataChanged, Qt::UniqueConnection);
    const bool modifying = data && data->flag(ReservationDetailsData::IS_MODIFYING);
    if (assignValue(m_headerText, modifying ? MODIFYING_HEADER : HEADER))
        emit headerTextChanged();
}

// Reads the data object at this moment, not the element seen at activation: a refresh that came in
// before the list is then shown, now with the list at hand for the location names.
void ReservationDetailsView::onLocationsLoaded() { fill(dataReservation()); }

void ReservationDetailsView::onPresenterState()
{
    ModifyReservationDetailsViewPresentor* p = model();
    if (!p)
        return;
    const QString state = p->state();
    // Has to be worked out before the flag is cleared below. For a cancellation going from
    // "loading" to "ready" it is true exactly once; for the refresh at activation it stays false.
    const bool cancelOutcome = m_cancelling && state != BaseViewPresentor::LOADING;
    if (state != BaseViewPresentor::LOADING)
        m_cancelling = false;
    setScreenState(state);
    // Only a finished cancellation is told elsewhere. Other results take the normal path below,
    // even when this screen is not the active one.
    if (cancelOutcome && !isActive() && (state == BaseViewPresentor::READY || state == BaseViewPresentor::ERROR)) {
        cancelOutcomeElsewhere();
        return;
    }
    if (state == BaseViewPresentor::DEFAULT)
        refillIfRefreshed();
    else if (state == BaseViewPresentor::READY)
        showReady();
    else if (state == BaseViewPresentor::ERROR)
        showError();
}

// Once a refresh has succeeded, the data object holds the fresh reservation and the screen
// shows it; every later return to "default" fills the screen again from it.
void ReservationDetailsView::refillIfRefreshed()
{
    ModifyReservationDetailsViewPresentor* p = model();
    if (!p || p->currentUpdatedReservationXml().isNull())
        return;
    // Not null here, so a refresh has succeeded. Before that, a return to "default" leaves the
    // labels as they are.
    const XmlElement fresh = p->currentUpdatedReservationXml();
    NavigationData* data = navigationData();
    // A refresh goes into the data object once; a modification stored after it (LateOutcome)
    // is not undone by a later return to "default".
    if (fresh != m_appliedRefresh) {
        m_appliedRefresh = fresh;
        if (data && data->element(ReservationDetailsData::RESERVATION) != fresh)
            data->setElement(ReservationDetailsData::RESERVATION, fresh);
    }
    // The data object wins over the refresh. If refresh A was stored and a late modification then
    // put B there, A still equals m_appliedRefresh, nothing is written, and B is shown.
    const XmlElement shown = data ? data->element(ReservationDetailsData::RESERVATION) : fresh;
    fill(shown.isNull() ? fresh : shown);
}

void ReservationDetailsView::onDataChanged(const QString& key)
{
    // Only once the screen shows a reservation; before, its filling reads the data object.
    if (key != ReservationDetailsData::RESERVATION || m_shown.isNull())
        return;
    const XmlElement r = dataReservation();
    // Skips a change that brings the reservation already on screen, which would only rebuild the
    // same rows.
    if (r.isNull() || r == m_shown)
        return;
    // A modification can add options to a reservation that had none at activation. The flag is
    // only raised here, and it has to be up before fill() computes the totals.
    if (StoredReservationBreakdown::holdsOptions(r))
        m_breakdown->setIsDisplayCarOptions(true);
    fill(r);
}

// Rewrites everything the screen displays from one reservation. A null element leaves the present
// content, and m_shown, untouched.
void ReservationDetailsView::fill(const XmlElement& r)
{
    if (r.isNull())
        return;
    m_shown = r;
    auto attr = [&r](const char* name) { return r.attribute(QString::fromLatin1(name)); };
    // Comes before any amount is produced: the breakdown shares this formatter, so its rows and
    // the total below take the currency of the reservation's culture.
    m_formatter->setLocale(CultureCurrency::localeFor(attr("Culture")));

    m_username = attr("FName") + QStringLiteral(" ") + attr("LName");
    m_confirmationNumber = attr("ConfirmationNumber");
    m_email = attr("Email");
    m_phone = attr("Phone");
    m_type = attr("CarDesc");
    // Without a location presenter the name is empty and the text carries just the code.
    auto place = [this](const QString& code) {
        return locationText(m_locations ? m_locations->getLocationNameByCode(code) : QString(), code);
    };
    const QString pickup = place(attr("PkupLoc"));
    const QString dropoff = place(attr("RetLoc"));
    // The finished texts are compared, code included. Equal places are written once; otherwise the
    // result reads like "Denver,  (DEN) - Austin,  (AUS)".
    m_address = pickup == dropoff ? pickup : pickup + QStringLiteral(" - ") + dropoff;
    m_period = MyReservationsPresentor::dateTimeText(attr("PkupDate")) + QStringLiteral("\n")
               + MyReservationsPresentor::dateTimeText(attr("RetDate"));
    m_details = m_breakdown->rateStringFormatDisplay(r);
    m_apporxTotal = m_formatter->currencySymbol() + NumberText::fixed(NumberText::read(attr("Amount")));
    m_rateText = attr("RateText");
    // Emitted once after the whole set of labels is assigned, so bindings never read a mix of two
    // reservations. The breakdown rows below follow the same rule with their own signal.
    emit labelsChanged();

    // The sections in the order the approximate total needs: it reads all three flags.
    m_mileageRows = toVariantList(m_breakdown->displayMileageDescription(r));
    m_taxRows = toVariantList(m_breakdown->chargeDetails(r));
    m_feeRows = toVariantList(m_breakdown->chargeDetailsForFees(r));
    m_mandatoryTotalRows = toVariantList(m_breakdown->totalEstimatedCharges(r));
    m_carOptionRows = toVariantList(m_breakdown->chargeDetailsForCarOptions(r));
    m_optionalTotalRows = toVariantList(m_breakdown->totalOptionalCharges(r));
    m_approxTotalRows = toVariantList(m_breakdown->approxTotalWithOptions(r));
    emit breakdownChanged();
}

// m_question is a QPointer and turns null when the alert is destroyed, so a question that vanished
// without an answer cannot keep the screen blocked.
bool ReservationDetailsView::busy() const
{
    const ModifyReservationDetailsViewPresentor* p = model();
    return m_question || (p && p->state() == BaseViewPresentor::LOADING);
}

void ReservationDetailsView::toggleDetails()
{
    if (busy())
        return;
    raiseBubbling(DISABLE_SELECTION);
    // Only "default" opens the breakdown. Any other state that gets past busy(), such as "details"
    // or "error", goes back to "default" first, so after an error the breakdown opens on the
    // second press.
    if (m_screenState == BaseViewPresentor::DEFAULT) {
        setScreenState(DETAILS);
    } else {
        setScreenState(BaseViewPresentor::DEFAULT);
        refillIfRefreshed();
    }
    enableSelectionNextFrame();
}

// Raises ENABLE_SELECTION once, after the next frame, as the counterpart of the DISABLE_SELECTION
// raised by toggleDetails().
void ReservationDetailsView::enableSelectionNextFrame()
{
    QPointer<ReservationDetailsView> self(this);
    auto raise = [self] {
        if (self)
            self->raiseBubbling(ENABLE_SELECTION);
    };
    if (QQuickWindow* w = window()) {
        // The slot needs its own connection handle to disconnect itself, and the handle is known
        // only after connect() returns; the shared pointer carries it into the lambda. Without the
        // disconnect the event would be raised on every later frame.
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(w, &QQuickWindow::afterAnimating, this, [connection, raise] {
            QObject::disconnect(*connection);
            ErrorGuard::run(raise);
        });
        // An idle window draws no frame, and then afterAnimating would not come; this asks for
        // one.
        w->update();
    } else {
        // Without a window there is no frame to wait for, so a 16 ms timer takes its place.
        QTimer::singleShot(16, this, [raise] { ErrorGuard::run(raise); });
    }
}

void ReservationDetailsView::cancelReservation()
{
    if (busy())
        return;
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    // From here busy() holds until the alert closes, which keeps a second question, a toggle or a
    // modify from starting underneath it.
    m_question = alert;
    alert->setTitle(CANCEL_TITLE);
    alert->setContent(CANCEL_TEXT);
    alert->setCancelButtonLabel(QStringLiteral("Cancel"));
    connect(alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent* event) {
        // Cleared first so that the question no longer counts as open. The screen then leaves
        // "modal" before the request is made, and a "loading" set by the presenter is not
        // overwritten.
        m_question = nullptr;
        setScreenState(BaseViewPresentor::DEFAULT);
        refillIfRefreshed();
        if (event && event->selectedOption() == AlertEvent::OK)
            if (ModifyReservationDetailsViewPresentor* p = model()) {
                // Set before the request so that the busy text already names the cancellation when
                // the state turns to "loading". The reservation is read at the time of the answer,
                // so a modification stored while the question was open is included.
                m_cancelling = true;
                p->cancelReservation(dataReservation());
            }
    });
    setScreenState(MODAL);
    alert->open(this);
}

void ReservationDetailsView::modifyReservation()
{
    if (busy())
        return;
    NavigationData* data = navigationData();
    // Three outcomes are told apart: an empty action when the key is absent, else "true" or
    // "false" by its value.
    const QString action = data && data->has(ReservationDetailsData::IS_MODIFYING)
                               ? (data->flag(ReservationDetailsData::IS_MODIFYING) ? QStringLiteral("true")
                                                                                    : QStringLiteral("false"))
                               : QString();
    AppTrackingUtils::trackEvent(this, kCategory, action, dataReservation().attribute(kConfirmationNumber), 0);
    if (navigator())
        navigator()->pushView(QStringLiteral("ModifyReservationDetailsView"), data);
}

void ReservationDetailsView::showReady()
{
    ModifyReservationDetailsViewPresentor* p = model();
    CustomAlertPopUp::show(this, QString(), p ? p->readyMessage() : QString());
    AppTrackingUtils::trackEvent(this, kCategory, QStringLiteral("Cancel"), dataReservation().attribute(kConfirmationNumber),
                                 0);
    // Last, because the alert and the event above still work from this view and its data.
    goBack();
}

// Called only from onPresenterState(), which has checked that the presenter exists, so it is used
// here without a check. A failure does not go back: the screen stays on its tab in the "error"
// state.
void ReservationDetailsView::cancelOutcomeElsewhere()
{
    // The reply found this screen on a tab the customer has left: the outcome is told over the
    // screen they are on, as when the screen is gone.
    ModifyReservationDetailsViewPresentor* p = model();
    const QPointer<QQuickItem> anchor = LateOutcome::anchorOf(this);
    const QString number = dataReservation().attribute(kConfirmationNumber);
    if (p->state() == BaseViewPresentor::READY) {
        LateOutcome::cancelled(anchor, number);
        AppTrackingUtils::trackEvent(this, kCategory, QStringLiteral("Cancel"), number, 0);
        goBack();
        return;
    }
    // A reply that cannot be read has been told in the "Exception occurred" alert.
    if (!p->errorReported())
        LateOutcome::cancelFailed(anchor, number, p->errorMessage());
}

void ReservationDetailsView::showError()
{
    ModifyReservationDetailsViewPresentor* p = model();
    // The "Exception occurred" alert has said it already.
    if (p && p->errorReported())
        return;
    const QString message = p ? p->errorMessage() : QString();
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(QStringLiteral("Error"));
    // An exact match of the message decides. It yields "Reservation not found. Do you want to
    // remove the reservation from the list?" with Yes and No; any other message is shown alone
    // with the alert's own buttons.
    if (message == NOT_FOUND) {
        alert->setContent(message + REMOVE_QUESTION);
        alert->setOkayButtonLabel(QStringLiteral("Yes"));
        alert->setCancelButtonLabel(QStringLiteral("No"));
        // The alert can outlive this presenter, since a new activation installs another one. The
        // guarded pointer then turns a late Yes into no action. What is removed is the reservation
        // on screen, or the data object's if nothing was filled yet.
        QPointer<ModifyReservationDetailsViewPresentor> presenter(p);
        connect(alert, &CustomAlertPopUp::alertClosed, this, [this, presenter](AlertEvent* event) {
            if (event && event->selectedOption() == AlertEvent::OK && presenter)
                presenter->removeReservation(m_shown.isNull() ? dataReservation() : m_shown);
        });
    } else {
        alert->setContent(message);
    }
    alert->open(this);
}
