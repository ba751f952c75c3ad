#pragma once
// The records the event-server sink exchanges with the event server and keeps on disk, with
// their JSON members in wire order. Plain values.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace VeskGames::Tracking {

// One recorded event: one line of the batch file.
struct BatchTrackData {
    std::string eventName;  // the event's name, or the server's key id as decimal text
    std::int64_t clientTime = 0;  // UTC milliseconds
    std::map<std::string, std::string> extendParams;

    template <class V>
    void Fields(V& v)
    {
        v("eventName", eventName);
        v("clientTime", clientTime);
        v("extendParams", extendParams);
    }
};

// The batch request.
struct TrackData {
    std::string version;
    std::string gamePackage;
    std::string deviceUDID;
    std::string userType;
    std::string playerId;
    std::vector<BatchTrackData> batchTrackData;

    template <class V>
    void Fields(V& v)
    {
        v("version", version);
        v("gamePackage", gamePackage);
        v("deviceUDID", deviceUDID);
        v("userType", userType);
        v("playerId", playerId);
        v("batchTrackData", batchTrackData);
    }
};

// The login request; every member is text.
struct LoginData {
    std::string device;
    std::string deviceModel;
    std::string operatingSystem;
    std::string version;
    std::string deviceIdfa;
    std::string internet;
    std::string gamePackage;
    std::string deviceUDID;
    std::string channel;
    std::string AndroidID;
    std::string IMEI;
    std::string OAID;
    std::string playerId;
    std::string userType;

    template <class V>
    void Fields(V& v)
    {
        v("device", device);
        v("deviceModel", deviceModel);
        v("operatingSystem", operatingSystem);
        v("version", version);
        v("deviceIdfa", deviceIdfa);
        v("internet", internet);
        v("gamePackage", gamePackage);
        v("deviceUDID", deviceUDID);
        v("channel", channel);
        v("AndroidID", AndroidID);
        v("IMEI", IMEI);
        v("OAID", OAID);
        v("playerId", playerId);
        v("userType", userType);
    }
};

// One entry of the server's event table: `off` non-zero drops the event, a non-zero `id`
// replaces its name.
struct EventKey {
    int id = 0;
    std::string name;
    int off = 0;

    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("name", name);
        v("off", off);
    }
};

// The login answer, also kept as the one line of the cached-rules file.
struct ConfigAuthData {
    int intervalTime = 0;  // seconds between timed flushes
    int poolSize = 0;      // events that trigger a flush
    int loginRetryCount = 0;
    std::optional<std::vector<EventKey>> data;

    template <class V>
    void Fields(V& v)
    {
        v("intervalTime", intervalTime);
        v("poolSize", poolSize);
        v("loginRetryCount", loginRetryCount);
        v("data", data);
    }
};

// The batch answer.
struct EventHandlerData {
    std::optional<std::vector<EventKey>> data;

    template <class V>
    void Fields(V& v)
    {
        v("data", data);
    }
};

} // namespace VeskGames::Tracking
