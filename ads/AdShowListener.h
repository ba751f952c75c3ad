#pragma once
// The callbacks of one show request. Its creator makes it (shared), the ad manager rewires its
// close and dismiss callbacks, and the source keeps it until its next show of the same kind.
// Each method logs, then calls its callback when set. Main thread.

#include "ads/AdInfo.h"
#include "ads/TTListenerParams.h"

#include <optional>
#include <string>

namespace VeskGames::ad {

class AdShowListener {
public:
    void onAdClicked(const std::string& codeID) const;
    void onAdShow(const std::string& codeID) const;
    void onDissmiss(const std::string& codeID) const;
    void onError(const std::string& codeID, const std::string& message) const;
    void onComplete(const std::string& codeID) const;
    // For a rewarded video when the reward is earned, for the other kinds when the ad closes.
    void onClose(const std::string& codeID, const std::optional<AdInfo>& _adInfo) const;

    TTListenerParams1 onAdClickedListener;
    TTListenerParams1 onAdShowListener;
    TTListenerParams1 onDissmissListener;
    TTListenerParams2 onErrorListener;
    TTListenerParams1 onCompleteListener;
    TTListenerParams3 onCloseListener;
};

} // namespace VeskGames::ad
