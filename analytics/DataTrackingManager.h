#pragma once
// The single entry point for analytics: hands every event to the registered sinks, each under
// its own guard, then always to TalkingData; relays start, login and register requests; answers
// the process-wide broadcasts with retention and ad events. Persistent singleton; main thread.

#include "analytics/DataTracker.h"

#include "framework/events/IRelease.h"
#include "framework/singleton/SingletonComponent.h"

#include "engine/core/DateTime.h"
#include "platform/java/MessageTarget.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}

namespace platform::analytics {
class TalkingData;
}

namespace VeskGames::Tracking {

class DataTrackingManager : public VeskGames::Singleton::SingletonComponent<DataTrackingManager>,
                            public platform::java::MessageTarget {
public:
    // Where the event-server sink records its base events ("Base_StartGame", "Base_Reception",
    // "Base_Backstage"). A static hook, filled by that sink's start-up; while empty, base events
    // go nowhere (as they would before the remote configuration allows them).
    using BaseEventHook = std::function<void(const std::string& eventName, const TrackParameters* parameters)>;
    // The local time now; replaceable so that retention can be tested on chosen days.
    using Clock = std::function<engine::DateTime()>;

    static constexpr const char* ObjectName = "DataTrackingManager";
    static inline std::string TrackingIOKey;  // carried, never read

    DataTrackingManager();
    ~DataTrackingManager() override;

    // The manager, found in the world or created on a persistent object named "DataTrackingManager".
    static DataTrackingManager& Instance();

    // Start-up before the first scene: creates the manager, starts the TalkingData session when
    // the language's key is set, hands "Base_StartGame" to the base hook, subscribes the four
    // broadcasts and fills the framework's event seam.
    static void OnStartupBeforeFirstScene();

    static void SetBaseEventHook(BaseEventHook hook);
    static void trackBase(const std::string& eventName, const TrackParameters* parameters = nullptr);

    // Adds the sink under its run-time type; a second sink of a type already present is refused
    // with an error log and the first kept.
    void RegisterTracker(std::unique_ptr<DataTracker> sink);
    [[nodiscard]] bool HasTracker(std::type_index type) const;

    // Every sink in registration order, each under its own guard, then TalkingData. A null map
    // means the caller passed none, and the sinks see it as null.
    void trackEvent(const std::string& name, const TrackParameters* parameters = nullptr,
                    const TrackParameters* atadInfoParameters = nullptr);
    void login();
    void trackingIOManualInit();  // only when the application configuration asks for a manual start
    void trackingRegister();
    void trackingLogin();
    void trackLevel(const std::string& type, const std::string& level);
    void userSet(const TrackParameters& parameters);

    // Events raised on the Java side, as JSON text; bad text is logged and dropped.
    void NativeTrackEvent(std::string_view json);
    void IOSNativeTrackEvent(std::string_view json);
    bool OnJavaMessage(std::string_view method, std::string_view text) override;

    // The broadcast handlers (public so that the start-up can subscribe them and tests can
    // drive them directly).
    void OnLogin();
    void OnShowReward();
    void OnClickReward();
    void OnPurchase();

    void SetClock(Clock clock);

    VeskGames::BuildTools::Config::AppConfig* appConfig = nullptr;  // set at creation

protected:
    void AwakeValidly() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

private:
    struct Entry {
        std::type_index type;
        std::string typeName;
        std::unique_ptr<DataTracker> sink;
    };

    void StartTalkingData();
    void SubscribeBroadcasts();
    [[nodiscard]] engine::DateTime Now() const;

    static BaseEventHook baseEventHook;

    std::vector<Entry> _dataTrackers;
    std::vector<std::unique_ptr<vesk::uiframework::IRelease>> subscriptions;
    std::unique_ptr<platform::analytics::TalkingData> talkingData;
    Clock clock;
};

} // namespace VeskGames::Tracking
