#pragma once
// The wrapper over the ReYun TrackingIO SDK: each operation calls the SDK, then mirrors the call
// as a GET to the maker's track server ("/track/event/") when the stored switch allows it, with
// the device fields and the call's pairs in the query. Owned by the TrackingIO sink; main
// thread. The mirror's answer is not read.

#include "platform/analytics/ReYunTrackingSdk.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace VeskGames::BuildTools::Config {
class AppConfig;
}

namespace VeskGames {

class VeskReYunTracker {
public:
    enum class EventId { init = 100, login = 101, reginster = 102, setEvent = 103, setryzf = 104,
                         setTrackAdShow = 105, setTrackAdClick = 106 };
    using Fields = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* switchKey = "OpenVeskReYunTracker";
    static constexpr const char* urlKey = "VeskReYunTrackerUrl";
    static constexpr int MirrorTimeoutSeconds = 5;

    // The configuration must outlive the tracker.
    explicit VeskReYunTracker(const VeskGames::BuildTools::Config::AppConfig& appConfig);

    // The stored track-server base URL (the built-in one until a configuration names another).
    [[nodiscard]] static std::string TrackUrl();
    // Whether the stored switch is 1.
    [[nodiscard]] static bool TrackOpen();
    [[nodiscard]] static std::string_view EventIdName(EventId id);

    // The mirror's URL: base + "/track/event/" + "?eventId=" + id, then "&key=value" for each
    // device field, then each pair, values form-URL-encoded. Pairs is a flat key, value, key,
    // value list; an odd count gives the event id alone (isComplete false).
    [[nodiscard]] static std::string BuildMirrorUrl(std::string_view severUrl, EventId id, const Fields& deviceFields,
                                                    const std::vector<std::string>& pairs, bool& isComplete);

    bool isInit() const { return isInitialised; }
    platform::analytics::ReYunTrackingSdk& Sdk() { return sdk; }

    void init(const std::string& appKey, const std::string& channelId);
    void login(const std::string& account, const std::string& serverId);
    void register_(const std::string& account);
    void setEvent(const std::string& eventName);
    void setryzf(const std::string& ryTID, const std::string& ryzfType, const std::string& hbType, float hbAmount);
    void setTrackAdShow(const std::string& adPlatform, const std::string& adId, bool playSuccess);
    void setTrackAdClick(const std::string& adPlatform, const std::string& adId);

private:
    void Mirror(EventId id, const std::vector<std::string>& pairs);
    [[nodiscard]] Fields DeviceFields() const;

    const VeskGames::BuildTools::Config::AppConfig& appConfig;
    platform::analytics::ReYunTrackingSdk sdk;
    bool isInitialised = false;
    std::string severUrl;
    Fields allUserInfo;  // filled on the first mirror of the run
};

} // namespace VeskGames
