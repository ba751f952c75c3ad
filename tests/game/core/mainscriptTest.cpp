/*
 * Checks how the controller starts a level, decides between win and loss, blocks play while balls
 * are being destroyed, swaps and colours launcher balls and reports to its hooks. One fixture
 * builds the game scene on a level file in a temporary folder; the other puts a lone controller on
 * an object and records its hook calls. Scene tests mostly run the start and the first grid
 * scroll, set the status and the moves by hand, then step frames. Much of the state is static, so
 * it is reset before and after a test, and between cases that build their own scene.
 */
#include "game/core/mainscript.h"

#include "game/core/Ball.h"
#include "game/core/ColorManager.h"
#include "game/core/GameEvent.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"

#include "game/screens/InitScript.h"
#include "game/screens/LevelEditorBase.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "framework/config/GameConfig.h"
#include "framework/config/GameConfigHelper.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/files/FileUtil.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two pets (the goal) at the ends of the top row between red balls, then a row of green.
const std::string PetLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "9 3 3 3 3 3 3 3 3 3 9\n"
    "2 2 2 2 2 2 2 2 2 2 2\n";

// Puts the given rows under the same header as the pet level. A row holds eleven numbers, one per
// column, and ends in a newline. The star thresholds 100/200/300 are the ones the star test counts
// with.
std::string LevelWithRows(const std::string& rows)
{
    return "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n" + rows;
}

// What the controller asked of the layers above it, in order.
struct HookJournal {
    // Banner calls by name and clips as list name plus index, such as swish0. Combo clips are kept
    // apart as plain numbers.
    std::vector<std::string> calls;
    std::vector<int> comboClips;
    std::vector<int> starAnimations;
    // A fill or a volume is not negative, so -1 means the hook was not called yet.
    float progress = -1;
    float soundVolume = -1;

    // The hooks are static and these functions keep a pointer to this journal, so it has to stay
    // alive for as long as the controller may call them. Hooks not set here keep what they had.
    void Install()
    {
        ControllerHooks& hooks = mainscript::Hooks;
        hooks.hideBanner = [this] { calls.push_back("hideBanner"); };
        hooks.showBanner = [this] { calls.push_back("showBanner"); };
        hooks.setProgressBar = [this](float fill) { progress = fill; };
        hooks.invokeStarAnimation = [this](int star) { starAnimations.push_back(star); };
        hooks.setSoundVolume = [this](float volume) { soundVolume = volume; };
        hooks.playClip = [this](std::string_view list, int index) {
            if (list == "combo") comboClips.push_back(index);
            else calls.push_back(std::string(list) + std::to_string(index));
        };
    }
};

// Brings back the state that outlives a scene. It also drops the level items, so a caller that
// goes on to build a level has to set them again, and it empties the hooks, which may point at a
// test's local variables.
void ResetStatics()
{
    creatorBall::CreateOver.clear();
    LevelData::Reset();
    engine::Prefs::DeleteAll();
    GameEvent::Reset();
    mainscript::Hooks = {};
    mainscript::Score = 0;
    mainscript::StopControl = false;
    mainscript::colorsDict.clear();
    Ball::DelegateClear();
    Ball::hooks = {};
    Square::waitForAnim = false;
    Square::slotsEnabled = false;  // these tests load the launcher slots by hand
    VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    LevelEditorBase::Destroy();
}

// The scene "game" built in code, on a level file written to a fresh resource folder.
class mainscriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The log is quiet unless the environment variable CONTROLLER_LOG is set, to any value.
        engine::Log::SetStderrEnabled(std::getenv("CONTROLLER_LOG") != nullptr);
        engine::Random::Seed(11);
        ResetStatics();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        engine::Resources::SetRoot(folder.Path());
    }
    // Runs before the fixture's members are destroyed, so the world still exists while the static
    // state and the resource root are cleared.
    void TearDown() override
    {
        ResetStatics();
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }

    // Builds the scene and runs its first frame: the controller's creation and start.
    mainscript& Start(const std::string& level = PetLevel)
    {
        // The file has to exist before the scene is built, since the controller loads its level
        // while starting. With the preferences cleared that is level 1.
        EXPECT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", level));
        physics = engine::PhysicsWorld::Attach(world);
        world.Build([this] { BuildGameScene(world); });
        Frame();
        mainscript* controller = mainscript::Instance();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // Starts the level and lets the first grid scroll end; the player may then shoot.
    mainscript& StartPlaying(const std::string& level = PetLevel)
    {
        mainscript& controller = Start(level);
        // 2.5 s are 150 frames of 1/60 s, enough for the first scroll to end and lift the block.
        RunSeconds(2.5);
        EXPECT_FALSE(controller.block);
        // The scroll leaves the status at PrePlayBanner. No banner runs here to move it on, so
        // play is switched on by hand.
        GameEvent::SetGameStatus(GameState::Playing);
        return controller;
    }
    void Frame(double seconds = 1.0 / 60.0) { world.Step(seconds); }
    void RunSeconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    Ball& GridBall(int row, int col) const
    {
        // The cell has to be occupied, since the result is a reference to its ball.
        Ball* ball = creatorBall::Instance()->GetSquare(row, col)->Busy();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }
    static Square& Slot(const char* name)
    {
        // Looks in the current world rather than the fixture's, so it also serves tests that build
        // a world of their own.
        engine::SceneObject* object = engine::World::Current().Find(name);
        Square* slot = object ? object->GetComponent<Square>() : nullptr;
        if (!slot) std::abort();  // the scene always has its three launcher slots
        return *slot;
    }
    // A launcher ball of the colour in the named slot, drawn in the colour's picture.
    static Ball& LoadSlot(mainscript& controller, const char* name, ItemColor colour)
    {
        Square& slot = Slot(name);
        Ball* ball = controller.CreateFirstBall(slot.Object().Position());
        if (!ball) std::abort();  // the scene always has its builder and ball template
        // CreateFirstBall takes its colour from the board, so the wanted one has to be set
        // afterwards.
        if (auto* colours = ball->Object().GetComponent<ColorManager>()) colours->SetColor(colour);
        slot.SetBusy(ball);
        return *ball;
    }

    testing_support::TempFolder folder;
    engine::World world;
    // Declared last, so it is destroyed before the world it is attached to.
    std::unique_ptr<engine::PhysicsWorld> physics;
};

// A controller alone on an object, for the operations that need no playfield.
class mainscriptAloneTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        ResetStatics();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        controller = &world.CreateObject("controller").AddComponent<mainscript>();
        journal.Install();
    }
    void TearDown() override
    {
        // Empties the static hooks while the journal they point into still exists.
        ResetStatics();
        engine::Log::SetStderrEnabled(true);
    }

    engine::World world;
    mainscript* controller = nullptr;
    HookJournal journal;
};

} // namespace

TEST_F(mainscriptTest, TheLevelStartsWithFreshCountersAndWaitsForItsBanner)
{
    struct Case {
        int sound;
        float decibels;
    };
    for (const Case c : {Case{0, -80.0f}, Case{1, 1.0f}}) {
        SCOPED_TRACE(c.sound);
        ResetStatics();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        std::unique_ptr<engine::AudioDevice> device = engine::AudioDevice::Open();
        ASSERT_NE(device, nullptr);
        device->Mixer().ExposeGroupVolume("soundVolume", "Sound");  // as the sound bank does
        // These settings and the two statics below are left over on purpose: the start has to
        // raise PlayLevelCount from 4 to 5, clear Won, the score of 75 and the swap flag, and
        // follow the two sound settings.
        engine::Prefs::SetInt("PlayLevelCount", 4);
        engine::Prefs::SetInt("Won", 1);
        engine::Prefs::SetInt("Sound", c.sound);
        engine::Prefs::SetInt("noSound", 1);
        mainscript::Score = 75;
        Square::waitForAnim = true;  // the last level was left in the middle of a swap
        HookJournal journal;
        journal.Install();
        bool escapeAsked = false;
        mainscript::Hooks.pressEscape = [&] { escapeAsked = true; };
        testing_support::LogCapture log;

        // Declared after the device, the journal and the log, so the scene is torn down first,
        // while the things it uses still exist.
        engine::World level;
        auto levelPhysics = engine::PhysicsWorld::Attach(level);
        EXPECT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", PetLevel));
        level.Build([&] { BuildGameScene(level); });
        level.Step(1.0 / 60.0);

        const mainscript* controller = mainscript::Instance();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(&controller->Object(), level.Find("Creator"));
        EXPECT_EQ(controller->creatorBall.Get(), creatorBall::Instance());
        EXPECT_EQ(controller->boxCatapults.Get(), level.Find("boxCatapult")->GetComponent<Square>());
        EXPECT_EQ(controller->boxSeconds.Get(), level.Find("boxSecond")->GetComponent<Square>());
        EXPECT_EQ(controller->currentLevel, 1);
        EXPECT_NE(InitScriptName::InitScript::Instance, nullptr);  // the scene had no economy holder
        EXPECT_EQ(engine::Prefs::GetInt("PlayLevelCount"), 5);
        // The default of -1 tells a stored 0 apart from a key that is missing.
        EXPECT_EQ(engine::Prefs::GetInt("Won", -1), 0);
        EXPECT_EQ(mainscript::Score, 0);
        EXPECT_TRUE(controller->noSound);
        EXPECT_EQ(controller->Object().GetComponent<engine::AudioSource>()->Volume(), 0.0f);
        EXPECT_TRUE(escapeAsked);
        EXPECT_FALSE(Square::waitForAnim);
        EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitForPopup);
        EXPECT_EQ(journal.calls, (std::vector<std::string>{"hideBanner", "showBanner"}));
        // The hook gets the setting itself, 0 or 1, while the mixer gets decibels: -80 for sound
        // off and 1 for sound on.
        EXPECT_EQ(journal.soundVolume, static_cast<float>(c.sound));
        EXPECT_EQ(device->Mixer().GetFloat("soundVolume"), c.decibels);
        EXPECT_TRUE(log.Has(engine::LogLevel::Info, {"进入游戏关卡"}));

        // The first grid scroll of the level ends the wait for the ready-go banner.
        for (int i = 0; i < 150; ++i) level.Step(1.0 / 60.0);
        EXPECT_EQ(GameEvent::GameStatus(), GameState::PrePlayBanner);
        EXPECT_FALSE(controller->block);
    }
}

TEST_F(mainscriptTest, TheWinTestRunsBeforeTheLossTest)
{
    struct Case {
        const char* name;
        GameState state;
        float moves;
        bool goalComplete;
        bool ballInFlight;
        GameState expected;
    };
    // A win is taken in Playing and in BlockedGame, with no moves left and even with a ball in
    // flight. A loss needs Playing, no moves and no ball in flight. In WaitForPopup a complete
    // goal changes nothing.
    const Case cases[] = {
        {"last move clears the goal", GameState::Playing, 0, true, false, GameState::WinProccess},
        {"goal cleared while the grid moves", GameState::BlockedGame, 3, true, true, GameState::WinProccess},
        {"no move left", GameState::Playing, 0, false, false, GameState::OutOfMoves},
        {"no move left, ball in flight", GameState::Playing, 0, false, true, GameState::Playing},
        {"moves left", GameState::Playing, 1, false, false, GameState::Playing},
        {"goal cleared before play", GameState::WaitForPopup, 0, true, false, GameState::WaitForPopup},
        {"no move left during a shot", GameState::BlockedGame, 0, false, false, GameState::BlockedGame},
    };
    mainscript& controller = StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A total of 0 targets makes the goal complete; 2 matches the level's two pets, which are
        // both still on the board.
        LevelData::SetTotalTargetCount(c.goalComplete ? 0 : 2);
        ASSERT_EQ(LevelData::CheckTargetComplete(), c.goalComplete);
        LevelData::SetLimitAmount(c.moves);
        engine::SceneObject& shot = world.CreateObject("shot");
        // A plain object is enough for a ball in flight: what counts here is whether newBall is
        // set.
        controller.newBall = c.ballInFlight ? &shot : nullptr;
        GameEvent::SetGameStatus(c.state);
        Frame();
        EXPECT_EQ(GameEvent::GameStatus(), c.expected);
        world.Destroy(&shot);
        Frame();
    }
}

TEST_F(mainscriptTest, WithNoMoveLeftTheLevelIsLostOnlyOnceTheShotLandedAndTheBlockerEnded)
{
    mainscript& controller = StartPlaying();
    LevelData::SetLimitAmount(0);
    engine::SceneObject& shot = world.CreateObject("shot");
    controller.newBall = &shot;
    // No move is left, yet the shot can still clear the goal, so the loss has to wait.
    Frame();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);

    // The shot lands and sets off a burst: one ball is gone, one is still being destroyed.
    Ball& going = GridBall(0, 3);
    Ball& slow = GridBall(0, 4);
    controller.destroyingBalls = {&going, &slow};
    going.SetDestroyed(true);
    // The event raises the block. One ball is already marked as destroyed, so from here the second
    // one alone holds it.
    Ball::OnDestroy.BroadCastEvent(ItemColor::RED);
    // With the shot gone, the blocker is the only thing left that keeps the loss back.
    world.Destroy(&shot);
    EXPECT_TRUE(controller.block);
    Frame();
    Frame();
    EXPECT_TRUE(controller.block);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);

    slow.SetDestroyed(true);
    // This frame lifts the block and empties the list; the loss gets one more frame to be
    // declared.
    Frame();
    EXPECT_FALSE(controller.block);
    EXPECT_TRUE(controller.destroyingBalls.empty());
    Frame();
    EXPECT_EQ(GameEvent::GameStatus(), GameState::OutOfMoves);
}

TEST_F(mainscriptTest, TheBlockerLetsGoOfABallThatIsGone)
{
    mainscript& controller = StartPlaying();
    Ball& ball = GridBall(1, 5);
    controller.destroyingBalls = {&ball};
    controller.BlockGame(ItemColor::GREEN);
    Frame();
    EXPECT_TRUE(controller.block);

    world.Destroy(&ball.Object());  // removed without ever being marked destroyed
    // Two frames cover the removal of the object and the check that then finds the ball missing.
    Frame();
    Frame();
    EXPECT_FALSE(controller.block);
    EXPECT_FALSE(controller.blockCheckStarted);
}

TEST_F(mainscriptTest, ABallThatNeverGoesHoldsTheBlockerForFiveSecondsOnly)
{
    mainscript& controller = StartPlaying();
    testing_support::LogCapture log;
    Ball& stuck = GridBall(1, 2);
    controller.destroyingBalls = {&stuck};
    controller.BlockGame(ItemColor::GREEN);

    // 19 x 0.25 s is 4.75 s, just under the limit of five; the three steps after it reach 5.5 s.
    for (int i = 0; i < 19; ++i) Frame(0.25);
    EXPECT_TRUE(controller.block);
    for (int i = 0; i < 3; ++i) Frame(0.25);
    EXPECT_FALSE(controller.block);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {stuck.ObjectName(), "still not destroyed after 5"}));
    EXPECT_FALSE(stuck.IsDestroyed());  // dropped from the wait, not removed from the board
}

TEST_F(mainscriptTest, ABlockRaisedWithNothingToWaitForEndsWithTheFrame)
{
    mainscript& controller = StartPlaying();
    // destroyingBalls is empty here, so nothing holds the block beyond the next frame.
    Ball::OnDestroy.BroadCastEvent(ItemColor::BLUE);
    Frame();
    EXPECT_FALSE(controller.block);
}

TEST_F(mainscriptTest, TheDestroyedControllerNoLongerListensToTheBalls)
{
    mainscript& controller = StartPlaying();
    Ball::OnDestroy.BroadCastEvent(ItemColor::BLUE);
    EXPECT_TRUE(controller.block);
    EXPECT_NE(Ball::OnDestroy.HandlerCount(), 0u);

    world.Destroy(&controller);  // the controller alone: the playfield stays
    Frame();
    EXPECT_EQ(mainscript::Instance(), nullptr);
    EXPECT_NE(creatorBall::Instance(), nullptr);
    // The event is static and outlives the controller; a handler left in it would call into freed
    // memory on the next broadcast.
    EXPECT_EQ(Ball::OnDestroy.HandlerCount(), 0u);
    Ball::OnDestroy.BroadCastEvent(ItemColor::BLUE);  // reaches no freed controller
}

TEST_F(mainscriptTest, ASecondControllerRemovesOnlyItsOwnObject)
{
    mainscript& first = StartPlaying();
    testing_support::LogCapture log;
    engine::SceneObject& other = world.CreateObject("other");
    // The duplicate has to notice the existing instance, remove its own object and leave the first
    // controller's subscription to the ball event in place.
    other.AddComponent<mainscript>();
    Frame();
    Frame();

    EXPECT_EQ(world.Find("other"), nullptr);
    EXPECT_EQ(mainscript::Instance(), &first);
    EXPECT_NE(world.Find("Creator"), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"second controller", "other"}));
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);  // the duplicate started no level
    Ball::OnDestroy.BroadCastEvent(ItemColor::RED);
    EXPECT_TRUE(first.block);
}

TEST_F(mainscriptTest, TheSwapNeedsTwoMovesAndAPlainBall)
{
    struct Case {
        const char* name;
        float moves;
        bool colorBoost;
        Powerups powerUp;
        bool swapping;
        bool swaps;
    };
    // One condition is enough to refuse: fewer than two moves, an armed colour boost, a loaded
    // power-up or a swap in progress. The last three cases have five moves, so the move count
    // cannot be what refuses them.
    const Case cases[] = {
        {"two moves", 2, false, Powerups::NONE, false, true},
        {"one move", 1, false, Powerups::NONE, false, false},
        {"colour boost armed", 5, true, Powerups::NONE, false, false},
        {"power-up loaded", 5, false, Powerups::FIRE, false, false},
        {"a swap already moving", 5, false, Powerups::NONE, true, false},
    };
    mainscript& controller = StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ball& loaded = LoadSlot(controller, "boxCatapult", ItemColor::RED);
        Ball& next = LoadSlot(controller, "boxSecond", ItemColor::GREEN);
        loaded.colorBoost = c.colorBoost;
        loaded.powerUp = c.powerUp;
        engine::SpriteRenderer* loadedPicture = loaded.Object().GetComponent<engine::SpriteRenderer>();
        engine::SpriteRenderer* nextPicture = next.Object().GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(loadedPicture && nextPicture);
        loadedPicture->sortingOrder = 7;
        nextPicture->sortingOrder = 3;
        Square::waitForAnim = c.swapping;
        LevelData::SetLimitAmount(c.moves);
        HookJournal journal;
        journal.Install();
        const engine::Vector2 catapultAt = Slot("boxCatapult").Object().Position();
        const engine::Vector2 secondAt = Slot("boxSecond").Object().Position();

        controller.ChangeBoost();

        Ball& expectedLoaded = c.swaps ? next : loaded;
        Ball& expectedNext = c.swaps ? loaded : next;
        // The slots and lauchingBall change over at once, before the balls have moved; a refused
        // swap leaves the balls as they were loaded.
        EXPECT_EQ(Slot("boxCatapult").Busy(), &expectedLoaded);
        EXPECT_EQ(Slot("boxSecond").Busy(), &expectedNext);
        EXPECT_EQ(controller.lauchingBall.Get(), &expectedLoaded);
        EXPECT_EQ(journal.calls, c.swaps ? std::vector<std::string>{"swish0"} : std::vector<std::string>{});
        if (c.swaps) {
            EXPECT_TRUE(Square::waitForAnim);
            // The ball on its way to the second slot loses newBall at once; the other one has it
            // when the move is over.
            EXPECT_FALSE(loaded.newBall);
            EXPECT_EQ(loadedPicture->sortingOrder, 3);
            EXPECT_EQ(nextPicture->sortingOrder, 7);
            RunSeconds(0.4);
            EXPECT_FALSE(Square::waitForAnim);
            EXPECT_TRUE(next.newBall);
            EXPECT_NEAR(next.Object().Position().x, catapultAt.x, 1e-4);
            EXPECT_NEAR(next.Object().Position().y, catapultAt.y, 1e-4);
            EXPECT_NEAR(loaded.Object().Position().x, secondAt.x, 1e-4);
            EXPECT_NEAR(loaded.Object().Position().y, secondAt.y, 1e-4);
        } else {
            // A refusal does not touch the flag, so it is still true in the case where a swap was
            // already moving.
            EXPECT_EQ(Square::waitForAnim, c.swapping);
            EXPECT_NEAR(loaded.Object().Position().x, catapultAt.x, 1e-4);
        }
        world.Destroy(&loaded.Object());
        world.Destroy(&next.Object());
        Square::waitForAnim = false;
        Frame();
    }
}

TEST_F(mainscriptTest, ASwapWhoseBallIsRemovedOnTheWayFreesTheLauncher)
{
    mainscript& controller = StartPlaying();
    LoadSlot(controller, "boxCatapult", ItemColor::RED);
    Ball& next = LoadSlot(controller, "boxSecond", ItemColor::GREEN);
    LevelData::SetLimitAmount(5);
    controller.ChangeBoost();
    ASSERT_TRUE(Square::waitForAnim);
    Frame();
    world.Destroy(&next.Object());
    RunSeconds(0.5);
    // If the flag stayed up, later swaps would be refused, as in the last case of the swap table.
    EXPECT_FALSE(Square::waitForAnim);
}

TEST_F(mainscriptTest, TheBoardColoursAreThePlainAndPetBallsInTheOrderFound)
{
    // Stone, red, blue pet, fire power-up, green, red again; a blue ball that is going; a violet
    // launcher ball.
    mainscript& controller = StartPlaying(LevelWithRows("8 3 9 11 2 3 1 0 0 0 0\n"));
    // Leaves the pet as the only source of blue, which shows that pets give their colour.
    GridBall(0, 6).SetDestroyed(true);
    LoadSlot(controller, "boxCatapult", ItemColor::VIOLET);

    controller.GetColorsInGame();

    // Keys follow the order of the row: red from column 1, blue from the pet in column 2, green
    // from column 4. The second red adds no entry, and the stone, the fire ball and the violet
    // launcher ball add none either.
    const std::map<int, ItemColor> expected{{0, ItemColor::RED}, {1, ItemColor::BLUE}, {2, ItemColor::GREEN}};
    EXPECT_EQ(mainscript::colorsDict, expected);
}

TEST_F(mainscriptTest, TheLauncherBallKeepsAColourThatIsOnTheBoard)
{
    struct Case {
        const char* name;
        const char* row;
        ItemColor loaded;
        ItemColor expected;
    };
    // The loaded blue ball changes only when the board has colours and blue is not one of them.
    // With no colour on the board there is nothing to change to, and it stays blue.
    const Case cases[] = {
        {"only red left", "3 3 3 0 0 0 0 0 0 0 0\n", ItemColor::BLUE, ItemColor::RED},
        {"its colour is there", "3 1 3 0 0 0 0 0 0 0 0\n", ItemColor::BLUE, ItemColor::BLUE},
        {"only stone and power-ups left", "8 11 8 0 0 0 0 0 0 0 0\n", ItemColor::BLUE, ItemColor::BLUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The inner block ends this world before the static state is reset for the next case.
            engine::World level;
            auto levelPhysics = engine::PhysicsWorld::Attach(level);
            EXPECT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", LevelWithRows(c.row)));
            level.Build([&] { BuildGameScene(level); });
            level.Step(1.0 / 60.0);
            mainscript& controller = *mainscript::Instance();
            Ball& ball = LoadSlot(controller, "boxCatapult", c.loaded);

            controller.SetColorsForNewBall();

            EXPECT_EQ(ball.itemKind().color, c.expected);
            EXPECT_EQ(ball.itemKind().itemType, ItemTypes::Simple);
        }
        ResetStatics();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
    }
}

TEST_F(mainscriptTest, ANewLauncherBallTakesAColourOfTheBoard)
{
    mainscript& controller = StartPlaying(LevelWithRows("3 3 8 8 3 0 0 0 0 0 0\n"));
    const engine::Vector2 at{1.5f, -5};
    // Red is the only colour to choose from, so even a random choice has one possible result and
    // repeating it must not change the outcome.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Ball* made = controller.CreateFirstBall(at);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->itemKind().color, ItemColor::RED);  // the stones give no colour
        EXPECT_TRUE(made->newBall);
        EXPECT_EQ(made->Object().Layer(), Ball::LauncherLayer);
        EXPECT_NEAR(made->Object().Position().x, at.x, 1e-4);
        EXPECT_NEAR(made->Object().Position().y, at.y, 1e-4);
        world.Destroy(&made->Object());
    }
}

TEST_F(mainscriptTest, EveryGridBallRefreshesItsNeighboursButNotTheLauncherBall)
{
    mainscript& controller = StartPlaying();
    Ball& launcher = LoadSlot(controller, "boxCatapult", ItemColor::RED);
    std::vector<const Ball*> refreshed;
    // Set after the start, so only the refreshes caused by the call below are recorded.
    Ball::hooks.connectNearBalls = [&](Ball& ball) { refreshed.push_back(&ball); };

    controller.ConnectNearBallsGlobal();

    const auto has = [&](const Ball* ball) { return std::find(refreshed.begin(), refreshed.end(), ball) != refreshed.end(); };
    for (const auto& [row, col] : {std::pair{0, 0}, std::pair{0, 5}, std::pair{0, 10}, std::pair{1, 0}, std::pair{1, 10}}) {
        SCOPED_TRACE(std::to_string(row) + "," + std::to_string(col));
        EXPECT_TRUE(has(&GridBall(row, col)));
    }
    EXPECT_FALSE(has(&launcher));
}

TEST_F(mainscriptTest, CellsLeftEmptyAreBoundAgainOnceTheDropDownTimeHasPassed)
{
    mainscript& controller = StartPlaying();
    Square& cell = *creatorBall::Instance()->GetSquare(1, 4);
    Ball* resting = cell.Busy();
    ASSERT_NE(resting, nullptr);
    // The cell forgets its ball, but the ball stays where it is on the board.
    cell.SetBusy(nullptr);
    // An absolute time half a second ahead; the cell is bound again only after the clock has
    // passed it.
    controller.dropDownTime = static_cast<float>(engine::Time::TimeSinceStart() + 0.5);
    Frame();
    EXPECT_EQ(cell.Busy(), nullptr);

    RunSeconds(0.6);
    // The deadline is used up: it goes back to zero once the binding has been done.
    EXPECT_EQ(controller.dropDownTime, 0.0f);
    EXPECT_EQ(cell.Busy(), resting);
}

TEST_F(mainscriptAloneTest, StarsFollowTheThresholdsAndNeverFall)
{
    ASSERT_TRUE(LevelData::ProcessGameDataFromString(LevelWithRows("1 1 1 0 0 0 0 0 0 0 0\n")));
    struct Step {
        int score;
        int stars;
        float progress;
        std::vector<int> animations;
    };
    // Progress is score / 300. Stars count the thresholds reached and are kept: the last step
    // drops to 120, so the bar falls to 0.4 while the three stars stay. The animations follow the
    // current score, which at 120 has passed only the first threshold.
    const Step steps[] = {
        {50, 0, 50.0f / 300, {}},
        {100, 1, 100.0f / 300, {0}},
        {250, 2, 250.0f / 300, {0, 1}},
        {300, 3, 1.0f, {0, 1, 2}},
        {120, 3, 120.0f / 300, {0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        journal.starAnimations.clear();
        controller->StartEnable(step.score);
        EXPECT_EQ(controller->stars, step.stars);
        EXPECT_FLOAT_EQ(journal.progress, step.progress);
        EXPECT_EQ(journal.starAnimations, step.animations);
    }
}

TEST_F(mainscriptAloneTest, ALevelWithoutThresholdsShowsAnEmptyBar)
{
    // No level is loaded, so there is no top threshold to divide by; the bar must come out as 0
    // and not as an invalid number.
    controller->StartEnable(40);
    EXPECT_EQ(journal.progress, 0.0f);
}

TEST_F(mainscriptAloneTest, TheComboPicksItsClips)
{
    struct Case {
        int combo;
        std::vector<int> clips;
    };
    // Combos 1, 2, 4 and 5 play the clip one below their number. Above 5 it is clip 4 followed by
    // clip 3, for 6 as for 11. Zero and negative counts are stored but play nothing.
    const Case cases[] = {
        {0, {}}, {1, {0}}, {2, {1}}, {4, {3}}, {5, {4}}, {6, {4, 3}}, {11, {4, 3}}, {-2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        journal.comboClips.clear();
        controller->SetComboCount(c.combo);
        EXPECT_EQ(controller->ComboCount(), c.combo);
        EXPECT_EQ(journal.comboClips, c.clips);
    }
}

TEST_F(mainscriptAloneTest, InLevelRedPacketsFollowTheSwitchesAndTheBridge)
{
    struct Case {
        const char* name;
        bool redModel;
        bool isFirst;
        bool open;
        bool due;
        int startCount;
        const char* sentAfterEachCall;  // 'S' where the call released a packet
        int redCount;
        bool markedFirst;
    };
    // With firstRed at 3 the second case counts 1, 2, 3, releases the packet, starts again from 0
    // and ends at 1. With the economy closed the third call releases nothing and the count runs on
    // to 4. A packet that is due goes out on each call without resetting the count. With the
    // switch off even the count stands still.
    const Case cases[] = {
        {"switch off", false, false, true, true, 2, "....", 2, false},
        {"first packet at the third sequence", true, false, true, false, 0, "..S.", 1, true},
        {"economy closed", true, false, false, false, 0, "....", 4, false},
        {"economy closed, packet due", true, false, false, true, 0, "SSSS", 4, false},
        {"first given, packet due", true, true, true, true, 0, "SSSS", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewLogic::Config::GameConfig config;
        config.RedModel1 = c.redModel;
        config.firstRed = 3;
        VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
        // Kept in a variable because markFirst changes it: the next call of isFirst then sees the
        // first packet as given.
        bool first = c.isFirst;
        bool markedFirst = false;
        int sent = 0;
        ControllerHooks& hooks = mainscript::Hooks;
        hooks.isFirst = [&] { return first; };
        hooks.markFirst = [&] { first = markedFirst = true; };
        hooks.isOpenRedEnvelope = [&] { return c.open; };
        hooks.shouldHasRed = [&] { return c.due; };
        hooks.sendGamePass = [&] { ++sent; };
        controller->redCount = c.startCount;

        std::string pattern;
        for (int call = 0; call < 4; ++call) {
            const int before = sent;
            controller->CheckRed();
            pattern += sent > before ? 'S' : '.';
        }
        EXPECT_EQ(pattern, c.sentAfterEachCall);
        EXPECT_EQ(controller->redCount, c.redCount);
        EXPECT_EQ(markedFirst, c.markedFirst);
        VeskGames::Config::GameConfigHelper::SetGameConfig(nullptr);
    }
}

TEST_F(mainscriptAloneTest, UnsetHooksDoNothing)
{
    mainscript::Hooks = {};
    NewLogic::Config::GameConfig config;
    config.RedModel1 = true;
    // The first call already reaches this limit, so CheckRed comes to the point where it would
    // need the bridge.
    config.firstRed = 1;
    VeskGames::Config::GameConfigHelper::SetGameConfig(&config);
    controller->SetComboCount(7);
    controller->StartEnable(10);
    controller->CheckRed();
    world.Step(1.0 / 60.0);
    EXPECT_EQ(controller->redCount, 1);  // no bridge: the packet is never released
    EXPECT_EQ(GameEvent::GameStatus(), GameState::WaitForPopup);
}

// Level 1 as shipped, with the controller running through its start and the first scroll; the
// picture goes to a PNG for a person to look at.
TEST_F(mainscriptTest, LevelOneRunsWithTheControllerAndIsDrawn)
{
    engine::Resources::SetRoot({});  // the authored levels and item table
    // Drops the item table the fixture set, so that the authored one is used.
    LevelData::Reset();
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    engine::World drawn;
    auto drawnPhysics = engine::PhysicsWorld::Attach(drawn);
    engine::SceneRenderer scene(drawn, *renderer);
    drawn.Build([&] { BuildGameScene(drawn, renderer.get()); });
    for (int i = 0; i < 150; ++i) drawn.Step(1.0 / 60.0);

    const mainscript* controller = mainscript::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::PrePlayBanner);
    EXPECT_FALSE(controller->block);
    EXPECT_EQ(controller->stars, 0);
    GameEvent::SetGameStatus(GameState::Playing);
    drawn.Step(1.0 / 60.0);
    EXPECT_EQ(GameEvent::GameStatus(), GameState::Playing);  // moves left and the goal still open

    // The two launcher balls, swapped once, as the player sees them after a tap on the swap.
    mainscript& playing = *mainscript::Instance();
    Ball* loaded = &LoadSlot(playing, "boxCatapult", ItemColor::RED);
    Ball* next = &LoadSlot(playing, "boxSecond", ItemColor::YELLOW);
    playing.ChangeBoost();
    for (int i = 0; i < 30; ++i) drawn.Step(1.0 / 60.0);
    EXPECT_EQ(Slot("boxCatapult").Busy(), next);
    EXPECT_EQ(Slot("boxSecond").Busy(), loaded);

    const std::filesystem::path png = folder / "level1-controller.png";
    ASSERT_TRUE(renderer->SaveScreenshot(png));
    // The picture lies in the test's temporary folder; setting this variable to a path keeps a
    // copy. An error while copying is ignored and does not fail the test.
    if (const char* keep = std::getenv("BUBBLES_KEEP_SCREENSHOT")) {
        std::error_code ignored;
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing, ignored);
    }
    const engine::Camera& camera = *engine::Camera::Main(drawn);
    const Ball* topLeft = creatorBall::Instance()->GetSquare(0, 0)->Busy();
    ASSERT_NE(topLeft, nullptr);
    const engine::Vector2 at = camera.WorldToScreen(topLeft->Object().Position());
    const engine::Color pixel = renderer->ReadPixel(static_cast<int>(at.x), static_cast<int>(at.y));
    // Yellow has much red and green and little blue: full yellow gives 510 > 0. Black, white and
    // grey have equal parts, so both sides come out the same and an undrawn ball on such a
    // background does not pass.
    EXPECT_GT(static_cast<int>(pixel.r) + pixel.g, 2 * static_cast<int>(pixel.b));  // level 1 opens with yellow
}
