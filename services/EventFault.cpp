#include "services/EventFault.h"

#include "engine/json/JsonText.h"

#include <array>
#include <utility>

namespace services {

namespace {

constexpr std::array<std::pair<EventMode, std::string_view>, 8> EventModeNames{{
    {EventMode::Normal, "normal"},
    {EventMode::Fail, "fail"},
    {EventMode::Delay, "delay"},
    {EventMode::Close, "close"},
    {EventMode::Garbage, "garbage"},
    {EventMode::Truncated, "truncated"},
    {EventMode::Empty, "empty"},
    {EventMode::WrongType, "wrongtype"},
}};

constexpr int MaxEventDelayMs = 10 * 60 * 1000;

struct IntRule {
    const char* key;
    int low;
    int high;
};

// Writes the member into out when it is present; false when present but not a whole number in
// the rule's range.
bool TakeInt(const engine::Json& body, const IntRule& rule, int& out)
{
    const auto found = body.find(rule.key);
    if (found == body.end()) return true;
    if (!found->is_number_integer()) return false;
    const auto number = found->get<long long>();
    if (number < rule.low || number > rule.high) return false;
    out = static_cast<int>(number);
    return true;
}

} // namespace

std::string_view EventModeName(EventMode mode)
{
    for (const auto& [value, name] : EventModeNames) {
        if (value == mode) return name;
    }
    return "normal";
}

std::optional<EventMode> ParseEventMode(std::string_view name)
{
    for (const auto& [value, known] : EventModeNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

std::optional<EventFault> ParseEventFault(std::string_view json, std::string& error)
{
    const std::optional<engine::Json> body = engine::ParseJson(json, "event control");
    if (!body || !body->is_object()) {
        error = "the body must be a JSON object";
        return std::nullopt;
    }
    const auto mode = body->find("mode");
    std::optional<EventMode> parsed;
    if (mode != body->end() && mode->is_string()) parsed = ParseEventMode(mode->get<std::string>());
    if (!parsed) {
        error = "\"mode\" must be one of normal, fail, delay, close, garbage, truncated, empty, wrongtype";
        return std::nullopt;
    }
    EventFault fault{.mode = *parsed};
    if (!TakeInt(*body, {"status", 400, 599}, fault.status)) {
        error = "\"status\" must be an integer from 400 to 599";
        return std::nullopt;
    }
    if (!TakeInt(*body, {"delayMs", 0, MaxEventDelayMs}, fault.delayMs)) {
        error = "\"delayMs\" must be an integer from 0 to " + std::to_string(MaxEventDelayMs);
        return std::nullopt;
    }
    return fault;
}

} // namespace services
