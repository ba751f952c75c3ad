/*
 * Passes on two device ids from the framework and keeps the advertising id in static storage
 * behind a mutex. Each getGpsAdId() call asks the Adjust SDK again but does not wait for its
 * answer.
 */
#include "reward/DeviceUtils.h"

#include "analytics/AdjustDataTracker.h"

#include "framework/platform/DeviceUtils.h"

#include "platform/PersonalData.h"

#include "engine/core/Log.h"

namespace vesk {

std::string DeviceUtils::getDeviceIdfa() { return VeskGames::Utils::DeviceUtils::getDeviceIdfa(); }

std::string DeviceUtils::getDeviceUDID() { return VeskGames::Utils::DeviceUtils::getDeviceUDID(); }

std::string DeviceUtils::getGpsAdId()
{
    if (::AdjustDataTracker* adjust = ::AdjustDataTracker::Instance()) {
        // Captures nothing and writes static storage, so it can still run after this function has
        // returned.
        adjust->Sdk().getGoogleAdId([](const std::string& id) {
            StoreGpsAdId(id);
            engine::LogInfo("+++++++++收到adjust获取googleId回调 结果为", platform::MaskPersonal(id));
        });
    }
    // An answer that arrives after this read is there for the next call.
    std::string id = StoredGpsAdId();
    engine::LogInfo("++++++++++googleAdId=", platform::MaskPersonal(id));
    return id;
}

void DeviceUtils::ResetGpsAdId() { StoreGpsAdId(""); }

void DeviceUtils::StoreGpsAdId(const std::string& id)
{
    const std::lock_guard lock(gpsAdIdMutex);
    gpsAdId = id;
}

std::string DeviceUtils::StoredGpsAdId()
{
    const std::lock_guard lock(gpsAdIdMutex);
    // The copy is made before the lock is released.
    return gpsAdId;
}

} // namespace vesk
