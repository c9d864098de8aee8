#pragma once

#include "platform/xml/XmlElement.h"
#include "core/components/CustomTextInput.h"
#include "views/FormScreen.h"

#include <QColor>
#include <QDateTime>
#include <QPointer>

class AlertEvent;
class DateTimeSelector;
class DateTimeSelectorEvent;
class NewReservationPresentor;
class ReservationFlowData;
class SearchFormData;
Q_MOC_INCLUDE("core/components/DateTimeSelector.h")

// The search form, first step of every reservation and of a change of a stored
// reservation's dates and codes (modify mode: `isModifyingData` in the data, the locations
// shown but fixed).
//
// Its data object is a SearchFormData: the only state that survives while the form is
// covered. Opened without one (home menu), it makes one with the default dates and keeps it
// on its stack entry. At every activation it repeats the outdated-version check, makes a new
// NewReservationPresentor holding the chosen locations, shows the profile's loyalty number,
// raises "newReservationCompleted" and refills its lines and fields from the data.
//
// Actions: the location lines open PickLocationView with the data's holders; the date lines
// open the date-time picker (a pop-up docked at the bottom of the application); the three
// fields write promoCode, cdNumber and velmora when they lose the focus; getVehicles checks
// the search and opens NewReservationVehicleTypesListView with a new ReservationFlowData.
//
// The layout hands the three text fields to the class (promoCodeInput,
// corporateDiscountNumberInput, velmoraInput) and binds its lines to the properties below.
class NewReservationView : public FormScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString headerText READ headerText NOTIFY formChanged)
    Q_PROPERTY(bool modifyMode READ modifyMode NOTIFY formChanged)
    Q_PROPERTY(QString pickupLocationText READ pickupLocationText NOTIFY formChanged)
    Q_PROPERTY(QString returnLocationText READ returnLocationText NOTIFY formChanged)
    Q_PROPERTY(bool diffLocSelected READ diffLocSelected NOTIFY formChanged)
    Q_PROPERTY(QString pickupDateText READ pickupDateText NOTIFY formChanged)
    Q_PROPERTY(QString returnDateText READ returnDateText NOTIFY formChanged)
    Q_PROPERTY(QColor returnDateLabelColor READ returnDateLabelColor NOTIFY formChanged)
    // "default", "selectdate" (the date-time picker is open) or "modal" (the no-location alert).
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(CustomTextInput* promoCodeInput READ promoCodeInput WRITE setPromoCodeInput NOTIFY inputsChanged)
    Q_PROPERTY(CustomTextInput* corporateDiscountNumberInput READ corporateDiscountNumberInput WRITE
                   setCorporateDiscountNumberInput NOTIFY inputsChanged)
    Q_PROPERTY(CustomTextInput* velmoraInput READ velmoraInput WRITE setVelmoraInput NOTIFY inputsChanged)
    Q_PROPERTY(DateTimeSelector* dateTimeSelector READ dateTimeSelector CONSTANT)
public:
    static inline const QString TITLE = QStringLiteral("Reservations");
    static inline const QString NEW_HEADER = QStringLiteral("NEW RESERVATION");
    static inline const QString MODIFY_HEADER = QStringLiteral("MODIFY RESERVATION (1/3)");
    static inline const QString ENTER_LOCATION = QStringLiteral("enter location");
    static inline const QString DATE_PATTERN = QStringLiteral("MMM/dd/yyyy hh:mm a");
    static inline const QString DATE_LOCALE = QStringLiteral("en_US");
    static inline const QString NO_LOCATION_TITLE = QStringLiteral("No location selected");
    static inline const QString NO_LOCATION_TEXT = QStringLiteral("Please enter a location");
    static inline const QString RATE_SHOP_VIEW = QStringLiteral("NewReservationVehicleTypesListView");
    static inline const QString PICK_LOCATION_VIEW = QStringLiteral("PickLocationView");
    static inline const QString STATE_DEFAULT = QStringLiteral("default");
    static inline const QString STATE_SELECT_DATE = QStringLiteral("selectdate");
    static inline const QString STATE_MODAL = QStringLiteral("modal");
    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:home");
    static inline const QString EVENT_CATEGORY = QStringLiteral("Reservation Flow");
    static constexpr QRgb REFUSED_COLOR = 0xFF0000;
    static constexpr QRgb CAPTION_COLOR = 0x333333;
    static constexpr qint64 DAY_MS = 86400000;

    explicit NewReservationView(QQuickItem* parent = nullptr);
    ~NewReservationView() override;

    QString headerText() const { return m_modify ? MODIFY_HEADER : NEW_HEADER; }
    bool modifyMode() const { return m_modify; }
    QString pickupLocationText() const { return m_pickupText; }
    QString returnLocationText() const { return m_returnText; }
    bool diffLocSelected() const { return m_diffLoc; }
    QString pickupDateText() const { return m_pickupDateText; }
    QString returnDateText() const { return m_returnDateText; }
    QColor returnDateLabelColor() const { return QColor(m_returnRefused ? REFUSED_COLOR : CAPTION_COLOR); }
    QString currentState() const { return m_state; }

    CustomTextInput* promoCodeInput() const { return m_promoInput; }
    void setPromoCodeInput(CustomTextInput* input);
    CustomTextInput* corporateDiscountNumberInput() const { return m_cdInput; }
    void setCorporateDiscountNumberInput(CustomTextInput* input);
    CustomTextInput* velmoraInput() const { return m_velmoraInput; }
    void setVelmoraInput(CustomTextInput* input);
    DateTimeSelector* dateTimeSelector() const { return m_picker; }

    SearchFormData* formData() const;
    NewReservationPresentor* model() const;

    // The next 09:00 local time: today's, or tomorrow's once today's has passed, since a rental
    // service refuses a pick-up in the past (seconds and milliseconds of the current moment kept).
    static QDateTime defaultPickup();
    // The analytics form of a date: weekday, month, day of the month and year ("Mon Mar 2 2026").
    static QString shortDateText(const QDateTime& moment);

    // The controls' actions.
    Q_INVOKABLE void choosePickupLocation();
    Q_INVOKABLE void chooseReturnLocation();
    Q_INVOKABLE void toggleDiffLoc();
    Q_INVOKABLE void choosePickupDate();
    Q_INVOKABLE void chooseReturnDate();
    Q_INVOKABLE void getVehicles();

signals:
    void formChanged();
    void currentStateChanged();
    void inputsChanged();

protected:
    void onCreationComplete() override;
    void onActivate() override;
    void onDeactivate() override;

private:
    void checkVersion();
    void onVersionAlertClosed(AlertEvent* event);
    void openPicker(bool pickup, const QDateTime& preset);
    void closePicker();
    // The date-time panel spans the application's width as it is now.
    void fitPickerWidth();
    void onPickerDone(const DateTimeSelectorEvent& event);
    void onPickerCancel(const DateTimeSelectorEvent& event);
    void setCurrentState(const QString& state);
    void showNoLocationAlert();
    void takeInput(QPointer<CustomTextInput>& slot, CustomTextInput* input, const QString& key);
    void connectInput(CustomTextInput* input, const QString& key);
    void commitFocusedField();
    ReservationFlowData* buildFlowData(const QString& loyalty);
    void showDates();
    void trackEvent(const QString& action, const QString& label, int value);
    void refresh() { emit formChanged(); }

    QPointer<CustomTextInput> m_promoInput;
    QPointer<CustomTextInput> m_cdInput;
    QPointer<CustomTextInput> m_velmoraInput;
    DateTimeSelector* m_picker = nullptr;
    bool m_pickerForPickup = true;
    bool m_modify = false;
    bool m_diffLoc = false;
    bool m_returnRefused = false;
    QString m_pickupText = ENTER_LOCATION;
    QString m_returnText = ENTER_LOCATION;
    QString m_pickupDateText;
    QString m_returnDateText;
    QString m_state = STATE_DEFAULT;
};
