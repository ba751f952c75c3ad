#pragma once
// The device identifiers the reward server's records carry: the Android id and the engine's
// device id (the framework's readers), and the advertising id asked of the attribution SDK.
// Main thread; the advertising id may arrive later on the SDK's callback thread.

#include <mutex>
#include <string>

namespace vesk {

class DeviceUtils {
public:
    DeviceUtils() = delete;

    // The Android secure setting "android_id" over the Java bridge; "" when Java fails.
    static std::string getDeviceIdfa();
    // The engine's unique device identifier.
    static std::string getDeviceUDID();
    // Asks the attribution SDK for the advertising id and returns the id known so far: the
    // SDK answers on its own thread, so a first call usually returns "" and a later call the
    // answer. "" as well while no attribution SDK runs. Never logs the id in clear.
    static std::string getGpsAdId();

    // Forgets the id received (tests).
    static void ResetGpsAdId();

private:
    static void StoreGpsAdId(const std::string& id);
    static std::string StoredGpsAdId();

    static inline std::mutex gpsAdIdMutex;  // the SDK's thread writes, the main thread reads
    static inline std::string gpsAdId;
};

} // namespace vesk
