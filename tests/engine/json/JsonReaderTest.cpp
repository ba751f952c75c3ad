/*
 * Checks how JSON is read into plain records whose Fields() method pairs key names with members.
 * Kinds has one member for each sort of value the tests cover, with defaults that make an
 * untouched member recognisable. Tests feed it JSON through Read(), FromJson() or FromJsonText()
 * and compare the record and the captured warnings. A bad field costs a warning and keeps its old
 * value; only text that is not a JSON object makes the whole read fail.
 */
#include "engine/json/JsonReader.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::LogLevel;

// The fixed underlying type matters: the range check uses its limits, 0 to 255, not the two named
// values.
enum class Tier : std::uint8_t { Low = 1, High = 2 };

struct Unit {
    std::string id = "none";
    int weight = 1;
    std::optional<double> ecpm;
    std::vector<std::string> tags;

    // The reader supplies v and is called once per member, with the JSON key and a reference it
    // can write through. The calls must name the members to be read; one left out would keep its
    // default silently.
    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("weight", weight);
        v("ecpm", ecpm);
        v("tags", tags);
    }
};

// The defaults avoid values such as 0, false or empty text where they can, so a member reset by
// mistake differs from one left alone.
struct Kinds {
    bool flag = true;
    std::int8_t tiny = 7;
    std::uint16_t small = 7;
    int number = 7;
    std::int64_t wide = 7;
    std::uint64_t huge = 7;
    float ratio = 0.5f;
    double precise = 0.5;
    std::string text = "default";
    Tier tier = Tier::Low;
    Unit unit;
    std::vector<int> numbers{1, 2};
    std::vector<Unit> units;
    std::map<std::string, int> counts{{"a", 1}};
    std::optional<int> maybe = 3;
    // Takes a value of any JSON type as it is, so it has no wrong type to warn about.
    Json raw = "raw";

    template <class V>
    void Fields(V& v)
    {
        v("flag", flag);
        v("tiny", tiny);
        v("small", small);
        v("number", number);
        v("wide", wide);
        v("huge", huge);
        v("ratio", ratio);
        v("precise", precise);
        v("text", text);
        v("tier", tier);
        v("unit", unit);
        v("numbers", numbers);
        v("units", units);
        v("counts", counts);
        v("maybe", maybe);
        v("raw", raw);
    }
};

// Lets the tests compare nested records whole, including an ecpm that is absent on both sides.
bool operator==(const Unit& a, const Unit& b)
{
    return a.id == b.id && a.weight == b.weight && a.ecpm == b.ecpm && a.tags == b.tags;
}

Kinds Read(const char* text, const char* context = "config")
{
    Kinds record;
    // True is expected even for documents with bad fields, because those only warn. The input must
    // be valid JSON with an object at the top.
    EXPECT_TRUE(engine::FromJson(Json::parse(text), record, context)) << text;
    return record;
}

TEST(JsonReaderTest, WrongTypesKeepTheDefaultAndWarnOnceWithPathAndTypes)
{
    struct Case {
        const char* json;
        const char* warning;  // empty: the value is accepted
    };
    // The paths show how a place is named: a dot for a field, [2] for an array element and ["b"]
    // for a map key. A whole number written as a float is accepted for an integer, so 3.0 passes
    // while 5.5 is refused for its fraction. 1e19 is whole but beyond the signed 64-bit limit, so
    // it gets the range message.
    const Case cases[] = {
        {R"({"flag": 1})", "config.flag: expected boolean, got integer"},
        {R"({"flag": "true"})", "config.flag: expected boolean, got string"},
        {R"({"number": "5"})", "config.number: expected integer, got string"},
        {R"({"number": 5.5})", "config.number: expected integer, got float with a fraction"},
        {R"({"number": true})", "config.number: expected integer, got boolean"},
        {R"({"number": 2147483648})", "config.number: expected integer from -2147483648 to 2147483647, got integer out of that range"},
        {R"({"tiny": 128})", "config.tiny: expected integer from -128 to 127, got integer out of that range"},
        {R"({"small": -1})", "config.small: expected integer from 0 to 65535, got integer out of that range"},
        {R"({"huge": -1})", "config.huge: expected integer from 0 to 18446744073709551615, got integer out of that range"},
        {R"({"wide": 9223372036854775808})", "config.wide: expected integer from -9223372036854775808 to 9223372036854775807, got integer out of that range"},
        {R"({"wide": 1e19})", "config.wide: expected integer from -9223372036854775808 to 9223372036854775807, got float out of that range"},
        {R"({"huge": 1e20})", "config.huge: expected integer from 0 to 18446744073709551615, got float out of that range"},
        {R"({"ratio": "0.5"})", "config.ratio: expected number, got string"},
        {R"({"ratio": 1e39})", "config.ratio: expected number within float range, got float out of that range"},
        {R"({"precise": [1]})", "config.precise: expected number, got array"},
        {R"({"text": 5})", "config.text: expected string, got integer"},
        {R"({"text": {}})", "config.text: expected string, got object"},
        {R"({"tier": "High"})", "config.tier: expected integer, got string"},
        {R"({"tier": 256})", "config.tier: expected integer from 0 to 255, got integer out of that range"},
        {R"({"unit": "u"})", "config.unit: expected object, got string"},
        {R"({"unit": {"weight": "heavy"}})", "config.unit.weight: expected integer, got string"},
        {R"({"numbers": {"0": 1}})", "config.numbers: expected array, got object"},
        {R"({"counts": [1]})", "config.counts: expected object, got array"},
        {R"({"counts": {"b": "x"}})", R"(config.counts["b"]: expected integer, got string)"},
        {R"({"maybe": "3"})", "config.maybe: expected integer, got string"},
        {R"({"units": [{}, {}, {"weight": "w"}]})", "config.units[2].weight: expected integer, got string"},
        {R"({"units": [{"ecpm": "high"}]})", "config.units[0].ecpm: expected number, got string"},
        {R"({"flag": false, "number": 3.0, "ratio": 2, "raw": [1, {"a": null}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Created inside the loop so that one case's warning can't count for another.
        const testing_support::LogCapture log;
        Read(c.json);
        const std::vector<std::string> warnings = log.Messages(LogLevel::Warning);
        if (*c.warning == '\0') {
            EXPECT_TRUE(warnings.empty());
        } else {
            // Comparing the whole list also catches a second warning for the same value.
            EXPECT_EQ(warnings, std::vector<std::string>{c.warning});
        }
    }
}

TEST(JsonReaderTest, AWrongValueLeavesEveryFieldAsItWas)
{
    const testing_support::LogCapture log;
    const Kinds defaults;
    // The wrong values include out-of-range numbers and a fraction as well as other types, since
    // those could otherwise be wrapped or truncated: 300 stored in eight bits would become 44.
    const Kinds record = Read(R"({"flag": 1, "tiny": 300, "small": -2, "number": 1.5, "wide": "1", "huge": -3,
        "ratio": "x", "precise": null, "text": 1, "tier": -1, "unit": [], "numbers": 3, "units": {},
        "counts": [], "maybe": "y"})");
    EXPECT_EQ(record.flag, defaults.flag);
    EXPECT_EQ(record.tiny, defaults.tiny);
    EXPECT_EQ(record.small, defaults.small);
    EXPECT_EQ(record.number, defaults.number);
    EXPECT_EQ(record.wide, defaults.wide);
    EXPECT_EQ(record.huge, defaults.huge);
    EXPECT_EQ(record.ratio, defaults.ratio);
    EXPECT_EQ(record.precise, defaults.precise);
    EXPECT_EQ(record.text, defaults.text);
    EXPECT_EQ(record.tier, defaults.tier);
    EXPECT_EQ(record.unit, defaults.unit);
    EXPECT_EQ(record.numbers, defaults.numbers);
    EXPECT_TRUE(record.units.empty());
    EXPECT_EQ(record.counts, defaults.counts);
    EXPECT_EQ(record.maybe, defaults.maybe);
    EXPECT_FALSE(log.Has(LogLevel::Warning, {"precise"}));  // null reads as absent
}

TEST(JsonReaderTest, ValuesOfTheRightTypeAreTaken)
{
    // Containers are replaced, not merged: the empty array clears the default {1, 2}, and "a" is
    // gone from counts. Null empties the optional although its default is 3. An integer is fine
    // for a float, as ratio shows.
    const Kinds record = Read(R"({"flag": false, "tiny": -128, "small": 65535, "number": -5, "ratio": 2,
        "precise": 0.25, "text": "héllo", "tier": 2, "unit": {"id": "u1", "ecpm": 1.5, "tags": ["a"]},
        "numbers": [], "counts": {"x": 1, "y": 2}, "maybe": null, "raw": {"any": [true]}})");
    EXPECT_FALSE(record.flag);
    EXPECT_EQ(record.tiny, -128);
    EXPECT_EQ(record.small, 65535);
    EXPECT_EQ(record.number, -5);
    EXPECT_EQ(record.ratio, 2.0f);
    EXPECT_EQ(record.precise, 0.25);
    EXPECT_EQ(record.text, "héllo");
    EXPECT_EQ(record.tier, Tier::High);
    // The weight of 1 comes from Unit's default, as the JSON leaves it out.
    EXPECT_EQ(record.unit, (Unit{"u1", 1, 1.5, {"a"}}));
    EXPECT_TRUE(record.numbers.empty());
    EXPECT_EQ(record.counts, (std::map<std::string, int>{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(record.maybe, std::nullopt);
    EXPECT_EQ(record.raw, Json::parse(R"({"any": [true]})"));
}

TEST(JsonReaderTest, Int64AndUint64KeepTheirExtremes)
{
    struct Case {
        const char* json;
        std::int64_t wide;
        std::uint64_t huge;
    };
    // The first two rows fail if integers pass through a double, which would round
    // 9223372036854775807 up by one. The last row has whole floats that must convert exactly;
    // 1.0e19 fits just the unsigned member.
    const Case cases[] = {
        {R"({"wide": 9223372036854775807, "huge": 18446744073709551615})", std::numeric_limits<std::int64_t>::max(),
         std::numeric_limits<std::uint64_t>::max()},
        {R"({"wide": -9223372036854775808, "huge": 0})", std::numeric_limits<std::int64_t>::min(), 0},
        {R"({"wide": 4.0e18, "huge": 1.0e19})", 4000000000000000000, 10000000000000000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Kinds record = Read(c.json);
        EXPECT_EQ(record.wide, c.wide);
        EXPECT_EQ(record.huge, c.huge);
    }
}

TEST(JsonReaderTest, AbsentAndNullKeepDefaultsAndUnknownKeysAreIgnored)
{
    const testing_support::LogCapture log;
    const Kinds defaults;
    // Keys are case-sensitive: "Number" is an unknown key, so its wrong type causes no warning and
    // number keeps its default.
    const Kinds record = Read(R"({"unknown": [1, 2], "text": null, "unit": null, "Number": "x"})");
    EXPECT_EQ(record.text, defaults.text);
    EXPECT_EQ(record.number, defaults.number);
    EXPECT_EQ(record.unit, defaults.unit);
    // The key is absent, which keeps the optional's value; an explicit null would have emptied it.
    EXPECT_EQ(record.maybe, 3);
    EXPECT_TRUE(log.Messages(LogLevel::Warning).empty());
}

TEST(JsonReaderTest, BadElementsAreSkippedAndTheRestKept)
{
    const testing_support::LogCapture log;
    const Kinds record = Read(R"({"numbers": [1, "2", 3.5, 4, null], "units": [{"id": "a"}, 7, {"id": "c"}],
        "counts": {"k": 1, "bad": true, "m": 2}})");
    // Elements that can't be read leave no gap or default behind, so five inputs shrink to two.
    // Null is an error here, unlike null for a field, because an element has no earlier value to
    // keep.
    EXPECT_EQ(record.numbers, (std::vector<int>{1, 4}));
    ASSERT_EQ(record.units.size(), 2u);
    EXPECT_EQ(record.units[0].id, "a");
    EXPECT_EQ(record.units[1].id, "c");
    EXPECT_EQ(record.counts, (std::map<std::string, int>{{"k", 1}, {"m", 2}}));
    // Indexes refer to the JSON array, not to the shortened result, so the null is reported at 4.
    // The warnings follow the order in which Fields() names the members.
    EXPECT_EQ(log.Messages(LogLevel::Warning),
              (std::vector<std::string>{"config.numbers[1]: expected integer, got string",
                                        "config.numbers[2]: expected integer, got float with a fraction",
                                        "config.numbers[4]: expected integer, got null",
                                        "config.units[1]: expected object, got integer",
                                        R"(config.counts["bad"]: expected integer, got boolean)"}));
}

TEST(JsonReaderTest, ReadingIntoAnExistingRecordWritesOnlyWhatIsPresent)
{
    Kinds record;
    record.text = "kept";
    record.unit.id = "kept too";
    // Longer than the array that is read, so leftovers would show if elements were overwritten in
    // place.
    record.numbers = {9, 9, 9};
    record.maybe.reset();
    ASSERT_TRUE(engine::FromJsonText(R"({"number": 42, "unit": {"weight": 5}, "numbers": [1], "maybe": 8})", record));
    EXPECT_EQ(record.number, 42);
    EXPECT_EQ(record.text, "kept");
    // The nested record is updated field by field, so setting its weight leaves the id alone,
    // whereas numbers is replaced as a whole.
    EXPECT_EQ(record.unit.id, "kept too");
    EXPECT_EQ(record.unit.weight, 5);
    EXPECT_EQ(record.numbers, std::vector<int>{1});
    EXPECT_EQ(record.maybe, 8);
}

TEST(JsonReaderTest, TextThatIsNotARecordGivesNothingAndSaysWhy)
{
    struct Case {
        const char* text;
        const char* error;    // how the one error starts, or empty
        const char* warning;  // the one warning, or empty
    };
    const Case cases[] = {
        {R"({"number": )", "settings:1:12: not valid JSON (", ""},
        {"{\n  \"a\": 1,\n  oops\n}", "settings:3:3: not valid JSON (", ""},
        {"", "settings:1:1: not valid JSON (", ""},
        {"[1, 2]", "", "settings: expected object, got array"},
        {"\"text\"", "", "settings: expected object, got string"},
    };
    const auto expectOneProblem = [](const testing_support::LogCapture& log, const Case& c) {
        const std::vector<std::string> errors = log.Errors();
        if (*c.error) {
            // Stops before errors[0] is read from an empty list.
            ASSERT_EQ(errors.size(), 1u);
            // Only the start is compared, because the bracket goes on with the parser's own
            // wording.
            EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty());
        }
        EXPECT_EQ(log.Messages(LogLevel::Warning), *c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{});
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            // The two forms of FromJsonText run in separate scopes, so each log holds the problem
            // of one call. The first form returns a new record or nullopt, the second fills one
            // the caller owns.
            const testing_support::LogCapture log;
            EXPECT_EQ(engine::FromJsonText<Kinds>(c.text, "settings"), std::nullopt);
            expectOneProblem(log, c);
        }
        {
            const testing_support::LogCapture log;
            Kinds record;
            record.number = 99;
            EXPECT_FALSE(engine::FromJsonText(c.text, record, "settings"));
            // A failed read must leave the caller's record untouched, not reset it to the default
            // 7.
            EXPECT_EQ(record.number, 99);
            expectOneProblem(log, c);
        }
    }
}

TEST(JsonReaderTest, WarningsWithoutContextStartAtTheField)
{
    const testing_support::LogCapture log;
    Kinds record;
    ASSERT_TRUE(engine::FromJson(Json::parse(R"({"units": [{"id": 1}]})"), record));
    // Without a context the path has no leading dot.
    EXPECT_EQ(log.Messages(LogLevel::Warning), std::vector<std::string>{"units[0].id: expected string, got integer"});
}

TEST(JsonReaderTest, FromJsonTextGivesDefaultsForWhatIsAbsent)
{
    const std::optional<Kinds> record = engine::FromJsonText<Kinds>(R"({"text": "given"})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text, "given");
    // The default {1, 2} survives, so the returned record starts as an ordinary Kinds and takes in
    // just what the text holds.
    EXPECT_EQ(record->numbers, (std::vector<int>{1, 2}));
}

} // namespace
