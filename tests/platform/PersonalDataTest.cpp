/*
 * Two tables check how a personal value is shortened for display and which key names count as
 * personal.
 */
#include "platform/PersonalData.h"

#include <gtest/gtest.h>

TEST(PersonalDataTest, MaskShowsTheFirstFourCharactersAndTheLength)
{
    struct Case {
        const char* value;
        const char* expected;
    };
    // Eight characters is the limit: "12345678" shows its first four, "1234567" shows its length
    // alone. Characters are counted, not bytes: the last value takes 16 bytes in UTF-8 but counts
    // as 8.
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

TEST(PersonalDataTest, PersonalKeysAreToldFromOrdinaryOnes)
{
    struct Case {
        const char* key;
        bool isPersonal;
    };
    // Case and underscores vary among the personal keys. Short words must not match inside longer
    // ones: "platform" contains "lat" and "ScreenWidth" contains "id", yet both are ordinary.
    const Case cases[] = {
        {"PlayerId", true},   {"player_id", true},  {"userId", true},         {"uid", true},
        {"PlayerToken", true}, {"AndroidID", true}, {"deviceIdfa", true},     {"deviceUDID", true},
        {"IMEI", true},       {"OAID", true},       {"geo", true},            {"lat", true},
        {"longitude", true},  {"withdrawalAmount", true}, {"Account", true},
        {"level", false},     {"ScreenWidth", false}, {"position", false},    {"error", false},
        {"eventName", false}, {"platform", false},  {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(platform::IsPersonalKey(c.key), c.isPersonal);
    }
}
