#pragma once
// What the desktop mediation SDK reports and to whom: the records its events carry and one
// set of callbacks per ad kind. Callbacks run on the SDK's callback thread, never the caller's;
// an empty callback is not called. Values, set on the SDK by the subscriber.

#include <functional>
#include <string>

namespace platform::ads {

// The ad behind an event; a paid-revenue event fills every field.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;  // "REWARDED", "INTER", "BANNER", "MREC", "APPOPEN"
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    double revenue = 0;  // dollars
    std::string revenuePrecision;
};

struct MaxErrorInfo {
    int code = 0;
    std::string message;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
    std::string adLoadFailureInfo;
};

struct MaxReward {
    std::string label = "coins";
    int amount = 1;
};

// Rewarded and interstitial ads report the same events (interstitials never a reward).
struct MaxFullscreenEvents {
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> loaded;
    std::function<void(const std::string& unit, const MaxErrorInfo& error)> loadFailed;
    std::function<void(const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo& ad)> displayFailed;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> displayed;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> clicked;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> hidden;
    std::function<void(const std::string& unit, const MaxReward& reward, const MaxAdInfo& ad)> rewardReceived;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> revenuePaid;
};

struct MaxBannerEvents {
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> loaded;
    std::function<void(const std::string& unit, const MaxErrorInfo& error)> loadFailed;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> clicked;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> collapsed;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> expanded;
    std::function<void(const std::string& unit, const MaxAdInfo& ad)> revenuePaid;
};

// The name of an error code, as failure logs spell it.
[[nodiscard]] inline std::string MaxErrorCodeName(int code)
{
    switch (code) {
    case 204: return "NoFill";
    case -1: return "Unspecified";
    case -1001: return "NetworkTimeout";
    case -1009: return "NoNetwork";
    case -23: return "FullscreenAdAlreadyShowing";
    case -24: return "FullscreenAdNotReady";
    default: return "Code" + std::to_string(code);
    }
}

} // namespace platform::ads
