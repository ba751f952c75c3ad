/*
 * Checks how a JSON order for a configuration fault is read. A good body gives a mode, status and
 * delay with defaults filled in; a bad one gives no value and an error text.
 */
#include "services/ConfigFault.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using services::ConfigMode;

TEST(ConfigFaultTest, ReadsEachModeWithDefaultsForWhatIsLeftOut)
{
    struct Case {
        const char* body;
        ConfigMode mode;
        int status;
        int delayMs;
    };
    // A status left out becomes 500 and a delay left out 3000, whatever the mode, and the unknown
    // member "extra" is ignored.
    const Case cases[] = {
        {R"({"mode":"normal"})", ConfigMode::Normal, 500, 3000},
        {R"({"mode":"fail","status":503})", ConfigMode::Fail, 503, 3000},
        {R"({"mode":"delay","delayMs":250})", ConfigMode::Delay, 500, 250},
        {R"({"mode":"garbage","extra":true})", ConfigMode::Garbage, 500, 3000},
        {R"({"mode":"truncated","status":400,"delayMs":0})", ConfigMode::Truncated, 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        const auto fault = services::ParseConfigFault(c.body, error);
        ASSERT_TRUE(fault.has_value()) << error;
        EXPECT_EQ(fault->mode, c.mode);
        EXPECT_EQ(fault->status, c.status);
        EXPECT_EQ(fault->delayMs, c.delayMs);
        // Turning the mode into its name and back must give the same mode.
        EXPECT_EQ(services::ParseConfigMode(services::ConfigModeName(c.mode)), c.mode);
    }
}

TEST(ConfigFaultTest, RefusesWhatItCannotObey)
{
    // A member that is present but wrong is refused, not replaced by its default. Status 200 and
    // 600 fall outside the range, while 400 and 503 pass above; a delay of 600001 is too long and
    // 0 is allowed.
    const char* const bodies[] = {
        "", "not json", "[]", R"({})", R"({"mode":"sometimes"})", R"({"mode":3})",
        R"({"mode":"fail","status":200})", R"({"mode":"fail","status":600})", R"({"mode":"fail","status":"500"})",
        R"({"mode":"delay","delayMs":-1})", R"({"mode":"delay","delayMs":600001})", R"({"mode":"delay","delayMs":1.5})",
    };
    testing_support::LogCapture log;
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        std::string error;
        EXPECT_FALSE(services::ParseConfigFault(body, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}
