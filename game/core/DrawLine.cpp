/*
 * Predicts where a shot will go and shows it as dots. Update follows the pointer and calls Draw
 * for each ray; Draw aims the ray, Trace finds what it meets, and GeneratePositionsPoints lays the
 * dots. Trace also leaves its findings in the controller's per-ray records, which the shot steers
 * by. `waypoints` is working space for the ray being computed, and rayWaypoints keeps each ray's
 * result. Ray 0 is the main line; rays 1 and 2 are drawn only for a triple shot.
 */
#include "game/core/DrawLine.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/LinePoint.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using engine::Vector2;

constexpr int BorderLayer = 11;
constexpr float ReboundCastLength = 1000;
// Slightly more than half the 0.67 cell spacing, so a line crossing between two adjacent centres
// still catches at least one of them.
constexpr float CellReach = 0.35f;           // a cell is on the line when its centre is this close
constexpr float WallClearance = 1e-3f;       // the rebound cast starts just off the wall
constexpr int ContinuationWithoutBoost = 3;

// The two named borders share the layer but do not stop the line, so the trace carries on past
// them.
bool IsSideOrTopWall(const engine::SceneObject& object)
{
    return object.Layer() == BorderLayer && object.Name() != "GameOverBorder" && object.Name() != "borderForRoundedLevels";
}

void ShowDot(engine::SceneObject& dot, Vector2 at, engine::Color color, bool shown)
{
    dot.SetPosition(at);
    if (auto* sprite = dot.GetComponent<engine::SpriteRenderer>()) {
        sprite->color = color;
        sprite->SetEnabled(shown);
    }
}

// Lays dots `spacing` apart from `from` towards `to`, the first `count` of them; those past the
// end stay at `to` (heapFirst) or hidden. Each dot streams towards the next one's place.
template <std::size_t N>
void LayDots(const std::array<engine::ObjectHandle, N>& dots, int count, Vector2 from, Vector2 to, float spacing,
             bool heapAtEnd, engine::Color color)
{
    const Vector2 span = to - from;
    const float length = span.Length();
    // A line of almost no length gets a zero direction instead of a division by zero.
    const Vector2 direction = length < 1e-5f ? Vector2{0, 0} : span * (1 / length);
    LinePoint* previous = nullptr;
    for (int j = 0; j < count && j < static_cast<int>(N); ++j) {
        engine::SceneObject* dot = dots[static_cast<std::size_t>(j)].Get();
        if (!dot) continue;
        // With spacing 0.5 and length 1.2 the dots stand at 0, 0.5 and 1.0. The fourth would be at
        // 1.5, so it either rests on the end point or stops the loop.
        const float along = static_cast<float>(j) * spacing;
        if (along >= length && !heapAtEnd) break;
        const Vector2 at = along < length ? from + direction * along : to;
        ShowDot(*dot, at, color, true);
        auto* point = dot->GetComponent<LinePoint>();
        if (!point) continue;
        point->startPoint = at;
        // Points at itself until the following dot overwrites it, so the last dot has nowhere to
        // stream to.
        point->nextPoint = at;
        if (previous) previous->nextPoint = at;
        previous = point;
    }
}

} // namespace

// The first line to wake becomes the shared instance; later ones leave it alone.
void DrawLine::Awake()
{
    if (!instance) instance = this;
}

void DrawLine::OnDestroy()
{
    // Only the registered line clears the instance, so destroying another one does not take it
    // away.
    if (instance.Get() == this) instance = {};
}

// Fixes the launch point that every trace starts from, then builds the dots of all rays and hides
// them. The straight line upwards is a placeholder until the first Draw.
void DrawLine::Start()
{
    const engine::SceneObject* catapult = GetWorld().Find("boxCatapult");
    waypoints[0] = catapult ? catapult->Position() : Object().Position();
    waypoints[1] = waypoints[0] + Vector2{0, 5};
    waypoints[2] = waypoints[1];
    for (int i = 0; i < Rays; ++i) {
        GeneratePoints(i);
        rayWaypoints[static_cast<std::size_t>(i)] = waypoints;
        GeneratePositionsPoints(i);
        HidePoints(i);
    }
}

// Meant to run once per ray: a second call would replace the handles while the earlier dots stayed
// on as children.
void DrawLine::GeneratePoints(int i)
{
    engine::World& world = GetWorld();
    const auto make = [&](engine::ObjectHandle& target) {
        engine::SceneObject& dot = world.CreateObject("LinePoint", &Object());
        dot.SetPosition(Object().Position());
        dot.SetLocalScale({dotScale, dotScale});
        auto& picture = dot.AddComponent<engine::SpriteRenderer>();
        picture.sprite = dotSprite;
        picture.sortingOrder = 50;
        dot.AddComponent<LinePoint>()._drawLine = this;
        target = dot.Handle();
    };
    for (engine::ObjectHandle& target : pointers[static_cast<std::size_t>(i)]) make(target);
    for (engine::ObjectHandle& target : pointers2[static_cast<std::size_t>(i)]) make(target);
}

// A hook that is not set counts as no boost. The number affects just the part of the line after a
// rebound.
int DrawLine::GetAimPoints() const
{
    const bool boosted = Ball::hooks.isAimBoostActive && Ball::hooks.isAimBoostActive();
    return boosted ? ContinuationDots : ContinuationWithoutBoost;
}

void DrawLine::HidePoints(int i)
{
    const auto hide = [](const engine::ObjectHandle& handle) {
        if (engine::SceneObject* dot = handle.Get()) {
            if (auto* sprite = dot->GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
        }
    };
    for (const engine::ObjectHandle& dot : pointers.at(static_cast<std::size_t>(i))) hide(dot);
    for (const engine::ObjectHandle& dot : pointers2.at(static_cast<std::size_t>(i))) hide(dot);
}

void DrawLine::HideAllPoints()
{
    for (int i = 0; i < Rays; ++i) HidePoints(i);
}

void DrawLine::GeneratePositionsPoints(int i)
{
    if (const mainscript* controller = mainscript::Instance()) {
        const Square* catapult = controller->boxCatapults.Get();
        const Ball* loaded = catapult ? catapult->Busy() : nullptr;
        if (loaded) {
            if (const auto* sprite = loaded->Object().GetComponent<engine::SpriteRenderer>()) {
                // The dots take the loaded ball's tint at full opacity. With an empty catapult the
                // last colour is kept.
                _col = sprite->color;
                _col.a = 255;
            }
        }
    }
    // LayDots shows the dots it needs and hides none, so without this a shorter line would leave
    // old dots behind.
    HidePoints(i);
    const std::array<Vector2, 3>& points = rayWaypoints.at(static_cast<std::size_t>(i));
    LayDots(pointers.at(static_cast<std::size_t>(i)), FirstDots, points[0], points[1], FirstSpacing, true, _col);
    LayDots(pointers2.at(static_cast<std::size_t>(i)), GetAimPoints(), points[1], points[2], ContinuationSpacing, false, _col);
}

// Reserves for ray i the first free cell met going from `from` to `to`. The record is cleared
// first, so finding none leaves it empty.
void DrawLine::GetReversSquare(Vector2 from, Vector2 to, int i)
{
    mainscript* controller = mainscript::Instance();
    const creatorBall* builder = creatorBall::Instance();
    if (!controller) return;
    auto& reserved = controller->reverseMesh.at(static_cast<std::size_t>(i));
    reserved = {};
    if (!builder) return;
    const Vector2 span = to - from;
    const float lengthSquared = span.SquaredLength();
    std::vector<std::pair<float, Square*>> met;
    for (const engine::ComponentHandle<Square>& handle : builder->squares) {
        Square* cell = handle.Get();
        if (!cell) continue;
        const Vector2 centre = cell->Object().Position();
        // t is how far along the line the point nearest the centre lies, held within 0..1. From
        // (0,0) to (0,-4), a centre at (0.3,-1) gives 4 / 16 = 0.25; the nearest point is (0,-1),
        // 0.3 away, so the cell is listed.
        const float t = lengthSquared < 1e-10f ? 0 : std::clamp(engine::Dot(centre - from, span) / lengthSquared, 0.0f, 1.0f);
        if (engine::Distance(from + span * t, centre) <= CellReach) met.emplace_back(t, cell);
    }
    // The builder's list is not in line order, so the cells are sorted by distance along the line;
    // ties keep the builder's order.
    std::stable_sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [t, cell] : met) {
        const Ball* resting = cell->Busy();
        // A cell whose ball is already destroyed counts as free.
        if (resting && !resting->Destroyed()) continue;
        // Two rays of one shot never settle in the same cell.
        bool held = false;
        for (std::size_t other = 0; other < controller->reverseMesh.size(); ++other) {
            if (other != static_cast<std::size_t>(i) && controller->reverseMesh[other].Get() == cell) held = true;
        }
        if (held) continue;
        reserved = cell;
        return;
    }
}

void DrawLine::Draw(Vector2 worldPoint, int i)
{
    mainscript* controller = mainscript::Instance();
    if (!controller || i < 0 || i >= Rays || mainscript::StopControl) return;
    // Too low an aim hides every ray and traces nothing, so the controller's records stay as the
    // last trace left them.
    if (worldPoint.y < controller->lowerLineAngle) {
        HideAllPoints();
        return;
    }
    Vector2 aim = worldPoint;
    // The side rays aim at points beside the pointer, at its height, so the fan narrows as the
    // pointer moves away from the launcher.
    if (i == 1) aim.x += TripleSpread;
    if (i == 2) aim.x -= TripleSpread;
    if (i == 0) {
        // True when the pointer has practically not moved since the last draw of ray 0.
        _startAnim = (worldPoint - _lastMousePos).SquaredLength() < 1e-10f;
        _lastMousePos = worldPoint;
    }
    const Vector2 towards = aim - waypoints[0];
    const float length = towards.Length();
    const Vector2 direction = length < 1e-5f ? Vector2{0, 0} : towards * (1 / length);
    Trace(*controller, direction, i);
    rayWaypoints[static_cast<std::size_t>(i)] = waypoints;
    // A resting pointer leaves the main ray's dots where they are. The trace above still runs, so
    // the records follow changes on the board.
    if (!_startAnim || i != 0) GeneratePositionsPoints(i);
}

// Follows the ray from the launcher to a live ball, to the top wall, or off one side wall to a
// ball. The loop relies on hits arriving nearest first, because the first one that counts ends it.
void DrawLine::Trace(mainscript& controller, Vector2 direction, int i)
{
    const auto ray = static_cast<std::size_t>(i);
    // Every record of this ray describes this computation only.
    controller.ballOnLine[ray] = {};
    controller.touchTheBorder[ray] = false;
    controller.reverseMesh[ray] = {};
    if (controller.collidingPoints.size() < static_cast<std::size_t>(Rays)) controller.collidingPoints.resize(Rays);
    const Vector2 p0 = waypoints[0];
    controller.collidingPoints[ray] = p0;
    // The line shown when nothing is met: ten units straight ahead with no continuation.
    waypoints[1] = p0 + direction * 10;
    waypoints[2] = waypoints[1];

    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) return;
    // Mesh cells are left out of the cast; free ones are found by GetReversSquare instead.
    const engine::LayerMask mask = engine::AllLayers & ~engine::PhysicsLayers::MaskOf(creatorBall::MeshLayer);
    for (const engine::RaycastHit2D& hit : physics->LinecastAll(p0, p0 + direction * CastLength, mask)) {
        engine::SceneObject* hitObject = hit.object.Get();
        if (!hitObject) continue;
        if (IsSideOrTopWall(*hitObject)) {
            controller.collidingPoints[ray] = hit.point;
            waypoints[1] = hit.point;
            waypoints[2] = hit.point;
            // The top wall ends the ray without a rebound. In Round levels no cell is reserved for
            // it.
            if (hitObject->Name() == "TopBorder") {
                // The shot sticks under the top wall: the first free cell back from the contact.
                if (LevelData::GetTarget() != TargetType::Round) GetReversSquare(hit.point, p0, i);
                return;
            }
            // The rebound turns away from the wall that was hit, whichever side it is on.
            const bool leftWall = hitObject->Position().x < 0;
            // The sign comes from the wall's side, not from flipping x: (-0.6, 0.8) at a left wall
            // becomes (0.6, 0.8), and an x already pointing inwards stays so.
            const Vector2 rebound{leftWall ? std::abs(direction.x) : -std::abs(direction.x), direction.y};
            const Vector2 start = hit.point + rebound * WallClearance;
            // Just long enough for all the continuation dots; a ball met below shortens it.
            waypoints[2] = hit.point + rebound * ContinuationSpacing * static_cast<float>(ContinuationDots);
            const engine::LayerMask balls = engine::PhysicsLayers::MaskOf(Ball::GridLayer);
            // Looks for balls alone, so a single rebound is traced and a second wall does not bend
            // the line again.
            for (const engine::RaycastHit2D& met : physics->RaycastAll(start, rebound, ReboundCastLength, balls)) {
                engine::SceneObject* metObject = met.object.Get();
                Ball* ball = metObject ? metObject->GetComponent<Ball>() : nullptr;
                if (!ball || ball->Destroyed()) continue;
                controller.ballOnLine[ray] = ball;
                // Set when a ball is found after the rebound, not merely because a wall was
                // touched.
                controller.touchTheBorder[ray] = true;
                waypoints[2] = met.point;
                break;
            }
            return;
        }
        if (hitObject->Layer() == Ball::GridLayer) {
            Ball* ball = hitObject->GetComponent<Ball>();
            // A destroyed ball is passed through, and the ray goes on to the next hit.
            if (!ball || ball->Destroyed()) continue;
            controller.ballOnLine[ray] = ball;
            waypoints[1] = hit.point;
            // Equal end points give the second leg no length, so a direct hit shows no
            // continuation dots.
            waypoints[2] = hit.point;
            return;
        }
    }
}

// Unlike `draw`, this keeps its answer after the release, until the next press replaces it.
bool DrawLine::PressStartedAiming() const { return pressAims; }

// The order matters: a press sets `draw`, a release traces once more while `draw` is still set,
// and only then is it cleared.
void DrawLine::Update()
{
    mainscript* controller = mainscript::Instance();
    const BallPointerSource& pointer = Ball::pointerSource;
    if (!controller || !pointer.input) return;
    const engine::Input& input = *pointer.input;
    const bool overUi = pointer.ui && pointer.ui->IsPointerOverUI();
    if (input.WasPointerPressed()) {
        // Judged by the UI at the press itself: a button that closed its panel on this very tap
        // has gone by now, but the tap was still the button's.
        pressAims = !overUi && !(pointer.ui && pointer.ui->PressBeganOverUI());
        draw = pressAims;
    }
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (input.WasPointerReleased() && draw && camera && !mainscript::StopControl) {
        // The line is created before the launcher balls and runs first: the shot fired on this
        // release steers by the records of the release point itself.
        Draw(camera->ScreenToWorld(input.PointerPosition()), 0);
    }
    // The second test also ends the aiming when the pointer is up without a release having been
    // reported this frame.
    if (input.WasPointerReleased() || !input.IsPointerDown()) draw = false;
    if (draw && camera && !mainscript::StopControl && GameEvent::GameStatus() == GameState::Playing) {
        const Vector2 world = camera->ScreenToWorld(input.PointerPosition());
        Draw(world, 0);
        const Ball* loaded = controller->lauchingBall.Get();
        // The side rays follow ray 0 in the same frame, so they are checked against the cell it
        // has just reserved.
        if (loaded && loaded->PowerUp() == Powerups::TRIPLE) {
            Draw(world, 1);
            Draw(world, 2);
        }
        return;
    }
    // Reached on each frame without live aiming, so the line vanishes as soon as the pointer lifts
    // or the game leaves play.
    HideAllPoints();
}
