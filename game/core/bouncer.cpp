/*
 * Moves a ball with tweens and raises the shared Square::waitForAnim flag for the curved hop and
 * for straight moves while playing. The hop ends in newBall(), which marks the ball, lowers the
 * flag and may show the aim marker. The straight move lowers the flag in its own completion
 * handler and never calls newBall().
 */
#include "game/core/bouncer.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"

namespace {

constexpr float JumpSeconds = 0.00001f;  // the win sequence's "move" that is a jump

Square* Catapult()
{
    // The controller's slot handle may be empty, so the slot is then looked up by object name; the
    // result is null when neither way finds one.
    const mainscript* controller = mainscript::Instance();
    if (controller && controller->boxCatapults) return controller->boxCatapults.Get();
    engine::SceneObject* catapult = engine::World::HasCurrent() ? engine::World::Current().Find("boxCatapult") : nullptr;
    return catapult ? catapult->GetComponent<Square>() : nullptr;
}

} // namespace

void bouncer::bounceToCatapult()
{
    const Square* catapult = Catapult();
    if (!catapult) return;
    Square::waitForAnim = true;
    engine::SceneObject& own = Object();
    const engine::Vector2 from = own.Position();
    const engine::Vector2 to = catapult->Object().Position();
    tempPosition = engine::Vector3(from);
    // The handle is resolved again on arrival, because the ball may be gone by then and a captured
    // this would dangle.
    const engine::ComponentHandle<bouncer> self(this);
    // The middle waypoint is halfway across but already at the target's height: from (0, 0) to (2,
    // 1) it is (1, 1), so the path bends instead of running straight.
    engine::TweenRunner::Of(GetWorld())
        .MovePath(own,
                  {.waypoints = {from, {(from.x + to.x) / 2, to.y}, to}, .kind = engine::PathKind::CatmullRom, .resolution = 10},
                  {.duration = MoveSeconds})
        .OnComplete([self] {
            if (bouncer* moved = self.Get()) moved->newBall();
        });
}

void bouncer::bounceTo(engine::Vector3 target)
{
    engine::SceneObject& own = Object();
    tempPosition = engine::Vector3(own.Position());
    const GameState state = GameEvent::GameStatus();
    if (state == GameState::WinProccess) {
        // The win sequence leaves waitForAnim as it is.
        engine::TweenRunner::Of(GetWorld()).Move(own, target.XY(), {.duration = JumpSeconds});
    } else if (state == GameState::Playing) {
        Square::waitForAnim = true;
        engine::TweenRunner::Of(GetWorld())
            .Move(own, target.XY(), {.duration = MoveSeconds, .ease = engine::Ease::Linear})
            .OnComplete([] { Square::waitForAnim = false; });
    }
}

void bouncer::newBall()
{
    if (Ball* ball = Object().GetComponent<Ball>()) ball->newBall = true;
    Square::waitForAnim = false;
    Square* catapult = Catapult();
    engine::SceneObject* marker = catapult ? catapult->aim_boost_effect.Get() : nullptr;
    if (marker && Ball::hooks.isAimBoostActive && Ball::hooks.isAimBoostActive()) marker->SetActive(true);
}
