#pragma once

#include "Catalog.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The terms of one rental as the customer asked for them.
struct Rental {
    const Location* pickup = nullptr;
    const Location* dropoff = nullptr;  // the return location (the pick-up when the same)
    QDateTime pickupAt;                 // wall-clock times of the locations, kept as UTC values
    QDateTime returnAt;
    const Promotion* promotion = nullptr;
    bool corporate = false;             // a corporate discount number was given

    int days() const;                   // charged 24-hour periods (29 minutes of grace)
    bool oneWay() const { return pickup && dropoff && pickup != dropoff; }
    bool crossBorder() const { return oneWay() && pickup->country != dropoff->country; }
};

struct ChargeLine {
    QString code;
    QString descr;
    double amount = 0;
    double percent = 0;
    double unitCharge = 0;
    QString kind;       // "Tax", "Fee" or "Surcharge"
    QString unit;       // "Day" or "PerRental"
    int quantity = 1;
};

struct OptionLine {
    QString code;
    QString descr;
    double amount = 0;
    double unitCharge = 0;
    int quantity = 1;
    QString unit;
    bool included = false;   // part of the rate at no charge
};

// The price of one vehicle for one rental.
struct PriceQuote {
    const VehicleModel* vehicle = nullptr;
    QString currency;
    QString culture;
    int days = 0;
    double dailyRate = 0;
    double weeklyRate = 0;
    int weeks = 0;
    int extraDays = 0;
    double base = 0;          // time and mileage charge after discounts
    QString rateDescr;        // "41.99/Day 3 days"
    QString descr;            // the rate text with its mileage sentence
    QList<ChargeLine> charges;
    QList<OptionLine> included;
    QList<OptionLine> chosen;

    double chargesTotal() const;
    double chosenTotal() const;
    // The rate with its mandatory charges, and with the chosen extras as well.
    double total() const { return base + chargesTotal(); }
    double estimatedTotal() const { return total() + chosenTotal(); }
};

// Checks the rental's terms; returns an error message (and a code) or an empty text.
QString checkRental(const Rental& rental, QString* code);

// Whether a promotion applies to the rental; an error message when it does not.
QString checkPromotion(const Rental& rental, QString* code);

// The price of `vehicle` for `rental` with the extras `chosenCodes` (codes the rate
// includes are not charged again). An extra not offered there gives an error message.
PriceQuote priceRental(const Catalog& catalog, const Rental& rental, const VehicleModel& vehicle,
                       const QStringList& chosenCodes, QString* error);

// Whether booking the quote needs a credit card, which the app never sends.
bool needsCreditCard(const Rental& rental, const PriceQuote& quote);

// Money and rate texts as the service writes them.
QString money(double amount);         // "12.50"
QString plainNumber(double value);    // "6.5", "11.11", "0"

// Service date-times: "MM/dd/yyyy hh:mm AM" and "M/d/yyyy h:mm PM" and the like.
QDateTime parseServiceDateTime(const QString& text);
QString formatServiceDateTime(const QDateTime& at); // "M/dd/yyyy hh:mm AM"
