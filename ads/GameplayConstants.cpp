/*
 * Links gameplay code to the ad manager and to event tracking. Both ad calls reach the manager
 * through PuzzleADManager and accept that it may be null. A milestone becomes one string in
 * EventName, which serves as event name and preference key alike, so changing that text also
 * forgets which milestones were already sent.
 */
#include "ads/GameplayConstants.h"

#include "ads/AdManager.h"
#include "ads/AdShowListener.h"
#include "ads/PuzzleADManager.h"

#include "framework/events/TrackEventHook.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <exception>
#include <string>

namespace NewLogic {

void GameplayConstants::preloadADIngoreReady()
{
    if (!OpenPreloadADIngoreReady) return;
    try {
        if (VeskGames::ad::AdManager* manager = PuzzleADManager::Instance()->Manager()) manager->preloadADIngoreReady();
    } catch (const std::exception& error) {
        engine::LogError("=========preloadADIngoreReadError============ ", error.what());
    }
}

void GameplayConstants::ShowRewardBasedVideoWithKey(std::shared_ptr<VeskGames::ad::AdShowListener> listener,
                                                    const std::string& /*position*/)
{
    PuzzleADManager* facade = PuzzleADManager::Instance();
    VeskGames::ad::AdManager* manager = facade->Manager();
    // The listener is handed on only when a video is ready; on the toast path below it is released
    // without a call.
    if (manager && manager->isRewardReady()) {
        manager->ShowRewardBasedVideoWithKey(std::move(listener), "RedEnvelopeReward");
        return;
    }
    facade->Toast(facade->NetworkReachable() ? PuzzleADManager::LoadingTip : PuzzleADManager::NetworkErrorTip);
}

std::string GameplayConstants::EventName(NewLogic::TrackIOExpand eventKey)
{
    switch (eventKey) {
    case NewLogic::TrackIOExpand::RewardAd_5: return "RewardAd_5";
    case NewLogic::TrackIOExpand::RewardAd_10: return "RewardAd_10";
    case NewLogic::TrackIOExpand::RewardAd_15: return "RewardAd_15";
    case NewLogic::TrackIOExpand::RewardAd_20: return "RewardAd_20";
    }
    // Reached only by a value outside the enum: 25 cast to the type gives "RewardAd_25".
    return "RewardAd_" + std::to_string(static_cast<int>(eventKey));
}

void GameplayConstants::TrackIOExpand(NewLogic::TrackIOExpand eventKey, bool isFirst, const Parameters* parameters)
{
    try {
        const std::string name = EventName(eventKey);
        if (isFirst) {
            // The first call for RewardAd_10 stores 1 and later ones return here. The mark is set
            // before the send, so a send that throws is not repeated. With isFirst false the mark
            // is neither read nor written.
            if (engine::Prefs::GetInt(name) == 1) return;
            engine::Prefs::SetInt(name, 1);
        }
        // Through the tracking manager, which fills this hook at start-up.
        VeskGames::Tracking::TrackEventHook::Send(name, parameters);
    } catch (const std::exception& error) {
        engine::LogError("=========trackTIPSError============ ", error.what());
    }
}

} // namespace NewLogic
