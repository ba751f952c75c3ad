#pragma once
// What the ball asks of the parts of the game beside it, and where it reads the pointer. Set
// once by the game's setup (or a test); every unset hook does nothing. Main thread only.

#include "engine/core/Vector3.h"

#include <functional>

namespace engine {
class Input;
class UiEventSystem;
}
class Ball;
class Square;

// Calls into matching, power-ups, the launcher and the destruction sequences.
struct BallHooks {
    using Callback = std::function<void()>;
    std::function<void(Ball&)> destroyMatchColors;                 // colour match and follow-up
    std::function<void(Ball&)> connectNearBalls;                   // refresh nearBalls
    std::function<void(Ball&)> startFall;
    std::function<void(Ball&, Callback done)> executePowerUp;      // done runs when it finished
    std::function<void(Ball&, Callback matched)> executePowerupsAround;
    std::function<void(Ball&)> checkNearBreakable;
    std::function<void(Ball&, engine::Vector3 aim)> launchExtraBalls;  // TRIPLE shot
    std::function<void(Ball&)> flyToTarget;                        // rescued pet to the goal icon
    std::function<void(Ball&)> enableMeshesAround;                 // launcher: cells round a ball
    std::function<void(Ball&)> destroySingle;                      // unset: plain Destroy()
    std::function<void(Ball&, Square&)> turnCluster;               // Round levels
    std::function<bool()> isAimBoostActive;                        // unset: not active
};

// The pointer the shot input and the swap button read; the app sets it beside its Input.
// Unset: no pointer shots.
struct BallPointerSource {
    const engine::Input* input = nullptr;
    const engine::UiEventSystem* ui = nullptr;
};
