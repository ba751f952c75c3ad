#pragma once
// One ad source's configuration: an element of the game configuration's "adConfigs", also
// stored whole by the ad manager. A value record; field names are the JSON keys, absent keys
// keep these defaults. appKey is the source's SDK key: describe the record with LogSummary().

#include <optional>
#include <string>
#include <vector>

namespace VeskGames::Config {

class AdConfig {
public:
    int PercentWeight() const { return percentWeight; }
    // Whether loads are bounded in time (and the banner reloads after loadTimeout seconds).
    bool checkLoadTimeout() const { return loadTimeout > 0; }
    // The unit ids, split at every comma with empty pieces kept ("" gives one empty id).
    std::vector<std::string> getRewardIDs() const;
    std::vector<std::string> getInterstitialIDs() const;
    // The source's name and what it serves, for log lines; never its keys or ids.
    std::string LogSummary() const;

    template <class V>
    void Fields(V& v)
    {
        v("adID", adID);
        v("subAdID", subAdID);
        v("enableInterstitial", enableInterstitial);
        v("enableReward", enableReward);
        v("enableBanner", enableBanner);
        v("enableNative", enableNative);
        v("enableSplash", enableSplash);
        v("enableReenterAd", enableReenterAd);
        v("appID", appID);
        v("rewardID", rewardID);
        v("interstitialID", interstitialID);
        v("imageInterstitialID", imageInterstitialID);
        v("bannerID", bannerID);
        v("nativeID", nativeID);
        v("splashID", splashID);
        v("appKey", appKey);
        v("testDevices", testDevices);
        v("extraInfo", extraInfo);
        v("debug", debug);
        v("loadTimeout", loadTimeout);
        v("enableErrorReport", enableErrorReport);
        v("reportInterval", reportInterval);
        v("isIgnoreReady", isIgnoreReady);
        v("isIgnoreBusy", isIgnoreBusy);
        v("atadInfoParameters", atadInfoParameters);
        v("showAtadInfoParameters", showAtadInfoParameters);
        v("trackingRevenue", trackingRevenue);
        v("trackingInterstitialRevenue", trackingInterstitialRevenue);
        v("app_id", app_id);
        v("slot_id", slot_id);
        v("adsourceId", adsourceId);
        v("bannerAutoSwitchInterval", bannerAutoSwitchInterval);
        v("defaultRewardPrice", defaultRewardPrice);
        v("defaultInterPrice", defaultInterPrice);
        v("isHighPrice", isHighPrice);
        v("percentWeight", percentWeight);
        v("serverReward", serverReward);
    }

    // The network name; the adapter class is found from it ("max" gives MaxAdAdapter).
    std::optional<std::string> adID;
    std::optional<std::string> subAdID;
    bool enableInterstitial = false;  // with an image unit id, image interstitials too
    bool enableReward = false;
    bool enableBanner = false;
    bool enableNative = false;
    bool enableSplash = false;
    bool enableReenterAd = true;  // with enableSplash, also on return to the foreground
    std::string appID;
    std::string rewardID;
    std::string interstitialID;
    std::string imageInterstitialID;  // empty: the source has no image interstitial
    std::string bannerID;
    std::string nativeID;
    std::string splashID;
    std::string appKey;
    std::string testDevices;
    std::string extraInfo;
    bool debug = false;  // open the SDK's mediation debugger after initialisation
    int loadTimeout = 0;  // seconds; above 0 it bounds a load and is the banner's reload delay
    bool enableErrorReport = false;
    int reportInterval = 60;  // seconds between two batches of load-error reports
    bool isIgnoreReady = false;
    bool isIgnoreBusy = false;
    std::optional<std::vector<std::string>> atadInfoParameters;
    bool showAtadInfoParameters = false;
    bool trackingRevenue = false;
    bool trackingInterstitialRevenue = false;
    // Handed with splashID to the pre-splash action; absent, not empty, when not configured.
    std::optional<std::string> app_id;
    std::optional<std::string> slot_id;
    std::optional<std::string> adsourceId;
    int bannerAutoSwitchInterval = 30;
    float defaultRewardPrice = 10.0f;
    float defaultInterPrice = 10.0f;
    bool isHighPrice = false;
    int percentWeight = 1;  // weight of this source in the weighted draws of the policies
    bool serverReward = true;
};

} // namespace VeskGames::Config
