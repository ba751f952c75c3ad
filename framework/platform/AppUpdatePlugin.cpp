/*
 * Offers app updates by two routes. Init and CheckUpdate hand the work to the Java checker
 * obtained in the constructor, whereas CheckIosUpdate does without that checker: it downloads a
 * JSON document, compares its version with the one in the app config and calls GamePlugin to show
 * the prompt.
 */
#include "framework/platform/AppUpdatePlugin.h"

#include "framework/config/AppConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/platform/GamePlugin.h"
#include "framework/platform/IosUpdateConfig.h"

#include "engine/json/JsonReader.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpWaits.h"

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
    // A Java failure is caught here so that the component is still created, with javaObject left
    // in its default state.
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

// The url is taken by value so that the coroutine holds its own copy while suspended; the caller's
// string could be gone by the time it resumes.
engine::Task AppUpdatePlugin::CheckIosUpdate(std::string url)
{
    engine::LogInfo("update url:" + url);
    engine::HttpClient* client = framework::GameHttp::Client();
    if (!client) {
        engine::LogError("fetch update url fail:no HTTP client");
        co_return;
    }
    auto operation = client->Send({.url = url});
    auto untilAnswered = engine::WaitForRequest(operation);
    co_await untilAnswered;
    const engine::HttpResponse& response = operation->Response();
    if (!response.IsSuccess()) {
        // The ok flag decides what is logged: the status number when it is set, otherwise the
        // client's error text.
        engine::LogError("fetch update url fail:" + (response.ok ? "HTTP status " + std::to_string(response.status) : response.error));
        co_return;
    }
    engine::LogInfo(response.body);
    const std::optional<IosUpdateConfig> update = engine::FromJsonText<IosUpdateConfig>(response.body, "update document");
    if (!update) co_return;
    const auto* appConfig = VeskGames::BuildTools::Config::AppConfig::Instance();
    const std::string version = appConfig ? appConfig->version : std::string();
    // The new version must compare greater, so an equal one brings no prompt, and updateOn can
    // switch the offer off whatever the version.
    if (update->updateOn && GameUtils::compareVersion(update->newVersion, version) > 0) {
        engine::LogInfo("found update: oldVersion:" + version + ", newVersion:" + update->newVersion);
        GamePlugin::showUpdatePrompt(update->forceUpdate, update->updateTitle, update->updateDesc, update->updateURL);
    }
}

} // namespace VeskGames::Utils
