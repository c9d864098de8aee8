#pragma once

#include "platform/xml/XmlElement.h"
#include "utils/RateBreakdownRow.h"

#include <QList>
#include <QMetaType>
#include <QSharedPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class CustomCurrencyFormatter;

// One vehicle type of a rate shop: the vehicles whose Type attribute carries the same text,
// with the price range and the texts the type row shows, taken from the first vehicle. A
// handle: copies share one type, so the type kept in a screen's navigation data is the one
// the presenter listed.
class VehicleType {
    Q_GADGET
    QML_VALUE_TYPE(vehicleType)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int rentalDays READ rentalDays CONSTANT)
    Q_PROPERTY(int lowerPrice READ lowerPrice CONSTANT)
    Q_PROPERTY(int higherPrice READ higherPrice CONSTANT)
    Q_PROPERTY(QString culture READ culture CONSTANT)
    Q_PROPERTY(QString currencySymbol READ currencySymbol CONSTANT)
    Q_PROPERTY(QString approxTotal READ approxTotal CONSTANT)
    Q_PROPERTY(QString rate_Description READ rate_Description CONSTANT)
    Q_PROPERTY(QString descr READ descr CONSTANT)
    Q_PROPERTY(QString descr_completeString READ descr_completeString CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)

public:
    // A null type: no name, no vehicles.
    VehicleType();
    VehicleType(const QString& name, int rentalDays);

    bool isNull() const { return !d; }

    // Adds the vehicle when its Type equals the type's name; false and no change otherwise.
    bool addVehicle(const XmlElement& vehicle);

    QString name() const;
    QString title() const { return name(); }
    int rentalDays() const;
    QList<XmlElement> vehicles() const;
    // The vehicle that represents the type (the first added); null for an empty type.
    XmlElement firstVehicle() const;

    // The price range with its fraction, and as whole numbers (fraction dropped).
    double lowestPrice() const;
    double highestPrice() const;
    int lowerPrice() const;
    int higherPrice() const;

    // The first vehicle's Rate Culture, and that culture's currency symbol.
    QString culture() const;
    QString currencySymbol() const;
    // The culture's currency formatter (null for an empty type).
    QSharedPointer<const CustomCurrencyFormatter> currency() const;

    // The currency symbol followed by the first vehicle's Rate Total as sent.
    QString approxTotal() const;
    QString rate_Description() const;
    // What follows the per-week, per-day or per-month sentence of the first vehicle's Descr.
    QString descr() const;
    QString descr_completeString() const;
    // The highest price per rental day as a currency amount of the culture. A rental shorter
    // than a day (0 rental days) counts as one day.
    QString message() const;

    // The description tail rule, for any rate text.
    static QString descriptionTail(const QString& description);

    // The type's charge breakdown (see ChargeBreakdowns.h): the mileage row of the first
    // vehicle's rate text, and its mandatory and approximate totals.
    RateBreakdownRows displayMileageDescription() const;
    RateBreakdownRows chargeDetailsForOthersItems() const;
    static RateBreakdownRow setValuesToDataMap(const QString& label, const QString& rateText,
                                               const QString& amountText, int dotCount);
    static QString upperCase(const QString& text);
    static bool endsWith(const QString& text, const QString& ending);

    // Two handles on the same type.
    bool operator==(const VehicleType& other) const { return d == other.d; }
    bool operator!=(const VehicleType& other) const { return d != other.d; }

private:
    struct Data;
    QSharedPointer<Data> d;
};

using VehicleTypeList = QList<VehicleType>;

Q_DECLARE_METATYPE(VehicleType)
