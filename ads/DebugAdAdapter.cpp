/*
 * Answers each ad request within the call itself, with no SDK behind it. The three full-screen
 * shows share one path: log, pass an event name to Send, then close the listener with the matching
 * unit id from the configuration. Those ids come from the copy that init stores, so init has to
 * run before a show. Banner, native, splash and preload calls end at their log line.
 */
#include "ads/DebugAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdShowListener.h"

#include "analytics/VeskDataTracker.h"

#include "engine/core/Log.h"

#include <optional>
#include <utility>

// A release build compiles none of this: its registry has no debug source to select.
#ifdef BUBBLES_DEBUG_AD_SOURCE

namespace VeskGames::ad {

DebugAdAdapter::DebugAdAdapter(EventSink sink) : eventSink(std::move(sink)) {}

void DebugAdAdapter::Register(AdAdapterRegistry& registry)
{
    // The factory passes no sink, so a source built through the registry sends its events down the
    // tracker path in Send.
    registry.Register("DebugAdAdapter", [] { return std::make_unique<DebugAdAdapter>(); });
}

void DebugAdAdapter::init(const std::string&, const std::string&, const Config::AdConfig& config)
{
    engine::LogInfo("init debug ad!");
    _adConfig = config;
}

// The listener is released without a call. Readiness does not depend on a preload, because
// canShowRewardAd answers true in any state.
void DebugAdAdapter::preloadRewardVideoAd(bool, std::shared_ptr<AdLoadListener>, bool, const std::string&)
{
    engine::LogInfo("preload debug reward ad!");
}

void DebugAdAdapter::preloadInterstitialAd(int, int, bool, std::shared_ptr<AdLoadListener>, bool)
{
    engine::LogInfo("preload debug interstitial ad!");
}

void DebugAdAdapter::hideBanner() { engine::LogInfo("hide debug banner!"); }

void DebugAdAdapter::showBannerAd(int, int, bool, std::shared_ptr<AdShowListener>) { engine::LogInfo("show debug banner!"); }

void DebugAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string&)
{
    engine::LogInfo("show debug reward ad!");
    Send("DebugReward");
    // onClose runs before this method returns, so the caller must be ready for it during its own
    // call. The event is sent first, even when the listener is null.
    if (listener) listener->onClose(_adConfig.rewardID, std::nullopt);
}

void DebugAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string&)
{
    engine::LogInfo("show debug interstitial ad!");
    Send("DebugInterstitial");
    if (listener) listener->onClose(_adConfig.interstitialID, std::nullopt);
}

void DebugAdAdapter::showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string&)
{
    engine::LogInfo("show debug iamgeInterstitial ad!");
    Send("DebugImageInterstitial");
    if (listener) listener->onClose(_adConfig.imageInterstitialID, std::nullopt);
}

bool DebugAdAdapter::canShowRewardAd()
{
    engine::LogInfo("canShowRewardAd debug!");
    return true;
}

bool DebugAdAdapter::canShowInterstitialAd()
{
    engine::LogInfo("canShowInterstitialAd debug!");
    return true;
}

bool DebugAdAdapter::canShowHighInterstitialAdPrice(float)
{
    engine::LogInfo("can show high price");
    return true;
}

bool DebugAdAdapter::canShowHighRewardAdPrice(float)
{
    engine::LogInfo("can show high price");
    return true;
}

void DebugAdAdapter::showNative(float, float, float, float, const std::string&) { engine::LogInfo("show debug native"); }

void DebugAdAdapter::hideNative() { engine::LogInfo("hide debug native"); }

void DebugAdAdapter::showSplash() { engine::LogInfo("show debug splash"); }

// An injected sink takes the event alone. Without one the current tracker gets it, and with
// neither the event is dropped.
void DebugAdAdapter::Send(const std::string& eventName) const
{
    if (eventSink) {
        eventSink(eventName);
        return;
    }
    if (Tracking::VeskDataTracker* sink = Tracking::VeskDataTracker::Current()) sink->trackEvent(eventName, "", nullptr, nullptr);
}

} // namespace VeskGames::ad

#endif // BUBBLES_DEBUG_AD_SOURCE
