/*
 * Checks how JSON text is parsed and how errors in it are reported. PositionOfByte turns a byte
 * count into a line and column, and ParseJson uses such a place in the single error it logs when
 * it returns nothing. LogCapture gathers that error, so the tests can pin its wording and also
 * prove that no piece of the input leaks into it.
 */
#include "engine/json/JsonText.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonTextTest, PositionOfByteCountsLinesAndColumns)
{
    struct Case {
        const char* text;
        std::size_t byte;
        std::size_t line;
        std::size_t column;
    };
    const Case cases[] = {
        {"abc", 1, 1, 1},
        {"abc", 3, 1, 3},
        {"ab\ncd", 4, 2, 1},
        {"ab\ncd", 5, 2, 2},
        {"ab\n\n\nx", 6, 4, 1},
        {"ab", 0, 1, 1},
        {"ab\n", 99, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " @" << c.byte);
        const engine::TextPosition position = engine::PositionOfByte(c.text, c.byte);
        EXPECT_EQ(position.line, c.line);
        EXPECT_EQ(position.column, c.column);
    }
}

TEST(JsonTextTest, ParsesGoodTextKeepingKeyOrder)
{
    const std::optional<engine::Json> json = engine::ParseJson(R"({"z": 1, "a": [true, null]})");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->dump(), R"({"z":1,"a":[true,null]})");
}

TEST(JsonTextTest, BadTextLogsOneErrorWithThePlaceAndWithoutTheTextRead)
{
    struct Case {
        const char* text;
        const char* start;
    };
    const Case cases[] = {
        {"{\n  \"id\": \"secret-value\n}", "profile.json:2:22: not valid JSON (syntax error while parsing value - invalid string: control character"},
        {"{\"a\": tru}", "profile.json:1:10: not valid JSON (syntax error while parsing value - invalid literal)"},
        {"{\"a\": 1e999}", "profile.json: not valid JSON ([json.exception.out_of_range.406] number overflow parsing)"},
        {"{\"a\": 1,}", "profile.json:1:9: not valid JSON (syntax error while parsing object key - unexpected '}'; expected string literal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const testing_support::LogCapture log;
        EXPECT_EQ(engine::ParseJson(c.text, "profile.json"), std::nullopt);
        const std::vector<std::string> errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 is a prefix test, so the rest of the message stays free to change.
        EXPECT_EQ(errors[0].rfind(c.start, 0), 0u) << errors[0];
        EXPECT_EQ(errors[0].find("secret"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("tru"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find("999"), std::string::npos) << errors[0];
    }
}

} // namespace
