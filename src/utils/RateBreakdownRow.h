#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// One line of a charge breakdown: a label, the rate text in parentheses (or empty), the dot
// leader and the amount text. Screens show the four texts side by side in a fixed-width font,
// so the leaders line the amounts up.
class RateBreakdownRow {
    Q_GADGET
    QML_VALUE_TYPE(rateBreakdownRow)
    Q_PROPERTY(QString rateDescr MEMBER rateDescr)
    Q_PROPERTY(QString rate_charge_attr MEMBER rate_charge_attr)
    Q_PROPERTY(QString rate_Charge MEMBER rate_Charge)
    Q_PROPERTY(QString dotString MEMBER dotString)

public:
    QString rateDescr;
    QString rate_charge_attr;
    QString rate_Charge;
    QString dotString;

    // The label with its rate text after a blank, each trimmed (the rate text only when set).
    QString labelText() const;
    bool hasAmount() const { return !rate_Charge.isEmpty(); }

    // The four texts under their own names, and `labelText` and `hasAmount`, for list models.
    QVariantMap toVariantMap() const;

    bool operator==(const RateBreakdownRow& other) const = default;
};

using RateBreakdownRows = QList<RateBreakdownRow>;

// A list of rows as a list of maps, the form a QML Repeater or ListView takes as its model.
QVariantList toVariantList(const RateBreakdownRows& rows);

Q_DECLARE_METATYPE(RateBreakdownRow)
