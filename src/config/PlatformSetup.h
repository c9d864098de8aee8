#pragma once

// Hands the platform layer what it takes from the app's settings: the private storage folder,
// the device's start-up values, the certificate trusted besides the system's, the map's tile
// address and disk-cache bound, and the directions addresses. Settings calls it whenever its
// values change (the load at start, and the values that tests set).
namespace PlatformSetup {
void handIn();
}
