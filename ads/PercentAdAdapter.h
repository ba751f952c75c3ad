#pragma once
// The policy that draws one source by weight, once, at Init and uses only that one (a source
// whose adID names no class weighs nothing). Its own adapter; owns the source. Main thread.

#include "ads/AdPolicyDef.h"
#include "ads/IAdAdapter.h"
#include "ads/IAdapterFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VeskGames::ad {

class PercentAdAdapter final : public IAdapterFactory, public IAdAdapter {
public:
    explicit PercentAdAdapter(AdPolicyDef def = {});
    ~PercentAdAdapter() override;

    // The drawn configuration alone; nullopt (no ads) when nothing could be drawn or its source
    // could not be started.
    [[nodiscard]] std::optional<std::vector<Config::AdConfig>> Init(const std::vector<Config::AdConfig>& adConfigs) override;
    [[nodiscard]] IAdAdapter& GetAdapter() override { return *this; }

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
    // The drawn configuration; nullptr before Init or when it produced no source.
    [[nodiscard]] const Config::AdConfig* getConfig() const override;
    [[nodiscard]] bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady) override;

private:
    AdPolicyDef def;
    std::optional<Config::AdConfig> currAdConfig;  // set together with currAdapter
    std::unique_ptr<IAdAdapter> currAdapter;
};

} // namespace VeskGames::ad
