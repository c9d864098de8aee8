/*
 * Joins a breakdown row's texts into one label and turns rows into the maps a QML model reads.
 */
#include "utils/RateBreakdownRow.h"

QString RateBreakdownRow::labelText() const
{
    // "State tax " with "(7%)" gives "State tax (7%)".
    const QString label = rateDescr.trimmed();
    return rate_charge_attr.isEmpty() ? label : label + u' ' + rate_charge_attr.trimmed();
}

QVariantMap RateBreakdownRow::toVariantMap() const
{
    // QML looks these keys up by name, so a renamed key must change there too.
    return {{QStringLiteral("rateDescr"), rateDescr},
            {QStringLiteral("rate_charge_attr"), rate_charge_attr},
            {QStringLiteral("rate_Charge"), rate_Charge},
            {QStringLiteral("dotString"), dotString},
            {QStringLiteral("labelText"), labelText()},
            {QStringLiteral("hasAmount"), hasAmount()}};
}

QVariantList toVariantList(const RateBreakdownRows& rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const RateBreakdownRow& row : rows)
        list.append(row.toVariantMap());
    return list;
}
