#pragma once

#include "utils/ChargeBreakdowns.h"
#include "vehicleTypes/VehicleType.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class CustomCurrencyFormatter;

// The row of the rate-shop list: one VehicleType (its `data`) as the type's name and its
// per-day price, with a "Rate Details" toggle that folds the rate details of the type's
// first vehicle out and in: the rate text, the description tail, the mileage row, the tax
// rows, the fee rows and the totals. States: "default" (collapsed) and "details".
//
// The toggle (showDetails) takes the press for itself, raises the bubbling
// "disableSelection" at once and "enableSelection" one frame later, so that the list does not
// take the press for a choice of the type. Layout: MyReservationsItemRenderer.qml.
class MyReservationsItemRenderer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "rowContent")
    Q_PROPERTY(QQmlListProperty<QObject> rowContent READ rowContent DESIGNABLE false)
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY expandedChanged)
    Q_PROPERTY(QString toggleLabel READ toggleLabel CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString message READ message NOTIFY contentChanged)
    // The per-day text as the row shows it: "<message> / day", empty without a message.
    Q_PROPERTY(QString perDayText READ perDayText NOTIFY contentChanged)
    Q_PROPERTY(QString rateText READ rateText NOTIFY contentChanged)
    Q_PROPERTY(QString descr READ descr NOTIFY contentChanged)
    // The description tail says what the mileage row says: the layout shows it once.
    Q_PROPERTY(bool descrRepeatsMileage READ descrRepeatsMileage NOTIFY contentChanged)
    Q_PROPERTY(QVariantList mileageRows READ mileageRows NOTIFY contentChanged)
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY contentChanged)
    Q_PROPERTY(QVariantList feeRows READ feeRows NOTIFY contentChanged)
    Q_PROPERTY(QVariantList totalRows READ totalRows NOTIFY contentChanged)
    Q_PROPERTY(bool isDisplayTax READ isDisplayTax NOTIFY contentChanged)
    Q_PROPERTY(bool isDisplayFeesandSurCharges READ isDisplayFeesandSurCharges NOTIFY contentChanged)
    Q_PROPERTY(QString arrowSource READ arrowSource NOTIFY expandedChanged)
    Q_PROPERTY(qreal unit READ unit CONSTANT)
public:
    static inline const QString DEFAULT_STATE = QStringLiteral("default");
    static inline const QString DETAILS_STATE = QStringLiteral("details");
    static inline const QString DISABLE_SELECTION = QStringLiteral("disableSelection");
    static inline const QString ENABLE_SELECTION = QStringLiteral("enableSelection");

    explicit MyReservationsItemRenderer(QQuickItem* parent = nullptr);

    QVariant data() const { return QVariant::fromValue(m_type); }
    void setData(const QVariant& data);
    VehicleType vehicleType() const { return m_type; }
    QQmlListProperty<QObject> rowContent();

    bool expanded() const { return m_expanded; }
    QString toggleLabel() const { return QStringLiteral("Rate Details"); }
    QString title() const { return m_type.title(); }
    QString message() const { return m_type.isNull() ? QString() : m_type.message(); }
    QString perDayText() const;
    QString rateText() const { return m_rateText; }
    QString descr() const { return m_type.isNull() ? QString() : m_type.descr(); }
    bool descrRepeatsMileage() const;
    QVariantList mileageRows() const { return m_mileageRows; }
    QVariantList taxRows() const { return m_taxRows; }
    QVariantList feeRows() const { return m_feeRows; }
    QVariantList totalRows() const { return m_totalRows; }
    bool isDisplayTax() const { return m_breakdown->isDisplayTax(); }
    bool isDisplayFeesandSurCharges() const { return m_breakdown->isDisplayFeesandSurCharges(); }
    RateShopRowBreakdown* breakdown() const { return m_breakdown; }
    CustomCurrencyFormatter* formatter() const { return m_formatter; }
    // The arrow of the state: pointing right while collapsed, down while expanded.
    QString arrowSource() const;
    static qreal unit();

    // The toggle: raises "disableSelection", switches between "default" and "details", and
    // raises "enableSelection" one frame later.
    Q_INVOKABLE void showDetails();

signals:
    void dataChanged();
    void expandedChanged();
    void contentChanged();
    // Raised with the bubbling events, for a list that holds rows outside a screen.
    void selectionEvent(const QString& type);

private:
    void refresh();
    void raise(const QString& type);
    void enableSelectionLater();

    VehicleType m_type;
    CustomCurrencyFormatter* m_formatter = nullptr;
    RateShopRowBreakdown* m_breakdown = nullptr;
    bool m_expanded = false;
    bool m_enablePending = false;
    QString m_rateText;
    QVariantList m_mileageRows;
    QVariantList m_taxRows;
    QVariantList m_feeRows;
    QVariantList m_totalRows;
};
