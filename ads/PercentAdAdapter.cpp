/*
 * Settles at Init on a single ad source and forwards the ad operations to it through
 * AdSourceGuard. Init builds one weight per configuration, draws an index, starts the source at
 * that index and keeps it with a copy of its configuration. Until that has succeeded, shows, hides
 * and preloads do nothing and the readiness questions answer false. Afterwards the stored
 * configuration decides which kinds of ad reach the source, and the reward and interstitial shows
 * also need the source to say it is ready.
 */
#include "ads/PercentAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdSourceGuard.h"

#include "engine/core/Log.h"

#include <cstddef>
#include <utility>

namespace VeskGames::ad {

// Init uses the registry, weightRandom and trackEvent without checking them, so def keeps the
// result of Resolved() rather than the policy as it was passed in.
PercentAdAdapter::PercentAdAdapter(AdPolicyDef policyDef) : def(policyDef.Resolved()) {}

PercentAdAdapter::~PercentAdAdapter() = default;

// Each configuration adds exactly one entry to weights, even when it counts as 0, because the
// drawn index is used directly on adConfigs. Weights 30, -5 and 70, with no class serving the
// third, become {30, 0, 0}; leaving entries out instead would make the index point at the wrong
// configuration.
std::optional<std::vector<Config::AdConfig>> PercentAdAdapter::Init(const std::vector<Config::AdConfig>& adConfigs)
{
    // A configuration that no class serves can never show an ad: it weighs nothing, so the
    // draw only picks sources that exist. Negative weights weigh nothing either.
    std::vector<int> weights;
    weights.reserve(adConfigs.size());
    for (const Config::AdConfig& config : adConfigs) {
        int weight = config.PercentWeight();
        if (weight < 0) {
            engine::LogWarning(config.LogSummary(), ": a negative weight counts as 0");
            weight = 0;
        }
        if (!def.registry->Serves(config)) {
            engine::LogError("AdAdapter is Null![adID=", config.adID.value_or(""), "]");
            weight = 0;
        }
        weights.push_back(weight);
    }
    const int index = def.weightRandom(weights);
    // Any index outside the list counts as a failed draw. With an empty adConfigs no index can
    // pass, so that case ends here too.
    if (index < 0 || static_cast<std::size_t>(index) >= adConfigs.size()) {
        engine::LogInfo("Initialize PercentAd failed");
        def.trackEvent("InitializePercentAdError", nullptr);
        return std::nullopt;
    }
    const Config::AdConfig& chosen = adConfigs[static_cast<std::size_t>(index)];
    const std::string adID = chosen.adID.value_or("");
    engine::LogInfo("Initialize PercentAd success :", adID);
    const AdPolicyDef::Parameters parameters = {{"ChoseAd", adID}};
    // Sent before the source is started, so the event records the draw and not a working source.
    def.trackEvent("InitializePercentAd", &parameters);

    // A source that cannot be started is not replaced by a second draw; currAdapter stays null and
    // the later calls do nothing.
    currAdapter = def.registry->CreateStarted(chosen);
    if (!currAdapter) {
        engine::LogError("the drawn ad source \"", adID, "\" could not be started; the game runs without ads");
        return std::nullopt;
    }
    // Stored only once the source exists, which is why the methods below test currAdapter alone
    // before they dereference currAdConfig. It is a copy because chosen refers into the caller's
    // vector.
    currAdConfig = chosen;
    return std::vector<Config::AdConfig>{chosen};
}

// The pointer leads into this object's own optional, so it must not be kept longer than the
// adapter.
const Config::AdConfig* PercentAdAdapter::getConfig() const { return currAdConfig ? &*currAdConfig : nullptr; }

// A policy is its own adapter; its source was started in Init.
void PercentAdAdapter::init(const std::string&, const std::string&, const Config::AdConfig&) {}

void PercentAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady,
                                            const std::string& rewardAdParams)
{
    // currAdapter has to be tested first, as currAdConfig may be empty without it. A refused
    // preload returns without calling the listener.
    if (!currAdapter || !currAdConfig->enableReward) return;
    (void)AdSourceGuard::Run("preloadRewardVideoAd", *currAdConfig, [&] {
        currAdapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady, rewardAdParams);
    });
}

void PercentAdAdapter::preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener,
                                             bool isIgnoreReady)
{
    if (!currAdapter || !currAdConfig->enableInterstitial) return;
    (void)AdSourceGuard::Run("preloadInterstitialAd", *currAdConfig, [&] {
        currAdapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
    });
}

void PercentAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady)
{
    // Needs the interstitial switch as well as an image ID of its own.
    if (!currAdapter || !currAdConfig->enableInterstitial || currAdConfig->imageInterstitialID.empty()) return;
    (void)AdSourceGuard::Run("preloadImageInterstitialAd", *currAdConfig,
                             [&] { currAdapter->preloadImageInterstitialAd(isIgnoreReady); });
}

void PercentAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    // Readiness is asked again at the moment of showing, so a caller need not have asked before.
    // The same call covers the null source and the reward switch, which makes the dereferences
    // below valid. When it answers false, the listener is not called from here.
    if (!canShowRewardAd()) return;
    // The lambda refers to listener and position by reference, so it may only run while this
    // method is still active.
    AdSourceGuard::Show("showRewardVideo", *currAdConfig, currAdConfig->rewardID, listener,
                        [&] { currAdapter->showRewardVideo(listener, position); });
}

void PercentAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    if (!canShowInterstitialAd()) return;
    AdSourceGuard::Show("showInterstitialAd", *currAdConfig, currAdConfig->interstitialID, listener,
                        [&] { currAdapter->showInterstitialAd(listener, position); });
}

void PercentAdAdapter::showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    if (!canShowImageInterstitialAd()) return;
    AdSourceGuard::Show("showImageInterstitialAd", *currAdConfig, currAdConfig->imageInterstitialID, listener,
                        [&] { currAdapter->showImageInterstitialAd(listener, position); });
}

void PercentAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener)
{
    // Banners depend on the switch alone; the source is not asked whether one is ready.
    if (!currAdapter || !currAdConfig->enableBanner) return;
    AdSourceGuard::Show("showBannerAd", *currAdConfig, currAdConfig->bannerID, listener,
                        [&] { currAdapter->showBannerAd(width, height, showAtTop, listener); });
}

void PercentAdAdapter::hideBanner()
{
    if (!currAdapter || !currAdConfig->enableBanner) return;
    (void)AdSourceGuard::Run("hideBanner", *currAdConfig, [&] { currAdapter->hideBanner(); });
}

void PercentAdAdapter::showNative(float x, float y, float width, float height, const std::string& position)
{
    if (!currAdapter || !currAdConfig->enableNative) return;
    (void)AdSourceGuard::Run("showNative", *currAdConfig, [&] { currAdapter->showNative(x, y, width, height, position); });
}

void PercentAdAdapter::hideNative()
{
    if (!currAdapter || !currAdConfig->enableNative) return;
    (void)AdSourceGuard::Run("hideNative", *currAdConfig, [&] { currAdapter->hideNative(); });
}

void PercentAdAdapter::showSplash()
{
    if (!currAdapter || !currAdConfig->enableSplash) return;
    (void)AdSourceGuard::Run("showSplash", *currAdConfig, [&] { currAdapter->showSplash(); });
}

bool PercentAdAdapter::canShowRewardAd()
{
    // The tests run from left to right: no source, then a disabled kind, and only then the
    // question to the source itself.
    return currAdapter && currAdConfig->enableReward &&
           AdSourceGuard::Ask("canShowRewardAd", *currAdConfig, [&] { return currAdapter->canShowRewardAd(); });
}

bool PercentAdAdapter::canShowInterstitialAd()
{
    return currAdapter && currAdConfig->enableInterstitial &&
           AdSourceGuard::Ask("canShowInterstitialAd", *currAdConfig, [&] { return currAdapter->canShowInterstitialAd(); });
}

bool PercentAdAdapter::canShowImageInterstitialAd()
{
    return currAdapter && !currAdConfig->imageInterstitialID.empty() &&
           AdSourceGuard::Ask("canShowImageInterstitialAd", *currAdConfig,
                              [&] { return currAdapter->canShowImageInterstitialAd(); });
}

bool PercentAdAdapter::canShowHighRewardAdPrice(float price)
{
    // The price is passed on unchanged; what counts as high enough is left to the source.
    return currAdapter && currAdConfig->enableReward &&
           AdSourceGuard::Ask("canShowHighRewardAdPrice", *currAdConfig,
                              [&] { return currAdapter->canShowHighRewardAdPrice(price); });
}

bool PercentAdAdapter::canShowHighInterstitialAdPrice(float price)
{
    return currAdapter && currAdConfig->enableInterstitial &&
           AdSourceGuard::Ask("canShowHighInterstitialAdPrice", *currAdConfig,
                              [&] { return currAdapter->canShowHighInterstitialAdPrice(price); });
}

} // namespace VeskGames::ad
