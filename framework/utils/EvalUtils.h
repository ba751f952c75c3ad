#pragma once
// Evaluates the boolean expressions of the remote configuration (install attribution, when to
// start the attribution services) over named values, in a fresh sandboxed Lua state per call.
// Values reach Lua as globals, never as text in the chunk. Main thread (or one thread at a time).

#include "engine/lua/LuaSandbox.h"

#include <map>
#include <string>
#include <string_view>

namespace NewLogic::eval {

class EvalUtils {
public:
    // Text, whole and floating-point numbers and booleans; no value (monostate) is nil.
    using Values = std::map<std::string, engine::LuaValue>;

    EvalUtils() = delete;

    // True when the expression's result, read as a number, is not 0 (true counts as 1; nil,
    // strings and tables as 0). A syntax or run-time error, or a run past the sandbox's limits,
    // answers false after logging "EvalExpression2Error==<error>" and sending the analytics
    // event "EvalExpression2Error" with the parameter "error". Never throws.
    [[nodiscard]] static bool EvalExpression2(std::string_view expression, const Values& values);
};

} // namespace NewLogic::eval
