#pragma once
// Whether an ad source is still busy with a load of one kind, and whether that load has run
// past its time-out: a load that never answers must not block later ones. Times come from a
// steady clock (injectable for tests), so a change of the wall clock neither frees nor blocks
// a load. Owned by the source; main thread.

#include <chrono>
#include <functional>

namespace VeskGames::ad {

class AdBusyState {
public:
    using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

    // Used when the configuration bounds nothing (loadTimeout 0): a load that never answers
    // frees the source after this long.
    static constexpr int DefaultTimeoutSeconds = 60;

    // loadTimeoutSeconds is the configuration's loadTimeout; 0 selects the default and a
    // negative value is logged and treated as 0. An empty clock uses the system's steady clock.
    explicit AdBusyState(int loadTimeoutSeconds, SteadyNow now = {});

    bool IsBusy() const { return isBusy; }
    std::chrono::seconds Timeout() const { return timeout; }
    // Busy, and for at least the time-out since the load began.
    bool IsTimedOut() const;

    // Setting busy while busy keeps the first start time; clearing forgets it.
    void SetBusy(bool busy);
    // Clears a timed-out busy state; true when it did (the caller logs and reports it).
    [[nodiscard]] bool ClearIfTimedOut();

private:
    std::chrono::steady_clock::time_point Now() const;

    std::chrono::seconds timeout;
    SteadyNow now;
    bool isBusy = false;
    std::chrono::steady_clock::time_point startBusyTime{};
};

} // namespace VeskGames::ad
