/*
 * Turns a source's failure into an error log line and, for a show, into an error callback on the
 * request's listener.
 */
#include "ads/AdSourceGuard.h"

#include "ads/AdShowListener.h"

#include "engine/core/Log.h"

namespace VeskGames::ad {

void AdSourceGuard::LogFailure(std::string_view operation, const Config::AdConfig& config, std::string_view what)
{
    engine::LogError("ad source \"", config.adID.value_or(""), "\" failed in ", operation, ": ", what);
}

void AdSourceGuard::ReportShowFailure(std::string_view operation, const std::string& codeID,
                                      const std::shared_ptr<AdShowListener>& listener)
{
    // The listener learns which operation failed but not the exception's text, which goes to the
    // log alone.
    if (listener) listener->onError(codeID, engine::Concat(operation, " failed in the ad source"));
}

} // namespace VeskGames::ad
