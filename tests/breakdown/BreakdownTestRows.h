#pragma once

#include "TestSupport.h"
#include "utils/RateBreakdownRow.h"

#include <QFile>
#include <QStringList>
#include <QtTest>

// Rows written compactly for test tables: "label|rate text|amount|leader", where the leader
// is the number of periods, "sp" for one space and "" for none.
namespace BreakdownTestRows {

inline QString leader(const QString& dots)
{
    if (dots.isEmpty())
        return {};
    if (dots == QLatin1String(" "))
        return QStringLiteral("sp");
    if (dots.count(u'.') == dots.size())
        return QString::number(dots.size());
    return QStringLiteral("?") + dots;
}

inline QString encode(const RateBreakdownRow& row)
{
    return row.rateDescr + u'|' + row.rate_charge_attr + u'|' + row.rate_Charge + u'|' + leader(row.dotString);
}

inline QStringList encode(const RateBreakdownRows& rows)
{
    QStringList out;
    for (const RateBreakdownRow& row : rows)
        out << encode(row);
    return out;
}

// A fixture file beside the tests.
inline QString fixture(const QString& name)
{
    QFile file(TestSupport::sourceDir() + QStringLiteral("/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace BreakdownTestRows
