/*
 * Builds a game scene from a small level text and checks the grid that creatorBall makes: cell
 * positions, lookups, neighbourhoods and walks, the laying of the map, the choice of ball colours
 * and the scrolling. The fixture writes the text as level 1 into a temporary resource folder,
 * builds the scene and steps one frame, after which the builder is ready. Cells lie in one vector
 * at index col + 11 * row, and odd rows sit half a cell to the right, which is why many cases come
 * in pairs of an odd and an even row.
 */
#include "game/core/creatorBall.h"

#include "game/core/Ball.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"

#include "tests/support/LevelTestItems.h"
#include "tests/support/TempFolder.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/files/FileUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Three rows: blue and green on top, then a row of red; the rest empty. Items are the test table.
const std::string RescueLevel =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 2 1 2 1 2 1\n"
    "2 1 2 1 2 1 2 1 2 1 2\n"
    "3 3 3 3 3 3 3 3 3 3 3\n";

class creatorBallTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Set the environment variable GRID_LOG to see the log while a test runs.
        engine::Log::SetStderrEnabled(std::getenv("GRID_LOG") != nullptr);
        // A fixed seed makes the random colours the same in each run.
        engine::Random::Seed(7);
        creatorBall::CreateOver.clear();
        LevelData::Reset();
        LevelData::SetItems(testing_support::MakeLevelTestItems());
        // The level file is looked up below this root, so it must point at the temporary folder
        // before Start builds the scene.
        engine::Resources::SetRoot(folder.Path());
        engine::Prefs::DeleteAll();
    }
    void TearDown() override
    {
        LevelData::Reset();
        engine::Resources::SetRoot({});
        engine::Prefs::DeleteAll();
        creatorBall::CreateOver.clear();
        engine::Log::SetStderrEnabled(true);
    }

    // Builds the scene on the given level 1 and runs its first frame (the builder's start).
    creatorBall& Start(const std::string& level = RescueLevel)
    {
        // The file has to be in place before the scene is built and its first frame lays the map.
        EXPECT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "Levels" / "1.txt", level));
        physics = engine::PhysicsWorld::Attach(world);
        world.Build([this] { BuildGameScene(world); });
        Frame();
        creatorBall* builder = creatorBall::Instance();
        EXPECT_NE(builder, nullptr);
        return *builder;
    }
    void Frame() { world.Step(1.0 / 60.0); }
    // Cut to whole frames of 1/60 second: 0.3 seconds gives 18 frames.
    void RunSeconds(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }

    struct Cell {
        int row;
        int col;
    };
    // A missing cell or a missing collider counts as off.
    static bool ColliderOn(const Square* cell)
    {
        const engine::BoxCollider2D* box = cell ? cell->boxCollider.Get() : nullptr;
        return box && box->IsEnabled();
    }
    static engine::Vector2 CellPosition(const creatorBall& builder, std::size_t index)
    {
        const Square* cell = index < builder.squares.size() ? builder.squares[index].Get() : nullptr;
        // A position far from the grid makes the distance checks fail where a missing cell would
        // otherwise be dereferenced.
        return cell ? cell->Object().Position() : engine::Vector2{-1000, -1000};
    }
    static std::vector<Cell> CellsOf(const std::vector<Square*>& cells)
    {
        std::vector<Cell> found;
        for (const Square* s : cells) found.push_back({s->row, s->col});
        return found;
    }

    // Declared first, so the folder is still there while the world is taken down.
    testing_support::TempFolder folder;
    engine::World world;
    std::unique_ptr<engine::PhysicsWorld> physics;  // goes before the world
};

} // namespace

// The level is 70 rows high, and the builder adds one more: 71 * 11 = 781 cells, with 70 as the
// last row. Columns are 0.67 apart and rows 0.58, with odd rows moved 0.33 to the right. Cell (2,
// 3) is therefore at 3 * 0.67 = 2.01 and -2 * 0.58 = -1.16 from the builder.
TEST_F(creatorBallTest, TheLatticeHas71RowsOf11CellsPlacedOnTheOffsetGrid)
{
    creatorBall& builder = Start();
    ASSERT_EQ(builder.squares.size(), 781u);
    EXPECT_EQ(builder.lastRow, 70);
    const engine::Vector2 origin = builder.Object().Position();
    struct Case {
        int row;
        int col;
        float dx;
        float dy;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 10, 6.7f, 0}, {1, 0, 0.33f, -0.58f}, {2, 3, 2.01f, -1.16f}, {70, 10, 6.7f, -40.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const Square* cell = builder.squares[static_cast<std::size_t>(c.col + 11 * c.row)].Get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->row, c.row);
        EXPECT_EQ(cell->col, c.col);
        EXPECT_FLOAT_EQ(cell->offset, c.row % 2 ? 0.33f : 0.0f);
        EXPECT_TRUE(cell->Object().CompareTag("Mesh"));
        EXPECT_EQ(cell->Object().Layer(), 10);
        const engine::Vector2 at = cell->Object().Position();
        EXPECT_NEAR(at.x - origin.x, c.dx, 1e-4);
        EXPECT_NEAR(at.y - origin.y, c.dy, 1e-4);
        // Only the top row keeps a live collider until a ball comes near.
        EXPECT_EQ(ColliderOn(cell), c.row == 0);
    }
}

// Rows are held to 0 to 69 and columns to 0 to 10. Row 70 has cells, but asking for it gives row
// 69.
TEST_F(creatorBallTest, GetSquareClampsIntoTheLevel)
{
    creatorBall& builder = Start();
    struct Case {
        int row;
        int col;
        Cell expected;
    };
    const Case cases[] = {
        {-3, 20, {0, 10}}, {5, 5, {5, 5}}, {100, -1, {69, 0}}, {70, 11, {69, 10}}, {-1, -1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const Square* cell = builder.GetSquare(c.row, c.col);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->row, c.expected.row);
        EXPECT_EQ(cell->col, c.expected.col);
    }
}

// A full neighbourhood has 7 cells at radius 1 and 19 at radius 2, the centre included; edges cut
// cells off and must not list any twice. For (69, 5) the two cells in row 70 are left out, which
// leaves 5.
TEST_F(creatorBallTest, NeighbourhoodsStayInsideTheLattice)
{
    creatorBall& builder = Start();
    struct Case {
        int row;
        int col;
        int radius;
        std::size_t size;
    };
    const Case cases[] = {
        {4, 5, 1, 7},  {3, 5, 1, 7},  {10, 5, 2, 19}, {4, 0, 1, 4}, {3, 10, 1, 4},
        {0, 0, 1, 3},  {0, 10, 1, 4}, {69, 5, 1, 5},  {0, 5, 2, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col) + " r" + std::to_string(c.radius));
        const std::vector<Square*> around = builder.GetSquaresAround(*builder.GetSquare(c.row, c.col), c.radius);
        EXPECT_EQ(around.size(), c.size);
        // Sorting brings equal pointers together, so std::unique reaches the end only when there
        // are no duplicates.
        std::vector<Square*> unique = around;
        std::sort(unique.begin(), unique.end());
        EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end());
    }
}

// The neighbours in the rows above and below depend on the row's parity: an even row reaches col -
// 1 and col, an odd one col and col + 1. At the edges just one of the two remains, for instance
// (3, 0) and (5, 0) for the cell (4, 0).
TEST_F(creatorBallTest, EdgeNeighbourhoodsListTheExpectedCellsInRowOrder)
{
    creatorBall& builder = Start();
    const std::vector<Cell> left = CellsOf(builder.GetSquaresAround(*builder.GetSquare(4, 0), 1));
    const std::vector<Cell> right = CellsOf(builder.GetSquaresAround(*builder.GetSquare(3, 10), 1));
    const std::vector<std::pair<int, int>> expectLeft{{3, 0}, {4, 0}, {4, 1}, {5, 0}};
    const std::vector<std::pair<int, int>> expectRight{{2, 10}, {3, 9}, {3, 10}, {4, 10}};
    ASSERT_EQ(left.size(), expectLeft.size());
    ASSERT_EQ(right.size(), expectRight.size());
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_EQ(std::make_pair(left[i].row, left[i].col), expectLeft[i]);
        EXPECT_EQ(std::make_pair(right[i].row, right[i].col), expectRight[i]);
    }
}

TEST_F(creatorBallTest, RowClearingWalkListsTheEdgeCellOnceForEveryStepOutside)
{
    creatorBall& builder = Start();
    // The vectors hold column, then row. The walk runs from column 15 down to 0: columns 15 to 10
    // all give cell 10, six entries, and 9 to 0 give one each, 16 in all. Columns below 0 add
    // nothing.
    const std::vector<Square*> walked = builder.GetSquares({5 - 10, 2}, {5 + 10, 2}, true);
    ASSERT_EQ(walked.size(), 16u);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i]->row, 2);
        EXPECT_EQ(walked[i]->col, i < 6 ? 10 : static_cast<int>(15 - i));
    }
    // The leaf column walks one column from the row upwards to the clamped top.
    const std::vector<Cell> column = CellsOf(builder.GetSquares({4, 3 - 6}, {4, 3}, true));
    ASSERT_EQ(column.size(), 4u);
    for (std::size_t i = 0; i < column.size(); ++i) EXPECT_EQ(column[i].row, 3 - static_cast<int>(i));
}

// With the last argument false, an empty cell is replaced by its left neighbour when that one
// holds a ball. If the neighbour is empty too, the cell itself is listed.
TEST_F(creatorBallTest, AWalkWithoutEmptyCellsTakesTheOccupiedLeftNeighbour)
{
    creatorBall& builder = Start();
    // Row 2 is full of red; row 3 is empty, so its cells stay themselves.
    const std::vector<Square*> walked = builder.GetSquares({3, 3}, {4, 3}, false);
    ASSERT_EQ(walked.size(), 2u);
    EXPECT_EQ(walked[0]->col, 4);
    EXPECT_EQ(walked[1]->col, 3);
    // Empties a cell in the middle of the red row, so its left neighbour (2, 3) is still occupied
    // and is the one returned.
    builder.GetSquare(2, 4)->SetBusy(nullptr);
    const std::vector<Square*> refilled = builder.GetSquares({4, 2}, {4, 2}, false);
    ASSERT_EQ(refilled.size(), 1u);
    EXPECT_EQ(refilled[0]->col, 3);
}

// In the level text 1 is blue, 2 green and 3 red. Ball and cell must point at each other, and the
// ball must hang under the Meshes object, so that it moves with the grid.
TEST_F(creatorBallTest, TheMapIsLaidOnItsCells)
{
    creatorBall& builder = Start();
    RunSeconds(1);  // the cell rescan finds the same balls
    struct Case {
        int row;
        int col;
        ItemColor color;
    };
    const Case cases[] = {{0, 0, ItemColor::BLUE}, {0, 1, ItemColor::GREEN}, {1, 0, ItemColor::GREEN}, {2, 10, ItemColor::RED}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
        const Square* cell = builder.GetSquare(c.row, c.col);
        const Ball* resting = cell->Busy();
        ASSERT_NE(resting, nullptr);
        EXPECT_EQ(resting->itemKind().color, c.color);
        EXPECT_EQ(resting->square.Get(), cell);
        EXPECT_EQ(resting->Object().Layer(), Ball::GridLayer);
        EXPECT_EQ(resting->Object().Parent(), builder.Meshes.Get());
        const engine::Vector2 gap = resting->Object().Position() - cell->Object().Position();
        EXPECT_NEAR(gap.x, 0, 1e-4);
        EXPECT_NEAR(gap.y, 0, 1e-4);
    }
    EXPECT_EQ(builder.GetSquare(3, 0)->Busy(), nullptr);
}

// The level is first laid as usual, with its first row on row 0. After the target is switched to
// Round, loading again puts the same row on row 6.
TEST_F(creatorBallTest, RoundLevelsLayTheMapSixRowsDown)
{
    creatorBall& builder = Start("MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\nPOWERUPS 0/0/0/0\n"
                                 "0 0 0 0 0 3 0 0 0 0 9\n");
    ASSERT_NE(builder.GetSquare(0, 5)->Busy(), nullptr);
    EXPECT_EQ(builder.GetSquare(6, 5)->Busy(), nullptr);
    LevelData::SetTarget(static_cast<int>(TargetType::Round));
    builder.LoadMap();
    const Ball* laid = builder.GetSquare(6, 5)->Busy();
    ASSERT_NE(laid, nullptr);
    EXPECT_EQ(laid->itemKind().color, ItemColor::RED);
    // gridRow keeps the row in the map, 0, and not the row of the cell the ball lies on.
    EXPECT_EQ(laid->gridRow, 0);
    EXPECT_NE(builder.GetSquare(6, 10)->Busy(), nullptr);
}

// Blue is asked for, but only red lies on the board, so a launcher ball must come out red.
TEST_F(creatorBallTest, ALauncherBallTakesAColourStillOnTheBoard)
{
    creatorBall& builder = Start("MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\nPOWERUPS 0/0/0/0\n"
                                 "3 3 3 0 0 0 0 0 0 0 0\n");
    // Repeated, because a single ball could be red by chance if the colour were picked from the
    // whole level.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const Ball* launched = builder.createBall({0, -5}, ItemColor::BLUE, true, 0, nullptr);
        ASSERT_NE(launched, nullptr);
        EXPECT_EQ(launched->itemKind().color, ItemColor::RED);
        EXPECT_EQ(launched->Object().Layer(), Ball::LauncherLayer);
        EXPECT_TRUE(launched->newBall);
    }
}

// A kind that is merely random becomes a simple ball in a plain colour, while a power-up asked for
// with the same random colour keeps its own kind and sprite.
TEST_F(creatorBallTest, RandomKindsTakeALevelColourAndKeepOtherKinds)
{
    creatorBall& builder = Start();
    const ItemTable& items = LevelData::Items();
    const Ball* random = builder.createBall({0, 0}, ItemColor::random, false, 0, items.At(7));
    ASSERT_NE(random, nullptr);
    EXPECT_TRUE(IsPlainColor(random->itemKind().color));
    EXPECT_EQ(random->itemKind().itemType, ItemTypes::Simple);
    const Ball* fire = builder.createBall({0, 0}, ItemColor::random, false, 0, items.At(11));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->powerUp, Powerups::FIRE);
    EXPECT_EQ(fire->itemKind().sprite, "power_fire");
}

TEST_F(creatorBallTest, AnEmptyColourListNeverCrashesTheFactory)
{
    creatorBall& builder = Start("MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 1/2/3\nPOWERUPS 0/0/0/0\n");
    LevelData::Reset();  // no colours and no item table
    // Grid and launcher balls pick their colours in different ways, so both are tried without any
    // colours to pick from.
    for (const bool newball : {false, true}) {
        SCOPED_TRACE(newball);
        const Ball* made = builder.createBall({0, 0}, ItemColor::random, newball, 0, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(IsPlainColor(made->itemKind().color));
    }
}

// The low ball at y = -2 makes MoveLevelDown scroll the grid up by 2.2. One row is added: 781 + 11
// = 792 cells, and the last row goes from 70 to 71.
TEST_F(creatorBallTest, ALowBallScrollsTheGridUpAndAddsARow)
{
    creatorBall& builder = Start();
    RunSeconds(2);  // the level's opening scroll
    // The opening scroll must be over, or the height noted below would be taken in mid-movement.
    ASSERT_FALSE(builder.levelMoving);
    engine::SceneObject* meshes = world.Find("-Meshes");
    ASSERT_NE(meshes, nullptr);
    ASSERT_NE(builder.createBall({0, -2}, ItemColor::RED, false, 0, nullptr), nullptr);
    const float before = meshes->Position().y;
    builder.MoveLevelDown();
    // Long enough for the scroll to have begun, too short for it to end.
    RunSeconds(0.3);
    EXPECT_TRUE(builder.levelMoving);
    RunSeconds(2);
    EXPECT_FALSE(builder.levelMoving);
    EXPECT_NEAR(meshes->Position().y - before, 2.2f, 1e-3);
    EXPECT_EQ(builder.squares.size(), 792u);
    EXPECT_EQ(builder.lastRow, 71);
    // The added row continues the lattice under the scrolled grid.
    const engine::Vector2 above = CellPosition(builder, 770);
    const engine::Vector2 added = CellPosition(builder, 781);
    EXPECT_NEAR(above.y - added.y, 0.58f, 1e-3);
    EXPECT_NEAR(added.x - above.x, 0.33f, 1e-3);
}

// The first builder stays the instance, and the second one's whole object is gone after one frame.
TEST_F(creatorBallTest, ADuplicateBuilderRemovesItself)
{
    creatorBall& builder = Start();
    engine::SceneObject& second = world.CreateObject("second");
    second.AddComponent<creatorBall>();
    Frame();
    EXPECT_EQ(creatorBall::Instance(), &builder);
    EXPECT_EQ(world.Find("second"), nullptr);
}

TEST_F(creatorBallTest, CreateOverIsRaisedOnceAtTheEndOfTheStart)
{
    int raised = 0;
    // Added before Start, because the event is raised during the builder's first frame. The list
    // is emptied afterwards, so a listener has to be added again for another scene.
    creatorBall::CreateOver.push_back(engine::Delegate<>([&raised] { ++raised; }));
    creatorBall& builder = Start();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(creatorBall::CreateOver.empty());
    EXPECT_EQ(builder.squares.size(), 781u);
}

TEST_F(creatorBallTest, EnablingAroundACellSwitchesOnItsNeighbours)
{
    creatorBall& builder = Start();
    Square& cell = *builder.GetSquare(5, 5);
    // Below the top row colliders start switched off, so those found on here were enabled by this
    // call. Cell (8, 5) is three rows away and must stay off.
    builder.EnableGridCollidersAroundSquare(cell);
    for (const Square* near : builder.GetSquaresAround(cell, 1)) EXPECT_TRUE(ColliderOn(near));
    EXPECT_FALSE(ColliderOn(builder.GetSquare(8, 5)));
    // The column range follows the row's parity: with 3 as the reach, column 5 gives 5 to 8 in the
    // odd row 5, but 2 to 5 in the even row 4.
    builder.InitRanges(cell, 3);
    EXPECT_EQ(builder.firstCol, 5);
    EXPECT_EQ(builder.lastCol, 8);
    builder.InitRanges(*builder.GetSquare(4, 5), 3);
    EXPECT_EQ(builder.firstCol, 2);
    EXPECT_EQ(builder.lastCol, 5);
}
