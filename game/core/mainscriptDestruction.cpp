// mainscript: the destruction sequences that take balls off the board: the paced destruction of
// a matched group, the floating-group sweep, the explosion, the leaf column, the row clearing
// with its water wave, and single balls. Each is a task of the controller; every wait is
// followed by a fresh look through handles, since anything may be gone by then.
#include "game/core/mainscript.h"

#include "game/core/Ball.h"
#include "game/core/BeginLeafAnimation.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/WaitForDestroyComponent.h"
#include "game/core/WaitWhileDestroy.h"
#include "game/core/creatorBall.h"

#include "framework/utils/RegisteApi.h"

#include "engine/core/Random.h"
#include "engine/draw/Drawable.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

using BallHandle = engine::ComponentHandle<Ball>;

constexpr int SoundEvery = 6;          // every sixth ball of a burst plays a combo clip
constexpr int BurstClips = 4;          // drawn from the first four
constexpr double MinSweepPause = 0.6;  // seconds before the sweep looks at the board
constexpr double SweepBallsPerSecond = 50;
constexpr float NearRing = 0.9f;       // explosion cells this close go first
constexpr double RingCellPause = 0.0001;
constexpr double PopPause = 0.1;
constexpr int Pops = 3;
constexpr int LeafHeight = 6;          // rows above the bottom row of the leaf column
constexpr int LeafAbove = 20;          // drawing order above the ball it covers
constexpr double LeafPause = 0.05;
constexpr int ExplosionAbove = 50;
constexpr float RowReach = 10;         // world units either side of a cleared row's ball
constexpr int RowCells = 10;           // columns either side
constexpr double WavePause = 0.02;
constexpr double WaveBurstPause = 0.01;
constexpr std::array<Powerups, 1> KeepWater{Powerups::WATER};  // the wave fires no other WATER ball

// Sound is optional: when the upper layers have set no playClip hook, the call does nothing and
// the sequences run on silently.
void Play(std::string_view list, int index)
{
    if (mainscript::Hooks.playClip) mainscript::Hooks.playClip(list, index);
}

// An object without a Drawable counts as order 0, so DrawAbove still gets a usable base from it.
int DrawingOrder(const engine::SceneObject& object)
{
    const auto* drawn = object.GetComponent<engine::Drawable>();
    return drawn ? drawn->sortingOrder : 0;
}

// Every drawing of the effect and its children goes `above` over the ball's own order.
void DrawAbove(engine::SceneObject& effect, const engine::SceneObject& ball, int above)
{
    // The order is worked out from the ball at every depth, not from the parent effect, so nested
    // drawings don't climb: a ball at 5 with above 20 puts the effect, its children and their
    // children all at 25.
    const int order = DrawingOrder(ball) + above;
    for (engine::Drawable* drawn : effect.GetComponents<engine::Drawable>()) drawn->sortingOrder = order;
    for (std::size_t i = 0; i < effect.ChildCount(); ++i) DrawAbove(*effect.Child(i), ball, above);
}

// An effect from the template at the cell, or nullptr when the template is not registered.
engine::SceneObject* MakeEffect(engine::World& world, const std::string& path, engine::SceneObject& cell, bool attach)
{
    // The path is tested before Instantiate, so a missing template costs only the picture. Callers
    // must accept nullptr and carry on with the cell.
    if (path.empty() || !world.Templates().Has(path)) return nullptr;
    engine::SceneObject* effect = world.Instantiate(path, attach ? &cell : nullptr);
    if (!effect) return nullptr;
    effect->SetPosition(cell.Position());
    effect->SetRotation(cell.Rotation());
    return effect;
}

// Keeps to one marker per ball. PacedDestruction takes a single marker off a ball that survives,
// so a second one would stay behind on it.
void Mark(Ball& ball)
{
    if (!ball.Object().GetComponent<WaitForDestroyComponent>()) ball.Object().AddComponent<WaitForDestroyComponent>();
}

// Objects that went away in the meantime are skipped through their handles, so the list may be
// older than the scene.
void RemoveAll(engine::World& world, const std::vector<engine::ObjectHandle>& objects)
{
    for (const engine::ObjectHandle& handle : objects) {
        if (engine::SceneObject* object = handle.Get()) world.Destroy(object);
    }
}

// Gives nullptr both for a cell that is gone and for an empty one; callers treat the two alike.
Ball* Occupant(const engine::ComponentHandle<Square>& handle)
{
    const Square* cell = handle.Get();
    return cell ? cell->Busy() : nullptr;
}

// Keeps the order of first insertion, which matters because PacedDestruction works through its
// balls in list order.
void AddOnce(std::vector<BallHandle>& list, const BallHandle& ball)
{
    if (std::find(list.begin(), list.end(), ball) == list.end()) list.push_back(ball);
}

} // namespace

bool mainscript::Claimed(const BallHandle& ball) const
{
    return std::find(pacedClaims.begin(), pacedClaims.end(), ball) != pacedClaims.end();
}

// The list goes into the task by value, so the caller may change or drop its own vector while the
// balls are still being taken one by one.
void mainscript::DestroyBallsArray(const std::vector<BallHandle>& balls, bool byPower, std::function<void()> callback,
                                   bool colorball)
{
    StartTask(PacedDestruction(balls, byPower, std::move(callback), colorball));
}

engine::Task mainscript::PacedDestruction(std::vector<BallHandle> balls, bool byPower, std::function<void()> callback,
                                          bool colorball)
{
    const std::vector<BallHandle> distinct = RegisteApi::ToAlone(balls);
    std::vector<BallHandle> own;
    std::vector<BallHandle> heldElsewhere;
    // Splits the group by who holds each ball. If one run holds A, B and C and a second is given
    // B, C and D, the second owns only D and leaves B and C alone.
    for (const BallHandle& ball : distinct) {
        if (!ball) continue;
        if (Claimed(ball)) heldElsewhere.push_back(ball);
        else own.push_back(ball);
    }
    // Nothing waits between the Claimed test and this insertion, so two runs can't both take the
    // same ball. A wait placed in between would break that.
    pacedClaims.insert(pacedClaims.end(), own.begin(), own.end());
    // The position is read now because the first ball may be gone by the time the combo text is
    // shown at it. Without a first ball the text goes to the default vector.
    const Ball* first = distinct.empty() ? nullptr : distinct.front().Get();
    const engine::Vector2 start = first ? first->Object().Position() : engine::Vector2{};
    int scoreCounter = 1;
    int soundCounter = 0;
    int taken = 0;
    for (const BallHandle& handle : own) {
        if (!handle) continue;
        AddOnce(destroyingBalls, handle);
        // The count includes only balls still present at their turn: a burst of 13 plays a clip at
        // the 6th and at the 12th.
        if (++soundCounter % SoundEvery == 0) Play("combo", engine::Random::Range(0, BurstClips));
        auto step = Ball::WaitPhysicsStep();
        co_await step;
        Ball* ball = handle.Get();
        if (!ball) continue;
        // The counter starts at 1 and rises before use, so the first ball gets 2, the second 3 and
        // so on. A ball that vanished during the wait uses up no step of the combo.
        ball->scoreCombo = ++scoreCounter;
        ball->Destroy(byPower, {}, {}, colorball);
        // Counts every ball Destroy was called on, survivors included; this is the number handed
        // to the combo text.
        ++taken;
        // A ball that survives (stone, shell) is no longer being destroyed.
        if (Ball* survivor = handle.Get(); survivor && !survivor->_destroyStarted) {
            // The handle was read again after Destroy, which may have removed the ball, so the
            // ball is touched here only once it is known to be there still.
            if (auto* marker = ball->Object().GetComponent<WaitForDestroyComponent>()) GetWorld().Destroy(marker);
        }
    }
    // Drops only this run's claims, as other runs may still hold theirs. It comes before the
    // callback, so a follow-up that hands over the same balls again doesn't find them held by a
    // finished run.
    std::erase_if(pacedClaims, [&own](const BallHandle& ball) { return std::find(own.begin(), own.end(), ball) != own.end(); });

    if (taken > 0) {
        if (Hooks.showComboText) Hooks.showComboText(taken, start.x, start.y);
        // Red packets count only while no score is stored for the level: level 7 reads "Score7",
        // and a missing key gives 0 just as a stored 0 does.
        if (engine::Prefs::GetInt("Score" + std::to_string(currentLevel), 0) == 0) CheckRed();
    } else if (!heldElsewhere.empty()) {
        // The same group handed over twice: its follow-up waits for the run that destroys it.
        auto held = engine::WaitWhile([this, heldElsewhere] {
            // The balls are captured by value and looked up anew at each test, so the wait ends
            // once the other runs have dropped every one of them, whether or not the balls
            // survived.
            return std::any_of(heldElsewhere.begin(), heldElsewhere.end(), [this](const BallHandle& b) { return Claimed(b); });
        });
        co_await held;
    }
    // Reached on each path that runs to the end, even with an empty list or when all the balls had
    // gone. Explosion relies on this to remove its effects.
    if (callback) callback();
}

engine::Task mainscript::SeekAndDestroyAloneBall()
{
    // Cleared before any wait and before the joining test, so a call that only joins a waiting
    // sweep also frees this slot.
    newBall2 = {};
    // Larger groups get more time: 100 prepared balls give 2 seconds, while 20 would give 0.4 and
    // are raised to 0.6. The minimum applies up to 30 balls.
    const double pause = std::max(static_cast<double>(countOfPreparedToDestroy) / SweepBallsPerSecond, MinSweepPause);
    const double looksAt = engine::Time::TimeSinceStart() + pause;
    // A deadline still ahead means a sweep is waiting. If it looks at 10.5 and this call at 10.3
    // needs 0.6, the deadline moves to 10.9 and this call ends. A deadline already past is not
    // joined: the new sweep takes over under a new token.
    if (sweepLooksAt >= 0 && engine::Time::TimeSinceStart() < sweepLooksAt) {
        // The waiting sweep has not looked yet, so it sees everything this one would.
        sweepLooksAt = std::max(sweepLooksAt, looksAt);
        co_return;
    }
    sweepLooksAt = looksAt;
    const int token = ++sweepToken;
    // A loop rather than one wait, because a joining call may have pushed the deadline back while
    // this sweep slept.
    while (engine::Time::TimeSinceStart() < sweepLooksAt) {
        auto wait = engine::WaitSeconds(sweepLooksAt - engine::Time::TimeSinceStart());
        co_await wait;
        if (sweepToken != token) co_return;  // a later sweep took over
    }
    // From here on the sweep is looking at the board, so a new request must start its own sweep
    // instead of joining this one.
    sweepLooksAt = -1;

    // Balls have gone since the lists were last built, and the loop below reads nearBalls, so the
    // refresh must come first.
    ConnectNearBallsGlobal();
    // Balls found in controlArray are skipped below, so entries left from an earlier sweep would
    // keep those balls from being looked at.
    controlArray.clear();
    std::vector<BallHandle> group;
    for (engine::SceneObject* tagged : GetWorld().FindAllWithTag("Ball")) {
        Ball* ball = tagged->GetComponent<Ball>();
        // Balls already falling or destroyed are left out, and so are those whose Ball component
        // is enabled; only disabled ones are tested for a hold on the top.
        if (!ball || tagged->IsDestroyed() || ball->falling || ball->IsEnabled()) continue;
        if (ball->nearBalls.size() > 6) continue;
        if (std::find(controlArray.begin(), controlArray.end(), BallHandle(ball)) != controlArray.end()) continue;
        (void)ball->CheckNearestBall(group);
        if (!group.empty()) {
            FallBalls(group);
            // The same vector serves each search, so it must be empty again before the next ball;
            // otherwise the group just dropped would be handed over again.
            group.clear();
        }
    }
    StartTask(getBallsForMesh());
    if (::creatorBall* builder = creatorBall.Get()) builder->MoveLevelDown();

    auto endOfFrame = engine::WaitEndOfFrame();
    co_await endOfFrame;
    auto markers = WaitWhileDestroy(GetWorld()).Wait();
    co_await markers;

    // The shot ends only after the marker wait, so until then the rest of the game still sees a
    // ball in flight.
    newBall = {};
    // Only a blocked game goes back to Playing. Any other state set during the waits, such as the
    // end of the level, is kept.
    if (GameEvent::GameStatus() == GameState::BlockedGame) GameEvent::SetGameStatus(GameState::Playing);
    SetColorsForNewBall();
}

void mainscript::FallBalls(const std::vector<BallHandle>& balls)
{
    for (const BallHandle& handle : balls) {
        Ball* ball = handle.Get();
        if (!ball) continue;
        // Balls already falling are listed too, but StartFall below is called only on those that
        // are neither destroyed nor falling, so a repeated call starts no second fall.
        AddOnce(destroyingBalls, handle);
        if (!ball->Destroyed() && !ball->falling) ball->StartFall();
    }
}

// The task gets a handle instead of the reference, since the ball may be gone before the explosion
// has run its course.
void mainscript::DestroyAround(Ball& ball, int radius, Powerups powerUp, std::function<void()> callback)
{
    StartTask(Explosion(&ball, radius, powerUp, std::move(callback)));
}

engine::Task mainscript::Explosion(BallHandle ball, int radius, Powerups powerUp, std::function<void()> callback)
{
    engine::World& world = GetWorld();
    std::vector<engine::ComponentHandle<Square>> around;
    const Ball* power = ball.Get();
    // This raw pointer is used only before the first wait. The cells around are kept as handles
    // because they are visited after it.
    Square* own = power ? power->square.Get() : nullptr;
    if (const ::creatorBall* builder = creatorBall.Get(); builder && own) {
        for (Square* cell : builder->GetSquaresAround(*own, radius)) around.emplace_back(cell);
    }
    const engine::Vector2 centre = power ? power->Object().Position() : engine::Vector2{};
    std::vector<BallHandle> burst;
    std::vector<engine::ObjectHandle> effects;

    // Without a cell there is no effect and no burst, but the pops still play and the callback
    // still runs.
    if (Square* cell = own) {
        const std::string& path = powerUp == Powerups::TRIPLE ? tripleEffect : fireEffect;
        engine::SceneObject* effect = MakeEffect(world, path, cell->Object(), false);
        if (Ball* occupant = cell->Busy()) {
            occupant->HideBallAndTemplates();
            Mark(*occupant);
            if (effect) DrawAbove(*effect, occupant->Object(), ExplosionAbove);
            AddOnce(burst, occupant);
        }
        if (effect) effects.push_back(effect->Handle());
        auto endOfFrame = engine::WaitEndOfFrame();
        co_await endOfFrame;
    }
    // Two passes make the burst spread outwards: a cell at 0.8 is handled in the first, one at 1.5
    // in the second. The ball's own cell, at distance 0, was dealt with above and is left out of
    // both.
    for (const bool nearRing : {true, false}) {
        for (const engine::ComponentHandle<Square>& handle : around) {
            Square* cell = handle.Get();
            if (!cell) continue;
            const float distance = (cell->Object().Position() - centre).Length();
            if (distance <= 0 || (distance <= NearRing) != nearRing) continue;
            // The occupant is looked up when the cell's turn comes, since the pauses before it
            // give the board time to change. Hidden balls stay in their cells until the paced
            // destruction below takes them.
            if (Ball* occupant = cell->Busy()) {
                occupant->HideBallAndTemplates();
                AddOnce(burst, occupant);
            }
            auto pause = engine::WaitSeconds(RingCellPause);
            co_await pause;
        }
    }
    for (int i = 0; i < Pops; ++i) {
        auto pause = engine::WaitSeconds(PopPause);
        co_await pause;
        Play("pops", 0);
    }
    // The lambda runs long after this task has ended, so it holds copies and a handle to the
    // controller. If the controller is gone the effects are left alone, but the callback is still
    // called.
    const engine::ComponentHandle<mainscript> self(this);
    DestroyBallsArray(burst, false, [self, effects, callback] {
        if (mainscript* controller = self.Get()) RemoveAll(controller->GetWorld(), effects);
        if (callback) callback();
    }, false);
}

void mainscript::GrowEffectPub(Ball& ball, std::function<void()> callback)
{
    StartTask(LeafColumn(&ball, std::move(callback)));
}

engine::Task mainscript::LeafColumn(BallHandle ball, std::function<void()> callback)
{
    Play("leaf", 0);
    engine::World& world = GetWorld();
    std::vector<engine::ComponentHandle<Square>> column;
    std::string leafPath;
    if (Ball* power = ball.Get()) {
        // Copied now because the power ball is destroyed before the first leaf is made.
        leafPath = power->LeafEffect;
        const Square* cell = power->square.Get();
        int col = cell ? cell->col : 0;
        // Rows count downwards. Without an aimed ball the column starts one row above the ball's
        // own cell; with one it starts at the aimed ball's row, so row 8 asks for rows 2 to 8.
        int bottom = cell ? cell->row - 1 : 0;
        const Ball* aimed = ballOnLine[0].Get();
        const Square* aimedCell = aimed ? aimed->square.Get() : nullptr;
        if (aimedCell) {
            bottom = aimedCell->row;
            col = aimedCell->col;
        }
        // With neither cell known, col and bottom are only zero defaults, so no column is built
        // from them.
        if (const ::creatorBall* builder = creatorBall.Get(); builder && (cell || aimedCell)) {
            const engine::Vector2 top{static_cast<float>(col), static_cast<float>(bottom - LeafHeight)};
            const engine::Vector2 from{static_cast<float>(col), static_cast<float>(bottom)};
            for (Square* square : builder->GetSquares(top, from, true)) column.emplace_back(square);
        }
    }
    std::vector<BallHandle> taken;
    if (Ball* power = ball.Get()) {
        AddOnce(taken, ball);
        power->HideBallAndTemplates();
        power->Destroy();
    }
    struct Leaf {
        engine::ObjectHandle effect;
        engine::ComponentHandle<Square> cell;
    };
    std::vector<Leaf> leaves;
    for (const engine::ComponentHandle<Square>& handle : column) {
        Square* cell = handle.Get();
        if (!cell) {
            // A cell that has gone still takes its physics step, which keeps the pace of the
            // column even.
            auto step = Ball::WaitPhysicsStep();
            co_await step;
            continue;
        }
        engine::SceneObject* leaf = MakeEffect(world, leafPath, cell->Object(), true);
        if (Ball* occupant = cell->Busy()) {
            Mark(*occupant);
            AddOnce(taken, occupant);
            if (leaf) DrawAbove(*leaf, occupant->Object(), LeafAbove);
        }
        // Without a leaf template the cell is still taken; only the picture is missing.
        leaves.push_back({leaf ? leaf->Handle() : engine::ObjectHandle{}, handle});
        if (leaf) {
            // The animation runs as a task of the leaf itself and is polled through a handle, so a
            // leaf destroyed early ends the wait as well.
            if (auto* animation = leaf->GetComponent<BeginLeafAnimation>()) {
                const engine::ComponentHandle<BeginLeafAnimation> watched(animation);
                animation->StartTask(animation->OnFinishedTask({}));
                // A leaf that never reports its end must not hold the column.
                const double giveUp = engine::Time::TimeSinceStart() + WaitWhileDestroy::GiveUpSeconds;
                auto grown = engine::WaitUntil([watched, giveUp] {
                    const BeginLeafAnimation* watching = watched.Get();
                    return !watching || watching->finished || engine::Time::TimeSinceStart() >= giveUp;
                });
                co_await grown;
            }
        }
        // The ball is hidden only once the leaf over it has grown. The cell is read again because
        // it may have gone or changed its ball during the wait.
        if (Square* still = handle.Get()) {
            if (Ball* occupant = still->Busy()) occupant->HideBallAndTemplates();
        }
        auto step = Ball::WaitPhysicsStep();
        co_await step;
    }
    for (const Leaf& leaf : leaves) {
        if (Square* cell = leaf.cell.Get()) {
            // The second pass destroys whatever ball is in the cell now, then removes the leaf
            // covering it; seven cells take 0.35 seconds of pauses.
            if (Ball* occupant = cell->Busy()) occupant->Destroy();
        }
        if (engine::SceneObject* effect = leaf.effect.Get()) world.Destroy(effect);
        auto pause = engine::WaitSeconds(LeafPause);
        co_await pause;
    }
    if (callback) callback();
}

std::vector<BallHandle> mainscript::RowBalls(Ball& ball) const
{
    // The ball goes in first without a test, so the row holds at least this ball even without a
    // physics world or when the line misses it. AddOnce drops it when the line meets it again.
    std::vector<BallHandle> row{&ball};
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) return row;
    const engine::Vector2 at = ball.Object().Position();
    // Ten units either way reach past both default borders from anywhere between them: from x = 1
    // the line runs from -9 to 11.
    for (const engine::RaycastHit2D& hit : physics->LinecastAll(at - engine::Vector2{RowReach, 0}, at + engine::Vector2{RowReach, 0},
                                                                engine::PhysicsLayers::MaskOf(Ball::GridLayer))) {
        if (!hit.collider) continue;
        if (Ball* met = hit.collider->Object().GetComponent<Ball>()) AddOnce(row, met);
    }
    return row;
}

void mainscript::DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback)
{
    std::vector<engine::ComponentHandle<Square>> cells;
    const Square* own = ball.square.Get();
    if (const ::creatorBall* builder = creatorBall.Get(); builder && own) {
        // Column 4 asks for columns -6 to 14 of the same row. Only the water wave uses these
        // cells; the plain clearing finds its balls by a physics line instead.
        const engine::Vector2 left{static_cast<float>(own->col - RowCells), static_cast<float>(own->row)};
        const engine::Vector2 right{static_cast<float>(own->col + RowCells), static_cast<float>(own->row)};
        for (Square* cell : builder->GetSquares(left, right, true)) cells.emplace_back(cell);
    }
    if (!waterEffect) {
        // Only the plain clearing raises the combo, and does so at once, before any ball of the
        // row is destroyed.
        SetComboCount(ComboCount() + 1);
        DestroyBallsArray(RowBalls(ball), false, std::move(callback), false);
        return;
    }
    StartTask(WaterWave(&ball, std::move(cells), std::move(callback)));
}

engine::Task mainscript::WaterWave(BallHandle ball, std::vector<engine::ComponentHandle<Square>> cells,
                                   std::function<void()> callback)
{
    engine::World& world = GetWorld();
    std::string wavePath;
    if (Ball* power = ball.Get()) {
        power->LightEffect();
        const engine::Vector2 centre = power->Object().Position();
        for (const engine::ComponentHandle<Square>& handle : cells) {
            if (Ball* occupant = Occupant(handle)) occupant->disableBasicExplosion = true;
        }
        std::vector<std::pair<float, engine::ComponentHandle<Square>>> byDistance;
        for (const engine::ComponentHandle<Square>& handle : cells) {
            const Square* cell = handle.Get();
            // A cell that has gone still gets an entry, with distance 0, so both lists keep the
            // same length for the copy back. Squared lengths sort like true distances, so the wave
            // runs outwards from the ball.
            byDistance.emplace_back(cell ? (cell->Object().Position() - centre).SquaredLength() : 0.0f, handle);
        }
        std::stable_sort(byDistance.begin(), byDistance.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < cells.size(); ++i) cells[i] = byDistance[i].second;
    }
    if (Ball* launched = latestLaunchedBall.Get()) {
        // The wave's template comes from the last launched ball, not from the ball passed in, and
        // is copied before that ball is destroyed. Without a launched ball the path stays empty:
        // no waves are drawn, but the row is still cleared.
        wavePath = launched->waterEffect;
        launched->disableBasicExplosion = true;
        launched->Destroy();
    }
    std::vector<engine::ObjectHandle> waves;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (Square* cell = cells[i].Get()) {
            if (engine::SceneObject* wave = MakeEffect(world, wavePath, cell->Object(), true)) {
                wave->AddComponent<WaitForDestroyComponent>();
                if (Ball* occupant = cell->Busy()) DrawAbove(*wave, occupant->Object(), LeafAbove);
                waves.push_back(wave->Handle());
            }
            if (Ball* occupant = cell->Busy()) occupant->HideBallAndTemplates();
        }
        // Pausing after every other cell, from the first, lets the wave advance two cells at a
        // time: 20 cells take 10 pauses, 0.2 seconds.
        if (i % 2 == 0) {
            auto pause = engine::WaitSeconds(WavePause);
            co_await pause;
        }
    }
    Play("wave", 0);
    for (const engine::ComponentHandle<Square>& handle : cells) {
        if (Ball* occupant = Occupant(handle)) {
            Mark(*occupant);
            // Destroy may remove the ball, so LightEffect is reached through a handle taken
            // beforehand.
            const BallHandle alive(occupant);
            occupant->Destroy(true, KeepWater, {}, false);
            if (Ball* still = alive.Get()) still->LightEffect();
        }
        auto pause = engine::WaitSeconds(WaveBurstPause);
        co_await pause;
    }
    // The wave pictures stay until the last ball of the row has been handled, then go together.
    RemoveAll(world, waves);
    if (callback) callback();
}

void mainscript::DestroySingle(engine::SceneObject& single)
{
    Ball* ball = single.GetComponent<Ball>();
    if (!ball) return;
    // The row is gathered inside this call, while the ball still has its place on the board, so it
    // must come before the Destroy below. The row includes this ball; its later turn is skipped if
    // it has gone by then.
    if (single.CompareTag("light")) DestroyLine(*ball, false, {});
    ball->Destroy();
}
