#pragma once
// The test ad source (configuration adID "debug"): logs every call, is always ready and
// completes every show at once with a close. Compiled only into debug builds, so no remote
// configuration can select it in a release build. Created by the policies; main thread.

#include "ads/IAdAdapter.h"

#include "analytics/DataTracker.h"
#include "framework/config/AdConfig.h"

#include <functional>
#include <memory>
#include <string>

namespace VeskGames::ad {

class AdAdapterRegistry;

class DebugAdAdapter : public IAdAdapter {
public:
    // Where the source's own events go; empty: the event-server sink alone.
    using EventSink = std::function<void(const std::string& eventName)>;

    explicit DebugAdAdapter(EventSink eventSink = {});

    // Registers the class under "DebugAdAdapter".
    static void Register(AdAdapterRegistry& registry);

    void init(const std::string& appID, const std::string& appKey, const Config::AdConfig& config) override;
    void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady,
                              const std::string& rewardAdParams) override;
    void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener,
                               bool isIgnoreReady) override;
    void hideBanner() override;
    void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) override;
    void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    [[nodiscard]] bool canShowRewardAd() override;
    [[nodiscard]] bool canShowInterstitialAd() override;
    void showNative(float x, float y, float width, float height, const std::string& position) override;
    void hideNative() override;
    void showSplash() override;
    [[nodiscard]] bool canShowHighInterstitialAdPrice(float price) override;
    [[nodiscard]] bool canShowHighRewardAdPrice(float price) override;
    [[nodiscard]] const Config::AdConfig* getConfig() const override { return &_adConfig; }
    [[nodiscard]] bool canShowImageInterstitialAd() override { return true; }
    void showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool) override {}

private:
    void Send(const std::string& eventName) const;

    EventSink eventSink;
    Config::AdConfig _adConfig;
};

} // namespace VeskGames::ad
