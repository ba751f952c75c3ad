#pragma once
// The first record of the game configuration chain: the settings of the framework, analytics
// and ads, with their defaults. A value record read from one entry of the document; field
// names are the JSON keys. Describe an entry in logs with LogSummary(), never with its JSON.

#include "framework/config/IGameConfig.h"
#include "framework/config/TrackIoConfig.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::Config {

class DefaultGameConfig : public IGameConfig {
public:
    // The real-name page of the reward server, until a configuration names another.
    static constexpr std::string_view DefaultRealNameUrl = "https://127.0.0.1:8787/redpacket/real_name/authentication/";

    const std::string& getUserLabel() const override { return userLabel; }
    int getLabelRatio() const override { return labelRatio; }
    int getAdLoadInterval() const override { return adLoadInterval; }
    bool shouldPreloadAdBeforeShow() const override { return preloadAdBeforeShow; }
    bool shouldPreloadAdAfterClose() const override { return preloadAdAfterClose; }
    bool shouldPreLoadBeforeCheck() const override { return preloadBeforeCheck; }
    bool shouldOpenErrorReport() const override { return openErrorReport; }
    bool shouldOpenDataTracker() const override { return openDataTracker; }
    bool shouldOpenQRXDataTracker() const override { return openQRXDataTracker; }
    bool shouldOpenNativeTips() const override { return openNativeTips; }
    bool shouldOpenDataTrackerBase() const override { return openDataTrackerBase; }
    double shouldOpenDataTrackerProbability() const override { return openDataTrackerProbability; }
    bool shouldOpenThinkingDataTracker() const override { return openThinkingDataTracker; }
    bool shouldOpenAH() const override { return openAH; }
    bool shouldOpenDebugLog() const override { return openDebugLog; }
    bool shouldOpenADManualLoad() const override { return openManualADLoad; }
    bool getShowAtadInfoParameters() const override { return showAtadInfoParameters; }
    const std::optional<std::vector<std::string>>& getAtadInfoParameters() const override { return atadInfoParameters; }
    int getReenterAdTime() const override { return ReenterAdTime; }
    int getTrackIOInit() const override { return trackIOInit; }
    int getOpenRedTimes() const override { return OpenRedTimes; }
    const std::optional<TrackIoConfig>& getTrackIoConfig() const override { return trackIoConfig; }
    const std::string& getCloseAutoCash() const override { return closeAutoCash; }

    // The label and its weight, e.g. "UserA (ratio 50)": safe for any log line.
    std::string LogSummary() const;

    template <class V>
    void Fields(V& v)
    {
        v("userLabel", userLabel);
        v("labelRatio", labelRatio);
        v("adLoadInterval", adLoadInterval);
        v("preloadAdBeforeShow", preloadAdBeforeShow);
        v("preloadAdAfterClose", preloadAdAfterClose);
        v("preloadBeforeCheck", preloadBeforeCheck);
        v("openErrorReport", openErrorReport);
        v("openDataTracker", openDataTracker);
        v("openDataTrackerBase", openDataTrackerBase);
        v("openQRXDataTracker", openQRXDataTracker);
        v("openNativeTips", openNativeTips);
        v("openAH", openAH);
        v("openDataTrackerProbability", openDataTrackerProbability);
        v("openThinkingDataTracker", openThinkingDataTracker);
        v("openManualADLoad", openManualADLoad);
        v("openDebugLog", openDebugLog);
        v("atadInfoParameters", atadInfoParameters);
        v("showAtadInfoParameters", showAtadInfoParameters);
        v("ReenterAdTime", ReenterAdTime);
        v("OpenRedTimes", OpenRedTimes);
        v("showUserAgreement", showUserAgreement);
        v("trackIoConfig", trackIoConfig);
        v("trackIOInit", trackIOInit);
        v("closeAutoCash", closeAutoCash);
        v("openPrivacy", openPrivacy);
        v("openRealName", openRealName);
        v("realNameUrl", realNameUrl);
        v("adjustShowEventNum", adjustShowEventNum);
    }

    std::string userLabel = "UserA";
    int labelRatio = 100;  // percent
    int adLoadInterval = 4;  // seconds between ad preload rounds
    bool preloadAdBeforeShow = false;
    bool preloadAdAfterClose = false;
    bool preloadBeforeCheck = false;
    bool openErrorReport = false;
    bool openDataTracker = false;
    bool openDataTrackerBase = false;
    bool openQRXDataTracker = false;
    bool openNativeTips = false;
    bool openAH = false;  // the extra device block of the own event-server sink
    double openDataTrackerProbability = 1.0;  // share of users the own sink samples, 0 to 1
    bool openThinkingDataTracker = false;
    bool openManualADLoad = false;
    bool openDebugLog = false;
    std::optional<std::vector<std::string>> atadInfoParameters;  // ad-callback parameters to send
    bool showAtadInfoParameters = false;
    int ReenterAdTime = 3;  // minutes away before the return splash shows
    int OpenRedTimes = 5;  // rewarded ads after which the registration is reported once
    bool showUserAgreement = true;
    std::optional<TrackIoConfig> trackIoConfig;
    int trackIOInit = 0;  // rewarded ads after which the attribution services start
    std::string closeAutoCash;
    bool openPrivacy = true;
    bool openRealName = true;
    std::string realNameUrl{DefaultRealNameUrl};
    int adjustShowEventNum = 20;  // ad views that fire the in-app conversion event
};

} // namespace VeskGames::Config
