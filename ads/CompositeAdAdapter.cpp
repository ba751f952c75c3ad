/*
 * Runs several ad sources as one adapter, ranked by their order in the configuration. Init starts
 * the sources and keeps those that came up; every later call walks that list, skipping sources
 * whose configuration lacks the format. Preloads and hideBanner go to each enabled source, while a
 * show goes to one source and ends the walk. Readiness queries stop at the first source that says
 * yes. Source calls in these walks go through AdSourceGuard, so one that throws does not stop the
 * sources after it from being tried.
 */
#include "ads/CompositeAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdSourceGuard.h"

#include "engine/core/Log.h"

#include <utility>

namespace VeskGames::ad {

// Resolving here guarantees that def.registry is set before Init dereferences it.
CompositeAdAdapter::CompositeAdAdapter(AdPolicyDef policyDef) : def(policyDef.Resolved()) {}

CompositeAdAdapter::~CompositeAdAdapter() = default;

// Returns the configurations that really started, in their given order, or nullopt when none did.
// With three configurations of which the second cannot start, the list holds the first and third,
// and the third becomes the second choice for shows. The lists are appended to and not cleared, so
// this is meant to run once per policy.
std::optional<std::vector<Config::AdConfig>> CompositeAdAdapter::Init(const std::vector<Config::AdConfig>& adConfigs)
{
    std::vector<Config::AdConfig> inUse;
    for (const Config::AdConfig& config : adConfigs) {
        engine::LogInfo("Initialize Ad:", config.adID.value_or(""));
        std::unique_ptr<IAdAdapter> adapter = def.registry->CreateStarted(config);
        // A null adapter means the source could not be started; the others still get their turn.
        if (!adapter) continue;
        // Configuration and adapter stay together because the walks below read the enable flags
        // and ad ids before they touch the adapter.
        _adAdapters.push_back({config, std::move(adapter)});
        inUse.push_back(config);
    }
    if (inUse.empty()) {
        engine::LogError("no configured ad source could be started; the game runs without ads");
        return std::nullopt;
    }
    return inUse;
}

// The pointer remains owned by this policy. A source without an adID never matches, and of two
// with the same adID the earlier one is returned.
IAdAdapter* CompositeAdAdapter::GetAdAdapter(std::string_view adID) const
{
    for (const Source& source : _adAdapters) {
        if (source.config.adID && *source.config.adID == adID) return source.adapter.get();
    }
    return nullptr;
}

// A policy is its own adapter; its sources were started in Init.
void CompositeAdAdapter::init(const std::string&, const std::string&, const Config::AdConfig&) {}

void CompositeAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                                              bool isIgnoreReady, const std::string& rewardAdParams)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableReward) continue;
        (void)AdSourceGuard::Run("preloadRewardVideoAd", source.config, [&] {
            // The listener is passed by copy, not moved, because the next enabled source in the
            // loop needs it as well; one request can therefore report from several sources.
            source.adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady, rewardAdParams);
        });
    }
}

void CompositeAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                               std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableInterstitial) continue;
        (void)AdSourceGuard::Run("preloadInterstitialAd", source.config, [&] {
            source.adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
        });
    }
}

void CompositeAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady)
{
    for (Source& source : _adAdapters) {
        // Preloading needs both the interstitial flag and an image interstitial id; a source with
        // only one of them is passed over.
        if (!source.config.enableInterstitial || source.config.imageInterstitialID.empty()) continue;
        (void)AdSourceGuard::Run("preloadImageInterstitialAd", source.config,
                                 [&] { source.adapter->preloadImageInterstitialAd(isIgnoreReady); });
    }
}

// Readiness is asked again at show time, in the same order and with the same flag as
// canShowRewardAd, so the source that made that query true is normally the one shown. If the first
// source throws when asked, the second says no and the third says yes, only the third shows. When
// no source is ready the listener hears nothing, so the readiness check has to come first.
void CompositeAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableReward) continue;
        if (!AdSourceGuard::Ask("canShowRewardAd", source.config, [&] { return source.adapter->canShowRewardAd(); })) continue;
        AdSourceGuard::Show("showRewardVideo", source.config, source.config.rewardID, listener,
                            [&] { source.adapter->showRewardVideo(listener, position); });
        // The walk ends even when the show threw: the listener has already been told of the error,
        // and trying another source would give the same request a second outcome.
        return;
    }
}

void CompositeAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableInterstitial) continue;
        // A source that throws here counts as not ready, so the walk moves on to the next one.
        if (!AdSourceGuard::Ask("canShowInterstitialAd", source.config,
                                [&] { return source.adapter->canShowInterstitialAd(); })) {
            continue;
        }
        AdSourceGuard::Show("showInterstitialAd", source.config, source.config.interstitialID, listener,
                            [&] { source.adapter->showInterstitialAd(listener, position); });
        return;
    }
}

void CompositeAdAdapter::showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    for (Source& source : _adAdapters) {
        // The image interstitial id alone decides whether a source takes part, matching
        // canShowImageInterstitialAd.
        if (source.config.imageInterstitialID.empty()) continue;
        if (!AdSourceGuard::Ask("canShowImageInterstitialAd", source.config,
                                [&] { return source.adapter->canShowImageInterstitialAd(); })) {
            continue;
        }
        AdSourceGuard::Show("showImageInterstitialAd", source.config, source.config.imageInterstitialID, listener,
                            [&] { source.adapter->showImageInterstitialAd(listener, position); });
        return;
    }
}

// Banners have no readiness query: the first enabled source gets the request, and if it throws the
// listener hears the error and no other source is tried.
void CompositeAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableBanner) continue;
        AdSourceGuard::Show("showBannerAd", source.config, source.config.bannerID, listener,
                            [&] { source.adapter->showBannerAd(width, height, showAtTop, listener); });
        return;
    }
}

// Goes to every banner source without stopping, so the result does not depend on which of them is
// showing.
void CompositeAdAdapter::hideBanner()
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableBanner) continue;
        (void)AdSourceGuard::Run("hideBanner", source.config, [&] { source.adapter->hideBanner(); });
    }
}

// A native show has no listener, so a failure is only logged and the caller is not told.
void CompositeAdAdapter::showNative(float x, float y, float width, float height, const std::string& position)
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableNative) continue;
        (void)AdSourceGuard::Run("showNative", source.config,
                                 [&] { source.adapter->showNative(x, y, width, height, position); });
        return;
    }
}

// Stops at the first enabled source because showNative picks by the same flag and order, so both
// reach the same one.
void CompositeAdAdapter::hideNative()
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableNative) continue;
        (void)AdSourceGuard::Run("hideNative", source.config, [&] { source.adapter->hideNative(); });
        return;
    }
}

// The first source with splash enabled is the only one tried, with no readiness query beforehand.
void CompositeAdAdapter::showSplash()
{
    for (Source& source : _adAdapters) {
        if (!source.config.enableSplash) continue;
        (void)AdSourceGuard::Run("showSplash", source.config, [&] { source.adapter->showSplash(); });
        return;
    }
}

bool CompositeAdAdapter::canShowRewardAd()
{
    for (Source& source : _adAdapters) {
        // The flag is tested first, so a source with rewards switched off is never asked.
        if (source.config.enableReward &&
            AdSourceGuard::Ask("canShowRewardAd", source.config, [&] { return source.adapter->canShowRewardAd(); })) {
            return true;
        }
    }
    return false;
}

// Keep the flag and the question in step with showInterstitialAd; if they differed, a yes here
// could lead to a show that finds no source.
bool CompositeAdAdapter::canShowInterstitialAd()
{
    for (Source& source : _adAdapters) {
        if (source.config.enableInterstitial &&
            AdSourceGuard::Ask("canShowInterstitialAd", source.config,
                               [&] { return source.adapter->canShowInterstitialAd(); })) {
            return true;
        }
    }
    return false;
}

bool CompositeAdAdapter::canShowImageInterstitialAd()
{
    for (Source& source : _adAdapters) {
        if (!source.config.imageInterstitialID.empty() &&
            AdSourceGuard::Ask("canShowImageInterstitialAd", source.config,
                               [&] { return source.adapter->canShowImageInterstitialAd(); })) {
            return true;
        }
    }
    return false;
}

// The price is handed on unchanged and each source judges it for itself. One yes is enough: with
// answers no, yes, the walk ends at the second source, and a source that throws counts as no.
bool CompositeAdAdapter::canShowHighRewardAdPrice(float price)
{
    for (Source& source : _adAdapters) {
        if (source.config.enableReward &&
            AdSourceGuard::Ask("canShowHighRewardAdPrice", source.config,
                               [&] { return source.adapter->canShowHighRewardAdPrice(price); })) {
            return true;
        }
    }
    return false;
}

bool CompositeAdAdapter::canShowHighInterstitialAdPrice(float price)
{
    for (Source& source : _adAdapters) {
        if (source.config.enableInterstitial &&
            AdSourceGuard::Ask("canShowHighInterstitialAdPrice", source.config,
                               [&] { return source.adapter->canShowHighInterstitialAdPrice(price); })) {
            return true;
        }
    }
    // Reached when no source is enabled, when all the enabled ones refuse or throw, and when Init
    // started none.
    return false;
}

} // namespace VeskGames::ad
