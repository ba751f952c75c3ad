// Ball: the neighbour list, the colour match with its flood fill and thresholds, the connection
// to the top that the floating-group sweep asks for, and the fall.
#include "game/core/Ball.h"

#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace {

constexpr float TouchRadius = 0.5f;      // neighbours: colliders this close to the centre
constexpr std::size_t MaxNeighbours = 8;
constexpr float NeighbourReach = 1;      // a direct neighbour lies within this (cells are 0.67 apart)
constexpr float HangReach = 0.5f;        // a centre this far below the top wall hangs from it
constexpr int MatchThreshold = 3;
constexpr int BoostedThreshold = 2;      // with the colour boost
constexpr float FallRadius = 0.3f;

// The gate for joining a colour group: both the seed search and the flood fill pass over a ball
// whose kind fails it.
bool Matchable(const ItemKind& kind) { return kind.itemType == ItemTypes::Simple || kind.itemType == ItemTypes::Cub; }

bool Contains(const std::vector<engine::ComponentHandle<Ball>>& list, Ball* ball)
{
    const engine::ComponentHandle<Ball> wanted(ball);
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

float Distance(const Ball& a, const Ball& b) { return (a.Object().Position() - b.Object().Position()).Length(); }

} // namespace

// Rebuilds nearBalls from the colliders around this ball. CheckNearestBall walks this list without
// refreshing it, so the list must be rebuilt after the grid changes and before a connection
// search.
void Ball::ConnectNearBalls()
{
    if (hooks.connectNearBalls) {
        hooks.connectNearBalls(*this);
        return;
    }
    // Cleared ahead of the physics check, so a world without physics leaves an empty list rather
    // than stale neighbours.
    nearBalls.clear();
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) return;
    for (engine::Collider2D* collider :
         physics->OverlapCircleAll(Object().Position(), TouchRadius, engine::PhysicsLayers::MaskOf(GridLayer))) {
        if (nearBalls.size() >= MaxNeighbours) break;
        Ball* near = collider->Object().GetComponent<Ball>();
        // A ball met through more than one of its colliders is still one neighbour.
        if (!near || near == this || Contains(nearBalls, near)) continue;
        nearBalls.emplace_back(near);
    }
}

// The callback also runs when the match fails or the ball is already destroyed, so a miss is
// followed by the floating-group sweep too.
void Ball::DestroyMatchColors()
{
    if (hooks.destroyMatchColors) {
        hooks.destroyMatchColors(*this);
        return;
    }
    CheckNearestColor([] {
        if (mainscript* controller = mainscript::Instance()) controller->StartTask(controller->SeekAndDestroyAloneBall());
    });
}

// The boost read here is this ball's own: while it is set, every colour compares equal.
bool Ball::ColorComparision(const Ball& other, ItemColor color) const
{
    return colorBoost || color == other.ItemKind.color;
}

// Looks through the whole world with no distance test, and may return the asking ball itself;
// CheckNearestColor narrows the result.
std::vector<engine::SceneObject*> Ball::FindBallsByColor(ItemColor color) const
{
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* tagged : GetWorld().FindAllWithTag("Ball")) {
        const Ball* ball = tagged->GetComponent<Ball>();
        if (!ball || ball->destroyed || !Matchable(ball->ItemKind)) continue;
        if (ColorComparision(*ball, color)) found.push_back(tagged);
    }
    return found;
}

// Builds the group in two stages: same-coloured balls within reach become seeds, then each seed
// floods outwards. A red ball touching one red that touches a second red gives a group of 3, which
// meets MatchThreshold; a lone pair gives 2 and passes only with the boost.
void Ball::CheckNearestColor(Callback callback)
{
    if (destroyed) {
        if (callback) callback();
        return;
    }
    const engine::ComponentHandle<Ball> self(this);
    std::vector<engine::ComponentHandle<Ball>> group{self};
    for (engine::SceneObject* candidate : FindBallsByColor(ItemKind.color)) {
        Ball* ball = candidate->GetComponent<Ball>();
        // A ball already swept in by an earlier seed's fill must not be counted twice.
        if (!ball || Contains(group, ball)) continue;
        const float distance = Distance(*this, *ball);
        // With cells 0.67 apart an adjacent ball passes, while one two cells along the row, at
        // 1.34, does not. Zero distance is refused as well.
        if (distance <= 0 || distance > NeighbourReach) continue;
        group.emplace_back(ball);
        // The fill follows the seed's own colour. A boosted ball touching one blue and one green
        // therefore collects both clusters.
        ball->CheckNextNearestColor(group, 0);
    }
    const int size = static_cast<int>(group.size());
    const int threshold = colorBoost ? BoostedThreshold : MatchThreshold;
    mainscript* controller = mainscript::Instance();
    // Stored before the threshold test, so the controller sees the size of a failed match as well.
    if (controller) controller->countOfPreparedToDestroy = size;
    if (size < threshold) {
        if (controller) controller->SetComboCount(0);
        if (callback) callback();
        return;
    }
    if (!controller) {
        if (callback) callback();
        return;
    }
    // The combo grows by one per successful match and drops to zero on a group that is too small.
    controller->SetComboCount(controller->ComboCount() + 1);
    controller->DestroyBallsArray(group, false, std::move(callback), colorBoost);
}

// A depth-first flood in which the group doubles as the visited set: it ends when no matching ball
// in reach is outside the group.
void Ball::CheckNextNearestColor(std::vector<engine::ComponentHandle<Ball>>& group, int counter)
{
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) return;
    for (engine::Collider2D* collider :
         physics->OverlapCircleAll(Object().Position(), NeighbourReach, engine::PhysicsLayers::MaskOf(GridLayer))) {
        Ball* ball = collider->Object().GetComponent<Ball>();
        if (!ball || ball->destroyed || Contains(group, ball)) continue;
        // Compares plain colours instead of using ColorComparision, so the boost reaches the
        // starting ball's direct neighbours and spreads no further.
        if (ball->ItemKind.color != ItemKind.color || !Matchable(ball->ItemKind)) continue;
        // The overlap can report a collider whose edge is in the circle while its centre lies
        // outside, hence the second test on centres.
        if (Distance(*this, *ball) > NeighbourReach) continue;
        // Added before recursing; otherwise two adjacent balls would keep calling each other
        // without end.
        group.emplace_back(ball);
        ball->CheckNextNearestColor(group, counter + 1);
    }
}

// Searches depth-first for a path to the top wall. True means this ball hangs, and the group has
// been emptied into the controller's list when a wall or known hanging ball was reached; false
// leaves in the group the balls visited without finding support.
bool Ball::CheckNearestBall(std::vector<engine::ComponentHandle<Ball>>& group)
{
    mainscript* controller = mainscript::Instance();
    // Without a controller there is no top wall to fall from: everything hangs.
    const engine::SceneObject* top = controller ? controller->TopBorder.Get() : nullptr;
    if (!controller || !top) return true;
    std::vector<engine::ComponentHandle<Ball>>& hanging = controller->controlArray;
    // With the top wall at y 5, a ball at 4.6 hangs by itself, while one at 4.0 needs a neighbour
    // that does. Meeting a ball already known to hang ends the search early.
    if (top->Position().y - Object().Position().y <= HangReach || Contains(hanging, this)) {
        // Dead-end branches move over too: they connect to the same chain, so they hang with it.
        for (const engine::ComponentHandle<Ball>& ball : group) {
            if (!Contains(hanging, ball.Get())) hanging.push_back(ball);
        }
        group.clear();
        return true;
    }
    group.emplace_back(this);
    // A copy: the deeper searches may refresh nothing, but the list must not move under us.
    const std::vector<engine::ComponentHandle<Ball>> near = nearBalls;
    for (const engine::ComponentHandle<Ball>& handle : near) {
        Ball* ball = handle.Get();
        // A ball that StartFall moved off the grid layer holds nothing up, even if it is still
        // listed as a neighbour.
        if (!ball || ball->Object().Layer() != GridLayer || Contains(group, ball)) continue;
        const float distance = Distance(*this, *ball);
        if (distance <= 0 || distance > NeighbourReach) continue;
        if (ball->CheckNearestBall(group)) return true;
    }
    return false;
}

// Detaches the ball from the grid and hands it to physics. The falling flag makes a repeated call
// do nothing.
void Ball::StartFall()
{
    if (hooks.startFall) {
        hooks.startFall(*this);
        return;
    }
    if (falling) return;
    engine::SceneObject& own = Object();
    // FindBallsByColor searches by the "Ball" tag, so the new tag takes this ball out of later
    // matches.
    own.SetTag("Destroy");
    SetEnabled(false);
    // Cleared only while the cell still names this ball, so a ball that has since taken the cell
    // stays in it.
    if (Square* cell = square.Get(); cell && cell->Busy() == this) cell->SetBusy(nullptr);
    if (isTarget && LevelData::GetTarget() == TargetType::RescuePets && hooks.flyToTarget) hooks.flyToTarget(*this);
    setTarget = false;
    // Having no parent is also what lets ColorManager remove the ball once it drops below its
    // limit.
    own.SetParent(nullptr);
    // Neighbour queries and the colour fill look at GridLayer alone, so from here they no longer
    // meet this ball.
    own.SetLayer(FallingLayer);
    engine::Rigidbody2D* body = own.GetComponent<engine::Rigidbody2D>();
    if (!body) body = &own.AddComponent<engine::Rigidbody2D>();
    _rb = body;
    body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    body->SetGravityScale(1);
    body->SetFreezeRotation(true);
    const engine::Vector2 velocity = body->Velocity();
    // A random sideways push is added to the current velocity, so balls released together drift
    // apart; the vertical part is kept.
    body->SetVelocity({velocity.x + static_cast<float>(engine::Random::Range(-2, 2)), velocity.y});
    if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) {
        circle->SetEnabled(true);
        circle->SetTrigger(false);
        circle->SetRadius(FallRadius);
    }
    falling = true;
}
