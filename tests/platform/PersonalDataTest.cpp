#include "platform/PersonalData.h"

#include <gtest/gtest.h>

TEST(PersonalDataTest, MaskShowsTheFirstFourCharactersAndTheLength)
{
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"9774d56d682e549c", "9774***(16)"},
        {"116.397128,39.916527", "116.***(20)"},
        {"12345678", "1234***(8)"},
        {"1234567", "***(7)"},  // too short to show any of it
        {"ab", "***(2)"},
        {"", ""},
        {"中文字符abcd", "中文字符***(8)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(platform::MaskPersonal(c.value), c.expected);
    }
}
