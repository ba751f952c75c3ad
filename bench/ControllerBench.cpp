// The in-level controller's costs: rebuilding the board's colours (run whenever a ball reaches
// the catapult and after every floating-group sweep) on a dense board, and a whole frame of the
// game scene with the controller in it.

#include "game/core/GameEvent.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/mainscript.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// 30 full rows of the six colours with a pet and a stone now and then.
std::string DenseLevel()
{
    std::string text = "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 6\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n";
    for (int r = 0; r < 30; ++r) {
        for (int c = 0; c < 11; ++c) {
            const int cell = r * 11 + c;
            const int item = cell % 17 == 0 ? 9 : cell % 13 == 0 ? 8 : 1 + (cell * 7 + r) % 6;
            text += std::to_string(item) + (c < 10 ? " " : "\n");
        }
    }
    return text;
}

// A game scene on the dense board with the controller started.
struct DenseScene {
    DenseScene()
    {
        engine::Log::SetStderrEnabled(false);
        LevelData::Reset();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        engine::Resources::SetRoot(folder.Path());
        if (!engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", DenseLevel())) std::abort();
        world.Build([this] { BuildGameScene(world); });
        world.Step(1.0 / 60.0);
    }
    ~DenseScene()
    {
        LevelData::Reset();
        engine::Resources::SetRoot({});
        engine::Prefs::DeleteAll();
        GameEvent::Reset();
    }

    testing_support::TempFolder folder;
    engine::World world;
    std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Attach(world);
};

void BM_GetColorsInGameDenseBoard(benchmark::State& state)
{
    DenseScene scene;
    mainscript& controller = *mainscript::Instance();
    for (auto _ : state) {
        controller.GetColorsInGame();
        benchmark::DoNotOptimize(mainscript::colorsDict.size());
    }
}
BENCHMARK(BM_GetColorsInGameDenseBoard)->Unit(benchmark::kMicrosecond);

// One whole frame of the scene with the controller's checks in it, the board at rest.
void BM_GameSceneFrameDenseBoard(benchmark::State& state)
{
    DenseScene scene;
    for (int i = 0; i < 180; ++i) scene.world.Step(1.0 / 60.0);  // past the first scroll
    GameEvent::SetGameStatus(GameState::Playing);
    for (auto _ : state) scene.world.Step(1.0 / 60.0);
}
BENCHMARK(BM_GameSceneFrameDenseBoard)->Unit(benchmark::kMicrosecond);

} // namespace
