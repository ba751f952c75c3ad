#pragma once
// Process-wide switches of the puzzle game and the rewarded-ad milestone events. Static holder;
// main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VeskGames::ad {
class AdShowListener;
} // namespace VeskGames::ad

namespace NewLogic {

// Rewarded-ad milestones; the value is the count of rewarded closes.
enum class TrackIOExpand { RewardAd_5 = 5, RewardAd_10 = 10, RewardAd_15 = 15, RewardAd_20 = 20 };

class GameplayConstants {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    GameplayConstants() = delete;

    static constexpr float TimeBetweenRandomMatchSuggestions = 5;
    static constexpr float TimeBetweenRewardedCandiesCreation = 0.1F;
    static constexpr float TimeBetweenRewardedCandiesExplosion = 0.5F;
    static constexpr float EndGamePopupDelay = 0.75F;
    static constexpr float TimeCandyFallTime = 0.25F;
    static constexpr float TimeAwardSpecialCandiesAsync = 1;

    static inline bool OpenPreloadADIngoreReady = false;  // from the game configuration
    static inline bool isOpenRedEnvelope = false;          // the reward economy has started
    static inline std::int64_t PlayId = 0;                 // the reward server's player id

    // Asks the ad manager to preload without waiting for readiness, when switched on.
    static void preloadADIngoreReady();
    // Shows a ready rewarded video at "RedEnvelopeReward" (position is not used), else a toast.
    static void ShowRewardBasedVideoWithKey(std::shared_ptr<VeskGames::ad::AdShowListener> listener, const std::string& position);
    // Sends the milestone's event; with isFirst only once per install.
    static void TrackIOExpand(NewLogic::TrackIOExpand eventKey, bool isFirst, const Parameters* parameters);

    // The milestone's event and preference name ("RewardAd_10").
    static std::string EventName(NewLogic::TrackIOExpand eventKey);
};

} // namespace NewLogic
