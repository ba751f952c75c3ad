/*
 * Loads the configuration in two stages, as tasks of the host component. Init records the handlers
 * and starts StartLoad, which repeats loadConfig with the built-in fallback until a document is
 * accepted, raises "loaded", then repeats remote-only attempts unless the first stage already got
 * the remote copy. Each accepted document goes through ApplyDocument, which may swap in a
 * third-party one and then points config at a copy of this player's entry. The configLoaded and
 * remoteLoaded flags drive StartLoad's loops, while the subscription lock guards the loaded and
 * failed handler lists.
 */
#pragma once
// The loader's steps; included by ConfigManager.h only.

#include "framework/config/AppConfig.h"
#include "framework/net/GameHttp.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "framework/utils/GameUtils.h"
#include "framework/utils/StringFormat.h"

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpWaits.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/tasks/Waits.h"

#include <exception>

namespace VeskGames::Config {

namespace ConfigManagerDetail {

inline const char* Flag(bool value) { return value ? "True" : "False"; }

// Runs a handler; a throwing one is logged and the loading goes on.
template <class Handler, class... Args>
void CallLogged(const Handler& handler, Args&... args)
{
    if (!handler) return;
    try {
        handler(args...);
    } catch (const std::exception& error) {
        engine::LogError("a configuration handler failed: ", error.what());
    } catch (...) {
        engine::LogError("a configuration handler failed");
    }
}

// Seconds the GET may take: the build-time setting, 10 when there is none.
inline int RequestTimeout()
{
    const auto* appConfig = BuildTools::Config::AppConfig::Instance();
    // A zero or negative setting also gives 10, so the request never gets a timeout below one
    // second.
    return appConfig && appConfig->configRequestTimeout > 0 ? appConfig->configRequestTimeout : 10;
}

inline std::string ApplicationVersion()
{
    const auto* appConfig = BuildTools::Config::AppConfig::Instance();
    return appConfig && !appConfig->version.empty() ? appConfig->version : "1.0.0";
}

} // namespace ConfigManagerDetail

template <class T>
void ConfigManager<T>::Init(engine::Component& host, std::string url, LoadedHandler onConfigLoaded,
                            FailedHandler onConfigFailed, ThirdPartyConfigLoader* thirdPartyConfigLoader,
                            LoadedHandler onRemoteConfigLoaded)
{
    // The dispatcher must exist on the main thread before any callback thread posts to it.
    VeskGames::Thread::MainThreadDispatcher::Instance();
    VeskGames::Thread::MainThreadDispatcher::Enqueue([] {});
    hostComponent = &host;
    remoteURL = std::move(url);
    _configLoader = thirdPartyConfigLoader;
    AddOnConfigLoaded(std::move(onConfigLoaded));
    if (onConfigFailed) AddOnConfigFailed(std::move(onConfigFailed));
    // This list is replaced, while the loaded and failed lists above grow: after a second Init
    // only its own remote handler remains, but the earlier loaded and failed handlers still run.
    onRemoteConfigLoadedEvent.clear();
    onRemoteConfigLoadedEvent.push_back(onRemoteConfigLoaded ? std::move(onRemoteConfigLoaded) : LoadedHandler([](T&) {}));
    // Started last, because the task reads the address, the third-party loader and the handler
    // lists set above.
    host.StartTask(StartLoad());
}

template <class T>
void ConfigManager<T>::AddOnConfigLoaded(LoadedHandler handler)
{
    if (!handler) return;
    std::lock_guard<std::mutex> guard(subscriptionLock);
    OnConfigLoadedEvent.push_back(std::move(handler));
}

template <class T>
void ConfigManager<T>::AddOnConfigFailed(FailedHandler handler)
{
    if (!handler) return;
    std::lock_guard<std::mutex> guard(subscriptionLock);
    onConfigFailedEvent.push_back(std::move(handler));
}

template <class T>
void ConfigManager<T>::RaiseFailed()
{
    // The list is copied under the lock and called outside it, so a handler may subscribe another
    // without deadlocking on the non-recursive mutex. A handler added this way first runs at the
    // next raise.
    std::vector<FailedHandler> handlers;
    {
        std::lock_guard<std::mutex> guard(subscriptionLock);
        handlers = onConfigFailedEvent;
    }
    for (const FailedHandler& handler : handlers) ConfigManagerDetail::CallLogged(handler);
}

template <class T>
void ConfigManager<T>::RaiseLoaded()
{
    std::vector<LoadedHandler> handlers;
    {
        std::lock_guard<std::mutex> guard(subscriptionLock);
        handlers = OnConfigLoadedEvent;
    }
    // Handlers take a reference, so nothing can be raised while no entry has been chosen.
    if (handlers.empty() || !config) return;
    for (const LoadedHandler& handler : handlers) ConfigManagerDetail::CallLogged(handler, *config);
    GameConfigHelper::RaiseConfigLoaded(*config);
}

template <class T>
void ConfigManager<T>::RaiseRemoteLoaded()
{
    if (!config) return;
    // No lock here: only Init writes this list. The copy keeps the loop valid if a handler calls
    // Init again.
    const std::vector<LoadedHandler> handlers = onRemoteConfigLoadedEvent;
    for (const LoadedHandler& handler : handlers) ConfigManagerDetail::CallLogged(handler, *config);
    GameConfigHelper::RaiseRemoteConfigLoaded(*config);
}

template <class T>
std::string ConfigManager<T>::RemoteUrl() const
{
    // Built anew for each attempt, so the time passed to the template is that of the attempt, not
    // of Init.
    return Format(remoteURL, ConfigManagerDetail::ApplicationVersion(), Utils::GameUtils::CurrentTimeMillis());
}

template <class T>
std::optional<GameConfigGroup<T>> ConfigManager<T>::ParseDocument(std::string_view text, std::string_view source)
{
    // The source only names the document in log lines; it does not change how the text is read.
    std::optional<GameConfigGroup<T>> group = engine::FromJsonText<GameConfigGroup<T>>(text, source);
    if (!group) return std::nullopt;  // the reader logged where it broke
    if (group->configs.empty()) {
        engine::LogError("the ", source, " configuration document has no entries");
        return std::nullopt;
    }
    return group;
}

template <class T>
engine::Task ConfigManager<T>::StartLoad()
{
    engine::LogInfo("Start Load Config!");
    // True allows the built-in copy as a fallback; the remote address is still tried first.
    co_await loadConfig(true);
    while (!configLoaded) {
        // Reached only when both the remote and the built-in document failed; RaiseFailed has then
        // already run for that attempt.
        co_await engine::WaitSeconds(5);
        co_await loadConfig(true);
    }
    engine::LogInfo("Config Loaded!");
    RaiseLoaded();
    // The remote copy may have arrived in the first stage; both events are then raised from the
    // same entry and no second request is sent.
    if (remoteLoaded && config) {
        GameConfigHelper::SetGameConfig(config);
        RaiseRemoteLoaded();
        GameConfigHelper::SetGameConfig(config);
        co_return;
    }
    engine::LogInfo("Start Load Remote Config!");
    co_await loadConfig(false);
    // There is no limit on attempts. Each one can last the whole request timeout, and the
    // one-second pause comes on top of that.
    while (!remoteLoaded) {
        co_await engine::WaitSeconds(1);
        co_await loadConfig(false);
    }
    engine::LogInfo("Remote Config Loaded!");
    GameConfigHelper::SetGameConfig(config);
    RaiseRemoteLoaded();
}

template <class T>
engine::Task ConfigManager<T>::loadConfig(bool readLocal)
{
    engine::LogInfo("Load Config. ReadLocal=", ConfigManagerDetail::Flag(readLocal));
    const std::string url = RemoteUrl();
    // The address carries the time and version only; it is safe to log.
    engine::LogInfo("config url:" + url);

    std::string error;
    std::optional<GameConfigGroup<T>> document;
    engine::HttpClient* client = framework::GameHttp::Client();
    if (!client) {
        error = "no HTTP client";
    } else {
        auto operation = client->Send({.url = url, .timeoutSeconds = ConfigManagerDetail::RequestTimeout()});
        co_await engine::WaitForRequest(operation);
        const engine::HttpResponse& response = operation->Response();
        // The checks run from transport to content, and the first that fails names the error. A
        // 404 gives "HTTP status 404" and its body is never parsed; a 200 with an empty entry list
        // fails at the last check.
        if (!response.ok) error = response.error;
        else if (!response.IsSuccess()) error = "HTTP status " + std::to_string(response.status);
        else if (response.body.empty()) error = "an empty reply";
        else if (!(document = ParseDocument(response.body, "remote"))) error = "the reply is not a configuration document";
        if (!error.empty()) engine::LogInfo("text: ", response.body.size(), " bytes");
    }

    if (document) {
        // The flags say that a document was accepted. The entry is chosen afterwards in
        // ApplyDocument, and StartLoad raises its events only once that has finished.
        configLoaded = true;
        remoteLoaded = true;
    } else {
        engine::LogInfo("error:" + error);
        engine::LogError(error, ", readLocal:", ConfigManagerDetail::Flag(readLocal));
        // A failed remote-only attempt leaves config and configLoaded as they are, so the game
        // keeps running on the entry already in force.
        if (!readLocal) {
            co_await engine::WaitNextFrame();
            co_return;
        }
        const std::string local = engine::Resources::LoadText(GameConfigHelper::LocalConfigPath).value_or("");
        if (!local.empty()) document = ParseDocument(local, "built-in");
        if (!document) {
            // A broken built-in copy counts as a missing one: the loading goes on trying.
            engine::LogError("load config fail!" + error);
            configLoaded = false;
            RaiseFailed();
            co_await engine::WaitNextFrame();
            co_return;
        }
        // remoteLoaded stays false here, which is what sends StartLoad on to its remote-only
        // stage.
        configLoaded = true;
        engine::LogInfo("use local gameconfig!");
    }
    co_await ApplyDocument(std::move(*document));
}

template <class T>
engine::Task ConfigManager<T>::ApplyDocument(GameConfigGroup<T> group)
{
    if (_configLoader && group.enableConfigLoader) {
        engine::LogInfo("Start load config from thirdparty config loader!");
        co_await _configLoader->loadConfig(engine::ToJsonText(group), group.configLoaderTimeout);
        const std::string text = _configLoader->getConfig();
        engine::LogInfo("Config load from thirdparty config loader: ", text.size(), " bytes");
        // The replacement counts only if it parses and has entries; otherwise the document handed
        // to the third-party loader stays in use.
        if (auto replacement = ParseDocument(text, "third-party")) group = std::move(*replacement);
    }
    const std::string label = Utils::GameUtils::GetUserLabel();
    engine::LogInfo("UserLabel:" + label);
    const T* entry = group.GetConfigByLabel(label);
    if (entry) {
        // The entry points into group, which ends with this task, so it is copied. Growing the
        // vector moves the unique_ptrs but not the records, which keeps pointers from earlier
        // loads valid.
        chosen.push_back(std::make_unique<T>(*entry));
        config = chosen.back().get();
        // Stores the label of the chosen entry, which can differ from the one asked for when the
        // entry came from the weighted draw.
        engine::Prefs::SetString("userLabel", config->getUserLabel());
        engine::LogInfo("UserLabel:" + config->getUserLabel());
    }
    co_await engine::WaitNextFrame();
}

} // namespace VeskGames::Config
