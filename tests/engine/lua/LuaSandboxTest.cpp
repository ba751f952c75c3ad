/*
 * Runs small Lua chunks and checks either the value they return or the error they fail with.
 * Globals are set before Run, which hands back an optional LuaValue and fills the error string
 * when it gives none.
 */
#include "engine/lua/LuaSandbox.h"

#include <gtest/gtest.h>

using engine::LuaValue;

TEST(LuaSandboxTest, ReturnsTheFirstResultWithGlobals)
{
    struct Case {
        const char* chunk;
        LuaValue expected;
    };
    // Lua keeps integers and floats apart, so 1 + 2 arrives as int64 and 0.5 as double. An empty
    // chunk and a returned table both give monostate, just as nil does.
    const Case cases[] = {
        {"return true", true},
        {"return 1 + 2", std::int64_t{3}},
        {"return 0.5", 0.5},
        {"return 'x'", std::string("x")},
        {"return nil", std::monostate{}},
        {"", std::monostate{}},
        {"return times >= 10 and ecpm > 50", true},
        {"return utmSource == 'google'", true},
        {"return {}", std::monostate{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        engine::LuaSandbox lua;
        lua.SetGlobal("times", std::int64_t{12});
        lua.SetGlobal("ecpm", 60.5);
        lua.SetGlobal("utmSource", std::string("google"));
        std::string error;
        const auto result = lua.Run(c.chunk, error);
        ASSERT_TRUE(result) << error;
        EXPECT_EQ(*result, c.expected);
    }
}

TEST(LuaSandboxTest, RefusesWhatCouldEscapeAndStopsRunaways)
{
    struct Case {
        const char* chunk;
        const char* errorPart;
    };
    // The errorPart tells the reasons apart: a global that isn't there, a loop cut off, a string
    // over the memory limit, a syntax error.
    const Case cases[] = {
        {"return io.open('/etc/passwd')", "io"},
        {"return os.execute('true')", "os"},
        {"return load('return 1')()", "load"},
        {"return require('os')", "require"},
        {"return dofile('/etc/passwd')", "dofile"},
        {"while true do end", "too long"},
        {"return string.rep('x', 100000000)", "memory"},
        {"return (", "expected"},
        {"return nope.field", "nope"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        engine::LuaSandbox lua;
        std::string error;
        EXPECT_FALSE(lua.Run(c.chunk, error));
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
    engine::LuaSandbox lua;
    std::string error;
    // Lua's binary chunks open with the escape byte and "Lua". The L is no hex digit, so the
    // escape ends at 1b.
    EXPECT_FALSE(lua.Run("\x1bLua", error)) << "precompiled chunks are refused";
}
