/*
 * Imitates an attribution SDK locally: calls are journaled and nothing is sent anywhere. start()
 * stores the configuration under the mutex, then posts one callback for each attribution in the
 * device profile, and the callback thread later hands them to the subscriber's delegate. Session
 * parameters may be added before the start, and they appear in its journal line. The mutex guards
 * the configuration, the started flag and the session parameters, because the callback thread
 * reads the configuration too.
 */
#include "platform/analytics/AdjustSdk.h"

#include "platform/DeviceProfile.h"
#include "platform/PersonalData.h"

#include "engine/core/Log.h"
#include "engine/json/Json.h"

#include <chrono>
#include <cmath>

namespace platform::analytics {

namespace {

// Masking is decided by key, so a personal value under a key IsPersonalKey does not recognise is
// written in clear. If a key repeats, its last value is the one journaled.
engine::Json MaskedParameters(const std::vector<std::pair<std::string, std::string>>& parameters)
{
    engine::Json object = engine::Json::object();
    for (const auto& [key, value] : parameters) object[key] = IsPersonalKey(key) ? MaskPersonal(value) : value;
    return object;
}

std::chrono::milliseconds DelayOf(float seconds)
{
    // A bad or negative delay in a hand-written profile answers at once rather than never.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return std::chrono::milliseconds(0);
    // Capped at one day: 1.5 s gives 1500 ms, while 100000 s becomes 86400 s, or 86400000 ms.
    // Infinity never reaches the cap, as the check above turns it into 0.
    constexpr float LongestSeconds = 24.0f * 3600.0f;
    const float bounded = seconds < LongestSeconds ? seconds : LongestSeconds;
    return std::chrono::milliseconds(static_cast<long long>(std::llround(bounded * 1000.0f)));
}

} // namespace

AdjustSdk::AdjustSdk() : journal(JournalFileName), callbacks("adjust-callbacks") {}

AdjustSdk::~AdjustSdk() = default;

bool AdjustSdk::IsStarted() const
{
    std::lock_guard lock(mutex);
    return isStarted;
}

// Call with the mutex held, since it reads config. The delegate runs under that lock, so it must
// not call back into a method that takes it. With logLevel Warn, an Info line is dropped and an
// Error line passes.
void AdjustSdk::SdkLog(AdjustLogLevel level, std::string_view line) const
{
    if (config.logDelegate && level >= config.logLevel && config.logLevel != AdjustLogLevel::Suppress) {
        config.logDelegate(line);
    }
}

bool AdjustSdk::start(const AdjustConfig& startConfig)
{
    std::vector<AttributionAnswer> answers;
    {
        std::lock_guard lock(mutex);
        if (isStarted) {
            journal.Write("start", {{"outcome", "already started"}});
            SdkLog(AdjustLogLevel::Warn, "Adjust: already started, the second start is ignored");
            return false;
        }
        // config is not stored yet, so the delegate is taken from the argument and no log level
        // applies. isStarted stays false, which lets a later start with a token succeed.
        if (startConfig.appToken.empty()) {
            journal.Write("start", {{"outcome", "no app token"}});
            if (startConfig.logDelegate) startConfig.logDelegate("Adjust: missing app token, not started");
            return false;
        }
        config = startConfig;
        isStarted = true;
        journal.Write("start", {{"appToken", MaskPersonal(config.appToken)},
                                {"environment", config.environment == AdjustEnvironment::Production ? "production" : "sandbox"},
                                {"sessionPartnerParameters", MaskedParameters(sessionParameters)},
                                {"outcome", "started"}});
        SdkLog(AdjustLogLevel::Info, "Adjust: SDK started");
        answers = DeviceProfile::Current().attributions;
    }
    for (const AttributionAnswer& answer : answers) {
        // The network name is copied because answers dies when start() returns. Capturing this is
        // sound because the callback thread is joined before the other members are destroyed.
        callbacks.Post(
            [this, network = answer.network] {
                journal.Write("attribution", {{"network", network}});
                std::function<void(const AdjustAttribution&)> delegate;
                {
                    // The delegate is copied under the lock and called after it is released, so it
                    // may itself use methods that lock the mutex.
                    std::lock_guard lock(mutex);
                    delegate = config.attributionChangedDelegate;
                }
                if (delegate) delegate(AdjustAttribution{.network = network});
            },
            DelayOf(answer.delaySeconds));
    }
    return true;
}

void AdjustSdk::trackEvent(const AdjustEvent& event)
{
    std::lock_guard lock(mutex);
    // A missing start takes precedence over a missing token in the journaled outcome.
    const char* outcome = !isStarted ? "not started" : event.eventToken.empty() ? "no event token" : "sent";
    journal.Write("trackEvent", {{"eventToken", event.eventToken},
                                 {"partnerParameters", MaskedParameters(event.partnerParameters)},
                                 {"outcome", outcome}});
    if (!isStarted) SdkLog(AdjustLogLevel::Error, "Adjust: trackEvent before start, the event is dropped");
}

void AdjustSdk::addSessionPartnerParameter(std::string key, std::string value)
{
    std::lock_guard lock(mutex);
    // The journal text is made first, because key and value are moved from below.
    const std::string shown = IsPersonalKey(key) ? MaskPersonal(value) : value;
    journal.Write("addSessionPartnerParameter", {{"key", key}, {"value", shown}});
    // Each key is held once: adding it again replaces the value and keeps its original place in
    // the order.
    for (auto& [existing, existingValue] : sessionParameters) {
        if (existing == key) {
            existingValue = std::move(value);
            return;
        }
    }
    sessionParameters.emplace_back(std::move(key), std::move(value));
}

void AdjustSdk::getGoogleAdId(std::function<void(const std::string& adId)> callback)
{
    // Read on the calling thread and captured by value. No start is required, and even without a
    // delay the answer arrives through the callback thread, not inside this call.
    const std::string adId = DeviceProfile::Current().googleAdId;
    journal.Write("getGoogleAdId");
    callbacks.Post([this, adId, callback = std::move(callback)] {
        journal.Write("googleAdId", {{"adId", MaskPersonal(adId)}});
        if (callback) callback(adId);
    });
}

void AdjustSdk::WaitForCallbacks() { callbacks.WaitIdle(); }

} // namespace platform::analytics
