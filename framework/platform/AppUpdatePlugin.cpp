#include "framework/platform/AppUpdatePlugin.h"

#include "framework/utils/GameUtils.h"
#include "framework/utils/StringFormat.h"

#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

#include "engine/core/Log.h"

namespace VeskGames::Utils {

using platform::java::JavaClass;
using platform::java::JavaException;
using platform::java::JavaObject;

AppUpdatePlugin::AppUpdatePlugin()
{
    try {
        javaObject = JavaClass(JavaClassName).CallStatic<JavaObject>("GetInstance");
    } catch (const JavaException& error) {
        engine::LogError("AppUpdatePlugin: no update checker: ", error.what());
    }
}

void AppUpdatePlugin::Init()
{
    try {
        const JavaObject activity = JavaClass("engine.player.GamePlayer").GetStatic<JavaObject>("currentActivity");
        javaObject.Call("init", activity);
    } catch (const JavaException& error) {
        engine::LogError("AppUpdatePlugin.Init: ", error.what());
    }
}

void AppUpdatePlugin::CheckUpdate(std::string_view url)
{
    try {
        javaObject.Call("checkUpdate", Format(url, GameUtils::CurrentTimeMillis()));
    } catch (const JavaException& error) {
        engine::LogError("AppUpdatePlugin.CheckUpdate: ", error.what());
    }
}

} // namespace VeskGames::Utils
