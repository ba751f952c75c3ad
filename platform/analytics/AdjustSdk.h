#pragma once
// The desktop stand-in of the Adjust attribution SDK: started once with a configuration, then
// events by token with partner parameters, session partner parameters and the advertising id.
// Every call goes to "adjust.jsonl" in the data folder (personal values masked). The install
// attributions come from the device profile, each delivered after its delay on the SDK's own
// callback thread, as on the phone. Owned by its caller; calls from the main thread.

#include "platform/analytics/SdkCallbackThread.h"
#include "platform/analytics/SdkJournal.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::analytics {

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// What the SDK reports about the install. `network` is empty when the answer named none.
struct AdjustAttribution {
    std::string network;
};

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
    // The SDK's own log lines (any thread). Without one they go nowhere.
    std::function<void(std::string_view line)> logDelegate;
    // Each attribution, on the SDK's callback thread.
    std::function<void(const AdjustAttribution& attribution)> attributionChangedDelegate;
};

struct AdjustEvent {
    std::string eventToken;
    std::vector<std::pair<std::string, std::string>> partnerParameters;  // in the order added

    void addPartnerParameter(std::string key, std::string value)
    {
        partnerParameters.emplace_back(std::move(key), std::move(value));
    }
};

class AdjustSdk {
public:
    static constexpr const char* JournalFileName = "adjust.jsonl";

    AdjustSdk();
    AdjustSdk(const AdjustSdk&) = delete;
    AdjustSdk& operator=(const AdjustSdk&) = delete;
    ~AdjustSdk();

    [[nodiscard]] bool IsStarted() const;
    const std::filesystem::path& JournalPath() const { return journal.Path(); }

    // Starts the SDK and schedules the profile's attributions. False (journaled, logged
    // through the delegate) for an empty app token or a second start, which changes nothing.
    bool start(const AdjustConfig& config);
    // Refused (journaled) before the start or without a token.
    void trackEvent(const AdjustEvent& event);
    // Sent with every later session; kept even when added before the start.
    void addSessionPartnerParameter(std::string key, std::string value);
    // The profile's advertising id ("" when it has none), on the callback thread.
    void getGoogleAdId(std::function<void(const std::string& adId)> callback);

    // Blocks until every callback scheduled so far has run (tests).
    void WaitForCallbacks();

private:
    void SdkLog(AdjustLogLevel level, std::string_view line) const;

    SdkJournal journal;
    mutable std::mutex mutex;
    AdjustConfig config;
    bool isStarted = false;
    std::vector<std::pair<std::string, std::string>> sessionParameters;
    SdkCallbackThread callbacks;  // last: stopped first, before what its work may touch
};

} // namespace platform::analytics
