/*
 * Each report is logged before it is passed on unchanged to the matching callback, so the log line
 * exists even if that callback throws.
 */
#include "ads/AdLoadListener.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

void AdLoadListener::onSuccess(const std::string& codeID) const
{
    engine::LogInfo("AdLoadListener onSuccess codeID:", codeID);
    onSuccessListener(codeID);
}

void AdLoadListener::onError(const std::string& codeID, const std::string& message) const
{
    engine::LogInfo("AdLoadListener onError onError codeID:", codeID, ", message:", message);
    onErrorListener(codeID, message);
}

} // namespace VeskGames::ad
