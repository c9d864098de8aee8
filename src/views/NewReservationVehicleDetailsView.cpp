/*
 * Set-up copies the vehicle, locations and dates out of the flow's data object into members once,
 * derives the texts and rate rows from those copies, and announces them together with setUpDone.
 * The upgrade options arrive later from the presenter and are held as element handles, so a tick
 * made on a row is what nextStepData reads back. The open panel is a single string that moves
 * between loading, default and one panel's name. Leaving the screen goes through the navigator,
 * with a newly built data object when moving forward.
 */
#include "views/NewReservationVehicleDetailsView.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "renderer/DetailToggle.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/DateUtils.h"
#include "utils/ServiceDates.h"
#include "vehicleTypes/CultureCurrency.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"

#include <QSet>
#include <cmath>

namespace {

using Keys = ReservationFlowData;

const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:rateshopdetail");
const QString INSTRUCTION = QStringLiteral("LocationImportantInstruction");

QString dayText(const QDateTime& at) { return ServiceDates::format(at, QStringLiteral("MM/dd/yyyy")); }

// Whole days as a beacon value; none when a date is missing.
QVariant daysValue(const QDateTime& first, const QDateTime& second)
{
    const double days = DateUtils::differenceBetweenDates(first, second);
    // The finite test has to come first, because casting NaN or infinity to an integer is
    // undefined in C++. The cast drops any fraction, so 2.9 would be sent as "2".
    return std::isfinite(days) ? QVariant(QString::number(qint64(days))) : QVariant();
}

} // namespace

// The formatter is a child of the view, so Qt deletes it with the view. Its pointer never changes,
// which lets the property be CONSTANT; set-up changes only its locale.
NewReservationVehicleDetailsView::NewReservationVehicleDetailsView(QQuickItem* parent)
    : QuorvelView(parent), m_formatter(new CustomCurrencyFormatter(this))
{
    // showTaxes and showFees read m_breakdown directly but notify through setUpDone, so without
    // these two connections their bindings would keep old values. It also means setUpDone can be
    // raised more than once, and its handlers must tolerate that.
    connect(&m_breakdown, &ChargeBreakdown::isDisplayTaxChanged, this, &NewReservationVehicleDetailsView::setUpDone);
    connect(&m_breakdown, &ChargeBreakdown::isDisplayFeesandSurChargesChanged, this,
            &NewReservationVehicleDetailsView::setUpDone);
}

NewReservationVehicleDetailsView::~NewReservationVehicleDetailsView() = default;

qreal NewReservationVehicleDetailsView::unit() { return DPIUtil::getDPIValue({1, 1.5, 2, 2}); }

QString NewReservationVehicleDetailsView::title() const
{
    // m_modify stays false until set-up has read the flow data, so the new-reservation wording is
    // returned before that and corrected when setUpDone makes the bindings read again.
    return m_modify ? QStringLiteral("Modify Reservation") : QStringLiteral("New Reservation");
}

QString NewReservationVehicleDetailsView::headerText() const
{
    return m_modify ? QStringLiteral("Modify Options") : QStringLiteral("Vehicle Details & Options");
}

QString NewReservationVehicleDetailsView::closedIcon()
{
    return DPIUtil::imageSource(QStringLiteral("vehicledetails"), QStringLiteral("toggleClosed"));
}

QString NewReservationVehicleDetailsView::openIcon()
{
    return DPIUtil::imageSource(QStringLiteral("vehicledetails"), QStringLiteral("toggleOpen"));
}

QVariant NewReservationVehicleDetailsView::vehicleValue() const
{
    // A missing vehicle becomes an invalid QVariant, which QML sees as undefined, instead of a
    // valid value wrapping a null element.
    return m_vehicle.isNull() ? QVariant() : QVariant::fromValue(m_vehicle);
}

QString NewReservationVehicleDetailsView::culture() const
{
    return m_vehicle.child(QStringLiteral("Rate")).attribute(QStringLiteral("Culture"));
}

QVariantList NewReservationVehicleDetailsView::upgradeOptions() const
{
    QVariantList out;
    out.reserve(m_options.size());
    for (const XmlElement& option : m_options)
        out.append(QVariant::fromValue(option));
    return out;
}

NewReservationVehicleDetailsPresentor* NewReservationVehicleDetailsView::vehicleDetailsPresenter() const
{
    return presenterAs<NewReservationVehicleDetailsPresentor>();
}

// Works on m_state and hides the QQuickItem method of the same name, so the item's own state
// property is not touched here. Setting the current value again notifies nobody.
void NewReservationVehicleDetailsView::setState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

QString NewReservationVehicleDetailsView::pickupTextOf(const XmlElement& pickup, const QDateTime& at)
{
    return pickup.attribute(QStringLiteral("Name")) + u'\n' + pickup.attribute(QStringLiteral("Phone")) + u'\n'
           + ServiceDates::format(at, DATE_TIME_PATTERN);
}

QString NewReservationVehicleDetailsView::returnTextOf(const XmlElement& returnLocation, const XmlElement& pickup,
                                                       const QDateTime& at)
{
    // Only the name and phone are borrowed from the pick-up; the time is still the return time. An
    // empty phone leaves a blank line here, while the branch below leaves the line out.
    if (returnLocation.isNull())
        return pickup.attribute(QStringLiteral("Name")) + u'\n' + pickup.attribute(QStringLiteral("Phone")) + u'\n'
               + ServiceDates::format(at, DATE_TIME_PATTERN);
    QString out;
    const QString name = returnLocation.attribute(QStringLiteral("Name"));
    if (!name.isEmpty())
        out += name + u'\n';
    const QString phone = returnLocation.attribute(QStringLiteral("Phone"));
    if (!phone.isEmpty())
        out += phone + u'\n';
    return out + ServiceDates::format(at, DATE_TIME_PATTERN);
}

QVariantList NewReservationVehicleDetailsView::selectedOptionsOf(const QList<XmlElement>& options)
{
    // The comparison is exact, so an option with `selected` "false", another spelling or no such
    // attribute is left out. No tick at all gives an empty list.
    QVariantList out;
    for (const XmlElement& option : options)
        if (option.attribute(QStringLiteral("selected")) == QLatin1String("true"))
            out.append(QVariantMap{{QStringLiteral("type"), option.attribute(QStringLiteral("Type"))},
                                   {QStringLiteral("code"), option.attribute(QStringLiteral("Code"))}});
    return out;
}

void NewReservationVehicleDetailsView::preselect(const QList<XmlElement>& options, const XmlElement& reservation)
{
    // Codes are gathered first, so each option needs one lookup and repeated items collapse. Items
    // A, A and B give the set {A, B}; of the options A and C only A is ticked, and C keeps
    // whatever it had.
    QSet<QString> codes;
    for (const XmlElement& list : reservation.children(QStringLiteral("Incrementals")))
        for (const XmlElement& item : list.children(QStringLiteral("Item")))
            codes.insert(item.attribute(QStringLiteral("Code")));
    // Handles share their element: ticking a copy of the handle ticks the listed option.
    for (XmlElement option : options)
        if (codes.contains(option.attribute(QStringLiteral("Code"))))
            option.setAttribute(QStringLiteral("selected"), QStringLiteral("true"));
}

// The members are filled before anything else because the request, the texts, the rate rows and
// the beacons all read them. Without a data object the method ends after the base call: no
// presenter is set and setUpDone is not raised.
void NewReservationVehicleDetailsView::onCreationComplete()
{
    QuorvelView::onCreationComplete();
    NavigationData* data = flow();
    if (!data)
        return;
    auto* presenter = new NewReservationVehicleDetailsPresentor(this);
    setPresenter(presenter);

    m_vehicle = data->element(Keys::VEHICLE);
    m_pickup = data->element(Keys::PICK_UP_LOCATION);
    m_return = data->element(Keys::RETURN_LOCATION);
    m_pickupAt = data->dateTime(Keys::PICKUP_DATE);
    m_returnAt = data->dateTime(Keys::RETURN_DATE);
    m_modify = data->has(Keys::IS_MODIFYING_DATA);
    m_pickupInstruction = m_pickup.attribute(INSTRUCTION);
    m_returnInstruction = m_return.attribute(INSTRUCTION);
    // Needs m_vehicle to be in place already, since culture() reads it from the vehicle's Rate.
    m_formatter->setLocale(CultureCurrency::localeFor(culture()));

    if (!m_vehicle.isNull() && !m_pickup.isNull()) {
        presenter->loadUpgradeOptions(m_pickup.attribute(QStringLiteral("Code")),
                                      ServiceDates::format(m_pickupAt, DATE_TIME_PATTERN),
                                      m_vehicle.attribute(QStringLiteral("SIPP")), data);
        // This state ends with the first arrival of options or with a panel press, whichever comes
        // first.
        setState(LOADING);
        connect(presenter, &NewReservationVehicleDetailsPresentor::listOfUpgradeOptionsChanged, this,
                &NewReservationVehicleDetailsView::handleOptions);
        // Options that could not be fetched: the list shows none, and the alert says why.
        connect(presenter, &BaseViewPresentor::stateChanged, this, [this, presenter] {
            // errorReported is tested so that a failure the customer has already been told about
            // does not bring up a second alert.
            if (presenter->state() == BaseViewPresentor::ERROR && !presenter->errorReported())
                CustomAlertPopUp::show(this, QStringLiteral("Error"), presenter->errorMessage());
        });
    }

    // Both texts depend on the pick-up, because the return text falls back on it; without one they
    // stay empty.
    if (!m_pickup.isNull()) {
        m_pickupText = pickupTextOf(m_pickup, m_pickupAt);
        m_returnText = returnTextOf(m_return, m_pickup, m_returnAt);
    }
    buildRateDetails();
    // Bindings re-read on this signal, so every field above must be filled by now. The options are
    // the exception and have a signal of their own.
    emit setUpDone();
    // After the current event, as the page analytics of every screen: both beacons in order.
    ErrorGuard::later(this, [this] { sendBeacons(); });
}

// Each arrival replaces m_options and notifies the list, but ticking from the reservation and
// leaving the loading state belong to the first arrival.
void NewReservationVehicleDetailsView::handleOptions()
{
    m_options = vehicleDetailsPresenter()->listOfUpgradeOptions();
    if (!m_optionsArrived) {
        m_optionsArrived = true;
        // Once per screen, before any row is given the options, so they show ticked at once.
        if (m_modify)
            preselect(m_options, flow() ? flow()->element(Keys::RESERVATION) : XmlElement());
        // The customer may have pressed a toggle twice while waiting, going from loading to
        // default to an open panel. The test keeps the arriving options from closing that panel.
        if (m_state == LOADING)
            setState(DEFAULT_STATE);
    }
    emit upgradeOptionsChanged();
}

// The getters return these stored results, so a later change to the vehicle would need another
// call here and a setUpDone to reach the screen. Without a vehicle the texts and rows stay empty.
void NewReservationVehicleDetailsView::buildRateDetails()
{
    if (m_vehicle.isNull())
        return;
    m_rateText = m_breakdown.rateStringFormatDisplay(m_vehicle);
    m_rateDescription = m_breakdown.desc_subStringDisplay(m_vehicle);
    m_mileageRows = toVariantList(m_breakdown.displayMileageDescription(m_vehicle));
    m_taxRows = toVariantList(m_breakdown.chargeDetails(m_vehicle));
    m_feeRows = toVariantList(m_breakdown.chargeDetailsForFees(m_vehicle));
    m_totalRows = toVariantList(m_breakdown.chargeDetailsForOthersItems(m_vehicle));
}

void NewReservationVehicleDetailsView::sendBeacons()
{
    if (!_appTracking)
        return;
    _appTracking->setPage(PAGE_NAME);
    _appTracking->sendPage();

    const QString sipp = m_vehicle.attribute(QStringLiteral("SIPP"));
    const QString amount = m_vehicle.child(QStringLiteral("Rate")).attribute(QStringLiteral("Amount"));
    const QString pickupCode = m_pickup.attribute(QStringLiteral("Code"));
    // No return location gives an invalid QVariant, which stays distinct from a location whose
    // code is empty.
    const QVariant returnCode = m_return.isNull() ? QVariant() : QVariant(m_return.attribute(QStringLiteral("Code")));
    const QVariant rentalDays = daysValue(m_pickupAt, m_returnAt);
    // The clock is read when the beacon is sent. Now comes first and the pick-up second, the same
    // earlier-to-later order as for the rental length.
    const QVariant daysAhead = daysValue(QDateTime::fromMSecsSinceEpoch(Device::nowMs()), m_pickupAt);
    // The product text starts with an empty category field. SIPP "ECAR" with amount "45.00" gives
    // ";ECAR;;;event14=45.00". Each eVar and the prop of the same number carry the same value.
    _appTracking->send({
        {QStringLiteral("events"), QStringLiteral("prodview,event1,event3,event14,event28")},
        {QStringLiteral("products"), u';' + sipp + QStringLiteral(";;;event14=") + amount},
        {QStringLiteral("eVar11"), pickupCode},
        {QStringLiteral("prop11"), pickupCode},
        {QStringLiteral("eVar12"), returnCode},
        {QStringLiteral("prop12"), returnCode},
        {QStringLiteral("eVar13"), dayText(m_pickupAt)},
        {QStringLiteral("prop13"), dayText(m_pickupAt)},
        {QStringLiteral("eVar14"), dayText(m_returnAt)},
        {QStringLiteral("prop14"), dayText(m_returnAt)},
        {QStringLiteral("eVar16"), rentalDays},
        {QStringLiteral("prop16"), rentalDays},
        {QStringLiteral("eVar17"), daysAhead},
        {QStringLiteral("prop17"), daysAhead},
    });
}

// Builds a fresh object on each call, owned by this view, so pressing again after changing ticks
// reflects the new ticks and leaves this screen's own data untouched.
ReservationFlowData* NewReservationVehicleDetailsView::nextStepData()
{
    auto* next = new ReservationFlowData(this);
    NavigationData* data = flow();
    next->copyKeys(data, {Keys::PICK_UP_LOCATION, Keys::RETURN_LOCATION, Keys::PICKUP_DATE, Keys::RETURN_DATE,
                          Keys::VEHICLE, Keys::PROMO_CODE, Keys::CD_NUMBER, Keys::VELMORA});
    if (m_modify)
        next->copyKeys(data, {Keys::IS_MODIFYING_DATA, Keys::RESERVATION});
    next->setSelectedOptions(selectedOptionsOf(m_options));
    return next;
}

void NewReservationVehicleDetailsView::bookNow()
{
    if (navigator())
        navigator()->pushView(BOOKING_DETAILS_VIEW, nextStepData());
}

void NewReservationVehicleDetailsView::changeVehicle()
{
    if (navigator())
        navigator()->popViews(2);
}

void NewReservationVehicleDetailsView::returnToFirstStep()
{
    // One screen further than changeVehicle. Both counts rely on a fixed number of screens beneath
    // this one, so adding a step to the flow means changing both.
    if (navigator())
        navigator()->popViews(3);
}

QString NewReservationVehicleDetailsView::toggled(const QString& state, const QString& panel)
{
    // In "details", pressing the details toggle gives "default", while pressing the pick-up toggle
    // goes straight to "pickupLocationDetails", closing one panel and opening the other. In
    // "loading" any press gives "default".
    return state == panel || state == LOADING ? DEFAULT_STATE : panel;
}

void NewReservationVehicleDetailsView::toggle(const QString& panel)
{
    // The new state is worked out when DetailToggle runs the first callback, from m_state at that
    // moment. In the second, any event other than DISABLE_SELECTION counts as enabling.
    DetailToggle::run(
        this, [this, panel] { setState(toggled(m_state, panel)); },
        [this](const QString& event) {
            if (event == DetailToggle::DISABLE_SELECTION)
                emit disableSelection();
            else
                emit enableSelection();
        });
}

void NewReservationVehicleDetailsView::toggleRateDetails() { toggle(DETAILS); }

void NewReservationVehicleDetailsView::togglePickupInformation()
{
    // An empty instruction makes the press do nothing, so an empty panel cannot be opened even if
    // the toggle is called directly.
    if (pickupInformationOffered())
        toggle(PICKUP_DETAILS);
}

void NewReservationVehicleDetailsView::toggleReturnInformation()
{
    if (returnInformationOffered())
        toggle(RETURN_DETAILS);
}

void NewReservationVehicleDetailsView::selectOption(int index)
{
    // Tapping the selected row again is ignored, so the beacon goes out once per change of row.
    // Negative indexes are refused too, so the selection cannot be cleared from here. The beacon
    // names the vehicle's SIPP, not the option, and no check box is changed.
    if (index < 0 || index >= m_options.size() || index == m_selectedOptionIndex)
        return;
    m_selectedOptionIndex = index;
    emit selectedOptionIndexChanged();
    if (_appTracking)
        _appTracking->send({{QStringLiteral("events"), QStringLiteral("scAdd")},
                            {QStringLiteral("products"), u';' + m_vehicle.attribute(QStringLiteral("SIPP"))}});
}
