#pragma once
// The component of every bubble: launcher ball, shot in flight, ball resting in the grid and ball
// falling away. Owned by its ball object; main thread only (frame, physics step, contacts, tasks).

#include "game/core/BallHooks.h"
#include "game/core/ItemColor.h"
#include "game/core/ItemKind.h"
#include "game/core/Powerups.h"

#include "framework/events/FEventRegister.h"

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/draw/Sprite.h"
#include "engine/physics/ContactListener2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/Waits.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}
class Square;
class creatorBall;

class Ball : public engine::Component, public engine::ContactListener2D {
public:
    using ThrowAction = engine::Delegate<>;
    using OnDestroyAction = engine::Delegate<ItemColor>;
    using Callback = std::function<void()>;

    static constexpr int GridLayer = 9;       // "Ball": balls resting in the grid
    static constexpr int FallingLayer = 13;   // balls falling away
    static constexpr int LauncherLayer = 17;  // launcher balls and the shot before it settles
    static constexpr float MaxSpeed = 20;     // world units per second, flight limits
    static constexpr float MinSpeed = 15;
    static constexpr float MinRise = 1.7f;    // vertical speed a slow climbing shot is lifted to
    static constexpr float TopAim = 6;        // aim points at or above this fire nothing
    static constexpr float NearCellRadius = 0.1f;    // a cell this close is offered first
    static constexpr float FirstSearchRadius = 0.2f; // then every cell this close, growing
    static constexpr float SearchRadiusStep = 0.2f;  // per physics step
    static constexpr float SearchRadiusCap = 3;      // the cell search gives up beyond this radius
    static constexpr int WinPoints = 500;            // a ball pushed out by the win sequence
    static constexpr const char* RainbowEffectPath = "Effects/Prefabs/caihongpaopao";
    static constexpr const char* BurstEffectPath = "Effects/Prefabs/putongpaopao";
    static constexpr const char* LightningEffectPath = "Effects/Prefabs/shandianpaopao1";
    static constexpr const char* PopupScorePath = "Game/PopupScore";  // without a controller

    static inline BallHooks hooks;
    static inline BallPointerSource pointerSource;

    // Raised at every launch, and with the colour of every destroyed ball. Handlers may remove
    // themselves or others while one is raised (it runs over a snapshot).
    static inline vesk::uiframework::FEvent<> OnThrew;
    static inline vesk::uiframework::FEvent<ItemColor> OnDestroy;
    // Empties both events; the game scene does this when it ends.
    static void DelegateClear();

    // "-Ball", the parent of every grid ball; nullptr without a game scene.
    [[nodiscard]] static engine::SceneObject* Meshes();
    [[nodiscard]] static float bottomBorder();
    [[nodiscard]] static float leftBorder();
    [[nodiscard]] static float rightBorder();
    [[nodiscard]] static bool isPaused();

    Ball();

    [[nodiscard]] const ::ItemKind& itemKind() const { return ItemKind; }
    // Shows the kind: the previous kind's destroy effect, its picture, its overlay, a pet's idle.
    void SetItemKind(const ::ItemKind& kind);
    [[nodiscard]] bool Destroyed() const { return destroyed; }
    // True: box collider off, picture hidden, overlays removed; false: the reverse.
    void SetDestroyed(bool value);
    [[nodiscard]] Powerups PowerUp() const { return powerUp; }
    // Stores it and takes the first Extra kind of the table with that power-up.
    void SetPowerUp(Powerups value);
    [[nodiscard]] bool IsFlying() const { return setTarget; }
    [[nodiscard]] engine::Rigidbody2D* Body() const { return _rb.Get(); }

    // A launcher ball goes on the launcher layer with a body; a grid ball rests on "Ball".
    void SetupBall(bool newball, int row, const ::ItemKind& kind);
    // Edge cells: the ball's box collider is pulled in from the side wall it would overlap.
    void SetupCollider();

    // The shot test with a touch point in design pixels (the desktop release runs it).
    void TryShoot(engine::Vector2 screenPoint);
    // The shot test with a point already in world units; true when it fired.
    bool TryShootAt(engine::Vector2 worldPoint);
    // Launches towards the aim point (or the predicted ball unless the path meets a wall);
    // loseMove spends a move.
    void StartBall(engine::Vector3 aim, Ball* targetBall, bool touchTheBorder, bool loseMove);
    // Ends the flight; with pullToMesh the ball then looks for its cell and settles there.
    void StopBall(bool pullToMesh, const engine::SceneObject* other = nullptr);
    // Offers one cell collider to the stopped ball (the search's rule); true when it was free.
    bool OfferCell(engine::Collider2D& cellCollider);
    // The checks of a settled shot: matching, power-ups around it, breakable neighbours.
    void AfterStopBall();
    // Removes the ball with its points and effects, once; Unbreakable balls and shells with a
    // next kind survive unless destroyAnyway. The callback runs in every case.
    void Destroy(bool destroyAnyway = false, std::span<const Powerups> excluded = {}, Callback callback = {},
                 bool colorBall = false);
    // The win sequence shoots the ball off the board; it is destroyed for WinPoints 0.6 s later.
    void PushBallAfterWin();
    // Matching and falling: the neighbour list, the colour match (with the floating-group sweep
    // as its follow-up), the connection to the top and the fall into the pot.
    void ConnectNearBalls();
    void DestroyMatchColors();
    void CheckNearestColor(Callback callback);
    [[nodiscard]] std::vector<engine::SceneObject*> FindBallsByColor(ItemColor color) const;
    [[nodiscard]] bool ColorComparision(const Ball& other, ItemColor color) const;
    void CheckNextNearestColor(std::vector<engine::ComponentHandle<Ball>>& group, int counter);
    [[nodiscard]] bool CheckNearestBall(std::vector<engine::ComponentHandle<Ball>>& group);
    void StartFall();
    // Waits until the physics world has taken its next step.
    [[nodiscard]] static engine::TaskWaitAwaiter WaitPhysicsStep();
    void OpenBreakableBall();
    void PrepareOpenBreakableBall() { OpenBreakableBall(); }
    void ResetTemplate();
    void HideBallAndTemplates();
    void RainbowEffect();
    void ExplosionEffect();
    void LightEffect();
    void AddTemplates(const ::ItemKind& kind);
    // Destroys the overlay objects and forgets them.
    void RemoveTemplates();
    void SetOrderTemplates();
    // The impact ripple through the resting balls around this one.
    void PlayHitAnim(engine::Vector2 impact, float force);
    // Adds value to the level score and shows it at the ball.
    void PopupScore(int value);
    // The points this ball awards when destroyed now (scoreCombo × value).
    [[nodiscard]] int DestroyPoints();

    bool isTarget = false;
    engine::Vector2 speed{250, 250};
    ::ItemKind ItemKind;
    engine::Vector3 target;
    engine::Vector2 _worldPos;
    bool setTarget = false;
    engine::ComponentHandle<Square> square;
    bool findMesh = false;
    engine::Vector3 _dropTarget;
    bool newBall = false;
    bool stopedBall = false;
    bool destroyed = false;
    bool NotSorting = false;
    engine::Sprite cubGui;
    std::vector<engine::ComponentHandle<Ball>> nearBalls;
    engine::Vector3 _meshPos{-1000, -1000, -10};
    bool falling = false;
    bool _launched = false;
    bool _animStarted = false;
    engine::ComponentHandle<Ball> _targetBall;
    engine::ComponentHandle<engine::Rigidbody2D> _rb;
    std::function<void(const std::string& clip)> anim;  // plays a named animation; unset: none
    bool touchBegin = false;
    bool touchTheBorder = false;
    int num = 0;
    bool colorBoost = false;
    std::vector<engine::Delegate<>> Stop;
    std::vector<engine::ObjectHandle> templateList;
    ItemColor originalColor = ItemColor::BLUE;
    Powerups powerUp = Powerups::NONE;
    std::string LeafEffect;
    std::string waterEffect;
    bool executed = false;
    int scoreCombo = 1;
    int index = 20;
    bool _destroyStarted = false;
    bool disableBasicExplosion = false;
    int gridRow = 0;  // the map row it was laid from

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    // The component that runs the ball's tasks: they must outlive the ball's own switch-off when
    // it settles (the controller, else the grid builder, else the ball itself).
    engine::Component* TaskOwner();
    [[nodiscard]] static Square* NearestCell(const creatorBall& builder, engine::Vector2 point);
    void HandleContact(engine::Collider2D& other);
    void BorderTest();
    void LimitSpeed();
    void CreateEffect(const std::string& path);
    void BecomeNextKind(const ::ItemKind& next);
    void DestroySingle();
    // The shot gives up its flight: the launcher may fire again and the ball goes without points.
    void Release(const char* why);
    void ClearShotMarkers();
    void Ripple(engine::Vector2 impact, float force);
    static engine::Task PrepareCells(engine::ComponentHandle<Ball> self);
    static engine::Task PullToMesh(engine::ComponentHandle<Ball> self, engine::ComponentHandle<Square> reserved);
    static engine::Task IdleAnimation(engine::ComponentHandle<Ball> self);
    static engine::Task DestroyAfterWin(engine::ComponentHandle<Ball> self);

    float searchRadius = FirstSearchRadius;
    engine::ComponentHandle<Square> chosenCell;
    bool idleRunning = false;
};
