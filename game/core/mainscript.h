#pragma once
// The controller of one level: starts it (counters, sound, first game state), tests each frame
// for a win or a loss, turns the score into stars, holds the state that the balls, the launcher
// and the destruction sequences share, holds the loss test back while balls are still going,
// keeps the launcher ball's colour on the board and swaps the launcher balls. One per game
// scene (a later one removes its own object); owned by its scene object. Main thread only.

#include "game/core/ControllerHooks.h"
#include "game/core/ItemColor.h"
#include "game/core/Powerups.h"

#include "engine/core/Delegate.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentHandle.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Tween.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Ball;
class Square;
class creatorBall;

namespace InitScriptName {
class InitScript;
}

class mainscript : public engine::Component {
public:
    // A destroyed ball marker the blocker still waits for after this long is dropped (logged):
    // a ball that never reports its end must not hold the level forever.
    static constexpr double LeakedMarkerSeconds = 5.0;

    mainscript();
    ~mainscript() override;

    // The controller of the running scene; nullptr when there is none.
    [[nodiscard]] static mainscript* Instance() { return instance.Get(); }
    // The running level's score: 0 at level start, raised by every destroyed ball.
    static inline int Score = 0;
    // While true the player cannot shoot.
    static inline bool StopControl = false;
    // The colours still on the board, keys 0, 1, 2 ... in order of discovery.
    static inline std::map<int, ItemColor> colorsDict;
    // Set by the upper layers; every unset hook does nothing.
    static inline ControllerHooks Hooks;

    [[nodiscard]] int ComboCount() const { return _comboCount; }
    // Stores the value; 1 and more play combo clip min(value, 5) - 1, and 6 and more also the
    // fourth one.
    void SetComboCount(int value);
    [[nodiscard]] const std::array<engine::ComponentHandle<Ball>, 3>& BallOnLine() const { return ballOnLine; }

    // The score bar and the stars for this score; stars never fall.
    void StartEnable(int score);
    // The balls' destroy handler (and the grid scroll's start): holds the loss test while balls
    // are being destroyed or the grid moves.
    void BlockGame(ItemColor color);
    // A new launcher ball of a colour on the board, at the position; nullptr without a builder.
    Ball* CreateFirstBall(engine::Vector2 position);
    // Every grid ball refreshes its list of touching balls.
    void ConnectNearBallsGlobal();
    // Rebuilds colorsDict from the plain and pet balls resting on the board.
    void GetColorsInGame();
    // Recolours the catapult ball when its colour is no longer on the board.
    void SetColorsForNewBall();
    // Swaps the catapult ball and the next ball, unless a boost or power-up is armed on it, one
    // move or fewer is left, or a swap is already moving.
    void ChangeBoost();
    // Counts a destroy sequence towards the in-level red packets and releases one when due.
    void CheckRed();
    // Re-binds the grid balls to the cells they lie on.
    engine::Task getBallsForMesh();

    // The destruction sequences; every one runs as a task of this controller and dies with it.
    // Paced destruction of a matched group, one ball per physics step. A ball that another paced
    // destruction already holds is left to it, so a resolution run twice scores, counts towards
    // the red packets and shows its combo once.
    void DestroyBallsArray(const std::vector<engine::ComponentHandle<Ball>>& balls, bool byPower,
                           std::function<void()> callback, bool colorball);
    // Drops the groups that no longer hang from the top, then ends the shot. A sweep asked for
    // while another still waits to look at the board joins that one.
    engine::Task SeekAndDestroyAloneBall();
    void FallBalls(const std::vector<engine::ComponentHandle<Ball>>& balls);
    // The FIRE (radius 2) and TRIPLE (radius 1) explosion round the ball's cell.
    void DestroyAround(Ball& ball, int radius, Powerups powerUp, std::function<void()> callback);
    // The GROW column of leaves above the ball (or the aiming ray's target ball).
    void GrowEffectPub(Ball& ball, std::function<void()> callback);
    // Clears the ball's row; with waterEffect the WATER wave runs over it first.
    void DestroyLine(Ball& ball, bool waterEffect, std::function<void()> callback);
    // One ball; a "light" ball clears its row first.
    void DestroySingle(engine::SceneObject& single);

    int currentLevel = 1;
    engine::ComponentHandle<Ball> lauchingBall;
    engine::ObjectHandle newBall;                       // the ball in flight; empty when none
    std::vector<engine::ComponentHandle<Ball>> controlArray;
    float dropDownTime = 0;                             // seconds of play time; 0 disables it
    bool isPaused = false;
    bool noSound = false;
    bool gameOver = false;
    float bottomBorder = -7.0f;                         // world units, the playfield's edges
    float leftBorder = -3.55f;
    float rightBorder = 3.55f;
    engine::ComponentHandle<Square> boxCatapults;
    engine::ComponentHandle<Square> boxSeconds;
    engine::ComponentHandle<::creatorBall> creatorBall;
    engine::ObjectHandle TopBorder;
    engine::ObjectHandle Balls;                         // "-Ball", the parent of every grid ball
    std::vector<engine::ComponentHandle<Ball>> animTable;  // balls rippling now (a few dozen at most)
    engine::ComponentHandle<Ball> latestLaunchedBall;
    int countOfPreparedToDestroy = 0;
    float lowerLineAngle = -2.5f;                       // the lowest aim point accepted for a shot
    int _comboCount = 0;
    std::string popupScore = "Game/PopupScore";         // template paths
    std::array<engine::ObjectHandle, 3> starsObject;
    int stars = 0;                                      // 0..3 in this level, never falling
    std::string cubTemplate = "Game/Cub";
    engine::ObjectHandle newBall2;                      // a shot is allowed only while empty
    std::array<bool, 3> touchTheBorder{};
    std::array<engine::ComponentHandle<Ball>, 3> ballOnLine;
    std::array<engine::ComponentHandle<Square>, 3> reverseMesh;
    std::vector<engine::Vector2> collidingPoints;
    bool block = false;
    bool blockCheckStarted = false;
    std::vector<engine::ComponentHandle<Ball>> destroyingBalls;
    int redCount = 0;
    std::string fireEffect = "Effects/Prefabs/fireEffect";
    std::string tripleEffect = "Effects/Prefabs/tripleEffect";

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline engine::ComponentHandle<mainscript> instance;

    // A ball the blocker waits for, and since when (scaled seconds).
    struct WatchedBall {
        engine::ComponentHandle<Ball> ball;
        double since = 0;
    };

    [[nodiscard]] bool IsDuplicate() const;
    [[nodiscard]] bool GridMoving() const;
    // Whether the blocker must wait another frame; drops gone and leaked balls on the way.
    [[nodiscard]] bool HoldsBlocker(std::vector<WatchedBall>& watched);
    void CheckRedHandler();
    void WinOrLoseTest();
    void SubscribeDestroy();
    void UnsubscribeDestroy();
    engine::Task BlockCheck();
    engine::Task ReleaseSwapIfNeverArrived(engine::Tween move, std::shared_ptr<bool> arrived);
    engine::Task PacedDestruction(std::vector<engine::ComponentHandle<Ball>> balls, bool byPower,
                                  std::function<void()> callback, bool colorball);
    engine::Task Explosion(engine::ComponentHandle<Ball> ball, int radius, Powerups powerUp, std::function<void()> callback);
    engine::Task LeafColumn(engine::ComponentHandle<Ball> ball, std::function<void()> callback);
    engine::Task WaterWave(engine::ComponentHandle<Ball> ball, std::vector<engine::ComponentHandle<Square>> cells,
                           std::function<void()> callback);
    [[nodiscard]] std::vector<engine::ComponentHandle<Ball>> RowBalls(Ball& ball) const;
    [[nodiscard]] bool Claimed(const engine::ComponentHandle<Ball>& ball) const;

    // Balls held by a running paced destruction (each run adds and later drops its own).
    std::vector<engine::ComponentHandle<Ball>> pacedClaims;
    // Scaled time at which the waiting sweep looks at the board; < 0 while none waits. The
    // token names that sweep, so one that died waiting (its owner disabled) blocks no later one.
    double sweepLooksAt = -1;
    int sweepToken = 0;

    engine::Delegate<ItemColor> destroyHandler;
    bool subscribed = false;
    // The scene had no economy holder: one is added to this object when the level starts.
    bool addEconomy = false;
};
