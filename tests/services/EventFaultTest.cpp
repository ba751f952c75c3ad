/*
 * Feeds JSON control bodies to ParseEventFault and checks that each one either becomes a fault or
 * is refused with an error text. Accepted rows also pin the values used when a body leaves a field
 * out: status 503 and a delay of 3000.
 */
#include "services/EventFault.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(EventFaultTest, ControlBodiesAreReadOrRefused)
{
    testing_support::LogCapture log;
    struct Case {
        const char* body;
        bool isValid;
        EventMode mode;
        int status;
        int delayMs;
    };
    // In a refused row only the body and false count; Normal, 0, 0 fill the struct, because the
    // loop moves on before comparing them.
    const Case cases[] = {
        {R"({"mode":"normal"})", true, EventMode::Normal, 503, 3000},
        {R"({"mode":"fail","status":500})", true, EventMode::Fail, 500, 3000},
        {R"({"mode":"delay","delayMs":20})", true, EventMode::Delay, 503, 20},
        {R"({"mode":"close"})", true, EventMode::Close, 503, 3000},
        {R"({"mode":"wrongtype"})", true, EventMode::WrongType, 503, 3000},
        {R"({"mode":"empty"})", true, EventMode::Empty, 503, 3000},
        {R"({"mode":"sideways"})", false, EventMode::Normal, 0, 0},
        {R"({"mode":"fail","status":200})", false, EventMode::Normal, 0, 0},
        {R"({"mode":"delay","delayMs":-1})", false, EventMode::Normal, 0, 0},
        {R"({"mode":"delay","delayMs":"1"})", false, EventMode::Normal, 0, 0},
        {R"(["fail"])", false, EventMode::Normal, 0, 0},
        {"", false, EventMode::Normal, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        std::string error;
        const std::optional<EventFault> fault = ParseEventFault(c.body, error);
        ASSERT_EQ(fault.has_value(), c.isValid) << error;
        if (!fault) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(fault->mode, c.mode);
        EXPECT_EQ(fault->status, c.status);
        EXPECT_EQ(fault->delayMs, c.delayMs);
        // The mode's name must parse back to the same mode, so the two directions cannot drift
        // apart.
        EXPECT_EQ(ParseEventMode(EventModeName(fault->mode)), fault->mode);
    }
}

} // namespace
} // namespace services
