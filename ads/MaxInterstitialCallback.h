#pragma once
// The interstitial receiver of the MAX source: subscribes to the SDK's interstitial events when
// made, keeps the busy state of interstitial loads, and hands each event, on the main thread, to
// the source's last load and show listeners. A hidden interstitial is reported as closed, then
// dismissed, so callers that go on from their close callback always do. Owned by MaxAdAdapter.

#include "ads/AdBusyState.h"

#include "platform/ads/MaxSdkEvents.h"

#include <string>

namespace VeskGames::ad {

class MaxAdAdapter;

class MaxInterstitialCallback {
public:
    MaxInterstitialCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds, AdBusyState::SteadyNow now);
    MaxInterstitialCallback(const MaxInterstitialCallback&) = delete;
    MaxInterstitialCallback& operator=(const MaxInterstitialCallback&) = delete;

    AdBusyState& Busy() { return _isBusy; }

private:
    void OnLoaded(const std::string& unit);
    void OnLoadFailed(const std::string& unit, int code);
    void OnDisplayFailed(const std::string& unit, int code);
    void OnDisplayed();
    void OnClicked(const std::string& unit);
    void OnHidden(const std::string& unit);
    void OnRevenuePaid(const platform::ads::MaxAdInfo& ad);

    MaxAdAdapter& _adAdapter;
    AdBusyState _isBusy;
};

} // namespace VeskGames::ad
