#pragma once
// The banner receiver of the MAX source: subscribes to the SDK's banner events when made, sends
// the banner's tracking events and, when a banner fails to load, shows it again after the
// reload delay (loadTimeout, never less than the source's minimum) while the game still wants a
// banner. Owned by MaxAdAdapter; its reload object lives in the current world. Main thread.

#include "engine/scene/ObjectHandle.h"
#include "platform/ads/MaxSdkEvents.h"

#include <string>

namespace VeskGames::ad {

class MaxAdAdapter;
class MaxBannerCallbackObj;

class MaxBannerCallback {
public:
    MaxBannerCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds);
    MaxBannerCallback(const MaxBannerCallback&) = delete;
    MaxBannerCallback& operator=(const MaxBannerCallback&) = delete;
    ~MaxBannerCallback();

    // Seconds between a failed banner load and the next show.
    int ReloadDelaySeconds() const;

private:
    void OnLoaded();
    void OnLoadFailed(int code);
    void OnRevenuePaid(const platform::ads::MaxAdInfo& ad);
    MaxBannerCallbackObj* ReloadObject();

    MaxAdAdapter& _adAdapter;
    int loadTimeout;
    engine::ObjectHandle reloadObject;
};

} // namespace VeskGames::ad
