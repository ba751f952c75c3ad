/*
 * Stores a show's token and takes over the caller's callbacks by move; the ending flags all start
 * out false.
 */
#include "ads/AdShowSession.h"

#include <utility>

namespace VeskGames::ad {

AdShowSession::AdShowSession(std::uint64_t showToken, TTListenerParams3 close, TTListenerParams1 dismiss,
                             TTListenerParams2 error)
    : token(showToken), callerClose(std::move(close)), callerDismiss(std::move(dismiss)), callerError(std::move(error))
{
}

} // namespace VeskGames::ad
