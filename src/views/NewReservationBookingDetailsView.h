#pragma once

#include "events/AirlineSelectorEvent.h"
#include "platform/xml/XmlElement.h"
#include "utils/ChargeBreakdowns.h"
#include "views/IReservationProcessView.h"
#include "views/QuorvelView.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantList>

class CustomAlertPopUp;
class CustomCurrencyFormatter;
class NewReservationVehicleDetailsPresentor;
class ReservationFlowData;
Q_MOC_INCLUDE("viewpresentors/NewReservationVehicleDetailsPresentor.h")

// The booking details, the last step before the confirmation: the chosen vehicle with its
// charges and approximate total, the driver's name, e-mail and phone, and where the pick-up
// calls for them the arriving airline with the flight number, the toll-service terms and the
// debit-card notice, plus the e-mail specials choice. Book checks the form and books (or, in
// modify mode, sends the edited stored reservation with "modify").
//
// Data: a ReservationFlowData from the vehicle details (the locations, dates, vehicle, codes,
// loyalty number, selected options; in modify mode also isModifyingData and reservation). The
// screen writes platePassCheckBoxSelected and usoptCheckBoxSelected into it at each change of
// those boxes and shows them ticked again when it is built anew. Until the opt-in box is
// changed on the screen it shows the customer's last known choice (the profile's flag, or the
// choice sent with their last booking where that is later); a booking records its choice.
//
// Each activation starts over: a new presenter, the three toll-service texts and the country
// data (for the opt-in label), the total with the chosen options, the profile prefill of the
// driver fields, the blocks, the page beacon.
//
// States (currentState): "default", "details", "platPassDetails", "debitcardDetails",
// "selectAirline", "loading" (busy overlay), "error" (overlay and the "Error" alert), "ready".
// The screen follows every change of the presenter's state; the toggles and the airline
// picker set it directly in between. `openSection` is the details area a toggle opened
// ("details", "platPassDetails", "debitcardDetails" or empty): it stays open under the busy
// overlay, an alert and the airline picker, and the screen returns to it after them.
class NewReservationBookingDetailsView : public QuorvelView, public IReservationProcessView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NewReservationVehicleDetailsPresentor* model READ model NOTIFY presenterChanged)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(QString openSection READ openSection NOTIFY openSectionChanged)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headerText READ headerText NOTIFY modeChanged)
    Q_PROPERTY(QString bookButtonLabel READ bookButtonLabel NOTIFY modeChanged)
    Q_PROPERTY(bool isModifying READ isModifying NOTIFY modeChanged)
    // The chosen vehicle (an XmlElement) for the summary row, whose `data` is a QVariant.
    Q_PROPERTY(QVariant vehicle READ vehicleData NOTIFY modeChanged)

    Q_PROPERTY(QString firstname READ firstname WRITE setFirstname NOTIFY firstnameChanged)
    Q_PROPERTY(QString lastname READ lastname WRITE setLastname NOTIFY lastnameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY phoneChanged)
    Q_PROPERTY(QString arrivingAirline READ arrivingAirline WRITE setArrivingAirline NOTIFY arrivingAirlineChanged)
    Q_PROPERTY(QString arrivingAirlineCode READ arrivingAirlineCode NOTIFY arrivingAirlineChanged)
    // True once an airline is chosen (or read from the reservation); until then the airline
    // field shows its prompt, which a write of the empty name would replace.
    Q_PROPERTY(bool airlineChosen READ airlineChosen NOTIFY arrivingAirlineChanged)
    // The rate toggle's caption: "Rate Details" while the details show, else "Show Rate Details".
    Q_PROPERTY(QString rateDetailsCaption READ rateDetailsCaption NOTIFY currentStateChanged)
    Q_PROPERTY(QString flightNumber READ flightNumber WRITE setFlightNumber NOTIFY flightNumberChanged)

    Q_PROPERTY(bool isAirlineVisible READ isAirlineVisible NOTIFY blocksChanged)
    Q_PROPERTY(bool isPlatePass READ isPlatePass NOTIFY blocksChanged)
    Q_PROPERTY(bool isDisplayDebitCardInfo READ isDisplayDebitCardInfo NOTIFY blocksChanged)
    Q_PROPERTY(QString debitCardPolicyText READ debitCardPolicyText NOTIFY blocksChanged)
    Q_PROPERTY(bool isDisplayCarOptions READ isDisplayCarOptions NOTIFY chargesChanged)
    Q_PROPERTY(bool isDisplayTax READ isDisplayTax NOTIFY chargesChanged)
    Q_PROPERTY(bool isDisplayFeesandSurCharge READ isDisplayFeesandSurCharge NOTIFY chargesChanged)

    Q_PROPERTY(QString checkBoxText READ checkBoxText NOTIFY contentTextsChanged)
    Q_PROPERTY(QString platePassDetailsMsg READ platePassDetailsMsg NOTIFY contentTextsChanged)
    Q_PROPERTY(QString platePassErrorMsg READ platePassErrorMsg NOTIFY contentTextsChanged)
    Q_PROPERTY(QString usoptCheckBoxLable READ usoptCheckBoxLable NOTIFY contentTextsChanged)
    Q_PROPERTY(bool platePassCheckBoxSelected READ platePassCheckBoxSelected WRITE setPlatePassCheckBoxSelected
                   NOTIFY checkBoxesChanged)
    Q_PROPERTY(bool usoptCheckBoxSelected READ usoptCheckBoxSelected WRITE setUsoptCheckBoxSelected NOTIFY
                   checkBoxesChanged)

    Q_PROPERTY(QString approxTotal READ approxTotal NOTIFY chargesChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY chargesChanged)
    Q_PROPERTY(QString descriptionText READ descriptionText NOTIFY chargesChanged)
    Q_PROPERTY(QVariantList mileageRows READ mileageRows NOTIFY chargesChanged)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY chargesChanged)
    Q_PROPERTY(QVariantList feeRows READ feeRows NOTIFY chargesChanged)
    Q_PROPERTY(QVariantList optionRows READ optionRows NOTIFY chargesChanged)
    Q_PROPERTY(QVariantList totalRows READ totalRows NOTIFY chargesChanged)
    Q_PROPERTY(bool isModified READ isModified NOTIFY isModifiedChanged)
    Q_PROPERTY(QUrl headerImage READ headerImage CONSTANT)
    Q_PROPERTY(QUrl toggleClosedIcon READ toggleClosedIcon CONSTANT)
    Q_PROPERTY(QUrl toggleOpenIcon READ toggleOpenIcon CONSTANT)

public:
    static inline const QString PAGE_VIEW = QStringLiteral("Customer Details");
    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:checkout");
    static inline const QString STATE_DEFAULT = QStringLiteral("default");
    static inline const QString STATE_DETAILS = QStringLiteral("details");
    static inline const QString STATE_PLATE_PASS_DETAILS = QStringLiteral("platPassDetails");
    static inline const QString STATE_DEBIT_CARD_DETAILS = QStringLiteral("debitcardDetails");
    static inline const QString STATE_SELECT_AIRLINE = QStringLiteral("selectAirline");
    static inline const QString STATE_LOADING = QStringLiteral("loading");
    static inline const QString STATE_ERROR = QStringLiteral("error");
    static inline const QString STATE_READY = QStringLiteral("ready");
    static inline const QString CHOOSE_AIRLINE = QStringLiteral("Choose Airline");
    static inline const QString MODIFY_HEADER = QStringLiteral("Modify reservation - Other details");
    static inline const QString BOOK_HEADER = QStringLiteral("Booking Details");
    static inline const QString MODIFY_LABEL = QStringLiteral("Modify");
    static inline const QString BOOK_LABEL = QStringLiteral("Book Now");
    static inline const QString CHECK_BOX_TEXT =
        QStringLiteral("I understand and agree to the PlatePass Terms and Conditions.");
    static inline const QString USOPT_DEFAULT_LABEL = QStringLiteral("Send me e-mail specials and offers.");
    static inline const QString CONFIRMATION_SCREEN = QStringLiteral("ReservationInfoView");
    // The pick-up locations at which a driver with a loyalty number gives the arriving flight.
    static inline const QStringList AIRLINE_LOCATIONS{QStringLiteral("TPA"), QStringLiteral("MCO"),
                                                      QStringLiteral("YYZ")};

    explicit NewReservationBookingDetailsView(QQuickItem* parent = nullptr);
    ~NewReservationBookingDetailsView() override;

    NewReservationVehicleDetailsPresentor* model() const;
    ReservationFlowData* flowData() const;
    QString currentState() const { return m_state; }
    QString openSection() const { return m_openSection; }
    bool airlineChosen() const { return !m_arrivingAirline.isEmpty(); }
    QString rateDetailsCaption() const;
    static qreal unit();
    QString title() const { return QStringLiteral("Reservation"); }
    bool isModifying() const;
    QString headerText() const { return isModifying() ? MODIFY_HEADER : BOOK_HEADER; }
    QString bookButtonLabel() const { return isModifying() ? MODIFY_LABEL : BOOK_LABEL; }
    XmlElement vehicle() const;
    QVariant vehicleData() const { return QVariant::fromValue(vehicle()); }

    QString firstname() const { return m_firstname; }
    void setFirstname(const QString& text);
    QString lastname() const { return m_lastname; }
    void setLastname(const QString& text);
    QString email() const { return m_email; }
    void setEmail(const QString& text);
    QString phone() const { return m_phone; }
    void setPhone(const QString& text);
    // The airline field's text (the chosen airline's name, or what the customer typed).
    QString arrivingAirline() const { return m_arrivingAirline; }
    void setArrivingAirline(const QString& text);
    // Set only by a choice in the picker (or the stored reservation in modify mode).
    QString arrivingAirlineCode() const { return m_arrivingAirlineCode; }
    QString flightNumber() const { return m_flightNumber; }
    void setFlightNumber(const QString& text);

    bool isAirlineVisible() const { return m_isAirlineVisible; }
    bool isPlatePass() const { return m_isPlatePass; }
    bool isDisplayDebitCardInfo() const { return m_isDisplayDebitCardInfo; }
    QString debitCardPolicyText() const;
    bool isDisplayCarOptions() const { return m_breakdown->isDisplayCarOptions(); }
    bool isDisplayTax() const { return m_breakdown->isDisplayTax(); }
    bool isDisplayFeesandSurCharge() const { return m_breakdown->isDisplayFeesandSurCharges(); }

    QString checkBoxText() const { return m_checkBoxText; }
    QString platePassDetailsMsg() const { return m_platePassDetailsMsg; }
    QString platePassErrorMsg() const { return m_platePassErrorMsg; }
    QString usoptCheckBoxLable() const { return m_usoptLabel; }
    bool platePassCheckBoxSelected() const { return m_platePassSelected; }
    void setPlatePassCheckBoxSelected(bool on);
    bool usoptCheckBoxSelected() const { return m_usoptSelected; }
    void setUsoptCheckBoxSelected(bool on);

    // The approximate-total label: "(Approx. Total  ", the formatter's symbol, the estimate
    // with two decimals, ")".
    QString approxTotal() const { return m_approxTotal; }
    QString rateText() const { return m_rateText; }
    QString descriptionText() const { return m_descriptionText; }
    QVariantList mileageRows() const { return m_mileageRows; }
    QVariantList taxRows() const { return m_taxRows; }
    QVariantList feeRows() const { return m_feeRows; }
    QVariantList optionRows() const { return m_optionRows; }
    // The mandatory, optional and approximate totals, each only when it applies.
    QVariantList totalRows() const { return m_totalRows; }
    // The total reply kept for the booking (null until it arrived).
    XmlElement options() const { return m_options; }
    bool isModified() const { return m_isModified; }
    // The header's background and the toggles' closed and open icons, per density.
    static QUrl headerImage();
    static QUrl toggleClosedIcon();
    static QUrl toggleOpenIcon();

    // The checkout beacon's products: ";", SIPP, ";;;", then ",;", code, ";;;" per option.
    static QString productsText(const QString& sipp, const QVariantList& selectedOptions);
    // The lines the form check finds, in order; empty when the form is valid.
    QString validationMessage() const;

    // The three detail toggles.
    Q_INVOKABLE void showDetails();
    Q_INVOKABLE void showDetailsFordebitcardDetails();
    Q_INVOKABLE void showDetailsForPlatePass();
    // The airline field was tapped: shows the picker (positioned on the known code).
    Q_INVOKABLE void openAirlineSelector();
    // The picker's two events.
    Q_INVOKABLE void airlineSelectorDone(const AirlineSelectorEvent& event);
    Q_INVOKABLE void airlineSelectorCancel(const AirlineSelectorEvent& event);
    // The picker of the layout, to be positioned when it opens.
    Q_INVOKABLE void attachAirlineSelector(QQuickItem* selector);
    Q_INVOKABLE void bookClicked();
    Q_INVOKABLE void changeVehicle();

    void returnToFirstStep() override;

signals:
    void currentStateChanged();
    void openSectionChanged();
    void modeChanged();
    void firstnameChanged();
    void lastnameChanged();
    void emailChanged();
    void phoneChanged();
    void arrivingAirlineChanged();
    void flightNumberChanged();
    void blocksChanged();
    void chargesChanged();
    void contentTextsChanged();
    void checkBoxesChanged();
    void isModifiedChanged();

protected:
    void onActivate() override;

private:
    void setCurrentState(const QString& state);
    // A toggle's outcome: the area it opens, or none (DEFAULT).
    void toggleTo(const QString& state);
    // Back to the open area, or DEFAULT without one.
    void returnToForm();
    void onStateEntered(const QString& state);
    void followPresenter();
    void sendContentRequests();
    void sendCountryRequest();
    void sendTotalRequest();
    void prefillFromProfile();
    void evaluateBlocks();
    void onTotalChargesChanged();
    void buildCharges();
    void submitBooking();
    void submitModification();
    void showErrorAlert();
    void showModifiedAlert();
    void popAfterModification();
    // The outcome of a modification when this screen is not shown (its tab was left).
    void modificationOutcomeElsewhere();
    // Book sends "modify": the data has isModifyingData and a reservation.
    bool modifiesReservation() const;
    BookedCharges bookedCharges() const;
    XmlElement rate() const;

    QString m_state;
    QString m_openSection;
    QString m_firstname;
    QString m_lastname;
    QString m_email;
    QString m_phone;
    QString m_arrivingAirline;
    QString m_arrivingAirlineCode;
    QString m_flightNumber;
    bool m_isAirlineVisible = false;
    bool m_isPlatePass = false;
    bool m_isDisplayDebitCardInfo = false;
    QString m_checkBoxText;
    QString m_platePassDetailsMsg;
    QString m_platePassErrorMsg;
    QString m_usoptLabel;
    bool m_platePassSelected = false;
    bool m_usoptSelected = false;
    QString m_approxTotal;
    QString m_rateText;
    QString m_descriptionText;
    QVariantList m_mileageRows;
    QVariantList m_taxRows;
    QVariantList m_feeRows;
    QVariantList m_optionRows;
    QVariantList m_totalRows;
    XmlElement m_options;
    bool m_isModified = false;
    QPointer<CustomAlertPopUp> m_alert;
    QPointer<QQuickItem> m_airlineSelector;
    CustomCurrencyFormatter* m_formatter = nullptr;
    BookingDetailsBreakdown* m_breakdown = nullptr;
    // A booking or modification sent and not yet answered (or answered with success).
    bool m_submitting = false;
};
