#pragma once
// The ad source of the mediation SDK (configuration adID "max"): rewarded videos, interstitials,
// a bottom-centre banner, a 300 dp medium rectangle as the native slot and an app-open splash.
// Keeps busy states with time-outs for its loads, batches load errors into tracking events and
// hands paid revenue to the ad manager's hook. Every SDK event is re-posted to the main-thread
// dispatcher before anything acts on it. Created by the policies; main thread.

#include "ads/AdDetailInfo.h"
#include "ads/AdInfo.h"
#include "ads/IAdAdapter.h"

#include "analytics/DataTracker.h"
#include "framework/config/AdConfig.h"
#include "platform/ads/MaxSdkEvents.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform::ads {
class MaxSdk;
} // namespace platform::ads

namespace VeskGames::ad {

class AdLoadListener;
class AdShowListener;
class AdAdapterRegistry;
class MaxBannerCallback;
class MaxInterstitialCallback;
class MaxOpenAdCallBack;
class MaxRewardCallback;

class MaxAdAdapter : public IAdAdapter {
public:
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;
    // Where the medium rectangle goes, screen pixels: the left edge of a view 300 dp wide and
    // the top of the layout's native placeholder.
    struct NativeOrigin {
        int left = 0;
        int top = 0;
    };
    // What the source depends on; a member left empty takes the game's own (the tracking
    // manager, the ad manager's revenue hook and banner wish, the steady clock, the native
    // placeholder's geometry).
    struct Services {
        std::function<void(const std::string& eventName, const Tracking::TrackParameters* parameters)> trackEvent;
        std::function<void(const AdDetailInfo& record)> onRevenue;
        std::function<bool()> isBannerWanted;
        SteadyNow now;
        std::function<NativeOrigin()> nativeOrigin;
    };
    // The banner never reloads sooner than this after a failure, whatever loadTimeout says.
    static constexpr int MinimumBannerReloadSeconds = 5;

    explicit MaxAdAdapter(Services services = {});
    ~MaxAdAdapter() override;

    // Registers the class under "MaxAdAdapter".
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
    [[nodiscard]] bool canShowHighInterstitialAdPrice(float) override { return false; }
    [[nodiscard]] bool canShowHighRewardAdPrice(float) override { return false; }
    [[nodiscard]] const Config::AdConfig* getConfig() const override { return &_adConfig; }
    [[nodiscard]] bool canShowImageInterstitialAd() override { return false; }
    void showImageInterstitialAd(std::shared_ptr<AdShowListener>, const std::string&) override {}
    void preloadImageInterstitialAd(bool) override {}

    // The SDK this source drives (tests script its units and press its buttons).
    platform::ads::MaxSdk& Sdk() { return *sdk; }
    bool IsInitialized() const { return initialized; }

private:
    friend class MaxRewardCallback;
    friend class MaxInterstitialCallback;
    friend class MaxBannerCallback;
    friend class MaxOpenAdCallBack;

    // One show request: its token, listener and placement; a show is over once it is hidden or
    // failed to display, and nothing of it reaches the listener twice or after that.
    struct ShowRecord {
        std::uint64_t token = 0;
        std::shared_ptr<AdShowListener> listener;
        std::string position;
        bool isOver = true;
        bool hasClosed = false;
    };
    using ErrorCounts = std::map<std::string, int>;

    void Track(const std::string& eventName, const Tracking::TrackParameters* parameters = nullptr) const;
    void Track(const std::string& eventName, const std::string& key, const std::string& value) const;
    void Revenue(AdType format, const platform::ads::MaxAdInfo& ad);
    // The close information of the unit's last paid-revenue record; empty AdInfo without one.
    AdInfo LastAdInfo(const std::string& unit) const;
    void CountError(ErrorCounts& counts, const std::string& unit, const std::string& message) const;
    void ReportErrors();
    void SendErrors(ErrorCounts& counts, const char* eventName);
    bool IsBannerWanted() const;
    NativeOrigin NativePosition() const;
    std::chrono::steady_clock::time_point Now() const;
    // Runs the work on the main thread through the dispatcher, unless this source is gone by then.
    void Post(std::function<void()> work) const;

    Services services;
    std::unique_ptr<platform::ads::MaxSdk> sdk;  // first: the receivers unsubscribe from it
    Config::AdConfig _adConfig;
    bool initialized = false;
    ShowRecord rewardShow;
    ShowRecord interstitialShow;
    std::uint64_t nextShowToken = 1;
    std::shared_ptr<AdLoadListener> rewardLoadListener;
    std::shared_ptr<AdLoadListener> interstitialLoadListener;
    std::unique_ptr<MaxRewardCallback> _rewardCallback;
    std::unique_ptr<MaxOpenAdCallBack> _openAdCallback;
    std::unique_ptr<MaxInterstitialCallback> _interstitialCallback;
    std::unique_ptr<MaxBannerCallback> _bannerCallback;
    ErrorCounts rewardErrorDic;
    ErrorCounts interstitialErrorDic;
    std::optional<std::chrono::steady_clock::time_point> lastSendErrorTime;  // none: the first batch is due
    std::map<std::string, platform::ads::MaxAdInfo> lastRevenue;  // by unit id
    std::shared_ptr<int> lifetime = std::make_shared<int>(0);     // queued work checks it is still alive
};

} // namespace VeskGames::ad
