/*
 * Carries the Java foreground callback over to the main thread and asks the ad manager there for
 * the splash.
 */
#include "ads/SplashApplicationStateListener.h"

#include "ads/AdManager.h"

#include "framework/thread/MainThreadDispatcher.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

SplashApplicationStateListener::SplashApplicationStateListener() : JavaProxy(JavaInterface)
{
    AddMethod("onForeground", platform::java::JavaMethodOf([] { onForeground(); }));
}

void SplashApplicationStateListener::onForeground()
{
    engine::LogInfo("SplashApplicationStateListener onForeground");
    Thread::MainThreadDispatcher::Enqueue([] {
        // Looked up when the task runs, so a manager absent by then is skipped.
        if (AdManager* manager = AdManager::Instance()) manager->showSplash();
    });
}

} // namespace VeskGames::ad
