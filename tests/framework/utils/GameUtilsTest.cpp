/*
 * Covers a broad set of helpers: time and date formatting, weighted choice, version comparison,
 * stored identifiers, MD5, flat JSON and identity numbers. Many tests are tables of inputs with
 * expected results. Preferences and the device profile are process-wide, so the fixture clears and
 * sets them before each test and restores them afterwards; the identifier tests depend on that
 * clean start.
 */
#include "framework/utils/GameUtils.h"

#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "platform/DeviceProfile.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using VeskGames::Utils::GameUtils;

namespace {
// Every test starts from empty preferences and a known device, reached over its own Java bridge.
class GameUtilsTest : public ::testing::Test {
protected:
    testing_support::JavaBridgeSandbox bridge;

    void SetUp() override
    {
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        platform::DeviceProfile profile;
        // Without an Android id the account has to be generated, which is the case the account
        // test starts with.
        profile.androidId = "";
        platform::DeviceProfile::SetCurrent(profile);
    }
    void TearDown() override
    {
        engine::Prefs::DeleteAll();
        platform::DeviceProfile::Reset();
    }
};
} // namespace

TEST_F(GameUtilsTest, FormatLeftTime)
{
    struct Case {
        std::int64_t ms;
        const char* expected;
    };
    // 3723000 ms is 3600 + 120 + 3 seconds. Hours run past 24 rather than wrapping into days, part
    // seconds are dropped, so 59999 shows 59, and negative time shows as zero.
    const Case cases[] = {
        {3723000, "01:02:03"}, {0, "00:00:00"}, {360000000, "100:00:00"}, {59999, "00:00:59"},
        {-5000, "00:00:00"},   {36000000, "10:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(GameUtils::formatLeftTime(c.ms), c.expected);
    }
}

TEST_F(GameUtilsTest, WeightRandom)
{
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::Seed(7);
    EXPECT_EQ(GameUtils::WeightRandom({0, 0}), -1);
    EXPECT_EQ(GameUtils::WeightRandom({}), -1);
    EXPECT_EQ(GameUtils::WeightRandom({-3, -1}), -1);
    int counts[3] = {};
    // Weights 1, 0 and 3 should give about 500, 0 and 1500 of the 2000 draws. The sum is positive,
    // so -1 cannot come back and be used as an index.
    for (int i = 0; i < 2000; ++i) ++counts[GameUtils::WeightRandom({1, 0, 3})];
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[2], counts[0]);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(GameUtils::WeightRandom({-5, 2}), 1) << "a negative weight counts as 0";
}

TEST_F(GameUtilsTest, CompareVersion)
{
    testing_support::LogCapture log;
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Parts compare as numbers, so 10 is above 9, and missing parts count as 0. A part that is not
    // a number also counts as 0 but is logged, and one too long for 64 bits must still compare as
    // large.
    const Case cases[] = {
        {"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"1.9", "1.10", -1}, {"2", "1.99.99", 1},
        {"1.0.1", "1.0", 1}, {"1.a", "1.0", 0},  {"", "0", 0},        {"99999999999999999999", "1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(GameUtils::compareVersion(c.a, c.b), c.expected);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "1.a"));
}

TEST_F(GameUtilsTest, InstallationIdIsMadeOnceAndKept)
{
    const std::string udid = GameUtils::GetUDID();
    // A 36-character GUID comes first, then a dash at index 36 and at least one more character.
    // Index 14 opens the GUID's third group, where the version digit stands.
    ASSERT_GT(udid.size(), 37u);
    EXPECT_EQ(udid[36], '-');
    EXPECT_EQ(udid[14], '4') << "a version 4 GUID";
    EXPECT_EQ(GameUtils::GetUDID(), udid);
    EXPECT_EQ(engine::Prefs::GetString(GameUtils::CommonUtils_UDID), udid);
    GameUtils::SetUDID("fixed");
    EXPECT_EQ(GameUtils::GetUDID(), "fixed");
}

TEST_F(GameUtilsTest, AccountPrefersTheAndroidId)
{
    // The generated account is 32 characters long and must be kept, since the second call has to
    // return the same one.
    const std::string made = GameUtils::GetAccount();
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(GameUtils::GetAccount(), made);
    platform::DeviceProfile profile;
    profile.androidId = "a1b2c3";
    platform::DeviceProfile::SetCurrent(profile);
    // The device's id wins even though a generated account was already handed out.
    EXPECT_EQ(GameUtils::GetAccount(), "a1b2c3");
}

TEST_F(GameUtilsTest, Days)
{
    EXPECT_FALSE(GameUtils::isSameDay(0));
    EXPECT_TRUE(GameUtils::isSameDay(GameUtils::CurrentTimeMillis()));
    EXPECT_FALSE(GameUtils::isSameDay(GameUtils::CurrentTimeMillis() - 2 * GameUtils::DAY_IN_MILLIS));
    const std::int64_t morning = engine::DateTime::FromFields(2026, 12, 26, 7, 5, 9, 0, engine::DateTimeKind::Utc).WallMillis();
    const std::int64_t midnight = engine::DateTime::FromFields(2026, 12, 26, 0, 0, 0, 0, engine::DateTimeKind::Utc).WallMillis();
    // Midnight is that of the same calendar day, so the 7 hours, 5 minutes and 9 seconds are taken
    // off.
    EXPECT_EQ(GameUtils::getTodayZeroTime(morning), midnight);
    EXPECT_EQ(GameUtils::TimeFormat(GameUtils::ConvertTimeMillis(morning)), "2026/12/26 07:05:09");
    const auto late = engine::DateTime::FromFields(2026, 12, 25, 23, 59);
    const auto early = engine::DateTime::FromFields(2026, 12, 27, 0, 1);
    // Just over 24 hours lie between the two, but two date changes. Dates are counted here, not
    // elapsed time.
    EXPECT_EQ(GameUtils::GetTimeIntervalDays(late, early), 2);
    EXPECT_EQ(GameUtils::ToUnixTimestamp(engine::DateTime::FromFields(2000, 1, 1)), 946684800);
    // 4102444800 is beyond the signed 32-bit maximum of 2147483647.
    EXPECT_EQ(GameUtils::ToUnixTimestamp(engine::DateTime::FromFields(2100, 1, 1)), 4102444800LL) << "64-bit seconds";
}

TEST_F(GameUtilsTest, Md5)
{
    // Empty text gives an empty result, not the digest of zero bytes.
    EXPECT_EQ(GameUtils::MD5Encrypt(""), "");
    EXPECT_EQ(GameUtils::MD5Encrypt("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The short form is the middle of the full digest, its characters 8 to 23.
    EXPECT_EQ(GameUtils::MD5Encrypt("abc", 16), "3cd24fb0d6963f7d");
    EXPECT_EQ(GameUtils::MD5Encrypt("abc", 32), "900150983cd24fb0d6963f7d28e17f72");
    // The encoding decides which bytes are hashed: in UTF-16LE "abc" is six bytes instead of
    // three, so the digest differs.
    EXPECT_EQ(GameUtils::MD5Encrypt("abc", VeskGames::Utils::TextEncoding::Utf16LE), "ce1473cf80c6b3fda8e3dfc006adc315");
    EXPECT_EQ(GameUtils::MD5Encrypt("网络", VeskGames::Utils::TextEncoding::Utf16LE), "1c56022a760bd44b0e54bdc6d494fe5d");
}

TEST_F(GameUtilsTest, FlatJson)
{
    EXPECT_EQ(GameUtils::DictionaryToJson({{"level", "3"}, {"name", "x y"}}), "{\"level\": \"3\",\"name\": \"x y\"}");
    EXPECT_EQ(GameUtils::DictionaryToJson(std::vector<std::pair<std::string, std::string>>{}), "{}");
    const std::string tricky = GameUtils::DictionaryToJson({{"say", "he said \"hi\"\n\\"}});
    // Read back by a real JSON parser, so the quotes, newline and backslash must have been escaped
    // properly.
    const auto parsed = nlohmann::json::parse(tricky);
    EXPECT_EQ(parsed["say"], "he said \"hi\"\n\\") << tricky;

    // Values come out as text: numbers as written, true as "True" with a capital, and a nested
    // object as its compact JSON.
    const auto map = GameUtils::JsonToDictionary(R"({"a":"x","n":5,"b":true,"o":{"k":1}})");
    EXPECT_EQ(map.at("a"), "x");
    EXPECT_EQ(map.at("n"), "5");
    EXPECT_EQ(map.at("b"), "True");
    EXPECT_EQ(map.at("o"), "{\"k\":1}");
    testing_support::LogCapture log;
    EXPECT_TRUE(GameUtils::JsonToDictionary("not json").empty());
    // An array is valid JSON but has no keys, so it gives an empty map like broken text does.
    EXPECT_TRUE(GameUtils::JsonToDictionary("[1,2]").empty());
}

TEST_F(GameUtilsTest, IdentityNumbers)
{
    struct Case {
        const char* id;
        bool valid;
    };
    // The 18-character form ends in a check character, X in either case; changing it to 1 fails.
    // The other rejected rows have an unknown leading region 99, month 13, a length of 16, or a
    // letter among the digits. The 15-digit form has a two-digit year and no check character, and
    // 29 February 1949 fails because 1949 was no leap year.
    const Case cases[] = {
        {"11010519491231002X", true},  {"11010519491231002x", true},  {"110105194912310021", false},
        {"99010519491231002X", false}, {"11010519491331002X", false}, {"110105490229002", false},
        {"110105491231002", true},     {"1101051949123100", false},   {"", false},
        {"1101051949123100AX", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameUtils::IsIDCard(c.id), c.valid);
    }
}

TEST_F(GameUtilsTest, SmallTextHelpers)
{
    EXPECT_EQ(GameUtils::Capitialize("hello"), "Hello");
    EXPECT_EQ(GameUtils::Capitialize(""), "");
    testing_support::LogCapture log;
    GameUtils::RecordTime([] {}, "nothing");
    EXPECT_TRUE(log.Contains("Execute nothing: "));
    GameUtils::DebugLogState(false);
    EXPECT_FALSE(engine::Log::IsEnabled());
    // The switch affects the whole process, so logging is turned on again for the tests that
    // follow.
    GameUtils::DebugLogState(true);
}
