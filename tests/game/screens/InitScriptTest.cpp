/*
 * Checks the player's economy: lives, gems, boosts, the life timer and the music volume, and when
 * each reaches the disk. The first tests call a bare holder directly and then read the store back
 * from disk, so a value changed only in memory fails. The level click tests add level files and
 * recording hooks. The scene tests start a whole scene and send events through its world, which
 * shows that the holder is connected to them. Where cases share one store, what an earlier case
 * wrote stays until the loop clears it.
 */
#include "game/screens/InitScript.h"

#include "tests/support/EconomyScene.h"
#include "tests/support/EconomyStore.h"
#include "tests/support/LevelTestItems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualEconomyClock.h"
#include "tests/support/TempFolder.h"

#include "game/screens/LevelEditorBase.h"

#include "game/core/LevelData.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/files/FileUtil.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using InitScriptName::InitScript;
using InitScriptName::LevelClickOutcome;

// Members are built in the order they are declared, so the store and the clock exist before the
// holder that uses them and outlive it. SetUp wakes the holder on a new store, which makes every
// test begin as a first run with 10 lives and 20 gems.
class InitScriptTest : public testing::Test {
protected:
    void SetUp() override { holder.Awake(); }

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
        // The default of -1 tells a stored zero from a missing key.
        EXPECT_EQ(disk->GetInt(key, -1), 0);
    }
}

TEST_F(InitScriptTest, ALaterStartReadsTheStoreInsteadOfSeedingIt)
{
    // Both operations save by themselves, with no pause or quit. The second holder must therefore
    // find 20 + 7 = 27 gems and 10 - 4 = 6 lives; seeding again would give 20 and 10.
    holder.AddGems(7);
    ASSERT_TRUE(holder.SpendLife(4));
    store.Reopen();
    InitScript next{clock};
    next.Awake();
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
    // Spending more lives than owned succeeds and stops at zero, so 2 - 5 gives 0 and true. Only a
    // spend that starts from zero is refused.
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
        // Set directly, past the operations, so that a count above the cap such as 12 can be
        // tried.
        holder.Lifes = c.lives;
        bool spent = false;
        switch (c.op) {
        case Op::Add: holder.AddLife(c.amount); break;
        case Op::Spend: spent = holder.SpendLife(c.amount); break;
        // GetLife also corrects the field and saves it: with 12 lives the return value, the field
        // and the disk must all be 10.
        case Op::Get: EXPECT_EQ(holder.GetLife(), c.expected); break;
        case Op::Restore: holder.RestoreLifes(); break;
        }
        EXPECT_EQ(holder.Lifes, c.expected);
        EXPECT_EQ(spent, c.spent);
        // A refused spend has nothing to save, so the disk is not compared then; it may still hold
        // the 5 lives of the case before.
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
    // Unlike lives, gems are never spent in part: 11 cannot pay 12 and stays 11, while 20 pays
    // exactly 20. A negative amount is refused too, or spending -3 would raise 5 gems to 8.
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
        // Taking one from a count of zero is refused, so the count cannot go negative.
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
        // The exit time is cleared on disk and in the holder before each case, so a stamp left by
        // an earlier case cannot pass for a new one. Moving the clock by a minute also makes each
        // expected stamp different.
        engine::Prefs::SetString("DateOfExit", "");
        ASSERT_TRUE(engine::Prefs::Save());
        // 300.5 has an exact float value, so it can be compared for equality after the round trip
        // through the store.
        holder.RestLifeTimer = 300.5f;
        holder.DateOfExit.clear();
        clock.Advance(60);
        c.act(holder);
        const auto disk = store.OnDisk();
        EXPECT_EQ(disk->GetString("DateOfExit"), c.stampsExit ? clock.Now().ToString() : "");
        if (c.stampsExit) { EXPECT_EQ(disk->GetFloat("RestLifeTimer"), 300.5f); }
    }
}

// Adds one readable level file to the woken holder; level 2 can be read and level 5 has no file.
// Level data and the resource root are shared beyond the fixture, so TearDown resets them to keep
// these settings out of later tests.
class LevelClickTest : public InitScriptTest {
protected:
    void SetUp() override
    {
        // Runs first, because hiding the base SetUp would leave the holder asleep.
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
    // The successful click comes last because the stored open level is not cleared between cases.
    // The three before it expect 0 there, and a 2 left by an earlier success would fail them. The
    // missing file also shows that level 5 is not stored before it has been read.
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

// Has no SetUp: each test starts the scene itself, since some must fill the store first or choose
// which scene to start.
class InitScriptSceneTest : public testing::Test {
protected:
    testing_support::ManualEconomyClock clock;
    testing_support::EconomyScene scene{clock};
};

TEST_F(InitScriptSceneTest, TheScenesHolderStartsTheEconomyWithSettingsKeptAcrossScenes)
{
    scene.Start("map");
    engine::SceneObject* holderObject = scene.World().Find("Economy");
    ASSERT_NE(holderObject, nullptr);
    EXPECT_EQ(InitScript::Instance, holderObject->GetComponent<InitScript>());
    EXPECT_EQ(scene.Holder().Lifes, 10);
    EXPECT_EQ(scene.Holder().CapOfLife, 10);
    engine::SceneObject* settings = scene.World().Find("LevelEditorBase");
    ASSERT_NE(settings, nullptr);
    // Being in the persistent scene is what lets the settings object survive the LoadScene call
    // below.
    EXPECT_EQ(settings->GetScene(), scene.World().PersistentScene());
    EXPECT_EQ(LevelEditorBase::THIS, settings->GetComponent<LevelEditorBase>());

    ASSERT_TRUE(scene.World().LoadScene("game"));
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(scene.World().Find("LevelEditorBase"), settings);
    EXPECT_EQ(LevelEditorBase::THIS, settings->GetComponent<LevelEditorBase>());
    // The holder is looked up again, as the one from the map need not survive the load; Instance
    // must point to the holder of the current scene.
    EXPECT_EQ(InitScript::Instance, scene.World().Find("Economy")->GetComponent<InitScript>());
}

TEST_F(InitScriptSceneTest, TheMusicSourceTakesTheStoredVolume)
{
    struct Case {
        const char* name;
        std::function<void()> storeBefore;
        float volume;
    };
    // Without the Lauched key the start is a first run and seeds a volume of 1. With the key set
    // nothing is seeded, so a missing volume reads as 0 and the music is silent.
    const Case cases[] = {
        {"first run", [] {}, 1.0f},
        {"stored quarter volume", [] { engine::Prefs::SetInt("Lauched", 1); engine::Prefs::SetFloat("Music", 0.25f); }, 0.25f},
        {"launched before, no volume stored", [] { engine::Prefs::SetInt("Lauched", 1); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting a scene marks the store as launched, so without this only the first case could
        // be a first run.
        engine::Prefs::DeleteAll();
        c.storeBefore();
        scene.Start("map");
        EXPECT_FLOAT_EQ(scene.Music().Volume(), c.volume);
        scene.Stop();
    }
}

TEST_F(InitScriptSceneTest, PauseQuitAndDisableWriteTheEconomyThroughTheWorld)
{
    struct Case {
        const char* name;
        const char* scene;
        std::function<void(testing_support::EconomyScene&)> act;
        bool writes;
        bool stampsExit;
    };
    // Resume must write nothing, so the disk keeps the seeded 10 lives and 20 gems. Disabling the
    // holder in the level saves the economy but leaves the exit time empty, unlike on the map.
    const Case cases[] = {
        {"pause", "map", [](auto& s) { s.World().NotifyPause(true); }, true, true},
        {"resume", "map", [](auto& s) { s.World().NotifyPause(false); }, false, false},
        {"quit", "map", [](auto& s) { s.World().Quit(); }, true, true},
        {"holder disabled on the map", "map", [](auto& s) { s.Holder().SetEnabled(false); }, true, true},
        {"holder disabled in the level", "game", [](auto& s) { s.Holder().SetEnabled(false); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Start(c.scene);
        clock.Advance(60);
        InitScript& holder = scene.Holder();
        holder.Lifes = 7;         // set without the operations, so only the event can write them
        holder.Gems = 33;
        holder.AimBoost = 4;
        holder.RestLifeTimer = 300.5f;
        c.act(scene);
        const auto disk = scene.store.OnDisk();
        EXPECT_EQ(disk->GetInt("Lifes"), c.writes ? 7 : 10);
        EXPECT_EQ(disk->GetInt("Gems"), c.writes ? 33 : 20);
        EXPECT_EQ(disk->GetInt("AimBoost"), c.writes ? 4 : 0);
        EXPECT_EQ(disk->GetFloat("RestLifeTimer"), c.writes ? 300.5f : 0.0f);
        EXPECT_EQ(disk->GetString("DateOfExit"), c.stampsExit ? clock.Now().ToString() : "");
        // The scene stops before the store is cleared, so anything written while it ends is wiped
        // too. Without the clearing, the resume case would start from the 7 lives saved by the
        // pause case and not from 10.
        scene.Stop();
        engine::Prefs::DeleteAll();
        ASSERT_TRUE(engine::Prefs::Save());
    }
}

TEST_F(InitScriptSceneTest, AFocusChangeStartsTheMusicAgain)
{
    const std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open();
    if (!device) GTEST_SKIP() << "no audio device, not even the silent one";
    scene.Start("map");
    engine::AudioSource& music = scene.Music();
    // The silent clip loops, so playback cannot end by itself and IsPlaying depends only on the
    // stop and the focus event.
    music.SetClip(engine::AudioClip::FromFloat("music", std::vector<float>(44100 * 2, 0.0f)));
    music.SetLoop(true);
    // Losing and gaining focus must both start the music. It is stopped before each event, so
    // playing afterwards can only come from that event.
    for (const bool focus : {false, true}) {
        SCOPED_TRACE(focus);
        music.Stop();
        ASSERT_FALSE(music.IsPlaying());
        scene.World().NotifyFocus(focus);
        EXPECT_TRUE(music.IsPlaying());
    }
    // The device is local and is destroyed when this function returns, while the scene belongs to
    // the fixture and lives longer. Stopping here ends the scene while the device still exists.
    scene.Stop();
}

} // namespace
