/*
 * Turns ad requests into SDK calls and holds the state that links them to later events. init
 * starts the SDK and builds a receiver for each enabled format; until then the preload and show
 * calls do nothing. A preload passes a ready gate and a busy gate before it loads, and a show
 * stores its ShowRecord before the SDK is called. The receivers are friends, so they can reach
 * these records, the load listeners and the error counts. Tracking, revenue, time and layout go
 * through Services first and fall back to the game's own.
 */
#include "ads/MaxAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdLoadListener.h"
#include "ads/AdManager.h"
#include "ads/AdShowListener.h"
#include "ads/MaxBannerCallback.h"
#include "ads/MaxInterstitialCallback.h"
#include "ads/MaxOpenAdCallBack.h"
#include "ads/MaxRewardCallback.h"

#include "analytics/DataTrackingManager.h"
#include "framework/platform/GamePlugin.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "platform/PersonalData.h"
#include "platform/ads/MaxSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/json/Json.h"
#include "engine/scene/World.h"

#include <exception>
#include <utility>

namespace VeskGames::ad {

namespace {

constexpr int MRecWidthDp = 300;
constexpr int MRecHeightDp = 250;

// The preload's extra parameters for the log: members naming personal data (the player's token,
// ids) masked; text that is not a JSON object is shown only by its length.
std::string LengthOnly(const std::string& extra) { return engine::Concat("(", extra.size(), " characters)"); }

// Parsing works on a copy, so the caller's text stays as it is. Valid JSON that is not an object
// takes the same way out as bad text: "[1,2]" is logged as "(5 characters)".
std::string MaskedExtra(const std::string& extra)
{
    try {
        engine::Json parsed = engine::Json::parse(extra);
        if (!parsed.is_object()) return LengthOnly(extra);
        for (auto& [key, value] : parsed.items()) {
            if (platform::IsPersonalKey(key) && value.is_string()) value = platform::MaskPersonal(value.get<std::string>());
        }
        return parsed.dump();
    } catch (const engine::Json::exception&) {  // the library throws on bad text; it stops here
        return LengthOnly(extra);
    }
}

} // namespace

MaxAdAdapter::MaxAdAdapter(Services adapterServices)
    : services(std::move(adapterServices)), sdk(std::make_unique<platform::ads::MaxSdk>())
{
}

MaxAdAdapter::~MaxAdAdapter()
{
    // The SDK's thread stops first, so no event reaches a receiver while the receivers go; work
    // already queued on the dispatcher sees the lifetime gone and does nothing.
    lifetime.reset();
    sdk.reset();
}

void MaxAdAdapter::Register(AdAdapterRegistry& registry)
{
    registry.Register("MaxAdAdapter", [] { return std::make_unique<MaxAdAdapter>(); });
}

void MaxAdAdapter::Post(std::function<void()> work) const
{
    // The queued work holds a weak pointer, so waiting in the queue does not prolong the lifetime.
    // Work and destruction both belong to the main thread, so the source cannot go between the
    // check and the call.
    Thread::MainThreadDispatcher::Enqueue([alive = std::weak_ptr<int>(lifetime), work = std::move(work)] {
        if (!alive.expired()) work();
    });
}

void MaxAdAdapter::init(const std::string&, const std::string& appKey, const Config::AdConfig& config)
{
    // The dispatcher must exist on the main thread before the SDK's first event.
    if (engine::World::HasCurrent()) {
        static_cast<void>(Thread::MainThreadDispatcher::Instance());
        Thread::MainThreadDispatcher::Enqueue([] {});
    }
    _adConfig = config;
    sdk->SetSdkKey(appKey);
    if (_adConfig.enableSplash) {
        engine::LogInfo("准备加载openAd");
        // Set before InitializeSdk so that the callback is in place when start-up finishes. The
        // receiver is built through Post on the main thread, and the null check keeps the first
        // one if the callback fires again.
        sdk->SetSdkInitializedCallback([this] {
            Post([this] {
                if (!_openAdCallback) _openAdCallback = std::make_unique<MaxOpenAdCallBack>(*this);
            });
        });
    }
    sdk->InitializeSdk();
    if (_adConfig.debug) {
#ifdef BUBBLES_DEBUG_AD_SOURCE
        sdk->ShowMediationDebugger();
#else
        engine::LogWarning("max: the mediation debugger opens only in debug builds");
#endif
    }
    // Means that InitializeSdk was called; nothing here waits for the SDK's initialized callback.
    initialized = true;

    // A disabled format gets no receiver, which is why the preloads test the pointer too.
    // services.now is passed on as it is and may be empty.
    if (_adConfig.enableReward) _rewardCallback = std::make_unique<MaxRewardCallback>(*this, _adConfig.loadTimeout, services.now);
    if (_adConfig.enableInterstitial) {
        _interstitialCallback = std::make_unique<MaxInterstitialCallback>(*this, _adConfig.loadTimeout, services.now);
    }
    if (_adConfig.enableBanner) {
        _bannerCallback = std::make_unique<MaxBannerCallback>(*this, _adConfig.loadTimeout);
        sdk->CreateBanner(_adConfig.bannerID, platform::ads::BannerPosition::BottomCenter);
        sdk->SetBannerBackgroundColor(_adConfig.bannerID, {0, 0, 0, 0});
    }
    if (_adConfig.enableNative) {
        // The rectangle is created ahead of use, so showNative only has to move and show it. The
        // origin is in pixels and is converted because the SDK is given dp.
        const NativeOrigin origin = NativePosition();
        sdk->CreateMRec(_adConfig.nativeID, static_cast<float>(Utils::GamePlugin::Px2Dp(origin.left)),
                        static_cast<float>(Utils::GamePlugin::Px2Dp(origin.top)));
    }
}

void MaxAdAdapter::preloadRewardVideoAd(bool, std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady,
                                        const std::string& rewardAdParams)
{
    if (!initialized || !_adConfig.enableReward || !_rewardCallback) return;
    // Runs before the gates below, so a due error batch goes out even when the load is then
    // skipped as ready or busy.
    ReportErrors();
    const bool isReady = sdk->IsRewardedAdReady(_adConfig.rewardID);
    // Either the caller or the configuration can lift the ready gate. The busy gate further down
    // is separate and yields only to isIgnoreBusy.
    if (isIgnoreReady || _adConfig.isIgnoreReady) {
        if (isReady) engine::LogInfo("max reward ad is ready, but isIgnoreReady!");
    } else if (isReady) {
        engine::LogInfo("max reward ad is ready, skip load!");
        return;
    }
    AdBusyState& busy = _rewardCallback->Busy();
    // A load that never reports back would otherwise block later ones for good. The time-out is
    // tested before IsBusy, so this same call can go on to start a new load.
    if (busy.ClearIfTimedOut()) {
        engine::LogInfo("max reward load time out, clear busy state!");
        Track("RewardBusyTimeout");
    }
    if (busy.IsBusy() && !_adConfig.isIgnoreBusy) {
        engine::LogInfo("max reward ad is busy, skip load!");
        return;
    }
    // Stored only once the load is certain to start, so a skipped preload leaves the running
    // load's listener in place. With isIgnoreBusy on, the new listener replaces the one of a load
    // still running.
    rewardLoadListener = std::move(listener);
    engine::LogInfo("preload max reward Ad!");
    if (!rewardAdParams.empty()) engine::LogInfo("max reward extra=", MaskedExtra(rewardAdParams));
    busy.SetBusy(true);
    sdk->LoadRewardedAd(_adConfig.rewardID);
}

// Passes the same gates as the rewarded preload, but with its own busy state and listener, so a
// running rewarded load does not hold it back.
void MaxAdAdapter::preloadInterstitialAd(int, int, bool, std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady)
{
    if (!initialized || !_adConfig.enableInterstitial || !_interstitialCallback) return;
    ReportErrors();
    const bool isReady = sdk->IsInterstitialReady(_adConfig.interstitialID);
    if (isIgnoreReady || _adConfig.isIgnoreReady) {
        if (isReady) engine::LogInfo("max interstitial ad is ready, but isIgnoreReady!");
    } else if (isReady) {
        engine::LogInfo("max interstitial ad is ready, skip load!");
        return;
    }
    AdBusyState& busy = _interstitialCallback->Busy();
    if (busy.ClearIfTimedOut()) {
        engine::LogInfo("max interstitial load time out, clear busy state!");
        Track("InterstitialBusyTimeout");
    }
    if (busy.IsBusy() && !_adConfig.isIgnoreBusy) {
        engine::LogInfo("max interstitial ad is busy, skip load!");
        return;
    }
    interstitialLoadListener = std::move(listener);
    engine::LogInfo("preload max interstitial Ad!");
    busy.SetBusy(true);
    sdk->LoadInterstitial(_adConfig.interstitialID);
}

void MaxAdAdapter::hideBanner()
{
    if (initialized && _adConfig.enableBanner) sdk->HideBanner(_adConfig.bannerID);
}

void MaxAdAdapter::showBannerAd(int, int, bool, std::shared_ptr<AdShowListener>)
{
    // The banner was created and placed in init, so the size, edge and listener arguments have no
    // effect here.
    if (initialized && _adConfig.enableBanner) sdk->ShowBanner(_adConfig.bannerID);
}

void MaxAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    // Readiness is tested first: with no ad loaded the call returns without telling the listener,
    // even while an earlier show is still on screen.
    if (!initialized || !_adConfig.enableReward || !sdk->IsRewardedAdReady(_adConfig.rewardID)) return;
    // Events of the show on screen must never reach a newer request's listener, so a second
    // show waits until the first is over; its caller hears why.
    if (!rewardShow.isOver) {
        engine::LogWarning("max reward show refused: the last rewarded ad is still on screen");
        if (listener) listener->onError(_adConfig.rewardID, "a rewarded ad is still on screen");
        return;
    }
    // The whole record is replaced, which also resets hasClosed. Both formats draw tokens from one
    // counter, so a rewarded show with token 1 followed by an interstitial gives that one 2. The
    // record must be in place before the SDK call, because the show's events are matched against
    // it.
    rewardShow = {.token = nextShowToken++, .listener = std::move(listener), .position = position, .isOver = false};
    sdk->ShowRewardedAd(_adConfig.rewardID, position);
}

void MaxAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    if (!initialized || !_adConfig.enableInterstitial || !sdk->IsInterstitialReady(_adConfig.interstitialID)) return;
    // Looks only at the interstitial record; the rewarded show has its own.
    if (!interstitialShow.isOver) {
        engine::LogWarning("max interstitial show refused: the last interstitial is still on screen");
        if (listener) listener->onError(_adConfig.interstitialID, "an interstitial is still on screen");
        return;
    }
    interstitialShow = {.token = nextShowToken++, .listener = std::move(listener), .position = position, .isOver = false};
    sdk->ShowInterstitial(_adConfig.interstitialID, position);
}

bool MaxAdAdapter::canShowRewardAd() { return initialized && sdk->IsRewardedAdReady(_adConfig.rewardID); }

bool MaxAdAdapter::canShowInterstitialAd() { return initialized && sdk->IsInterstitialReady(_adConfig.interstitialID); }

void MaxAdAdapter::showNative(float, float y, float, float, const std::string&)
{
    if (!initialized || !_adConfig.enableNative) return;
    const NativeOrigin origin = NativePosition();
    const int xDp = Utils::GamePlugin::Px2Dp(origin.left);
    // Of the caller's rectangle only y counts, cut to whole pixels before conversion (812.7
    // becomes 812). The left edge comes from NativePosition.
    const int yDp = Utils::GamePlugin::Px2Dp(static_cast<int>(y));
    sdk->UpdateMRecPosition(_adConfig.nativeID, static_cast<float>(xDp), static_cast<float>(yDp));
    sdk->ShowMRec(_adConfig.nativeID);
    Track("Max_Native_Show");
}

void MaxAdAdapter::hideNative()
{
    if (!initialized || !_adConfig.enableNative) return;
    sdk->HideMRec(_adConfig.nativeID);
    const NativeOrigin origin = NativePosition();
    // Asks for the rectangle again at the origin used in init, not at the y of the last
    // showNative.
    sdk->CreateMRec(_adConfig.nativeID, static_cast<float>(Utils::GamePlugin::Px2Dp(origin.left)),
                    static_cast<float>(Utils::GamePlugin::Px2Dp(origin.top)));
}

void MaxAdAdapter::showSplash()
{
    // The receiver exists only after the SDK's initialized callback has passed through the
    // dispatcher. An earlier call shows nothing and is not remembered.
    if (_adConfig.enableSplash && _openAdCallback) _openAdCallback->ShowAdIfReady(_adConfig.splashID);
}

void MaxAdAdapter::Track(const std::string& eventName, const Tracking::TrackParameters* parameters) const
{
    if (services.trackEvent) {
        services.trackEvent(eventName, parameters);
        return;
    }
    Tracking::DataTrackingManager::Instance().trackEvent(eventName, parameters);
}

void MaxAdAdapter::Track(const std::string& eventName, const std::string& key, const std::string& value) const
{
    const Tracking::TrackParameters parameters{{key, value}};
    // The parameters live on this stack frame, so a trackEvent service must copy whatever it wants
    // to keep after the call.
    Track(eventName, &parameters);
}

void MaxAdAdapter::Revenue(AdType format, const platform::ads::MaxAdInfo& ad)
{
    // Stored before the hook runs, so LastAdInfo can answer even if the hook throws. A newer
    // record for the same unit replaces the older one.
    lastRevenue[ad.adUnitIdentifier] = ad;
    const AdDetailInfo record(ad.adUnitIdentifier, format, ad.networkName, ad.networkPlacement, ad.placement,
                              ad.creativeIdentifier, ad.revenue, ad.revenuePrecision);
    if (!services.onRevenue) {
        // With neither a hook nor a manager the record goes no further than lastRevenue.
        if (AdManager::IsInstantiated()) AdManager::Instance()->ContributionManager.OnContribution(record);
        return;
    }
    try {
        services.onRevenue(record);
    } catch (const std::exception& error) {
        engine::LogError("max: the revenue hook failed: ", error.what());
    }
}

AdInfo MaxAdAdapter::LastAdInfo(const std::string& unit) const
{
    const auto found = lastRevenue.find(unit);
    if (found == lastRevenue.end()) return {};
    // Revenue is paid per impression; the eCPM is that per thousand.
    return {found->second.revenue * 1000.0, found->second.revenue, found->second.networkName};
}

void MaxAdAdapter::CountError(ErrorCounts& counts, const std::string& unit, const std::string& message) const
{
    // A missing key starts at zero, so three equal failures of one unit make a single entry with
    // count 3, while a different message makes its own entry.
    if (_adConfig.enableErrorReport) ++counts[unit + message];
}

void MaxAdAdapter::ReportErrors()
{
    if (!_adConfig.enableErrorReport) return;
    const auto now = Now();
    // An empty time lets the first batch through at once. With a reportInterval of 60, a gap of
    // exactly 60 seconds still waits and anything longer sends.
    if (lastSendErrorTime && now - *lastSendErrorTime <= std::chrono::seconds(_adConfig.reportInterval)) return;
    if (!rewardErrorDic.empty()) {
        // The time moves only when there is something to send, so empty counts do not start a new
        // interval. Both formats share it, and the check above is made once, so their batches go
        // out in the same pass.
        lastSendErrorTime = now;
        SendErrors(rewardErrorDic, "RewardError");
    }
    if (!interstitialErrorDic.empty()) {
        lastSendErrorTime = now;
        SendErrors(interstitialErrorDic, "InterstitialError");
    }
}

void MaxAdAdapter::SendErrors(ErrorCounts& counts, const char* eventName)
{
    // The counts are emptied before sending, so an error counted during Track lands in the fresh
    // map and cannot disturb the loop.
    const ErrorCounts sent = std::exchange(counts, {});
    for (const auto& [key, count] : sent) Track(eventName, key, std::to_string(count));
}

bool MaxAdAdapter::IsBannerWanted() const
{
    if (services.isBannerWanted) return services.isBannerWanted();
    // With no ad manager the banner counts as not wanted.
    return AdManager::IsInstantiated() && AdManager::Instance()->isShowBanner;
}

MaxAdAdapter::NativeOrigin MaxAdAdapter::NativePosition() const
{
    if (services.nativeOrigin) return services.nativeOrigin();
    // Without the layout's placeholder: centred on the screen.
    const int width = Utils::GamePlugin::Dp2Px(MRecWidthDp);
    const int height = Utils::GamePlugin::Dp2Px(MRecHeightDp);
    // On a 1080 by 1920 screen at 2 pixels per dp the view is 600 by 500, so the origin is (240,
    // 710). A screen narrower than the view gives a negative left edge.
    return {(engine::Screen::Width() - width) / 2, (engine::Screen::Height() - height) / 2};
}

std::chrono::steady_clock::time_point MaxAdAdapter::Now() const
{
    // A steady clock keeps the report interval unaffected by changes to the device's wall time.
    return services.now ? services.now() : std::chrono::steady_clock::now();
}

} // namespace VeskGames::ad
