#pragma once
// How framework and game code send a named analytics event without knowing the analytics layer
// above them: the tracking manager fills the hook at start-up; until then (and in code run
// without it) events go nowhere. Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace VeskGames::Tracking {

class TrackEventHook {
public:
    // Parameters in the caller's order; a null pointer where the caller has no map at all.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using Handler = std::function<void(const std::string& eventName, const Parameters* parameters)>;

    TrackEventHook() = delete;

    static void Set(Handler handler);
    static void Clear();
    [[nodiscard]] static bool IsSet();

    static void Send(const std::string& eventName, const Parameters* parameters = nullptr);

private:
    static Handler handler;
};

} // namespace VeskGames::Tracking
