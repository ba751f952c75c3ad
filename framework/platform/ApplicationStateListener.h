#pragma once
// The system's implementation of the Java interface
// "cn.vesk.game.android.ApplicationStateListener", handed to the Android application class.
// Java calls it on the Java thread; it only writes to the log (which is safe from any thread).

#include "platform/java/JavaProxy.h"

namespace VeskGames::Android {

class ApplicationStateListener final : public platform::java::JavaProxy {
public:
    static constexpr const char* JavaInterface = "cn.vesk.game.android.ApplicationStateListener";

    // Create with std::make_shared and hand over as platform::java::JavaObject(listener).
    ApplicationStateListener();

    // Logs "ApplicationStateListener onForeground".
    static void onForeground();
};

} // namespace VeskGames::Android
