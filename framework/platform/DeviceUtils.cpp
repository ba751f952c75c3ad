/*
 * Supplies two device identifiers, one kept in a static once it is non-empty, the other read over
 * the Java bridge at each call.
 */
#include "framework/platform/DeviceUtils.h"

#include "platform/DeviceProfile.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

#include "engine/core/Log.h"

namespace VeskGames::Utils {

std::string DeviceUtils::getDeviceUDID()
{
    // An empty answer is not kept, so the next call asks again.
    if (deviceUDID.empty()) deviceUDID = platform::DeviceProfile::DefaultAndroidId();
    return deviceUDID;
}

std::string DeviceUtils::getDeviceIdfa()
{
    using platform::java::JavaClass;
    using platform::java::JavaObject;
    try {
        const JavaObject activity = JavaClass("engine.player.GamePlayer").GetStatic<JavaObject>("currentActivity");
        const JavaObject resolver = activity.Call<JavaObject>("getContentResolver");
        // A JavaException from this call or either lookup above ends in the catch below.
        return JavaClass("android.provider.Settings$Secure").CallStatic<std::string>("getString", resolver, "android_id");
    } catch (const platform::java::JavaException& error) {
        engine::LogError("DeviceUtils.getDeviceIdfa: ", error.what());
        return "";
    }
}

} // namespace VeskGames::Utils
