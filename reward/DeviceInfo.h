#pragma once
// What the login request tells the reward server about the device. Made on the first use of
// Instance() and never refreshed: a later language or advertising-id answer does not reach
// later logins. Main thread only. Ids are personal data: never log them in clear.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vesk {

class DeviceInfo {
public:
    // The reward server's country id of the device language; the overseas module fills this
    // once its country list is known. Unset, the id is 0.
    using LanguageSource = std::function<std::int32_t()>;

    static DeviceInfo& Instance();
    static void SetLanguageSource(LanguageSource source);
    // Forgets the record and the language source (tests).
    static void Reset();

    std::string Device;
    std::string DeviceType;     // the device model
    std::string DeviceVersion;  // the operating system's description
    std::string DeviceUDID;
    std::string DeviceIdfa;  // the Android id
    std::string AppVersion;
    std::string DeviceIdfv;  // the Android id as the maker's plug-in reports it
    std::string gps_adid;    // the advertising id known at creation ("" before the SDK answers)
    std::int32_t language = 0;

private:
    DeviceInfo();

    static inline std::unique_ptr<DeviceInfo> instance;
    static inline LanguageSource languageSource;
};

} // namespace vesk
