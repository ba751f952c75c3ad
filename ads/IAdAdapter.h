#pragma once
// What every ad source offers the ad manager (and what a mediation policy offers in its place).
// A show with nothing ready does nothing and reports nothing; while an ad is on screen the
// source reports through the request's AdShowListener (codeID is the unit id), load failures
// through the preload's AdLoadListener. position is the caller's placement name, used only for
// tracking. Main thread; a source may throw, and the policies guard every call.

#include "framework/config/AdConfig.h"

#include <memory>
#include <string>

namespace VeskGames::ad {

class AdLoadListener;
class AdShowListener;

class IAdAdapter {
public:
    IAdAdapter() = default;
    IAdAdapter(const IAdAdapter&) = delete;
    IAdAdapter& operator=(const IAdAdapter&) = delete;
    virtual ~IAdAdapter() = default;

    virtual void init(const std::string& appID, const std::string& appKey, const Config::AdConfig& config) = 0;
    virtual void preloadRewardVideoAd(bool vertical, std::shared_ptr<AdLoadListener> listener, bool isIgnoreReady,
                                      const std::string& rewardAdParams) = 0;
    virtual void preloadInterstitialAd(int width, int height, bool vertical, std::shared_ptr<AdLoadListener> listener,
                                       bool isIgnoreReady) = 0;
    virtual void hideBanner() = 0;
    // listener may be null.
    virtual void showBannerAd(int width, int height, bool showAtTop, std::shared_ptr<AdShowListener> listener) = 0;
    virtual void showInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
    virtual void showRewardVideo(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
    [[nodiscard]] virtual bool canShowRewardAd() = 0;
    [[nodiscard]] virtual bool canShowInterstitialAd() = 0;
    // The rectangle in screen pixels.
    virtual void showNative(float x, float y, float width, float height, const std::string& position) = 0;
    virtual void hideNative() = 0;
    virtual void showSplash() = 0;
    [[nodiscard]] virtual bool canShowHighInterstitialAdPrice(float price) = 0;
    [[nodiscard]] virtual bool canShowHighRewardAdPrice(float price) = 0;
    // The source's configuration; nullptr for a policy that spans several sources. Lives as
    // long as the adapter.
    [[nodiscard]] virtual const Config::AdConfig* getConfig() const = 0;
    [[nodiscard]] virtual bool canShowImageInterstitialAd() = 0;
    virtual void showImageInterstitialAd(std::shared_ptr<AdShowListener> listener, const std::string& position) = 0;
    virtual void preloadImageInterstitialAd(bool isIgnoreReady) = 0;
};

} // namespace VeskGames::ad
