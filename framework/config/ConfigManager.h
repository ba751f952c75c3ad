#pragma once
// Loads the remote game configuration document, falls back to the built-in copy, retries, picks
// this player's entry by label or weighted draw, and raises "loaded" once and "remote in force"
// once. Runs in tasks of a host component on the main thread; subscriptions may come from any
// thread. A remote reply counts only when it is a 2xx answer holding a document with entries;
// anything else is a failed attempt (the built-in copy serves and the remote one is retried).
// The document is never logged whole: it carries secrets.

#include "framework/config/GameConfigGroup.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/ThirdPartyConfigLoader.h"

#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/tasks/Task.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VeskGames::Config {

template <class T>
class ConfigManager {
public:
    using LoadedHandler = std::function<void(T& config)>;
    using FailedHandler = std::function<void()>;

    static ConfigManager& Instance()
    {
        if (!Holder()) Holder() = std::unique_ptr<ConfigManager>(new ConfigManager());
        return *Holder();
    }
    // Forgets the instance and its state (tests).
    static void Reset() { Holder().reset(); }

    void Init(engine::Component& host, std::string url, LoadedHandler onConfigLoaded, FailedHandler onConfigFailed,
              ThirdPartyConfigLoader* thirdPartyConfigLoader, LoadedHandler onRemoteConfigLoaded = nullptr);

    // The chosen entry; a record of constructor defaults while nothing is loaded.
    T GetConfig() const { return config ? *config : T(); }
    // The chosen entry, or nullptr; it stays valid for the whole process.
    T* Config() const { return config; }
    bool IsConfigLoaded() const { return configLoaded; }
    bool IsRemoteLoaded() const { return remoteLoaded; }
    void EnableRemoteRetryInEditorMode() { _enableRemoteRetryInEditor = true; }

    void AddOnConfigLoaded(LoadedHandler handler);
    void AddOnConfigFailed(FailedHandler handler);

private:
    ConfigManager() = default;
    static std::unique_ptr<ConfigManager>& Holder()
    {
        static std::unique_ptr<ConfigManager> holder;
        return holder;
    }

    engine::Task StartLoad();
    engine::Task loadConfig(bool readLocal);
    engine::Task ApplyDocument(GameConfigGroup<T> group);
    std::optional<GameConfigGroup<T>> ParseDocument(std::string_view text, std::string_view source);
    std::string RemoteUrl() const;
    void RaiseFailed();
    void RaiseLoaded();
    void RaiseRemoteLoaded();

    T* config = nullptr;
    std::vector<std::unique_ptr<T>> chosen;  // every entry ever chosen: handlers may keep one
    std::string remoteURL;
    std::vector<LoadedHandler> OnConfigLoadedEvent;
    std::vector<FailedHandler> onConfigFailedEvent;
    std::mutex subscriptionLock;
    bool configLoaded = false;
    bool remoteLoaded = false;
    ThirdPartyConfigLoader* _configLoader = nullptr;
    engine::ComponentHandle<engine::Component> hostComponent;
    std::vector<LoadedHandler> onRemoteConfigLoadedEvent;
    bool _enableRemoteRetryInEditor = false;
};

// The configuration of the running game through the loader of its type.
template <class T>
T GameConfigHelper::GetConfig()
{
    return ConfigManager<T>::Instance().GetConfig();
}

} // namespace VeskGames::Config

#include "framework/config/ConfigManagerImpl.h"
