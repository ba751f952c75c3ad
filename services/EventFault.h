#pragma once
// How the event-server stand-in misbehaves on purpose, for tests of the event sink's recovery.
// Set at run time through POST /control/event with {"mode": ..., "status": ..., "delayMs": ...}.

#include <optional>
#include <string>
#include <string_view>

namespace services {

enum class EventMode {
    Normal,     // accepts, answers the record, status 200
    Fail,       // `status` with a short body; nothing is accepted
    Delay,      // waits `delayMs`, then behaves normally
    Close,      // drops the connection part-way through the answer; nothing is accepted
    Garbage,    // accepts, answers an HTML page with status 200
    Truncated,  // accepts, answers the first half of the record
    Empty,      // accepts, answers an empty body
    WrongType,  // accepts, answers JSON whose members have the wrong types
};

struct EventFault {
    EventMode mode = EventMode::Normal;
    int status = 503;     // for Fail: 400 to 599
    int delayMs = 3000;   // for Delay: 0 to ten minutes
};

std::string_view EventModeName(EventMode mode);
[[nodiscard]] std::optional<EventMode> ParseEventMode(std::string_view name);

// The fault a control body asks for; absent "status" and "delayMs" keep their defaults. On
// failure, nothing, and `error` says what is wrong.
[[nodiscard]] std::optional<EventFault> ParseEventFault(std::string_view json, std::string& error);

} // namespace services
