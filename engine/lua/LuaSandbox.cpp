/*
 * Evaluates Lua chunks in a state whose memory is counted by its own allocator and which has a
 * count hook that raises an error. SetGlobal puts the inputs in place, then Run compiles the
 * chunk, calls it and converts its first result to a LuaValue. Globals stay in the state from one
 * Run to the next. If the state could not be created, SetGlobal does nothing and Run reports an
 * error.
 */
#include "engine/lua/LuaSandbox.h"

#include <lua.hpp>

#include <cstdlib>

namespace engine {

struct LuaSandbox::Limits {
    std::size_t memoryLimit = 0;
    std::size_t used = 0;
};

namespace {

void* LimitedAlloc(void* userData, void* block, std::size_t oldSize, std::size_t newSize)
{
    auto* limits = static_cast<LuaSandbox::Limits*>(userData);
    // For a new block Lua passes the kind of object in oldSize, not a size, so it must not be
    // subtracted from the count.
    const std::size_t previous = block ? oldSize : 0;
    if (newSize == 0) {
        limits->used -= previous;
        std::free(block);
        return nullptr;
    }
    // With a limit of 1000 and 900 used, growing a block from 100 to 250 would give 1050 and is
    // refused. Lua takes the null as out of memory; the old block and the count stay as they were.
    if (limits->used - previous + newSize > limits->memoryLimit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) limits->used = limits->used - previous + newSize;
    return grown;
}

void StopRunaway(lua_State* state, lua_Debug*) { luaL_error(state, "the expression ran too long"); }

void OpenSafeLibraries(lua_State* state)
{
    const luaL_Reg libraries[] = {
        {LUA_GNAME, luaopen_base}, {LUA_STRLIBNAME, luaopen_string}, {LUA_TABLIBNAME, luaopen_table}, {LUA_MATHLIBNAME, luaopen_math}};
    for (const luaL_Reg& library : libraries) {
        // The last argument also stores the library as a global; the call leaves a copy on the
        // stack, hence the pop.
        luaL_requiref(state, library.name, library.func, 1);
        lua_pop(state, 1);
    }
    // What could reach files, the process or new code goes.
    for (const char* name : {"dofile", "loadfile", "load", "require", "collectgarbage", "rawset", "rawget", "setmetatable", "getmetatable"}) {
        // Assigning nil removes a global, so this has to come after the base library has put its
        // functions there.
        lua_pushnil(state);
        lua_setglobal(state, name);
    }
}

} // namespace

LuaSandbox::LuaSandbox(const LuaSandboxDef& def) : limits(std::make_unique<Limits>())
{
    limits->memoryLimit = def.memoryLimitBytes;
    state = lua_newstate(LimitedAlloc, limits.get());
    // Creating the state allocates through LimitedAlloc too, so a very small memory limit already
    // ends here, with IsValid() false.
    if (!state) return;
    OpenSafeLibraries(state);
    const int count = def.instructionLimit > 1000 ? 1000 : 1;
    lua_sethook(state, StopRunaway, LUA_MASKCOUNT, static_cast<int>(def.instructionLimit / count));
}

LuaSandbox::~LuaSandbox()
{
    // Closing frees every block through LimitedAlloc, which still needs limits; members are
    // destroyed only after this body.
    if (state) lua_close(state);
}

void LuaSandbox::SetGlobal(std::string_view name, const LuaValue& value)
{
    if (!state) return;
    std::visit(
        [this](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // A monostate becomes nil, so setting one removes the global.
            if constexpr (std::is_same_v<T, std::monostate>) lua_pushnil(state);
            else if constexpr (std::is_same_v<T, bool>) lua_pushboolean(state, v ? 1 : 0);
            else if constexpr (std::is_same_v<T, std::int64_t>) lua_pushinteger(state, static_cast<lua_Integer>(v));
            else if constexpr (std::is_same_v<T, double>) lua_pushnumber(state, v);
            else lua_pushlstring(state, v.data(), v.size());
        },
        value);
    lua_setglobal(state, std::string(name).c_str());
}

std::optional<LuaValue> LuaSandbox::Run(std::string_view chunk, std::string& error)
{
    if (!state) {
        error = "no Lua interpreter";
        return std::nullopt;
    }
    // Both ways out return to this height, so repeated runs do not pile values up on the stack.
    const int top = lua_gettop(state);
    // Text only: precompiled chunks are refused.
    if (luaL_loadbufferx(state, chunk.data(), chunk.size(), "=expression", "t") != LUA_OK ||
        lua_pcall(state, 0, 1, 0) != LUA_OK) {
        const char* message = lua_tostring(state, -1);
        // The text belongs to Lua and may be collected once popped, so it is copied before the
        // stack is reset.
        error = message ? message : "unknown Lua error";
        lua_settop(state, top);
        return std::nullopt;
    }
    LuaValue result;
    switch (lua_type(state, -1)) {
    case LUA_TBOOLEAN: result = lua_toboolean(state, -1) != 0; break;
    case LUA_TNUMBER:
        // Lua's own number kind decides: 7 // 2 comes back as the integer 3, 6 / 2 as the double
        // 3.0.
        if (lua_isinteger(state, -1)) result = static_cast<std::int64_t>(lua_tointeger(state, -1));
        else result = static_cast<double>(lua_tonumber(state, -1));
        break;
    case LUA_TSTRING: {
        std::size_t length = 0;
        const char* text = lua_tolstring(state, -1, &length);
        // Built with the length, so zero bytes inside the string survive.
        result = std::string(text, length);
        break;
    }
    default: break;  // nil, tables, functions: nothing to hand back
    }
    lua_settop(state, top);
    return result;
}

} // namespace engine
