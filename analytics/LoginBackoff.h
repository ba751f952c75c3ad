#pragma once
// When the event-server sink may send its next login: at once until a login fails, then after
// 30 s, doubling with each further failure up to 8 minutes; a success starts over. One login
// in flight at a time. Times are the caller's run-time clock in seconds. A plain value.

namespace VeskGames::Tracking {

class LoginBackoff {
public:
    static constexpr double FirstDelaySeconds = 30;
    static constexpr double MaxDelaySeconds = 8 * 60;

    // Whether a login may go out now.
    bool CanSend(double nowSeconds) const { return !isInFlight && nowSeconds >= nextAllowed; }
    bool IsInFlight() const { return isInFlight; }
    // Seconds the next failure will wait.
    double NextDelaySeconds() const { return delay; }

    void Sent() { isInFlight = true; }
    void Succeeded();
    void Failed(double nowSeconds);

private:
    bool isInFlight = false;
    double nextAllowed = 0;
    double delay = FirstDelaySeconds;
};

} // namespace VeskGames::Tracking
