/*
 * Checks both sides of a reward fault: reading a script from a control body, and damaging a record
 * on purpose. A script names a path and its steps; a bare mode gives a single step, while a steps
 * array gives one per entry.
 */
#include "services/RewardFault.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace services {
namespace {

using engine::Json;

TEST(RewardFaultTest, ScriptsAreReadWithTheirDefaultsOrRefused)
{
    testing_support::LogCapture log;
    struct Case {
        const char* body;
        bool isValid;
        const char* path;
        std::size_t steps;
    };
    // Leading slashes are cut, so //b/cash reads as b/cash. An empty path is accepted but a
    // missing one is refused, and mode names must match in case.
    const Case cases[] = {
        {R"({"path":"//b/cash","mode":"down"})", true, "b/cash", 1},
        {R"({"path":"*","steps":[{"mode":"slow","delayMs":0,"times":1},{"mode":"tips","text":"TIPS:x"}]})", true, "*", 2},
        {R"({"path":"","mode":"wrongtype"})", true, "", 1},
        {R"({"mode":"down"})", false, "", 0},
        {R"({"path":"b/cash","mode":"DOWN"})", false, "", 0},
        {R"({"path":"b/cash","mode":"error","status":600})", false, "", 0},
        {R"({"path":"b/cash","mode":"slow","delayMs":-1})", false, "", 0},
        {R"({"path":"b/cash","mode":"slow","times":1.5})", false, "", 0},
        {R"({"path":"b/cash","mode":"tips","text":5})", false, "", 0},
        {R"({"path":"b/cash","steps":{}})", false, "", 0},
        {R"({"path":"b/cash","steps":[3]})", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        const std::optional<RewardFaultScript> script = ParseRewardFaultScript(c.body, error);
        ASSERT_EQ(script.has_value(), c.isValid) << error;
        if (!script) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(script->path, c.path);
        EXPECT_EQ(script->steps.size(), c.steps);
    }
    std::string error;
    // Only path and mode are given, so status, times and text here are the defaults.
    const RewardFaultStep step = ParseRewardFaultScript(R"({"path":"x","mode":"error"})", error)->steps.at(0);
    EXPECT_EQ(step.status, 500);
    EXPECT_EQ(step.times, 0);
    EXPECT_TRUE(std::string(step.text).starts_with("TIPS"));
}

TEST(RewardFaultTest, BrokenRecordsKeepTheirShapeButNotTheirContent)
{
    const Json record = {{"id", 3}, {"name", "a"}, {"ok", true}, {"list", {1, 2}}, {"rate", 0.5}};
    // Of the five fields the first, third and fifth go, while name and list stay.
    EXPECT_EQ(WithoutFields(record), (Json{{"name", "a"}, {"list", {1, 2}}}));
    // A number or a bool turns to text, text is wrapped in an array and an array turns to a
    // number, so each field keeps its key but fails a typed read.
    const Json wrong = WithWrongTypes(record);
    EXPECT_EQ(wrong["id"], "not 3");
    EXPECT_EQ(wrong["name"], Json::array({"a"}));
    EXPECT_EQ(wrong["ok"], "not true");
    EXPECT_EQ(wrong["list"], 7);
    EXPECT_TRUE(wrong["rate"].is_string());
    EXPECT_EQ(WithoutFields(Json::array()), Json::object());
}

} // namespace
} // namespace services
