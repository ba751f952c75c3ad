#pragma once
// The rewarded-video receiver of the MAX source: subscribes to the SDK's rewarded events when
// made, keeps the busy state of rewarded loads, and hands each event, on the main thread, to
// the source's last load and show listeners. Owned by MaxAdAdapter; main thread.

#include "ads/AdBusyState.h"

#include "platform/ads/MaxSdkEvents.h"

#include <string>

namespace VeskGames::ad {

class MaxAdAdapter;

class MaxRewardCallback {
public:
    MaxRewardCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds, AdBusyState::SteadyNow now);
    MaxRewardCallback(const MaxRewardCallback&) = delete;
    MaxRewardCallback& operator=(const MaxRewardCallback&) = delete;

    AdBusyState& Busy() { return _isBusy; }

private:
    void OnLoaded(const std::string& unit);
    void OnLoadFailed(const std::string& unit, int code);
    void OnDisplayFailed(const std::string& unit, int code);
    void OnDisplayed(const std::string& unit);
    void OnClicked(const std::string& unit);
    void OnHidden(const std::string& unit);
    void OnRewardReceived(const std::string& unit, const platform::ads::MaxReward& reward);
    void OnRevenuePaid(const platform::ads::MaxAdInfo& ad);

    MaxAdAdapter& _adAdapter;
    AdBusyState _isBusy;
};

} // namespace VeskGames::ad
