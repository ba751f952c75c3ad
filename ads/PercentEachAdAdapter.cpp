/*
 * Keeps a started source for each usable configuration and picks one by weight whenever an ad is
 * to be shown. Init fills _adAdapters and weights side by side. A show first collects the sources
 * that suit it with Candidates, lets getRandomAdAdapter draw one of them and then calls it through
 * AdSourceGuard. Reward and interstitial preloads and the hides loop over the sources instead. The
 * price questions and the image interstitial question draw from the whole list, so Init must have
 * run before any of these calls can reach a source.
 */
#include "ads/PercentEachAdAdapter.h"

#include "ads/AdAdapterRegistry.h"
#include "ads/AdSourceGuard.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace VeskGames::ad {

namespace {
// Negative weights weigh nothing (they were warned about when the source was added).
int DrawWeight(const Config::AdConfig& config) { return std::max(config.PercentWeight(), 0); }
} // namespace

// The registry, weightRandom and trackEvent are used below without a check, so def must hold the
// resolved policy.
PercentEachAdAdapter::PercentEachAdAdapter(AdPolicyDef policyDef) : def(policyDef.Resolved()) {}

PercentEachAdAdapter::~PercentEachAdAdapter() = default;

// A configuration enters weights, _adAdapters and the returned list together or not at all. If the
// second of three fails to start, index 1 belongs to the third in all of them, and a draw over
// weights still finds the right source.
std::optional<std::vector<Config::AdConfig>> PercentEachAdAdapter::Init(const std::vector<Config::AdConfig>& adConfigs)
{
    std::vector<Config::AdConfig> inUse;
    for (const Config::AdConfig& config : adConfigs) {
        engine::LogInfo("Initialize PEAd:", config.adID.value_or(""));
        std::unique_ptr<IAdAdapter> adapter = def.registry->CreateStarted(config);
        // One failed source does not stop the others. The skip has to come before the push_back
        // calls, or weights and _adAdapters would drift apart.
        if (!adapter) continue;
        if (config.PercentWeight() < 0) engine::LogWarning(config.LogSummary(), ": a negative weight counts as 0");
        weights.push_back(DrawWeight(config));
        // The configuration is copied because the source outlives the caller's vector. Ownership
        // of the adapter moves into the list, so the local pointer is empty from here on.
        _adAdapters.push_back({config, std::move(adapter)});
        inUse.push_back(config);
    }
    // Counts started sources, not weights: a list whose sources all weigh 0 is still returned as
    // in use.
    if (inUse.empty()) {
        engine::LogError("no configured ad source could be started; the game runs without ads");
        return std::nullopt;
    }
    return inUse;
}

// The drawn index refers to the list the weights came from. If the candidates are the sources at
// positions 1, 3 and 4 with weights 10, 0 and 30, the draw runs over {10, 0, 30}, and index 2
// means position 4 of _adAdapters, not position 2.
PercentEachAdAdapter::Source* PercentEachAdAdapter::getRandomAdAdapter(const std::vector<Source*>* candidates,
                                                                       std::string_view tag)
{
    // Stays -1 for an empty candidate list, so weightRandom is not called without weights and the
    // request takes the same failure path as a failed draw.
    int index = -1;
    if (candidates) {
        engine::LogInfo(tag, "availCount", candidates->size());
        if (!candidates->empty()) {
            std::vector<int> candidateWeights;
            candidateWeights.reserve(candidates->size());
            for (const Source* source : *candidates) candidateWeights.push_back(DrawWeight(source->config));
            index = def.weightRandom(candidateWeights);
        }
    } else {
        index = def.weightRandom(weights);
    }
    // The bound must come from the same list as the index: the candidates when given, otherwise
    // all sources.
    const std::size_t count = candidates ? candidates->size() : _adAdapters.size();
    if (index < 0 || static_cast<std::size_t>(index) >= count) {
        // Also reached when no candidate suited, so a show request with nothing ready sends this
        // event too.
        def.trackEvent("InitializePercentEachAdError", nullptr);
        return nullptr;
    }
    engine::LogInfo(tag, "Random", index);
    const auto at = static_cast<std::size_t>(index);
    return candidates ? (*candidates)[at] : &_adAdapters[at];
}

// Calls the predicate once per source; it may put a question to the source itself. The pointers
// lead into _adAdapters, so they are meant for the current request only: adding a source can move
// the elements and leave old pointers dangling.
template <typename Predicate>
std::vector<PercentEachAdAdapter::Source*> PercentEachAdAdapter::Candidates(Predicate&& suits)
{
    std::vector<Source*> found;
    for (Source& source : _adAdapters) {
        if (suits(source)) found.push_back(&source);
    }
    return found;
}

// A policy is its own adapter; its sources were started in Init.
void PercentEachAdAdapter::init(const std::string&, const std::string&, const Config::AdConfig&) {}

void PercentEachAdAdapter::preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener,
                                                bool isIgnoreReady, const std::string& rewardAdParams)
{
    for (Source& source : _adAdapters) {
        // A source that already has an ad ready is left alone. All the others receive the same
        // listener, so one call may bring it reports from several sources.
        if (AdSourceGuard::Ask("canShowRewardAd", source.config, [&] { return source.adapter->canShowRewardAd(); })) continue;
        (void)AdSourceGuard::Run("preloadRewardVideoAd", source.config, [&] {
            source.adapter->preloadRewardVideoAd(vertical, listener, isIgnoreReady, rewardAdParams);
        });
    }
}

void PercentEachAdAdapter::preloadInterstitialAd(int width, int height, bool vertical,
                                                 std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady)
{
    for (Source& source : _adAdapters) {
        if (AdSourceGuard::Ask("canShowInterstitialAd", source.config,
                               [&] { return source.adapter->canShowInterstitialAd(); })) {
            continue;
        }
        (void)AdSourceGuard::Run("preloadInterstitialAd", source.config, [&] {
            source.adapter->preloadInterstitialAd(width, height, vertical, listener, isIgnoreReady);
        });
    }
}

// Unlike the other two preloads, this one loads a single drawn source rather than each source that
// still lacks an ad.
void PercentEachAdAdapter::preloadImageInterstitialAd(bool isIgnoreReady)
{
    const char* tag = "preloadImageInterstitialAd";
    const std::vector<Source*> candidates = Candidates([](const Source& source) {
        return source.config.enableInterstitial && !source.config.imageInterstitialID.empty();
    });
    // Having no source set up for image interstitials is a normal case; returning here keeps
    // getRandomAdAdapter from sending its error event for it.
    if (candidates.empty()) return;
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        (void)AdSourceGuard::Run(tag, source->config, [&] { source->adapter->preloadImageInterstitialAd(isIgnoreReady); });
    }
}

// The draw is limited to sources that report an ad ready now, so a heavy source without one cannot
// win it. With weights 20, 50 and 60 and the second not ready, the draw runs over {20, 60}. If
// none is ready, the method returns without calling the listener.
void PercentEachAdAdapter::showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    const char* tag = "showRewardVideo";
    // The source is const here, yet its adapter can still be asked, since a const unique_ptr does
    // not make the object it points to const.
    const std::vector<Source*> candidates = Candidates([](const Source& source) {
        return AdSourceGuard::Ask("canShowRewardAd", source.config, [&] { return source.adapter->canShowRewardAd(); });
    });
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        AdSourceGuard::Show(tag, source->config, source->config.rewardID, listener,
                            [&] { source->adapter->showRewardVideo(listener, position); });
    }
}

void PercentEachAdAdapter::showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    const char* tag = "showInterstitialAd";
    const std::vector<Source*> candidates = Candidates([](const Source& source) {
        return AdSourceGuard::Ask("canShowInterstitialAd", source.config,
                                  [&] { return source.adapter->canShowInterstitialAd(); });
    });
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        AdSourceGuard::Show(tag, source->config, source->config.interstitialID, listener,
                            [&] { source->adapter->showInterstitialAd(listener, position); });
    }
}

void PercentEachAdAdapter::showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    const char* tag = "showImageInterstitialAd";
    const auto ready = [](const Source& source) {
        return AdSourceGuard::Ask("canShowImageInterstitialAd", source.config,
                                  [&] { return source.adapter->canShowImageInterstitialAd(); });
    };
    const std::vector<Source*> candidates = Candidates(ready);
    Source* source = getRandomAdAdapter(&candidates, tag);
    // The drawn source is asked once more directly before the show. If it fails here, the request
    // ends; no other candidate is drawn in its place.
    if (!source || source->config.imageInterstitialID.empty() || !ready(*source)) return;
    AdSourceGuard::Show(tag, source->config, source->config.imageInterstitialID, listener,
                        [&] { source->adapter->showImageInterstitialAd(listener, position); });
}

void PercentEachAdAdapter::showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener)
{
    const char* tag = "showBannerAd";
    // Selected by configuration alone, so the drawn source may have no banner loaded yet.
    const std::vector<Source*> candidates =
        Candidates([](const Source& source) { return source.config.enableBanner; });
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        AdSourceGuard::Show(tag, source->config, source->config.bannerID, listener,
                            [&] { source->adapter->showBannerAd(width, height, showAtTop, listener); });
    }
}

void PercentEachAdAdapter::hideBanner()
{
    // The source drawn by showBannerAd is not remembered, so each source with banners enabled is
    // told to hide.
    for (Source& source : _adAdapters) {
        if (!source.config.enableBanner) continue;
        (void)AdSourceGuard::Run("hideBanner", source.config, [&] { source.adapter->hideBanner(); });
    }
}

void PercentEachAdAdapter::showNative(float x, float y, float width, float height, const std::string& position)
{
    const char* tag = "showNative";
    const std::vector<Source*> candidates =
        Candidates([](const Source& source) { return source.config.enableNative; });
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        (void)AdSourceGuard::Run(tag, source->config, [&] { source->adapter->showNative(x, y, width, height, position); });
    }
}

void PercentEachAdAdapter::hideNative()
{
    // As with banners, the source that showed the native ad is not recorded, so each enabled one
    // gets the call.
    for (Source& source : _adAdapters) {
        if (!source.config.enableNative) continue;
        (void)AdSourceGuard::Run("hideNative", source.config, [&] { source.adapter->hideNative(); });
    }
}

void PercentEachAdAdapter::showSplash()
{
    const char* tag = "showSplash";
    const std::vector<Source*> candidates =
        Candidates([](const Source& source) { return source.config.enableSplash; });
    if (Source* source = getRandomAdAdapter(&candidates, tag)) {
        (void)AdSourceGuard::Run(tag, source->config, [&] { source->adapter->showSplash(); });
    }
}

bool PercentEachAdAdapter::canShowRewardAd()
{
    // Stops at the first source that says yes, so the later ones are not asked. No draw takes
    // place, and with no sources the answer is false.
    return std::any_of(_adAdapters.begin(), _adAdapters.end(), [](const Source& source) {
        return AdSourceGuard::Ask("canShowRewardAd", source.config, [&] { return source.adapter->canShowRewardAd(); });
    });
}

bool PercentEachAdAdapter::canShowInterstitialAd()
{
    return std::any_of(_adAdapters.begin(), _adAdapters.end(), [](const Source& source) {
        return AdSourceGuard::Ask("canShowInterstitialAd", source.config,
                                  [&] { return source.adapter->canShowInterstitialAd(); });
    });
}

bool PercentEachAdAdapter::canShowImageInterstitialAd()
{
    const char* tag = "canShowImageInterstitialAd";
    // Passing null draws from all sources with the weights stored by Init. The answer therefore
    // concerns the one drawn source, and repeated calls may ask different ones.
    Source* source = getRandomAdAdapter(nullptr, tag);
    return source && !source->config.imageInterstitialID.empty() &&
           AdSourceGuard::Ask(tag, source->config, [&] { return source->adapter->canShowImageInterstitialAd(); });
}

bool PercentEachAdAdapter::canShowHighRewardAdPrice(float price)
{
    const char* tag = "canShowHighRewardAdPrice";
    Source* source = getRandomAdAdapter(nullptr, tag);
    // A failed draw gives null and so answers false; a source with rewards disabled is not asked.
    return source && source->config.enableReward &&
           AdSourceGuard::Ask(tag, source->config, [&] { return source->adapter->canShowHighRewardAdPrice(price); });
}

bool PercentEachAdAdapter::canShowHighInterstitialAdPrice(float price)
{
    const char* tag = "canShowHighInterstitialAdPrice";
    Source* source = getRandomAdAdapter(nullptr, tag);
    return source && source->config.enableInterstitial &&
           AdSourceGuard::Ask(tag, source->config, [&] { return source->adapter->canShowHighInterstitialAdPrice(price); });
}

} // namespace VeskGames::ad
