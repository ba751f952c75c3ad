/*
 * Turns a configuration expression into a Lua chunk, runs it in its own sandbox and reduces the
 * result to a bool. Failures from a missing interpreter, the run or a caught exception go through
 * one reporting function and answer false, so a caller cannot tell them from an expression that is
 * false.
 */
#include "framework/utils/EvalUtils.h"

#include "framework/events/TrackEventHook.h"

#include "engine/core/Log.h"

#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <variant>

namespace NewLogic::eval {

namespace {

bool IsNonZero(const engine::LuaValue& result)
{
    return std::visit(
        [](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // bool is tested by exact type before the numbers, so that every alternative of the
            // variant falls into exactly one branch at compile time.
            if constexpr (std::is_same_v<T, bool>) return value;
            else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) return value != 0;
            else return false;  // nil and strings
        },
        result);
}

void ReportFailure(const std::string& error)
{
    engine::LogError("EvalExpression2Error==", error);
    const VeskGames::Tracking::TrackEventHook::Parameters parameters = {{"error", error}};
    VeskGames::Tracking::TrackEventHook::Send("EvalExpression2Error", &parameters);
}

} // namespace

bool EvalUtils::EvalExpression2(std::string_view expression, const Values& values)
{
    // Declared outside the try block because both Run and the catch handler fill it for the report
    // below.
    std::string error;
    try {
        engine::LuaSandbox sandbox;
        if (!sandbox.IsValid()) {
            ReportFailure("no Lua interpreter");
            return false;
        }
        for (const auto& [name, value] : values) sandbox.SetGlobal(name, value);
        // Lua runs statements, not bare expressions, so "level > 3" becomes "return level > 3" to
        // hand its value back.
        std::string chunk = "return ";
        chunk.append(expression);
        if (const std::optional<engine::LuaValue> result = sandbox.Run(chunk, error)) return IsNonZero(*result);
    } catch (const std::exception& failure) {  // out of memory while building the chunk or the state
        error = failure.what();
    }
    ReportFailure(error);
    return false;
}

} // namespace NewLogic::eval
