/*
 * Checks that entering Map clears the stored "Won" mark and that PlayMenu opens the level panel,
 * but only while the map component lives. The component's first frame enters Map by itself, and
 * after its object is destroyed the same states have no effect.
 */
#include "game/core/RegisterListInMap.h"

#include "game/core/GameEvent.h"
#include "game/core/RegisterListInGame.h"

#include "tests/support/EconomyStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

namespace {

class RegisterListInMapTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        GameEvent::Reset();
        RegisterListInGame::Views = {};
        // Only the panel view is needed here; the counter tells how often it was opened.
        RegisterListInGame::Views.openLevelPanel = [this] { ++panels; };
    }
    void TearDown() override
    {
        GameEvent::Reset();
        RegisterListInGame::Views = {};
        engine::Log::SetStderrEnabled(true);
    }

    testing_support::EconomyStore store;
    engine::World world;
    int panels = 0;
};

} // namespace

TEST_F(RegisterListInMapTest, TheMapClearsTheWinMarkAndPlayMenuOpensTheLevelPanelUntilTheSceneEnds)
{
    engine::Prefs::SetInt("Won", 1);
    GameEvent::SetGameStatus(GameState::WinMenu);
    auto& map = world.CreateObject("RegisterListInMap").AddComponent<RegisterListInMap>();
    world.Step(0.02);  // the map's start enters Map
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("Won", -1), 0);

    GameEvent::SetGameStatus(GameState::PlayMenu);
    EXPECT_EQ(panels, 1);

    world.Destroy(&map.Object());
    world.Step(0.02);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Map);  // the register was dropped
    // The mark is set again so that its staying at 1 proves that entering Map no longer clears it.
    engine::Prefs::SetInt("Won", 1);
    GameEvent::SetGameStatus(GameState::Map);
    GameEvent::SetGameStatus(GameState::PlayMenu);
    EXPECT_EQ(panels, 1);
    EXPECT_EQ(engine::Prefs::GetInt("Won"), 1);
}
