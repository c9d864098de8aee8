#pragma once

#include "platform/xml/XmlElement.h"
#include "vehicleTypes/VehicleType.h"
#include "views/IReservationProcessView.h"
#include "views/QuorvelView.h"

#include <QFont>
#include <QPointer>
#include <QVariantList>

class CustomAlertPopUp;
class NewReservationVehicleDetailsPresentor;
class ReservationFlowData;

// The rate-shop step of the booking flow: sends the rate shop for the search form's choices
// (ReservationFlowData keys pickUpLocation, returnLocation, pickupDate, returnDate,
// promoCode, cdNumber, velmora), lists the vehicle types of the reply (MyReservationsItemRenderer
// rows) and opens NewReservationVehicleDetailsView for the type the customer taps, with a new
// ReservationFlowData: the copied search keys, vehiclesType, vehicles and vehicle (the type's
// first vehicle), and in modify mode isModifyingData and reservation.
//
// Each sent rate shop raises the bubbling "newReservationStarted" (the reservation session
// starts or restarts) and two page beacons. The list is kept in the data object
// (listOfVehicleTypes) once a type is tapped, so coming back shows it again without a rate
// shop. A failed rate shop shows an alert and, once it is closed, goes back one screen.
//
// Modify mode (the data holds isModifyingData and the stored `reservation`): the header reads
// "MODIFY RESERVATION - Select Vehicle Type", the rate shop carries the reservation's
// ConfirmationNumber and LName, and a tap writes the chosen vehicle into the reservation in
// place before the vehicle details open.
//
// States: "default", "loading", "error" (the presenter's). Layout:
// NewReservationVehicleTypesListView.qml.
class NewReservationVehicleTypesListView : public QuorvelView, public IReservationProcessView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY headerTextChanged)
    Q_PROPERTY(QVariantList vehicleTypes READ vehicleTypes NOTIFY vehicleTypesChanged)
    Q_PROPERTY(bool listEmpty READ listEmpty NOTIFY vehicleTypesChanged)
    // A list has arrived (or was kept) and holds no type.
    Q_PROPERTY(bool noVehicles READ noVehicles NOTIFY vehicleTypesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool listeningForSelection READ listeningForSelection NOTIFY listeningChanged)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
public:
    static inline const QString PAGE_VIEW = QStringLiteral("Vehicle Details");
    static inline const QString PAGE_NAME = QStringLiteral("qrn-m:reservation:rateshop");
    static inline const QString CAR_TYPE = QStringLiteral("*");
    static inline const QString MODIFY_HEADER = QStringLiteral("MODIFY RESERVATION - Select Vehicle Type");
    static inline const QString HEADER = QStringLiteral("Select Vehicle Type");
    static inline const QString EVENT_CATEGORY = QStringLiteral("Reservation Flow");
    static inline const QString EVENT_ACTION = QStringLiteral("Vehicle Name");
    static inline const QString NEXT_SCREEN = QStringLiteral("NewReservationVehicleDetailsView");
    // Shown when the data carries no pick-up location (a stored reservation whose location the
    // location list no longer holds): no rate shop can be sent.
    static inline const QString NO_PICKUP_MESSAGE =
        QStringLiteral("The pick-up location is not available. Please choose another location.");

    explicit NewReservationVehicleTypesListView(QQuickItem* parent = nullptr);
    ~NewReservationVehicleTypesListView() override;

    QString title() const { return QStringLiteral("Reservation"); }
    QString headerText() const { return m_headerText; }
    // The search in one line: the pick-up code and the dates.
    QString summaryText() const { return m_summaryText; }
    QVariantList vehicleTypes() const;
    VehicleTypeList listOfVehicleTypes() const;
    bool listEmpty() const;
    bool noVehicles() const { return m_listArrived && listEmpty(); }
    int selectedIndex() const { return m_selectedIndex; }
    bool listeningForSelection() const { return m_listening; }
    static qreal unit();
    // The header's bold font, as large as lets `text` fit into `width` (down to a floor).
    Q_INVOKABLE QFont headerFontFor(const QString& text, qreal width) const;
    NewReservationVehicleDetailsPresentor* model() const;
    // The alert open over the screen, or null.
    CustomAlertPopUp* alert() const;

    // Pops one screen: back to the search form, or in modify mode to the screen that opened it.
    void returnToFirstStep() override;

    // The list was built (from the layout): clears the selection and listens for it.
    Q_INVOKABLE void listCreated();
    // The customer tapped the row at `index` (a selection change of the list).
    Q_INVOKABLE void selectIndex(int index);
    // The list's bubbling events from its rows.
    Q_INVOKABLE void selectionEvent(const QString& type);

    // The values of the commerce beacon of a rate shop sent at `nowMs`.
    static QVariantMap commerceVariables(const QString& pickupCode, const QString& returnCode, const QDateTime& pickup,
                                         const QDateTime& dropoff, qint64 nowMs);

signals:
    void headerTextChanged();
    void vehicleTypesChanged();
    void selectedIndexChanged();
    void listeningChanged();
    // A type was chosen: the data object about to be pushed to the vehicle details.
    void vehicleTypeChosen(ReservationFlowData* next);

protected:
    void onCreationComplete() override;
    void onActivate() override;

private:
    ReservationFlowData* flowData() const;
    void sendRateShop();
    void presenterStateChanged();
    void screenStateChanged();
    void showError();
    void alertClosed();
    void chooseType(const VehicleType& type);
    void rewriteReservation(const XmlElement& reservation, const XmlElement& vehicle);
    void setSelectedIndex(int index);
    void setListening(bool on);
    void sendEvent(const QString& label);

    QString m_headerText;
    QString m_summaryText;
    bool m_listArrived = false;
    int m_selectedIndex = -1;
    bool m_listening = false;
    QPointer<CustomAlertPopUp> m_alert;
};
