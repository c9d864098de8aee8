/*
 * Reduces the device's density class to one of three skin densities, then picks values and image
 * addresses by it; class 240 stays 240, while 480 becomes 160.
 */
#include "core/util/SkinDensity.h"

#include "platform/foundation/DPIUtil.h"
#include "platform/foundation/Device.h"

namespace SkinDensity {

int containerDensity()
{
    const int dpi = Device::dpiClass();
    return dpi == 240 || dpi == 320 ? dpi : 160;
}

int barDensity() { return DPIUtil::isIPad() ? 320 : containerDensity(); }

double pick(int density, double at160, double at240, double at320)
{
    return density == 320 ? at320 : density == 240 ? at240 : at160;
}

QUrl image(const QString& area, const QString& name, int density)
{
    return QUrl(QStringLiteral("qrc:/skins/%1/dpi%2/%3.png").arg(area).arg(density).arg(name));
}

} // namespace SkinDensity
