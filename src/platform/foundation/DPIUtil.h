#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <cmath>

// Picks the entry of a per-density list (160, 240, 320, and optionally the iPad) that
// applies to the running device, and answers the iPad and iOS tests.
class DPIUtil {
public:
    // The lower-cased operating-system text; set at preinitialize.
    static inline QString deviceType;
    // The density class; set at initialize.
    static inline double dpi = 160;

    // The index into a list of `count` entries: 0 at 160 (and any other class), 1 at 240,
    // 2 at 320; on an iPad 3 when the list has more than three entries, else 2.
    static int indexFor(qsizetype count);

    // The chosen entry; not-a-number when the index lies beyond the list.
    static double getDPIValue(const QList<double>& values);
    // The same rule over any values; an invalid QVariant beyond the list.
    static QVariant getSourceValue(const QVariantList& values);
    template <class T>
    static T pick(const QList<T>& values, T fallback = T())
    {
        const int i = indexFor(values.size());
        return i < values.size() ? values.at(i) : fallback;
    }
    // The entry for a given class by the density step alone, fraction cut off.
    static int getValueForDPI(double dpiClass, const QList<double>& values);

    // True when deviceType contains "ipad", or "windows" with an application exactly 768 wide.
    static bool isIPad();
    static bool isIOS();

    // Per-density images: the address of `name` in a skin folder, in the density folder the
    // index rule picks (an iPad takes the 320 image), or the nearest density that exists.
    static QString imageSource(const QString& folder, const QString& name,
                               const QList<int>& densities = {160, 240, 320});
};
