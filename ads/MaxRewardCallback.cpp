/*
 * Relays rewarded-video events from the SDK to the adapter's listeners, tracking and error counts.
 * The adapter's rewardShow record carries two separate flags: isOver is set by a hide or a display
 * failure, hasClosed by a received reward. A hide therefore leads to onDissmiss and only a reward
 * leads to onClose, in whichever order the two events arrive. Tracking and revenue are sent
 * without regard to either flag.
 */
#include "ads/MaxRewardCallback.h"

#include "ads/AdLoadListener.h"
#include "ads/AdShowListener.h"
#include "ads/MaxAdAdapter.h"

#include "platform/ads/MaxSdk.h"

#include "engine/core/Log.h"

#include <utility>

namespace VeskGames::ad {

using platform::ads::MaxAdInfo;
using platform::ads::MaxErrorInfo;
using platform::ads::MaxReward;

MaxRewardCallback::MaxRewardCallback(MaxAdAdapter& adAdapter, int loadTimeoutSeconds, AdBusyState::SteadyNow now)
    : _adAdapter(adAdapter), _isBusy(loadTimeoutSeconds, std::move(now))
{
    // The SDK calls these on its own thread: each only posts to the main thread.
    MaxAdAdapter& source = _adAdapter;
    // Unit, code, reward and ad info are copied into each task, because the SDK's references need
    // not outlive the handler that received them.
    source.Sdk().SetRewardedEvents({
        .loaded = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnLoaded(unit); }); },
        .loadFailed = [this, &source](const std::string& unit, const MaxErrorInfo& error) {
            source.Post([this, unit, code = error.code] { OnLoadFailed(unit, code); });
        },
        .displayFailed = [this, &source](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            source.Post([this, unit, code = error.code] { OnDisplayFailed(unit, code); });
        },
        .displayed = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnDisplayed(unit); }); },
        .clicked = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnClicked(unit); }); },
        .hidden = [this, &source](const std::string& unit, const MaxAdInfo&) { source.Post([this, unit] { OnHidden(unit); }); },
        .rewardReceived = [this, &source](const std::string& unit, const MaxReward& reward, const MaxAdInfo&) {
            source.Post([this, unit, reward] { OnRewardReceived(unit, reward); });
        },
        .revenuePaid = [this, &source](const std::string&, const MaxAdInfo& ad) { source.Post([this, ad] { OnRevenuePaid(ad); }); },
    });
}

void MaxRewardCallback::OnLoaded(const std::string&) { engine::LogInfo("MaxRewardCallback onRewardedVideoAdLoaded"); }

void MaxRewardCallback::OnLoadFailed(const std::string& unit, int code)
{
    engine::LogInfo("MaxRewardCallback onRewardedVideoAdLoadFail ", code);
    // Released before onError, so a listener that loads again from its callback finds the state
    // free.
    _isBusy.SetBusy(false);
    // Counted here rather than through the listener, so a listener reused for several loads
    // still counts each failure once.
    _adAdapter.CountError(_adAdapter.rewardErrorDic, unit, std::to_string(code));
    // The local copy keeps the listener in use unchanged if the callback installs another one in
    // the adapter.
    if (const auto listener = _adAdapter.rewardLoadListener) listener->onError(unit, std::to_string(code));
}

void MaxRewardCallback::OnDisplayFailed(const std::string& unit, int code)
{
    engine::LogInfo("MaxRewardCallback onRewardedVideoAdPlayFail ", unit, " ", code);
    _isBusy.SetBusy(false);
    MaxAdAdapter::ShowRecord& show = _adAdapter.rewardShow;
    // A display failure after the show has ended releases the busy state above but reaches no
    // listener.
    if (show.isOver) return;
    show.isOver = true;
    if (show.listener) show.listener->onError(unit, std::to_string(code));
}

void MaxRewardCallback::OnDisplayed(const std::string& unit)
{
    engine::LogInfo("MaxRewardCallback OnRewardedAdDisplayedEvent");
    MaxAdAdapter::ShowRecord& show = _adAdapter.rewardShow;
    _adAdapter.Track("Max_RewardedVideo_Show", "position", show.position);
    // The tracking event above goes out even when the show is over; only the listener call depends
    // on isOver.
    if (!show.isOver && show.listener) show.listener->onAdShow(unit);
}

void MaxRewardCallback::OnClicked(const std::string& unit)
{
    engine::LogInfo("MaxRewardCallback onRewardedVideoAdPlayClicked");
    MaxAdAdapter::ShowRecord& show = _adAdapter.rewardShow;
    _adAdapter.Track("Max_RewardedVideo_Click", "position", show.position);
    if (!show.isOver && show.listener) show.listener->onAdClicked(unit);
}

void MaxRewardCallback::OnHidden(const std::string& unit)
{
    engine::LogInfo("MaxRewardCallback OnRewardedAdDismissedEvent");
    MaxAdAdapter::ShowRecord& show = _adAdapter.rewardShow;
    _adAdapter.Track("Max_RewardedVideo_ismiss", "position", show.position);
    _isBusy.SetBusy(false);
    if (show.isOver) return;
    // hasClosed is left alone, so a hide without a reward never reports a close and a later reward
    // can still do so. Setting the flag before the call makes a repeated hide stop at the test
    // above.
    show.isOver = true;
    if (show.listener) show.listener->onDissmiss(unit);
}

void MaxRewardCallback::OnRewardReceived(const std::string& unit, const MaxReward& reward)
{
    engine::LogInfo("MaxRewardCallback OnRewardedAdReceivedRewardEvent isReward:", reward.label, " x", reward.amount);
    _isBusy.SetBusy(false);
    // A reward may come after the hide on a slow network; it still belongs to this show and is
    // granted once.
    MaxAdAdapter::ShowRecord& show = _adAdapter.rewardShow;
    // isOver is deliberately not tested. Reward then hide gives onClose, then onDissmiss; hide
    // then reward gives onDissmiss, then onClose. A second reward finds hasClosed set and stops,
    // and a record whose token is 0 gets nothing.
    if (show.token == 0 || show.hasClosed) return;
    // Set before onClose, so a reward event handled during the callback cannot grant again.
    show.hasClosed = true;
    if (show.listener) show.listener->onClose(unit, _adAdapter.LastAdInfo(unit));
}

void MaxRewardCallback::OnRevenuePaid(const MaxAdInfo& ad) { _adAdapter.Revenue(AdType::REWARDED, ad); }

} // namespace VeskGames::ad
