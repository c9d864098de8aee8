/*
 * Runs the search form of the booking flow, from filling the fields to pushing the rate-shop
 * screen. Activation creates a presenter and fills the form from the navigation data, or creates
 * that data when there is none. Location, date and text handlers then write the customer's choices
 * back into the same data object, which therefore outlives a trip to the location picker.
 * getVehicles() commits the focused field, checks dates and pick-up location, and copies the
 * search into a separate ReservationFlowData. A state string tracks whether the date picker or an
 * alert covers the form.
 */
#include "views/NewReservationView.h"

#include "components/CustomAlertPopUp.h"
#include "core/app/AppVersionCheck.h"
#include "core/app/PopUpManager.h"
#include "core/app/ReservationFlowData.h"
#include "core/app/SearchFormData.h"
#include "core/app/ViewNavigator.h"
#include "core/components/CustomTextInput.h"
#include "core/components/DateTimeSelector.h"
#include "core/user/UserProfileManager.h"
#include "core/web/StaticLoader.h"
#include "events/NewReservationEvent.h"
#include "platform/analytics/PageBeacon.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/ErrorGuard.h"
#include "utils/AppTrackingUtils.h"
#include "utils/CapabilitiesUtils.h"
#include "utils/IcuDateFormat.h"
#include "viewpresentors/NewReservationPresentor.h"

#include <QQmlComponent>
#include <QQuickWindow>
#include <QQmlEngine>

namespace {

const QString kName = QStringLiteral("Name");

QString nameOf(const XmlElement& loc) { return loc.attribute(kName); }

} // namespace

NewReservationView::NewReservationView(QQuickItem* parent) : FormScreen(TITLE, parent) {}

// The picker is a child of this view and is deleted with it, so it has to leave the pop-up manager
// first.
NewReservationView::~NewReservationView()
{
    if (m_picker)
        PopUpManager::removePopUp(m_picker);
}

// Can be null: onActivate() answers that by creating the data, while the other handlers return
// without doing anything.
SearchFormData* NewReservationView::formData() const { return dataAs<SearchFormData>(); }

NewReservationPresentor* NewReservationView::model() const { return presenterAs<NewReservationPresentor>(); }

// The next nine o'clock that has not passed. At 08:30:15 this gives 09:00:15 today; at 14:20:05 it
// gives 09:00:05 tomorrow. Seconds and milliseconds are kept from the current time, so a call at
// 09:00 still yields today, because the two moments are equal and not earlier.
QDateTime NewReservationView::defaultPickup()
{
    QDateTime moment = QDateTime::fromMSecsSinceEpoch(Device::nowMs());
    const QTime now = moment.time();
    QDateTime nine = moment;
    nine.setTime(QTime(9, 0, now.second(), now.msec()));
    if (nine < moment)
        nine = nine.addDays(1);
    return nine;
}

// Labels for the tracking events of getVehicles(), such as "Tue Mar 5 2024". The fixed locale
// keeps them the same on devices set to other languages.
QString NewReservationView::shortDateText(const QDateTime& moment)
{
    return IcuDateFormat::format(moment, QStringLiteral("EEE MMM d yyyy"), IcuDateFormat::POSIX_LOCALE);
}

void NewReservationView::setPromoCodeInput(CustomTextInput* input)
{
    takeInput(m_promoInput, input, SearchFormData::PROMO_CODE);
}

void NewReservationView::setCorporateDiscountNumberInput(CustomTextInput* input)
{
    takeInput(m_cdInput, input, SearchFormData::CD_NUMBER);
}

void NewReservationView::setVelmoraInput(CustomTextInput* input)
{
    takeInput(m_velmoraInput, input, SearchFormData::VELMORA);
}

// Shared by the three input setters. Setting the same input again returns early; otherwise its
// focusOut would be connected twice. A null input clears the slot and is still announced, but
// nothing is connected.
void NewReservationView::takeInput(QPointer<CustomTextInput>& slot, CustomTextInput* input, const QString& key)
{
    if (slot == input)
        return;
    slot = input;
    connectInput(input, key);
    emit inputsChanged();
}

// A field writes its text into the form's data when it loses the focus.
void NewReservationView::connectInput(CustomTextInput* input, const QString& key)
{
    if (!input)
        return;
    // Navigation data is looked up when the focus leaves, not when connecting, because
    // onActivate() may install the data object after the inputs were set.
    connect(input, &CustomTextInput::focusOut, this, [this, input, key] {
        ErrorGuard::run([&] {
            if (NavigationData* data = navigationData())
                data->set(key, input->text());
        });
    });
}

void NewReservationView::onCreationComplete()
{
    FormScreen::onCreationComplete();
    _appTracking->setPage(PAGE_NAME);
    _appTracking->setSendOnLoad(true);

    if (QQmlEngine* engine = qmlEngine(this)) {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Quorvel/Screens/DateTimeSelector.qml")));
        QObject* object = component.create(engine->rootContext());
        m_picker = qobject_cast<DateTimeSelector*>(object);
        // Covers both a component that failed to build and a root object of another type; the
        // latter has to be deleted here, as nothing else holds it. Without a picker the form keeps
        // working, but openPicker() does nothing.
        if (!m_picker) {
            delete object;
            UncaughtErrorReporter::instance()->report(QStringLiteral("The date-time picker cannot be built: ") +
                                                      component.errorString());
        } else {
            // One picker is built and reused for both dates. C++ ownership keeps the QML engine
            // from collecting it while it is hidden, and the parent set next deletes it together
            // with the form.
            QQmlEngine::setObjectOwnership(m_picker, QQmlEngine::CppOwnership);
            m_picker->setParent(this);
            m_picker->setObjectName(QStringLiteral("dateTimeSelector"));
            m_picker->setVisible(false);
            m_picker->setWidth(Device::appWidth());
            connect(m_picker, &DatePanel::done, this, &NewReservationView::onPickerDone);
            connect(m_picker, &DatePanel::cancel, this, &NewReservationView::onPickerCancel);
        }
    }
}

// Runs on each activation, so it must cope with a fresh form as well as one whose data is already
// filled. The presenter is new each time and knows no locations until they are copied from the
// data below.
void NewReservationView::onActivate()
{
    checkVersion();

    auto* presenter = new NewReservationPresentor(this);
    setPresenter(presenter);
    // The number from the stored profile goes in first; a number in the navigation data replaces
    // it at the end of this method. Only the field is set here, so the data may still lack the
    // number.
    const QString storedLoyalty = UserProfileManager::loadUserProfile().value(UserProfileManager::VELMORA).toString();
    if (!storedLoyalty.isEmpty() && m_velmoraInput)
        m_velmoraInput->setText(storedLoyalty);

    NewReservationEvent::raise(this, NewReservationEvent::NEW_RESERVATION_COMPLETED);

    const QDateTime d = defaultPickup();
    SearchFormData* data = formData();
    // First visit: the form owns the new data, and both dates are set before it is installed, so
    // the later handlers find a valid range.
    if (!data) {
        data = new SearchFormData(this);
        data->setPickupDate(d);
        data->setReturnDate(d.addMSecs(DAY_MS));
        setNavigationData(data);
        showDates();
        refresh();
        return;
    }

    // The key's presence decides; its value is not looked at here. In modify mode both locations
    // and the different-return switch are locked.
    m_modify = data->has(SearchFormData::IS_MODIFYING_DATA);
    if (data->chbDiffLocSelected())
        m_diffLoc = true;

    LocationHolder* pickup = data->pickUpLocation();
    if (pickup && pickup->hasLocation()) {
        presenter->setPickupLocation(pickup->location());
        m_pickupText = nameOf(pickup->location());
        trackEvent(QStringLiteral("Pickup Location"), m_pickupText, 0);
        // With a different return switched on but none chosen yet, the pick-up name replaces the
        // placeholder. A stored return location overwrites it further down.
        if (m_diffLoc && m_returnText == ENTER_LOCATION)
            m_returnText = m_pickupText;
        // A code that came with the pick-up location replaces the one in the form's data, so it is
        // also the one sent with the search.
        if (pickup->has(LocationHolder::PROMO_CODE)) {
            const QString code = pickup->promoCode();
            if (m_promoInput)
                m_promoInput->setText(code);
            data->setPromoCode(code);
        }
    }
    LocationHolder* ret = data->returnLocation();
    if (ret && ret->hasLocation()) {
        presenter->setReturnLocation(ret->location());
        m_returnText = nameOf(ret->location());
    }

    // Dates already chosen stay; only missing or invalid ones get the defaults, each on its own.
    if (!data->pickupDate().isValid())
        data->setPickupDate(d);
    if (!data->returnDate().isValid())
        data->setReturnDate(d.addMSecs(DAY_MS));
    showDates();

    if (!data->promoCode().isEmpty() && m_promoInput)
        m_promoInput->setText(data->promoCode());
    if (!data->cdNumber().isEmpty() && m_cdInput)
        m_cdInput->setText(data->cdNumber());
    if (!data->velmora().isEmpty() && m_velmoraInput)
        m_velmoraInput->setText(data->velmora());
    refresh();
}

// A field that still has the focus has not written its text yet: a button takes no focus, and
// the form may be covered while the customer types.
void NewReservationView::commitFocusedField()
{
    // Only the field with the active focus is written, since the others stored their text when
    // they lost it. Call this before reading the promo code or CD number from the data.
    NavigationData* data = navigationData();
    if (!data)
        return;
    const std::pair<CustomTextInput*, const QString*> fields[] = {{m_promoInput, &SearchFormData::PROMO_CODE},
                                                                  {m_cdInput, &SearchFormData::CD_NUMBER},
                                                                  {m_velmoraInput, &SearchFormData::VELMORA}};
    for (const auto& [input, key] : fields)
        if (input && input->hasActiveFocus())
            data->set(*key, input->text());
}

void NewReservationView::onDeactivate()
{
    commitFocusedField();
    // A picker left open would stay over whatever is shown next.
    if (m_state == STATE_SELECT_DATE)
        closePicker();
}

// Only fills the two texts; each caller calls refresh() afterwards.
void NewReservationView::showDates()
{
    const SearchFormData* data = formData();
    // English month names and AM/PM, as on the other screens, whatever the device's language.
    m_pickupDateText = data ? IcuDateFormat::format(data->pickupDate(), DATE_PATTERN, DATE_LOCALE) : QString();
    m_returnDateText = data ? IcuDateFormat::format(data->returnDate(), DATE_PATTERN, DATE_LOCALE) : QString();
}

// ---- version check

void NewReservationView::checkVersion()
{
    // Without a known service version the check is skipped. An outdated application gets the
    // alert, but activation carries on behind it; the consequence follows when the alert is
    // closed.
    const std::optional<QString> service = StaticLoader::sitecoreAppVersion();
    if (!service || !AppVersionCheck::isOutdated(AppVersionCheck::appVersion(), *service))
        return;
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(QString());
    alert->setContent(AppVersionCheck::outdatedVersionText());
    alert->setFontNumber(AppVersionCheck::alertTextSize());
    connect(alert, &CustomAlertPopUp::alertClosed, this, &NewReservationView::onVersionAlertClosed);
    if (!alert->open(this))
        alert->deleteLater();
}

void NewReservationView::onVersionAlertClosed(AlertEvent*)
{
    if (CapabilitiesUtils::isIOS())
        goBack();
    else
        Device::exitApp(0);
}

// ---- locations

void NewReservationView::choosePickupLocation()
{
    SearchFormData* data = formData();
    if (m_modify || !data)
        return;
    LocationHolder* holder = data->pickUpLocation();
    // The holder belongs to the form's data and is also the data of the pushed picker screen.
    // onActivate() reads the location from this same object, so a copy must not be pushed instead.
    if (!holder) {
        holder = new LocationHolder(data);
        data->setPickUpLocation(holder);
    }
    // A deal's holder keeps its locations and code; the picker then returns to this form.
    holder->remove(LocationHolder::NO_RESERVATION_VIEW);
    navigator()->pushView(PICK_LOCATION_VIEW, holder);
}

void NewReservationView::chooseReturnLocation()
{
    SearchFormData* data = formData();
    if (m_modify || !data)
        return;
    LocationHolder* holder = data->returnLocation();
    if (!holder) {
        holder = new LocationHolder(data);
        data->setReturnLocation(holder);
    }
    navigator()->pushView(PICK_LOCATION_VIEW, holder);
}

// The choice is stored in the data so that onActivate() can restore it. Switching it off keeps a
// chosen return location, which buildFlowData() ignores while the switch is off.
void NewReservationView::toggleDiffLoc()
{
    SearchFormData* data = formData();
    if (m_modify || !data)
        return;
    m_diffLoc = !m_diffLoc;
    data->setChbDiffLocSelected(m_diffLoc);
    refresh();
}

// ---- dates

void NewReservationView::choosePickupDate()
{
    if (const SearchFormData* data = formData())
        openPicker(true, data->pickupDate());
}

void NewReservationView::chooseReturnDate()
{
    if (const SearchFormData* data = formData())
        openPicker(false, data->returnDate());
}

void NewReservationView::openPicker(bool pickup, const QDateTime& preset)
{
    // The state doubles as a guard: a second tap while the picker is open must not change
    // m_pickerForPickup, which tells onPickerDone() which date to write.
    if (!m_picker || m_state == STATE_SELECT_DATE)
        return;
    m_pickerForPickup = pickup;
    // The panel spans the application as it is now, and follows it while it shows.
    fitPickerWidth();
    // The connection stays after the picker closes, so the unique flag keeps further openings from
    // adding duplicates.
    if (QQuickWindow* stage = window())
        connect(stage, &QWindow::widthChanged, this, &NewReservationView::fitPickerWidth, Qt::UniqueConnection);
    setCurrentState(STATE_SELECT_DATE);
    // If the pop-up cannot be shown, the state is set back; otherwise the guard above would block
    // later attempts.
    if (!PopUpManager::addPopUp(m_picker, this, true)) {
        setCurrentState(STATE_DEFAULT);
        return;
    }
    if (DateSpinner* spinner = m_picker->dateControl())
        spinner->setSelectedDate(preset);
}

void NewReservationView::fitPickerWidth()
{
    if (m_picker)
        m_picker->setWidth(Device::appWidth());
}

void NewReservationView::closePicker()
{
    setCurrentState(STATE_DEFAULT);
    if (m_picker)
        PopUpManager::removePopUp(m_picker);
}

void NewReservationView::onPickerDone(const DateTimeSelectorEvent& event)
{
    ErrorGuard::run([&] {
        // Closing comes first, so the picker also goes away when the date is invalid or there is
        // no data to write to.
        closePicker();
        SearchFormData* data = formData();
        if (!data || !event.selectedDate().isValid())
            return;
        if (m_pickerForPickup) {
            data->setPickupDate(event.selectedDate());
            // A new pick-up always moves the return to DAY_MS later, even if the customer had
            // chosen a later return. The return must therefore be picked after the pick-up.
            data->setReturnDate(event.selectedDate().addMSecs(DAY_MS));
        } else {
            data->setReturnDate(event.selectedDate());
        }
        showDates();
        refresh();
    });
}

void NewReservationView::onPickerCancel(const DateTimeSelectorEvent&)
{
    ErrorGuard::run([&] { closePicker(); });
}

void NewReservationView::setCurrentState(const QString& state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit currentStateChanged();
}

// ---- search

void NewReservationView::trackEvent(const QString& action, const QString& label, int value)
{
    AppTrackingUtils::trackEvent(this, EVENT_CATEGORY, action, label, value);
}

void NewReservationView::getVehicles()
{
    SearchFormData* data = formData();
    if (!data)
        return;
    // Must precede buildFlowData(), which takes the promo code and CD number from the data and not
    // from the fields.
    commitFocusedField();
    const QString today = shortDateText(QDateTime::fromMSecsSinceEpoch(Device::nowMs()));
    AppTrackingUtils::trackPageView(this, QStringLiteral("Select Vehicle Type"));
    trackEvent(shortDateText(data->pickupDate()), today, -1);
    trackEvent(shortDateText(data->returnDate()), today, 0);

    // The two checks are independent: both may fail at once.
    const bool datesRefused = !(data->returnDate() > data->pickupDate());
    const bool hasPickup = model() && !model()->pickupLocation().isNull();
    if (hasPickup && !datesRefused) {
        // Read from the field, not the data, because onActivate() may have filled the field from
        // the profile without touching the data.
        const QString loyalty = textOf(m_velmoraInput);
        ReservationFlowData* flow = buildFlowData(loyalty);
        navigator()->pushView(RATE_SHOP_VIEW, flow);
        return;
    }
    if (datesRefused && !m_returnRefused) {
        m_returnRefused = true;
        refresh();
    }
    if (!hasPickup)
        showNoLocationAlert();
}

// Needs both the form data and the presenter, which getVehicles() has checked. Filling a new
// object keeps the form's own data separate from what later screens change in theirs.
ReservationFlowData* NewReservationView::buildFlowData(const QString& loyalty)
{
    SearchFormData* data = formData();
    NewReservationPresentor* m = model();
    auto* flow = new ReservationFlowData(this);
    flow->setPickUpLocation(m->pickupLocation());
    // Both conditions are needed: with the switch on but no return chosen, or a return chosen but
    // the switch off, the car goes back to the pick-up location.
    const bool differentReturn = m_diffLoc && !m->returnLocation().isNull();
    flow->setReturnLocation(differentReturn ? m->returnLocation() : m->pickupLocation());
    flow->setPickupDate(data->pickupDate());
    flow->setReturnDate(data->returnDate());
    if (!data->promoCode().isEmpty()) {
        flow->setPromoCode(data->promoCode());
        trackEvent(QStringLiteral("Promo Code"), data->promoCode(), -1);
    }
    if (!data->cdNumber().isEmpty()) {
        flow->setCdNumber(data->cdNumber());
        trackEvent(QStringLiteral("CD"), data->cdNumber(), -1);
    }
    flow->setVelmora(loyalty);
    data->setVelmora(loyalty);
    trackEvent(QStringLiteral("Lumet ID"), loyalty, -1);
    // The whole profile is loaded, one entry replaced and the map saved again, so its other
    // entries survive. An empty number is written as well, so clearing the field clears the stored
    // one.
    QVariantMap profile = UserProfileManager::loadUserProfile();
    profile.insert(UserProfileManager::VELMORA, loyalty);
    UserProfileManager::saveUserProfile(profile);
    // Passes the modify marker and, if there is one, the reservation on to the vehicle type list,
    // which uses them for its header and rate shop.
    if (m_modify) {
        flow->set(ReservationFlowData::IS_MODIFYING_DATA, data->value(SearchFormData::IS_MODIFYING_DATA));
        if (data->has(SearchFormData::RESERVATION))
            flow->set(ReservationFlowData::RESERVATION, data->value(SearchFormData::RESERVATION));
    }
    return flow;
}

void NewReservationView::showNoLocationAlert()
{
    CustomAlertPopUp* alert = CustomAlertPopUp::create(this);
    if (!alert)
        return;
    alert->setTitle(NO_LOCATION_TITLE);
    alert->setContent(NO_LOCATION_TEXT);
    connect(alert, &CustomAlertPopUp::alertClosed, this, [this](AlertEvent*) { setCurrentState(STATE_DEFAULT); });
    if (!alert->open(this)) {
        alert->deleteLater();
        return;
    }
    // Set only once the alert is open, since closing it is what returns the state to default;
    // after a failed opening nothing would reset it.
    setCurrentState(STATE_MODAL);
}
