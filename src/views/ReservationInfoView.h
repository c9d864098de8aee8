#pragma once

#include "platform/analytics/PageViewTracker.h"
#include "platform/xml/XmlElement.h"
#include "viewpresentors/AddExistingReservationViewPresentor.h"
#include "views/ReservationScreen.h"

#include <QPointer>
#include <QVariantList>

class ConfirmationBreakdown;
class CustomCurrencyFormatter;
class ReservationFlowData;

// The confirmation of a new booking, pushed by the booking details with a ReservationFlowData
// once "book" has succeeded. On each activation it reports the confirmation (page view
// "Confirmation" and its event, then the page beacon), copies the driver into a profile that
// holds no name yet, fills its texts and the rate breakdown from the data object, and fetches
// the new reservation with "get" to store it on the device (once per screen object). A failed
// fetch stores nothing; the screen says under the number that the reservation is not saved on
// this device and how to add it (notSavedText).
//
// States (currentState): "default", "ready" (stored), "loading" (while "get" runs),
// "details", "debitcardDetails", "locationDetails", "returnLocationDetails" (one section open).
class ReservationInfoView : public ReservationScreen {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AddExistingReservationViewPresentor* model READ model NOTIFY modelChanged)
    Q_PROPERTY(QString confirmationNumber READ confirmationNumber NOTIFY contentChanged)
    // Empty, or LateBookingNotice::NOT_SAVED_MESSAGE once the fetch of the new booking failed.
    Q_PROPERTY(QString notSavedText READ notSavedText NOTIFY notSavedTextChanged)
    Q_PROPERTY(QString locationsText READ locationsText NOTIFY contentChanged)
    Q_PROPERTY(QString datesText READ datesText NOTIFY contentChanged)
    Q_PROPERTY(QString approxTotal READ approxTotal NOTIFY contentChanged)
    Q_PROPERTY(QString vehicleText READ vehicleText NOTIFY contentChanged)
    // "Driver: " and the driver's name, or empty when the record has no name.
    Q_PROPERTY(QString driverText READ driverText NOTIFY contentChanged)
    Q_PROPERTY(XmlElement vehicle READ vehicle NOTIFY contentChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY contentChanged)
    Q_PROPERTY(QString rateDescription READ rateDescription NOTIFY contentChanged)
    Q_PROPERTY(QString pickupInstruction READ pickupInstruction NOTIFY contentChanged)
    Q_PROPERTY(QString returnInstruction READ returnInstruction NOTIFY contentChanged)
    Q_PROPERTY(QString debitCardPolicy READ debitCardPolicy NOTIFY contentChanged)
    Q_PROPERTY(bool isDisplayPickupLocInfo READ isDisplayPickupLocInfo NOTIFY sectionRowsChanged)
    Q_PROPERTY(bool isDisplayDropoffLocInfo READ isDisplayDropoffLocInfo NOTIFY sectionRowsChanged)
    Q_PROPERTY(bool isDisplayDebitCardInfo READ isDisplayDebitCardInfo NOTIFY sectionRowsChanged)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY contentChanged)
    Q_PROPERTY(QString checkMark READ checkMark CONSTANT)
    Q_PROPERTY(QString homeIcon READ homeIcon CONSTANT)
public:
    static inline const QString READY = QStringLiteral("ready");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString DEFAULT = QStringLiteral("default");
    static inline const QString SHOW_DETAILS = QStringLiteral("details");
    static inline const QString SHOW_DEBIT_CARD = QStringLiteral("debitcardDetails");
    static inline const QString SHOW_LOCATION = QStringLiteral("locationDetails");
    static inline const QString SHOW_RETURN_LOCATION = QStringLiteral("returnLocationDetails");

    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:confirmation");
    static inline const QString PAGE_VIEW = QStringLiteral("Confirmation");

    explicit ReservationInfoView(QQuickItem* parent = nullptr);
    ~ReservationInfoView() override;

    AddExistingReservationViewPresentor* model() const { return m_model; }
    // The page-view tracker of the last activation.
    PageViewTracker* tracker() const { return m_tracker; }
    ConfirmationBreakdown* breakdown() const { return m_breakdown; }

    QString confirmationNumber() const { return m_confirmationNumber; }
    QString notSavedText() const { return m_notSavedText; }
    QString locationsText() const { return m_locationsText; }
    QString datesText() const { return m_datesText; }
    QString approxTotal() const { return m_approxTotal; }
    QString vehicleText() const { return m_vehicleText; }
    QString driverText() const { return m_driverName.isEmpty() ? QString() : QStringLiteral("Driver: ") + m_driverName; }
    XmlElement vehicle() const { return m_vehicle; }
    QString rateText() const { return m_rateText; }
    QString rateDescription() const { return m_rateDescription; }
    QString pickupInstruction() const { return m_pickupInstruction; }
    QString returnInstruction() const { return m_returnInstruction; }
    QString debitCardPolicy() const { return m_debitCardPolicy; }

    bool isDisplayPickupLocInfo() const { return m_isDisplayPickupLocInfo; }
    bool isDisplayDropoffLocInfo() const { return m_isDisplayDropoffLocInfo; }
    bool isDisplayDebitCardInfo() const { return m_isDisplayDebitCardInfo; }

    QString currencySymbol() const;
    static QString checkMark();
    static QString homeIcon();

    // Metro, ", ", State, " (", Code and ")".
    static QString locationText(const XmlElement& loc);
    // "Fri, Jan 03, 9am - Sun, Jan 05 2014, 11am": hours without minutes, in lower case.
    static QString datesTextOf(const QDateTime& pickup, const QDateTime& dropoff);
    // The analytics value of a booking: the rate's Total cut to its whole part, 0 when it is
    // not a plain number.
    static int eventValue(const XmlElement& vehicle);

    // The home button: back to the first screen of the tab.
    Q_INVOKABLE void goHome();
    // The four section toggles.
    Q_INVOKABLE void showDetails();
    Q_INVOKABLE void showDetailsFordebitcardDetails();
    Q_INVOKABLE void showDetailsForlocationDetails();
    Q_INVOKABLE void showDetailsForreturnLocationDetails();

signals:
    void modelChanged();
    void contentChanged();
    void notSavedTextChanged();
    // The debit-card and instruction rows were decided.
    void sectionRowsChanged();

protected:
    void onActivate() override;

private:
    ReservationFlowData* flowData() const;
    void trackConfirmation(const ReservationFlowData& data);
    void copyDriverToProfile(const ReservationFlowData& data);
    void buildBreakdown(const ReservationFlowData& data);
    void storeReservation(ReservationFlowData& data);
    void followModel();
    void toggle(const QString& section);

    QPointer<AddExistingReservationViewPresentor> m_model;
    QPointer<PageViewTracker> m_tracker;
    CustomCurrencyFormatter* m_formatter = nullptr;
    ConfirmationBreakdown* m_breakdown = nullptr;
    QString m_notSavedText;

    QString m_confirmationNumber;
    QString m_locationsText;
    QString m_datesText;
    QString m_approxTotal;
    QString m_vehicleText;
    QString m_driverName;
    XmlElement m_vehicle;
    QString m_rateText;
    QString m_rateDescription;
    QString m_pickupInstruction;
    QString m_returnInstruction;
    QString m_debitCardPolicy;
    bool m_isDisplayPickupLocInfo = false;
    bool m_isDisplayDropoffLocInfo = false;
    bool m_isDisplayDebitCardInfo = false;

};
