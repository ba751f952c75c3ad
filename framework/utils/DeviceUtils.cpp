/*
 * Answers with the Android id from the current device profile.
 */
#include "framework/utils/DeviceUtils.h"

#include "platform/DeviceProfile.h"

namespace VeskGames::Utils {

std::string DeviceUtils::getDeviceIdfa() { return platform::DeviceProfile::Current().androidId; }

} // namespace VeskGames::Utils
