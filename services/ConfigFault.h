#pragma once
// How the configuration service misbehaves on purpose, for tests of the game's fallbacks. Set
// at run time through POST /control/config with {"mode": ..., "status": ..., "delayMs": ...}.

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class ConfigMode {
    Normal,     // the document, status 200
    Fail,       // `status` with a short body
    Delay,      // waits `delayMs`, then answers normally
    Garbage,    // an HTML page, status 200
    Truncated,  // the first half of the document, status 200
};

struct ConfigFault {
    ConfigMode mode = ConfigMode::Normal;
    int status = 500;     // for Fail: 400 to 599
    int delayMs = 3000;   // for Delay: 0 to MaxDelayMs
};

inline constexpr int MaxDelayMs = 10 * 60 * 1000;

std::string_view ConfigModeName(ConfigMode mode);
[[nodiscard]] std::optional<ConfigMode> ParseConfigMode(std::string_view name);

// The fault a control body asks for; absent "status" and "delayMs" keep their defaults. On
// failure, nothing, and `error` says what is wrong.
[[nodiscard]] std::optional<ConfigFault> ParseConfigFault(std::string_view json, std::string& error);

} // namespace services
