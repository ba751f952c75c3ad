/*
 * Imitates an ad mediation SDK from per-unit scripts and journals its calls and answers. A
 * full-screen unit goes from idle through loading to ready, and back to idle when shown; one ad at
 * a time is then current, counted down by Tick and finished by EndShow. Banners and medium
 * rectangles are placeholder boxes kept by unit id. Answers leave through Deliver, and the
 * handlers run outside the mutex. That mutex guards the scripts, the initialised flag, the unit
 * states and the handlers; the current ad, its window and the views do not rely on it, so calls
 * that touch them belong on one thread.
 */
#include "platform/ads/MaxSdk.h"

#include "platform/ads/AdOverlay.h"
#include "platform/DeviceProfile.h"
#include "platform/PersonalData.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform::ads {

namespace {

// The codes the SDK gives for a show it cannot make.
constexpr int AlreadyShowingCode = -23;
constexpr int NotReadyCode = -24;
constexpr int NotInitialisedCode = -1;

// Does nothing for an empty handle or an object already gone. The world comes from the object
// itself, so this also works when no world is current.
void DestroyObject(engine::ObjectHandle& handle)
{
    if (engine::SceneObject* object = handle.Get()) object->GetWorld().Destroy(object);
    handle = {};
}

} // namespace

MaxSdk::MaxSdk() : journal(JournalFileName) {}

// The window is detached before it is destroyed, or its OnDestroy would call back into an SDK that
// is going away. The boxes need removing by hand because they survive scene changes.
MaxSdk::~MaxSdk()
{
    if (engine::SceneObject* object = overlay.Get()) {
        if (auto* window = object->GetComponent<AdOverlay>()) window->Detach();
    }
    DestroyObject(overlay);
    for (auto& [unit, view] : views) RemoveView(view);
}

// Takes effect at the unit's next load or show. A load in flight and an ad on screen keep the copy
// they started with.
void MaxSdk::SetUnitScript(const std::string& unit, AdUnitScript script)
{
    const std::lock_guard lock(mutex);
    scripts[unit] = std::move(script);
}

// Only whether a key was given is kept; the journal gets the masked text.
void MaxSdk::SetSdkKey(const std::string& key)
{
    hasKey = !key.empty();
    journal.Write("SetSdkKey", {{"sdkKey", MaskPersonal(key)}});
}

// Works once: a repeated call is journaled and sends no second callback. The flag is set before
// the callback is posted, so a Load made right after this call is already accepted. A missing key
// costs a warning, not the initialisation.
void MaxSdk::InitializeSdk()
{
    {
        const std::lock_guard lock(mutex);
        if (isInitialized) {
            journal.Write("InitializeSdk", {{"outcome", "already initialised"}});
            return;
        }
        isInitialized = true;
    }
    journal.Write("InitializeSdk", {{"hasSdkKey", hasKey}});
    if (!hasKey) engine::LogWarning("MaxSdk: initialised without an SDK key");
    Deliver([this] {
        journal.Write("OnSdkInitialized");
        std::function<void()> callback;
        {
            const std::lock_guard lock(mutex);
            // Looked up at delivery, so a callback registered after InitializeSdk but before this
            // runs is still called. It is copied out and called without the lock, since it may
            // well call Load, which takes the mutex itself.
            callback = sdkInitialized;
        }
        if (callback) callback();
    });
}

bool MaxSdk::IsInitialized() const
{
    const std::lock_guard lock(mutex);
    return isInitialized;
}

void MaxSdk::SetSdkInitializedCallback(std::function<void()> callback)
{
    journal.Write("SetSdkInitializedCallback");
    const std::lock_guard lock(mutex);
    sdkInitialized = std::move(callback);
}

void MaxSdk::ShowMediationDebugger() { journal.Write("ShowMediationDebugger"); }

// Replaces the whole set. Answers look up their handlers when they are delivered, so those still
// queued go to the new set. A handler may be left empty, as each is tested before its call.
void MaxSdk::SetRewardedEvents(MaxFullscreenEvents events)
{
    journal.Write("SetRewardedEvents");
    const std::lock_guard lock(mutex);
    rewardedEvents = std::move(events);
}

void MaxSdk::SetInterstitialEvents(MaxFullscreenEvents events)
{
    journal.Write("SetInterstitialEvents");
    const std::lock_guard lock(mutex);
    interstitialEvents = std::move(events);
}

void MaxSdk::SetAppOpenEvents(MaxFullscreenEvents events)
{
    journal.Write("SetAppOpenEvents");
    const std::lock_guard lock(mutex);
    appOpenEvents = std::move(events);
}

void MaxSdk::SetBannerEvents(MaxBannerEvents events)
{
    journal.Write("SetBannerEvents");
    const std::lock_guard lock(mutex);
    bannerEvents = std::move(events);
}

// The middle part of journal names: Rewarded gives "LoadRewardedAd", "IsRewardedAdReady" and
// "OnRewardedAdLoaded".
const char* MaxSdk::KindName(MaxAdKind kind)
{
    switch (kind) {
    case MaxAdKind::Rewarded: return "RewardedAd";
    case MaxAdKind::Interstitial: return "Interstitial";
    case MaxAdKind::AppOpen: return "AppOpenAd";
    }
    return "Ad";
}

const char* MaxSdk::FormatName(MaxAdKind kind)
{
    switch (kind) {
    case MaxAdKind::Rewarded: return "REWARDED";
    case MaxAdKind::Interstitial: return "INTER";
    case MaxAdKind::AppOpen: return "APPOPEN";
    }
    return "";
}

// A script set by SetUnitScript wins over the profile's, and a unit in neither gets the default,
// which fills at once. The profile belongs to the main thread, so callers fetch the script before
// Deliver and hand the posted work a copy.
AdUnitScript MaxSdk::ScriptOf(const std::string& unit) const
{
    {
        const std::lock_guard lock(mutex);
        if (const auto found = scripts.find(unit); found != scripts.end()) return found->second;
    }
    const DeviceProfile& profile = DeviceProfile::Current();
    if (const auto found = profile.adUnits.find(unit); found != profile.adUnits.end()) return found->second;
    return {};
}

// Touches no shared state, so it needs no lock. Unit "abc" gets the placement "abc-placement" and
// the creative "desktop-creative-abc".
MaxAdInfo MaxSdk::AdInfoOf(const std::string& unit, const std::string& format, const std::string& placement,
                           const AdUnitScript& script) const
{
    return {.adUnitIdentifier = unit,
            .adFormat = format,
            .networkName = script.networkName,
            .networkPlacement = unit + "-placement",
            .placement = placement,
            .creativeIdentifier = "desktop-creative-" + unit,
            .revenue = script.revenue,
            .revenuePrecision = "exact"};
}

// Returns a copy, so replacing the set while a handler runs does not pull it away.
MaxFullscreenEvents MaxSdk::EventsOf(MaxAdKind kind) const
{
    const std::lock_guard lock(mutex);
    switch (kind) {
    case MaxAdKind::Rewarded: return rewardedEvents;
    case MaxAdKind::Interstitial: return interstitialEvents;
    case MaxAdKind::AppOpen: return appOpenEvents;
    }
    return {};
}

// Starts a load and leaves the outcome to a posted answer. Script and ad info are fixed here, so a
// script changed during the delay does not alter this load.
void MaxSdk::Load(MaxAdKind kind, const std::string& unit)
{
    const std::string call = std::string("Load") + KindName(kind);
    const AdUnitScript script = ScriptOf(unit);
    const MaxAdInfo info = AdInfoOf(unit, FormatName(kind), "", script);
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(mutex);
        if (!isInitialized) {
            journal.Write(call, {{"unit", unit}, {"outcome", "refused: not initialised"}});
            // The refusal reaches the game as an ordinary load failure, and the unit's state is
            // left untouched.
            Deliver([this, kind, unit] {
                const MaxFullscreenEvents events = EventsOf(kind);
                if (events.loadFailed) events.loadFailed(unit, {.code = NotInitialisedCode, .message = "SDK not initialised"});
            });
            return;
        }
        FullscreenUnit& state = units[{kind, unit}];
        // The loaded ad is kept and no second loaded event is sent.
        if (state.state == UnitState::Ready) {
            journal.Write(call, {{"unit", unit}, {"outcome", "already loaded"}});
            return;
        }
        // A load in flight that never answers is replaced by this one.
        state.state = UnitState::Loading;
        // Marks the newest load of the unit. If load 1 waits three seconds and load 2 starts after
        // one, the answer of load 1 finds 2 here instead of its own 1 and drops out, so only load
        // 2 reports.
        generation = ++state.generation;
    }
    journal.Write(call, {{"unit", unit}, {"fill", script.fill}});
    const AdFill fill = script.Fill();
    // The unit stays in Loading until another Load replaces this one.
    if (fill == AdFill::NeverAnswers) return;
    Deliver(
        [this, kind, unit, fill, script, info, generation] {
            {
                const std::lock_guard lock(mutex);
                FullscreenUnit& state = units[{kind, unit}];
                if (state.generation != generation || state.state != UnitState::Loading) return;
                // Set before the handlers run, so a loaded handler that asks IsReady gets true. A
                // failure returns the unit to idle, ready for another try.
                state.state = fill == AdFill::Fails ? UnitState::Idle : UnitState::Ready;
            }
            const MaxFullscreenEvents events = EventsOf(kind);
            if (fill == AdFill::Fails) {
                journal.Write(std::string("On") + KindName(kind) + "LoadFailed", {{"unit", unit}, {"code", script.errorCode}});
                if (events.loadFailed) {
                    events.loadFailed(unit, {.code = script.errorCode,
                                             .message = MaxErrorCodeName(script.errorCode),
                                             .adLoadFailureInfo = "desktop script"});
                }
                return;
            }
            journal.Write(std::string("On") + KindName(kind) + "Loaded", {{"unit", unit}});
            if (events.loaded) events.loaded(unit, info);
        },
        script.delaySeconds);
}

// Looks the unit up without creating an entry; an unknown unit and one still loading are both not
// ready.
bool MaxSdk::IsReady(MaxAdKind kind, const std::string& unit) const
{
    bool isReady = false;
    {
        const std::lock_guard lock(mutex);
        const auto found = units.find({kind, unit});
        isReady = found != units.end() && found->second.state == UnitState::Ready;
    }
    journal.Write(std::string("Is") + KindName(kind) + "Ready", {{"unit", unit}, {"ready", isReady}});
    return isReady;
}

// Settles under the lock whether the ad can display, then either posts a display failure or makes
// the ad current, opens its window and posts the displayed and revenue events.
void MaxSdk::Show(MaxAdKind kind, const std::string& unit, const std::string& placement)
{
    const std::string call = std::string("Show") + KindName(kind);
    const AdUnitScript script = ScriptOf(unit);
    const MaxAdInfo info = AdInfoOf(unit, FormatName(kind), placement, script);
    int failure = 0;
    {
        const std::lock_guard lock(mutex);
        FullscreenUnit& state = units[{kind, unit}];
        // Tested first, so a show during another ad fails without using up this unit, which stays
        // ready.
        if (shown) {
            failure = AlreadyShowingCode;
        } else if (state.state != UnitState::Ready) {
            failure = NotReadyCode;
        } else {
            // A shown ad is used up, whether it displays or not.
            state.state = UnitState::Idle;
            // 0 lets the show go on. Any other code fails it, and the unit then has to be loaded
            // again.
            failure = script.displayErrorCode;
        }
    }
    journal.Write(call, {{"unit", unit}, {"placement", placement}, {"displayErrorCode", failure}});
    if (failure != 0) {
        Deliver([this, kind, unit, info, failure] {
            journal.Write(std::string("On") + KindName(kind) + "DisplayFailed", {{"unit", unit}, {"code", failure}});
            const MaxFullscreenEvents events = EventsOf(kind);
            if (events.displayFailed) events.displayFailed(unit, {.code = failure, .message = MaxErrorCodeName(failure)}, info);
        });
        return;
    }
    // Set before the window opens, because the window reads Shown() while it is being built. A
    // negative length becomes 0, an ad that can be closed at once.
    shown = ShownAd{.unit = unit, .kind = kind, .secondsLeft = std::max(0.0f, script.showSeconds)};
    shownPlacement = placement;
    // Kept for the later click, reward and hidden events, so they carry the same revenue and
    // network as the display even if the unit's script changes meanwhile.
    shownScript = script;
    hasEarnedReward = false;
    // Without a world there is no window, and nothing here advances the count: the caller has to
    // use Tick and CloseShownAd itself.
    if (engine::World::HasCurrent()) {
        const char* title = kind == MaxAdKind::Rewarded ? "Rewarded video" : kind == MaxAdKind::Interstitial ? "Interstitial" : "App open";
        overlay = &AdOverlay::Open(engine::World::Current(), *this, title, unit).Object();
    }
    // One piece of work for both events, so revenue always follows displayed.
    Deliver([this, kind, unit, info] {
        journal.Write(std::string("On") + KindName(kind) + "Displayed", {{"unit", unit}});
        const MaxFullscreenEvents events = EventsOf(kind);
        if (events.displayed) events.displayed(unit, info);
        journal.Write(std::string("On") + KindName(kind) + "RevenuePaid", {{"unit", unit}, {"revenue", info.revenue}});
        if (events.revenuePaid) events.revenuePaid(unit, info);
    });
    // Pays the reward of a rewarded ad whose length is 0. It comes after the displayed work has
    // been posted, so the reward is queued behind it.
    Tick(0);
}

std::optional<ShownAd> MaxSdk::Shown() const { return shown; }

// Negative time counts as 0 and the rest never drops below 0: with 5 seconds left, a tick of 2
// leaves 3 and a tick of 4 then leaves 0. Reaching 0 earns a rewarded ad its reward, once per show
// however many ticks follow, and without waiting for the close.
void MaxSdk::Tick(float seconds)
{
    if (!shown) return;
    shown->secondsLeft = std::max(0.0f, shown->secondsLeft - std::max(0.0f, seconds));
    if (shown->secondsLeft > 0 || shown->kind != MaxAdKind::Rewarded || hasEarnedReward) return;
    hasEarnedReward = true;
    const MaxAdInfo info = AdInfoOf(shown->unit, FormatName(shown->kind), shownPlacement, shownScript);
    // Takes copies, since the ad may have been closed by the time this runs.
    Deliver([this, unit = shown->unit, info] {
        const MaxReward reward;
        journal.Write("OnRewardedAdReceivedReward", {{"unit", unit}, {"label", reward.label}, {"amount", reward.amount}});
        const MaxFullscreenEvents events = EventsOf(MaxAdKind::Rewarded);
        if (events.rewardReceived) events.rewardReceived(unit, reward, info);
    });
}

// Refuses while the count runs, so a rewarded ad closed this way has already earned its reward.
bool MaxSdk::CloseShownAd()
{
    if (!shown || shown->secondsLeft > 0) return false;
    EndShow("close button");
    return true;
}

// Counts at any time during the show, and leaves the ad open. Each click sends its own event.
void MaxSdk::ClickShownAd()
{
    if (!shown) return;
    const MaxAdKind kind = shown->kind;
    const MaxAdInfo info = AdInfoOf(shown->unit, FormatName(kind), shownPlacement, shownScript);
    Deliver([this, kind, info] {
        journal.Write(std::string("On") + KindName(kind) + "Clicked", {{"unit", info.adUnitIdentifier}});
        const MaxFullscreenEvents events = EventsOf(kind);
        if (events.clicked) events.clicked(info.adUnitIdentifier, info);
    });
}

// The window was destroyed from elsewhere. The handle is cleared first so that EndShow does not
// destroy it again. The ad ends even with time left, and a rewarded one then goes without its
// reward.
void MaxSdk::OnOverlayGone()
{
    overlay = {};
    if (shown) EndShow("overlay removed");
}

// Needs a current ad; both callers test for one.
void MaxSdk::EndShow(const char* how)
{
    const ShownAd ended = *shown;
    // Cleared before the window goes, so that nothing run by its destruction finds an ad to end a
    // second time. Detaching the window keeps it from reporting back as well.
    shown.reset();
    if (engine::SceneObject* object = overlay.Get()) {
        if (auto* window = object->GetComponent<AdOverlay>()) window->Detach();
    }
    DestroyObject(overlay);
    // The placement and script still belong to the ended ad, since only the next Show overwrites
    // them.
    const MaxAdInfo info = AdInfoOf(ended.unit, FormatName(ended.kind), shownPlacement, shownScript);
    journal.Write(std::string("Hide") + KindName(ended.kind), {{"unit", ended.unit}, {"how", how}});
    Deliver([this, kind = ended.kind, info] {
        journal.Write(std::string("On") + KindName(kind) + "Hidden", {{"unit", info.adUnitIdentifier}});
        const MaxFullscreenEvents events = EventsOf(kind);
        if (events.hidden) events.hidden(info.adUnitIdentifier, info);
    });
}

// Creating the same unit again starts over, hidden. The old box must go before the view is
// overwritten, or its handle would be lost and the box would stay on screen.
void MaxSdk::CreateBanner(const std::string& unit, BannerPosition position)
{
    View& view = views[unit];
    RemoveView(view);
    view = View{.isBanner = true, .position = position};
    journal.Write("CreateBanner", {{"unit", unit}, {"position", position == BannerPosition::TopCenter ? "top_center" : "bottom_center"}});
}

// Journaled only; the placeholder keeps its own colours.
void MaxSdk::SetBannerBackgroundColor(const std::string& unit, engine::Color color)
{
    journal.Write("SetBannerBackgroundColor", {{"unit", unit}, {"rgba", {color.r, color.g, color.b, color.a}}});
}

// Needs a banner made by CreateBanner; an unknown unit or a medium rectangle is only journaled.
// The box appears during this call, while the loaded and revenue events wait for the script's
// delay.
void MaxSdk::ShowBanner(const std::string& unit)
{
    const auto found = views.find(unit);
    if (found == views.end() || !found->second.isBanner) {
        journal.Write("ShowBanner", {{"unit", unit}, {"outcome", "no such banner"}});
        return;
    }
    const AdUnitScript script = ScriptOf(unit);
    journal.Write("ShowBanner", {{"unit", unit}, {"fill", script.fill}});
    View& view = found->second;
    view.isVisible = true;
    const AdFill fill = script.Fill();
    if (fill == AdFill::NeverAnswers) return;
    if (fill == AdFill::Fails) {
        // A box left from an earlier successful show goes too, at once, although the failure event
        // waits for the delay.
        RemoveView(view);
        Deliver(
            [this, unit, code = script.errorCode] {
                journal.Write("OnBannerAdLoadFailed", {{"unit", unit}, {"code", code}});
                MaxBannerEvents events;
                {
                    const std::lock_guard lock(mutex);
                    events = bannerEvents;
                }
                if (events.loadFailed) events.loadFailed(unit, {.code = code, .message = MaxErrorCodeName(code)});
            },
            script.delaySeconds);
        return;
    }
    PlaceView(unit, view);
    const MaxAdInfo info = AdInfoOf(unit, "BANNER", "", script);
    Deliver(
        [this, unit, info] {
            MaxBannerEvents events;
            {
                const std::lock_guard lock(mutex);
                events = bannerEvents;
            }
            journal.Write("OnBannerAdLoaded", {{"unit", unit}});
            if (events.loaded) events.loaded(unit, info);
            journal.Write("OnBannerAdRevenuePaid", {{"unit", unit}, {"revenue", info.revenue}});
            if (events.revenuePaid) events.revenuePaid(unit, info);
        },
        script.delaySeconds);
}

// The view's entry stays, so a later ShowBanner brings the banner back at the same edge.
void MaxSdk::HideBanner(const std::string& unit)
{
    journal.Write("HideBanner", {{"unit", unit}});
    if (const auto found = views.find(unit); found != views.end()) {
        found->second.isVisible = false;
        RemoveView(found->second);
    }
}

// The position is stored in dp and converted only when the box is placed, so it follows the screen
// width of that moment.
void MaxSdk::CreateMRec(const std::string& unit, float xDp, float yDp)
{
    View& view = views[unit];
    RemoveView(view);
    view = View{.isBanner = false, .xDp = xDp, .yDp = yDp};
    journal.Write("CreateMRec", {{"unit", unit}, {"xDp", xDp}, {"yDp", yDp}});
}

void MaxSdk::UpdateMRecPosition(const std::string& unit, float xDp, float yDp)
{
    journal.Write("UpdateMRecPosition", {{"unit", unit}, {"xDp", xDp}, {"yDp", yDp}});
    const auto found = views.find(unit);
    if (found == views.end() || found->second.isBanner) return;
    found->second.xDp = xDp;
    found->second.yDp = yDp;
    // A hidden rectangle just remembers the new position for its next ShowMRec.
    if (found->second.isVisible) PlaceView(unit, found->second);
}

// Consults no script and sends no events; the box is simply placed.
void MaxSdk::ShowMRec(const std::string& unit)
{
    journal.Write("ShowMRec", {{"unit", unit}});
    const auto found = views.find(unit);
    if (found == views.end() || found->second.isBanner) return;
    found->second.isVisible = true;
    PlaceView(unit, found->second);
}

void MaxSdk::HideMRec(const std::string& unit)
{
    journal.Write("HideMRec", {{"unit", unit}});
    if (const auto found = views.find(unit); found != views.end() && !found->second.isBanner) {
        found->second.isVisible = false;
        RemoveView(found->second);
    }
}

// Asks for the box as well as the flag, because a view can be marked visible without one, such as
// when no world was current.
bool MaxSdk::IsViewVisible(const std::string& unit) const
{
    const auto found = views.find(unit);
    return found != views.end() && found->second.isVisible && found->second.placeholder;
}

// Builds the box anew each time, so the old one is removed first. With no current world the view
// stays without a box.
void MaxSdk::PlaceView(const std::string& unit, View& view)
{
    RemoveView(view);
    if (!engine::World::HasCurrent()) return;
    // dp to screen pixels by the device's density, then to design pixels.
    const float density = DeviceProfile::Current().screenDensity;
    // The lower bound of 1 avoids dividing by a zero screen width. With density 2 on a screen
    // twice as wide as the design, this is 0.5 and the scale 1, so 40 dp become 40 design pixels.
    // The same scale serves both axes, which keeps the ad's proportions.
    const float toDesign = static_cast<float>(engine::Renderer::DesignWidth) / static_cast<float>(std::max(1, engine::Screen::Width()));
    const float scale = density * toDesign;
    float width = MRecWidthDp * scale;
    float height = MRecHeightDp * scale;
    float x = view.xDp * scale;
    float y = view.yDp * scale;
    std::string label = "Medium rectangle " + unit;
    if (view.isBanner) {
        width = BannerWidthDp * scale;
        height = BannerHeightDp * scale;
        x = (static_cast<float>(engine::Renderer::DesignWidth) - width) / 2;
        // y runs down from the top, so a bottom banner starts its own height above the lower edge.
        y = view.position == BannerPosition::TopCenter ? 0.0f : static_cast<float>(engine::Renderer::DesignHeight) - height;
        label = "Banner " + unit;
    }
    view.placeholder = &CreateAdPlaceholder(engine::World::Current(), label, x, y, width, height);
}

void MaxSdk::RemoveView(View& view) { DestroyObject(view.placeholder); }

void MaxSdk::Deliver(std::function<void()> work, float delaySeconds)
{
    // A negative delay becomes 0 and parts of a millisecond are cut off: 0.25 seconds give 250 ms.
    const auto delay = std::chrono::milliseconds(static_cast<long long>(std::max(0.0f, delaySeconds) * 1000.0f));
    callbacks.Post(std::move(work), delay);
}

void MaxSdk::WaitForCallbacks() { callbacks.WaitIdle(); }

} // namespace platform::ads
