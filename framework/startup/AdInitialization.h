#pragma once
// How the start-up hands the loaded configuration's ad sources to the ad layer above it: the
// ad layer fills the handler at start-up; while it is empty the game runs without ads (logged).
// Main thread.

#include "framework/config/AdConfig.h"
#include "framework/config/IGameConfig.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class AdInitialization {
public:
    // The configuration's adConfigs as they came (absent when the document has none).
    using Handler = std::function<void(const std::optional<std::vector<VeskGames::Config::AdConfig>>& adConfigs,
                                       VeskGames::Config::IGameConfig& gameConfig)>;

    AdInitialization() = delete;

    static void Set(Handler handler) { initAd = std::move(handler); }
    static void Clear() { initAd = nullptr; }
    // False when no ad layer has filled the handler.
    static bool InitAd(const std::optional<std::vector<VeskGames::Config::AdConfig>>& adConfigs,
                       VeskGames::Config::IGameConfig& gameConfig)
    {
        if (!initAd) return false;
        initAd(adConfigs, gameConfig);
        return true;
    }

private:
    static inline Handler initAd;
};
