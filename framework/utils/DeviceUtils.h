#pragma once
// What the device tells about itself. Answered from the device profile on the desktop.

#include <string>

namespace VeskGames::Utils {

class DeviceUtils {
public:
    // The Android id of the device; "" when the device gives none.
    static std::string getDeviceIdfa();
};

} // namespace VeskGames::Utils
