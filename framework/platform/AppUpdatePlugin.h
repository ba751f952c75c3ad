#pragma once
// The facade of the maker's update checker ("cn.vesk.game.android.appupdate.AppUpdatePlugin"):
// a singleton component that keeps the checker's Java object from its creation. Nothing in the
// system starts it. Java failures are logged, never thrown. Main thread.

#include "framework/singleton/SingletonComponent.h"

#include "platform/java/JavaObject.h"

#include "engine/tasks/Task.h"

#include <string_view>

namespace VeskGames::Utils {

class AppUpdatePlugin : public VeskGames::Singleton::SingletonComponent<AppUpdatePlugin> {
public:
    static constexpr const char* JavaClassName = "cn.vesk.game.android.appupdate.AppUpdatePlugin";

    // The checker's object from its static GetInstance(); null (logged) when Java fails.
    AppUpdatePlugin();

    static AppUpdatePlugin* GetInstance() { return Instance(); }

    // The checker's init(current activity).
    void Init();
    // The checker's checkUpdate(url with {0} replaced by the current Unix time in milliseconds).
    void CheckUpdate(std::string_view url);
    // Fetches the update document at url and offers the update prompt when it announces a newer
    // version than this build's. A task; failures are logged.
    engine::Task CheckIosUpdate(std::string url);

private:
    platform::java::JavaObject javaObject;
};

} // namespace VeskGames::Utils
