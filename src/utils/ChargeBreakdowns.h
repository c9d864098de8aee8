#pragma once

#include "platform/xml/XmlElement.h"
#include "utils/CustomCurrencyFormatter.h"
#include "utils/RateBreakdown.h"
#include "utils/RateBreakdownRow.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class VehicleType;

// The charge breakdowns of the screens that show charges, one class per kind of screen. Each
// operation reads its record again and returns new rows; a breakdown keeps only the display
// flags that its operations set and that the screen's layout follows.
class ChargeBreakdown : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDisplayTax READ isDisplayTax WRITE setIsDisplayTax NOTIFY isDisplayTaxChanged)
    Q_PROPERTY(bool isDisplayFeesandSurCharges READ isDisplayFeesandSurCharges WRITE setIsDisplayFeesandSurCharges
                   NOTIFY isDisplayFeesandSurChargesChanged)
    Q_PROPERTY(bool isDisplayCarOptions READ isDisplayCarOptions WRITE setIsDisplayCarOptions NOTIFY
                   isDisplayCarOptionsChanged)

public:
    explicit ChargeBreakdown(QObject* parent = nullptr);

    // The tax section built last has rows.
    bool isDisplayTax() const { return m_isDisplayTax; }
    void setIsDisplayTax(bool on);
    // The fee and surcharge section built last has rows.
    bool isDisplayFeesandSurCharges() const { return m_isDisplayFees; }
    void setIsDisplayFeesandSurCharges(bool on);
    // The options block shows; screens set it when they become active, the optional total
    // clears it when there is no option.
    bool isDisplayCarOptions() const { return m_isDisplayCarOptions; }
    void setIsDisplayCarOptions(bool on);

    static RateBreakdownRow setValuesToDataMap(const QString& label, const QString& rateText,
                                               const QString& amountText, int dotCount);
    static QString upperCase(const QString& text);
    static bool endsWith(const QString& text, const QString& ending);

signals:
    void isDisplayTaxChanged();
    void isDisplayFeesandSurChargesChanged();
    void isDisplayCarOptionsChanged();

protected:
    // Sets the section's flag from its rows and hands them back.
    RateBreakdownRows taxSection(RateBreakdownRows rows);
    RateBreakdownRows feeSection(RateBreakdownRows rows);
    // The optional-charges total of the options (leader 22); with none, no row and the
    // options block hides.
    RateBreakdownRows optionalTotal(const QList<RateBreakdown::Option>& options, const QString& symbol);

private:
    bool m_isDisplayTax = false;
    bool m_isDisplayFees = false;
    bool m_isDisplayCarOptions = false;
};

// The rows of a rate-shop vehicle type, with the currency symbol of its culture; VehicleType's
// own members forward here.
struct VehicleTypeBreakdown {
    // The mileage row of the first vehicle's rate text.
    static RateBreakdownRows displayMileageDescription(const VehicleType& type);
    // The mandatory total (leader 16) and the approximate total from the first vehicle's
    // Total read in the culture (leader 53); neither when the charges sum to 0.
    static RateBreakdownRows chargeDetailsForOthersItems(const VehicleType& type);
};

// The breakdown of a vehicle-type row of the rate shop: the taxes and fees of the type's
// first vehicle, with the symbol of the row's currency formatter.
class RateShopRowBreakdown : public ChargeBreakdown {
    Q_OBJECT
public:
    // Without a formatter the breakdown makes one for the device's locale.
    explicit RateShopRowBreakdown(CustomCurrencyFormatter* formatter = nullptr, QObject* parent = nullptr);
    CustomCurrencyFormatter* formatter() const { return m_formatter; }

    // The type's rate description with the first vehicle's currency code.
    QString rateStringFormatDisplay(const VehicleType& type) const;
    // Tax rows in the tax style (sets isDisplayTax).
    RateBreakdownRows chargeDetails(const VehicleType& type);
    // Fee rows in the fee style (sets isDisplayFeesandSurCharges).
    RateBreakdownRows chargeDetailsForFees(const VehicleType& type);

private:
    QPointer<CustomCurrencyFormatter> m_formatter;
};

// The breakdown of the vehicle details: the chosen rate-shop vehicle, with the currency symbol
// of its rate's culture.
class VehicleDetailsBreakdown : public ChargeBreakdown {
    Q_OBJECT
public:
    explicit VehicleDetailsBreakdown(QObject* parent = nullptr);

    RateBreakdownRows displayMileageDescription(const XmlElement& vehicle) const;
    // Tax rows in the tax style (sets isDisplayTax).
    RateBreakdownRows chargeDetails(const XmlElement& vehicle);
    // Fee rows in the fee style (sets isDisplayFeesandSurCharges).
    RateBreakdownRows chargeDetailsForFees(const XmlElement& vehicle);
    // The mandatory total (leader 22) and the approximate total from the rate's Total read in
    // its culture (leader 53); neither when the charges sum to 0.
    RateBreakdownRows chargeDetailsForOthersItems(const XmlElement& vehicle) const;
    QString rateStringFormatDisplay(const XmlElement& vehicle) const;
    QString desc_subStringDisplay(const XmlElement& vehicle) const;
};

// What a booking's charges are read from: the booked rate-shop vehicle, the whole "total"
// reply (null until it has arrived) and the number of options chosen.
struct BookedCharges {
    XmlElement vehicle;
    XmlElement totalReply;
    int selectedOptionsLength = 0;

    // True when options were chosen or the vehicle's rate includes some: the options block
    // of the booking details and of the confirmation shows from the start.
    bool offersOptions() const;
};

// The breakdown of the booking details: the total reply once it has arrived, before that the
// vehicle. Taxes, fees and totals carry the symbol of the rate's culture, options that of the
// screen's currency formatter.
class BookingDetailsBreakdown : public ChargeBreakdown {
    Q_OBJECT
    // The booking details' name of the fee flag.
    Q_PROPERTY(bool isDisplayFeesandSurCharge READ isDisplayFeesandSurCharges WRITE setIsDisplayFeesandSurCharges
                   NOTIFY isDisplayFeesandSurChargesChanged)
public:
    // Without a formatter the breakdown makes one for the device's locale.
    explicit BookingDetailsBreakdown(CustomCurrencyFormatter* formatter = nullptr, QObject* parent = nullptr);
    CustomCurrencyFormatter* formatter() const { return m_formatter; }

    RateBreakdownRows displayMileageDescription(const BookedCharges& booked) const;
    // Tax rows in the tax style, from the reply or the vehicle (sets isDisplayTax).
    RateBreakdownRows chargeDetailsForTax(const BookedCharges& booked);
    // Fee rows: the fee style from the reply, the tax style from the vehicle (sets the fee flag).
    RateBreakdownRows chargeDetailsForFees(const BookedCharges& booked);
    // The reply's priced options; none before it.
    RateBreakdownRows chargeDetailsForCarOptions(const BookedCharges& booked) const;
    // With options chosen the reply's charges (leader 22; none before the reply), otherwise
    // the vehicle's (leader 16); no row when they sum to 0.
    RateBreakdownRows totalEstimatedChargesWithOptions(const BookedCharges& booked) const;
    // The reply's options summed (leader 22); none before the reply; clears isDisplayCarOptions
    // when the reply has no option.
    RateBreakdownRows totalOptionalCharges(const BookedCharges& booked);
    // With options chosen the reply's EstimatedTotal (leader 16; none before the reply),
    // otherwise the rate's Total read in its culture (leader 53).
    RateBreakdownRows approxTotalWithOptions(const BookedCharges& booked) const;
    QString rateStringFormatDisplay(const BookedCharges& booked) const;
    QString desc_subStringDisplay(const BookedCharges& booked) const;

private:
    QPointer<CustomCurrencyFormatter> m_formatter;
};

// The breakdown of the booking confirmation, in the symbol of the screen's currency
// formatter: the total reply handed over by the booking details, or the vehicle without one.
class ConfirmationBreakdown : public ChargeBreakdown {
    Q_OBJECT
public:
    // Without a formatter the breakdown makes one for the device's locale.
    explicit ConfirmationBreakdown(CustomCurrencyFormatter* formatter = nullptr, QObject* parent = nullptr);
    CustomCurrencyFormatter* formatter() const { return m_formatter; }

    RateBreakdownRows displayMileageDescription(const BookedCharges& booked) const;
    // Tax rows in the tax style (sets isDisplayTax); a per-unit tax of the reply shows the
    // symbol and its unit charge only.
    RateBreakdownRows chargeDetails(const BookedCharges& booked);
    // Fee rows: the fee style from the reply, the tax style from the vehicle (sets the flag).
    RateBreakdownRows chargeDetailsForFees(const BookedCharges& booked);
    RateBreakdownRows chargeDetailsForCarOptions(const BookedCharges& booked) const;
    RateBreakdownRows totalEstimatedMandatoryCharges(const BookedCharges& booked) const;
    // The reply's options summed (leader 22); without a reply no row and the flag stays.
    RateBreakdownRows totalOptionalCharges(const BookedCharges& booked);
    // The reply's EstimatedTotal (leader 16), or without a reply the rate's Total read by the
    // screen's formatter (leader 53).
    RateBreakdownRows approxTotalWithOptions(const BookedCharges& booked) const;
    QString rateStringFormatDisplay(const BookedCharges& booked) const;
    QString desc_subStringDisplay(const BookedCharges& booked) const;

private:
    QPointer<CustomCurrencyFormatter> m_formatter;
};

// The breakdown of a stored reservation, in the symbol of the screen's currency formatter.
// A null reservation (a screen not filled yet) gives no rows and leaves the flags alone.
class StoredReservationBreakdown : public ChargeBreakdown {
    Q_OBJECT
public:
    CustomCurrencyFormatter* formatter() const { return m_formatter; }

    // True when the reservation holds an option (an Item under any of its children).
    static bool holdsOptions(const XmlElement& reservation);

    // The mileage row of RateText.
    RateBreakdownRows displayMileageDescription(const XmlElement& reservation) const;
    // Tax rows in the tax style (sets isDisplayTax).
    RateBreakdownRows chargeDetails(const XmlElement& reservation);
    // Fee rows in the fee style (sets isDisplayFeesandSurCharges).
    RateBreakdownRows chargeDetailsForFees(const XmlElement& reservation);
    // One row per Item; the per-unit rate only when its quantity reads as a number above 0.
    RateBreakdownRows chargeDetailsForCarOptions(const XmlElement& reservation) const;
    // The sum of every charge (leader 22), also when it is 0; no row without any charge.
    RateBreakdownRows totalEstimatedCharges(const XmlElement& reservation) const;
    // The options summed (leader 22); clears isDisplayCarOptions when there is none.
    RateBreakdownRows totalOptionalCharges(const XmlElement& reservation);
    // The reservation's Amount (leader 16), only while one of the three flags is set; build it
    // after the taxes and fees and after isDisplayCarOptions has been set.
    RateBreakdownRows approxTotalWithOptions(const XmlElement& reservation) const;
    // RateDescr with the reservation's Currency.
    QString rateStringFormatDisplay(const XmlElement& reservation) const;

protected:
    StoredReservationBreakdown(bool listZeroFees, CustomCurrencyFormatter* formatter, QObject* parent);
    QString symbol() const;

private:
    bool m_listZeroFees;
    QPointer<CustomCurrencyFormatter> m_formatter;
};

// The reservation details screen: zero-amount fees are listed, and a combined list of totals.
class ReservationDetailsBreakdown : public StoredReservationBreakdown {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit ReservationDetailsBreakdown(CustomCurrencyFormatter* formatter = nullptr, QObject* parent = nullptr);

    // The mandatory total (leader 22, always) and TotalOptionalCharge plus Amount (leader 22).
    RateBreakdownRows chargeDetailsForOthersItems(const XmlElement& reservation) const;
};

// The modify screen: as the details, but zero-amount fees give no row.
class ModifyReservationBreakdown : public StoredReservationBreakdown {
    Q_OBJECT
public:
    explicit ModifyReservationBreakdown(CustomCurrencyFormatter* formatter = nullptr, QObject* parent = nullptr);
};
