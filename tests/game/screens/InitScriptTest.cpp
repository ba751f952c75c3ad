#include "game/screens/InitScript.h"

#include "tests/support/EconomyStore.h"
#include "tests/support/LevelTestItems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualEconomyClock.h"
#include "tests/support/TempFolder.h"

#include "game/screens/LevelEditorBase.h"

#include "game/core/LevelData.h"

#include "engine/files/FileUtil.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using InitScriptName::InitScript;
using InitScriptName::LevelClickOutcome;

class InitScriptTest : public testing::Test {
protected:
    void SetUp() override { holder.Start(); }

    testing_support::EconomyStore store;
    testing_support::ManualEconomyClock clock;
    InitScript holder{clock};
};

TEST_F(InitScriptTest, TheFirstRunSeedsTheStore)
{
    EXPECT_EQ(InitScript::Instance, &holder);
    EXPECT_EQ(holder.CapOfLife, 10);
    EXPECT_EQ(holder.Lifes, 10);
    EXPECT_EQ(holder.Gems, LevelEditorBase::THIS->FirstGems);
    EXPECT_EQ(holder.RestLifePeriodSeconds(), 960.0f);
    const auto disk = store.OnDisk();
    EXPECT_EQ(disk->GetInt("Lifes"), 10);
    EXPECT_EQ(disk->GetInt("Gems"), 20);
    EXPECT_EQ(disk->GetInt("Lauched"), 1);
    EXPECT_EQ(disk->GetFloat("Music"), 1.0f);
    EXPECT_EQ(disk->GetInt("Sound"), 1);
    EXPECT_EQ(disk->GetString("CheckTime"), "0");
    for (const char* key : {"AimBoost", "ExtraSwitchBallsBoost", "ColorBallBoost"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(disk->HasKey(key));
        EXPECT_EQ(disk->GetInt(key, -1), 0);
    }
}

TEST_F(InitScriptTest, ALaterStartReadsTheStoreInsteadOfSeedingIt)
{
    holder.AddGems(7);
    ASSERT_TRUE(holder.SpendLife(4));
    store.Reopen();
    InitScript next{clock};
    next.Start();
    EXPECT_EQ(next.Gems, 27);
    EXPECT_EQ(next.Lifes, 6);
}

TEST_F(InitScriptTest, LifeOperationsStayBetweenZeroAndTheCap)
{
    enum class Op { Add, Spend, Get, Restore };
    struct Case {
        const char* name;
        int lives;
        Op op;
        int amount;
        int expected;
        bool spent;
    };
    const Case cases[] = {
        {"add 3 to 9 stops at the cap", 9, Op::Add, 3, 10, false},
        {"add 1 to 4", 4, Op::Add, 1, 5, false},
        {"spend with none does nothing", 0, Op::Spend, 1, 0, false},
        {"spend 1 of 3", 3, Op::Spend, 1, 2, true},
        {"spend more than owned stops at zero", 2, Op::Spend, 5, 0, true},
        {"get cuts lives above the cap", 12, Op::Get, 0, 10, false},
        {"restore fills to the cap", 3, Op::Restore, 0, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holder.Lifes = c.lives;
        bool spent = false;
        switch (c.op) {
        case Op::Add: holder.AddLife(c.amount); break;
        case Op::Spend: spent = holder.SpendLife(c.amount); break;
        case Op::Get: EXPECT_EQ(holder.GetLife(), c.expected); break;
        case Op::Restore: holder.RestoreLifes(); break;
        }
        EXPECT_EQ(holder.Lifes, c.expected);
        EXPECT_EQ(spent, c.spent);
        if (c.op != Op::Spend || c.spent) { EXPECT_EQ(store.OnDisk()->GetInt("Lifes", -1), c.expected); }
    }
}

TEST_F(InitScriptTest, SpendingGemsChecksTheBalance)
{
    struct Case {
        int balance;
        int amount;
        bool spent;
        int after;
    };
    const Case cases[] = {{20, 12, true, 8}, {20, 20, true, 0}, {11, 12, false, 11}, {0, 1, false, 0}, {5, -3, false, 5}};
    testing_support::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.amount);
        holder.Gems = c.balance;
        EXPECT_EQ(holder.SpendGems(c.amount), c.spent);
        EXPECT_EQ(holder.Gems, c.after);
        if (c.spent) { EXPECT_EQ(store.OnDisk()->GetInt("Gems", -1), c.after); }
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot spend 12 gems with a balance of 11"));
}

TEST_F(InitScriptTest, BoostCountsAreSavedAtEveryChange)
{
    EXPECT_TRUE(holder.ChangeItemCount(BoostType::AimBoost, 3));
    EXPECT_TRUE(holder.ChangeItemCount(BoostType::ColorBallBoost, 2));
    EXPECT_TRUE(holder.ChangeItemCount(BoostType::ColorBallBoost, -1));
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(holder.ChangeItemCount(BoostType::ExtraSwitchBallsBoost, -1));
    }
    EXPECT_EQ(holder.BoostTypeSwitch(BoostType::AimBoost), 3);
    EXPECT_EQ(holder.BoostTypeSwitch(BoostType::ColorBallBoost), 1);
    EXPECT_EQ(holder.BoostTypeSwitch(BoostType::ExtraSwitchBallsBoost), 0);
    const auto disk = store.OnDisk();  // no pause happened: this is what a crash leaves
    EXPECT_EQ(disk->GetInt("AimBoost"), 3);
    EXPECT_EQ(disk->GetInt("ColorBallBoost"), 1);
    EXPECT_EQ(disk->GetInt("ExtraSwitchBallsBoost"), 0);
}

TEST_F(InitScriptTest, AnUnknownBoostLogsAndCountsAsNone)
{
    testing_support::LogCapture log;
    const auto unknown = static_cast<BoostType>(7);
    EXPECT_EQ(holder.BoostTypeSwitch(unknown), 0);
    EXPECT_FALSE(holder.ChangeItemCount(unknown, 4));
    EXPECT_TRUE(log.HasError({"错误"}));
}

TEST_F(InitScriptTest, PauseAndDisableWriteTheTimerStateAndTheExitTime)
{
    struct Case {
        const char* name;
        void (*act)(InitScript&);
        bool stampsExit;
    };
    const Case cases[] = {
        {"pause", [](InitScript& h) { h.OnApplicationPause(true); }, true},
        {"resume", [](InitScript& h) { h.OnApplicationPause(false); }, false},
        {"quit", [](InitScript& h) { h.OnApplicationQuit(); }, true},
        {"disabled on the map", [](InitScript& h) { h.OnDisable("map"); }, true},
        {"disabled in the level", [](InitScript& h) { h.OnDisable("game"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetString("DateOfExit", "");
        ASSERT_TRUE(engine::Prefs::Save());
        holder.RestLifeTimer = 300.5f;
        holder.DateOfExit.clear();
        clock.Advance(60);
        c.act(holder);
        const auto disk = store.OnDisk();
        EXPECT_EQ(disk->GetString("DateOfExit"), c.stampsExit ? clock.Now().ToString() : "");
        if (c.stampsExit) { EXPECT_EQ(disk->GetFloat("RestLifeTimer"), 300.5f); }
    }
}

class LevelClickTest : public InitScriptTest {
protected:
    void SetUp() override
    {
        InitScriptTest::SetUp();
        LevelData::Reset();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        engine::Resources::SetRoot(levels.Path());
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(levels / "Levels" / "2.txt",
                                                      "MODE 2\n"));
        holder.SetMapHooks({.openLevelPanel = [this](int level) { opened.push_back(level); },
                            .showNotice = [this](std::string_view text) { notices.emplace_back(text); }});
    }
    void TearDown() override
    {
        LevelData::Reset();
        engine::Resources::SetRoot({});
    }

    testing_support::TempFolder levels;
    std::vector<int> opened;
    std::vector<std::string> notices;
};

TEST_F(LevelClickTest, OnlyAReadableLevelIsOpened)
{
    testing_support::LogCapture log;
    struct Case {
        const char* name;
        int level;
        bool overUi;
        bool dialog;
        LevelClickOutcome outcome;
        int openLevel;
    };
    const Case cases[] = {
        {"pointer over the interface", 2, true, false, LevelClickOutcome::Ignored, 0},
        {"a dialog is showing", 2, false, true, LevelClickOutcome::Ignored, 0},
        {"no file for the level", 5, false, false, LevelClickOutcome::NotLoaded, 0},
        {"a readable level", 2, false, false, LevelClickOutcome::Opened, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        notices.clear();
        EXPECT_EQ(holder.OnLevelClicked(c.level, c.overUi, c.dialog), c.outcome);
        EXPECT_EQ(store.OnDisk()->GetInt(LevelData::OpenLevelKey), c.openLevel);
        EXPECT_EQ(opened.size(), c.outcome == LevelClickOutcome::Opened ? 1u : 0u);
        EXPECT_EQ(notices.size(), c.outcome == LevelClickOutcome::NotLoaded ? 1u : 0u);
    }
}

} // namespace
