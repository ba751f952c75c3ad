#pragma once
// A fresh, sandboxed Lua 5.4 interpreter for evaluating configured expressions: only the base,
// string, table and math libraries, without io, os, load, loadfile, dofile, require or
// collectgarbage; a run stops after an instruction limit and a memory limit. One per use;
// main thread (or any single thread at a time).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct lua_State;

namespace engine {

// A value handed to or read from Lua.
using LuaValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

struct LuaSandboxDef {
    std::int64_t instructionLimit = 1'000'000;
    std::size_t memoryLimitBytes = 8 * 1024 * 1024;
};

class LuaSandbox {
public:
    explicit LuaSandbox(const LuaSandboxDef& def = {});
    LuaSandbox(const LuaSandbox&) = delete;
    LuaSandbox& operator=(const LuaSandbox&) = delete;
    ~LuaSandbox();

    bool IsValid() const { return state != nullptr; }
    void SetGlobal(std::string_view name, const LuaValue& value);

    // Runs the chunk; the first result, or nullopt with the error text in `error` (a syntax
    // error, a runtime error, or the limits). A chunk that returns nothing gives monostate.
    [[nodiscard]] std::optional<LuaValue> Run(std::string_view chunk, std::string& error);

    // What the allocator counts; public only so the allocator function can reach it.
    struct Limits;

private:
    std::unique_ptr<Limits> limits;
    lua_State* state = nullptr;
};

} // namespace engine
