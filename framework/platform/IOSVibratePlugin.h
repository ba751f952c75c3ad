#pragma once
// Short vibrations through the Android vibrator service, at most one per vibrateMinInterval.
// The interval is measured on the world's unscaled clock, so a paused game (time scale 0)
// does not hold vibrations back forever. Java failures are logged, never thrown. Main thread.

#include "platform/java/JavaObject.h"

#include <cstdint>

namespace VeskGames::Utils {

class IOSVibratePlugin {
public:
    static constexpr bool isAndroid = true;

    IOSVibratePlugin() = delete;

    // The vibrator service, fetched at the first vibration that finds it (the activity's
    // getSystemService("vibrator")); null until then.
    static inline platform::java::JavaObject Vibrator;
    static inline float lastVibrateTime = 0;       // unscaled seconds of the last vibration
    static inline float vibrateMinInterval = 0.2f;  // seconds

    static void vibrate() {}
    // Vibrates for ms milliseconds unless the last vibration was less than vibrateMinInterval
    // ago. The first vibration is never held back, and neither is one after the clock started
    // again (a new world).
    static void vibrateShort(std::int64_t ms);

private:
    static inline bool hasVibrated = false;
};

} // namespace VeskGames::Utils
