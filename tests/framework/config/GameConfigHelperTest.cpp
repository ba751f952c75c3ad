/*
 * Exercises a static helper from two sides: the entry and event handlers that callers set at run
 * time, and the built-in JSON document read from the resource folder. All of the helper's state is
 * static and so shared across tests, which is why the fixture resets it on both sides of each
 * test. Document tests write a file first and then call the readers, because a successful read is
 * cached until Reset. Log captures check what is reported on the way, and that secrets are not
 * part of it.
 */
#include "framework/config/GameConfigHelper.h"

#include "framework/config/GameConfig.h"

#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using NewLogic::Config::GameConfig;
using VeskGames::Config::DefaultGameConfig;
using VeskGames::Config::GameConfigHelper;
using VeskGames::Config::IGameConfig;

namespace {

// Every test starts with no entry, no handlers, nothing cached and its own resource folder.
class GameConfigHelperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The helper is static, so an entry, handler or cached document from an earlier test in
        // the same process would otherwise leak into this one.
        GameConfigHelper::Reset();
        engine::Resources::SetRoot(folder.Path());
    }
    void TearDown() override
    {
        // Tests hand the helper the address of a local config, which is already gone when this
        // runs, so the pointer must not stay behind for the next test.
        GameConfigHelper::Reset();
        engine::Resources::SetRoot({});
    }

    // Replaces the whole document, creating the parent folders on demand. The stream is a
    // temporary, so the file is closed by the end of the statement and a read right after it sees
    // the full text. The helper's cache is not touched: once a read has succeeded, new text is
    // only seen after Reset.
    void WriteDocument(const std::string& text) const
    {
        const std::filesystem::path file = folder / "Configs" / "GameConfig" / "GameConfig.json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    testing_support::TempFolder folder;
};

} // namespace

TEST_F(GameConfigHelperTest, InstanceIsEmptyUntilSetAndReadsAsItsRecord)
{
    EXPECT_FALSE(GameConfigHelper::IsRemoteConfigLoaded());
    EXPECT_EQ(GameConfigHelper::Instance(), nullptr);
    // With no entry set, the typed getter quietly returns null. Only an entry of the wrong type is
    // fatal, as the next test shows.
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<GameConfig>(), nullptr);

    GameConfig config;
    config.userLabel = "UserB";
    GameConfigHelper::SetGameConfig(&config);
    EXPECT_TRUE(GameConfigHelper::IsRemoteConfigLoaded());
    // Comparing addresses shows that the helper keeps the pointer and makes no copy, so the object
    // has to outlive its use.
    EXPECT_EQ(GameConfigHelper::Instance(), &config);
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<GameConfig>(), &config);
    EXPECT_EQ(GameConfigHelper::GetRemoteConfig<DefaultGameConfig>(), &config) << "a base record of the entry";
}

TEST_F(GameConfigHelperTest, AskingForAnotherRecordTypeIsAProgrammerError)
{
    DefaultGameConfig config;
    GameConfigHelper::SetGameConfig(&config);
    // A plain DefaultGameConfig cannot be read as the derived GameConfig. EXPECT_DEATH runs the
    // call in a child process, so the failed check does not end the test run, and its second
    // argument is matched against what the child writes to stderr.
    EXPECT_DEATH(static_cast<void>(GameConfigHelper::GetRemoteConfig<GameConfig>()), "config != nullptr");
}

TEST_F(GameConfigHelperTest, EventsCallTheirHandlersInOrderAndIgnoreEmptyOnes)
{
    std::vector<std::string> calls;
    GameConfig config;
    config.userLabel = "UserB";
    // An empty handler is accepted and dropped; if it were stored, raising the event would call
    // it.
    GameConfigHelper::SetonConfigLoadedEvent(nullptr);
    GameConfigHelper::SetonConfigLoadedEvent([&](IGameConfig& c) { calls.push_back("loaded 1 " + c.getUserLabel()); });
    GameConfigHelper::SetonConfigLoadedEvent([&](IGameConfig& c) {
        calls.push_back("loaded 2 " + c.getUserLabel());
        // Added while the event runs: called from the next time on.
        GameConfigHelper::SetonConfigLoadedEvent([&](IGameConfig&) { calls.push_back("loaded late"); });
    });
    GameConfigHelper::SetonRemoteConfigLoadedEvent(GameConfigHelper::ConfigHandler{});
    GameConfigHelper::SetonRemoteConfigLoadedEvent([&](IGameConfig& c) {
        EXPECT_EQ(&c, &config);
        calls.push_back("remote");
    });

    GameConfigHelper::RaiseConfigLoaded(config);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 1 UserB", "loaded 2 UserB"}));
    calls.clear();
    // The two events keep separate handler lists, so this raise adds no "loaded" line.
    GameConfigHelper::RaiseRemoteConfigLoaded(config);
    EXPECT_EQ(calls, std::vector<std::string>{"remote"});
    calls.clear();
    // Handler 2 runs again here and adds another late handler, yet only the one from the first
    // raise is called, giving three lines and not four.
    GameConfigHelper::RaiseConfigLoaded(config);
    EXPECT_EQ(calls, (std::vector<std::string>{"loaded 1 UserB", "loaded 2 UserB", "loaded late"}));
}

TEST_F(GameConfigHelperTest, ReadsTheFirstEntryAndItsFirstAdSource)
{
    WriteDocument(R"({"configs": [
        {"userLabel": "UserA", "labelRatio": 50, "extra": [1, 2],
         "adConfigs": [{"adID": "desktop", "rewardID": "desktop-reward-1,desktop-reward-2"}, {"adID": "other"}]},
        {"userLabel": "UserB", "labelRatio": 50}]})");
    testing_support::LogCapture log;

    // GetLocalConfig returns JSON text, so it is parsed back before its keys are checked. Finding
    // the extra key shows that the entry is passed on whole and not rebuilt from the fields of a
    // record.
    const std::optional<engine::Json> entry = engine::ParseJson(GameConfigHelper::GetLocalConfig());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->at("userLabel"), "UserA");
    EXPECT_EQ(entry->at("extra"), engine::Json::array({1, 2})) << "the entry as the document has it";
    EXPECT_FALSE(entry->contains("configs"));

    const std::optional<VeskGames::Config::AdConfig> ad = GameConfigHelper::GetLocalAdConfig();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->adID, "desktop");
    // The single rewardID string is split at its comma into two ids.
    EXPECT_EQ(ad->getRewardIDs(), (std::vector<std::string>{"desktop-reward-1", "desktop-reward-2"}));
    // The document sets none of these three fields, so they show the defaults.
    EXPECT_EQ(ad->percentWeight, 1);
    EXPECT_EQ(ad->reportInterval, 60);
    EXPECT_TRUE(ad->enableReenterAd);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameConfigHelperTest, ABrokenDocumentGivesNothingAndSaysWhy)
{
    struct Case {
        const char* name;
        const char* text;  // nullptr: no resource at all
        // Whether the first entry itself can be read. In the last five cases it can, but it holds
        // no usable ad source, so GetLocalConfig gives text while GetLocalAdConfig stays empty.
        bool hasEntry;
    };
    const Case cases[] = {
        {"missing", nullptr, false},
        {"empty file", "", false},
        {"not JSON", R"({"configs": [)", false},
        {"not an object", "[1, 2]", false},
        {"no configs", R"({"enableConfigLoader": true})", false},
        {"configs empty", R"({"configs": []})", false},
        {"configs an object", R"({"configs": {"userLabel": "UserA"}})", false},
        {"first entry not an object", R"({"configs": [7, {}]})", false},
        {"no adConfigs", R"({"configs": [{"userLabel": "UserA"}]})", true},
        {"adConfigs null", R"({"configs": [{"adConfigs": null}]})", true},
        {"adConfigs empty", R"({"configs": [{"adConfigs": []}]})", true},
        {"adConfigs an object", R"({"configs": [{"adConfigs": {"adID": "desktop"}}]})", true},
        {"first ad source not an object", R"({"configs": [{"adConfigs": ["desktop"]}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a document cached by one case would answer for the next. Removing the
        // folder as well makes "missing" hold wherever it stands in the table.
        GameConfigHelper::Reset();
        std::filesystem::remove_all(folder / "Configs");
        if (c.text) WriteDocument(c.text);
        testing_support::LogCapture log;

        EXPECT_EQ(GameConfigHelper::GetLocalConfig().empty(), !c.hasEntry);
        EXPECT_FALSE(GameConfigHelper::GetLocalAdConfig());
        // Fails only when both levels are empty, so either an error or a warning is enough.
        EXPECT_FALSE(log.Messages(engine::LogLevel::Error).empty() && log.Messages(engine::LogLevel::Warning).empty());
    }
}

TEST_F(GameConfigHelperTest, TheDocumentIsReadOnceButAFailedReadIsTriedAgain)
{
    testing_support::LogCapture log;
    // The failed read gives an empty string and is not cached, so the call after the file is
    // written succeeds without a Reset.
    EXPECT_EQ(GameConfigHelper::GetLocalAdConfigJson(), "");
    EXPECT_TRUE(log.HasError({"Configs/GameConfig/GameConfig", "missing"}));

    WriteDocument(R"({"configs": [{"userLabel": "First"}]})");
    EXPECT_EQ(GameConfigHelper::GetLocalAdConfigJson(), R"({"configs": [{"userLabel": "First"}]})");
    WriteDocument(R"({"configs": [{"userLabel": "Second"}]})");
    EXPECT_EQ(GameConfigHelper::GetLocalAdConfigJson(), R"({"configs": [{"userLabel": "First"}]})");
    // The entry comes from the same cached text, although the file now says Second.
    EXPECT_NE(GameConfigHelper::GetLocalConfig().find("First"), std::string::npos);
}

TEST_F(GameConfigHelperTest, SecretsOfTheBuiltInDocumentStayOutOfTheLog)
{
    // percentWeight takes a number, so its text is rejected with a warning, which may name the
    // field but must not quote the value.
    WriteDocument(R"({"configs": [{"keepSecret": "KS-secret-1", "tipKey": "TK-secret-2",
        "adConfigs": [{"appKey": "AK-secret-3", "loadTimeout": "AK-secret-3", "percentWeight": "AK-secret-3"}]}]})");
    testing_support::LogCapture log;
    ASSERT_TRUE(GameConfigHelper::GetLocalAdConfig());
    EXPECT_FALSE(GameConfigHelper::GetLocalConfig().empty());
    // The missing comma breaks the text right after a secret, where a parser message quoting its
    // surroundings would reveal it.
    WriteDocument(R"({"configs": [{"keepSecret": "KS-secret-1" "tipKey": "TK-secret-2"}]})");
    GameConfigHelper::Reset();
    EXPECT_EQ(GameConfigHelper::GetLocalConfig(), "");

    // An empty log would let the loop below pass without checking a single message.
    EXPECT_FALSE(log.Messages().empty());
    for (const std::string& message : log.Messages()) {
        for (const char* secret : {"KS-secret-1", "TK-secret-2", "AK-secret-3"}) {
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
    }
}
