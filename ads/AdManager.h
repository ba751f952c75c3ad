#pragma once
// The process-wide front of the ad layer: started once with the configuration's ad sources, it
// drives the one adapter a mediation policy builds, keeps it loaded by two timed preload loops,
// answers readiness checks with tracking events and shows every ad kind, closing each show out
// exactly once by its token. Persistent singleton component; main thread only.

#include "ads/AdContributionManager.h"
#include "ads/AdInfo.h"
#include "ads/AdShowSession.h"

#include "framework/config/AdConfig.h"
#include "framework/config/IGameConfig.h"
#include "framework/singleton/SingletonComponent.h"

#include "engine/scene/ComponentHandle.h"
#include "engine/tasks/Task.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace VeskGames::ad {

class AdShowListener;
class IAdAdapter;
class IAdapterFactory;

class AdManager : public VeskGames::Singleton::SingletonComponent<AdManager> {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;
    // The native slot in screen pixels, measured from the layout's placeholder.
    struct NativeSize {
        int width = 0;
        int height = 0;
        int left = 0;
    };
    // What the manager depends on; a member left empty takes the game's own (the policy the
    // application configuration names, the tracking manager, the rewarded-ad gate, the steady
    // clock). The facade fills nativeSize and installReenterListener at start-up.
    struct Services {
        std::function<std::unique_ptr<IAdapterFactory>()> makePolicy;
        std::function<void(const std::string& eventName, const Parameters* parameters)> trackEvent;
        std::function<void(const AdInfo& adInfo)> rewardGate;
        SteadyNow now;
        std::function<std::optional<NativeSize>(const engine::RectTransform& rect)> nativeSize;
        std::function<void()> installReenterListener;
    };
    using Action = std::function<void()>;
    using PreSplashAction = std::function<void(const std::string& splashID, const std::string& app_id,
                                               const std::string& slot_id, const std::string& adsourceId)>;

    static constexpr const char* SAVE_CONFIG_NAME = "ADManagerConfig";
    static constexpr const char* RewardShowCountKey = "RewardShowCount";
    static constexpr const char* InterstitialShowCountKey = "InterstitialShowCount";
    static constexpr const char* ImageInterstitialShowCountKey = "ImageInterstitialShowCount";

    AdManager();
    ~AdManager() override;

    // Fills the start-up's seam so that the loaded configuration starts this manager, reached
    // through the locked access of vesk::SingletonComponent, and tells the event-server sink
    // (made before) whether an ad is on screen.
    static void InstallStartupHook();

    void SetServices(Services services);

    // Starts the ad layer once; a missing, empty or unusable adConfigs leaves it without ads.
    void InitAd(const std::optional<std::vector<Config::AdConfig>>& adConfigs, Config::IGameConfig& config);

    bool HasAdapter() const { return adAdapterInstance != nullptr; }
    bool NeedShowBanner() const { return needShowBanner; }
    void SetNeedShowBanner(bool value) { needShowBanner = value; }

    void showBannerAd();
    void hideBanner();

    // listener may be null. Without an adapter or a ready ad the caller's error callback hears
    // so at once and nothing shows.
    void ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
    void ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
    void ShowImageInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position);
    // The listener to hand the source for an interstitial show (wrapping a new one for null);
    // marks it showing.
    std::shared_ptr<AdShowListener> ShowInterstitialReady(std::shared_ptr<AdShowListener> listener, const std::string& position);

    bool isRewardReady() { return canShowRewardAd(false); }
    bool canShowRewardAd(bool trackingEvent);
    bool canShowInterstitialAd();
    bool canShowImageInterstitialAd();
    bool canShowHighRewardAdPrice(float price, bool trackingEvent);
    bool canShowHighInterstitialAdPrice(float price, bool trackingEvent);

    void preloadADIngoreReady() { preloadAd(true); }
    void preloadAd(bool ignoreReady);
    // Each starts one more preload loop of its kind.
    void preloadInterstitialAd();
    void preloadRewardAd();

    // The app-open ad, when at least ReenterAdTime minutes passed since the last one.
    void showSplash();

    // The native slot over the placeholder rect (its canvas found above it when null).
    void showNative(engine::RectTransform& rect, int bound, int style, const std::string& position,
                    engine::Canvas* canvas = nullptr);
    void showLastNative();
    void hideNative();
    static engine::Canvas* GetCancas(const engine::RectTransform& rect);

    void SetRewardShowAction(Action action);
    void SetRewardCloseAction(Action action);
    void SetInterstitialShowAction(Action action);
    void SetInterstitialCloseAction(Action action);
    void SetPreSplashAction(PreSplashAction action) { preSplashAction = std::move(action); }

    void PreProcess();
    void SaveConfig(const Config::AdConfig& config);
    [[nodiscard]] static std::optional<Config::AdConfig> LoadPreferencesConfig();
    [[nodiscard]] std::string getExtraInfo() const;

    // The token of the show of that kind now on screen; 0 when none.
    std::uint64_t CurrentRewardShow() const { return rewardShow ? rewardShow->Token() : 0; }
    std::uint64_t CurrentInterstitialShow() const { return interstitialShow ? interstitialShow->Token() : 0; }

    Config::IGameConfig* gameConfig = nullptr;  // owned by the configuration loader
    bool isShowBanner = false;
    bool isShowReward = false;
    bool isShowInterstitial = false;
    bool isLastRewardCanShow = false;
    bool isLastHighRewardCanShow = false;
    int rewardShowCount = 0;
    int rewardHighShowCount = 0;
    bool isLastInterstitialCanShow = false;
    int interstitialShowCount = 0;
    bool isLastHighInterstitialCanShow = false;
    int interstitialHighShowCount = 0;
    bool isFirstShowSplash = false;
    std::optional<Config::AdConfig> firstAdConfig;
    AdContributionManager ContributionManager;
    bool isShowingNative = false;

private:
    enum class Kind { Reward, Interstitial };

    engine::Task PreloadLoop(Kind kind);
    void doPreloadReward(bool isIgnoreReady);
    void doPreloadInterstitial(bool isIgnoreReady);
    bool CheckReady(bool answer, bool& last, int& streak, bool tracking, const char* eventName, const char* answerKey);

    // A copy of the caller's listener whose ending callbacks run the new session's close-out.
    std::shared_ptr<AdShowListener> BeginShow(Kind kind, const AdShowListener& callerListener);
    void OnRewardClosed(const std::shared_ptr<AdShowSession>& session, const std::string& codeID,
                        const std::optional<AdInfo>& adInfo);
    void OnInterstitialClosed(const std::shared_ptr<AdShowSession>& session, const std::string& codeID,
                              const std::optional<AdInfo>& adInfo);
    void CloseOut(Kind kind, const std::shared_ptr<AdShowSession>& session);
    static void RefuseShow(const std::shared_ptr<AdShowListener>& listener, const char* what);

    void Track(const std::string& eventName, const Parameters* parameters = nullptr) const;
    void RunActions(const std::vector<Action>& actions, const char* what) const;
    std::chrono::steady_clock::time_point Now() const;

    Services services;
    std::unique_ptr<IAdapterFactory> policy;
    IAdAdapter* adAdapterInstance = nullptr;  // owned by the policy
    bool needShowBanner = false;
    bool isInitAd = false;
    std::vector<Action> rewardShowAction;
    std::vector<Action> rewardCloseAction;
    std::vector<Action> interstitialShowAction;
    std::vector<Action> interstitialCloseAction;
    PreSplashAction preSplashAction;
    std::optional<std::chrono::steady_clock::time_point> lastShowSplashTime;  // none yet
    std::shared_ptr<AdShowSession> rewardShow;        // the rewarded show on screen
    std::shared_ptr<AdShowSession> interstitialShow;  // the interstitial show on screen
    std::uint64_t nextShowToken = 1;
    engine::ComponentHandle<engine::RectTransform> lastNativeRect;
    int _bound = 0;
    int _style = 0;
    std::string _pos;
    engine::ComponentHandle<engine::Canvas> lastNativeCanvas;
};

} // namespace VeskGames::ad
