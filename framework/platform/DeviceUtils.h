#pragma once
// Two identifiers of the device: the engine's unique device id and the Android id read over
// the Java bridge. Neither throws nor logs a value. Main thread.

#include <string>

namespace VeskGames::Utils {

class DeviceUtils {
public:
    DeviceUtils() = delete;

    // The engine's unique device id: the MD5 hex of the machine id (/etc/machine-id), worked
    // out once per process (a random stand-in that lasts the process when there is none).
    static std::string getDeviceUDID();
    // The Android id ("android.provider.Settings$Secure" getString(resolver, "android_id"));
    // "" when the device gives none or the bridge fails (logged), so start-up never stops here.
    static std::string getDeviceIdfa();

private:
    static inline std::string deviceUDID;
};

} // namespace VeskGames::Utils
