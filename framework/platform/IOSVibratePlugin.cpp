/*
 * Drops vibration requests that come too soon after the last accepted one and passes the others to
 * an Android service object kept in a static.
 */
#include "framework/platform/IOSVibratePlugin.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

namespace VeskGames::Utils {

using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;

void IOSVibratePlugin::vibrateShort(std::int64_t ms)
{
    const float now = engine::World::HasCurrent() ? static_cast<float>(engine::Time::UnscaledTime()) : 0.0f;
    const float elapsed = now - lastVibrateTime;
    // With the interval at 0.2 and the last vibration at 5.0, a request at 5.1 is dropped and one
    // at 5.3 passes. A negative difference means the clock restarted.
    if (hasVibrated && elapsed >= 0 && elapsed < vibrateMinInterval) return;
    // Recorded before the Java call, so a failed attempt uses up the interval too.
    hasVibrated = true;
    lastVibrateTime = now;
    try {
        if (Vibrator.IsNull()) {
            const JavaObject activity = JavaClass("engine.player.GamePlayer").GetStatic<JavaObject>("currentActivity");
            Vibrator = activity.Call<JavaObject>("getSystemService", "vibrator");
        }
        Vibrator.Call("vibrate", ms);
    } catch (const JavaException& error) {
        engine::LogError("IOSVibratePlugin.vibrateShort: ", error.what());
    }
}

} // namespace VeskGames::Utils
