#pragma once
// How the reward server's stand-in misbehaves on purpose, per path, for tests of the reward
// client's recovery. Set through POST /control/reward with a script:
//   {"path": "login/v2", "mode": "error", "status": 500, "times": 2}
//   {"path": "*", "steps": [{"mode": "slow", "delayMs": 200, "times": 1}, {"mode": "down"}]}
// A path is named with or without its leading slashes; "*" is every path without a script of
// its own, and setting it clears the others. A step with "times" serves that many requests,
// one without serves until the script is replaced; after the last step the path is normal.

#include "engine/json/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace services {

enum class RewardMode {
    Normal,     // the reply record
    Down,       // the connection closes before the reply; nothing is done
    Slow,       // waits `delayMs`, then answers normally
    Error,      // HTTP `status` (500 by default) with a short text; nothing is done
    Empty,      // done, but the reply is an empty 200
    Tips,       // a "TIPS" text (`text`) instead of the record; nothing is done
    NonJson,    // done, but the reply is an HTML page
    Missing,    // done, but every other member of the reply record (the first one first) is left out
    WrongType,  // done, but every member of the reply record holds a value of another type
};

struct RewardFaultStep {
    RewardMode mode = RewardMode::Normal;
    int status = 500;                       // for Error: 400 to 599
    int delayMs = 3000;                     // for Slow: 0 to ten minutes
    std::string text = DefaultTips;         // for Tips
    int times = 0;                          // requests it serves; 0 = until replaced

    static constexpr const char* DefaultTips = "TIPS:The server is busy, please try again later";
};

struct RewardFaultScript {
    std::string path;                       // without leading slashes; "*" for every path
    std::vector<RewardFaultStep> steps;
};

std::string_view RewardModeName(RewardMode mode);
[[nodiscard]] std::optional<RewardMode> ParseRewardMode(std::string_view name);

// A request path as the scripts name it: without its leading slashes.
std::string_view ScriptPath(std::string_view path);

// The script a control body asks for. On failure, nothing, and `error` says what is wrong.
[[nodiscard]] std::optional<RewardFaultScript> ParseRewardFaultScript(std::string_view json, std::string& error);

// The reply record with its members at even positions (the first, the third, ...) left out.
[[nodiscard]] engine::Json WithoutFields(const engine::Json& record);
// The reply record with each member's value replaced by one of another JSON type.
[[nodiscard]] engine::Json WithWrongTypes(const engine::Json& record);

} // namespace services
