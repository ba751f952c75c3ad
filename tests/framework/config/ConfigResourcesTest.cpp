// The configuration documents shipped among the built-in resources: each reads into its records
// without a warning, names no key its records lack, and survives a write and a read.

#include "framework/config/AdConstant.h"
#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigGroup.h"
#include "framework/config/GameConfigHelper.h"
#include "framework/config/LocalizedConfig.h"

#include "engine/json/JsonReader.h"
#include "engine/json/JsonText.h"
#include "engine/json/JsonWriter.h"
#include "engine/resources/Resources.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::Config::GameConfigGroup;
using VeskGames::Config::GameConfigHelper;

namespace {

// Keys of the document that the record did not write back: a misspelt key is silently ignored
// when read, so this is how a typo shows.
void CollectUnknownKeys(const engine::Json& document, const engine::Json& written, const std::string& path,
                        std::vector<std::string>& unknown)
{
    // Only pairs of the same shape are compared. Plain values, differing types and arrays of
    // unequal length report nothing here, so this finds unknown names, not lost or altered values.
    if (document.is_object() && written.is_object()) {
        for (const auto& item : document.items()) {
            const std::string here = path + "." + item.key();
            // Relies on the writer storing fields even at their default values; a known field left
            // out on writing would be reported as unknown.
            if (!written.contains(item.key())) {
                unknown.push_back(here);
            } else {
                // The path grows on the way down, so a stray key in the first entry is reported in
                // the form "GameConfig.configs[0].name".
                CollectUnknownKeys(item.value(), written.at(item.key()), here, unknown);
            }
        }
    } else if (document.is_array() && written.is_array() && document.size() == written.size()) {
        for (std::size_t i = 0; i < document.size(); ++i) {
            CollectUnknownKeys(document[i], written[i], path + "[" + std::to_string(i) + "]", unknown);
        }
    }
}

// The part of the build-time configuration this layer has records for.
struct LocalizedPart {
    std::vector<VeskGames::BuildTools::Config::LocalizedConfig> localizedConfigs;

    template <class V>
    void Fields(V& v)
    {
        // Names a single key for both reading and writing. The other keys of the document are
        // passed over without a warning, which the empty log at the end of the last test confirms.
        v("localizedConfigs", localizedConfigs);
    }
};

// Returns an empty object when the resource is missing or does not parse, so callers get a usable
// value and fail on their own checks. The checks inside are EXPECT ones because the fatal ASSERT
// macros cannot be used in a function that returns a value.
engine::Json LoadResource(std::string_view path)
{
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    EXPECT_TRUE(text) << path;
    // A missing text is parsed as an empty string, which is not valid JSON, so a missing resource
    // also fails the check below.
    const std::optional<engine::Json> json = engine::ParseJson(text.value_or(""), path);
    EXPECT_TRUE(json && json->is_object()) << path;
    return json.value_or(engine::Json::object());
}

} // namespace

TEST(ConfigResourcesTest, TheBuiltInGameConfigurationReadsCleanlyAndRoundTrips)
{
    // Captures from before the load, so that warnings from loading, parsing and reading all count.
    testing_support::LogCapture log;
    const engine::Json document = LoadResource(GameConfigHelper::LocalConfigPath);
    GameConfigGroup<GameConfig> group;
    ASSERT_TRUE(engine::FromJson(document, group, "GameConfig"));
    EXPECT_TRUE(log.Entries().empty()) << "no warnings while reading";

    const engine::Json written = engine::ToJson(group);
    std::vector<std::string> unknown;
    // The document goes first: its keys are looked up in the written form. Defaults that the
    // writer adds are not reported.
    CollectUnknownKeys(document, written, "GameConfig", unknown);
    EXPECT_EQ(unknown, std::vector<std::string>{});

    GameConfigGroup<GameConfig> again;
    ASSERT_TRUE(engine::FromJson(written, again, "GameConfig again"));
    // Compares the two written forms, which covers every stored field without needing an equality
    // operator on the records.
    EXPECT_EQ(engine::ToJson(again), written);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ConfigResourcesTest, TheBuiltInGameConfigurationSplitsTwoDesktopEntries)
{
    GameConfigGroup<GameConfig> document;
    ASSERT_TRUE(engine::FromJson(LoadResource(GameConfigHelper::LocalConfigPath), document));
    // Must be fatal, since the loop below uses the same index for the two expected cases.
    ASSERT_EQ(document.configs.size(), 2u);

    struct Case {
        const char* label;
        bool redEnvelope;
    };
    const Case cases[] = {{"UserA", false}, {"UserB", true}};
    int ratioSum = 0;
    for (std::size_t i = 0; i < document.configs.size(); ++i) {
        const GameConfig& entry = document.configs[i];
        SCOPED_TRACE(entry.userLabel);
        EXPECT_EQ(entry.userLabel, cases[i].label);
        EXPECT_EQ(entry.labelRatio, 50);
        ratioSum += entry.labelRatio;
        ASSERT_TRUE(entry.redPacketConfig);
        EXPECT_EQ(entry.redPacketConfig->isOpenRedEnvelope, cases[i].redEnvelope);
        // The list is optional and may be absent, so its presence is tested before it is
        // dereferenced, and an empty one is refused because the loop would then check nothing.
        ASSERT_TRUE(entry.adConfigs && !entry.adConfigs->empty());
        for (const VeskGames::Config::AdConfig& ad : *entry.adConfigs) {
            EXPECT_EQ(ad.adID, "desktop");
            EXPECT_EQ(ad.appKey, "") << "no vendor key in the built-in document";
            // Splitting gives at least one piece even for an empty id, so front() is valid; an
            // entry without a reward id fails the prefix comparison instead.
            EXPECT_EQ(ad.getRewardIDs().front().rfind("desktop-", 0), 0u);
        }
        EXPECT_EQ(entry.keepSecret, "");
        EXPECT_EQ(entry.tipKey, "");
        EXPECT_EQ(entry.tipURL, "");
        EXPECT_EQ(entry.tipApiURL, "");
        // All three levels are optional. Testing them left to right stops at the first absent one,
        // before the sizes below are read.
        ASSERT_TRUE(entry.trackIoConfig && entry.trackIoConfig->TrackIOEval && entry.trackIoConfig->TrackIOEvents);
        // Conditions and names sit in two separate lists, matched only by position, so a length
        // mismatch would leave one without its partner.
        EXPECT_EQ(entry.trackIoConfig->TrackIOEval->size(), entry.trackIoConfig->TrackIOEvents->size())
            << "one event name per condition";
    }
    // With 50 and 50, draws 0 to 49 choose UserA and 50 to 99 choose UserB. A smaller sum would
    // leave draws that match no entry and go to the first one.
    EXPECT_EQ(ratioSum, 100) << "the draw covers 0..99 exactly";
}

TEST(ConfigResourcesTest, TheBuiltInAppConfigurationIsTheDesktopBuild)
{
    testing_support::LogCapture log;
    const engine::Json document = LoadResource("Configs/AppConfig");

    struct Case {
        const char* key;
        engine::Json expected;
    };
    // The vendor keys and event lists must be present but empty: the test asks for each key before
    // comparing it, so deleting one from the document also fails.
    const Case cases[] = {
        {"applicationID", "com.bubbles.desktop"}, {"applicationName", "Bubbles"}, {"version", "1.0.0"},
        {"channelID", "desktop"}, {"adLoadType", "Percent"}, {"debug", false}, {"adjustKey", ""},
        {"trackingIOKey", ""}, {"thinkingdataKey", ""}, {"umengKey", ""}, {"tenjinApiKey", ""},
        {"huoshanKey", ""}, {"appFlyersKey", ""}, {"trackingIOEvent", engine::Json::array()},
        {"adjustTrackEvent", engine::Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(document.contains(c.key));
        EXPECT_EQ(document.at(c.key), c.expected);
    }
    EXPECT_FALSE(document.contains("thinkingdatEvent")) << "a configured list makes the application quit";
    // Parsing the stored word ties the document to the enumeration, so renaming either one alone
    // is noticed.
    EXPECT_EQ(AdConstant::ParseAdLoadType(document.at("adLoadType").get<std::string>()),
              AdConstant::AdLoadType::Percent);

    LocalizedPart part;
    ASSERT_TRUE(engine::FromJson(document, part, "AppConfig"));
    const auto& localized = part.localizedConfigs;
    ASSERT_EQ(localized.size(), 2u);
    EXPECT_EQ(localized[0].lang, "en");
    EXPECT_EQ(localized[1].lang, "cn");
    for (const auto& entry : localized) {
        SCOPED_TRACE(entry.lang);
        // The placeholders are expected as plain text, because filling them in belongs to the
        // request and not to reading the document.
        EXPECT_EQ(entry.configURL, "http://127.0.0.1:8787/config/GameConfig?v={0}&t={1}");
    }
    engine::Json written = engine::ToJson(part);
    std::vector<std::string> unknown;
    // Compares this one list instead of the whole document: LocalizedPart knows no other key, so
    // applicationID and the rest would all be reported.
    CollectUnknownKeys(document.at("localizedConfigs"), written.at("localizedConfigs"), "AppConfig.localizedConfigs",
                       unknown);
    EXPECT_EQ(unknown, std::vector<std::string>{});
    EXPECT_TRUE(log.Entries().empty());
}
