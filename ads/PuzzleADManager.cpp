/*
 * Connects the game to the ad manager: it offers reward and interstitial ads, gives the player a
 * hint when a reward ad is missing, and switches the background music. Both show methods fetch the
 * manager, check that an ad is available, wrap the caller's callback in a listener and hand that
 * over. Hooks in services take precedence over the built-in manager, toast and network answer.
 * failedShowCount links successive reward requests and decides which hint appears.
 */
#include "ads/PuzzleADManager.h"

#include "ads/AdManager.h"
#include "ads/AdShowListener.h"
#include "ads/NativeADSizeCalc.h"
#include "ads/ReenterAd.h"

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/events/VeskBroadcastEvent.h"
#include "framework/platform/GamePlugin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <exception>
#include <memory>
#include <utility>

namespace NewLogic {

namespace {

// The hint count of the game configuration in force, or its default without one.
int RewardTipsCount()
{
    // The cast gives null both when no configuration is set and when it is of another type, so
    // either case falls back to the default value.
    const auto* config = dynamic_cast<const Config::GameConfig*>(VeskGames::Config::GameConfigHelper::Instance());
    return config ? config->rewardADTipsCount : Config::GameConfig{}.rewardADTipsCount;
}

} // namespace

// Fills only the hooks that are still empty, so functions the caller has already supplied are
// kept.
void PuzzleADManager::FillManagerServices(VeskGames::ad::AdManager::Services& managerServices)
{
    if (!managerServices.nativeSize) {
        managerServices.nativeSize = [](const engine::RectTransform& rect) -> std::optional<VeskGames::ad::AdManager::NativeSize> {
            const VeskGames::ad::NativeAdGeometry geometry = VeskGames::ad::NativeADSizeCalc::MeasureRect(rect);
            return VeskGames::ad::AdManager::NativeSize{geometry.Width(), geometry.Height(), geometry.Left()};
        };
    }
    if (!managerServices.installReenterListener) managerServices.installReenterListener = [] { VeskGames::ad::ReenterAd::Install(); };
}

VeskGames::ad::AdManager* PuzzleADManager::Manager() const
{
    // Looked up on each call and not stored; the result can be null, which both show methods
    // check.
    return services.manager ? services.manager() : VeskGames::ad::AdManager::Instance();
}

void PuzzleADManager::Toast(std::string_view text) const
{
    if (services.showToast) {
        services.showToast(text);
    } else {
        VeskGames::Utils::GamePlugin::showToast(text);
    }
}

// Without a hook the network counts as reachable, so the player gets the loading hint and not the
// network one.
bool PuzzleADManager::NetworkReachable() const { return services.networkReachable ? services.networkReachable() : true; }

// The result tells whether the request was handed to the manager, not whether the ad was watched;
// that news comes through the callback on closing.
bool PuzzleADManager::ShowRewardVideo(const std::string& position, RewardCallback callback, bool needTips)
{
    VeskGames::ad::AdManager* manager = Manager();
    if (!manager || !manager->canShowRewardAd(true)) {
        // Leaves before the counter, so misses the player is not told about do not use up the
        // network hints.
        if (!needTips) return false;
        ++failedShowCount;
        // The first few misses tell an offline player why; after that the network is not the
        // likely cause any more and the loading hint stays.
        if (failedShowCount < RewardTipsCount() && !NetworkReachable()) {
            Toast(NetworkErrorTip);
        } else {
            Toast(LoadingTip);
        }
        return false;
    }
    // An available ad ends the run of misses, so the next miss counts as the first again.
    failedShowCount = 0;
    auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
    listener->onAdClickedListener = [](const std::string&) { VeskBroadcastEvent::VKClickRewardEvent.BroadCastEvent(); };
    listener->onAdShowListener = [](const std::string&) { VeskBroadcastEvent::VKShowRewardEvent.BroadCastEvent(); };
    // The callback moves into the listener because it is needed after this method has returned. An
    // empty one is allowed, and adInfo is passed on as received, possibly without a value.
    listener->onCloseListener = [callback = std::move(callback)](const std::string&,
                                                                 const std::optional<VeskGames::ad::AdInfo>& adInfo) {
        if (callback) callback(adInfo);
    };
    manager->ShowRewardBasedVideoWithKey(std::move(listener), position);
    return true;
}

// A miss here only returns false, with no hint and no effect on failedShowCount.
bool PuzzleADManager::ShowInterstitialVideo(const std::string& position, CloseCallback callback)
{
    VeskGames::ad::AdManager* manager = Manager();
    if (!manager || !manager->canShowInterstitialAd()) return false;
    auto listener = std::make_shared<VeskGames::ad::AdShowListener>();
    listener->onCloseListener = [callback = std::move(callback)](const std::string&,
                                                                 const std::optional<VeskGames::ad::AdInfo>&) {
        if (callback) callback();
    };
    manager->ShowInterstitialWithKey(std::move(listener), position);
    return true;
}

void PuzzleADManager::SetBackMusic(bool state)
{
    try {
        engine::SceneObject* music = engine::World::Current().Find("Music");
        // A missing object and a missing component both end as a null source, so one check covers
        // them.
        engine::AudioSource* source = music ? music->GetComponent<engine::AudioSource>() : nullptr;
        if (!source) {
            engine::LogError("SetBackMusicError: no audio source on \"Music\"");
            return;
        }
        if (state) {
            source->Play();
        } else {
            source->Pause();
        }
    } catch (const std::exception& error) {
        engine::LogError("SetBackMusicError: ", error.what());
    }
}

void RewardLib::Init() { engine::LogInfo("RewardLib init"); }

void RewardLib::ShowReward() { engine::LogInfo("RewardLib ShowReward"); }

} // namespace NewLogic
