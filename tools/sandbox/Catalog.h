#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The sample data the sandbox serves: rental locations, the fleet, the optional extras,
// promotion codes, deals and country records. Everything is fixed except the synthetic
// locations, which the seed generates.

struct Location {
    QString code;
    QString name;       // upper case, as the service sends it
    QString addr1;
    QString addr2;
    QString city;
    QString state;      // state or province code
    QString stateName;
    QString zip;
    QString country;    // "US" or "CA"
    QString phone;
    double lat = 0;
    double lon = 0;
    bool airport = true;
    double priceFactor = 1.0;     // local price level
    double facilityCharge = 0;    // airport customer facility charge per day
    QString metro;
    QString descr;
    QString importantInstruction;
    QString debitCardPolicy;
    bool zeroEnergyFee = false;   // lists the energy recovery fee at 0.00

    QString countryName() const { return country == QLatin1String("CA") ? QStringLiteral("CANADA") : QStringLiteral("UNITED STATES"); }
    QString currency() const { return country == QLatin1String("CA") ? QStringLiteral("CAD") : QStringLiteral("USD"); }
    QString culture() const { return country == QLatin1String("CA") ? QStringLiteral("en-CA") : QStringLiteral("en-US"); }
};

enum class BodyStyle { Hatchback, Sedan, Luxury, Suv, LargeSuv, Minivan, Convertible };

struct VehicleModel {
    QString sipp;
    QString type;
    QString make;
    QString model;
    int passengers = 5;
    int bags = 2;
    QString image;       // picture name under /images/vehicles/
    BodyStyle body = BodyStyle::Sedan;
    double dailyRate = 0;   // base price per day in the location's currency
    bool ccRequired = false;
    bool cityBranches = true;   // offered at city branches as well as airports
    int milesPerDay = 0;        // 0: unlimited mileage
};

// An optional extra ("Equipment" or "Coverage").
struct ExtraOption {
    QString code;
    QString type;
    QString category;    // "Package" for a coverage package
    QString descr;
    double price = 0;    // per unit
    QString unit;        // "Day" or "PerRental"
    QString information; // HTML shown by the app's "More Information"
    QString detailType;  // Type of its "incrementaldetails" reply ("None": not selectable)
    enum class Where { Everywhere, Florida, SkiAreas } where = Where::Everywhere;
};

struct Promotion {
    QString code;
    double percentOff = 0;          // off the base rate
    double amountOff = 0;           // off the base rate, once
    int minDays = 0;
    bool expired = false;
    QString state;                  // only at locations in this state
    QString country;                // only at locations in this country
    bool cityBranchesOnly = false;
    bool weekendPickupOnly = false; // Thursday to Sunday
    QStringList vehicleTypes;       // percentOff applies only to these types (all when empty)
    QString freeOption;             // an extra included at no charge
};

struct Deal {
    QString code;
    QString name;
    QString picture;     // /images/deals/<picture>.png
    QString text;        // HTML after the picture
    QStringList locations;
};

struct Catalog {
    QList<Location> locations;
    QList<VehicleModel> vehicles;
    QList<ExtraOption> options;
    QList<Promotion> promotions;
    QList<Deal> deals;

    // The fixed sample data and `synthetic` generated locations (codes SYN00001 and up).
    static Catalog create(int synthetic, quint32 seed);

    const Location* location(const QString& code) const;
    const VehicleModel* vehicle(const QString& sipp) const;
    const ExtraOption* option(const QString& code) const;
    const Promotion* promotion(const QString& code) const;
    // The vehicles rented at a location, in the order the service lists them.
    QList<const VehicleModel*> fleetAt(const Location& location) const;
    // The extras offered at a location for a pick-up in the given month (1-12).
    QList<const ExtraOption*> optionsAt(const Location& location, int month) const;
};
