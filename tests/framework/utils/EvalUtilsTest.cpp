/*
 * Feeds Lua expressions and named values to the evaluator and checks both the boolean answer and
 * the side effects of failure. A failing expression answers false, logs an error and sends one
 * analytics event with the message; a valid one that is merely false stays silent. Further cases
 * hold the limits on time, memory and library access, and show that values are data and that calls
 * share no state.
 */
#include "framework/utils/EvalUtils.h"

#include "framework/events/TrackEventHook.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using NewLogic::eval::EvalUtils;
using VeskGames::Tracking::TrackEventHook;

namespace {

// The analytics events the evaluator sends, as "name error=<text>", while it lives.
struct SentEvents {
    std::vector<std::string> events;
    SentEvents()
    {
        // The hook is process-wide and captures this object, so it has to be cleared before the
        // object goes away.
        TrackEventHook::Set([this](const std::string& name, const TrackEventHook::Parameters* parameters) {
            std::string text = name;
            if (parameters) {
                for (const auto& [key, value] : *parameters) text += " " + key + "=" + value;
            }
            events.push_back(text);
        });
    }
    ~SentEvents() { TrackEventHook::Clear(); }
};

} // namespace

TEST(EvalUtilsTest, ResultsReadAsNumbersAndValuesArePassedByName)
{
    testing_support::LogCapture log;
    SentEvents sent;
    const EvalUtils::Values referrer = {{"utmSource", std::string("x")}, {"utmMedium", std::string("cpc")}};
    const EvalUtils::Values gate = {{"times", std::int64_t{12}}, {"ecpm", 55.5}, {"isNew", true}};
    struct Case {
        const char* expression;
        const EvalUtils::Values* values;
        bool expected;
    };
    // Numbers count as true unless zero, and 0.5 is not cut down to 0. Strings, tables, nil and an
    // empty expression are false, unlike in Lua itself, where a string or table is truthy. A name
    // without a value reads as nil instead of failing.
    const Case cases[] = {
        {"true", nullptr, true},
        {"false", nullptr, false},
        {"1", nullptr, true},
        {"0", nullptr, false},
        {"0.5", nullptr, true},
        {"nil", nullptr, false},
        {"'a string'", nullptr, false},
        {"{}", nullptr, false},
        {"", nullptr, false},
        {"utmSource == 'x'", &referrer, true},
        {"utmSource == 'y' or utmMedium == 'organic'", &referrer, false},
        {"times >= 10 and ecpm > 50", &gate, true},
        {"times >= 10 and ecpm > 60", &gate, false},
        {"isNew", &gate, true},
        {"unknownName == nil", &gate, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(EvalUtils::EvalExpression2(c.expression, c.values ? *c.values : EvalUtils::Values{}), c.expected);
    }
    // Several rows above answer false, so this proves that false alone is not reported as an
    // error.
    EXPECT_TRUE(sent.events.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST(EvalUtilsTest, ASyntaxErrorAnswersFalseWithOneEventHoldingTheParsersMessage)
{
    testing_support::LogCapture log;
    SentEvents sent;
    EXPECT_FALSE(EvalUtils::EvalExpression2("times >=", {{"times", std::int64_t{3}}}));
    EXPECT_THAT(sent.events, testing::ElementsAre(testing::StartsWith("EvalExpression2Error error=expression:1: unexpected symbol near <eof>")));
    EXPECT_TRUE(log.HasError({"EvalExpression2Error==", "unexpected symbol"}));
}

TEST(EvalUtilsTest, RuntimeErrorsRunawaysAndHostileTextAnswerFalse)
{
    testing_support::LogCapture log;
    struct Case {
        const char* expression;
        const char* errorFragment;
    };
    // The fragments tie each failure to its cause: an endless loop runs into the time limit, a
    // string of 1 << 30 bytes (1 GiB) into the memory limit, and library names fail by name. In
    // the last row a second statement follows the expression, where the parser expects the end of
    // the text.
    const Case cases[] = {
        {"nil + 1", "attempt to perform arithmetic"},
        {"(function() while true do end end)()", "ran too long"},
        {"#string.rep('x', 1 << 30) > 0", "memory"},
        {"os.execute('touch /tmp/evil') == 0", "os"},
        {"io.open('/etc/passwd') ~= nil", "io"},
        {"load('return 1')() == 1", "load"},
        {"require('os') ~= nil", "require"},
        {"debug.getinfo(1) ~= nil", "debug"},
        {"1\nos.exit(1)", "<eof>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        // Made anew in each round, with the log cleared too, so an earlier row's event or error
        // cannot satisfy this one.
        SentEvents sent;
        log.Clear();
        EXPECT_FALSE(EvalUtils::EvalExpression2(c.expression, {}));
        EXPECT_THAT(sent.events, testing::ElementsAre(testing::AllOf(testing::StartsWith("EvalExpression2Error error="),
                                                                     testing::HasSubstr(c.errorFragment))));
        EXPECT_TRUE(log.HasError({"EvalExpression2Error=="}));
    }
}

TEST(EvalUtilsTest, ValuesStayValuesAndNeverBecomeCode)
{
    testing_support::LogCapture log;
    SentEvents sent;
    // A referrer field that would close the comparison and run code if it were spliced in.
    const std::string hostile = "x' or os.exit(1) or '";
    // Both names carry the same text, quotes included, so equality holds only if it arrives
    // unaltered.
    EXPECT_TRUE(EvalUtils::EvalExpression2("utmSource == value", {{"utmSource", hostile}, {"value", hostile}}));
    EXPECT_FALSE(EvalUtils::EvalExpression2("utmSource == 'x'", {{"utmSource", hostile}}));
    // No state survives between calls.
    EXPECT_TRUE(EvalUtils::EvalExpression2("(function() leaked = 1 return true end)()", {}));
    // The call before set this global and returned true; here it must read as nil, which makes the
    // comparison false.
    EXPECT_FALSE(EvalUtils::EvalExpression2("leaked == 1", {}));
    EXPECT_TRUE(sent.events.empty());
}
