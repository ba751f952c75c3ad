#pragma once
// An ad source and a policy for tests of the ad layer: the source answers readiness as the test
// sets it, writes every call to a list, keeps the listeners it was handed so the test can play
// the network's callbacks, and can keep a busy state for rewarded loads that never answer.
// Header-only (only the ad layer's tests include it); main thread.

#include "ads/AdBusyState.h"
#include "ads/AdLoadListener.h"
#include "ads/AdShowListener.h"
#include "ads/IAdAdapter.h"
#include "ads/IAdapterFactory.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class FakeAdAdapter final : public VeskGames::ad::IAdAdapter {
public:
    using Listener = std::shared_ptr<VeskGames::ad::AdShowListener>;
    using LoadListener = std::shared_ptr<VeskGames::ad::AdLoadListener>;

    struct Readiness {
        bool reward = false;
        bool interstitial = false;
        bool imageInterstitial = false;
        bool highReward = false;
        bool highInterstitial = false;
    };

    void init(const std::string&, const std::string&, const VeskGames::Config::AdConfig& config) override { adConfig = config; }
    void preloadRewardVideoAd(bool, LoadListener listener, bool isIgnoreReady, const std::string&) override
    {
        if (throwOnPreload) throw std::runtime_error("the network is down");
        if (rewardBusy) {
            if (rewardBusy->ClearIfTimedOut() && track) track("RewardBusyTimeout");
            if (rewardBusy->IsBusy()) {
                calls.push_back("reward busy");
                return;
            }
            rewardBusy->SetBusy(true);
        }
        rewardLoads.push_back(std::move(listener));
        calls.push_back(isIgnoreReady ? "preload reward ignoreReady" : "preload reward");
    }
    void preloadInterstitialAd(int, int, bool, LoadListener, bool isIgnoreReady) override
    {
        calls.push_back(isIgnoreReady ? "preload interstitial ignoreReady" : "preload interstitial");
    }
    void hideBanner() override { calls.push_back("hide banner"); }
    void showBannerAd(int, int, bool, Listener) override { calls.push_back("show banner"); }
    void showInterstitialAd(Listener listener, const std::string& position) override
    {
        interstitialListener = std::move(listener);
        calls.push_back("show interstitial " + position);
    }
    void showRewardVideo(Listener listener, const std::string& position) override
    {
        if (throwOnShow) throw std::runtime_error("the player crashed");
        rewardListener = std::move(listener);
        calls.push_back("show reward " + position);
    }
    bool canShowRewardAd() override { return ready.reward; }
    bool canShowInterstitialAd() override { return ready.interstitial; }
    void showNative(float x, float y, float width, float height, const std::string& position) override
    {
        calls.push_back("show native " + std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)) +
                        " " + std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height)) +
                        " " + position);
    }
    void hideNative() override { calls.push_back("hide native"); }
    void showSplash() override { calls.push_back("show splash"); }
    bool canShowHighInterstitialAdPrice(float) override { return ready.highInterstitial; }
    bool canShowHighRewardAdPrice(float) override { return ready.highReward; }
    const VeskGames::Config::AdConfig* getConfig() const override { return adConfig ? &*adConfig : nullptr; }
    bool canShowImageInterstitialAd() override { return ready.imageInterstitial; }
    void showImageInterstitialAd(Listener listener, const std::string& position) override
    {
        interstitialListener = std::move(listener);
        calls.push_back("show image interstitial " + position);
    }
    void preloadImageInterstitialAd(bool) override { calls.push_back("preload image interstitial"); }

    Readiness ready;
    std::vector<std::string> calls;
    Listener rewardListener;
    Listener interstitialListener;
    std::vector<LoadListener> rewardLoads;
    bool throwOnPreload = false;
    bool throwOnShow = false;
    // Present: a rewarded load holds the source busy until its time-out (the network never answers).
    std::optional<VeskGames::ad::AdBusyState> rewardBusy;
    std::function<void(const std::string& eventName)> track;
    std::optional<VeskGames::Config::AdConfig> adConfig;
};

// A policy over one fake source; answers Init with the configurations given (nullopt: no ads).
class FakeAdPolicy final : public VeskGames::ad::IAdapterFactory {
public:
    FakeAdPolicy(FakeAdAdapter& source, std::optional<std::vector<VeskGames::Config::AdConfig>> answer)
        : adapter(source), used(std::move(answer))
    {
    }
    std::optional<std::vector<VeskGames::Config::AdConfig>> Init(const std::vector<VeskGames::Config::AdConfig>&) override
    {
        return used;
    }
    VeskGames::ad::IAdAdapter& GetAdapter() override { return adapter; }

private:
    FakeAdAdapter& adapter;
    std::optional<std::vector<VeskGames::Config::AdConfig>> used;
};

} // namespace testing_support
