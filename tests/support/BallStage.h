#pragma once
// The game scene "game" built headless on a level text of the caller's, with the test item
// table, physics, a controller and a seeded random source, stepped one physics step per frame;
// plus launcher balls and a board dump. Header-only, so benchmarks can use it too.

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace testing_support {

class BallStage {
public:
    static constexpr double StepSeconds = 0.02;  // one physics step per frame

    explicit BallStage(std::uint64_t seed = 11)
    {
        engine::Log::SetStderrEnabled(std::getenv("BALL_LOG") != nullptr);
        engine::Random::Seed(seed);
        creatorBall::CreateOver.clear();
        LevelData::Reset();
        LevelData::SetItems(MakeLevelTestItems());
        engine::Resources::SetRoot(folder.Path());
        engine::Prefs::DeleteAll();
        GameEvent::Reset();
        Ball::DelegateClear();
        Ball::hooks = {};
        Ball::pointerSource = {};
        mainscript::Score = 0;
        mainscript::StopControl = false;
        Square::waitForAnim = false;
        Square::slotsEnabled = false;  // every launcher ball is placed by the test
        mainscript::Hooks = {};
    }
    BallStage(const BallStage&) = delete;
    BallStage& operator=(const BallStage&) = delete;
    ~BallStage()
    {
        scene.reset();
        LevelData::Reset();
        engine::Resources::SetRoot({});
        engine::Prefs::DeleteAll();
        creatorBall::CreateOver.clear();
        GameEvent::Reset();
        Ball::DelegateClear();
        Ball::hooks = {};
        Ball::pointerSource = {};
        Square::waitForAnim = false;
        Square::slotsEnabled = true;
        mainscript::Hooks = {};
        engine::Log::SetStderrEnabled(true);
    }

    // Builds the scene on the level as level 1, runs its first frames and enters Playing.
    void Start(const std::string& level, engine::Renderer* renderer = nullptr)
    {
        if (!engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", level)) return;
        scene = std::make_unique<Scene>();
        engine::World& built = scene->world;
        built.Build([&built, renderer] { BuildGameScene(built, renderer); });
        if (!mainscript::Instance()) built.CreateObject("mainscript").AddComponent<mainscript>();
        Frames(3);
        GameEvent::SetGameStatus(GameState::Playing);
    }
    engine::World& World() { return scene->world; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) scene->world.Step(StepSeconds);
    }
    // The scene's builder and controller; a scene without them is a broken fixture.
    creatorBall& Builder()
    {
        creatorBall* found = creatorBall::Instance();
        if (!found) std::abort();
        return *found;
    }
    mainscript& Controller()
    {
        mainscript* found = mainscript::Instance();
        if (!found) std::abort();
        return *found;
    }
    Square* Cell(int row, int col) { return Builder().GetSquare(row, col); }
    // A launcher ball of the colour at a world point (the catapult by default).
    Ball& Launcher(engine::Vector2 at = {0, -5.5f}, ItemColor color = ItemColor::BLUE)
    {
        Ball* made = Builder().createBall(at, color, true, 0, LevelData::Items().SimpleKindOf(color));
        if (!made) std::abort();
        return *made;
    }
    // Every occupied cell as "row,col:colour/type" lines, row-major.
    std::string Dump()
    {
        std::ostringstream out;
        for (const engine::ComponentHandle<Square>& handle : Builder().squares) {
            const Square* cell = handle.Get();
            const Ball* ball = cell ? cell->Busy() : nullptr;
            if (!ball || ball->Destroyed()) continue;
            out << cell->row << ',' << cell->col << ':' << static_cast<int>(ball->itemKind().color) << '/'
                << static_cast<int>(ball->itemKind().itemType) << '\n';
        }
        return out.str();
    }

    TempFolder folder;

private:
    struct Scene {
        engine::World world;
        std::unique_ptr<engine::PhysicsWorld> physics = engine::PhysicsWorld::Attach(world);
        ~Scene() { physics.reset(); }
    };
    std::unique_ptr<Scene> scene;
};

} // namespace testing_support
