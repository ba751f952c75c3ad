#pragma once
// One show request as the ad manager follows it: its token, the caller's own close, dismiss and
// error callbacks, and which of them already ran. Every ending (closed, dismissed, failed to
// display) reaches the caller's matching callback at most once, and the manager's close-out
// (preload after close, clearing the showing flag) runs once, on the first ending. Shared by
// the wrappers installed on the show's listener; main thread.

#include "ads/TTListenerParams.h"

#include <cstdint>

namespace VeskGames::ad {

class AdShowSession {
public:
    AdShowSession(std::uint64_t token, TTListenerParams3 callerClose, TTListenerParams1 callerDismiss,
                  TTListenerParams2 callerError);
    AdShowSession(const AdShowSession&) = delete;
    AdShowSession& operator=(const AdShowSession&) = delete;

    std::uint64_t Token() const { return token; }
    bool IsClosedOut() const { return closedOut; }

    // Each answers true once, the first time it is asked.
    [[nodiscard]] bool TakeClose() { return Take(closed); }
    [[nodiscard]] bool TakeDismiss() { return Take(dismissed); }
    [[nodiscard]] bool TakeError() { return Take(failed); }
    [[nodiscard]] bool TakeCloseOut() { return Take(closedOut); }

    const TTListenerParams3& CallerClose() const { return callerClose; }
    const TTListenerParams1& CallerDismiss() const { return callerDismiss; }
    const TTListenerParams2& CallerError() const { return callerError; }

private:
    static bool Take(bool& done)
    {
        if (done) return false;
        done = true;
        return true;
    }

    std::uint64_t token;
    TTListenerParams3 callerClose;
    TTListenerParams1 callerDismiss;
    TTListenerParams2 callerError;
    bool closed = false;
    bool dismissed = false;
    bool failed = false;
    bool closedOut = false;
};

} // namespace VeskGames::ad
