/*
 * Turns the SDK's banner events into log lines, tracking events, revenue reports and a delayed
 * retry. The constructor hooks up the handlers and makes the reload object early. Each handler
 * copies what it needs and posts it through the adapter, so the On... methods run later as posted
 * tasks. A failed load goes from OnLoadFailed to the component returned by ReloadObject, which
 * waits and then calls back into the adapter's showBannerAd.
 */
#include "ads/MaxBannerCallback.h"

#include "ads/MaxAdAdapter.h"
#include "ads/MaxBannerCallbackObj.h"

#include "platform/ads/MaxSdk.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <memory>

namespace VeskGames::ad {

using platform::ads::MaxAdInfo;
using platform::ads::MaxErrorInfo;

MaxBannerCallback::MaxBannerCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds)
    : _adAdapter(adAdapter), loadTimeout(loadTimeoutSeconds)
{
    MaxAdAdapter& source = _adAdapter;
    // Capturing source by reference binds to the adapter itself, not to the local name, so the
    // handlers can still use it after the constructor returns.
    source.Sdk().SetBannerEvents({
        .loaded = [this, &source](const std::string&, const MaxAdInfo&) { source.Post([this] { OnLoaded(); }); },
        .loadFailed = [this, &source](const std::string&, const MaxErrorInfo& error) {
            source.Post([this, code = error.code] { OnLoadFailed(code); });
        },
        .clicked = [this, &source](const std::string&, const MaxAdInfo&) {
            source.Post([this] {
                engine::LogInfo("MaxBannerCallback OnBannerAdClickedEvent");
                _adAdapter.Track("Max_Banner_Click");
            });
        },
        .collapsed = [&source](const std::string&, const MaxAdInfo&) {
            source.Post([] { engine::LogInfo("MaxBannerCallback OnBannerAdCollapsedEvent"); });
        },
        .expanded = [&source](const std::string&, const MaxAdInfo&) {
            source.Post([] { engine::LogInfo("MaxBannerCallback OnBannerAdExpandedEvent"); });
        },
        .revenuePaid = [this, &source](const std::string&, const MaxAdInfo& ad) { source.Post([this, ad] { OnRevenuePaid(ad); }); },
    });
    // A null result is fine here: without a current world nothing is made, and OnLoadFailed asks
    // again.
    ReloadObject();
}

MaxBannerCallback::~MaxBannerCallback()
{
    if (engine::SceneObject* object = reloadObject.Get()) object->GetWorld().Destroy(object);
}

// A loadTimeout below the minimum, zero included, is raised to it; a larger one is used unchanged.
int MaxBannerCallback::ReloadDelaySeconds() const { return std::max(loadTimeout, MaxAdAdapter::MinimumBannerReloadSeconds); }

void MaxBannerCallback::OnLoaded()
{
    engine::LogInfo("MaxBannerCallback OnBannerAdLoadedEvent");
    _adAdapter.Track("Max_Banner_Show");
}

void MaxBannerCallback::OnLoadFailed(int code)
{
    engine::LogInfo("MaxBannerCallback OnBannerAdLoadFailedEvent ", code);
    MaxBannerCallbackObj* reloader = ReloadObject();
    if (!reloader) {
        engine::LogWarning("MaxBannerCallback: no world to reload the banner in");
        return;
    }
    // A reload already waiting covers this failure too, so failures never speed reloads up.
    static_cast<void>(reloader->ReloadAfter(ReloadDelaySeconds(), [this, alive = std::weak_ptr<int>(_adAdapter.lifetime)] {
        // The lifetime token is tested first because this and _adAdapter must not be touched once
        // the adapter is gone. Whether a banner is wanted is asked after the wait, since the
        // answer may have changed meanwhile.
        if (!alive.expired() && _adAdapter.IsBannerWanted()) _adAdapter.showBannerAd(0, 0, false, nullptr);
    }));
}

void MaxBannerCallback::OnRevenuePaid(const MaxAdInfo& ad) { _adAdapter.Revenue(AdType::BANNER, ad); }

MaxBannerCallbackObj* MaxBannerCallback::ReloadObject()
{
    if (engine::SceneObject* object = reloadObject.Get()) return object->GetComponent<MaxBannerCallbackObj>();
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    MaxBannerCallbackObj* made = nullptr;
    // The lambda fills made by reference, so the return below relies on Build having run it by
    // then.
    world.Build([&] {
        engine::SceneObject& object = world.CreateObject(MaxBannerCallbackObj::ObjectName);
        world.DontDestroyOnLoad(object);
        made = &object.AddComponent<MaxBannerCallbackObj>();
        reloadObject = &object;
    });
    return made;
}

} // namespace VeskGames::ad
