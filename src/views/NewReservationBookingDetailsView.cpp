/*
 * Runs the last booking step: it shows the charges, collects the driver's data and sends either a
 * new booking or a change of a stored reservation. onActivate() builds a presenter, sends the
 * content, country and total requests and fills the sections from the flow data. The presenter's
 * state drives the rest: followPresenter() copies it into the screen state, and onStateEntered()
 * opens an alert or moves on to the confirmation. m_submitting spans the time from a tap on book
 * to its outcome, and m_openSection remembers which section to show again afterwards.
 * modifiesReservation() picks between the booking and the modification path at each fork.
 */
#include "views/NewReservationBookingDetailsView.h"

#include "views/LateBookingNotice.h"
#include "views/LateOutcome.h"

#include "components/CustomAlertPopUp.h"
#include "config/AppConfig.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/ViewNavigator.h"
#include "core/user/UserProfileManager.h"
#include "core/util/SkinImage.h"
#include "events/NewReservationEvent.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/ErrorGuard.h"
#include "platform/http/PendingRequest.h"
#include "renderer/DetailToggle.h"
#include "utils/Airlines.h"
#include "utils/AppTrackingUtils.h"
#include "utils/AuthenticationUtil.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/NumberText.h"
#include "utils/ReplyEnvelope.h"
#include "utils/ServiceDates.h"
#include "vehicleTypes/CultureCurrency.h"
#include "viewpresentors/NewReservationVehicleDetailsPresentor.h"
#include "views/LocationScreen.h"


using namespace Qt::StringLiterals;

namespace {

// The closing bracket is appended where the amount is known, so a total of $120.50 reads "(Approx.
// Total  $120.50)".
const QString DETAILS_TEXT_PREFIX = u"(Approx. Total  "_s;

// The first element of that name at or below `element`, in document order.
XmlElement findElement(const XmlElement& element, const QString& name)
{
    if (!element)
        return {};
    if (element.name() == name)
        return element;
    // Depth first: one child's whole subtree is searched before its next sibling, which is what
    // makes the result the first in document order.
    for (const XmlElement& child : element.children()) {
        if (XmlElement found = findElement(child, name))
            return found;
    }
    return {};
}

// The content system's text of a "getsitecoretermbyguid" reply: the Description of its
// SiteCoreTerm, the empty text when there is none.
QString contentText(const ReplyEnvelope& reply)
{
    return findElement(reply.root, u"SiteCoreTerm"_s).attribute(u"Description"_s);
}

} // namespace

// The texts start from built-in defaults, which stay on screen unless a content reply replaces
// them. The breakdown has no formatter yet; onActivate() replaces it once the rate's culture can
// be read.
NewReservationBookingDetailsView::NewReservationBookingDetailsView(QQuickItem* parent)
    : QuorvelView(parent),
      m_checkBoxText(CHECK_BOX_TEXT),
      m_platePassDetailsMsg(AppConfig::platePassDetailMsg()),
      m_platePassErrorMsg(AppConfig::platePassErrorMsg),
      m_usoptLabel(USOPT_DEFAULT_LABEL),
      m_breakdown(new BookingDetailsBreakdown(nullptr, this))
{
}

NewReservationBookingDetailsView::~NewReservationBookingDetailsView() = default;

NewReservationVehicleDetailsPresentor* NewReservationBookingDetailsView::model() const
{
    return presenterAs<NewReservationVehicleDetailsPresentor>();
}

ReservationFlowData* NewReservationBookingDetailsView::flowData() const { return dataAs<ReservationFlowData>(); }

qreal NewReservationBookingDetailsView::unit() { return LocationScreen::unit(); }

bool NewReservationBookingDetailsView::isModifying() const
{
    const ReservationFlowData* data = flowData();
    return data && data->isModifyingData();
}

// Stricter than isModifying(): the reservation element must be there as well. Submitting, the
// "ready" state and a late outcome all use this test, so they agree on which path a submission
// took.
bool NewReservationBookingDetailsView::modifiesReservation() const
{
    const ReservationFlowData* data = flowData();
    return data && data->isModifyingData() && data->reservation();
}

XmlElement NewReservationBookingDetailsView::vehicle() const
{
    const ReservationFlowData* data = flowData();
    return data ? data->vehicle() : XmlElement();
}

XmlElement NewReservationBookingDetailsView::rate() const { return vehicle().child(u"Rate"_s); }

QString NewReservationBookingDetailsView::debitCardPolicyText() const
{
    const ReservationFlowData* data = flowData();
    return data ? data->pickUpLocation().attribute(u"DebitCardPolicyText"_s) : QString();
}

QUrl NewReservationBookingDetailsView::headerImage() { return SkinImage::source(u"booking"_s, u"headerBackground"_s); }
QUrl NewReservationBookingDetailsView::toggleClosedIcon() { return SkinImage::source(u"booking"_s, u"toggleClosed"_s); }
QUrl NewReservationBookingDetailsView::toggleOpenIcon() { return SkinImage::source(u"booking"_s, u"toggleOpen"_s); }

// ---- fields

#define QUORVEL_TEXT_SETTER(Name, member, signal)                                                                  \
    void NewReservationBookingDetailsView::Name(const QString& text)                                               \
    {                                                                                                              \
        if (member == text)                                                                                        \
            return;                                                                                                \
        member = text;                                                                                             \
        emit signal();                                                                                             \
    }

// Setting the text a field already holds emits nothing. The setters change just the member; the
// flow data gets no driver fields from them, and bookClicked() copies the members into its own
// record.
QUORVEL_TEXT_SETTER(setFirstname, m_firstname, firstnameChanged)
QUORVEL_TEXT_SETTER(setLastname, m_lastname, lastnameChanged)
QUORVEL_TEXT_SETTER(setEmail, m_email, emailChanged)
QUORVEL_TEXT_SETTER(setPhone, m_phone, phoneChanged)
QUORVEL_TEXT_SETTER(setArrivingAirline, m_arrivingAirline, arrivingAirlineChanged)
QUORVEL_TEXT_SETTER(setFlightNumber, m_flightNumber, flightNumberChanged)
#undef QUORVEL_TEXT_SETTER

void NewReservationBookingDetailsView::setPlatePassCheckBoxSelected(bool on)
{
    if (m_platePassSelected == on)
        return;
    m_platePassSelected = on;
    // Written through to the flow data, from which onActivate() restores the tick.
    if (ReservationFlowData* data = flowData())
        data->setPlatePassCheckBoxSelected(on);
    emit checkBoxesChanged();
}

void NewReservationBookingDetailsView::setUsoptCheckBoxSelected(bool on)
{
    if (m_usoptSelected == on)
        return;
    m_usoptSelected = on;
    // Within this class the key is written only on an actual change. onActivate() tests whether
    // the key is present to tell a choice made in this flow from the remembered one.
    if (ReservationFlowData* data = flowData())
        data->setUsoptCheckBoxSelected(on);
    emit checkBoxesChanged();
}

// ---- activation

void NewReservationBookingDetailsView::onActivate()
{
    // sendTotalRequest() and evaluateBlocks() use the flow data without a null test and rely on
    // this return.
    ReservationFlowData* data = flowData();
    if (!data)
        return;
    // 1. Page view, a new presenter, the content and country requests.
    AppTrackingUtils::trackPageView(this, PAGE_VIEW);
    auto* presenter = new NewReservationVehicleDetailsPresentor(this);
    // Must come before the requests and the connected handlers: sendTotalRequest(),
    // followPresenter() and onTotalChargesChanged() all reach the presenter through model().
    setPresenter(presenter);
    connect(presenter, &BaseViewPresentor::stateChanged, this, &NewReservationBookingDetailsView::followPresenter);
    connect(presenter, &NewReservationVehicleDetailsPresentor::totalChargesXMLChanged, this,
            &NewReservationBookingDetailsView::onTotalChargesChanged);
    sendContentRequests();
    sendCountryRequest();

    // 2. Header and button labels follow the mode.
    emit modeChanged();

    // The ticks recorded in the data show again on a screen built anew.
    m_platePassSelected = data->platePassCheckBoxSelected();
    // The opt-in box starts from the customer's last known choice until it is changed here.
    m_usoptSelected = data->has(ReservationFlowData::USOPT_CHECK_BOX_SELECTED) ? data->usoptCheckBoxSelected()
                                                                                : UserProfileManager::lastEmailSpecialsChoice();
    // Both members were set directly, not through the setters, which would record the remembered
    // choice in the flow data as if it had been made here. One signal covers both boxes.
    emit checkBoxesChanged();

    // 3. The driver fields from the profile.
    prefillFromProfile();

    // The screen's currency formatter speaks the rate's culture.
    delete m_breakdown;
    // The breakdown was given this formatter, so it is deleted first. Both are then built anew,
    // because the rate, and with it the culture, can differ from one activation to the next.
    delete m_formatter;
    m_formatter = new CustomCurrencyFormatter(CultureCurrency::localeFor(rate().attribute(u"Culture"_s)), this);
    m_breakdown = new BookingDetailsBreakdown(m_formatter, this);
    // Drops the total reply of an earlier activation, so bookedCharges() works from the vehicle
    // alone until a new reply comes in.
    m_options = {};

    // 5 (before the total request can answer). The options section.
    m_breakdown->setIsDisplayCarOptions(!data->selectedOptions().isEmpty() || bookedCharges().offersOptions());
    // The label starts from the vehicle's own total when no option was chosen.
    const RateBreakdownRows approx = m_breakdown->approxTotalWithOptions(bookedCharges());
    m_approxTotal = approx.isEmpty() ? QString() : DETAILS_TEXT_PREFIX + approx.first().rate_Charge + u')';
    // Fills the rows from the vehicle at once, so the charges do not wait for the total request;
    // onTotalChargesChanged() builds them again from the reply.
    buildCharges();

    // 4. The total with the chosen options.
    sendTotalRequest();

    // 6-8. The blocks.
    evaluateBlocks();

    // 9. The page beacon.
    if (_appTracking) {
        _appTracking->setPage(PAGE_NAME);
        _appTracking->sendPage();
    }
}

void NewReservationBookingDetailsView::sendContentRequests()
{
    // The target field is passed as a pointer to member, so one handler serves all three texts.
    // The replies are independent: one that fails leaves its own default in place and does not
    // affect the other two.
    const auto request = [this](const QString& guid, QString NewReservationBookingDetailsView::*field) {
        ServiceValues values;
        values.set(u"culture"_s, u"US"_s);
        values.set(u"brand"_s, AppConfig::BRAND);
        values.set(u"guid"_s, guid);
        onReply(AuthenticationUtil::executeFunction(AppConfig::platePassCsFuntionName, values), this,
                [this, field](const ReplyEnvelope& reply) {
                    if (!reply.ok)
                        return;
                    const QString text = contentText(reply);
                    // A term without text keeps the default: no unlabelled box, no empty error.
                    if (text.trimmed().isEmpty() || this->*field == text)
                        return;
                    this->*field = text;
                    emit contentTextsChanged();
                });
    };
    request(AppConfig::guidPlatePassCheckBox, &NewReservationBookingDetailsView::m_checkBoxText);
    request(AppConfig::guidPlatePassDetails, &NewReservationBookingDetailsView::m_platePassDetailsMsg);
    request(AppConfig::guidPlatePassError, &NewReservationBookingDetailsView::m_platePassErrorMsg);
}

void NewReservationBookingDetailsView::sendCountryRequest()
{
    ServiceValues values;
    values.set(u"culture"_s, u"US"_s);
    values.set(u"brand"_s, AppConfig::BRAND);
    values.set(u"guid"_s, AppConfig::guidPlatePassError);
    onReply(AuthenticationUtil::executeFunction(u"countrydata"_s, values), this, [this](const ReplyEnvelope& reply) {
        if (!reply.ok)
            return;
        // The countries are the children of the root's first grandchild; the label of the
        // last one coded "US" (second attribute) is its sixth attribute.
        const XmlElement countries = reply.root.childAt(0).childAt(0);
        // Starting from the current label means that a reply without a "US" entry changes nothing
        // and emits nothing.
        QString label = m_usoptLabel;
        for (const XmlElement& country : countries.children(u"Country"_s)) {
            if (country.attributeAt(1) == u"US"_s)
                label = country.attributeAt(5);
        }
        if (label != m_usoptLabel) {
            m_usoptLabel = label;
            emit contentTextsChanged();
        }
    });
}

// Asks for the total of the chosen options, locations, dates and car class. The answer comes back
// through totalChargesXMLChanged into onTotalChargesChanged().
void NewReservationBookingDetailsView::sendTotalRequest()
{
    const ReservationFlowData* data = flowData();
    const XmlElement r = rate();
    // A new booking sends an empty confirmation number. The modifying flag guards the access to
    // the data, since isModifying() is true only when there is flow data.
    const QString confirmation = isModifying() ? data->reservation().attribute(u"ConfirmationNumber"_s) : QString();
    model()->getTotalCharges(data->selectedOptions(), r.attribute(u"InetID"_s),
                             data->pickUpLocation().attribute(u"Code"_s), data->pickupDate(),
                             data->returnLocation().attribute(u"Code"_s), data->returnDate(),
                             vehicle().attribute(u"SIPP"_s), r.attribute(u"TransactionID"_s), confirmation);
}

// Runs at each activation. A profile value replaces what the field holds, while an empty or
// missing one leaves the field alone, so text typed into a field that the profile does not know
// survives a return to this screen.
void NewReservationBookingDetailsView::prefillFromProfile()
{
    const QVariantMap profile = UserProfileManager::loadUserProfile();
    const auto fill = [&profile](const QString& key, void (NewReservationBookingDetailsView::*setter)(const QString&),
                                 NewReservationBookingDetailsView* view) {
        const QString value = profile.value(key).toString();
        if (!value.isEmpty())
            (view->*setter)(value);
    };
    fill(UserProfileManager::FIRSTNAME, &NewReservationBookingDetailsView::setFirstname, this);
    fill(UserProfileManager::LASTNAME, &NewReservationBookingDetailsView::setLastname, this);
    fill(UserProfileManager::EMAIL, &NewReservationBookingDetailsView::setEmail, this);
    fill(UserProfileManager::PHONE, &NewReservationBookingDetailsView::setPhone, this);
}

void NewReservationBookingDetailsView::evaluateBlocks()
{
    const ReservationFlowData* data = flowData();
    const XmlElement pickUp = data->pickUpLocation();
    // The airline block needs both a velmora value in the flow data and a pick-up code from the
    // list; either one alone leaves it hidden. bookClicked() and validationMessage() demand
    // airline and flight number only while this flag is set.
    m_isAirlineVisible = !data->velmora().isEmpty() && AIRLINE_LOCATIONS.contains(pickUp.attribute(u"Code"_s));
    if (m_isAirlineVisible && isModifying()) {
        const XmlElement reservation = data->reservation();
        // Code and name are kept side by side: the name is what the form shows and validates, the
        // code is what goes into the booking or the reservation.
        m_arrivingAirlineCode = reservation.attribute(u"AirlineCode"_s);
        m_arrivingAirline = Airlines::getAirlineNameByCode(m_arrivingAirlineCode);
        emit arrivingAirlineChanged();
        setFlightNumber(reservation.attribute(u"FlightNumber"_s));
    }
    // An exact, case-sensitive comparison of both attributes. When it holds, the plate pass box
    // becomes mandatory: bookClicked() refuses the form until it is ticked.
    m_isPlatePass =
        pickUp.attribute(u"CountryName"_s) == u"UNITED STATES"_s && pickUp.attribute(u"State"_s) == u"FL"_s;
    m_isDisplayDebitCardInfo = !pickUp.attribute(u"DebitCardPolicyText"_s).isEmpty();
    emit blocksChanged();
}

// ---- charges

BookedCharges NewReservationBookingDetailsView::bookedCharges() const
{
    // Gathers the input of the breakdown methods afresh on each call, so it reflects the latest
    // total reply in m_options. It also works without flow data, giving a null vehicle and zero
    // options.
    const ReservationFlowData* data = flowData();
    BookedCharges booked;
    booked.vehicle = vehicle();
    booked.totalReply = m_options;
    booked.selectedOptionsLength = data ? int(data->selectedOptions().size()) : 0;
    return booked;
}

void NewReservationBookingDetailsView::onTotalChargesChanged()
{
    // A null reply is ignored, which keeps the figures already shown.
    const XmlElement reply = model()->totalChargesXML();
    if (!reply)
        return;
    const XmlElement replyRate = reply.child(u"TotalCharges"_s).child(u"Rate"_s);
    const double estimate = NumberText::read(replyRate.attribute(u"EstimatedTotal"_s));
    const QString amount = NumberText::fixed(estimate);
    // When the estimate gives no amount text, the label keeps its previous total instead of
    // showing a currency symbol alone.
    if (!amount.isEmpty())
        m_approxTotal = DETAILS_TEXT_PREFIX + m_formatter->currencySymbol() + amount + u')';
    // Stored before buildCharges(), which reads it through bookedCharges(). The same reply later
    // travels with the booking record and the confirmation data.
    m_options = reply;
    buildCharges();
}

void NewReservationBookingDetailsView::buildCharges()
{
    // One snapshot feeds all the sections, so rate, taxes, fees, options and totals agree with
    // each other. chargesChanged is emitted once, after the last of them is set.
    const BookedCharges booked = bookedCharges();
    m_rateText = m_breakdown->rateStringFormatDisplay(booked);
    m_descriptionText = m_breakdown->desc_subStringDisplay(booked);
    m_mileageRows = toVariantList(m_breakdown->displayMileageDescription(booked));
    m_taxRows = toVariantList(m_breakdown->chargeDetailsForTax(booked));
    m_feeRows = toVariantList(m_breakdown->chargeDetailsForFees(booked));
    m_optionRows = toVariantList(m_breakdown->chargeDetailsForCarOptions(booked));
    RateBreakdownRows totals = m_breakdown->totalEstimatedChargesWithOptions(booked);
    // Only a reply decides about the options section; before it the section stays as set.
    if (booked.totalReply)
        totals += m_breakdown->totalOptionalCharges(booked);
    // The approximate total goes last in the list: estimated charges, then the optional charges if
    // a reply is there, then this.
    totals += m_breakdown->approxTotalWithOptions(booked);
    m_totalRows = toVariantList(totals);
    emit chargesChanged();
}

// ---- states

void NewReservationBookingDetailsView::followPresenter()
{
    NewReservationVehicleDetailsPresentor* presenter = model();
    if (!presenter)
        return;
    // A submission is in flight until its outcome: "error" (its alert lets the form go on)
    // or "ready" (the confirmation or the modified alert follows).
    const bool outcome = m_submitting && presenter->state() != BaseViewPresentor::LOADING;
    // "ready" keeps the flag up, so bookClicked() goes on refusing taps while the alert or the
    // confirmation follows. "error" and "default" drop it, which opens the form for another
    // attempt.
    if (outcome)
        m_submitting = presenter->state() == BaseViewPresentor::READY;
    // Returns before the screen state changes, so no alert is opened on a screen that is not
    // active. A new booking does not take this branch; submitBooking() deals with the inactive
    // case itself.
    if (outcome && modifiesReservation() && !isActive()) {
        modificationOutcomeElsewhere();
        return;
    }
    // After an alert or the busy state the form comes back as the customer left it.
    if (presenter->state() == BaseViewPresentor::DEFAULT)
        returnToForm();
    else
        setCurrentState(presenter->state());
}

QString NewReservationBookingDetailsView::rateDetailsCaption() const
{
    return m_state == STATE_DETAILS ? QStringLiteral("Rate Details") : QStringLiteral("Show Rate Details");
}

void NewReservationBookingDetailsView::toggleTo(const QString& state)
{
    // The default state is recorded as an empty section. Alerts, the busy state and the airline
    // picker bypass this method, so m_openSection still names the section that was open before
    // them.
    const QString section = state == STATE_DEFAULT ? QString() : state;
    if (m_openSection != section) {
        m_openSection = section;
        emit openSectionChanged();
    }
    setCurrentState(state);
}

// For example, with the rate details open, a failed booking goes from "details" through loading to
// the error state; closing the alert then leads back to the rate details and not to the plain
// form.
void NewReservationBookingDetailsView::returnToForm() { setCurrentState(m_openSection.isEmpty() ? STATE_DEFAULT : m_openSection); }

void NewReservationBookingDetailsView::setCurrentState(const QString& state)
{
    // Entering the state already shown does nothing, so onStateEntered() runs once per change. A
    // second error alert therefore needs another state in between, which closing the first one
    // provides.
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
    onStateEntered(state);
}

void NewReservationBookingDetailsView::onStateEntered(const QString& state)
{
    if (state == STATE_ERROR) {
        showErrorAlert();
    } else if (state == STATE_READY) {
        if (modifiesReservation()) {
            showModifiedAlert();
        } else {
            // Raised before the confirmation is prepared and pushed, while this screen's data is
            // still in place.
            NewReservationEvent::raise(this, NewReservationEvent::NEW_RESERVATION_COMPLETED);
            submitBooking();
        }
    } else if (state == STATE_SELECT_AIRLINE) {
        // Preselects the airline chosen earlier or taken from the reservation; without a code the
        // selector keeps its own selection.
        if (m_airlineSelector && !m_arrivingAirlineCode.isEmpty())
            m_airlineSelector->setProperty("selectedAirlineCode", m_arrivingAirlineCode);
    }
}

void NewReservationBookingDetailsView::showErrorAlert()
{
    NewReservationVehicleDetailsPresentor* presenter = model();
    // Setting the default state comes back through followPresenter() to returnToForm(), so the
    // error state ends without a second alert for the same failure.
    if (presenter && presenter->errorReported()) {
        // The "Exception occurred" alert has said it; the form takes the next tap.
        presenter->setState(BaseViewPresentor::DEFAULT);
        return;
    }
    m_alert = CustomAlertPopUp::create(this);
    if (!m_alert)
        return;
    m_alert->setTitle(u"Error"_s);
    m_alert->setContent(presenter ? presenter->errorMessage() : QString());
    // The presenter is looked up when the alert closes and not captured, because another
    // activation may have replaced it by then. Its default state brings the form back through
    // followPresenter().
    connect(m_alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent*) {
        if (NewReservationVehicleDetailsPresentor* p = model())
            p->setState(BaseViewPresentor::DEFAULT);
    });
    m_alert->open(this);
}

void NewReservationBookingDetailsView::showModifiedAlert()
{
    m_alert = CustomAlertPopUp::create(this);
    // Set before the test for the alert, so the screen counts as modified even when no alert could
    // be created.
    if (!m_isModified) {
        m_isModified = true;
        emit isModifiedChanged();
    }
    if (!m_alert)
        return;
    m_alert->setTitle(QString());
    m_alert->setContent(model() ? model()->readyMessage() : QString());
    // Closing the alert first puts the presenter back to default, which also clears m_submitting
    // in followPresenter(), and then asks for the screens to be popped.
    connect(m_alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent*) {
        if (NewReservationVehicleDetailsPresentor* p = model())
            p->setState(BaseViewPresentor::DEFAULT);
        popAfterModification();
    });
    m_alert->open(this);
}

void NewReservationBookingDetailsView::modificationOutcomeElsewhere()
{
    // The reply found this screen on a tab the customer has left: the outcome is told over the
    // screen they are on, as when the screen is gone, and the stack is left as after the alert.
    NewReservationVehicleDetailsPresentor* presenter = model();
    // Taken before any state change or pop. The guarded pointer turns null if the item is
    // destroyed in the meantime.
    const QPointer<QQuickItem> anchor = LateOutcome::anchorOf(this);
    const XmlElement reservation = flowData()->reservation();
    // Cleared before the state is set to default below. That change calls followPresenter() again,
    // and with the flag still up it would count as another outcome and lead back into this method.
    m_submitting = false;
    if (presenter->state() == BaseViewPresentor::READY) {
        if (!m_isModified) {
            m_isModified = true;
            emit isModifiedChanged();
        }
        LateOutcome::modified(anchor, reservation);
        presenter->setState(BaseViewPresentor::DEFAULT);
        popAfterModification();
        return;
    }
    // A reply that cannot be read has been told in the "Exception occurred" alert.
    if (!presenter->errorReported())
        LateOutcome::modifyFailed(anchor, reservation.attribute(u"ConfirmationNumber"_s), presenter->errorMessage());
    // Lets followPresenter() bring the form back, so after a failed change the customer finds it
    // as it was left and can submit again. Nothing is popped in this case.
    presenter->setState(BaseViewPresentor::DEFAULT);
}

void NewReservationBookingDetailsView::popAfterModification()
{
    // Three for a change of options, five for one of vehicle, six for one of locations. The
    // pops run after the alert has gone.
    const ReservationFlowData* data = flowData();
    const bool location = data->isModifying(ReservationFlowData::IS_MODIFYING_LOCATION);
    const bool vehicleChange = data->isModifying(ReservationFlowData::IS_MODIFYING_VEHICLE);
    // The location flag adds both terms, 3 + 2 + 1 = 6, even when the vehicle flag is not set; the
    // vehicle flag alone gives 3 + 2 = 5.
    const int count = 3 + (vehicleChange || location ? 2 : 0) + (location ? 1 : 0);
    // The lambda captures the navigator and the count, not this view or its data, so it does not
    // depend on either of them when it runs.
    if (ViewNavigator* nav = navigator())
        ErrorGuard::later(nav, [nav, count] { nav->popViews(count); });
}

// ---- toggles and the airline picker

void NewReservationBookingDetailsView::showDetails()
{
    DetailToggle::run(this, [this] {
        // With the debit card details open, a tap swaps them for the rate details; a second tap
        // finds the rate details open and goes back to the plain form. At most one section is
        // open, since all of them share the one state.
        toggleTo(m_state == STATE_DEFAULT || m_state == STATE_PLATE_PASS_DETAILS || m_state == STATE_DEBIT_CARD_DETAILS
                     ? STATE_DETAILS
                     : STATE_DEFAULT);
    });
}

void NewReservationBookingDetailsView::showDetailsFordebitcardDetails()
{
    DetailToggle::run(this, [this] {
        toggleTo(m_state == STATE_DEFAULT || m_state == STATE_DETAILS || m_state == STATE_PLATE_PASS_DETAILS
                     ? STATE_DEBIT_CARD_DETAILS
                     : STATE_DEFAULT);
    });
}

void NewReservationBookingDetailsView::showDetailsForPlatePass()
{
    DetailToggle::run(this, [this] {
        toggleTo(m_state == STATE_DEFAULT || m_state == STATE_DETAILS ? STATE_PLATE_PASS_DETAILS : STATE_DEFAULT);
    });
}

void NewReservationBookingDetailsView::attachAirlineSelector(QQuickItem* selector) { m_airlineSelector = selector; }

void NewReservationBookingDetailsView::openAirlineSelector()
{
    // Uses setCurrentState() and not toggleTo(), so the open section stays recorded and
    // returnToForm() restores it when the picker is finished or cancelled.
    if (m_isAirlineVisible)
        setCurrentState(STATE_SELECT_AIRLINE);
}

void NewReservationBookingDetailsView::airlineSelectorDone(const AirlineSelectorEvent& event)
{
    // Code and name are replaced together before the signal, so a listener does not see the new
    // name beside the old code.
    m_arrivingAirlineCode = event.selectedAirlineCode();
    m_arrivingAirline = event.selectedAirline();
    emit arrivingAirlineChanged();
    returnToForm();
}

void NewReservationBookingDetailsView::airlineSelectorCancel(const AirlineSelectorEvent&) { returnToForm(); }

// ---- book

QString NewReservationBookingDetailsView::validationMessage() const
{
    // Collects all missing fields into one text, one line each, in the order of the checks. The
    // conditions mirror the test in bookClicked(); a new mandatory field has to be added to both,
    // or the alert would open with an empty text or the rule would not be enforced.
    QString message;
    if (m_firstname.isEmpty())
        message += u"First Name is required.\n"_s;
    if (m_lastname.isEmpty())
        message += u"Last Name is required.\n"_s;
    if (m_email.isEmpty())
        message += u"Email is required.\n"_s;
    if (m_phone.isEmpty())
        message += u"Phone is required.\n"_s;
    // The prompt entry CHOOSE_AIRLINE counts as no choice, the same as an empty text.
    if (m_isAirlineVisible && (m_arrivingAirline.isEmpty() || m_arrivingAirline == CHOOSE_AIRLINE))
        message += u"Arriving airline is required.\n"_s;
    if (m_isAirlineVisible && m_flightNumber.isEmpty())
        message += u"Flight # is required.\n"_s;
    if (m_isPlatePass && !m_platePassSelected)
        message += m_platePassErrorMsg;
    return message;
}

QString NewReservationBookingDetailsView::productsText(const QString& sipp, const QVariantList& selectedOptions)
{
    // A car class "ECAR" with the option codes "GPS" and "CSI" gives ";ECAR;;;,;GPS;;;,;CSI;;;".
    // Without options just the first part remains.
    QString products = u";"_s + sipp + u";;;"_s;
    for (const QVariant& option : selectedOptions)
        products += u",;"_s + option.toMap().value(u"code"_s).toString() + u";;;"_s;
    return products;
}

void NewReservationBookingDetailsView::bookClicked()
{
    NewReservationVehicleDetailsPresentor* presenter = model();
    ReservationFlowData* data = flowData();
    if (!presenter || !data)
        return;
    // One tap, one booking: a booking or change in flight (or one confirmed and on its way to
    // the confirmation) takes no second tap.
    if (m_submitting || presenter->state() == BaseViewPresentor::READY
        || presenter->state() == BaseViewPresentor::LOADING)
        return;
    const bool invalid = m_firstname.isEmpty() || m_lastname.isEmpty() || m_email.isEmpty() || m_phone.isEmpty() ||
                         (m_isAirlineVisible && (m_arrivingAirline.isEmpty() || m_arrivingAirline == CHOOSE_AIRLINE ||
                                                 m_flightNumber.isEmpty())) ||
                         (m_isPlatePass && !m_platePassSelected);
    if (invalid) {
        // Clearing first makes the next line a change of text even when the same fields are
        // missing as on the last tap.
        presenter->setErrorMessage(QString());
        presenter->setErrorMessage(validationMessage());
        // Shows the message through the usual error path: followPresenter() enters the error
        // state, which opens the alert. m_submitting is still false here, so this does not count
        // as the outcome of a submission.
        presenter->setState(BaseViewPresentor::ERROR);
        return;
    }
    // Raised before either request starts, so followPresenter() takes the next state other than
    // loading as the outcome.
    m_submitting = true;
    if (modifiesReservation()) {
        submitModification();
        return;
    }
    // A separate record carries the listed flow keys plus the form's values, which leaves the flow
    // data as it is for the confirmation and for another attempt.
    auto* record = new ReservationFlowData(this);
    record->copyKeys(data, {ReservationFlowData::PICK_UP_LOCATION, ReservationFlowData::RETURN_LOCATION,
                            ReservationFlowData::PICKUP_DATE, ReservationFlowData::RETURN_DATE,
                            ReservationFlowData::VEHICLE, ReservationFlowData::PROMO_CODE,
                            ReservationFlowData::CD_NUMBER, ReservationFlowData::VELMORA});
    record->setFirstname(m_firstname);
    record->setLastname(m_lastname);
    record->setEmail(m_email);
    record->setPhone(m_phone);
    record->setSelectedOptionsLength(int(data->selectedOptions().size()));
    // Without a total reply the record goes out without options data; the count set above is there
    // in either case.
    if (m_options)
        record->setOptions(m_options);
    if (m_isAirlineVisible) {
        // The record gets the airline's code, not the name shown in the form. With the block
        // hidden neither airline nor flight number is sent.
        record->setArrivingAirline(m_arrivingAirlineCode);
        record->setFlightNumber(m_flightNumber);
    }
    record->setAction(m_usoptSelected ? u"Subscribe"_s : u"Unsubscribe"_s);
    presenter->makeReservation(record);
    // The record ends here, so makeReservation() must have taken what it needs by the time it
    // returns; a reply handler must not hold on to it.
    delete record;
    // The choice sent with this booking is the customer's latest.
    UserProfileManager::saveEmailSpecialsChoice(m_usoptSelected);
    if (_appTracking)
        _appTracking->send({{u"events"_s, u"scCheckout"_s},
                            {u"products"_s, productsText(vehicle().attribute(u"SIPP"_s), data->selectedOptions())}});
}

void NewReservationBookingDetailsView::submitModification()
{
    ReservationFlowData* data = flowData();
    XmlElement reservation = data->reservation();
    // A location missing from the flow data leaves the code already in the reservation, instead of
    // overwriting it with an empty one.
    if (const XmlElement pickUp = data->pickUpLocation())
        reservation.setAttribute(u"PkupLoc"_s, pickUp.attribute(u"Code"_s));
    if (const XmlElement dropOff = data->returnLocation())
        reservation.setAttribute(u"RetLoc"_s, dropOff.attribute(u"Code"_s));
    reservation.setAttribute(u"PkupDate"_s, ServiceDates::forReservation(data->pickupDate()));
    reservation.setAttribute(u"RetDate"_s, ServiceDates::forReservation(data->returnDate()));
    // While the airline block is hidden, the reservation keeps whatever airline and flight
    // attributes it already has.
    if (m_isAirlineVisible) {
        reservation.setAttribute(u"AirlineCode"_s, m_arrivingAirlineCode);
        reservation.setAttribute(u"FlightNumber"_s, m_flightNumber);
    }
    const XmlElement r = rate();
    // The identifiers come from the rate of the vehicle now in the flow data, so a change of
    // vehicle is sent with the new vehicle's rate.
    model()->modifyReservation(reservation, r.attribute(u"InetID"_s), r.attribute(u"TransactionID"_s));
}

void NewReservationBookingDetailsView::submitBooking()
{
    // "ready" after a booking: the confirmation gets the booked values and the reply.
    const ReservationFlowData* data = flowData();
    auto* confirmation = new ReservationFlowData(this);
    confirmation->copyKeys(data, {ReservationFlowData::PICK_UP_LOCATION, ReservationFlowData::RETURN_LOCATION,
                                  ReservationFlowData::PICKUP_DATE, ReservationFlowData::RETURN_DATE,
                                  ReservationFlowData::VEHICLE, ReservationFlowData::PROMO_CODE,
                                  ReservationFlowData::CD_NUMBER});
    // Hands on the whole label, brackets included, as it stands on this screen.
    confirmation->setApproxTotal(m_approxTotal);
    confirmation->setFirstname(m_firstname);
    confirmation->setLastname(m_lastname);
    confirmation->setEmail(m_email);
    confirmation->setPhone(m_phone);
    confirmation->setSelectedOptionsLength(int(data->selectedOptions().size()));
    if (m_options)
        confirmation->setOptions(m_options);
    // Needed before the late notice below, which reads the number back from this data object.
    confirmation->setConfirmationNumber(model()->confirmationNumber());
    // The reply found this screen on a tab the customer has left, whose return shows its first
    // screen: the booking is fetched, stored and its number told over the screen they are on.
    if (!isActive() && confirmation->claimStore())
        LateBookingNotice::booked(LateOutcome::anchorOf(this), confirmation->confirmationNumber(), m_lastname);
    // Pushed whether or not the notice was given. claimStore() is called only when this screen is
    // inactive, because the test to its left otherwise ends the condition.
    navigator()->pushView(CONFIRMATION_SCREEN, confirmation);
}

// ---- navigation

void NewReservationBookingDetailsView::changeVehicle()
{
    // A fixed count relies on how the booking steps were stacked. Adding or dropping a step means
    // adjusting the counts here, in returnToFirstStep() and in popAfterModification().
    if (ViewNavigator* nav = navigator())
        nav->popViews(3);
}

void NewReservationBookingDetailsView::returnToFirstStep()
{
    if (ViewNavigator* nav = navigator())
        nav->popViews(4);
}
