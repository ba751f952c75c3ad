#pragma once
// The policy that keeps every configured source and draws among the suitable ones by weight at
// each request (preloads and hides go to every suitable one). Its own adapter; owns its
// sources. Main thread.

#include "ads/AdPolicyDef.h"
#include "ads/IAdAdapter.h"
#include "ads/IAdapterFactory.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::ad {

class PercentEachAdAdapter final : public IAdapterFactory, public IAdAdapter {
public:
    explicit PercentEachAdAdapter(AdPolicyDef def = {});
    ~PercentEachAdAdapter() override;

    // Only the configurations that produced a source, in order; nullopt when none did.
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
    [[nodiscard]] const Config::AdConfig* getConfig() const override { return nullptr; }
    [[nodiscard]] bool canShowImageInterstitialAd() override;
    void showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) override;
    void preloadImageInterstitialAd(bool isIgnoreReady) override;

private:
    struct Source {
        Config::AdConfig config;  // what the source was made and started from
        std::unique_ptr<IAdAdapter> adapter;
    };

    // A source drawn by weight among the candidates (every source when candidates is null);
    // nullptr, after the event "InitializePercentEachAdError", when none can be drawn. tag is
    // the calling operation's name, for the log.
    Source* getRandomAdAdapter(const std::vector<Source*>* candidates, std::string_view tag);
    template <typename Predicate>
    std::vector<Source*> Candidates(Predicate&& suits);  // in configuration order

    AdPolicyDef def;
    std::vector<int> weights;  // one per source, at the same index; never negative
    std::vector<Source> _adAdapters;
};

} // namespace VeskGames::ad
