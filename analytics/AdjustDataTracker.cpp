/*
 * Starts the Adjust SDK, forwards to it the events that have a token, and turns its attribution
 * answers into a stored network name. That stored name is the shared state: isOrganic and
 * GetInstallStatus read it, and OnAttribution writes it. The SDK's answer arrives on its own
 * thread, is posted to the main thread, and there ends in OnAttribution, which reports the first
 * judgement as an event and answers a kept install-status request.
 */
#include "analytics/AdjustDataTracker.h"

#include "analytics/DataTrackingManager.h"

#include "framework/config/AppConfig.h"
#include "framework/platform/GamePlugin.h"
#include "framework/thread/MainThreadDispatcher.h"
#include "framework/utils/GameUtils.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

#include <cctype>
#include <cmath>
#include <exception>
#include <utility>

using VeskGames::Tracking::TrackParameters;
using VeskGames::Utils::GameUtils;

namespace {

AdjustDataTracker* current = nullptr;

const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string Lower(std::string text)
{
    // tolower is undefined for negative values other than EOF, hence the cast for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

AdjustDataTracker::AdjustDataTracker(const VeskGames::BuildTools::Config::AppConfig& config,
                                     VeskGames::Tracking::TrackEventSender eventSender)
    : appConfig(config), sender(std::move(eventSender)), clock([] { return GameUtils::CurrentTimeMillis(); }),
      self(std::make_shared<AdjustDataTracker*>(this))
{
    current = this;
}

AdjustDataTracker::~AdjustDataTracker()
{
    *self = nullptr;
    // An older sink destroyed after a newer one was made must leave the newer one reachable.
    if (current == this) current = nullptr;
}

AdjustDataTracker* AdjustDataTracker::Instance() { return current; }

void AdjustDataTracker::OnStartupBeforeFirstScene()
{
    const auto* config = VeskGames::BuildTools::Config::AppConfig::Instance();
    if (config == nullptr) {
        engine::LogError("Adjust: no application configuration, the sink is not registered");
        return;
    }
    auto& manager = VeskGames::Tracking::DataTrackingManager::Instance();
    manager.RegisterTracker(std::make_unique<AdjustDataTracker>(
        *config, [](const std::string& eventName, const TrackParameters* parameters) {
            // Goes through the manager and not straight to this sink, so the judgement event is
            // offered to the other sinks too.
            VeskGames::Tracking::DataTrackingManager::Instance().trackEvent(eventName, parameters);
        }));
}

void AdjustDataTracker::SetClock(Clock now) { clock = std::move(now); }

// With nothing stored the answer is false, the same as for a paid install; a caller that must tell
// the two apart checks for an empty network first, as GetInstallStatus does.
bool AdjustDataTracker::isOrganic() const
{
    return Lower(engine::Prefs::GetString(AttributionNetworkKey)) == "organic";
}

void AdjustDataTracker::GetInstallStatus(InstallStatusCallback callback)
{
    if (!engine::Prefs::GetString(AttributionNetworkKey).empty()) {
        // Runs on the caller's stack before this returns, and leaves a callback kept earlier in
        // place.
        if (callback) callback(isOrganic());
        return;
    }
    checkCallBackAction = std::move(callback);
}

void AdjustDataTracker::init(const std::string& /*parameters*/)
{
    // Starts at once when the stored flag is 1 or the configuration asks for no manual start;
    // otherwise the SDK stays off until the manager calls doManualInit.
    if (engine::Prefs::GetInt(GameUtils::CommonUtils_TRACKIO) == 1 || !appConfig.trackingIOManualInit) doManualInit(false);
}

void AdjustDataTracker::doManualInit(bool manual)
{
    if (sdk.IsStarted()) {
        engine::LogInfo("Adjust already started, manual:", BoolText(manual), " skipped");
        return;
    }
    initTime = clock();
    engine::LogInfo("Adjust Init start manual:", BoolText(manual));
    // The SDK's delegate can outlive the sink, so it holds a weak link to a cell that the
    // destructor empties. The cell is checked inside the posted task, on the thread that owns the
    // sink, because the sink may go between the posting and the run.
    std::weak_ptr<AdjustDataTracker*> weakSelf = self;
    platform::analytics::AdjustConfig config{
        .appToken = appConfig.adjustKey,
        .environment = platform::analytics::AdjustEnvironment::Production,
        .logLevel = platform::analytics::AdjustLogLevel::Debug,
        .logDelegate = [](std::string_view line) { engine::LogInfo(line); },
        // Called on the SDK's thread: everything it touches waits for the main thread.
        .attributionChangedDelegate =
            [weakSelf](const platform::analytics::AdjustAttribution& attribution) {
                VeskGames::Thread::MainThreadDispatcher::Enqueue([weakSelf, network = attribution.network] {
                    const auto alive = weakSelf.lock();
                    if (alive && *alive != nullptr) (*alive)->OnAttribution(network);
                });
            },
    };
    try {
        sdk.addSessionPartnerParameter("deviceudid", GameUtils::GetUDID());
        static_cast<void>(sdk.start(config));
        engine::LogInfo("Adjust Init Over");
    } catch (const std::exception& error) {
        engine::LogError("Adjust Init Error:", error.what());
    }
}

// An event without a token in the configuration is dropped without a log line. For the others each
// parameter becomes a partner parameter; the label and the ad information are not sent.
void AdjustDataTracker::trackEvent(const std::string& eventName, const std::string& /*label*/,
                                   const TrackParameters* parameters, const TrackParameters* /*atadInfoParameters*/)
{
    try {
        const std::optional<std::string> token = appConfig.GetAdjustTrackEvent(eventName);
        if (!token) return;
        platform::analytics::AdjustEvent event{.eventToken = *token};
        if (parameters != nullptr) {
            for (const auto& [key, value] : *parameters) event.addPartnerParameter(key, value);
        }
        const std::string text = "Adjust track event" + *token;
        VeskGames::Utils::GamePlugin::ShowTips(text, 0, false);
        engine::LogInfo(text);
        sdk.trackEvent(event);
    } catch (const std::exception& error) {
        engine::LogError("Adjust track Error:", error.what());
    }
}

void AdjustDataTracker::OnAttribution(const std::string& network)
{
    if (network.empty()) {
        // The SDK answered without a network: nothing is known yet, so nothing is stored and
        // a waiting install-status request keeps waiting for a real answer.
        engine::LogWarning("Adjust attribution without a network is ignored");
        return;
    }
    // Must be read before the new network is stored, or no attribution would ever count as the
    // first.
    const bool first = engine::Prefs::GetString(AttributionNetworkKey).empty();
    engine::Prefs::SetString(AttributionNetworkKey, network);
    // Reads back the value just stored, so it has to follow SetString.
    const bool organic = isOrganic();
    if (first && sender) {
        // Started at 10000 ms and answered at 12500 ms gives 2.5, which is sent as "2"; an answer
        // at 13500 ms gives 3.5 and is sent as "4".
        const double seconds = static_cast<double>(clock() - initTime) / 1000.0;
        // Halves go to the even neighbour (the default rounding mode of nearbyint).
        const auto rounded = static_cast<long long>(std::nearbyint(seconds));
        const TrackParameters parameters{{"seconds", std::to_string(rounded)}, {"organic", organic ? "true" : "false"}};
        try {
            sender(OrganicJudgementEvent, &parameters);
        } catch (const std::exception& error) {
            engine::LogError("Adjust: sending ", OrganicJudgementEvent, " failed: ", error.what());
        }
    }
    if (checkCallBackAction) {
        // The task takes its own copy, so a request that replaces the callback before the task
        // runs does not change who hears this answer.
        VeskGames::Thread::MainThreadDispatcher::Enqueue([callback = checkCallBackAction, organic] { callback(organic); });
    }
    engine::LogInfo("Adjust 自然量判断", network, ":", BoolText(organic));
}
