/*
 * Converts breakdown rows, in their order, to variant maps keyed by field name;
 * MyReservationsItemRenderer looks up "rateDescr" by that key, so the keys must stay stable.
 */
#include "renderer/RateBreakdownRow.h"

QVariantMap RateBreakdownRow::toVariantMap() const
{
    return {{QStringLiteral("rateDescr"), rateDescr},
            {QStringLiteral("rate_charge_attr"), rate_charge_attr},
            {QStringLiteral("rate_Charge"), rate_Charge},
            {QStringLiteral("dotString"), dotString}};
}

QVariantList toVariantList(const RateBreakdownRows& rows)
{
    QVariantList list;
    list.reserve(rows.size());
    for (const RateBreakdownRow& row : rows)
        list.append(row.toVariantMap());
    return list;
}
