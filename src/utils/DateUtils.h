#pragma once

#include <QDateTime>

class DateUtils {
public:
    // Whole days between two moments: the difference in milliseconds over 86,400,000, rounded
    // to the nearest whole number with halves upwards, without sign. Not-a-number when
    // either date is invalid.
    static double differenceBetweenDates(const QDateTime& first, const QDateTime& second);
};
