#pragma once
// The build-time application configuration: identifiers, keys of the analytics and attribution
// services, the channel, one entry per language (with the remote configuration's address), the
// event-name maps and the log switch. Read once from the resource "Configs/AppConfig" on first
// use. An absent text reads as empty. Main thread.

#include "framework/config/AdConstant.h"
#include "framework/config/KeyValuePair.h"
#include "framework/config/LocalizedConfig.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeskGames::BuildTools::Config {

class AppConfig {
public:
    std::string applicationID;
    std::string fakeApplicationID;
    std::string applicationName;
    std::string version;
    std::string buildNumber;
    std::vector<std::string> ads;
    std::vector<std::string> subAds;
    std::string adLoadType;
    AdConstant::AdLoadType adLoadTypeEnum = AdConstant::AdLoadType::NONE;
    std::vector<std::string> libs;
    std::string target;
    bool showAdWhenAvailable = false;
    std::string adjustKey;
    std::string channelID = "default";
    std::string downloadChannel = "default";
    std::vector<LocalizedConfig> localizedConfigs;
    std::string admobAppID;
    std::string facebookID;
    bool haveFireBase = false;
    std::string talkingDataAdTrackingKey;
    std::string appFlyersKey;
    std::string trackingIOKey;
    std::string gdtActionKey;
    std::string gdtActionSecret;
    std::string appleAppID;
    std::string thinkingdataKey;
    std::string thinkingdataAppcode;
    std::string thinkingdataUrl;
    std::string RangersAppLogId;
    std::vector<std::string> thinkingdatEvent;
    std::map<std::string, std::string> thinkingdatEventDict;  // filled by init, not read
    std::string logo;
    std::string umengKey;
    std::vector<std::string> libraries;
    std::vector<std::string> needRemoveLib;
    std::string predefinedSymbols;
    std::string iosFrameworks;
    bool trackingIOManualInit = true;
    std::string wxAppId;
    std::string wxAppUrl;
    std::vector<KeyValuePair> iosInfoPlist;
    bool isRequestPermission = true;
    std::string gameCenterKey;
    bool isAddWeChatSDK = true;
    bool isGooglePlay = false;
    std::vector<std::string> trackingIOEvent;
    std::map<std::string, std::string> trackingIOEventDict;  // filled by init
    std::string tenjinApiKey;
    std::string huoshanId;
    std::string huoshanKey;
    bool firstShowPrivacy = false;
    std::string okSpinKey;
    std::string okPlacementId;
    std::vector<std::string> adjustTrackEvent;
    std::map<std::string, std::string> adjustTrackEventDict;  // filled by init
    std::string qrxMd5Key;
    std::string gtype;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    std::string veskMd5Key = "6c0f1e9b2d7a4c8e5f3b9a1d0e7c2b4a";
    bool isPercentADChose = false;
    std::vector<std::string> podLib;
    bool debug = false;
    // Seconds the game configuration's GET may take before it counts as a failed attempt.
    int configRequestTimeout = 10;

    // The loaded configuration; nullptr (logged) while the resource is missing or unreadable.
    static AppConfig* Instance();
    static void Reset();  // forget the loaded record (tests)

    std::string lang() const;  // "cn" for a Chinese system language, else "en"
    const LocalizedConfig* GetLocalizedConfig() const { return GetLocalizedConfig(lang()); }
    const LocalizedConfig* GetLocalizedConfig(std::string_view langName) const;
    std::string GetChannelID();
    void IsShowLog() const;
    std::optional<std::string> GetThinkingdatEvent(std::string_view eventName) const;
    std::optional<std::string> GetTrackingIOEvent(std::string_view eventName) const;
    std::optional<std::string> GetAdjustTrackEvent(std::string_view eventName) const;
    std::string GetFakeOrRealApplicationID() const;
    AdConstant::AdLoadType GetAdLoadType() const { return adLoadTypeEnum; }
    bool EnableTrackingIO() const { return !trackingIOKey.empty(); }
    void AddCallendars() const {}

    // Builds the maps and applies the channel and the log switch; run once after reading.
    void init();

    template <class V>
    void Fields(V& v)
    {
        v("applicationID", applicationID);
        v("fakeApplicationID", fakeApplicationID);
        v("applicationName", applicationName);
        v("version", version);
        v("buildNumber", buildNumber);
        v("ads", ads);
        v("subAds", subAds);
        v("adLoadType", adLoadType);
        v("adLoadTypeEnum", adLoadTypeEnum);
        v("libs", libs);
        v("target", target);
        v("showAdWhenAvailable", showAdWhenAvailable);
        v("adjustKey", adjustKey);
        v("channelID", channelID);
        v("downloadChannel", downloadChannel);
        v("localizedConfigs", localizedConfigs);
        v("admobAppID", admobAppID);
        v("facebookID", facebookID);
        v("haveFireBase", haveFireBase);
        v("talkingDataAdTrackingKey", talkingDataAdTrackingKey);
        v("appFlyersKey", appFlyersKey);
        v("trackingIOKey", trackingIOKey);
        v("gdtActionKey", gdtActionKey);
        v("gdtActionSecret", gdtActionSecret);
        v("appleAppID", appleAppID);
        v("thinkingdataKey", thinkingdataKey);
        v("thinkingdataAppcode", thinkingdataAppcode);
        v("thinkingdataUrl", thinkingdataUrl);
        v("RangersAppLogId", RangersAppLogId);
        v("thinkingdatEvent", thinkingdatEvent);
        v("logo", logo);
        v("umengKey", umengKey);
        v("libraries", libraries);
        v("needRemoveLib", needRemoveLib);
        v("predefinedSymbols", predefinedSymbols);
        v("iosFrameworks", iosFrameworks);
        v("trackingIOManualInit", trackingIOManualInit);
        v("wxAppId", wxAppId);
        v("wxAppUrl", wxAppUrl);
        v("iosInfoPlist", iosInfoPlist);
        v("isRequestPermission", isRequestPermission);
        v("gameCenterKey", gameCenterKey);
        v("isAddWeChatSDK", isAddWeChatSDK);
        v("isGooglePlay", isGooglePlay);
        v("trackingIOEvent", trackingIOEvent);
        v("tenjinApiKey", tenjinApiKey);
        v("huoshanId", huoshanId);
        v("huoshanKey", huoshanKey);
        v("firstShowPrivacy", firstShowPrivacy);
        v("okSpinKey", okSpinKey);
        v("okPlacementId", okPlacementId);
        v("adjustTrackEvent", adjustTrackEvent);
        v("qrxMd5Key", qrxMd5Key);
        v("gtype", gtype);
        v("userAgreementUrl", userAgreementUrl);
        v("privacyPolicyUrl", privacyPolicyUrl);
        v("veskMd5Key", veskMd5Key);
        v("isPercentADChose", isPercentADChose);
        v("podLib", podLib);
        v("debug", debug);
        v("configRequestTimeout", configRequestTimeout);
    }
};

// The configuration tools' text helper.
struct Utils {
    // "" for an empty text, else the first character upper-cased and the rest.
    static std::string Capitialize(std::string_view text);
};

} // namespace VeskGames::BuildTools::Config
