/*
 * Turns two moments into a count of days, rounding before the sign is dropped: +1.5 days gives 2,
 * -1.5 gives 1.
 */
#include "utils/DateUtils.h"

#include <cmath>
#include <limits>

double DateUtils::differenceBetweenDates(const QDateTime& first, const QDateTime& second)
{
    if (!first.isValid() || !second.isValid())
        return std::numeric_limits<double>::quiet_NaN();
    const double days = double(second.toMSecsSinceEpoch() - first.toMSecsSinceEpoch()) / 86400000.0;
    return std::fabs(std::floor(days + 0.5));
}
