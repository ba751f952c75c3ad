#pragma once
// Strict reading of the event server's two answers. Anything that is not the expected record
// (empty, cut short, an HTML page, a member of the wrong type) gives nothing and says why, so
// the sink can treat it as a failed attempt. Stateless.

#include "analytics/EventServerRecords.h"

#include <optional>
#include <string>
#include <string_view>

namespace VeskGames::Tracking {

class EventServerReply {
public:
    static constexpr int DefaultIntervalTime = 30;  // seconds
    static constexpr int DefaultPoolSize = 30;

    EventServerReply() = delete;

    // The login answer. An absent or non-positive `intervalTime` or `poolSize` takes its
    // default, so a reply without them cannot make every physics step flush.
    [[nodiscard]] static std::optional<ConfigAuthData> ParseAuth(std::string_view text, std::string& error);
    // The batch answer.
    [[nodiscard]] static std::optional<EventHandlerData> ParseBatch(std::string_view text, std::string& error);
};

} // namespace VeskGames::Tracking
