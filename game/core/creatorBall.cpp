/*
 * Builds a lattice of cells whose odd rows are shifted sideways, lays the level map on it as balls
 * and scrolls the grid to suit the lowest ball. Start loads the level first, then makes cells,
 * then balls, because each step reads what the one before it left. A delayed physics pass
 * afterwards links cells to the balls found on them. Cell queries share squares and lastRow
 * through CellAt, so both must grow together, row by row. Scrolling runs as a task that may add a
 * row and keeps levelMoving raised until it ends.
 */
#include "game/core/creatorBall.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/GetSquaresParameters.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float LowestReach = -1.3f;   // balls at or below this ask for a scroll and a new row
constexpr float ScrollMargin = 1.5f;   // the lowest ball ends at LowestReach + ScrollMargin
constexpr float HighWall = 5.0f;       // a top wall above this lets the grid come down
constexpr float LowWall = 6.0f;        // a downward scroll stops once the top wall is this low
// With the top wall no higher than HighWall, a ball below this height also counts as low and asks
// for a new row.
constexpr float SettledLow = -0.3f;

bool IsRound() { return LevelData::GetTarget() == TargetType::Round; }

} // namespace

void creatorBall::Awake()
{
    if (Instance() && Instance() != this) {
        engine::LogWarning("creatorBall: a second playfield builder on '", ObjectName(), "' removes itself");
        GetWorld().Destroy(&Object());
        return;
    }
    instance = this;
}

// A duplicate that removed itself finds another instance here and leaves the running builder's
// subscribers alone.
void creatorBall::OnDestroy()
{
    // The playfield's subscribers belong to this scene; the next one starts with none.
    if (Instance() == this || !Instance()) {
        CreateOver.clear();
        Ball::DelegateClear();
    }
}

void creatorBall::Start()
{
    // The template path and the parent must be set before LoadMap, since createBall reads both.
    ball = ball_hd;
    engine::World& world = GetWorld();
    if (engine::SceneObject* found = world.Find("-Ball")) Meshes = found->Handle();
    // A failed load is only logged: the lattice is still built and CreateOver is still raised.
    if (!LevelData::LoadLevel([this](int levelRows, int levelCols) {
            maxRows = levelRows;
            maxCols = levelCols;
        })) {
        engine::LogError("creatorBall: level ", LevelData::OpenLevel(), " cannot be loaded; the board stays empty");
    }

    const std::optional<TargetType> target = LevelData::GetTarget();
    // An empty optional equals no goal kind, so such a level gets neither the raised grid nor the
    // opening scroll.
    if (target == TargetType::Round) {
        if (engine::SceneObject* top = world.Find("TopBorder")) {
            top->SetParent(nullptr);
            if (auto* sprite = top->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        }
        if (engine::SceneObject* meshes = world.Find("-Meshes")) {
            meshes->SetPosition(meshes->Position() + engine::Vector2{0, 3});
            engine::LogInfo("creatorBall: round level, grid moved to ", meshes->Position().x, ", ", meshes->Position().y);
        }
    } else if (target == TargetType::Top || target == TargetType::RescuePets) {
        // The task waits 0.1 s before it looks at the grid, so the cells and balls made further
        // down exist by then.
        StartTask(MoveUpDownCor());
    }

    CreateMesh();
    LoadMap();
    StartTask(getBallsForMesh());

    // A copy is walked because a handler that adds to CreateOver could invalidate the iteration.
    // What a handler adds is cleared below without being called.
    const std::vector<engine::Delegate<>> raised = CreateOver;
    for (const engine::Delegate<>& handler : raised) handler();
    CreateOver.clear();
}

int creatorBall::UsableRows() const
{
    // Before any row is built lastRow is -1 and the result is still 1, so the upper bound of
    // GetSquare's clamp never falls below 0. With 71 rows built, a 70-row level gives 70.
    const int built = lastRow + 1;
    return std::max(1, std::min(maxRows > 0 ? maxRows : rows, built));
}

// A width of 0 or less falls back to 11 and a larger one is cut to 11, since a stored row has 11
// cells.
int creatorBall::UsableCols() const { return std::clamp(maxCols > 0 ? maxCols : columns, 1, columns); }

Square* creatorBall::CellAt(int row, int col) const
{
    // The column test has to come before the index is formed: column 11 of row 0 would otherwise
    // be read as column 0 of row 1. Row 2, column 3 is element 3 + 11 * 2 = 25.
    if (row < 0 || col < 0 || col >= columns || row > lastRow) return nullptr;
    const std::size_t index = static_cast<std::size_t>(col + columns * row);
    return index < squares.size() ? squares[index].Get() : nullptr;
}

Square* creatorBall::GetSquare(int row, int col) const
{
    return CellAt(std::clamp(row, 0, UsableRows() - 1), std::clamp(col, 0, UsableCols() - 1));
}

// Away from the edges a radius of 1 gives 7 cells, the centre among them, and a radius of 2 gives
// 19. A radius below 1 still gives the first ring.
std::vector<Square*> creatorBall::GetSquaresAround(const Square& cell, int radius) const
{
    std::vector<Square*> found;
    const auto addRing = [&](const Square& centre) {
        const bool shifted = centre.offset > 0;
        for (int rr = centre.row - 1; rr <= centre.row + 1; ++rr) {
            if (rr < 0 || rr >= UsableRows()) continue;
            const bool rowShifted = RowShift(rr) > 0;
            int first = centre.col - 1;
            int last = centre.col + 1;
            // A row with the other shift touches the centre with two cells, not three. For an
            // unshifted cell in column 4 these are columns 3 and 4 of the shifted rows; for a
            // shifted cell they are columns 4 and 5 of the unshifted ones.
            if (!shifted && rowShifted) last = centre.col;
            if (shifted && !rowShifted) first = centre.col;
            for (int c = std::max(first, 0); c <= std::min(last, UsableCols() - 1); ++c) {
                Square* neighbour = CellAt(rr, c);
                if (neighbour && std::find(found.begin(), found.end(), neighbour) == found.end()) {
                    found.push_back(neighbour);
                }
            }
        }
    };
    addRing(cell);
    for (int round = 1; round < radius; ++round) {
        // addRing appends to found, so the loop needs a copy; it also keeps each round to the
        // cells known when the round began.
        const std::vector<Square*> atStart = found;
        for (const Square* each : atStart) addRing(*each);
    }
    return found;
}

std::vector<Square*> creatorBall::GetSquares(engine::Vector2 from, engine::Vector2 to, bool keepEmpty) const
{
    // Coordinates are cut to whole numbers, and the clamp admits one past the last column or row.
    // The other end isn't clamped here; GetSquare pulls each position inside, so an edge cell can
    // occur more than once.
    const int fromCol = std::clamp(static_cast<int>(from.x), 0, UsableCols());
    const int fromRow = std::clamp(static_cast<int>(from.y), 0, UsableRows());
    const GetSquaresParameters rowWalk = GetSquaresParameters::Between(static_cast<int>(to.y), fromRow);
    const GetSquaresParameters colWalk = GetSquaresParameters::Between(static_cast<int>(to.x), fromCol);
    std::vector<Square*> walked;
    for (int r = rowWalk.start; rowWalk.GetEnd(r, rowWalk.max); r += rowWalk.step) {
        for (int c = colWalk.start; colWalk.GetEnd(c, colWalk.max); c += colWalk.step) {
            Square* cell = GetSquare(r, c);
            if (!cell) continue;
            // An empty cell gives way to a busy left neighbour, which can put that neighbour in
            // the list twice. With no busy cell on the left the empty one is still added. In
            // column 0 the clamp makes the left neighbour the cell itself.
            if (!keepEmpty && !cell->Busy()) {
                Square* left = GetSquare(r, c - 1);
                if (left && left->Busy()) cell = left;
            }
            walked.push_back(cell);
        }
    }
    return walked;
}

// Gives the columns that a cell spans in a row of the other shift. For column 4 and n = 1 this is
// 3 to 4 when unshifted and 4 to 5 when shifted. The range isn't clamped: column 0 gives a
// firstCol of -1.
void creatorBall::InitRanges(const Square& cell, int n)
{
    firstCol = cell.col - n;
    lastCol = cell.col;
    if (cell.offset > 0) {
        firstCol = cell.col;
        lastCol = cell.col + n;
    }
}

ItemColor creatorBall::GetRandomColor() const
{
    const std::map<int, ItemColor>& colours = LevelData::Current().colorsDict;
    if (colours.empty()) {
        engine::LogWarning("creatorBall: the level names no colours; a blue ball is made");
        return ItemColor::BLUE;
    }
    const int drawn = engine::Random::Range(0, static_cast<int>(colours.size()));
    // The draw is tried as a key first. If the keys have a gap it serves as a position in key
    // order: with keys 0, 1 and 5, a draw of 2 gives the colour of key 5.
    auto found = colours.find(drawn);
    return found != colours.end() ? found->second : std::next(colours.begin(), drawn)->second;
}

std::vector<ItemColor> creatorBall::BoardColors() const
{
    std::vector<ItemColor> seen;
    engine::SceneObject* parent = Meshes.Get();
    if (!parent) return seen;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        const Ball* resting = parent->Child(i)->GetComponent<Ball>();
        // Balls being destroyed or still marked newBall don't count, so a colour found on no other
        // ball is left out.
        if (!resting || resting->Destroyed() || resting->newBall) continue;
        const ItemColor colour = resting->itemKind().color;
        if (IsPlainColor(colour) && std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
    }
    return seen;
}

const ItemKind* creatorBall::GetItemKindByColor(ItemColor color) const { return LevelData::Items().SimpleKindOf(color); }

void creatorBall::OffGridColliders()
{
    // Round levels keep their cell colliders on. In other levels row 0 keeps them, and
    // EnableGridCollidersAroundSquare switches others back on near a given cell.
    if (IsRound()) return;
    for (const engine::ComponentHandle<Square>& handle : squares) {
        Square* cell = handle.Get();
        if (!cell || cell->row == 0) continue;
        engine::BoxCollider2D* box = cell->boxCollider.Get();
        if (box && box->IsEnabled()) box->SetEnabled(false);
    }
}

void creatorBall::EnableGridCollidersAroundSquare(const Square& cell)
{
    for (Square* near : GetSquaresAround(cell, 1)) {
        if (engine::BoxCollider2D* box = near->boxCollider.Get()) box->SetEnabled(true);
    }
}

void creatorBall::AddCellRow(int row)
{
    engine::World& world = GetWorld();
    engine::SceneObject* meshes = world.Find("-Meshes");
    // Row 1, column 2 lies 2 * 0.67 + 0.33 = 1.67 to the right of this origin and 0.58 below it.
    const engine::Vector2 origin = Object().Position();
    for (int c = 0; c < columns; ++c) {
        engine::SceneObject* made = world.Instantiate(theTemplate, meshes);
        if (!made) {
            // Leaving before lastRow is updated keeps the failed row outside the range that CellAt
            // accepts.
            engine::LogError("creatorBall: no cell template '", theTemplate, "'");
            return;
        }
        Square* cell = made->GetComponent<Square>();
        made->SetLocalScale({CellWidth, RowHeight});
        made->SetTag("Mesh");
        made->SetLayer(MeshLayer);
        made->SetName("Square" + std::to_string(squares.size()));
        cell->_thisName = made->Name();
        // The first rows sit relative to "-Meshes"; a row added later is placed in the world,
        // under the grid as it has scrolled.
        const engine::Vector2 place{origin.x + CellWidth * static_cast<float>(c) + RowShift(row),
                                    origin.y - RowHeight * static_cast<float>(row)};
        if (row < CreatedRows) {
            made->SetLocalPosition(place);
        } else {
            const engine::Vector2 scrolled = meshes ? meshes->Position() : engine::Vector2{};
            made->SetPosition(place + scrolled);
        }
        // The neighbour search and InitRanges read the shift from the cell, so it has to match
        // RowShift for its row.
        cell->offset = RowShift(row);
        cell->row = row;
        cell->col = c;
        // Cells must be appended column by column, row after row, because CellAt computes its
        // index from that order.
        squares.emplace_back(cell);
    }
    lastRow = row;
}

void creatorBall::CreateMesh()
{
    for (int r = 0; r < CreatedRows; ++r) AddCellRow(r);
    OffGridColliders();
}

// After CreateMesh the last row is 70, so the first call adds row 71, which AddCellRow places in
// world coordinates.
void creatorBall::AddMesh() { AddCellRow(lastRow + 1); }

void creatorBall::LoadMap()
{
    const LevelModel& level = LevelData::Current();
    const ItemTable& items = LevelData::Items();
    const std::optional<TargetType> target = LevelData::GetTarget();
    // A Round map starts in lattice row 6. With rows 0 to 70 built, map rows 65 to 69 find no
    // cell.
    const int shift = target == TargetType::Round ? RoundRowShift : 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int v = level.map[static_cast<std::size_t>(c + columns * r)];
            // In a Top level a 0 in the first map row puts a star on the cell instead of a ball; a
            // 0 anywhere else leaves the cell empty.
            if (v == 0 && r == 0 && target == TargetType::Top) {
                if (Square* cell = CellAt(r, c)) {
                    if (engine::SceneObject* star = GetWorld().Instantiate("Prefabs/TargetStar", Meshes.Get())) {
                        star->SetPosition(cell->Object().Position());
                    }
                }
                continue;
            }
            const ItemKind* kind = items.At(v);
            if (v < 1 || !kind) continue;
            Square* cell = CellAt(r + shift, c);
            if (!cell) continue;  // a row the lattice has no cell for stays empty
            // The ball is given its map row r, while its cell lies in row r + shift; the two
            // differ in Round levels.
            if (Ball* laid = createBall(cell->Object().Position(), kind->color, false, r, kind)) cell->SetBusy(laid);
        }
    }
}

void creatorBall::ApplyKindLook(Ball& created, const ItemKind& kind)
{
    auto* picture = created.Object().GetComponent<engine::SpriteRenderer>();
    if (!picture) return;
    if (kind.itemType == ItemTypes::Cub) {
        // A missing score reads as 0, so a level with no stored result counts as never won.
        const bool neverWon = engine::Prefs::GetInt("Score" + std::to_string(LevelData::OpenLevel()), 0) == 0;
        const std::vector<engine::Sprite>& set = neverWon ? RedBearSprites : noRedBearSprites;
        // Pets are matched by sprite name. Without a match the code falls through to the colour's
        // picture, and without one of those the template's picture stays.
        auto match = std::find_if(set.begin(), set.end(), [&](const engine::Sprite& s) { return s.name == kind.sprite; });
        if (match != set.end()) {
            picture->sprite = *match;
            return;
        }
    }
    auto byColour = ballSprites.find(kind.color);
    if (byColour != ballSprites.end()) picture->sprite = byColour->second;
}

Ball* creatorBall::createBall(engine::Vector2 position, ItemColor color, bool newball, int row, const ItemKind* kind)
{
    ItemColor settled = color;
    // For a new ball the colour passed in is ignored: one is drawn from the colours still on the
    // board, or from the level's colours when the board has none. A laid ball keeps its colour
    // unless it is the random placeholder.
    if (newball) {
        const std::vector<ItemColor> onBoard = BoardColors();
        settled = onBoard.empty() ? GetRandomColor()
                                  : onBoard[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(onBoard.size())))];
    } else if (color == ItemColor::random) {
        settled = GetRandomColor();
    }

    engine::SceneObject* made = GetWorld().Instantiate(ball, Meshes.Get());
    Ball* created = made ? made->GetComponent<Ball>() : nullptr;
    if (!created) {
        engine::LogError("creatorBall: no ball template '", ball, "'");
        // An object made from a template without a Ball component is removed again, so no
        // half-made ball stays under the parent.
        if (made) GetWorld().Destroy(made);
        return nullptr;
    }
    made->SetPosition(position);

    ItemKind chosen = kind ? *kind : ItemKind("", settled, ItemTypes::Simple);
    // A given kind wins over the colour, except a Simple kind of colour random. If BLUE was drawn
    // for that one, the table's simple BLUE kind is used, or a nameless Simple BLUE kind when the
    // table has none.
    if (!kind || (kind->itemType == ItemTypes::Simple && kind->color == ItemColor::random)) {
        if (const ItemKind* simple = GetItemKindByColor(settled)) chosen = *simple;
        else chosen = ItemKind("", settled, ItemTypes::Simple);
    }

    created->SetItemKind(chosen);
    if (chosen.itemType == ItemTypes::Extra) created->powerUp = chosen.powerUp;
    if (chosen.itemType == ItemTypes::Rotation) made->SetTag("centerball");
    ApplyKindLook(*created, chosen);
    // The number is the count of objects tagged "Ball" at this moment, so names can repeat once
    // balls have been removed.
    made->SetName("ball" + std::to_string(GetWorld().FindAllWithTag("Ball").size()));
    created->SetupBall(newball, row, chosen);
    return created;
}

void creatorBall::MoveLevelDown() { StartTask(MoveUpDownCor()); }

engine::Task creatorBall::MoveUpDownCor()
{
    co_await engine::WaitSeconds(0.1);
    // The controller's blocker reads this flag at the end of each frame, so the game stays blocked
    // until the scroll lowers it.
    levelMoving = true;
    if (mainscript* controller = mainscript::Instance()) controller->BlockGame(ItemColor::random);
    engine::World& world = GetWorld();
    engine::SceneObject* top = world.Find("TopBorder");
    // A missing wall counts as not high, which leaves just the balls below SettledLow to be
    // considered.
    const bool wallHigh = top && top->Position().y > HighWall;

    std::vector<float> heights;
    bool extraRow = false;
    if (engine::SceneObject* parent = Meshes.Get()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            engine::SceneObject* child = parent->Child(i);
            const Ball* resting = child->GetComponent<Ball>();
            if (!resting || resting->Destroyed() || child->IsDestroyed()) continue;
            const float y = child->Position().y;
            // A ball at or below -1.3 asks for a new row. Above that, a high wall makes the
            // remaining balls count too, so the grid can come down; with a low wall, balls at -0.3
            // or higher are ignored, and if no other ball is found the grid stays put.
            if (y <= LowestReach) {
                heights.push_back(y);
                extraRow = true;
            } else if (wallHigh) {
                heights.push_back(y);
            } else if (y < SettledLow) {
                heights.push_back(y);
                extraRow = true;
            }
        }
    }

    engine::SceneObject* meshes = world.Find("-Meshes");
    if (!heights.empty() && meshes) {
        // The row is added before the grid moves, since AddCellRow places it from the grid's
        // present position.
        if (extraRow) AddMesh();
        const float lowest = *std::min_element(heights.begin(), heights.end());
        // A positive distance raises the grid and a negative one lowers it. A lowest ball at -3
        // gives 1.7 + 1.5 = 3.2, and one at 2 gives -3.3 + 1.5 = -1.8; both aim for a height of
        // 0.2.
        const float distance = (LowestReach - lowest) + ScrollMargin;
        const engine::ObjectHandle grid = meshes->Handle();
        const engine::Vector2 start = meshes->Position();
        const engine::Vector2 end = start + engine::Vector2{0, distance};
        struct Riser {
            engine::ObjectHandle object;
            engine::Vector2 to;
        };
        std::vector<Riser> risers;
        // On the first upward scroll these objects start lower by the distance and rise with the
        // grid, ending at the positions recorded here.
        if (firstMove && distance >= 0) {
            for (const char* name : {"kuma", "CanvasPot", "CanvasFwd"}) {
                if (engine::SceneObject* found = world.Find(name)) risers.push_back({found->Handle(), found->Position()});
            }
        }
        const double began = engine::Time::TimeSinceStart();
        double span = 0.5;
        for (;;) {
            // The task sleeps between frames, so the grid is resolved again each time; if it is
            // gone the loop ends and the flag below is still lowered.
            engine::SceneObject* moving = grid.Get();
            if (!moving) break;
            const float t = std::clamp(static_cast<float>((engine::Time::TimeSinceStart() - began) / span), 0.0f, 1.0f);
            moving->SetPosition(start + (end - start) * t);
            for (const Riser& riser : risers) {
                if (engine::SceneObject* rising = riser.object.Get()) {
                    rising->SetPosition(riser.to - engine::Vector2{0, distance} * (1 - t));
                }
            }
            engine::SceneObject* wall = world.Find("TopBorder");
            // A downward scroll can stop short of its end once the wall has come down to 6; the
            // test follows the move, so it sees this frame's position if the wall moves with the
            // grid.
            if (t >= 1 || (distance < 0 && wall && wall->Position().y <= LowWall)) break;
            // The span grows by two thirds of each frame's time, so the scroll starts fast and
            // slows down. After 0.5 s it is at about 0.5 / 0.83 = 0.6 of the way, and it arrives
            // after about 1.5 s, when 0.5 + 1.5 / 1.5 equals the elapsed time.
            span += engine::Time::DeltaTime() / 1.5;
            co_await engine::WaitNextFrame();
        }
    }
    // This is reached also when there was nothing to scroll; otherwise the blocker would wait on
    // without end.
    levelMoving = false;
    // The opening scroll leads on to the banner. A scroll that ends in another state changes
    // neither the state nor firstMove.
    if (GameEvent::GameStatus() == GameState::WaitForPopup) {
        GameEvent::SetGameStatus(GameState::PrePlayBanner);
        firstMove = false;
    }
}

engine::Task creatorBall::getBallsForMesh()
{
    // The physics places the new balls' shapes at its next steps; asking before would find
    // every ball where it was instantiated.
    co_await engine::WaitSeconds(2.0 * engine::Time::FixedDeltaTime());
    if (engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld())) {
        for (engine::SceneObject* cellObject : GetWorld().FindAllWithTag("Mesh")) {
            Square* cell = cellObject->GetComponent<Square>();
            if (!cell) continue;
            const std::vector<engine::Collider2D*> hits =
                physics->OverlapCircleAll(cellObject->Position(), 0.2f, engine::PhysicsLayers::MaskOf(Ball::GridLayer));
            // A cell with no ball in reach keeps the link that LoadMap gave it. Otherwise the
            // first hit alone decides, and its ball replaces the earlier link.
            if (hits.empty()) continue;
            if (Ball* found = hits.front()->Object().GetComponent<Ball>()) cell->SetBusy(found);
        }
    }
    co_await engine::WaitSeconds(0.5);
}
