#pragma once

#include "core/app/ReservationDetailsData.h"
#include "utils/ChargeBreakdowns.h"
#include "utils/CustomCurrencyFormatter.h"
#include "viewpresentors/LocationViewPresentor.h"
#include "viewpresentors/ModifyReservationDetailsViewPresentor.h"
#include "views/QuorvelView.h"

#include <QPointer>

class CustomAlertPopUp;
#include <QVariantList>

// One stored reservation. Each activation records the page view "Modify/Cancel
// Reservation", shows the reservation of its ReservationDetailsData once the location list is
// there (from the store, else requested), and fetches it again ("get"); a successful refresh
// replaces the data object's `reservation` and the screen is filled again from it, as it is
// when a modification stored after the customer left its screen replaces it (LateOutcome).
//
// From here the customer opens the charge breakdown ("Rate Details"), cancels the reservation
// (after a question), removes it from the device when the service no longer knows it, and
// opens the modify screen with the same data object.
//
// screenState: "default", "details" (breakdown open), "loading" (covered, busy), "modal"
// (covered while the cancel question is open), "ready" and "error" (an alert is shown). It
// follows the presenter's state; "details" and "modal" are the screen's own. While a request
// is pending (the refresh or a cancel) the screen takes no toggle, cancel or modify, and the
// busy text says which request it waits for.
class ReservationDetailsView : public QuorvelView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal unit READ unit CONSTANT)
    Q_PROPERTY(QString headerText READ headerText NOTIFY headerTextChanged)
    Q_PROPERTY(QString screenState READ screenState NOTIFY screenStateChanged)
    Q_PROPERTY(QString busyText READ busyText NOTIFY screenStateChanged)
    // The toggle's arrow: pointing down while the breakdown shows, else right.
    Q_PROPERTY(QString toggleArrowSource READ toggleArrowSource NOTIFY screenStateChanged)
    Q_PROPERTY(QString username READ username NOTIFY labelsChanged)
    Q_PROPERTY(QString confirmationNumber READ confirmationNumber NOTIFY labelsChanged)
    Q_PROPERTY(QString email READ email NOTIFY labelsChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY labelsChanged)
    Q_PROPERTY(QString type READ type NOTIFY labelsChanged)
    Q_PROPERTY(QString address READ address NOTIFY labelsChanged)
    Q_PROPERTY(QString period READ period NOTIFY labelsChanged)
    Q_PROPERTY(QString details READ details NOTIFY labelsChanged)
    Q_PROPERTY(QString apporxTotal READ apporxTotal NOTIFY labelsChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY labelsChanged)
    Q_PROPERTY(ReservationDetailsBreakdown* breakdown READ breakdown CONSTANT)
    Q_PROPERTY(QVariantList mileageRows READ mileageRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList feeRows READ feeRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList mandatoryTotalRows READ mandatoryTotalRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList carOptionRows READ carOptionRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList optionalTotalRows READ optionalTotalRows NOTIFY breakdownChanged)
    Q_PROPERTY(QVariantList approxTotalRows READ approxTotalRows NOTIFY breakdownChanged)
public:
    static inline const QString PAGE_VIEW = QStringLiteral("Modify/Cancel Reservation");
    static inline const QString HEADER = QStringLiteral("RESERVATION DETAILS");
    static inline const QString MODIFYING_HEADER = QStringLiteral("MODIFY/CANCEL RESERVATION");
    static inline const QString CANCEL_TITLE = QStringLiteral("Do you want to proceed?");
    static inline const QString CANCEL_TEXT = QStringLiteral("You are about to cancel your reservation.");
    static inline const QString NOT_FOUND = QStringLiteral("Reservation not found");
    static inline const QString REMOVE_QUESTION = QStringLiteral(". Do you want to remove the reservation from the list?");
    static inline const QString DETAILS = QStringLiteral("details");
    static inline const QString MODAL = QStringLiteral("modal");
    static inline const QString LOADING_TEXT = QStringLiteral("Loading reservation…");
    static inline const QString CANCELLING_TEXT = QStringLiteral("Cancelling reservation…");
    static inline const QString DISABLE_SELECTION = QStringLiteral("disableSelection");
    static inline const QString ENABLE_SELECTION = QStringLiteral("enableSelection");

    explicit ReservationDetailsView(QQuickItem* parent = nullptr);

    static qreal unit();
    QString headerText() const { return m_headerText; }
    QString screenState() const { return m_screenState; }
    QString busyText() const { return m_cancelling ? CANCELLING_TEXT : LOADING_TEXT; }
    QString toggleArrowSource() const;
    QString username() const { return m_username; }
    QString confirmationNumber() const { return m_confirmationNumber; }
    QString email() const { return m_email; }
    QString phone() const { return m_phone; }
    QString type() const { return m_type; }
    QString address() const { return m_address; }
    QString period() const { return m_period; }
    QString details() const { return m_details; }
    QString apporxTotal() const { return m_apporxTotal; }
    QString rateText() const { return m_rateText; }
    ReservationDetailsBreakdown* breakdown() const { return m_breakdown; }
    QVariantList mileageRows() const { return m_mileageRows; }
    QVariantList taxRows() const { return m_taxRows; }
    QVariantList feeRows() const { return m_feeRows; }
    QVariantList mandatoryTotalRows() const { return m_mandatoryTotalRows; }
    QVariantList carOptionRows() const { return m_carOptionRows; }
    QVariantList optionalTotalRows() const { return m_optionalTotalRows; }
    QVariantList approxTotalRows() const { return m_approxTotalRows; }

    ModifyReservationDetailsViewPresentor* model() const
    {
        return presenterAs<ModifyReservationDetailsViewPresentor>();
    }
    ReservationDetailsData* detailsData() const { return dataAs<ReservationDetailsData>(); }
    // The reservation the labels were last filled from (null before the first fill).
    XmlElement shownReservation() const { return m_shown; }

    // The text of a location code: the name, ",  (", the code and ")".
    static QString locationText(const QString& name, const QString& code);

    // The "Rate Details" toggle, on touch-down.
    Q_INVOKABLE void toggleDetails();
    // The cancel button: the question first.
    Q_INVOKABLE void cancelReservation();
    // The modify button: the event, then the modify screen with the same data object.
    Q_INVOKABLE void modifyReservation();

signals:
    void headerTextChanged();
    void screenStateChanged();
    void labelsChanged();
    void breakdownChanged();

protected:
    void onActivate() override;

private:
    XmlElement dataReservation() const;
    void setScreenState(const QString& state);
    void onPresenterState();
    void onLocationsLoaded();
    void fill(const XmlElement& reservation);
    void refillIfRefreshed();
    void onDataChanged(const QString& key);
    void showReady();
    void showError();
    // The outcome of a cancellation when this screen is not shown (its tab was left).
    void cancelOutcomeElsewhere();
    void enableSelectionNextFrame();
    // A request of the presenter is pending, or the cancel question is open.
    bool busy() const;

    QPointer<LocationViewPresentor> m_locations;
    CustomCurrencyFormatter* m_formatter = nullptr;
    ReservationDetailsBreakdown* m_breakdown = nullptr;
    XmlElement m_shown;
    // The refresh last put into the data object.
    XmlElement m_appliedRefresh;
    QString m_headerText = HEADER;
    QString m_screenState = BaseViewPresentor::DEFAULT;
    bool m_cancelling = false;
    QPointer<CustomAlertPopUp> m_question;
    QString m_username, m_confirmationNumber, m_email, m_phone, m_type, m_address, m_period, m_details,
        m_apporxTotal, m_rateText;
    QVariantList m_mileageRows, m_taxRows, m_feeRows, m_mandatoryTotalRows, m_carOptionRows, m_optionalTotalRows,
        m_approxTotalRows;
};
