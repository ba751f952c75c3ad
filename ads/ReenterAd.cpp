/*
 * Ties the foreground listener to the Java application class: Install plants a listener on the
 * singleton, and Start hands it over once the main-thread dispatcher is up.
 */
#include "ads/ReenterAd.h"

#include "ads/SplashApplicationStateListener.h"

#include "framework/thread/MainThreadDispatcher.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

void ReenterAd::Install()
{
    if (ReenterAd* reenter = Instance()) reenter->StateListener = std::make_shared<SplashApplicationStateListener>();
}

void ReenterAd::Start()
{
    DontDestroyOnLoadSelf();
    // The listener posts to the dispatcher from the Java thread; it must exist by then.
    Thread::MainThreadDispatcher::Instance();
    Thread::MainThreadDispatcher::Enqueue([] {});
    // A listener planted by Install is kept; one is made here only when the component came into
    // being without it.
    if (!StateListener) StateListener = std::make_shared<SplashApplicationStateListener>();
    // A Java failure costs only this splash, not the start-up.
    try {
        platform::java::JavaClass(ApplicationClass).CallStatic("setStateListener", platform::java::JavaObject(StateListener));
    } catch (const platform::java::JavaException& error) {
        engine::LogError("the return-to-foreground splash is off: setStateListener failed: ", error.what());
    }
}

} // namespace VeskGames::ad
