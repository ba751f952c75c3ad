/*
 * Checks that a registry can build a record from a type name and a JSON object. Register ties a
 * name to a type; Create makes that type, fills it through its Fields and returns it as a
 * JsonRecord pointer, or null with a warning. The same records are also read directly through the
 * JsonRecord interface, which is what lets callers work without the concrete type.
 */
#include "engine/json/RecordRegistry.h"

#include "engine/json/JsonRecord.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::Json;

struct BaseConfig : engine::Record<BaseConfig> {
    std::string name = "base";

    template <class V>
    void Fields(V& v)
    {
        v("name", name);
    }
};

// Record takes the type itself first and its parent record second, so AdConfig is also a
// BaseConfig and a JsonRecord.
struct AdConfig : engine::Record<AdConfig, BaseConfig> {
    int weight = 1;

    template <class V>
    void Fields(V& v)
    {
        BaseConfig::Fields(v);
        v("weight", weight);
    }
};

TEST(RecordRegistryTest, CreatesTheRegisteredTypeReadFromJson)
{
    engine::RecordRegistry registry;
    registry.Register<AdConfig>("AdConfig");
    registry.Register<BaseConfig>("BaseConfig");
    EXPECT_TRUE(registry.Contains("AdConfig"));

    // The key "other" matches no field: it is ignored, and it is gone when the record is written
    // again.
    const std::unique_ptr<engine::JsonRecord> record =
        registry.Create("AdConfig", Json::parse(R"({"name": "max", "weight": 4, "other": 0})"));
    ASSERT_NE(record, nullptr);
    // The cast proves that the type registered under the name was built, not just some JsonRecord.
    const auto* ad = dynamic_cast<const AdConfig*>(record.get());
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->name, "max");
    EXPECT_EQ(ad->weight, 4);
    EXPECT_EQ(record->ToJson().dump(), R"({"name":"max","weight":4})");
}

TEST(RecordRegistryTest, WarningsNameTheTypeAsContext)
{
    engine::RecordRegistry registry;
    registry.Register<AdConfig>("AdConfig");
    const testing_support::LogCapture log;
    // The string "4" is not converted to a number. The field keeps its default of 1, the record is
    // still returned, and the warning gives the path AdConfig.weight.
    const std::unique_ptr<engine::JsonRecord> record = registry.Create("AdConfig", Json::parse(R"({"weight": "4"})"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(dynamic_cast<const AdConfig&>(*record).weight, 1);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"AdConfig.weight: expected integer, got string"});
}

TEST(RecordRegistryTest, UnknownNamesAndNonObjectsGiveNothing)
{
    struct Case {
        const char* name;
        const char* json;
        const char* warning;
    };
    // Names match by exact case, so "adconfig" is unknown. A known name with JSON that is no
    // object, null included, also gives no record, and there the warning starts with the type
    // name.
    const Case cases[] = {
        {"Missing", "{}", R"(no record type is registered as "Missing")"},
        {"adconfig", "{}", R"(no record type is registered as "adconfig")"},
        {"AdConfig", "[]", "AdConfig: expected object, got array"},
        {"AdConfig", "null", "AdConfig: expected object, got null"},
    };
    engine::RecordRegistry registry;
    registry.Register<AdConfig>("AdConfig");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture per case keeps the earlier warnings out of the exact comparison.
        const testing_support::LogCapture log;
        EXPECT_EQ(registry.Create(c.name, Json::parse(c.json)), nullptr);
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{c.warning});
    }
}

TEST(RecordRegistryTest, RecordsReadThroughTheBaseInterface)
{
    const testing_support::LogCapture log;
    AdConfig config;
    engine::JsonRecord& record = config;
    // A missing key is no failure: name keeps "base" and the read succeeds. Only the bare number
    // below is refused.
    ASSERT_TRUE(record.FromJson(Json::parse(R"({"weight": 9})"), "test"));
    EXPECT_EQ(config.weight, 9);
    EXPECT_EQ(config.name, "base");
    EXPECT_FALSE(record.FromJson(Json::parse("3"), "test"));
}

TEST(RecordRegistryDeathTest, RegisteringANameTwiceIsAProgrammerError)
{
    engine::RecordRegistry registry;
    registry.Register<AdConfig>("AdConfig");
    // The statement runs in a child process, which must die with output matching "isNew". A
    // different type under the taken name is no excuse.
    EXPECT_DEATH(registry.Register<BaseConfig>("AdConfig"), "isNew");
}

} // namespace
