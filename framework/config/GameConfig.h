#pragma once
// One entry of the game configuration document: the framework, reward and game settings the
// whole application reads, chosen once per player by label. A value record owned by the loader;
// keepSecret, tipKey and the ad keys are private: log LogSummary(), never the record's JSON.

#include "framework/config/AdConfig.h"
#include "framework/config/RedPacketGameConfig.h"
#include "framework/config/TipPosition.h"
#include "framework/config/UrlGroup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NewLogic::Config {

class GameConfig : public VeskGames::Config::RedPacketGameConfig {
public:
    // The tip plug-in's name of the first tipPositions entry for veskPos (exact match), else
    // defaultPos.
    std::string GetTipPos(std::string_view veskPos, std::string_view defaultPos) const;
    // Label, ratio and which blocks are present, e.g. "UserB (ratio 50), 1 ad source,
    // red packets on, tracking block": safe for any log line.
    std::string LogSummary() const;

    template <class V>
    void Fields(V& v)
    {
        RedPacketGameConfig::Fields(v);
        v("adConfigs", adConfigs);
        v("debugOn", debugOn);
        v("showAdBeforePlayLevel", showAdBeforePlayLevel);
        v("enableTip", enableTip);
        v("adUseTipControl", adUseTipControl);
        v("tipURL", tipURL);
        v("tipApiURL", tipApiURL);
        v("tipChannel", tipChannel);
        v("tipKey", tipKey);
        v("redPacketWindowCountDown", redPacketWindowCountDown);
        v("redPacketShowLevelCount", redPacketShowLevelCount);
        v("changeBallLevelNum", changeBallLevelNum);
        v("tipPositions", tipPositions);
        v("adLoadMaxTime", adLoadMaxTime);
        v("tipCondition", tipCondition);
        v("checkUpdate", checkUpdate);
        v("updateUrl", updateUrl);
        v("enableSplash", enableSplash);
        v("splashAdID", splashAdID);
        v("interstitialIntervalLevel", interstitialIntervalLevel);
        v("passLevelShowRewardAdProb", passLevelShowRewardAdProb);
        v("OpenPassLevelRed", OpenPassLevelRed);
        v("serverURL", serverURL);
        v("successRedPacketInterval", successRedPacketInterval);
        v("failedRedPacketInterval", failedRedPacketInterval);
        v("firstRed", firstRed);
        v("checkRedTime", checkRedTime);
        v("isOrganicOpenRedEnvelope", isOrganicOpenRedEnvelope);
        v("isNoOrganicOpenRedEnvelope", isNoOrganicOpenRedEnvelope);
        v("redPacketcashLimit", redPacketcashLimit);
        v("showFiveStarLevel", showFiveStarLevel);
        v("forcePopRed", forcePopRed);
        v("rewardADTipsCount", rewardADTipsCount);
        v("OpenPreloadADIngoreReady", OpenPreloadADIngoreReady);
        v("openInstallReferrer", openInstallReferrer);
        v("isOpenInstallReferrerOrganicRedEnvelope", isOpenInstallReferrerOrganicRedEnvelope);
        v("organicEvalExpression", organicEvalExpression);
        v("isOpenOrganicRedEnvelope", isOpenOrganicRedEnvelope);
        v("openCommentPromptPercent", openCommentPromptPercent);
        v("RedModel1", RedModel1);
        v("RedModel2", RedModel2);
        v("canKeep", canKeep);
        v("keepSecret", keepSecret);
        v("keepTimeList", keepTimeList);
        v("repeatTime", repeatTime);
        v("onKeepLog", onKeepLog);
    }

    std::optional<std::vector<VeskGames::Config::AdConfig>> adConfigs;  // the ad sources, in order
    bool debugOn = false;  // the map's level-jump button and field
    int showAdBeforePlayLevel = 100;  // unlocked level from which the "BeforePlay" interstitial shows
    bool enableTip = false;  // tip plug-in: ad-event reports
    bool adUseTipControl = true;
    std::string tipURL;  // tip plug-in page address template
    std::string tipApiURL;
    std::string tipChannel;
    std::string tipKey;  // private: signs the tip plug-in's reports
    int redPacketWindowCountDown = 3;  // seconds of the older red-packet popup's countdown
    int redPacketShowLevelCount = 100000;  // played levels from which the map's red packet floats
    int changeBallLevelNum = 10;  // the guide text shows up to this opened level
    std::optional<std::vector<TipPosition>> tipPositions;
    std::int64_t adLoadMaxTime = 0;
    std::string tipCondition;
    bool checkUpdate = true;
    std::string updateUrl;
    bool enableSplash = false;  // unused: the splash switch in use is AdConfig's
    std::string splashAdID;
    int interstitialIntervalLevel = 2;  // played levels between two interstitials
    int passLevelShowRewardAdProb = 20;  // percent
    bool OpenPassLevelRed = false;
    std::optional<std::vector<UrlGroup>> serverURL;
    float successRedPacketInterval = 50.0f;
    float failedRedPacketInterval = 30.0f;
    int firstRed = 3;  // in-level red-packet check
    int checkRedTime = 15;  // seconds before the game-pass reward re-arms
    bool isOrganicOpenRedEnvelope = false;
    bool isNoOrganicOpenRedEnvelope = true;
    int redPacketcashLimit = 100;
    int showFiveStarLevel = 5;  // the win menu asks for a rating at this opened level
    bool forcePopRed = true;
    int rewardADTipsCount = 5;  // rewarded-video hint count of the game's ad facade
    bool OpenPreloadADIngoreReady = false;
    bool openInstallReferrer = false;  // the red-envelope decision uses the install referrer
    bool isOpenInstallReferrerOrganicRedEnvelope = false;
    std::string organicEvalExpression = "true";  // Lua: is this install organic
    bool isOpenOrganicRedEnvelope = false;
    int openCommentPromptPercent = 0;
    bool RedModel1 = false;
    bool RedModel2 = false;
    bool canKeep = false;  // keep-alive gate
    std::string keepSecret;  // private: the keep-alive service's key
    std::string keepTimeList;  // keep-alive trigger times, handed on as they stand
    int repeatTime = 0;
    bool onKeepLog = false;
};

} // namespace NewLogic::Config
