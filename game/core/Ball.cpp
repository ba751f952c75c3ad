/*
 * Runs a ball from the launcher to its cell in the grid. Update turns a pointer release into a
 * shot through TryShoot, TryShootAt and StartBall; FixedUpdate then keeps the speed in range and
 * bounces the ball off the side borders. A contact or the top ends the flight in StopBall, whose
 * PullToMesh task finds a free cell, occupies it and starts the matching. The controller's newBall
 * and newBall2 mark the shot under way, and a shot that is lost must clear them. Tasks hold the
 * ball by handle, since it can be destroyed between or during their steps.
 */
#include "game/core/Ball.h"

#include "game/core/ColorManager.h"
#include "game/core/DrawLine.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/Camera.h"
#include "engine/draw/SpriteRenderer.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float RemoveBelowY = -7;     // a launcher ball or shot below this is gone
constexpr float TooHighY = 10;         // a shot above this stops or is destroyed
constexpr float LaunchForce = 10;      // times the aim vector, applied once as a force
constexpr float BounceSpeed = 10;      // towards the predicted ball after a wall bounce
constexpr float SlowRise = 1.5f;       // climbing slower than this is lifted to MinRise

mainscript* Controller() { return mainscript::Instance(); }

bool ShotsAllowedIn(GameState state) { return state == GameState::Playing || state == GameState::WaitForTarget2; }

void PlayClip(std::string_view name)
{
    if (mainscript::Hooks.playClip) mainscript::Hooks.playClip(name, 0);
}

} // namespace

void Ball::DelegateClear()
{
    OnThrew.ClearEventHandlers();
    OnDestroy.ClearEventHandlers();
}

engine::SceneObject* Ball::Meshes()
{
    // The controller's container comes first, then the builder's, and the search by name is only
    // the last resort.
    if (const mainscript* controller = Controller()) {
        if (engine::SceneObject* balls = controller->Balls.Get()) return balls;
    }
    if (const creatorBall* builder = creatorBall::Instance()) {
        if (engine::SceneObject* balls = builder->Meshes.Get()) return balls;
    }
    return engine::World::HasCurrent() ? engine::World::Current().Find("-Ball") : nullptr;
}

// Without a controller there are no borders: nothing bounces or stops at them.
float Ball::bottomBorder()
{
    const mainscript* controller = Controller();
    return controller ? controller->bottomBorder : -std::numeric_limits<float>::infinity();
}

float Ball::leftBorder()
{
    const mainscript* controller = Controller();
    return controller ? controller->leftBorder : -std::numeric_limits<float>::infinity();
}

float Ball::rightBorder()
{
    const mainscript* controller = Controller();
    return controller ? controller->rightBorder : std::numeric_limits<float>::infinity();
}

bool Ball::isPaused()
{
    const mainscript* controller = Controller();
    return controller && controller->isPaused;
}

Ball::Ball() = default;

engine::Component* Ball::TaskOwner()
{
    // Hosts that outlast a single ball are preferred, and the ball itself is the fallback. Null
    // means nobody active can run a task, and callers then skip it.
    if (mainscript* controller = Controller(); controller && controller->IsActiveAndEnabled()) return controller;
    if (creatorBall* builder = creatorBall::Instance(); builder && builder->IsActiveAndEnabled()) return builder;
    return IsActiveAndEnabled() ? this : nullptr;
}

void Ball::SetupBall(bool newball, int row, const ::ItemKind& kind)
{
    ItemKind = kind;
    newBall = newball;
    gridRow = row;
    originalColor = kind.color;
    engine::SceneObject& own = Object();
    if (newball) {
        own.SetLayer(LauncherLayer);
        // A launcher ball is enabled and a resting one disabled. HandleContact depends on this: it
        // ignores an enabled ball, so a shot stops only at resting ones.
        SetEnabled(true);
        if (engine::Camera* camera = engine::Camera::Main(GetWorld())) own.SetParent(&camera->Object());
        if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
        engine::Rigidbody2D* body = own.GetComponent<engine::Rigidbody2D>();
        if (!body) {
            body = &own.AddComponent<engine::Rigidbody2D>(engine::Rigidbody2DDef{
                .gravityScale = 0, .collisionDetection = engine::CollisionDetectionMode2D::Continuous});
        }
        _rb = body;
        return;
    }
    own.SetLayer(GridLayer);
    // The "centerball" tag is kept, since overwriting it would make that ball look like an
    // ordinary one.
    if (!own.CompareTag("centerball")) own.SetTag("Ball");
    SetEnabled(false);
    // A resting ball is met by its box; the circle serves only while flying and falling.
    if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
    isTarget = (row == 0 && LevelData::GetTarget() == TargetType::Top) || kind.itemType == ItemTypes::Cub;
    if (auto* box = own.GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({1.25f, 0.85f});
    }
}

void Ball::SetupCollider()
{
    Square* cell = square.Get();
    auto* box = Object().GetComponent<engine::BoxCollider2D>();
    if (!cell || !box) return;
    // Balls at the two outer ends get a narrower box pushed outwards. At column 10 without offset,
    // width 1 centred on 0.2 spans -0.3 to 0.7 instead of -0.625 to 0.625; column 0 with an offset
    // mirrors this. The height is read back from the box, so SetupBall has to size it first.
    if (cell->col == 10 && cell->offset == 0) {
        box->SetOffset({0.2f, 0});
        box->SetSize({1, box->Size().y});
    } else if (cell->col == 0 && cell->offset > 0) {
        box->SetOffset({-0.2f, 0});
        box->SetSize({1, box->Size().y});
    }
}

void Ball::Start()
{
    // A position far off the field stands for "no cell yet"; OfferCell replaces it with the first
    // cell it accepts.
    _meshPos = {-1000, -1000, -10};
    originalColor = ItemKind.color;
    _dropTarget = engine::Vector3(Object().Position());
    _rb = Object().GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = _rb.Get()) body->SetCollisionDetection(engine::CollisionDetectionMode2D::Continuous);
}

void Ball::Update()
{
    const BallPointerSource& pointer = pointerSource;
    const DrawLine* line = DrawLine::Instance();
    const bool aimed = !line || line->PressStartedAiming();  // a press on a button never fires
    if (pointer.input && pointer.input->WasPointerReleased() && aimed && !(pointer.ui && pointer.ui->IsPointerOverUI())) {
        TryShoot(pointer.input->PointerPosition());
    }

    engine::SceneObject& own = Object();
    const float y = own.Position().y;
    if (y < RemoveBelowY) {
        if (_launched) ClearShotMarkers();  // a lost shot must not hold the launcher
        GetWorld().Destroy(&own);
        return;
    }
    if (y > TooHighY) {
        const mainscript* controller = Controller();
        const engine::SceneObject* balls = controller ? controller->Balls.Get() : Meshes();
        // The first child of the container serves as the height reference. With no balls left
        // there is nothing to attach to, so the shot is destroyed and its markers are cleared;
        // otherwise a shot above that ball stops there and looks for a cell.
        const engine::SceneObject* first = balls ? balls->Child(0) : nullptr;
        if (!first) {
            Destroy();
            ClearShotMarkers();
        } else if (setTarget && y > first->Position().y) {
            StopBall(true);
        }
    }
}

void Ball::TryShoot(engine::Vector2 screenPoint)
{
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) return;
    _worldPos = camera->ScreenToWorld(screenPoint);
    TryShootAt(_worldPos);
}

bool Ball::TryShootAt(engine::Vector2 worldPoint)
{
    mainscript* controller = Controller();
    // A set newBall2 means another shot is still under way, so a second one is refused. Every
    // refusal here returns before anything is changed, and no move is spent.
    if (!controller || _launched || setTarget || controller->newBall2 || !newBall || controller->gameOver) return false;
    if (!ShotsAllowedIn(GameEvent::GameStatus())) return false;
    // The point must lie strictly between the lower aiming line and TopAim; a press exactly on
    // either limit does not fire.
    if (worldPoint.y <= controller->lowerLineAngle || worldPoint.y >= TopAim || mainscript::StopControl) return false;
    StartBall(engine::Vector3(worldPoint), controller->ballOnLine[0].Get(), controller->touchTheBorder[0], true);
    return true;
}

void Ball::StartBall(engine::Vector3 aim, Ball* targetBall, bool throughWall, bool loseMove)
{
    // The game is blocked while the shot flies, but a win sequence already running keeps its
    // state.
    if (GameEvent::GameStatus() != GameState::WinProccess) GameEvent::SetGameStatus(GameState::BlockedGame);
    if (loseMove) LevelData::SetLimitAmount(LevelData::LimitAmount() - 1);

    mainscript* controller = Controller();
    if (controller) {
        if (Square* catapult = controller->boxCatapults.Get()) {
            if (engine::SceneObject* marker = catapult->aim_boost_effect.Get()) marker->SetActive(false);
        }
        controller->destroyingBalls.clear();
    }
    _targetBall = targetBall;
    touchTheBorder = throughWall;
    NotSorting = false;
    OnThrew.BroadCastEvent();

    // Only the ball in the launcher asks for extra balls. Without that test, the extra balls would
    // ask for more in turn if they came through here with the same power-up.
    if (powerUp == Powerups::TRIPLE && controller && controller->lauchingBall.Get() == this && hooks.launchExtraBalls) {
        hooks.launchExtraBalls(*this, aim);
    }
    // A direct shot heads for the centre of the predicted ball instead of the pressed point. A
    // shot by way of a wall keeps the pressed point, and BorderTest redirects it after the bounce.
    if (targetBall && !throughWall) aim = engine::Vector3(targetBall->Object().Position());

    engine::SceneObject& own = Object();
    const engine::Vector2 from = own.Position();
    _launched = true;
    PlayClip("swish");
    const float angle = std::atan2(aim.y - from.y, aim.x - from.x);
    // This is a unit direction despite its name: from (0, -4) towards (3, 0) it becomes (0.6,
    // 0.8). PrepareCells falls back on it while the body has no velocity of its own.
    speed = {std::cos(angle), std::sin(angle)};
    if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) {
        // The shot only senses what it meets: bounces and stops are the flight's own rules.
        circle->SetTrigger(true);
        circle->SetEnabled(true);
    }
    if (auto* box = own.GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // From here target does more than give the aim. The sign of its x tells BorderTest which wall
    // comes next, and a zero value tells PrepareCells that the flight is over.
    target = aim;
    setTarget = true;
    _dropTarget = engine::Vector3(from);
    if (controller) {
        controller->newBall = own.Handle();
        controller->newBall2 = own.Handle();
    }
    if (engine::Rigidbody2D* body = _rb.Get()) {
        body->SetVelocity({0, 0});
        // The push grows with the distance to the aim: an offset of (3, 4) gives a force of (30,
        // 40). LimitSpeed evens out the difference during the flight.
        body->AddForce((target - _dropTarget).XY() * LaunchForce);
    }
    if (engine::Component* owner = TaskOwner()) owner->StartTask(PrepareCells(this));
}

void Ball::FixedUpdate()
{
    if (GameEvent::GameStatus() == GameState::GameOver) return;
    engine::SceneObject& own = Object();
    // OfferCell only raises this flag; the move to the cell happens here, in the fixed step. A
    // ball still on the launcher layer is landing for the first time, so it also joins the grid
    // layer, loses its flight collider and is disabled.
    if (stopedBall) {
        own.SetPosition(_meshPos.XY());
        stopedBall = false;
        if (own.Layer() == LauncherLayer) {
            own.SetLayer(GridLayer);
            if (auto* circle = own.GetComponent<engine::CircleCollider2D>()) {
                circle->SetEnabled(false);
                circle->SetTrigger(false);
            }
            SetEnabled(false);
            return;
        }
    }
    LimitSpeed();
    if (setTarget) BorderTest();
}

void Ball::LimitSpeed()
{
    engine::Rigidbody2D* body = _rb.Get();
    if (!body || !setTarget || stopedBall || isPaused()) return;
    // Within 0.00001 units of the target the velocity is left alone.
    if ((Object().Position() - target.XY()).SquaredLength() <= 1e-10f) return;
    if (const mainscript* controller = Controller(); controller && controller->dropDownTime > engine::Time::TimeSinceStart()) {
        return;
    }
    engine::Vector2 velocity = body->Velocity();
    const float length = velocity.Length();
    // Scaling the whole vector keeps the direction. A velocity of zero is skipped because the
    // division would fail and there is no direction to keep.
    if (length > MaxSpeed) velocity = velocity * (MaxSpeed / length);
    else if (length < MinSpeed && length > 0) velocity = velocity * (MinSpeed / length);
    // Only the vertical part is raised, so a nearly level shot is bent upwards instead of bouncing
    // between the walls for a long time. Level and falling shots are not touched.
    if (velocity.y > 0 && velocity.y < SlowRise) velocity.y = MinRise;
    body->SetVelocity(velocity);
}

void Ball::BorderTest()
{
    engine::SceneObject& own = Object();
    const engine::Vector2 at = own.Position();
    // StopBall is told not to look for a cell, because the shot is destroyed right after.
    if (at.y < bottomBorder() && target.y < 0) {
        StopBall(false);
        Release("it left the playfield at the bottom");
        return;
    }
    // Being past a border counts only while the target lies on that side of zero. With target.x at
    // -3 the left wall flips it to 3, so the next step does not bounce the ball again while it is
    // still outside.
    const bool pastLeft = at.x <= leftBorder() && target.x < 0;
    const bool pastRight = at.x >= rightBorder() && target.x > 0;
    if (!pastLeft && !pastRight) return;
    target.x = -target.x;
    target.z = 0;
    engine::Rigidbody2D* body = _rb.Get();
    if (!body) return;
    engine::Vector2 velocity = body->Velocity();
    velocity.x = -velocity.x;
    if (Ball* predicted = _targetBall.Get(); predicted && touchTheBorder) {
        const engine::Vector2 aim = predicted->Object().Position();
        target = engine::Vector3(aim);
        const engine::Vector2 towards = aim - at;
        const float length = towards.Length();
        // The reflected velocity gives way to a straight run at the predicted ball. If that ball
        // is (3, 4) away, the length is 5 and the velocity becomes (6, 8), a speed of 10. The
        // length test avoids dividing by zero.
        velocity = length < 1e-5f ? engine::Vector2{0, 0} : towards * (BounceSpeed / length);
    }
    body->SetVelocity(velocity);
}

engine::Task Ball::PrepareCells(engine::ComponentHandle<Ball> self)
{
    for (;;) {
        Ball* ball = self.Get();
        // The handle is resolved anew in each round, as the ball may have gone during the pause.
        // StopBall and Release zero the target, which ends the loop.
        if (!ball || ball->target == engine::Vector3{}) co_return;
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(ball->GetWorld());
        if (!physics) co_return;
        engine::Vector2 direction = ball->_rb ? ball->_rb->Velocity() : engine::Vector2{};
        if (direction == engine::Vector2{}) direction = ball->speed;
        if (direction.SquaredLength() > 0) {
            direction = direction.Normalized();
            // This is perpendicular to the flight: for straight up, (0, 1), it is (0.3, 0). The
            // three parallel rays therefore cover a strip 0.6 wide, and a ball that the centre
            // line would just miss is still found.
            const engine::Vector2 side{direction.y * 0.3f, -direction.x * 0.3f};
            const engine::Vector2 at = ball->Object().Position();
            std::vector<engine::RaycastHit2D> hits;
            for (const engine::Vector2 origin : {at, at + side, at - side}) {
                for (const engine::RaycastHit2D& hit :
                     physics->RaycastAll(origin, direction, 10000, engine::PhysicsLayers::MaskOf(GridLayer))) {
                    hits.push_back(hit);
                }
            }
            std::stable_sort(hits.begin(), hits.end(), [at](const engine::RaycastHit2D& a, const engine::RaycastHit2D& b) {
                return (a.point - at).SquaredLength() < (b.point - at).SquaredLength();
            });
            // After the sort by distance, the first hit that is another ball is the one the shot
            // should reach first; only its surroundings are prepared.
            for (const engine::RaycastHit2D& hit : hits) {
                engine::SceneObject* hitObject = hit.object.Get();
                Ball* struck = hitObject ? hitObject->GetComponent<Ball>() : nullptr;
                if (!struck || struck == ball) continue;
                if (hooks.enableMeshesAround) hooks.enableMeshesAround(*struck);
                break;
            }
        }
        auto pause = engine::WaitSeconds(0.2);
        co_await pause;
    }
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.collider) HandleContact(*collision.collider);
}

void Ball::OnTriggerEnter2D(engine::Collider2D& other) { HandleContact(other); }

void Ball::HandleContact(engine::Collider2D& other)
{
    if (other.IsDestroyed() || _destroyStarted) return;
    engine::SceneObject& otherObject = other.Object();
    const std::string& otherName = otherObject.Name();
    const std::string& ownName = Object().Name();
    const mainscript* controller = Controller();
    // A cell reserved on this shot's aiming line rules out stopping at balls on the way. The index
    // is checked because only slots 0 to 2 exist.
    const bool topReserved = controller && num >= 0 && num < 3 && controller->reverseMesh[static_cast<std::size_t>(num)];
    if (otherName.find("ball") != std::string::npos && setTarget && ownName.find("bug") == std::string::npos && !topReserved) {
        Ball* otherBall = otherObject.GetComponent<Ball>();
        if (otherBall && otherBall->IsEnabled()) return;
        if (otherObject.CompareTag("black_hole") && GameEvent::GameStatus() == GameState::Playing) {
            DestroySingle();
            return;
        }
        // While the predicted ball still hangs in the grid, brushing past others does not stop the
        // shot. Once it has gone or is falling, any resting ball will do.
        if (const Ball* predicted = _targetBall.Get(); predicted && !predicted->falling && predicted != otherBall) return;
        StopBall(true, &otherObject);
        return;
    }
    if (otherName.starts_with("ball") && setTarget && ownName.starts_with("bug") && !topReserved) {
        const Ball* otherBall = otherObject.GetComponent<Ball>();
        if (otherBall && otherBall->ItemKind.color == ItemKind.color) GetWorld().Destroy(&otherObject);
        return;
    }
    const std::optional<TargetType> goal = LevelData::GetTarget();
    if (otherName == "TopBorder" && setTarget && (goal == TargetType::Top || goal == TargetType::RescuePets) && !findMesh) {
        StopBall(true);
    }
}

void Ball::StopBall(bool pullToMesh, const engine::SceneObject* other)
{
    // The loop runs over a copy, so a handler may add or remove entries in Stop without upsetting
    // it.
    const std::vector<engine::Delegate<>> raised = Stop;
    for (const engine::Delegate<>& handler : raised) handler();
    _launched = true;
    mainscript* controller = Controller();
    if (controller) controller->latestLaunchedBall = this;

    creatorBall* builder = creatorBall::Instance();
    if (builder) {
        // The centre of the area to switch on is chosen in order: the predicted ball's cell, the
        // touched ball's cell, then the cell nearest to the shot. PullToMesh finds cells by their
        // colliders, so this has to come before that task starts.
        const Square* around = nullptr;
        if (controller && num >= 0 && num < 3) {
            if (const Ball* predicted = controller->ballOnLine[static_cast<std::size_t>(num)].Get()) around = predicted->square.Get();
        }
        if (!around && other) {
            if (const Ball* touched = other->GetComponent<Ball>()) around = touched->square.Get();
        }
        if (!around) around = NearestCell(*builder, Object().Position());
        if (around) builder->EnableGridCollidersAroundSquare(*around);
    }
    target = {};
    setTarget = false;
    if (engine::Rigidbody2D* body = _rb.Get()) body->SetVelocity({0, 0});
    findMesh = true;
    if (auto* box = Object().GetComponent<engine::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({0.85f, 0.85f});
        box->SetEnabled(true);
    }
    if (pullToMesh) {
        engine::ComponentHandle<Square> reserved;
        // The reservation is copied for the task before the slot is emptied below, leaving the
        // slot free for the next shot.
        if (controller && num >= 0 && num < 3) reserved = controller->reverseMesh[static_cast<std::size_t>(num)];
        if (engine::Component* owner = TaskOwner()) owner->StartTask(PullToMesh(this, reserved));
    }
    if (controller && num >= 0 && num < 3) controller->reverseMesh[static_cast<std::size_t>(num)] = {};
}

Square* Ball::NearestCell(const creatorBall& builder, engine::Vector2 point)
{
    Square* nearest = nullptr;
    float best = 0;
    for (const engine::ComponentHandle<Square>& handle : builder.squares) {
        Square* cell = handle.Get();
        if (!cell) continue;
        // Squared distances are enough for comparing and spare the root. On a tie the earlier cell
        // stays, and with no live cell the result is null.
        const float distance = (cell->Object().Position() - point).SquaredLength();
        if (!nearest || distance < best) {
            nearest = cell;
            best = distance;
        }
    }
    return nearest;
}

void Ball::ClearShotMarkers()
{
    mainscript* controller = Controller();
    if (!controller) return;
    const engine::ObjectHandle own = Object().Handle();
    // Only markers that name this ball are cleared, so another shot's are left in place. The state
    // returns to Playing only from BlockedGame, which keeps a win or game over intact.
    if (controller->newBall == own) controller->newBall = {};
    if (controller->newBall2 == own) controller->newBall2 = {};
    if (GameEvent::GameStatus() == GameState::BlockedGame) GameEvent::SetGameStatus(GameState::Playing);
}

void Ball::Release(const char* why)
{
    engine::LogWarning("Ball: the shot '", ObjectName(), "' is released: ", why);
    findMesh = false;
    setTarget = false;
    target = {};
    ClearShotMarkers();
    // The flag makes HandleContact and a running PullToMesh give up on this ball from now on.
    _destroyStarted = true;
    destroyed = true;
    GetWorld().Destroy(&Object());
}

void Ball::DestroySingle()
{
    if (hooks.destroySingle) {
        hooks.destroySingle(*this);
        return;
    }
    // The controller's single-ball destruction also clears the row of a "light" ball.
    if (mainscript* controller = Controller()) controller->DestroySingle(Object());
    else Destroy();
    ClearShotMarkers();
}

engine::TaskWaitAwaiter Ball::WaitPhysicsStep()
{
    engine::World& world = engine::World::Current();
    const double last = world.Clock().fixedTime;
    // The wait ends once the fixed clock has moved past the value read here, so at least one
    // physics step lies in between.
    return engine::WaitUntil([&world, last] { return world.Clock().fixedTime > last; });
}

engine::Task Ball::PullToMesh(engine::ComponentHandle<Ball> self, engine::ComponentHandle<Square> reserved)
{
    {
        Ball* ball = self.Get();
        if (!ball) co_return;
        if (engine::SceneObject* meshes = Meshes()) ball->Object().SetParent(meshes);
        // Without its body the ball is no longer moved by physics while a cell is sought.
        if (engine::Rigidbody2D* body = ball->_rb.Get()) ball->GetWorld().Destroy(body);
        ball->_rb = {};
        ball->searchRadius = FirstSearchRadius;
        ball->chosenCell = {};
        ball->_meshPos = {-1000, -1000, -10};
    }
    auto step = WaitPhysicsStep();
    co_await step;

    Ball* ball = self.Get();
    if (!ball || ball->_destroyStarted) co_return;
    ball->_dropTarget = engine::Vector3(ball->Object().Position());
    bool searched = true;
    if (Square* cell = reserved.Get()) {
        // The aiming line kept this cell for the shot; when another ball took it meanwhile the
        // ordinary search below finds the nearest free one instead of stacking two balls.
        if (cell->boxCollider && ball->OfferCell(*cell->boxCollider.Get())) searched = false;
    }
    while (ball->findMesh) {
        engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(ball->GetWorld());
        if (!physics) co_return;
        const engine::Vector2 at = ball->Object().Position();
        const engine::LayerMask cells = engine::PhysicsLayers::MaskOf(creatorBall::MeshLayer);
        std::vector<engine::Collider2D*> near = physics->OverlapCircleAll(at, NearCellRadius, cells);
        std::stable_sort(near.begin(), near.end(), [at](engine::Collider2D* a, engine::Collider2D* b) {
            return (a->Object().Position() - at).SquaredLength() < (b->Object().Position() - at).SquaredLength();
        });
        // The closest cell gets the first offer. Only if it is taken, or none is that near, does
        // the wider search below run, and its radius grows by one step per physics step until the
        // cap is passed.
        if (!near.empty()) ball->OfferCell(*near.front());
        // An offer can destroy this ball when the collider belongs to no Square, so the handle is
        // tested before the ball is used again.
        if (!self || ball->_destroyStarted) co_return;
        if (ball->findMesh) {
            for (engine::Collider2D* candidate : physics->OverlapCircleAll(at, ball->searchRadius, cells)) {
                ball->OfferCell(*candidate);
                if (!self || ball->_destroyStarted) co_return;
            }
            ball->searchRadius += SearchRadiusStep;
        }
        if (!ball->findMesh) break;
        if (ball->searchRadius > SearchRadiusCap) {
            ball->Release("no free cell within reach");
            co_return;
        }
        auto next = WaitPhysicsStep();
        co_await next;
        ball = self.Get();
        if (!ball || ball->_destroyStarted) co_return;
    }

    // The cell is marked as taken before the neighbours are connected and the matching starts, so
    // both work on a grid that includes this ball.
    if (Square* cell = ball->chosenCell.Get()) {
        ball->Object().SetPosition(ball->_meshPos.XY());
        cell->SetBusy(ball);
        if (LevelData::GetTarget() == TargetType::Round && hooks.turnCluster) hooks.turnCluster(*ball, *cell);
    }
    if (mainscript* controller = Controller()) controller->ConnectNearBallsGlobal();
    ball->AfterStopBall();
    if (!self) co_return;
    // The hit animation is played only for a cell found by searching; a shot that got its reserved
    // cell skips it.
    if (searched && ball->chosenCell) {
        if (mainscript* controller = Controller()) controller->animTable.clear();
        ball->PlayHitAnim(ball->Object().Position(), 0);
    }
    auto settle = engine::WaitSeconds(0.5);
    co_await settle;
    // The ball is not used after the pause, so the colliders are switched off even if it was
    // destroyed meanwhile.
    if (creatorBall* builder = creatorBall::Instance()) builder->OffGridColliders();
}

bool Ball::OfferCell(engine::Collider2D& cellCollider)
{
    Square* cell = cellCollider.Object().GetComponent<Square>();
    if (!cell) {
        DestroySingle();
        return false;
    }
    const Ball* occupant = cell->Busy();
    // A cell whose occupant is already being destroyed counts as free.
    if (occupant && occupant != this && !occupant->_destroyStarted) return false;
    findMesh = false;
    stopedBall = true;
    const engine::Vector2 place = cell->Object().Position();
    // Among several accepted cells the highest wins, and the later one on a tie. Offers at heights
    // 2, 2.5 and 2 end with the second. The caller may therefore go on offering cells after the
    // first success.
    if (!chosenCell || place.y >= _meshPos.y) {
        _meshPos = engine::Vector3(place.x, place.y, _meshPos.z);
        chosenCell = cell;
    }
    return true;
}

void Ball::AfterStopBall()
{
    // Matching can destroy this very ball, so each later step first asks the handle whether it
    // still exists.
    const engine::ComponentHandle<Ball> self(this);
    DestroyMatchColors();
    if (!self) return;
    // The power-up step ends with the match as its follow-up; with no power-ups built in, nothing
    // around fires and only the follow-up runs.
    if (hooks.executePowerupsAround) {
        hooks.executePowerupsAround(*this, [self] {
            if (Ball* ball = self.Get()) ball->DestroyMatchColors();
        });
    } else {
        DestroyMatchColors();
    }
    if (!self) return;
    if (ItemKind.itemType == ItemTypes::Simple && hooks.checkNearBreakable) hooks.checkNearBreakable(*this);
    if (!self) return;
    if (mainscript* controller = Controller(); controller && num >= 0 && num < 3) {
        controller->ballOnLine[static_cast<std::size_t>(num)] = {};
    }
    // TryShootAt accepts only a new ball, so a landed one cannot be fired again.
    newBall = false;
}
