/*
 * Turns the density class and device text in the class's static fields into a list index, which
 * then picks numbers, values and image folders. Nothing is cached, and the iPad test asks Device
 * for the current width, so on Windows a resize can change what later calls pick.
 */
#include "platform/foundation/DPIUtil.h"

#include "platform/foundation/Device.h"

#include <limits>

int DPIUtil::indexFor(qsizetype count)
{
    int index = 0;
    if (dpi == 240)
        index = 1;
    else if (dpi == 320)
        index = 2;
    // Overrides the density step: at dpi 160 an iPad gets index 3 from four entries and 2 from
    // three.
    if (isIPad())
        index = count > 3 ? 3 : 2;
    return index;
}

double DPIUtil::getDPIValue(const QList<double>& values)
{
    const int i = indexFor(values.size());
    return i < values.size() ? values.at(i) : std::numeric_limits<double>::quiet_NaN();
}

QVariant DPIUtil::getSourceValue(const QVariantList& values)
{
    const int i = indexFor(values.size());
    return i < values.size() ? values.at(i) : QVariant();
}

int DPIUtil::getValueForDPI(double dpiClass, const QList<double>& values)
{
    // The iPad rule is left out here, and a list too short for the class gives 0.
    int index = 0;
    if (dpiClass == 240)
        index = 1;
    else if (dpiClass == 320)
        index = 2;
    return index < values.size() ? int(std::trunc(values.at(index))) : 0;
}

bool DPIUtil::isIPad()
{
    return deviceType.contains(QLatin1String("ipad"))
        || (deviceType.contains(QLatin1String("windows")) && Device::appWidth() == 768);
}

bool DPIUtil::isIOS()
{
    return deviceType.contains(QLatin1String("ipad")) || deviceType.contains(QLatin1String("iphone"))
        || deviceType.contains(QLatin1String("ipod"));
}

QString DPIUtil::imageSource(const QString& folder, const QString& name, const QList<int>& densities)
{
    const int wanted = pick<int>({160, 240, 320}, 160);
    int chosen = 0;
    // The wanted density, else the nearest higher one (downscaled looks better), else the highest.
    for (int d : densities)
        if (d >= wanted && (chosen == 0 || d < chosen))
            chosen = d;
    // Reached only when no density is high enough: wanting 320 from {160, 240} gives 240, while
    // wanting 240 from {160, 320} has already chosen 320.
    if (chosen == 0)
        for (int d : densities)
            chosen = std::max(chosen, d);
    QString path = QStringLiteral("qrc:/skins/");
    if (!folder.isEmpty())
        path += folder + u'/';
    return path + QStringLiteral("dpi%1/").arg(chosen) + name + QStringLiteral(".png");
}
