/*
 * Turns a control body into a checked fault, and maps modes to and from their names through one
 * table. ParseConfigFault checks the object, the mode, the status and the delay in that order and
 * stops at the first failure, so `error` names one problem and no half-filled fault comes out.
 */
#include "services/ConfigFault.h"

#include "services/ControlJson.h"

#include "engine/json/JsonText.h"

#include <array>
#include <utility>

namespace services {

namespace {

// Both lookups read this table. A mode without a row here would be reported as "normal" and could
// not be set by a control body.
constexpr std::array<std::pair<ConfigMode, std::string_view>, 5> ModeNames{{
    {ConfigMode::Normal, "normal"},
    {ConfigMode::Fail, "fail"},
    {ConfigMode::Delay, "delay"},
    {ConfigMode::Garbage, "garbage"},
    {ConfigMode::Truncated, "truncated"},
}};

} // namespace

std::string_view ConfigModeName(ConfigMode mode)
{
    for (const auto& [value, name] : ModeNames) {
        if (value == mode) return name;
    }
    return "normal";
}

std::optional<ConfigMode> ParseConfigMode(std::string_view name)
{
    // The spelling must match exactly: "Fail" with a capital yields nothing.
    for (const auto& [value, known] : ModeNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

std::optional<ConfigFault> ParseConfigFault(std::string_view json, std::string& error)
{
    const std::optional<engine::Json> body = engine::ParseJson(json, "config control");
    if (!body || !body->is_object()) {
        error = "the body must be a JSON object";
        return std::nullopt;
    }
    if (!body->contains("mode") || !(*body)["mode"].is_string()) {
        error = "\"mode\" must be one of normal, fail, delay, garbage, truncated";
        return std::nullopt;
    }
    const std::optional<ConfigMode> mode = ParseConfigMode((*body)["mode"].get<std::string>());
    if (!mode) {
        error = "\"mode\" must be one of normal, fail, delay, garbage, truncated";
        return std::nullopt;
    }
    const ConfigFault defaults;
    // Checked in every mode, even those that do not use it: {"mode":"normal","status":200} is
    // refused.
    const std::optional<int> status = ReadControlInt(*body, "status", defaults.status, 400, 599);
    if (!status) {
        error = "\"status\" must be an integer from 400 to 599";
        return std::nullopt;
    }
    const std::optional<int> delayMs = ReadControlInt(*body, "delayMs", defaults.delayMs, 0, MaxDelayMs);
    if (!delayMs) {
        error = "\"delayMs\" must be an integer from 0 to " + std::to_string(MaxDelayMs);
        return std::nullopt;
    }
    return ConfigFault{.mode = *mode, .status = *status, .delayMs = *delayMs};
}

} // namespace services
