/*
 * Shows a stored reservation and opens the booking steps that change its location, vehicle or
 * options. After creation the screen waits for the location catalogue; fill then takes a working
 * copy of the reservation and derives the shown texts, and refill repeats this when the data
 * object gets another reservation. The location and vehicle paths build their data through
 * commonData and push the next view at once. The options path first asks for rates in
 * modifyOptions, and vehiclesArrived pushes its view when the vehicles are there, with
 * m_waitingForVehicles linking the two.
 */
#include "views/ModifyReservationDetailsView.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/NavigationData.h"
#include "core/app/ReservationDetailsData.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/util/StaticStore.h"
#include "platform/analytics/PageBeacon.h"
#include "utils/AppTrackingUtils.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/DateUtils.h"
#include "utils/IcuDateFormat.h"
#include "utils/NumberText.h"
#include "utils/ServiceDates.h"
#include "vehicleTypes/CultureCurrency.h"
#include "viewpresentors/LocationViewPresentor.h"
#include "viewpresentors/ReservationReplies.h"

#include <cmath>

namespace {

const QString kPeriodPattern = QStringLiteral("MMM/dd/yyyy hh:mm a");
// Month names of the period lines.
const QString kDateLocale = QStringLiteral("en_US");

QString attr(const XmlElement& e, const char* name) { return e.attribute(QString::fromLatin1(name)); }

} // namespace

// The breakdown is built with the same formatter, so m_formatter has to be initialised first, and
// the locale that fill sets later counts for both. Until then the locale is the one for an empty
// culture.
ModifyReservationDetailsView::ModifyReservationDetailsView(QQuickItem* parent)
    : ReservationScreen(parent), m_formatter(new CustomCurrencyFormatter(CultureCurrency::localeFor(QString()), this)),
      m_breakdown(new ModifyReservationBreakdown(m_formatter, this))
{
    setBreakdown(m_breakdown);
}

ModifyReservationDetailsView::~ModifyReservationDetailsView() = default;


// Reads the data object on each call, so a replaced reservation is seen at once. Without
// navigation data the result is a null element, which fill takes as nothing to show.
XmlElement ModifyReservationDetailsView::storedReservation() const
{
    return navigationData() ? navigationData()->element(ReservationDetailsData::RESERVATION) : XmlElement();
}

QString ModifyReservationDetailsView::locationCodeText(const QString& name, const QString& code)
{
    return name + QStringLiteral(", ") + QStringLiteral(" (") + code + u')';
}

QString ModifyReservationDetailsView::optionLine(const XmlElement& item, double rentalDays,
                                                 const CustomCurrencyFormatter& formatter)
{
    const QString unit = attr(item, "UnitName");
    const QString amountText = attr(item, "Amount");
    // The amount covers the whole rental unless divided below. With 30 over 3 days, a unit of
    // "Day" shows 10, while "RentalPeriod" keeps 30. Text that is no number reads as NaN and goes
    // to formatSafe unchanged.
    double amount = NumberText::read(amountText);
    QString shown;
    if (std::isnan(amount)) {
        shown = formatter.formatSafe(amountText);
    } else {
        // A rental shorter than half a day counts as one day, so the amount is never divided by 0.
        if (!unit.contains(QLatin1String("rental"), Qt::CaseInsensitive))
            amount /= std::max(1.0, rentalDays);
        shown = formatter.format(amount);
    }
    // Works on a copy, as `unit` is const. The replacement is case-sensitive, so "RentalPeriod"
    // becomes "Rental Period" and other units stay as they came.
    QString unitShown = unit;
    unitShown.replace(QLatin1String("RentalPeriod"), QLatin1String("Rental Period"));
    return attr(item, "Descr") + QStringLiteral(" - ") + shown + QStringLiteral(" Per ") + unitShown;
}

void ModifyReservationDetailsView::onCreationComplete()
{
    ReservationScreen::onCreationComplete();
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);

    auto* model = new ModifyReservationDetailsViewPresentor(this);
    setPresenter(model);
    // Set before the connections, because followModel and vehiclesArrived return at once while it
    // is null.
    m_model = model;
    connect(model, &BaseViewPresentor::stateChanged, this, &ModifyReservationDetailsView::followModel);
    connect(model, &CommonReservationPresentor::listOfVehiclesChanged, this,
            &ModifyReservationDetailsView::vehiclesArrived);

    // The approximate total depends on this flag, so it is set before the screen is filled.
    if (StoredReservationBreakdown::holdsOptions(storedReservation()))
        m_breakdown->setIsDisplayCarOptions(true);

    // A modification stored after the customer left the booking steps puts its reservation
    // into the data object (LateOutcome): the screen shows it and the paths hand it on.
    if (NavigationData* data = navigationData())
        connect(data, &NavigationData::changed, this, [this](const QString& key) {
            // The data object reports changes by key; the other keys do not touch what fill has
            // read.
            if (key == ReservationDetailsData::RESERVATION)
                refill();
        });

    m_locations = new LocationViewPresentor(this);
    // Connected before the catalogue gets its list, so that an announcement made during
    // setLocationsData is not missed. fill needs the catalogue to turn location codes into names.
    connect(m_locations, &LocationCatalogPresentor::locationsLoaded, this, &ModifyReservationDetailsView::fill);
    if (const auto stored = StaticStore::locationsData())
        m_locations->setLocationsData(*stored);
    else
        m_locations->loadAllLocations();

    _appTracking->setPage(PAGE_NAME);
    _appTracking->setSendOnLoad(true);
}

void ModifyReservationDetailsView::fill()
{
    const XmlElement r = storedReservation();
    // A second locationsLoaded leaves a filled screen alone. With a null reservation the screen
    // stays unfilled, and the modify paths stay shut.
    if (filled() || r.isNull())
        return;
    // The booking steps are handed this copy, not the element in the data object.
    m_workingCopy = r.copy();
    // Every amount in the reservation's currency, whatever the device's locale.
    m_formatter->setLocale(CultureCurrency::localeFor(attr(r, "Culture")));

    m_username = attr(r, "FName") + u' ' + attr(r, "LName");
    m_email = attr(r, "Email");
    m_phone = attr(r, "Phone");
    m_type = attr(r, "CarDesc");
    const QString pickUpCode = attr(r, "PkupLoc");
    const QString returnCode = attr(r, "RetLoc");
    const QString pickUpText = locationCodeText(m_locations->getLocationNameByCode(pickUpCode), pickUpCode);
    const QString returnText = locationCodeText(m_locations->getLocationNameByCode(returnCode), returnCode);
    // A rental returned where it began names its location once; otherwise both are joined by a
    // dash.
    m_address = pickUpText == returnText ? pickUpText : pickUpText + QStringLiteral(" - ") + returnText;
    // This and the amounts below use the formatter, so they come after its locale is set.
    m_details = m_breakdown->rateStringFormatDisplay(r);
    m_apporxTotal = m_formatter->currencySymbol() + NumberText::fixed(NumberText::read(attr(r, "Amount")));
    m_rateText = attr(r, "RateText");

    // Kept as members because commonData and modifyOptions hand the same two times on.
    m_pickup = ServiceDates::read(attr(r, "PkupDate")).dateTime;
    m_dropoff = ServiceDates::read(attr(r, "RetDate")).dateTime;
    m_pickUpPeriod = QStringLiteral("Pick up: ") + IcuDateFormat::format(m_pickup, kPeriodPattern, kDateLocale);
    m_returnPeriod = QStringLiteral("Return: ") + IcuDateFormat::format(m_dropoff, kPeriodPattern, kDateLocale);

    Sections sections;
    sections.mileage = m_breakdown->displayMileageDescription(m_workingCopy);
    sections.taxes = m_breakdown->chargeDetails(m_workingCopy);
    sections.fees = m_breakdown->chargeDetailsForFees(m_workingCopy);
    sections.mandatoryTotal = m_breakdown->totalEstimatedCharges(r);
    sections.options = m_breakdown->chargeDetailsForCarOptions(r);
    sections.optionalTotal = m_breakdown->totalOptionalCharges(r);
    sections.approxTotal = m_breakdown->approxTotalWithOptions(r);

    // refill runs this again, and without clearing the old option lines would stay above the new
    // ones.
    m_optionLines.clear();
    // Uses the two times read above, so they have to be set by now.
    const double days = DateUtils::differenceBetweenDates(m_pickup, m_dropoff);
    for (const XmlElement& item : r.child(QStringLiteral("Incrementals")).children(QStringLiteral("Item")))
        m_optionLines.append(optionLine(item, days, *m_formatter));
    // A reservation without options still gets one line to show.
    if (m_optionLines.isEmpty())
        m_optionLines.append(NO_OPTIONS);

    // Sent once, after the texts are all set, so that no binding reads a mix of old and new ones.
    emit contentChanged();
    setSections(sections);
}

void ModifyReservationDetailsView::refill()
{
    // Before the first filling there is nothing to redo: it reads the data object then.
    if (!filled())
        return;
    if (StoredReservationBreakdown::holdsOptions(storedReservation()))
        m_breakdown->setIsDisplayCarOptions(true);
    // fill returns early on a filled screen, so the working copy is emptied first to let it run
    // again.
    m_workingCopy = XmlElement();
    fill();
}

// On false the customer has already been told, so the callers simply stop. The alert does not
// leave the screen, and the other paths stay open.
bool ModifyReservationDetailsView::locationsFound(const XmlElement& pickUp, const XmlElement& dropOff)
{
    if (!pickUp.isNull() && !dropOff.isNull())
        return true;
    showError(LOCATION_MISSING_MESSAGE, false);
    return false;
}

// Builds what the three paths have in common; the flag tells the next view what is being modified.
// The two locations come back through the pointers because the paths store them differently:
// SearchFormData takes them in holders, ReservationFlowData as elements. A null result means that
// a location was not found and the error has been shown.
template <class Data>
Data* ModifyReservationDetailsView::commonData(const QString& flag, XmlElement* pickUp, XmlElement* dropOff)
{
    const XmlElement r = storedReservation();
    *pickUp = m_locations->getLocationByCode(attr(r, "PkupLoc"));
    *dropOff = m_locations->getLocationByCode(attr(r, "RetLoc"));
    if (!locationsFound(*pickUp, *dropOff))
        return nullptr;
    auto* data = new Data(this);
    // Made as a child of the data object, so that it goes when the data goes.
    auto* flags = new NavigationData(data);
    flags->set(flag, true);
    data->setObject(ReservationFlowData::IS_MODIFYING_DATA, flags);
    data->setElement(ReservationFlowData::RESERVATION, m_workingCopy);
    data->set(ReservationFlowData::PICKUP_DATE, m_pickup);
    data->set(ReservationFlowData::RETURN_DATE, m_dropoff);
    data->setNonEmpty(ReservationFlowData::PROMO_CODE, attr(r, "PromoCode"));
    data->setNonEmpty(ReservationFlowData::CD_NUMBER, attr(r, "CDNumber"));
    data->setNonEmpty(ReservationFlowData::VELMORA, attr(r, "ProfileNumber"));
    return data;
}

void ModifyReservationDetailsView::trackPath(const QString& action)
{
    AppTrackingUtils::trackEvent(this, PAGE_VIEW, action, attr(storedReservation(), "ConfirmationNumber"), 0);
}

void ModifyReservationDetailsView::modifyLocation()
{
    // A tap before the reservation is shown, or while the screen has no navigator, does nothing.
    if (!filled() || !navigator())
        return;
    XmlElement pickUp;
    XmlElement dropOff;
    auto* data = commonData<SearchFormData>(ReservationFlowData::IS_MODIFYING_LOCATION, &pickUp, &dropOff);
    if (!data)
        return;
    // The search form keeps its locations in holder objects, made here as children of the form
    // data.
    auto* pickUpHolder = new LocationHolder(data);
    pickUpHolder->setLocation(pickUp);
    data->setPickUpLocation(pickUpHolder);
    auto* returnHolder = new LocationHolder(data);
    returnHolder->setLocation(dropOff);
    data->setReturnLocation(returnHolder);
    const XmlElement r = storedReservation();
    // Compares the codes, which identify the locations, not the shown names. With equal codes the
    // form keeps its default.
    if (attr(r, "PkupLoc") != attr(r, "RetLoc"))
        data->setChbDiffLocSelected(true);
    // Tracked after the checks, so a tap that leads nowhere is not recorded.
    trackPath(attr(r, "PkupLoc") + u' ' + attr(r, "PkupDate"));
    navigator()->pushView(QStringLiteral("NewReservationView"), data);
}

void ModifyReservationDetailsView::modifyVehicle()
{
    if (!filled() || !navigator())
        return;
    XmlElement pickUp;
    XmlElement dropOff;
    auto* data = commonData<ReservationFlowData>(ReservationFlowData::IS_MODIFYING_VEHICLE, &pickUp, &dropOff);
    if (!data)
        return;
    const XmlElement r = storedReservation();
    // Here the location elements go in directly, without the holders of the location path.
    data->setPickUpLocation(pickUp);
    data->setReturnLocation(dropOff);
    data->set(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER, attr(r, "ConfirmationNumber"));
    data->set(ReservationFlowData::MODIFIED_LAST_NAME, attr(r, "LName"));
    trackPath(attr(r, "Make") + u' ' + attr(r, "PkupDate"));
    navigator()->pushView(QStringLiteral("NewReservationVehicleTypesListView"), data);
}

void ModifyReservationDetailsView::modifyOptions()
{
    // A second tap while the rates are pending is ignored, so there is one request at a time and
    // one view in the end.
    if (!filled() || !m_model || m_waitingForVehicles)
        return;
    const XmlElement r = storedReservation();
    // The vehicle details need both locations: without them the rate shop would lead nowhere.
    if (!locationsFound(m_locations->getLocationByCode(attr(r, "PkupLoc")),
                        m_locations->getLocationByCode(attr(r, "RetLoc"))))
        return;
    // Set before the request, because vehiclesArrived ignores a list nobody waits for, even one
    // that comes during the call.
    m_waitingForVehicles = true;
    m_model->loadRates(attr(r, "PkupLoc"), m_pickup, m_dropoff, QStringLiteral("*"), attr(r, "RetLoc"),
                       attr(r, "PromoCode"), attr(r, "CDNumber"), attr(r, "ProfileNumber"),
                       attr(r, "ConfirmationNumber"), attr(r, "LName"));
    QString action;
    for (const XmlElement& item : r.child(QStringLiteral("Incrementals")).children(QStringLiteral("Item")))
        action += attr(item, "Descr");
    // Records the tap when the rates are asked for, whatever the reply will be.
    trackPath(action);
}

void ModifyReservationDetailsView::vehiclesArrived()
{
    // Also keeps out lists that no tap on the options has asked for.
    if (!m_waitingForVehicles || !m_model)
        return;
    // A single reply can lead here twice, through the change of the list and through the return to
    // the default state. Clearing the flag first makes the second call return, so the view is not
    // pushed twice.
    m_waitingForVehicles = false;
    const QString carType = attr(m_workingCopy, "CarType");
    XmlElement vehicle;
    // The reservation's CarType is matched against each vehicle's SIPP, and the first match is
    // taken.
    for (const XmlElement& v : m_model->listOfVehicles()) {
        if (attr(v, "SIPP") == carType) {
            vehicle = v;
            break;
        }
    }
    // The car of the reservation is not among the vehicles offered, so there is nothing to choose
    // options for; the customer is told and stays here.
    if (vehicle.isNull()) {
        showError(VEHICLE_MISSING_MESSAGE, false);
        return;
    }
    XmlElement pickUp;
    XmlElement dropOff;
    // The locations are looked up again, since the reservation may have been replaced during the
    // wait.
    auto* data = commonData<ReservationFlowData>(ReservationFlowData::IS_MODIFYING_OPTIONS, &pickUp, &dropOff);
    // modifyOptions does not look at the navigator, so it is checked here, before the push.
    if (!data || !navigator())
        return;
    data->setPickUpLocation(pickUp);
    data->setReturnLocation(dropOff);
    data->setVehicle(vehicle);
    data->set(ReservationFlowData::MODIFIED_CONFIRMATION_NUMBER, attr(storedReservation(), "ConfirmationNumber"));
    navigator()->pushView(QStringLiteral("NewReservationVehicleDetailsView"), data);
}

void ModifyReservationDetailsView::followModel()
{
    if (!m_model)
        return;
    const QString state = m_model->state();
    if (state == BaseViewPresentor::LOADING) {
        setCurrentState(LOADING);
    } else if (state == BaseViewPresentor::DEFAULT) {
        // Comes before vehiclesArrived, so that the busy state has ended when a view or an alert
        // opens.
        setCurrentState(DEFAULT);
        // A rate shop that brought the same list as before (say, none after none) announces
        // no change of the list; its end still answers the tap.
        if (m_waitingForVehicles)
            vehiclesArrived();
    } else if (state == BaseViewPresentor::ERROR) {
        // The request is over: a list that changes later must not open the options view by itself.
        m_waitingForVehicles = false;
        setCurrentState(ERROR);
        // An error marked as reported gets no alert here; the screen just becomes usable again.
        if (m_model->errorReported()) {
            setCurrentState(DEFAULT);
            return;
        }
        // A refusal leads back to the details; without a reply the screen stays for another try.
        const QString message = m_model->errorMessage();
        // The text itself is the test, so the presenter has to report a missing reply with this
        // same constant.
        const bool leave = message != ReservationReplies::NO_REPLY_MESSAGE;
        showError(message, leave);
        // When the screen is to be left, it keeps its error state behind the alert until the
        // customer closes it.
        if (!leave)
            setCurrentState(DEFAULT);
    }
}

void ModifyReservationDetailsView::showError(const QString& message, bool leave)
{
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(QStringLiteral("Error"));
    alert->setContent(message);
    // Going back waits for the alert to close, so that the message can be read first. Without
    // `leave`, closing it changes nothing else.
    if (leave) {
        QPointer<ModifyReservationDetailsView> self(this);
        connect(alert, &CustomAlertPopUp::alertClosed, this, [self] {
            if (self)
                self->goBack();
        });
    }
    alert->open(this);
}

void ModifyReservationDetailsView::showDetails()
{
    // The state is read inside the callable, so the choice follows the state at the time runToggle
    // calls it. Any state other than default turns back to default.
    runToggle([this] { setCurrentState(currentState() == DEFAULT ? SHOW_DETAILS : DEFAULT); });
}
