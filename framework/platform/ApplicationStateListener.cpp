/*
 * Binds the Java callback onForeground to a function that writes one log line.
 */
#include "framework/platform/ApplicationStateListener.h"

#include "engine/core/Log.h"

namespace VeskGames::Android {

ApplicationStateListener::ApplicationStateListener() : JavaProxy(JavaInterface)
{
    // The name has to match the method of the Java interface.
    AddMethod("onForeground", platform::java::JavaMethodOf([] { onForeground(); }));
}

void ApplicationStateListener::onForeground() { engine::LogInfo("ApplicationStateListener onForeground"); }

} // namespace VeskGames::Android
