/*
 * Checks the reading of one whole number from a JSON body, with a default when it is absent and
 * nothing when it is unusable.
 */
#include "services/ControlJson.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ControlJsonTest, AnIntegerMemberIsTakenOnlyWithinItsRange)
{
    struct Case {
        const char* body;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {R"({})", 7},
        {R"({"n":3})", 3},
        {R"({"n":10})", 10},
        {R"({"n":11})", std::nullopt},
        {R"({"n":-1})", std::nullopt},
        {R"({"n":2.5})", std::nullopt},
        {R"({"n":"3"})", std::nullopt},
        {R"({"n":null})", std::nullopt},
        {R"({"n":99999999999999999999})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // The default is 7 and the range 0 to 10 with both ends included. Only a missing member
        // gives 7; an explicit null is refused.
        EXPECT_EQ(ReadControlInt(engine::Json::parse(c.body), "n", 7, 0, 10), c.expected);
    }
}

} // namespace
} // namespace services
