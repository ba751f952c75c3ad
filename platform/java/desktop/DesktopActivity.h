#pragma once
// The desktop's current Android activity (what the engine's player class hands out as
// "currentActivity"): the OAID from the device profile, the content resolver, the permission
// check, the application context, and the system services "vibrator" (whose vibrate(ms) only
// leaves its line in the call journal) and "phone" (the telephony manager and its device id).
// Any thread (the profile it reads is loaded on the main thread first).

#include "platform/java/JavaInstance.h"

#include <memory>

namespace platform::java::desktop {

class DesktopActivity final : public JavaInstance {
public:
    static constexpr const char* ClassName = "engine.player.GameActivity";
    static constexpr const char* ApplicationClassName = "android.app.Application";
    static constexpr const char* ContentResolverClassName = "android.content.ContentResolver";
    static constexpr const char* VibratorClassName = "android.os.Vibrator";
    static constexpr const char* TelephonyClassName = "android.telephony.TelephonyManager";
    // The names getSystemService knows (Context.VIBRATOR_SERVICE, Context.TELEPHONY_SERVICE).
    static constexpr const char* VibratorService = "vibrator";
    static constexpr const char* TelephonyService = "phone";

    DesktopActivity();
};

} // namespace platform::java::desktop
