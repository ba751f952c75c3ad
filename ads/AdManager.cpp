/*
 * Turns the game's requests for ads into calls on one active source, and the source's reports back
 * into caller callbacks, close actions and new preloads. The start-up hook fills in the services
 * and then calls InitAd, which picks a policy, takes its adapter and starts the preload loops.
 * Until then adAdapterInstance is null, so shows are refused and readiness checks answer false. A
 * full-screen show goes through a readiness check, BeginShow and the source call, and ends in a
 * close, dismiss or error. The session shared by those three callbacks stops repeated reports from
 * acting twice, and CloseOut clears the showing flag.
 */
#include "ads/AdManager.h"

#include "ads/AdLoadListener.h"
#include "ads/AdShowListener.h"
#include "ads/AdapterFactory.h"
#include "ads/IAdAdapter.h"
#include "ads/IAdapterFactory.h"
#include "ads/PuzzleADManager.h"

#include "analytics/DataTrackingManager.h"
#include "analytics/RewardAdCloseHandler.h"
#include "analytics/VeskDataTracker.h"

#include "framework/config/AppConfig.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/singleton/vesk/SingletonComponent.h"
#include "framework/startup/AdInitialization.h"
#include "framework/utils/GameUtils.h"

#include "platform/PersonalData.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <charconv>
#include <cmath>
#include <exception>

namespace VeskGames::ad {

namespace {

using AppConfig = VeskGames::BuildTools::Config::AppConfig;

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// Runs one hook or caller callback; a throw is logged and goes no further.
template <typename F>
void Guarded(const char* what, F&& body)
{
    // The body runs at once on the caller's stack, so lambdas passed here may capture locals by
    // reference.
    try {
        body();
    } catch (const std::exception& error) {
        engine::LogError(what, " failed: ", error.what());
    } catch (...) {
        engine::LogError(what, " failed");
    }
}

// The stored player id as text: "0" when none (or an unreadable one) is stored.
std::string StoredUserId()
{
    const std::string text = engine::Prefs::GetString(Utils::GameUtils::CommonUtils_PlayerID, "0");
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text has to be one number: "12a" stops at the a and is refused, as are an empty
    // text and a value too large for 64 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::LogWarning("the stored player id is not a number; the ad requests carry 0");
        return "0";
    }
    // Writing the parsed number back normalises the text, so a stored "007" goes out as "7".
    return std::to_string(id);
}

std::unique_ptr<IAdapterFactory> PolicyFromAppConfig()
{
    const AppConfig* app = AppConfig::Instance();
    // An explicit load type wins. NONE, which also stands in for a missing app configuration,
    // falls through to the percent flag, and without an app configuration that gives Composite.
    const AdConstant::AdLoadType loadType = app ? app->adLoadTypeEnum : AdConstant::AdLoadType::NONE;
    if (loadType != AdConstant::AdLoadType::NONE) return AdConstant::GetAdapterFactory(loadType);
    return AdConstant::GetAdapterFactory(app && app->isPercentADChose ? AdConstant::AdLoadType::Percent
                                                                      : AdConstant::AdLoadType::Composite);
}

} // namespace

AdManager::AdManager() = default;

AdManager::~AdManager() = default;

void AdManager::InstallStartupHook()
{
    // The event-server sink keeps its batch while an ad takes the focus away.
    if (Tracking::VeskDataTracker* sink = Tracking::VeskDataTracker::Current()) {
        // The query runs whenever the sink asks, possibly before there is a manager, so it tests
        // IsInstantiated first and answers false rather than reaching for the instance.
        sink->SetAdShowingQuery([] {
            if (!IsInstantiated()) return false;
            const AdManager* manager = Instance();
            return manager && (manager->isShowReward || manager->isShowInterstitial);
        });
    }
    AdInitialization::Set([](const std::optional<std::vector<Config::AdConfig>>& adConfigs, Config::IGameConfig& config) {
        if (AdManager* manager = vesk::SingletonComponent<AdManager>::Instance()) {
            // The game's facade places the native slot and installs the return splash.
            Services filled = manager->services;
            NewLogic::PuzzleADManager::FillManagerServices(filled);
            // The services must be in place before InitAd, which reads makePolicy and
            // installReenterListener while it runs.
            manager->SetServices(std::move(filled));
            manager->InitAd(adConfigs, config);
        } else {
            engine::LogError("no ad manager could be made: the game runs without ads");
        }
    });
}

// Replaces the whole set, so a caller who wants to keep earlier hooks starts from a copy of them,
// as the start-up hook does. makePolicy and installReenterListener count only if set before
// InitAd; the gate, tracking, size and clock hooks are read at each use.
void AdManager::SetServices(Services newServices) { services = std::move(newServices); }

void AdManager::InitAd(const std::optional<std::vector<Config::AdConfig>>& adConfigs, Config::IGameConfig& config)
{
    if (isInitAd) {
        engine::LogWarning("the ad manager is started once; a later start is ignored");
        return;
    }
    // Set before anything can fail, so a start that finds no source is final as well: a second
    // call does not try again.
    isInitAd = true;
    // Only the address is kept, and later shows, checks and preloads read through it, so the
    // configuration must outlive the manager's use of it. Reading it each time also lets changed
    // settings take effect at once.
    gameConfig = &config;
    if (!adConfigs || adConfigs->empty()) {
        engine::LogError("AdAdapter is Null! the game configuration names no ad source: the game runs without ads");
        return;
    }
    policy = services.makePolicy ? services.makePolicy() : PolicyFromAppConfig();
    std::optional<std::vector<Config::AdConfig>> used;
    // The result stays empty when there is no policy, when Init throws and when Init returns
    // nothing. All three end in the refusal below, with adAdapterInstance still null.
    if (policy) Guarded("starting the ad sources", [&] { used = policy->Init(*adConfigs); });
    if (!used) {
        engine::LogError("AdAdapter is Null! no configured ad source could be started: the game runs without ads");
        return;
    }
    // This is borrowed through the policy, which therefore has to stay in place as long as the
    // pointer is used. It is set before the banner and the preload loops because they do nothing
    // while it is null.
    adAdapterInstance = &policy->GetAdapter();
    // Catches up on a banner asked for before the start, when showBannerAd could only remember the
    // wish.
    if (needShowBanner) showBannerAd();
    StartTask(PreloadLoop(Kind::Interstitial));
    StartTask(PreloadLoop(Kind::Reward));
    if (used->empty()) return;
    firstAdConfig = used->front();
    // Stored for the next launch, where PreProcess can read it before any source has been started.
    SaveConfig(*firstAdConfig);
    if (firstAdConfig->enableSplash && firstAdConfig->enableReenterAd) {
        if (services.installReenterListener) {
            Guarded("installing the return-to-foreground splash", services.installReenterListener);
        } else {
            engine::LogWarning("no return-to-foreground splash is installed: the splash shows only when asked");
        }
    }
}

engine::Task AdManager::PreloadLoop(Kind kind)
{
    while (true) {
        if (kind == Kind::Interstitial) {
            engine::LogInfo("preload Interstitial video!");
            Guarded("the interstitial preload", [this] { doPreloadInterstitial(false); });
        } else {
            engine::LogInfo("preload reward video!");
            Guarded("the rewarded preload", [this] { doPreloadReward(false); });
        }
        // Read after every preload, so a configuration that turns it to 0 ends the loop.
        const int interval = gameConfig ? gameConfig->getAdLoadInterval() : 0;
        // The first preload happens without waiting, and the interval only spaces the later ones:
        // 30 gives a preload at once and then one after each 30-second wait, while 0 gives exactly
        // one.
        if (interval <= 0) co_return;
        co_await engine::WaitSeconds(interval);
    }
}

void AdManager::doPreloadReward(bool isIgnoreReady)
{
    if (!adAdapterInstance) return;
    if (isIgnoreReady) engine::LogInfo("doPreloadReward isIgnoreReady");
    // Rebuilt for each request, so a player id or token stored since the last preload is picked
    // up. The listener passed along has no callbacks set; the manager itself does not react to the
    // outcome.
    const std::string extra = getExtraInfo();
    adAdapterInstance->preloadRewardVideoAd(true, std::make_shared<AdLoadListener>(), isIgnoreReady, extra);
}

void AdManager::doPreloadInterstitial(bool isIgnoreReady)
{
    if (!adAdapterInstance) return;
    if (isIgnoreReady) engine::LogInfo("doPreloadInterstitial isIgnoreReady");
    adAdapterInstance->preloadInterstitialAd(1080, 1920, true, std::make_shared<AdLoadListener>(), isIgnoreReady);
    // Image interstitials have no loop of their own and are loaded along with the ordinary ones,
    // so each caller of this method covers both. If the call before this one throws, this one is
    // skipped.
    adAdapterInstance->preloadImageInterstitialAd(isIgnoreReady);
}

void AdManager::preloadAd(bool ignoreReady)
{
    // An explicit request from the game counts only when the configuration allows manual loading;
    // the loops and the preloads around a show do not pass through this check.
    if (!adAdapterInstance || !gameConfig || !gameConfig->shouldOpenADManualLoad()) return;
    doPreloadReward(ignoreReady);
    doPreloadInterstitial(ignoreReady);
}

void AdManager::preloadInterstitialAd()
{
    if (adAdapterInstance) StartTask(PreloadLoop(Kind::Interstitial));
}

void AdManager::preloadRewardAd()
{
    if (adAdapterInstance) StartTask(PreloadLoop(Kind::Reward));
}

std::string AdManager::getExtraInfo() const
{
    const AppConfig* app = AppConfig::Instance();
    const Parameters entries = {
        {"userId", StoredUserId()},
        {"token", engine::Prefs::GetString(Utils::GameUtils::CommonUtils_PlayerToken, "")},
        {"userType", engine::Prefs::GetString(Utils::GameUtils::CommonUtils_UserType, "")},
        {"deviceudid", Utils::GameUtils::GetUDID()},
        {"gamePackage", app ? app->GetFakeOrRealApplicationID() : std::string()},
        {"realGamePackage", app ? app->applicationID : std::string()},
    };
    // The request needs the values; the log line gets them masked.
    Parameters masked = entries;
    // Only the copy is changed. Masking entries directly would send the masked token and personal
    // values with the ad request.
    for (auto& [key, value] : masked) {
        if (key == "token" || platform::IsPersonalKey(key)) value = platform::MaskPersonal(value);
    }
    engine::LogInfo("GroMoreAdAdapter: extra=", Utils::GameUtils::DictionaryToJson(masked));
    return Utils::GameUtils::DictionaryToJson(entries);
}

void AdManager::ShowRewardBasedVideoWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    const bool preloadAfterClose = gameConfig && gameConfig->shouldPreloadAdAfterClose();
    if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    engine::LogInfo("shouldPreloadAfterClose:", TrueFalse(preloadAfterClose));
    // BeginShow dereferences the listener, so a caller that passes none gets an empty one in its
    // place.
    if (!listener) listener = std::make_shared<AdShowListener>();
    Track("RewardVideo_ReqeustShow");
    // Counted before the readiness check, so the stored number, like the tracking event above,
    // stands for requests and includes the refused ones.
    engine::Prefs::SetInt(RewardShowCountKey, engine::Prefs::GetInt(RewardShowCountKey, 0) + 1);
    bool ready = false;
    // A missing source and a check that throws both leave ready false, so they take the same
    // refusal as an ad that is not loaded.
    if (adAdapterInstance) Guarded("the rewarded readiness check", [&] { ready = adAdapterInstance->canShowRewardAd(); });
    if (!ready) {
        RefuseShow(listener, "rewarded video");
        return;
    }
    const std::shared_ptr<AdShowListener> wrapped = BeginShow(Kind::Reward, *listener);
    // Raised before the source is called, because a source may report its end from inside that
    // call; raising it afterwards would leave the flag up with no show behind it.
    isShowReward = true;
    RunActions(rewardShowAction, "a reward-show action");
    try {
        adAdapterInstance->showRewardVideo(wrapped, position);
    } catch (const std::exception& error) {
        engine::LogError("the rewarded show at ", position, " failed: ", error.what());
        // Goes through the wrapped listener, not the caller's own, so the session sees the error.
        // The caller hears of it at most once, and CloseOut takes the showing flag down again.
        wrapped->onError("", error.what());
    }
}

// The common part of the two interstitial shows, for use once an ad is known to be ready. It
// raises the showing flag, so whoever takes the returned listener has to pass it to a source or
// report an error through it; otherwise the flag stays up.
std::shared_ptr<AdShowListener> AdManager::ShowInterstitialReady(std::shared_ptr<AdShowListener> listener,
                                                                 const std::string& /*position*/)
{
    // Runs after the readiness check, unlike the rewarded path, which preloads before it. A
    // refused interstitial request therefore triggers no preload here.
    if (gameConfig && gameConfig->shouldPreloadAdBeforeShow()) {
        doPreloadInterstitial(false);
        doPreloadReward(false);
    }
    if (!listener) listener = std::make_shared<AdShowListener>();
    engine::LogInfo("shouldPreloadAfterClose:", TrueFalse(gameConfig && gameConfig->shouldPreloadAdAfterClose()));
    std::shared_ptr<AdShowListener> wrapped = BeginShow(Kind::Interstitial, *listener);
    isShowInterstitial = true;
    RunActions(interstitialShowAction, "an interstitial-show action");
    return wrapped;
}

void AdManager::ShowInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    Track("Interstitial_RequestShow");
    engine::Prefs::SetInt(InterstitialShowCountKey, engine::Prefs::GetInt(InterstitialShowCountKey, 0) + 1);
    bool ready = false;
    if (adAdapterInstance) Guarded("the interstitial readiness check", [&] { ready = adAdapterInstance->canShowInterstitialAd(); });
    if (!ready) {
        RefuseShow(listener, "interstitial");
        return;
    }
    // The null check sits in ShowInterstitialReady, so the listener can be handed over as it came.
    // From here on only the wrapped one is used.
    const std::shared_ptr<AdShowListener> wrapped = ShowInterstitialReady(std::move(listener), position);
    try {
        adAdapterInstance->showInterstitialAd(wrapped, position);
    } catch (const std::exception& error) {
        engine::LogError("the interstitial show at ", position, " failed: ", error.what());
        wrapped->onError("", error.what());
    }
}

void AdManager::ShowImageInterstitialWithKey(std::shared_ptr<AdShowListener> listener, const std::string& position)
{
    Track("ImageInterstitial_RequestShow");
    engine::Prefs::SetInt(ImageInterstitialShowCountKey, engine::Prefs::GetInt(ImageInterstitialShowCountKey, 0) + 1);
    bool ready = false;
    if (adAdapterInstance) Guarded("the image-interstitial readiness check", [&] { ready = adAdapterInstance->canShowImageInterstitialAd(); });
    if (!ready) {
        RefuseShow(listener, "image interstitial");
        return;
    }
    // Image interstitials share the session slot, showing flag and actions of the ordinary ones.
    // Starting one while the other is open makes the newer show the current one.
    const std::shared_ptr<AdShowListener> wrapped = ShowInterstitialReady(std::move(listener), position);
    try {
        adAdapterInstance->showImageInterstitialAd(wrapped, position);
    } catch (const std::exception& error) {
        engine::LogError("the image-interstitial show at ", position, " failed: ", error.what());
        wrapped->onError("", error.what());
    }
}

void AdManager::RefuseShow(const std::shared_ptr<AdShowListener>& listener, const char* what)
{
    // Nothing goes on screen, so no showing flag is set; the caller must not wait for a close.
    const std::string message = std::string("no ") + what + " is ready";
    engine::LogWarning(message, ": nothing is shown");
    // The caller's own listener is called directly, since no session exists yet; the empty first
    // argument means that no ad unit was involved.
    if (listener) listener->onError("", message);
}

std::shared_ptr<AdShowListener> AdManager::BeginShow(Kind kind, const AdShowListener& callerListener)
{
    // The source gets a copy: the caller's own listener stays untouched, so one listener can
    // serve several shows without their wrappers stacking up.
    auto wrapped = std::make_shared<AdShowListener>(callerListener);
    AdShowListener& listener = *wrapped;
    // The caller's callbacks must go into the session before the three slots are overwritten
    // below. Taken afterwards, they would be the wrappers themselves, and a report would call back
    // into itself.
    auto session = std::make_shared<AdShowSession>(nextShowToken++, listener.onCloseListener, listener.onDissmissListener,
                                                   listener.onErrorListener);
    (kind == Kind::Reward ? rewardShow : interstitialShow) = session;
    // A source may hold the listener longer than the manager lives, so the callbacks keep a handle
    // and ask it again at each report instead of capturing this.
    engine::ComponentHandle<AdManager> self = this;
    listener.onCloseListener = TTListenerParams3([self, session, kind](const std::string& codeID, const std::optional<AdInfo>& adInfo) {
        AdManager* manager = self.Get();
        if (!manager) return;
        if (kind == Kind::Reward) {
            manager->OnRewardClosed(session, codeID, adInfo);
        } else {
            manager->OnInterstitialClosed(session, codeID, adInfo);
        }
    });
    // An interstitial that ends any other way still reaches the caller's close once, since
    // callers continue there (some sources report only the hide); a rewarded one never does,
    // as that close grants the reward.
    listener.onDissmissListener = TTListenerParams1([self, session, kind](const std::string& codeID) {
        // The caller's dismiss needs no manager and is delivered even when that is gone. For an
        // interstitial that reports only its hide, the order is the caller's dismiss, the caller's
        // close with no ad info, the close actions, then the close-out. A real close that arrives
        // later finds its turn taken and is ignored.
        if (session->TakeDismiss()) session->CallerDismiss()(codeID);
        AdManager* manager = self.Get();
        if (manager && kind == Kind::Interstitial) manager->OnInterstitialClosed(session, codeID, std::nullopt);
        // For a rewarded show this is what takes the flag down, and the close can still arrive
        // afterwards and grant the reward, because close and close-out are taken separately. For
        // an interstitial already closed out above it does nothing.
        if (manager) manager->CloseOut(kind, session);
    });
    listener.onErrorListener = TTListenerParams2([self, session, kind](const std::string& codeID, const std::string& message) {
        // An error follows the same path as a dismiss: an interstitial caller gets its error and
        // then its close, while a rewarded caller gets the error alone and no reward.
        if (session->TakeError()) session->CallerError()(codeID, message);
        AdManager* manager = self.Get();
        if (manager && kind == Kind::Interstitial) manager->OnInterstitialClosed(session, codeID, std::nullopt);
        if (manager) manager->CloseOut(kind, session);
    });
    return wrapped;
}

void AdManager::OnRewardClosed(const std::shared_ptr<AdShowSession>& session, const std::string& codeID,
                               const std::optional<AdInfo>& adInfo)
{
    if (!session->TakeClose()) {
        engine::LogWarning("rewarded show ", session->Token(), " reported its close again; the reward is granted once");
        return;
    }
    // A source that knows nothing about the ad still yields a record, with eCPM and price 0, so
    // the caller and the gate both get a value. The interstitial path passes the missing info on
    // as missing.
    const AdInfo info = adInfo.value_or(AdInfo{});
    session->CallerClose()(codeID, info);
    // The gate counts this close before the close actions read the count; each runs under its
    // own guard, so a failing gate never costs the player the actions, nor the reverse.
    Guarded("the rewarded-ad gate", [&] {
        if (services.rewardGate) {
            services.rewardGate(info);
        } else {
            RewardAdCloseHandler::Instance().CloseHandler(&info);
        }
    });
    RunActions(rewardCloseAction, "a reward-close action");
    CloseOut(Kind::Reward, session);
}

void AdManager::OnInterstitialClosed(const std::shared_ptr<AdShowSession>& session, const std::string& codeID,
                                     const std::optional<AdInfo>& adInfo)
{
    // Repeats are expected here and dropped silently: a source that reports both close and hide
    // arrives twice, once directly and once through the dismiss callback.
    if (!session->TakeClose()) return;
    session->CallerClose()(codeID, adInfo);
    RunActions(interstitialCloseAction, "an interstitial-close action");
    CloseOut(Kind::Interstitial, session);
}

void AdManager::CloseOut(Kind kind, const std::shared_ptr<AdShowSession>& session)
{
    // Close, dismiss and error can all lead here for one show. The first takes the turn, so a show
    // causes at most one preload and one reset.
    if (!session->TakeCloseOut()) return;
    if (gameConfig && gameConfig->shouldPreloadAdAfterClose()) {
        engine::LogInfo("preload after close!");
        if (kind == Kind::Reward) {
            Guarded("the rewarded preload after close", [this] { doPreloadReward(false); });
        } else {
            Guarded("the interstitial preload after close", [this] { doPreloadInterstitial(false); });
        }
    }
    // A late ending of an earlier show leaves the flag of the show now on screen alone.
    std::shared_ptr<AdShowSession>& current = kind == Kind::Reward ? rewardShow : interstitialShow;
    // If show 7 reports its hide after show 8 has begun, the slot holds 8, so 7 leaves without
    // touching the flag. Its preload above has still run.
    if (current != session) return;
    current.reset();
    (kind == Kind::Reward ? isShowReward : isShowInterstitial) = false;
}

bool AdManager::CheckReady(bool answer, bool& last, int& streak, bool tracking, const char* eventName, const char* answerKey)
{
    // Counts equal answers in a row, including the present one. With last false and streak 3, the
    // answers false, true, true give 4, 1 and 2. An untracked check moves the count as well, so
    // the next event may jump by more than one.
    streak = answer == last ? streak + 1 : 1;
    last = answer;
    if (tracking) {
        const Parameters parameters = {{answerKey, TrueFalse(answer)}, {"numCount", std::to_string(streak)}};
        Track(eventName, &parameters);
    }
    return answer;
}

bool AdManager::canShowRewardAd(bool trackingEvent)
{
    if (!adAdapterInstance) return false;
    const bool answer = adAdapterInstance->canShowRewardAd();
    // Only a tracked check asks for a preload here. The answer was taken beforehand, so an ad that
    // this preload brings in shows up at the next check.
    if (!answer && trackingEvent && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadReward(false);
    return CheckReady(answer, isLastRewardCanShow, rewardShowCount, trackingEvent, "CanShowReward", "canShow");
}

bool AdManager::canShowInterstitialAd()
{
    if (!adAdapterInstance) return false;
    const bool answer = CheckReady(adAdapterInstance->canShowInterstitialAd(), isLastInterstitialCanShow,
                                   interstitialShowCount, true, "CanShowInterstitial", "canShow");
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadInterstitial(false);
    return answer;
}

bool AdManager::canShowImageInterstitialAd()
{
    if (!adAdapterInstance) return false;
    // Uses the same last answer and streak as canShowInterstitialAd, so calls to the two methods
    // form one series even though their event names differ.
    const bool answer = CheckReady(adAdapterInstance->canShowImageInterstitialAd(), isLastInterstitialCanShow,
                                   interstitialShowCount, true, "CanShowImageInterstitial", "canShow");
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadInterstitial(false);
    return answer;
}

bool AdManager::canShowHighRewardAdPrice(float price, bool trackingEvent)
{
    if (!adAdapterInstance) return false;
    const bool answer = adAdapterInstance->canShowHighRewardAdPrice(price);
    // Preloads after a refusal whether or not the check is tracked, unlike canShowRewardAd. A
    // refusal may only mean that no ad reaches the price, so the preload does not ignore a ready
    // one.
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadReward(false);
    return CheckReady(answer, isLastHighRewardCanShow, rewardHighShowCount, trackingEvent, "canShowHighReward",
                      "canShowHighReward");
}

bool AdManager::canShowHighInterstitialAdPrice(float price, bool trackingEvent)
{
    if (!adAdapterInstance) return false;
    const bool answer = adAdapterInstance->canShowHighInterstitialAdPrice(price);
    if (!answer && gameConfig && gameConfig->shouldPreLoadBeforeCheck()) doPreloadInterstitial(false);
    // The price checks keep an answer and streak of their own, so they do not disturb the count of
    // the plain interstitial checks.
    return CheckReady(answer, isLastHighInterstitialCanShow, interstitialHighShowCount, trackingEvent,
                      "canShowHighInterstitial", "canShowHighInterstitial");
}

void AdManager::showSplash()
{
    const std::chrono::steady_clock::time_point now = Now();
    const int reenterMinutes = gameConfig ? gameConfig->getReenterAdTime() : 3;
    if (lastShowSplashTime) {
        const double minutes = std::chrono::duration<double, std::ratio<60>>(now - *lastShowSplashTime).count();
        // With a wait of 3 minutes, a call after 2 min 59 s is dropped and one after exactly 3 min
        // goes through. The first call has no earlier time and passes at once.
        if (minutes < reenterMinutes) return;
    }
    // Noted before the source is asked, so a missing source or a failing splash starts the wait
    // too, and repeated returns to the game do not retry in quick succession.
    lastShowSplashTime = now;
    isFirstShowSplash = true;
    if (adAdapterInstance) Guarded("the splash show", [this] { adAdapterInstance->showSplash(); });
}

void AdManager::showBannerAd()
{
    // Remembered even without a source, so that InitAd can show the banner once there is one;
    // hideBanner withdraws the wish.
    needShowBanner = true;
    isShowBanner = true;
    if (adAdapterInstance) adAdapterInstance->showBannerAd(0, 0, false, std::make_shared<AdShowListener>());
}

void AdManager::hideBanner()
{
    needShowBanner = false;
    isShowBanner = false;
    if (adAdapterInstance) adAdapterInstance->hideBanner();
}

engine::Canvas* AdManager::GetCancas(const engine::RectTransform& rect)
{
    // Starts at the parent, so a canvas on the object itself is not considered. The nearest one
    // above wins, and nullptr means there is none.
    for (engine::SceneObject* at = rect.Object().Parent(); at; at = at->Parent()) {
        if (engine::Canvas* canvas = at->GetComponent<engine::Canvas>()) return canvas;
    }
    return nullptr;
}

void AdManager::showNative(engine::RectTransform& rect, int bound, int style, const std::string& position,
                           engine::Canvas* canvas)
{
    // The request is stored before anything else, even when no source exists yet, so
    // showLastNative can repeat it later.
    lastNativeRect = &rect;
    _bound = bound;
    _style = style;
    _pos = position;
    lastNativeCanvas = canvas;
    isShowingNative = true;
    // The layout is in design pixels (top-left, y down); the ad view wants screen pixels.
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const float scaleX = screenWidth / static_cast<float>(engine::Renderer::DesignWidth);
    const float scaleY = screenHeight / static_cast<float>(engine::Renderer::DesignHeight);
    const engine::Rect placed = rect.WorldRect();
    const float x = (placed.x + placed.width / 2) * scaleX;
    // The centre's height is turned to count from the bottom edge. On a 2000-pixel-high screen
    // with scale 2, a rectangle at y 200 and 100 high gives 2000 - 250 * 2 = 1500.
    const float y = screenHeight - (placed.y + placed.height / 2) * scaleY;
    // Only reports a centre that lies off the screen; the placement continues with the same
    // numbers.
    if (std::abs(x) > screenWidth || y < 0 || x < 0 || std::abs(y) > screenHeight) {
        engine::LogError("原生的播放位置可能有误！请及时修复", "(", x, ", ", y, ", 0)");
    }
    const int h = static_cast<int>(std::floor(placed.height * scaleY));
    // Turns the centre back into a distance from the top edge: in the example above h is 200, so
    // 2000 - 1500 - 100 = 400, which is y 200 times the scale of 2.
    const int top = static_cast<int>(std::floor(screenHeight - y - static_cast<float>(h / 2)));
    std::optional<NativeSize> size = services.nativeSize ? services.nativeSize(rect) : std::nullopt;
    if (!size) {
        const int width = static_cast<int>(std::floor(placed.width * scaleX));
        size = NativeSize{width, h, static_cast<int>(std::floor(screenWidth - x - static_cast<float>(width / 2)))};
    }
    engine::LogInfo(">>>>>top", top, ">>>>>left", size->left, ">>>>>width", size->width, ">>>>>height", size->height,
                    "\n>>>>>screenPos(", x, ", ", y, ", 0)");
    if (!adAdapterInstance) return;
    // The bound moves the origin and takes the same amount off each dimension: with bound 10, an
    // area of 600 by 200 is requested as 590 by 190, and its bottom edge stays where it was.
    adAdapterInstance->showNative(static_cast<float>(bound + size->left), static_cast<float>(bound + top),
                                  static_cast<float>(size->width - bound), static_cast<float>(size->height - bound), position);
}

void AdManager::showLastNative()
{
    // The placeholder may have been destroyed since, which the handle reports as null. A living
    // one is measured again, so a placeholder that has moved gets its ad at the new place.
    engine::RectTransform* rect = lastNativeRect.Get();
    if (!rect) {
        engine::LogWarning("the last native placeholder is gone; nothing to show again");
        return;
    }
    showNative(*rect, _bound, _style, _pos, lastNativeCanvas.Get());
}

void AdManager::hideNative()
{
    if (adAdapterInstance) adAdapterInstance->hideNative();
    // The stored placeholder and arguments stay, so showLastNative can bring the same ad place
    // back after a hide.
    isShowingNative = false;
}

void AdManager::SetRewardShowAction(Action action)
{
    // Adds to the list instead of replacing what is there, so the same action set twice runs
    // twice. Empty ones are dropped here, so the runner can call each entry without a test.
    if (action) rewardShowAction.push_back(std::move(action));
}

void AdManager::SetRewardCloseAction(Action action)
{
    if (action) rewardCloseAction.push_back(std::move(action));
}

void AdManager::SetInterstitialShowAction(Action action)
{
    if (action) interstitialShowAction.push_back(std::move(action));
}

void AdManager::SetInterstitialCloseAction(Action action)
{
    if (action) interstitialCloseAction.push_back(std::move(action));
}

void AdManager::PreProcess()
{
    // Meant for the time before InitAd has a source; afterwards showSplash is the way to a splash.
    if (adAdapterInstance) return;
    std::optional<Config::AdConfig> config = LoadPreferencesConfig();
    if (!config) config = Config::GameConfigHelper::GetLocalAdConfig();
    if (!config) return;
    firstAdConfig = config;
    if (isFirstShowSplash || !config->enableSplash || !preSplashAction) return;
    // Set before the action runs, so a failing one is not tried again. lastShowSplashTime stays
    // untouched, so this splash does not delay the next showSplash.
    isFirstShowSplash = true;
    Guarded("the pre-splash action", [&] {
        preSplashAction(config->splashID, config->app_id.value_or(""), config->slot_id.value_or(""),
                        config->adsourceId.value_or(""));
    });
}

void AdManager::SaveConfig(const Config::AdConfig& config)
{
    // The SDK key is a secret; nothing that reads the stored copy needs it.
    Config::AdConfig stored = config;
    stored.appKey.clear();
    engine::Prefs::SetString(SAVE_CONFIG_NAME, engine::ToJsonText(stored));
}

std::optional<Config::AdConfig> AdManager::LoadPreferencesConfig()
{
    const std::string text = engine::Prefs::GetString(SAVE_CONFIG_NAME, "");
    // Nothing stored is the normal state of a first launch and passes without a log line, whereas
    // a text that cannot be read is logged. Both return no configuration, and PreProcess then
    // turns to the local one.
    if (text.empty()) return std::nullopt;
    std::optional<Config::AdConfig> config = engine::FromJsonText<Config::AdConfig>(text, SAVE_CONFIG_NAME);
    if (!config) engine::LogError("解析本地广告配置出错: the stored ", SAVE_CONFIG_NAME, " is not an ad configuration");
    return config;
}

void AdManager::Track(const std::string& eventName, const Parameters* parameters) const
{
    // Guarded because tracking sits in the middle of shows and checks, and a failing tracker must
    // not stop an ad. A null parameters pointer means an event without details.
    Guarded("an ad tracking event", [&] {
        if (services.trackEvent) {
            services.trackEvent(eventName, parameters);
        } else {
            Tracking::DataTrackingManager::Instance().trackEvent(eventName, parameters);
        }
    });
}

void AdManager::RunActions(const std::vector<Action>& actions, const char* what) const
{
    // Adding to the vector during the loop could move its storage and leave the loop's iterators
    // dangling. An action added meanwhile runs from the next event on.
    const std::vector<Action> snapshot = actions;  // an action may add another
    for (const Action& action : snapshot) Guarded(what, action);
}

std::chrono::steady_clock::time_point AdManager::Now() const
{
    // A steady clock keeps the splash wait the same when the device's time is changed. Its values
    // mean nothing after a restart, so they are not for storing.
    return services.now ? services.now() : std::chrono::steady_clock::now();
}

} // namespace VeskGames::ad
