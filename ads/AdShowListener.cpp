/*
 * Each method writes a log line and then forwards its arguments unchanged to the matching
 * callback, so the event is in the log before the callback's own code runs. No record of past
 * events is kept here: an event reported twice is forwarded twice, and the once-only rule depends
 * on the flags in AdShowSession.
 */
#include "ads/AdShowListener.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

void AdShowListener::onAdClicked(const std::string& codeID) const
{
    engine::LogInfo("AdShowListener onAdClicked onAdClicked codeID:", codeID);
    onAdClickedListener(codeID);
}

void AdShowListener::onAdShow(const std::string& codeID) const
{
    engine::LogInfo("AdShowListener onAdShow onAdShow codeID:", codeID);
    onAdShowListener(codeID);
}

void AdShowListener::onDissmiss(const std::string& codeID) const
{
    engine::LogInfo("AdShowListener onDissmiss onDissmiss codeID:", codeID);
    onDissmissListener(codeID);
}

void AdShowListener::onError(const std::string& codeID, const std::string& message) const
{
    engine::LogInfo("AdShowListener onError onError codeID:", codeID, ", message:", message);
    onErrorListener(codeID, message);
}

void AdShowListener::onComplete(const std::string& codeID) const
{
    engine::LogInfo("AdShowListener onComplete onComplete codeID:", codeID);
    onCompleteListener(codeID);
}

void AdShowListener::onClose(const std::string& codeID, const std::optional<AdInfo>& _adInfo) const
{
    engine::LogInfo("AdShowListener onClose onClose codeID:", codeID);
    // Price and source are logged only when the ad information is present; the callback runs
    // either way and must accept an empty optional.
    if (_adInfo) engine::LogInfo("price +++", _adInfo->price, "ad_source_id +++", _adInfo->ad_source_id);
    onCloseListener(codeID, _adInfo);
}

} // namespace VeskGames::ad
