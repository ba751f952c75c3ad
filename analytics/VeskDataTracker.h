#pragma once
// The sink of the maker's own event server: samples the run in or out, records each allowed
// event as a line of the batch file, logs in to learn the flush rules and the event-key table,
// and posts the batch on a timer, when enough events piled up, or on losing focus. Owned by the
// tracking manager; one at a time (Current()). Main thread; FixedUpdate once per physics step.

#include "analytics/DataTracker.h"
#include "analytics/EventBatchFile.h"
#include "analytics/EventServerRecords.h"
#include "analytics/LoginBackoff.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class HttpOperation;
}

namespace VeskGames::Tracking {

struct VeskDataTrackerDef {
    // The event server's base URL, ending in "/"; the paths are appended as they are.
    std::string severUrl = "http://127.0.0.1:8787/";
    std::filesystem::path dataFolder;  // of both files; empty: the persistent data folder
    std::uintmax_t batchCapBytes = EventBatchFile::DefaultCapBytes;
    int timeOut = 5;  // whole seconds per request
    // Clocks and chance; empty: the engine's real-time clock (seconds), Unix milliseconds, and
    // the engine's random source in [0, 1].
    std::function<double()> runTime;
    std::function<std::int64_t()> clientTimeMillis;
    std::function<float()> draw;
    // Whether a rewarded video or an interstitial is on screen (set by the ad layer); empty: none.
    std::function<bool()> isAdShowing;
};

class VeskDataTracker : public DataTracker {
public:
    static constexpr const char* AtadInfoKey = "callbackInfo";
    static constexpr const char* EventBatchName = "eventBatch.json";
    static constexpr const char* EventBatchConfigName = "eventBatchConfig.json";

    explicit VeskDataTracker(VeskDataTrackerDef def = {});
    ~VeskDataTracker() override;

    // The instance alive now; nullptr before one is made and after it is gone.
    static VeskDataTracker* Current() { return current; }
    // Makes the sink and runs its first flush step without login, which only sets the timer.
    static std::unique_ptr<VeskDataTracker> Create(VeskDataTrackerDef def = {});
    // Start-up hook before the first scene: makes the sink, hands it to the tracking manager
    // and adds the object whose physics steps and focus changes drive it.
    static void OnStartupBeforeFirstScene();
    // The base-event entry ("Base_StartGame", "Base_Reception", "Base_Backstage"): recorded
    // when the remote configuration is loaded and opens base events.
    static void trackBase(const std::string& eventName, const TrackParameters* parameters);

    // Who answers whether an ad is on screen (the ad layer fills it at start-up); empty: never.
    void SetAdShowingQuery(std::function<bool()> query) { def.isAdShowing = std::move(query); }

    bool IsTrackInit() const { return isTrackInit; }
    bool ShouldTrack() const { return shouldTrack; }
    bool LoginSuccess() const { return loginSuccess; }
    int IntervalTime() const { return intervalTime; }
    int PoolSize() const { return poolSize; }
    int CurSize() const { return curSize; }
    bool IsPosting() const;
    const std::optional<std::map<std::string, EventKey>>& DynamicEventKeys() const { return dynamicEventKeys; }
    // The JSON of the last login record built (what the keep-alive service is given).
    const std::string& LoginDataJson() const { return loginDataJson; }
    const EventBatchFile& BatchFile() const { return batchFile; }
    const std::filesystem::path& EventBatchConfigPath() const { return configPath; }

    // DataTracker.
    void init(const std::string&) override {}
    void doManualInit(bool) override {}
    void login() override;
    void trackEvent(const std::string& eventName, const std::string& label, const TrackParameters* parameters,
                    const TrackParameters* atadInfoParameters) override;
    void trackLevel(const std::string&, const std::string&) override {}
    void userSet(const std::string&) override {}
    void register_() override {}

    // Once per physics step: takes finished answers, samples the run once, checks the flush.
    void FixedUpdate();
    void OnApplicationFocus(bool hasFocus);
    // The flush step; with re-login it also logs in while no key table is known.
    void Flush(bool withLogin);

private:
    void Sample();
    void Record(const std::string& eventName, const TrackParameters* parameters, const TrackParameters* atadInfo);
    void AddAdCallback(std::map<std::string, std::string>& params, const TrackParameters* atadInfo) const;
    // The device plug-in's block for ad-show events, when the configuration opens it.
    void AddDeviceBlock(const std::string& eventName, std::map<std::string, std::string>& params) const;
    void TakeAnswers();
    void OnLoginAnswer();
    void OnBatchAnswer();
    void RestoreFromCache();
    void ApplyRules(const ConfigAuthData& auth);
    void MergeKeys(const std::optional<std::vector<EventKey>>& keys);
    std::shared_ptr<engine::HttpOperation> Post(const char* path, std::string body) const;
    void FillUserInfo();
    double Now() const;

    VeskDataTrackerDef def;
    std::filesystem::path configPath;
    EventBatchFile batchFile;
    std::map<std::string, std::string> allUserInfo;
    bool isTrackInit = false;
    bool shouldTrack = false;
    bool loginSuccess = false;
    double timeNextSendSync = 0;
    int intervalTime = 30;
    int poolSize = 30;
    int curSize = 0;
    int loginRetryCount = 0;
    int curLoginRetryCount = 0;
    std::optional<std::map<std::string, EventKey>> dynamicEventKeys;
    std::string loginDataJson;
    LoginBackoff backoff;
    std::shared_ptr<engine::HttpOperation> loginOperation;
    std::shared_ptr<engine::HttpOperation> batchOperation;
    std::vector<std::string> postedLines;  // what leaves the batch file once the post is accepted

    static inline VeskDataTracker* current = nullptr;
};

} // namespace VeskGames::Tracking
