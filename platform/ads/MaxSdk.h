#pragma once
// The desktop stand-in of the ad-mediation SDK: an SDK key and initialisation; load, readiness
// and show of rewarded, interstitial and app-open ads by unit id; a banner and medium
// rectangles. Each unit answers as its script says (device profile, or SetUnitScript). A shown
// full-screen ad is an overlay in the current world that counts down and then offers its close
// button; banners and rectangles are labelled placeholders. Events arrive on the SDK's own
// callback thread; every call and event goes to "max.jsonl" in the data folder. Owned by its
// user; calls from the main thread (WaitForCallbacks from any other).

#include "platform/ads/AdUnitScript.h"
#include "platform/ads/MaxSdkEvents.h"
#include "platform/analytics/SdkCallbackThread.h"
#include "platform/analytics/SdkJournal.h"

#include "engine/render/Color.h"
#include "engine/scene/ObjectHandle.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace platform::ads {

enum class MaxAdKind { Rewarded, Interstitial, AppOpen };
enum class BannerPosition { TopCenter, BottomCenter };

// The full-screen ad on screen.
struct ShownAd {
    std::string unit;
    MaxAdKind kind = MaxAdKind::Rewarded;
    float secondsLeft = 0;  // of the countdown; the close button works at 0
};

class MaxSdk {
public:
    static constexpr const char* JournalFileName = "max.jsonl";
    static constexpr float BannerWidthDp = 320;
    static constexpr float BannerHeightDp = 50;
    static constexpr float MRecWidthDp = 300;
    static constexpr float MRecHeightDp = 250;

    MaxSdk();
    MaxSdk(const MaxSdk&) = delete;
    MaxSdk& operator=(const MaxSdk&) = delete;
    // Removes its overlay and placeholders; events not yet delivered are dropped.
    ~MaxSdk();

    const std::filesystem::path& JournalPath() const { return journal.Path(); }

    // The unit answers so from now on, whatever the device profile says (tests).
    void SetUnitScript(const std::string& unit, AdUnitScript script);

    void SetSdkKey(const std::string& key);
    // Reports sdkInitialized on the callback thread; loads before it are refused.
    void InitializeSdk();
    [[nodiscard]] bool IsInitialized() const;
    void SetSdkInitializedCallback(std::function<void()> callback);
    void ShowMediationDebugger();

    // The subscribers of each kind's events (replacing the earlier ones).
    void SetRewardedEvents(MaxFullscreenEvents events);
    void SetInterstitialEvents(MaxFullscreenEvents events);
    void SetAppOpenEvents(MaxFullscreenEvents events);
    void SetBannerEvents(MaxBannerEvents events);

    void LoadRewardedAd(const std::string& unit) { Load(MaxAdKind::Rewarded, unit); }
    [[nodiscard]] bool IsRewardedAdReady(const std::string& unit) const { return IsReady(MaxAdKind::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "") { Show(MaxAdKind::Rewarded, unit, placement); }
    void LoadInterstitial(const std::string& unit) { Load(MaxAdKind::Interstitial, unit); }
    [[nodiscard]] bool IsInterstitialReady(const std::string& unit) const { return IsReady(MaxAdKind::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit, const std::string& placement = "") { Show(MaxAdKind::Interstitial, unit, placement); }
    void LoadAppOpenAd(const std::string& unit) { Load(MaxAdKind::AppOpen, unit); }
    [[nodiscard]] bool IsAppOpenAdReady(const std::string& unit) const { return IsReady(MaxAdKind::AppOpen, unit); }
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "") { Show(MaxAdKind::AppOpen, unit, placement); }

    // The banner loads when first shown and reports loaded or load failed each time it is shown.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    // Medium rectangles, placed by their top-left corner in dp.
    void CreateMRec(const std::string& unit, float xDp, float yDp);
    void UpdateMRecPosition(const std::string& unit, float xDp, float yDp);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);

    // The ad on screen, if any.
    [[nodiscard]] std::optional<ShownAd> Shown() const;
    // Counts the shown ad down (the overlay calls it each frame with unscaled time); a rewarded
    // ad earns its reward when the count reaches 0.
    void Tick(float seconds);
    // The close button: false (nothing happens) while the countdown runs or nothing is shown.
    bool CloseShownAd();
    // A tap on the ad itself.
    void ClickShownAd();
    // The overlay went away without its button (its world unloaded it): the ad is hidden.
    void OnOverlayGone();

    // Whether a banner or rectangle placeholder is drawn now (tests).
    [[nodiscard]] bool IsViewVisible(const std::string& unit) const;
    // Blocks until every event scheduled so far has been delivered (tests).
    void WaitForCallbacks();

private:
    enum class UnitState { Idle, Loading, Ready };
    struct FullscreenUnit {
        UnitState state = UnitState::Idle;
        std::uint64_t generation = 0;  // of the load in flight; later answers of older loads are dropped
    };
    struct View {
        bool isBanner = true;
        BannerPosition position = BannerPosition::BottomCenter;
        float xDp = 0;
        float yDp = 0;
        bool isVisible = false;
        engine::ObjectHandle placeholder;
    };

    [[nodiscard]] static const char* KindName(MaxAdKind kind);
    [[nodiscard]] static const char* FormatName(MaxAdKind kind);
    [[nodiscard]] AdUnitScript ScriptOf(const std::string& unit) const;
    [[nodiscard]] MaxAdInfo AdInfoOf(const std::string& unit, const std::string& format, const std::string& placement,
                                     const AdUnitScript& script) const;
    [[nodiscard]] MaxFullscreenEvents EventsOf(MaxAdKind kind) const;
    void Load(MaxAdKind kind, const std::string& unit);
    [[nodiscard]] bool IsReady(MaxAdKind kind, const std::string& unit) const;
    void Show(MaxAdKind kind, const std::string& unit, const std::string& placement);
    void EndShow(const char* how);
    void PlaceView(const std::string& unit, View& view);
    void RemoveView(View& view);
    // Runs work on the callback thread after the delay.
    void Deliver(std::function<void()> work, float delaySeconds = 0);

    mutable analytics::SdkJournal journal;  // readiness checks are journaled too
    mutable std::mutex mutex;  // guards what the callback thread touches: units, events, initialised
    std::map<std::string, AdUnitScript> scripts;
    std::map<std::pair<MaxAdKind, std::string>, FullscreenUnit> units;
    std::function<void()> sdkInitialized;
    MaxFullscreenEvents rewardedEvents;
    MaxFullscreenEvents interstitialEvents;
    MaxFullscreenEvents appOpenEvents;
    MaxBannerEvents bannerEvents;
    bool isInitialized = false;
    bool hasKey = false;
    std::map<std::string, View> views;     // main thread
    std::optional<ShownAd> shown;          // main thread
    std::string shownPlacement;
    AdUnitScript shownScript;
    bool hasEarnedReward = false;
    engine::ObjectHandle overlay;
    analytics::SdkCallbackThread callbacks{"max-callbacks"};  // last: stopped before the rest goes
};

} // namespace platform::ads
