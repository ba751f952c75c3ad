/*
 * Checks the text written from records and that reading it back gives an equal record. Each record
 * lists its members once, in a Fields template that passes key and member to whatever visitor it
 * is given; ToJsonText writes through it and FromJsonText fills a new record through it. The order
 * of the calls in Fields is therefore the order of the keys in the text.
 */
#include "engine/json/JsonWriter.h"

#include "engine/json/JsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::NullField;

// The gap between 0 and 3 shows that the enumerator's number is written, not its place in the
// list.
enum class Mode { Off = 0, On = 3 };

struct Base {
    std::string id = "base";
    int version = 1;

    template <class V>
    void Fields(V& v)
    {
        v("id", id);
        v("version", version);
    }
    bool operator==(const Base&) const = default;
};

struct Slot {
    std::string name;
    std::optional<int> limit;

    template <class V>
    void Fields(V& v)
    {
        v("name", name);
        // With Skip an empty limit leaves the key out, where a plain optional such as note in
        // Derived writes null.
        v("limit", limit, NullField::Skip);
    }
    bool operator==(const Slot&) const = default;
};

struct Derived : Base {
    bool enabled = false;
    Mode mode = Mode::On;
    // The two extremes fit only their own integer type, so a detour through double would change
    // their digits.
    std::int64_t big = std::numeric_limits<std::int64_t>::min();
    std::uint64_t bigger = std::numeric_limits<std::uint64_t>::max();
    float ratio = 0.1f;
    double precise = 0.1;
    std::vector<Slot> slots;
    std::map<std::string, std::vector<int>> groups;
    std::optional<std::string> note;
    std::optional<Slot> spare;
    // A default Json is null; starting from an object makes an untouched extra come out as {}.
    Json extra = Json::object();
    // vector<bool> gives out proxies instead of bool references, so its elements can't be visited
    // like those of other vectors.
    std::vector<bool> bits;

    template <class V>
    void Fields(V& v)
    {
        // Without this call id and version would be neither written nor read; coming first, it
        // puts them ahead of the fields below.
        Base::Fields(v);
        v("enabled", enabled);
        v("mode", mode);
        v("big", big);
        v("bigger", bigger);
        v("ratio", ratio);
        v("precise", precise);
        v("slots", slots);
        v("groups", groups);
        v("note", note);
        v("spare", spare, NullField::Skip);
        v("extra", extra);
        v("bits", bits);
    }
    // The defaulted comparison covers the Base part too, so one == checks the whole round trip.
    bool operator==(const Derived&) const = default;
};

struct Numbers {
    float single = 0.0f;
    double twice = 0.0;

    template <class V>
    void Fields(V& v)
    {
        v("single", single);
        v("twice", twice);
    }
};

TEST(JsonWriterTest, WritesFieldsInDeclarationOrderBaseFirst)
{
    Derived record;
    record.slots = {{"a", 2}, {"b", std::nullopt}};
    // Inserted as z, y but expected as y, z, since std::map sorts its keys.
    record.groups = {{"z", {1}}, {"y", {}}};
    record.bits = {true, false};
    EXPECT_EQ(engine::ToJsonText(record),
              R"({"id":"base","version":1,"enabled":false,"mode":3,"big":-9223372036854775808,)"
              R"("bigger":18446744073709551615,"ratio":0.1,"precise":0.1,)"
              R"("slots":[{"name":"a","limit":2},{"name":"b"}],"groups":{"y":[],"z":[1]},)"
              R"("note":null,"extra":{},"bits":[true,false]})");
}

TEST(JsonWriterTest, IndentsWhenAsked)
{
    Slot slot{"s", 1};
    EXPECT_EQ(engine::ToJsonText(slot, 2), "{\n  \"name\": \"s\",\n  \"limit\": 1\n}");
}

TEST(JsonWriterTest, FloatsAreWrittenShortestAndNonFiniteAsNull)
{
    struct Case {
        float single;
        double twice;
        const char* text;
    };
    // A float must be shortened as a float: 0.3f widened to double would print as
    // 0.30000001192092896. Whole values keep their ".0", and JSON has no number for infinity or
    // NaN, hence null.
    const Case cases[] = {
        {0.3f, 0.3, R"({"single":0.3,"twice":0.3})"},
        {1e-7f, 1e300, R"({"single":1e-07,"twice":1e+300})"},
        {3.0f, -2.0, R"({"single":3.0,"twice":-2.0})"},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<double>::quiet_NaN(),
         R"({"single":null,"twice":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::ToJsonText(Numbers{c.single, c.twice}), c.text);
    }
}

TEST(JsonWriterTest, TextThatIsNotUtf8StillWrites)
{
    // The byte FF can't occur in UTF-8; it is replaced by U+FFFD, the three bytes EF BF BD, and
    // the write doesn't fail.
    Slot slot{"\xff", std::nullopt};
    EXPECT_EQ(engine::ToJsonText(slot), "{\"name\":\"\xEF\xBF\xBD\"}");
}

TEST(JsonWriterTest, RoundTripsEveryKind)
{
    // Every field is moved off its default, so one that is lost on the way shows up as a
    // difference.
    Derived record;
    record.id = "unit-7";
    record.version = -3;
    record.enabled = true;
    record.mode = Mode::Off;
    record.big = std::numeric_limits<std::int64_t>::max();
    record.bigger = 0;
    // A third has no exact binary or short decimal form, so equality holds only if enough digits
    // are written.
    record.ratio = 1.0f / 3.0f;
    record.precise = 1.0 / 3.0;
    record.slots = {{"first", 0}, {"second", std::nullopt}};
    record.groups = {{"g", {1, 2, 3}}};
    record.note = "note";
    record.spare = Slot{"spare", 5};
    record.extra = Json::parse(R"({"deep": [1, {"x": null}]})");
    record.bits = {false, true, true};
    const std::optional<Derived> back = engine::FromJsonText<Derived>(engine::ToJsonText(record));
    ASSERT_TRUE(back);
    EXPECT_TRUE(*back == record);
}

} // namespace
