#pragma once
// Sends the program's error log entries to the maker's error-report server once the remote
// configuration allows it: each new error once per run, bursts thinned to their first entry,
// posted in the background. Static; its log handler may run on any thread (the state is
// locked), the posts run on a small bounded worker pool.

#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class WorkerPool;
}

namespace VeskGames::Net {

class ErrorReport {
public:
    static constexpr double messageUpdateSendInterval = 0.1;  // seconds
    static constexpr int timeOut = 5000;                      // milliseconds
    static constexpr const char* Path = "/QuorvelError";
    static constexpr std::size_t QueueBound = 32;             // posts waiting for a worker

    // Start-up hook (after the first scene): builds the device header, starts listening to the
    // log. Running it again restarts the reporter with a fresh record of what was sent.
    static void OnStartupAfterFirstScene();
    // Stops listening and waits for the posts under way (tests, and the end of the program).
    static void Shutdown();

    static void CSLogErrorHandler(engine::LogLevel level, std::string_view message, std::string_view stackTrace);
    static void AddError(std::string_view message, std::string_view stackTrace);
    static void HttpPost(const std::string& url, std::vector<std::uint8_t> body, int timeoutMs);

    // The server's base URL, a build setting (the default is the local services' address).
    static void SetServerUrl(std::string url);
    [[nodiscard]] static std::string ServerUrl();
    // Seconds of a steady clock; tests set their own, nullptr restores the real one.
    static void SetClock(std::function<double()> clock);
    // Posts refused because the worker queue was full, this run.
    [[nodiscard]] static std::size_t DroppedPosts();
    // The device header as it is sent; the log shows it with the device ids masked.
    [[nodiscard]] static std::string UserInfo();
};

} // namespace VeskGames::Net
