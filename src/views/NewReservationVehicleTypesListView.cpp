/*
 * Shows the car types offered for the trip in the flow data and carries the chosen one on to the
 * next screen. Each activation makes a new presenter, then either restores a list kept in the flow
 * data or sends a rate request. The presenter's state is copied onto the item's own state, and an
 * error there opens an alert whose closing leads back. chooseType keeps the list in the flow data
 * before moving on, which is what lets a return to this screen skip the request. A row tap leads
 * onward only while m_listening is true, and the rows' fold-out events switch that off and on.
 */
#include "views/NewReservationVehicleTypesListView.h"
#include "platform/foundation/ErrorGuard.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "events/NewReservationEvent.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "renderer/MyReservationsItemRenderer.h"
#include "utils/AppTrackingUtils.h"
#include "utils/DateUtils.h"
#include "utils/ServiceDates.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"

#include <QFontMetricsF>
#include <cmath>

using RFD = ReservationFlowData;

namespace {

const QString kDayPattern = QStringLiteral("MM/dd/yyyy");
const QString kRateShopError201 = QStringLiteral("201");

// NaN, the result for a missing date, becomes a null text. Other values are rounded to a whole
// number, so 2.6 gives "3".
QString daysText(double days) { return std::isnan(days) ? QString() : QString::number(days, 'f', 0); }

} // namespace

NewReservationVehicleTypesListView::NewReservationVehicleTypesListView(QQuickItem* parent) : QuorvelView(parent)
{
    m_headerText = HEADER;
    // Set before the connection below, so this first assignment does not run screenStateChanged on
    // a half-built object.
    setState(BaseViewPresentor::DEFAULT);
    connect(this, &QQuickItem::stateChanged, this, &NewReservationVehicleTypesListView::screenStateChanged);
}

NewReservationVehicleTypesListView::~NewReservationVehicleTypesListView()
{
    // Qt drops connections by itself only in the QObject base destructor, when this class's
    // members are already gone. Cutting the link here keeps a late alertClosed from reaching them.
    if (m_alert)
        disconnect(m_alert, nullptr, this, nullptr);
}

QFont NewReservationVehicleTypesListView::headerFontFor(const QString& text, qreal width) const
{
    QFont font;
    font.setBold(true);
    const qreal room = width - 16 * unit();
    int size = qRound(17 * unit());
    const int floor = qRound(11 * unit());
    for (; size > floor; --size) {
        font.setPixelSize(size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= room)
            break;
    }
    // Needed when no size fitted: the loop then ends with size at the floor, which it never
    // applied to the font. At that size the text may still be wider than the room.
    font.setPixelSize(size);
    return font;
}

CustomAlertPopUp* NewReservationVehicleTypesListView::alert() const { return m_alert; }

qreal NewReservationVehicleTypesListView::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

ReservationFlowData* NewReservationVehicleTypesListView::flowData() const { return dataAs<ReservationFlowData>(); }

NewReservationVehicleDetailsPresentor* NewReservationVehicleTypesListView::model() const
{
    return presenterAs<NewReservationVehicleDetailsPresentor>();
}

VehicleTypeList NewReservationVehicleTypesListView::listOfVehicleTypes() const
{
    const NewReservationVehicleDetailsPresentor* p = model();
    // There is no presenter before the first activation, and callers then get an empty list.
    return p ? p->listOfVehicleTypes() : VehicleTypeList();
}

QVariantList NewReservationVehicleTypesListView::vehicleTypes() const
{
    QVariantList out;
    for (const VehicleType& type : listOfVehicleTypes())
        out.append(QVariant::fromValue(type));
    return out;
}

// Also true while the answer is still awaited; m_listArrived is what tells that apart from an
// answer without any types.
bool NewReservationVehicleTypesListView::listEmpty() const { return listOfVehicleTypes().isEmpty(); }

// The listener is attached here and not in onActivate, which can run again for the same screen and
// would then handle each event twice. Other bubbled events are ignored.
void NewReservationVehicleTypesListView::onCreationComplete()
{
    QuorvelView::onCreationComplete();
    // The rows' fold-out toggles raise these; the list is the only listener on this screen.
    connect(this, &QuorvelView::bubbled, this, [this](const QString& type, const QVariant&) {
        if (type == MyReservationsItemRenderer::DISABLE_SELECTION || type == MyReservationsItemRenderer::ENABLE_SELECTION)
            selectionEvent(type);
    });
}

void NewReservationVehicleTypesListView::onActivate()
{
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);
    // A new presenter per activation means that no state or error from an earlier visit carries
    // over. Its signals are connected before it is installed and put to work.
    auto* presenter = new NewReservationVehicleDetailsPresentor(this);
    connect(presenter, &BaseViewPresentor::stateChanged, this, &NewReservationVehicleTypesListView::presenterStateChanged);
    connect(presenter, &CommonReservationPresentor::listOfVehicleTypesChanged, this, [this] {
        m_listArrived = true;
        emit vehicleTypesChanged();
    });
    // Cleared before the new presenter is announced, so bindings that re-read on the signal below
    // do not take the previous visit's arrival for this one.
    m_listArrived = false;
    setPresenter(presenter);
    emit vehicleTypesChanged();

    const NavigationData* data = navigationData();
    if (!data) {
        // An empty data object of its own, kept for the screen's next activation.
        setNavigationData(new ReservationFlowData(this));
        return;
    }
    const QString header = data->has(RFD::IS_MODIFYING_DATA) ? MODIFY_HEADER : HEADER;
    const XmlElement pickup = data->element(RFD::PICK_UP_LOCATION);
    const QString summary = pickup.isNull() ? QString()
                                            : pickup.attribute(QStringLiteral("Code")) + QStringLiteral("  ")
            + ServiceDates::format(data->dateTime(RFD::PICKUP_DATE), kDayPattern) + QStringLiteral(" - ")
            + ServiceDates::format(data->dateTime(RFD::RETURN_DATE), kDayPattern);
    // One signal serves both texts, so a change in either raises it, and returning with the same
    // trip raises nothing.
    if (header != m_headerText || summary != m_summaryText) {
        m_headerText = header;
        m_summaryText = summary;
        emit headerTextChanged();
    }
    // The list is here when the customer comes back after choosing a type. It is shown again as it
    // was and no rate request is sent.
    if (data->has(RFD::LIST_OF_VEHICLE_TYPES)) {
        presenter->setListOfVehicleTypes(data->value(RFD::LIST_OF_VEHICLE_TYPES).value<VehicleTypeList>());
        // Set by hand because an empty list announces no change, and the screen would otherwise go
        // on waiting.
        m_listArrived = true;
        emit vehicleTypesChanged();
        setState(BaseViewPresentor::DEFAULT);
        return;
    }
    sendRateShop();
}

// Called from onActivate once the presenter is installed and the flow data is known to exist; it
// uses both without testing them, so any new caller must ensure the same.
void NewReservationVehicleTypesListView::sendRateShop()
{
    NewReservationVehicleDetailsPresentor* presenter = model();
    const NavigationData* data = navigationData();
    const XmlElement pickupLoc = data->element(RFD::PICK_UP_LOCATION);
    if (pickupLoc.isNull() || pickupLoc.attribute(QStringLiteral("Code")).isEmpty()) {
        // Nothing to ask the service for: say so, and go back once the alert is closed.
        presenter->setErrorMessage(NO_PICKUP_MESSAGE);
        // The message has to be set first. This change runs on through presenterStateChanged, the
        // item's state and showError, which reads the message straight away.
        presenter->setState(BaseViewPresentor::ERROR);
        return;
    }
    const QString pickupCode = pickupLoc.attribute(QStringLiteral("Code"));
    const XmlElement returnLoc = data->element(RFD::RETURN_LOCATION);
    const QString returnCode = returnLoc.attribute(QStringLiteral("Code"));
    const XmlElement reservation = data->element(RFD::RESERVATION);
    const QDateTime pickup = data->dateTime(RFD::PICKUP_DATE);
    const QDateTime dropoff = data->dateTime(RFD::RETURN_DATE);

    presenter->loadRates(pickupCode, pickup, dropoff, CAR_TYPE, returnCode, data->text(RFD::PROMO_CODE),
                         data->text(RFD::CD_NUMBER), data->text(RFD::VELMORA),
                         reservation.attribute(QStringLiteral("ConfirmationNumber")),
                         reservation.attribute(QStringLiteral("LName")));
    NewReservationEvent::raise(this, NewReservationEvent::NEW_RESERVATION_STARTED);

    if (_appTracking) {
        _appTracking->send({{QStringLiteral("pageName"), PAGE_NAME},
                            {QStringLiteral("prop1"), QStringLiteral("qrn-m")},
                            {QStringLiteral("prop2"), QStringLiteral("qrn-m:reservation")},
                            {QStringLiteral("prop3"), PAGE_NAME}});
        _appTracking->send(commerceVariables(pickupCode, returnCode, pickup, dropoff, Device::nowMs()));
    }
}

// Works from its arguments alone, the current time included, so it can be called without a screen
// or a presenter. Each eVar and the prop of the same number carry the same value.
QVariantMap NewReservationVehicleTypesListView::commerceVariables(const QString& pickupCode, const QString& returnCode,
                                                                  const QDateTime& pickup, const QDateTime& dropoff,
                                                                  qint64 nowMs)
{
    const QString pickupDay = ServiceDates::format(pickup, kDayPattern);
    const QString returnDay = ServiceDates::format(dropoff, kDayPattern);
    const QString rentalDays = daysText(DateUtils::differenceBetweenDates(pickup, dropoff));
    // Now is the first date and the pick-up the second, the same earlier-to-later order as for the
    // rental length above.
    const QString daysAhead = daysText(DateUtils::differenceBetweenDates(QDateTime::fromMSecsSinceEpoch(nowMs), pickup));
    // An absent return location is the empty text, not left out.
    const QString returnValue = returnCode.isNull() ? QStringLiteral("") : returnCode;
    return {{QStringLiteral("events"), QStringLiteral("prodview,event1,event2")},
            {QStringLiteral("products"), QStringLiteral(";") + CAR_TYPE},
            {QStringLiteral("eVar11"), pickupCode},
            {QStringLiteral("prop11"), pickupCode},
            {QStringLiteral("eVar12"), returnValue},
            {QStringLiteral("prop12"), returnValue},
            {QStringLiteral("eVar13"), pickupDay},
            {QStringLiteral("prop13"), pickupDay},
            {QStringLiteral("eVar14"), returnDay},
            {QStringLiteral("prop14"), returnDay},
            {QStringLiteral("eVar16"), rentalDays},
            {QStringLiteral("prop16"), rentalDays},
            {QStringLiteral("eVar17"), daysAhead},
            {QStringLiteral("prop17"), daysAhead}};
}

void NewReservationVehicleTypesListView::presenterStateChanged()
{
    const BaseViewPresentor* presenter = model();
    // Passing an empty state on would put the item back into its base state, so it is ignored.
    if (!presenter || presenter->state().isEmpty())
        return;
    // "default" comes with the list, also an empty one (which announces no change of the list).
    if (presenter->state() == BaseViewPresentor::DEFAULT && !m_listArrived) {
        m_listArrived = true;
        emit vehicleTypesChanged();
    }
    // Comes last so that m_listArrived is already right when the item's state changes; for an
    // error the alert is opened within this call.
    setState(presenter->state());
}

// Tied to the item's state and not to the presenter's signal: QQuickItem reports only real
// changes, so an error repeated while the screen is still in "error" does not come through here
// again.
void NewReservationVehicleTypesListView::screenStateChanged()
{
    if (state() == BaseViewPresentor::ERROR)
        showError();
}

void NewReservationVehicleTypesListView::showError()
{
    const NewReservationVehicleDetailsPresentor* presenter = model();
    // One alert at a time: while one is open, another error adds nothing.
    if (!presenter || m_alert)
        return;
    if (presenter->errorReported()) {
        // The "Exception occurred" alert has said it: back to the form, as after an error alert,
        // once the "error" state is applied (a state cannot change while it is being applied).
        ErrorGuard::later(this, [this] { alertClosed(); });
        return;
    }
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    // This one code shows its message under an empty title and through setMsg. Every other code,
    // an empty one included, gets the "Error" title and setContent.
    if (presenter->errorCode() == kRateShopError201) {
        alert->setTitle(QString());
        alert->setMsg(presenter->errorMessage());
    } else {
        alert->setTitle(QStringLiteral("Error"));
        alert->setContent(presenter->errorMessage());
    }
    // Connected and remembered before opening, so a close that comes while open() is still running
    // reaches alertClosed and is not undone by a later assignment.
    connect(alert, &CustomAlertPopUp::alertClosed, this, &NewReservationVehicleTypesListView::alertClosed);
    m_alert = alert;
    alert->open(this);
}

// Reached both when the alert closes and from showError's deferred call, where no alert was made.
void NewReservationVehicleTypesListView::alertClosed()
{
    m_alert = nullptr;
    // If the screen has left "error" in the meantime, the customer stays where they are.
    if (state() != BaseViewPresentor::ERROR)
        return;
    // Reset before leaving, so that the next failure is a real change of state again and can open
    // its own alert.
    setState(BaseViewPresentor::DEFAULT);
    goBack();
}

void NewReservationVehicleTypesListView::returnToFirstStep()
{
    if (ViewNavigator* nav = navigator())
        nav->popView();
}

// ---- selection ----

void NewReservationVehicleTypesListView::setSelectedIndex(int index)
{
    // No range check is made here: -1 stands for no row, and selectIndex checks the indexes that
    // come from taps.
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectedIndexChanged();
}

void NewReservationVehicleTypesListView::setListening(bool on)
{
    if (on == m_listening)
        return;
    m_listening = on;
    emit listeningChanged();
}

// A newly created list starts with no row selected and with taps accepted, even if the last
// fold-out event was a disabling one.
void NewReservationVehicleTypesListView::listCreated()
{
    setSelectedIndex(-1);
    setListening(true);
}

void NewReservationVehicleTypesListView::selectionEvent(const QString& type)
{
    if (type == MyReservationsItemRenderer::DISABLE_SELECTION) {
        setListening(false);
    } else if (type == MyReservationsItemRenderer::ENABLE_SELECTION) {
        // A tap made while listening was off still moved the selected index. Clearing it before
        // taps count again keeps the folded-out row from staying marked.
        setSelectedIndex(-1);
        setListening(true);
    }
}

// The row is marked even while listening is off; only the step onward is held back. Tapping the
// row that is already selected still leads onward, since the early return in setSelectedIndex does
// not end this method.
void NewReservationVehicleTypesListView::selectIndex(int index)
{
    const VehicleTypeList types = listOfVehicleTypes();
    if (index < 0 || index >= types.size())
        return;
    setSelectedIndex(index);
    if (!m_listening)
        return;
    chooseType(types.at(index));
}

void NewReservationVehicleTypesListView::sendEvent(const QString& label)
{
    AppTrackingUtils::trackEvent(this, EVENT_CATEGORY, EVENT_ACTION, label, 0);
}

void NewReservationVehicleTypesListView::rewriteReservation(const XmlElement& reservation, const XmlElement& vehicle)
{
    const XmlElement rate = vehicle.child(QStringLiteral("Rate"));
    auto from = [](const XmlElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); };
    // Copying the handle gives a writable one to the same element, so the stored reservation
    // itself changes although the parameter is const. Choosing another type later simply
    // overwrites the same attributes.
    XmlElement r = reservation;
    r.setAttribute(QStringLiteral("CarType"), from(vehicle, "SIPP"));
    r.setAttribute(QStringLiteral("Make"), from(vehicle, "Make"));
    r.setAttribute(QStringLiteral("Model"), from(vehicle, "Model"));
    // In modify mode two events go out per choice: the Model from here, then the Type from
    // chooseType.
    sendEvent(from(vehicle, "Model"));
    r.setAttribute(QStringLiteral("CarDesc"), from(vehicle, "Make") + u' ' + from(vehicle, "Model"));
    r.setAttribute(QStringLiteral("Amount"), from(rate, "Amount"));
    r.setAttribute(QStringLiteral("Currency"), from(rate, "Currency"));
    r.setAttribute(QStringLiteral("Culture"), from(rate, "Culture"));
    r.setAttribute(QStringLiteral("RateText"), from(rate, "Descr"));
}

void NewReservationVehicleTypesListView::chooseType(const VehicleType& type)
{
    NavigationData* data = navigationData();
    if (!data || type.isNull())
        return;
    // The first vehicle stands for the whole type: it becomes the chosen vehicle and supplies the
    // event label, while the full list of vehicles travels along.
    const XmlElement vehicle = type.firstVehicle();
    // The next screen gets an object of its own, so what is set on it below does not end up in
    // this screen's data.
    auto* next = new ReservationFlowData(this);
    next->copyKeys(data, {RFD::PICK_UP_LOCATION, RFD::RETURN_LOCATION, RFD::PICKUP_DATE, RFD::RETURN_DATE,
                          RFD::PROMO_CODE, RFD::CD_NUMBER, RFD::VELMORA});
    next->setVehiclesType(type);
    next->setVehicles(type.vehicles());
    next->setVehicle(vehicle);
    if (data->has(RFD::IS_MODIFYING_DATA)) {
        next->copyKeys(data, {RFD::IS_MODIFYING_DATA, RFD::RESERVATION});
        const XmlElement reservation = data->element(RFD::RESERVATION);
        if (!reservation.isNull())
            rewriteReservation(reservation, vehicle);
    }
    sendEvent(vehicle.attribute(QStringLiteral("Type")));
    // Goes into this screen's data, not into next, because onActivate looks for it there on
    // return. It must be stored before the push.
    data->set(RFD::LIST_OF_VEHICLE_TYPES, QVariant::fromValue(listOfVehicleTypes()));
    // Raised before the push, so listeners receive the data object before the next screen is
    // requested.
    emit vehicleTypeChosen(next);
    navigator()->pushView(NEXT_SCREEN, next);
}
