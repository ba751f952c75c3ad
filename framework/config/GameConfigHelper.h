#pragma once
// The static access point to the game configuration: the entry in force once the remote copy is
// applied (owned by the loader, which sets it), the two configuration events, and reads of the
// built-in document. Main thread only.

#include "framework/config/AdConfig.h"
#include "framework/config/IGameConfig.h"

#include "engine/core/Assert.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::Config {

class GameConfigHelper {
public:
    using ConfigHandler = std::function<void(IGameConfig& config)>;

    // The resource path of the built-in document.
    static constexpr std::string_view LocalConfigPath = "Configs/GameConfig/GameConfig";

    GameConfigHelper() = delete;

    // The entry in force once the remote copy is applied; nullptr before. Not owned: the
    // loader's entry lives for the whole process.
    static IGameConfig* Instance() { return instance; }
    static bool IsRemoteConfigLoaded() { return instance != nullptr; }
    // Instance as its concrete record; nullptr while there is none. Asking for a record type
    // other than the loaded one is a programmer error.
    template <class T>
    static T* GetRemoteConfig()
    {
        if (instance == nullptr) return nullptr;
        T* const config = dynamic_cast<T*>(instance);
        BUBBLES_ASSERT(config != nullptr);
        return config;
    }

    // The text of the built-in document, read once and kept; "" (logged) when it cannot be
    // read, and the next call tries again.
    [[nodiscard]] static std::string GetLocalAdConfigJson();
    // The JSON text of the built-in document's first entry; "" (logged) on any failure.
    [[nodiscard]] static std::string GetLocalConfig();
    // The first ad source of the built-in document's first entry; nullopt (logged) on any failure.
    [[nodiscard]] static std::optional<AdConfig> GetLocalAdConfig();

    static void SetGameConfig(IGameConfig* config) { instance = config; }
    // The configuration through the loader of its type (defined with the loader, in
    // ConfigManager.h, which callers include).
    template <class T>
    static T GetConfig();
    // Handlers of "a configuration is loaded" and "the remote configuration is in force", called
    // in the order they were added; an empty handler is ignored.
    static void SetonConfigLoadedEvent(ConfigHandler handler);
    static void SetonRemoteConfigLoadedEvent(ConfigHandler handler);
    // Raised by the loader. A handler added while the event runs is called from the next time on.
    static void RaiseConfigLoaded(IGameConfig& config) { Raise(onConfigLoadedEvent, config); }
    static void RaiseRemoteConfigLoaded(IGameConfig& config) { Raise(onRemoteConfigLoadedEvent, config); }

    // Back to the state of a fresh process: no entry, no handlers, nothing cached (tests).
    static void Reset();

private:
    static void Raise(const std::vector<ConfigHandler>& handlers, IGameConfig& config);

    static inline IGameConfig* instance = nullptr;
    static inline std::string configText;  // empty until read
    static inline std::vector<ConfigHandler> onConfigLoadedEvent;
    static inline std::vector<ConfigHandler> onRemoteConfigLoadedEvent;
};

} // namespace VeskGames::Config
