/*
 * Tells iOS from the rest by three device names in the text; no match counts as Android.
 */
#include "utils/CapabilitiesUtils.h"

#include "platform/foundation/Device.h"

bool CapabilitiesUtils::isIOS()
{
    const QString os = Device::osText().toLower();
    return os.contains(QLatin1String("ipad")) || os.contains(QLatin1String("iphone")) || os.contains(QLatin1String("ipod"));
}

bool CapabilitiesUtils::isAndroid() { return !isIOS(); }
