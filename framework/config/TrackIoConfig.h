#pragma once
// The tracking block of the game configuration ("trackIoConfig"): when the attribution services
// start, which conversion events fire on which Lua conditions, and the ReYun mirror. A value
// record, read by the rewarded-ad gate on the main thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TrackIoConfig {
public:
    // The track server the ReYun mirror talks to until a configuration names another: the
    // local services on the desktop.
    static constexpr std::string_view BuiltInTrackServerUrl = "http://127.0.0.1:8787";

    int getTrackRV10Condition() const { return RV10Condition; }
    const std::string& getTrackIOInitEval() const { return trackIOInitEval; }
    double getTrackIORV10Ecpm() const { return RV10Ecpm; }
    bool getOpenVeskReYunTracker() const { return OpenVeskReYunTracker; }
    const std::string& getVeskReYunTrackerUrl() const { return VeskReYunTrackerUrl; }

    template <class V>
    void Fields(V& v)
    {
        v("RV10Eval", RV10Eval);
        v("trackIOInitEval", trackIOInitEval);
        v("RV10Condition", RV10Condition);
        v("RV10Ecpm", RV10Ecpm);
        v("TrackIOEval", TrackIOEval);
        v("TrackIOEvents", TrackIOEvents);
        v("ShuShuEval", ShuShuEval);
        v("ShuShuEvents", ShuShuEvents);
        v("OpenVeskReYunTracker", OpenVeskReYunTracker);
        v("VeskReYunTrackerUrl", VeskReYunTrackerUrl);
    }

    // Older conditions: when one holds only its flag is set. Absent means none are checked.
    std::optional<std::vector<std::string>> RV10Eval;
    std::string trackIOInitEval;  // Lua condition starting the attribution services; "" = by count
    int RV10Condition = 1;
    double RV10Ecpm = 50;  // an ad's ecpm from this value on counts as a condition ad
    std::optional<std::vector<std::string>> TrackIOEval;    // conversion conditions
    std::optional<std::vector<std::string>> TrackIOEvents;  // event name per condition, same index
    std::optional<std::vector<std::string>> ShuShuEval;
    std::optional<std::vector<std::string>> ShuShuEvents;
    bool OpenVeskReYunTracker = false;
    std::string VeskReYunTrackerUrl{BuiltInTrackServerUrl};
};
