#pragma once

#include "platform/xml/XmlElement.h"
#include "utils/ChargeBreakdowns.h"
#include "views/IReservationProcessView.h"
#include "views/QuorvelView.h"

#include <QDateTime>
#include <QVariantList>

class CustomCurrencyFormatter;
class NewReservationVehicleDetailsPresentor;
class ReservationFlowData;

// The third step of the booking flow: the chosen vehicle with the pick-up and return
// locations and times, its rate details in a fold-out panel, and its upgrade options, each
// with a check box (UpgradeOptionsItemRenderer). Pushed with the flow's data object by the
// rate shop and, in modify mode (the data holds `isModifyingData`), by the modify screen.
//
// Set-up (once per screen object, so again after coming back from the booking details): the
// options are requested for the pick-up code and time and the vehicle's SIPP, and the two
// page beacons go out. The customer's ticks live in the option elements (`selected` "true"
// or "false"); book now hands {the flow keys, `selectedOptions`: [{type, code}, ...]} to the
// booking details. In modify mode the options of the stored reservation start ticked, the
// button reads "MODIFY NOW" and `isModifyingData` and `reservation` go on too.
//
// Without a `vehicle` or a `pickUpLocation` nothing is requested: the screen shows what it
// has and the customer can only go back.
class NewReservationVehicleDetailsView : public QuorvelView, public IReservationProcessView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY setUpDone)
    Q_PROPERTY(QString headerText READ headerText NOTIFY setUpDone)
    Q_PROPERTY(QString currentState READ currentState NOTIFY currentStateChanged)
    Q_PROPERTY(bool modifyMode READ modifyMode NOTIFY setUpDone)
    Q_PROPERTY(QString bookNowLabel READ bookNowLabel NOTIFY setUpDone)
    Q_PROPERTY(QString changeVehicleLabel READ changeVehicleLabel CONSTANT)
    Q_PROPERTY(bool hasVehicle READ hasVehicle NOTIFY setUpDone)
    Q_PROPERTY(QVariant vehicle READ vehicleValue NOTIFY setUpDone)
    Q_PROPERTY(QString pickupLocationText READ pickupLocationText NOTIFY setUpDone)
    Q_PROPERTY(QString returnLocationText READ returnLocationText NOTIFY setUpDone)
    Q_PROPERTY(bool pickupInformationOffered READ pickupInformationOffered NOTIFY setUpDone)
    Q_PROPERTY(bool returnInformationOffered READ returnInformationOffered NOTIFY setUpDone)
    Q_PROPERTY(QString pickupInstruction READ pickupInstruction NOTIFY setUpDone)
    Q_PROPERTY(QString returnInstruction READ returnInstruction NOTIFY setUpDone)
    Q_PROPERTY(QString rateText READ rateText NOTIFY setUpDone)
    Q_PROPERTY(QString rateDescription READ rateDescription NOTIFY setUpDone)
    Q_PROPERTY(QVariantList mileageRows READ mileageRows NOTIFY setUpDone)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY setUpDone)
    Q_PROPERTY(QVariantList feeRows READ feeRows NOTIFY setUpDone)
    Q_PROPERTY(QVariantList totalRows READ totalRows NOTIFY setUpDone)
    Q_PROPERTY(bool showTaxes READ showTaxes NOTIFY setUpDone)
    Q_PROPERTY(bool showFees READ showFees NOTIFY setUpDone)
    // The culture of the vehicle's rate, for the option rows' prices.
    Q_PROPERTY(QString culture READ culture NOTIFY setUpDone)
    Q_PROPERTY(CustomCurrencyFormatter* currencyFormatter READ currencyFormatter CONSTANT)
    // The offered options (XmlElement values), for the options list.
    Q_PROPERTY(QVariantList upgradeOptions READ upgradeOptions NOTIFY upgradeOptionsChanged)
    Q_PROPERTY(bool optionsArrived READ optionsArrived NOTIFY upgradeOptionsChanged)
    Q_PROPERTY(int selectedOptionIndex READ selectedOptionIndex NOTIFY selectedOptionIndexChanged)
    // The toggles' icons: right-pointing while closed, down-pointing while open.
    Q_PROPERTY(QString closedIcon READ closedIcon CONSTANT)
    Q_PROPERTY(QString openIcon READ openIcon CONSTANT)
public:
    static inline const QString DEFAULT_STATE = QStringLiteral("default");
    static inline const QString LOADING = QStringLiteral("loading");
    static inline const QString DETAILS = QStringLiteral("details");
    static inline const QString PICKUP_DETAILS = QStringLiteral("pickupLocationDetails");
    static inline const QString RETURN_DETAILS = QStringLiteral("returnLocationDetails");
    static inline const QString BOOKING_DETAILS_VIEW = QStringLiteral("NewReservationBookingDetailsView");
    static inline const QString BOOK_NOW = QStringLiteral("BOOK NOW");
    static inline const QString MODIFY_NOW = QStringLiteral("MODIFY NOW");
    static inline const QString DATE_TIME_PATTERN = QStringLiteral("MM/dd/yyyy hh:mm a");

    explicit NewReservationVehicleDetailsView(QQuickItem* parent = nullptr);
    ~NewReservationVehicleDetailsView() override;

    static qreal unit();
    QString title() const;
    QString headerText() const;
    QString currentState() const { return m_state; }
    bool modifyMode() const { return m_modify; }
    QString bookNowLabel() const { return m_modify ? MODIFY_NOW : BOOK_NOW; }
    QString changeVehicleLabel() const { return QStringLiteral("Change Vehicle"); }
    bool hasVehicle() const { return !m_vehicle.isNull(); }
    XmlElement vehicle() const { return m_vehicle; }
    QVariant vehicleValue() const;
    QString pickupLocationText() const { return m_pickupText; }
    QString returnLocationText() const { return m_returnText; }
    bool pickupInformationOffered() const { return !m_pickupInstruction.isEmpty(); }
    bool returnInformationOffered() const { return !m_returnInstruction.isEmpty(); }
    QString pickupInstruction() const { return m_pickupInstruction; }
    QString returnInstruction() const { return m_returnInstruction; }
    QString rateText() const { return m_rateText; }
    QString rateDescription() const { return m_rateDescription; }
    QVariantList mileageRows() const { return m_mileageRows; }
    QVariantList taxRows() const { return m_taxRows; }
    QVariantList feeRows() const { return m_feeRows; }
    QVariantList totalRows() const { return m_totalRows; }
    bool showTaxes() const { return m_breakdown.isDisplayTax(); }
    bool showFees() const { return m_breakdown.isDisplayFeesandSurCharges(); }
    QString culture() const;
    CustomCurrencyFormatter* currencyFormatter() const { return m_formatter; }
    QVariantList upgradeOptions() const;
    QList<XmlElement> options() const { return m_options; }
    bool optionsArrived() const { return m_optionsArrived; }
    int selectedOptionIndex() const { return m_selectedOptionIndex; }
    NewReservationVehicleDetailsPresentor* vehicleDetailsPresenter() const;
    static QString closedIcon();
    static QString openIcon();

    // The next step's data: the flow keys the screen has, in modify mode `isModifyingData`
    // and `reservation`, and `selectedOptions` from the options ticked now.
    ReservationFlowData* nextStepData();

    // Pushes the booking details with the next step's data.
    Q_INVOKABLE void bookNow();
    // Back to the search form: two screens.
    Q_INVOKABLE void changeVehicle();
    // The panel toggles (one panel at a time; a toggle in "loading" gives "default").
    Q_INVOKABLE void toggleRateDetails();
    Q_INVOKABLE void togglePickupInformation();
    Q_INVOKABLE void toggleReturnInformation();
    // The options list's selected row changed (a row was tapped).
    Q_INVOKABLE void selectOption(int index);

    // The reservation timed out: back to the screen that opened the search form.
    void returnToFirstStep() override;

    // Pick-up: name, phone and the time, each on its own line (empty lines kept).
    static QString pickupTextOf(const XmlElement& pickup, const QDateTime& at);
    // Return: name and phone each only when not empty, then the time; without a return
    // location the pick-up's name and phone lines.
    static QString returnTextOf(const XmlElement& returnLocation, const XmlElement& pickup, const QDateTime& at);
    // {type, code} for each option whose `selected` is "true", in list order.
    static QVariantList selectedOptionsOf(const QList<XmlElement>& options);
    // Ticks each option whose Code is that of an Item under the reservation's Incrementals.
    static void preselect(const QList<XmlElement>& options, const XmlElement& reservation);
    // The new state after a toggle press in `state`.
    static QString toggled(const QString& state, const QString& panel);

signals:
    void setUpDone();
    void currentStateChanged();
    void upgradeOptionsChanged();
    void selectedOptionIndexChanged();
    // Raised (also as bubbling events) around a press of a panel toggle.
    void disableSelection();
    void enableSelection();

protected:
    void onCreationComplete() override;

private:
    void setState(const QString& state);
    void handleOptions();
    void buildRateDetails();
    void sendBeacons();
    void toggle(const QString& panel);
    NavigationData* flow() const { return navigationData(); }

    bool m_modify = false;
    XmlElement m_vehicle;
    XmlElement m_pickup;
    XmlElement m_return;
    QDateTime m_pickupAt;
    QDateTime m_returnAt;
    QString m_state = DEFAULT_STATE;
    QString m_pickupText;
    QString m_returnText;
    QString m_pickupInstruction;
    QString m_returnInstruction;
    QString m_rateText;
    QString m_rateDescription;
    QVariantList m_mileageRows;
    QVariantList m_taxRows;
    QVariantList m_feeRows;
    QVariantList m_totalRows;
    VehicleDetailsBreakdown m_breakdown;
    CustomCurrencyFormatter* m_formatter = nullptr;
    QList<XmlElement> m_options;
    bool m_optionsArrived = false;
    bool m_preselected = false;
    int m_selectedOptionIndex = -1;
};
