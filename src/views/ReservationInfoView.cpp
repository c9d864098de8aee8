/*
 * Presents a finished booking and has its reservation stored on the device. onActivate() makes one
 * pass over the flow data: analytics and profile first, then the texts, the storing, the section
 * rows, the breakdown and the page beacon. Storing continues after that pass through a presenter,
 * whose states followModel() translates into the screen's. The section toggles write the same
 * current state, so followModel() and toggle() both have to respect what the other may have set.
 */
#include "views/ReservationInfoView.h"

#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/user/UserProfileManager.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/analytics/PageViewTracker.h"
#include "platform/foundation/DPIUtil.h"
#include "utils/AppTrackingUtils.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/IcuDateFormat.h"
#include "utils/NumberText.h"
#include "utils/RateBreakdown.h"
#include "vehicleTypes/CultureCurrency.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "views/LateBookingNotice.h"

#include <cmath>
#include <limits>

namespace {

// Weekday and month names of the dates text.
const QString kDateLocale = QStringLiteral("en_US");

// The pattern has no minutes, so 9:30 in the morning becomes "9AM" and then "9am".
QString hourText(const QDateTime& at) { return IcuDateFormat::format(at, QStringLiteral("ha"), kDateLocale).toLower(); }

} // namespace

// The breakdown is built with the formatter, which works because m_formatter is declared before
// m_breakdown in the class: members are initialised in declaration order, not in the order of this
// list.
ReservationInfoView::ReservationInfoView(QQuickItem* parent)
    : ReservationScreen(parent), m_formatter(new CustomCurrencyFormatter(CultureCurrency::localeFor(QString()), this)),
      m_breakdown(new ConfirmationBreakdown(m_formatter, this))
{
    setBreakdown(m_breakdown);
}

ReservationInfoView::~ReservationInfoView() = default;

QString ReservationInfoView::currencySymbol() const { return m_formatter->currencySymbol(); }
QString ReservationInfoView::checkMark() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("check_mark")); }
QString ReservationInfoView::homeIcon() { return DPIUtil::imageSource(QStringLiteral("confirmation"), QStringLiteral("home_icon")); }

ReservationFlowData* ReservationInfoView::flowData() const { return dataAs<ReservationFlowData>(); }

// Metro "Denver", State "CO" and Code "DEN" give "Denver, CO (DEN)". onActivate() also compares
// these texts to decide whether pickup and return differ.
QString ReservationInfoView::locationText(const XmlElement& loc)
{
    return loc.attribute(QStringLiteral("Metro")) + QStringLiteral(", ") + loc.attribute(QStringLiteral("State"))
        + QStringLiteral(" (") + loc.attribute(QStringLiteral("Code")) + u')';
}

// Only the return date carries the year. A rental over New Year therefore reads "Mon, Dec 30, 9am
// - Thu, Jan 02 2014, 11am".
QString ReservationInfoView::datesTextOf(const QDateTime& pickup, const QDateTime& dropoff)
{
    const QString dayPattern = QStringLiteral("EEE, MMM dd");
    return IcuDateFormat::format(pickup, dayPattern, kDateLocale) + QStringLiteral(", ") + hourText(pickup)
        + QStringLiteral(" - ") + IcuDateFormat::format(dropoff, dayPattern, kDateLocale) + u' '
        + IcuDateFormat::format(dropoff, QStringLiteral("yyyy"), kDateLocale) + QStringLiteral(", ") + hourText(dropoff);
}

int ReservationInfoView::eventValue(const XmlElement& vehicle)
{
    const std::optional<double> total = NumberText::parse(RateBreakdown::vehicleRate(vehicle).attribute(QStringLiteral("Total")));
    if (!total)
        return 0;
    // Cuts towards zero and does not round: 249.99 gives 249.
    const double whole = std::trunc(*total);
    // Checked while still a double, because converting a value outside the range of int is
    // undefined in C++. The limits themselves count as outside, and a total of 3000000000 is
    // reported as 0.
    if (whole >= double(std::numeric_limits<int>::max()) || whole <= double(std::numeric_limits<int>::min()))
        return 0;
    return int(whole);
}

// Without flow data nothing is tracked, filled or stored. Otherwise the order matters: the
// formatter's locale precedes the rate texts, and the options flag precedes buildBreakdown().
void ReservationInfoView::onActivate()
{
    ReservationFlowData* data = flowData();
    if (!data)
        return;
    trackConfirmation(*data);
    copyDriverToProfile(*data);

    const XmlElement pickUp = data->pickUpLocation();
    // A missing return location means the car comes back to where it was picked up. The text then
    // names one place and the return instruction row stays hidden.
    const XmlElement dropOff = data->returnLocation().isNull() ? pickUp : data->returnLocation();
    const QString pickUpText = locationText(pickUp);
    const QString returnText = locationText(dropOff);
    const bool differentLocations = pickUpText != returnText;
    m_locationsText = differentLocations ? pickUpText + QStringLiteral(" - ") + returnText : pickUpText;
    m_datesText = datesTextOf(data->pickupDate(), data->returnDate());
    m_confirmationNumber = data->confirmationNumber();
    m_approxTotal = data->approxTotal();
    m_vehicle = data->vehicle();
    // Every amount in the booked rate's currency, whatever the device's locale.
    m_formatter->setLocale(CultureCurrency::localeFor(RateBreakdown::vehicleRate(m_vehicle).attribute(QStringLiteral("Culture"))));
    const QString make = m_vehicle.attribute(QStringLiteral("Make"));
    const QString model = m_vehicle.attribute(QStringLiteral("Model"));
    m_vehicleText = m_vehicle.attribute(QStringLiteral("Type"));
    // trimmed() removes the space left when make or model is missing. Type "Compact" with only the
    // model "X" gives "Compact: X (or similar)"; with neither, the text is just "Compact".
    if (!make.isEmpty() || !model.isEmpty())
        m_vehicleText += QStringLiteral(": ") + (make + u' ' + model).trimmed() + QStringLiteral(" (or similar)");
    m_driverName = (data->firstname() + u' ' + data->lastname()).trimmed();
    m_pickupInstruction = pickUp.attribute(QStringLiteral("LocationImportantInstruction"));
    m_returnInstruction = dropOff.attribute(QStringLiteral("LocationImportantInstruction"));
    m_debitCardPolicy = pickUp.attribute(QStringLiteral("DebitCardPolicyText"));
    m_rateText = m_breakdown->rateStringFormatDisplay(data->bookedCharges());
    m_rateDescription = m_breakdown->desc_subStringDisplay(data->bookedCharges());
    // Sent before storing begins, so the confirmation can be read while the fetch is still
    // running.
    emit contentChanged();

    storeReservation(*data);

    // These flags are only ever set here; the return row is decided afresh.
    if (!m_pickupInstruction.isEmpty())
        m_isDisplayPickupLocInfo = true;
    // With one location both instructions come from the same element, and showing the return row
    // would repeat the pickup row.
    m_isDisplayDropoffLocInfo = differentLocations && !m_returnInstruction.isEmpty();
    if (!m_debitCardPolicy.isEmpty())
        m_isDisplayDebitCardInfo = true;
    if (data->bookedCharges().offersOptions())
        m_breakdown->setIsDisplayCarOptions(true);
    emit sectionRowsChanged();
    buildBreakdown(*data);

    _appTracking->setPage(PAGE_NAME);
    _appTracking->sendPage();
}

void ReservationInfoView::trackConfirmation(const ReservationFlowData& data)
{
    PageViewTracker* tracker = AppTrackingUtils::createTracker(this);
    // A repeated activation leaves one tracker in use. The previous one is deleted later from the
    // event loop, not in the middle of this call.
    if (m_tracker)
        m_tracker->deleteLater();
    m_tracker = tracker;
    tracker->trackPageview(PAGE_VIEW);
    tracker->trackEvent(PAGE_VIEW, data.vehicle().attribute(QStringLiteral("Type")), data.confirmationNumber(),
                        eventValue(data.vehicle()));
}

void ReservationInfoView::copyDriverToProfile(const ReservationFlowData& data)
{
    QVariantMap profile = UserProfileManager::loadUserProfile();
    // Either name is enough to keep the stored profile as it is. Only when both are empty is the
    // driver copied, and then email and phone are overwritten as well.
    if (!profile.value(UserProfileManager::FIRSTNAME).toString().isEmpty()
        || !profile.value(UserProfileManager::LASTNAME).toString().isEmpty())
        return;
    profile.insert(UserProfileManager::FIRSTNAME, data.firstname());
    profile.insert(UserProfileManager::LASTNAME, data.lastname());
    profile.insert(UserProfileManager::EMAIL, data.email());
    profile.insert(UserProfileManager::PHONE, data.phone());
    // The loaded map is changed and saved as a whole, so entries other than these four are kept.
    UserProfileManager::saveUserProfile(profile);
}

void ReservationInfoView::buildBreakdown(const ReservationFlowData& data)
{
    // In this order: the optional total may clear the options flag the approximate total reads.
    const BookedCharges booked = data.bookedCharges();
    Sections sections;
    sections.mileage = m_breakdown->displayMileageDescription(booked);
    sections.taxes = m_breakdown->chargeDetails(booked);
    sections.fees = m_breakdown->chargeDetailsForFees(booked);
    sections.mandatoryTotal = m_breakdown->totalEstimatedMandatoryCharges(booked);
    sections.options = m_breakdown->chargeDetailsForCarOptions(booked);
    sections.optionalTotal = m_breakdown->totalOptionalCharges(booked);
    sections.approxTotal = m_breakdown->approxTotalWithOptions(booked);
    // Handed over in one go once all the parts are computed, so no section is passed on while a
    // later one is still missing.
    setSections(sections);
}

void ReservationInfoView::storeReservation(ReservationFlowData& data)
{
    // The booking is stored once, also when the screen is shown again (a change of tab and
    // back) or when the booking screen stored it already.
    if (!data.claimStore())
        return;
    auto* model = new AddExistingReservationViewPresentor(this);
    setPresenter(model);
    m_model = model;
    emit modelChanged();
    // Connected before the request so that no state change is missed. The direct followModel() at
    // the end also takes in a state that was reached without a signal.
    connect(model, &BaseViewPresentor::stateChanged, this, &ReservationInfoView::followModel);
    model->addExistingReservation(data.confirmationNumber(), data.lastname());
    followModel();
}

// May run more than once for the same state, since it is called both by the signal and directly.
// It handles "loading", "ready" and the error state; other presenter states leave the screen
// alone.
void ReservationInfoView::followModel()
{
    if (!m_model)
        return;
    const QString state = m_model->state();
    if (state == LOADING || state == READY)
        setCurrentState(state);
    else if (state == BaseViewPresentor::ERROR) {
        // The fetch was refused or failed: the booking stands, but it is not on the device.
        if (currentState() == LOADING)
            setCurrentState(DEFAULT);
        // The text is set and announced once, and this class never clears it. Above, only
        // "loading" is reset to "default", so a section the customer has open stays open when the
        // fetch fails.
        if (m_notSavedText.isEmpty()) {
            m_notSavedText = LateBookingNotice::NOT_SAVED_MESSAGE;
            emit notSavedTextChanged();
        }
    }
}

void ReservationInfoView::goHome()
{
    if (navigator())
        navigator()->popToFirstView();
}

// Keeps at most one section open. Pressing location while "details" is open switches straight to
// "locationDetails"; pressing location again closes it to "default".
void ReservationInfoView::toggle(const QString& section)
{
    // The section name is captured by value, so the action does not depend on how long the
    // caller's string lives. The current state is read inside, when the action runs.
    runToggle([this, section] {
        const QString state = currentState();
        const bool opens = state == DEFAULT || state == READY
            || ((state == SHOW_DETAILS || state == SHOW_DEBIT_CARD || state == SHOW_LOCATION
                 || state == SHOW_RETURN_LOCATION)
                && state != section);
        setCurrentState(opens ? section : DEFAULT);
    });
}

void ReservationInfoView::showDetails() { toggle(SHOW_DETAILS); }
void ReservationInfoView::showDetailsFordebitcardDetails() { toggle(SHOW_DEBIT_CARD); }
void ReservationInfoView::showDetailsForlocationDetails() { toggle(SHOW_LOCATION); }
void ReservationInfoView::showDetailsForreturnLocationDetails() { toggle(SHOW_RETURN_LOCATION); }
