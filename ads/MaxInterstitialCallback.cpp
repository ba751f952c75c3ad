/*
 * Relays interstitial events from the SDK to the adapter's listeners, tracking and error counts.
 * Posted handlers read the adapter's interstitialShow record, whose isOver flag makes the first of
 * a display failure or a hide end the show for the listener. Load failures, display failures and
 * hides also release the busy state. Tracking and revenue do not depend on that flag, so they are
 * still reported for a show that has ended.
 */
#include "ads/MaxInterstitialCallback.h"

#include "ads/AdLoadListener.h"
#include "ads/AdShowListener.h"
#include "ads/MaxAdAdapter.h"

#include "platform/ads/MaxSdk.h"

#include "engine/core/Log.h"

#include <utility>

namespace VeskGames::ad {

using platform::ads::MaxAdInfo;
using platform::ads::MaxErrorInfo;

MaxInterstitialCallback::MaxInterstitialCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds, AdBusyState::SteadyNow now)
    : _adAdapter(adAdapter), _isBusy(loadTimeoutSeconds, std::move(now))
{
    // The SDK calls these on its own thread: each only posts to the main thread.
    MaxAdAdapter& source = _adAdapter;
    // The unit id and error code are captured by value, because the posted task runs after the
    // SDK's references may have gone.
    source.Sdk().SetInterstitialEvents({
        .loaded = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnLoaded(unit); }); },
        .loadFailed = [this, &source](const std::string& unit, const MaxErrorInfo& error) {
            source.Post([this, unit, code = error.code] { OnLoadFailed(unit, code); });
        },
        .displayFailed = [this, &source](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            source.Post([this, unit, code = error.code] { OnDisplayFailed(unit, code); });
        },
        .displayed = [this, &source](const std::string&, const MaxAdInfo&) { source.Post([this] { OnDisplayed(); }); },
        .clicked = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnClicked(unit); }); },
        .hidden = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnHidden(unit); }); },
        .revenuePaid = [this, &source](const std::string&, const MaxAdInfo& ad) { source.Post([this, ad] { OnRevenuePaid(ad); }); },
    });
}

void MaxInterstitialCallback::OnLoaded(const std::string& unit)
{
    engine::LogInfo("MaxInterstitialCallback OnInterstitialLoadedEvent unitID:", unit);
}

void MaxInterstitialCallback::OnLoadFailed(const std::string& unit, int code)
{
    engine::LogInfo("MaxInterstitialCallback OnInterstitialFailedEvent ", unit, " ", code);
    // Released before the listener is told, so a listener that starts a new load from onError
    // finds the state free.
    _isBusy.SetBusy(false);
    _adAdapter.CountError(_adAdapter.interstitialErrorDic, unit, std::to_string(code));
    if (const auto listener = _adAdapter.interstitialLoadListener) listener->onError(unit, std::to_string(code));
}

void MaxInterstitialCallback::OnDisplayFailed(const std::string& unit, int code)
{
    engine::LogInfo("MaxInterstitialCallback InterstitialFailedToDisplayEvent ", unit, " ", code);
    // Comes before the isOver test, so a failure arriving after the show has ended still releases
    // the busy state.
    _isBusy.SetBusy(false);
    MaxAdAdapter::ShowRecord& show = _adAdapter.interstitialShow;
    if (show.isOver) return;
    show.isOver = true;
    if (show.listener) show.listener->onError(unit, std::to_string(code));
}

void MaxInterstitialCallback::OnDisplayed()
{
    engine::LogInfo("MaxInterstitialCallback OnInterstitialDisplayedEvent");
    MaxAdAdapter::ShowRecord& show = _adAdapter.interstitialShow;
    _adAdapter.Track("Max_Interstitial_Show", "position", show.position);
    // The listener gets the configured interstitial id, not the unit named by the event, which
    // this handler does not receive.
    if (!show.isOver && show.listener) show.listener->onAdShow(_adAdapter._adConfig.interstitialID);
}

void MaxInterstitialCallback::OnClicked(const std::string& unit)
{
    engine::LogInfo("MaxInterstitialCallback onInterstitialAdClick");
    MaxAdAdapter::ShowRecord& show = _adAdapter.interstitialShow;
    _adAdapter.Track("Max_Interstitial_Click", "position", show.position);
    if (!show.isOver && show.listener) show.listener->onAdClicked(unit);
}

void MaxInterstitialCallback::OnHidden(const std::string& unit)
{
    engine::LogInfo("MaxInterstitialCallback OnInterstitialDismissedEvent ", unit);
    _isBusy.SetBusy(false);
    MaxAdAdapter::ShowRecord& show = _adAdapter.interstitialShow;
    if (show.isOver) return;
    // Both flags are set before any callback, so a repeated hide, or one arriving while a callback
    // runs, stops at the test above and cannot report a second close.
    show.isOver = true;
    show.hasClosed = true;
    if (!show.listener) return;
    // This copy keeps the listener alive and fixed across both calls. If onClose starts another
    // show and the record's listener is replaced, onDissmiss still reaches the listener of the
    // show that was just hidden.
    const std::shared_ptr<AdShowListener> listener = show.listener;
    listener->onClose(unit, _adAdapter.LastAdInfo(unit));
    listener->onDissmiss(unit);
}

void MaxInterstitialCallback::OnRevenuePaid(const MaxAdInfo& ad) { _adAdapter.Revenue(AdType::INTERSTITIAL, ad); }

} // namespace VeskGames::ad
