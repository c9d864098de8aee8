#pragma once

// Platform tests on the operating-system text, read anew and lower-cased at each call.
class CapabilitiesUtils {
public:
    static bool isIOS();
    static bool isAndroid();
};
