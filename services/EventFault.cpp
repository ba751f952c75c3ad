/*
 * Turns a control body into a checked event fault, and maps the modes to and from their names
 * through one table. ParseEventFault starts from the defaults, replaces what the body gives, and
 * returns at the first member that fails, with the reason in `error`.
 */
#include "services/EventFault.h"

#include "services/ControlJson.h"

#include "engine/json/JsonText.h"

#include <array>
#include <utility>

namespace services {

namespace {

// The table serves both directions. The list of names in the "mode" error below is written out by
// hand, so a new mode has to be added there too.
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
    // A missing mode, one that is not a string and an unknown name all leave `parsed` empty and
    // share one error.
    if (mode != body->end() && mode->is_string()) parsed = ParseEventMode(mode->get<std::string>());
    if (!parsed) {
        error = "\"mode\" must be one of normal, fail, delay, close, garbage, truncated, empty, wrongtype";
        return std::nullopt;
    }
    // Absent members take the defaults, not the values of an earlier fault: after
    // {"mode":"delay","delayMs":50}, a plain {"mode":"delay"} waits 3000 ms again.
    EventFault fault{.mode = *parsed};
    const std::optional<int> status = ReadControlInt(*body, "status", fault.status, 400, 599);
    if (!status) {
        error = "\"status\" must be an integer from 400 to 599";
        return std::nullopt;
    }
    const std::optional<int> delayMs = ReadControlInt(*body, "delayMs", fault.delayMs, 0, MaxEventDelayMs);
    if (!delayMs) {
        error = "\"delayMs\" must be an integer from 0 to " + std::to_string(MaxEventDelayMs);
        return std::nullopt;
    }
    fault.status = *status;
    fault.delayMs = *delayMs;
    return fault;
}

} // namespace services
