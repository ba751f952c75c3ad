/*
 * Turns a control body into a checked fault script and damages reply records for the missing and
 * wrongtype modes. ParseRewardFaultScript checks the body and its path, then gives ParseStep
 * either the body itself or the entries of "steps" in turn; the first failure ends the parse with
 * its reason in `error`. No state is kept here: RewardService stores the script, counts its steps
 * down and applies the two record functions to finished replies.
 */
#include "services/RewardFault.h"

#include "services/ControlJson.h"

#include "engine/json/JsonText.h"

#include <array>
#include <utility>

namespace services {

namespace {

// Serves both directions, name to mode and back. A new mode needs a row here, and its name in the
// error text of ParseStep, which repeats the list by hand.
constexpr std::array<std::pair<RewardMode, std::string_view>, 9> ModeNames{{
    {RewardMode::Normal, "normal"},
    {RewardMode::Down, "down"},
    {RewardMode::Slow, "slow"},
    {RewardMode::Error, "error"},
    {RewardMode::Empty, "empty"},
    {RewardMode::Tips, "tips"},
    {RewardMode::NonJson, "nonjson"},
    {RewardMode::Missing, "missing"},
    {RewardMode::WrongType, "wrongtype"},
}};

constexpr int MaxRewardDelayMs = 10 * 60 * 1000;
constexpr int MaxTimes = 1'000'000;
constexpr std::size_t MaxSteps = 64;

// May receive the whole control body as well as an entry of "steps", so members it does not know,
// such as "path", are passed over.
std::optional<RewardFaultStep> ParseStep(const engine::Json& body, std::string& error)
{
    if (!body.is_object()) {
        error = "each step must be a JSON object";
        return std::nullopt;
    }
    const auto mode = body.find("mode");
    std::optional<RewardMode> parsed;
    // The type is tested first because get<std::string>() throws on other types. An absent,
    // non-string or unknown mode all leave `parsed` empty and share one error.
    if (mode != body.end() && mode->is_string()) parsed = ParseRewardMode(mode->get<std::string>());
    if (!parsed) {
        error = "\"mode\" must be one of normal, down, slow, error, empty, tips, nonjson, missing, wrongtype";
        return std::nullopt;
    }
    RewardFaultStep step{.mode = *parsed};
    const std::optional<int> status = ReadControlInt(body, "status", step.status, 400, 599);
    const std::optional<int> delayMs = ReadControlInt(body, "delayMs", step.delayMs, 0, MaxRewardDelayMs);
    const std::optional<int> times = ReadControlInt(body, "times", step.times, 0, MaxTimes);
    // All three numbers are checked before returning, and a later message overwrites an earlier
    // one: with both status and times wrong, the caller reads about times. They are checked
    // whatever the mode, so "down" with status 700 is refused too.
    if (!status) error = "\"status\" must be an integer from 400 to 599";
    if (!delayMs) error = "\"delayMs\" must be an integer from 0 to " + std::to_string(MaxRewardDelayMs);
    if (!times) error = "\"times\" must be an integer from 0 to " + std::to_string(MaxTimes);
    if (!status || !delayMs || !times) return std::nullopt;
    step.status = *status;
    step.delayMs = *delayMs;
    step.times = *times;
    if (const auto text = body.find("text"); text != body.end()) {
        if (!text->is_string()) {
            error = "\"text\" must be a string";
            return std::nullopt;
        }
        step.text = text->get<std::string>();
    }
    return step;
}

} // namespace

std::string_view RewardModeName(RewardMode mode)
{
    for (const auto& [value, name] : ModeNames) {
        if (value == mode) return name;
    }
    // Reached for a value that has no row in ModeNames.
    return "normal";
}

std::optional<RewardMode> ParseRewardMode(std::string_view name)
{
    for (const auto& [value, known] : ModeNames) {
        if (known == name) return value;
    }
    return std::nullopt;
}

// Returns a view into the caller's characters, so that text must outlive the result. "//login/v2"
// gives "login/v2", and "/" gives an empty view.
std::string_view ScriptPath(std::string_view path)
{
    while (path.starts_with('/')) path.remove_prefix(1);
    return path;
}

std::optional<RewardFaultScript> ParseRewardFaultScript(std::string_view json, std::string& error)
{
    const std::optional<engine::Json> body = engine::ParseJson(json, "reward control");
    if (!body || !body->is_object()) {
        error = "the body must be a JSON object";
        return std::nullopt;
    }
    const auto path = body->find("path");
    if (path == body->end() || !path->is_string()) {
        error = "\"path\" must be a string (a reward path, or \"*\" for every path)";
        return std::nullopt;
    }
    // ScriptPath looks into a temporary string here; copying to std::string within the same
    // expression is what keeps the text alive.
    RewardFaultScript script{.path = std::string(ScriptPath(path->get<std::string>()))};
    const auto steps = body->find("steps");
    // The short form: without "steps" the body is its own single step. When "steps" is present, a
    // mode beside it is ignored.
    if (steps == body->end()) {
        std::optional<RewardFaultStep> step = ParseStep(*body, error);
        if (!step) return std::nullopt;
        script.steps.push_back(std::move(*step));
        return script;
    }
    if (!steps->is_array() || steps->empty() || steps->size() > MaxSteps) {
        error = "\"steps\" must be an array of 1 to " + std::to_string(MaxSteps) + " steps";
        return std::nullopt;
    }
    // One bad entry discards the whole script, so the caller does not get a partial one.
    for (const engine::Json& item : *steps) {
        std::optional<RewardFaultStep> step = ParseStep(item, error);
        if (!step) return std::nullopt;
        script.steps.push_back(std::move(*step));
    }
    return script;
}

// The flag flips with each member in iteration order: a, b, c, d becomes b, d, and a record with
// one member becomes {}.
engine::Json WithoutFields(const engine::Json& record)
{
    if (!record.is_object()) return engine::Json::object();
    engine::Json kept = engine::Json::object();
    bool isKept = false;
    for (const auto& [key, value] : record.items()) {
        if (isKept) kept[key] = value;
        isKept = !isKept;
    }
    return kept;
}

// Changes top-level members only: "a" becomes ["a"], 5 becomes "not 5", true becomes "not true",
// and null, arrays and objects become 7.
engine::Json WithWrongTypes(const engine::Json& record)
{
    if (!record.is_object()) return engine::Json::object();
    engine::Json wrong = engine::Json::object();
    for (const auto& [key, value] : record.items()) {
        if (value.is_string()) {
            wrong[key] = engine::Json::array({value});
        } else if (value.is_number() || value.is_boolean()) {
            wrong[key] = "not " + value.dump();
        } else {
            wrong[key] = 7;
        }
    }
    return wrong;
}

} // namespace services
