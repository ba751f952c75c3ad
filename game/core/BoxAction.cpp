/*
 * Moves balls forward through the launcher: the catapult takes from the second cell, and the
 * second cell takes from the third or makes its own ball. Each UnBusy tries to fill its empty cell
 * and simply leaves it empty when it can't, so a later call can try again. Each InBusy releases a
 * ball that has left. The static boost flag decides where new balls are made: in the third cell
 * while it is on, in the second while it is off.
 */
#include "game/core/BoxAction.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/bouncer.h"
#include "game/core/mainscript.h"

#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace {

constexpr float SecondLetGoDistance = 0.9f;
constexpr float FirstLetGoDistance = 2.0f;

Square* CellOf(const engine::ObjectHandle& handle)
{
    engine::SceneObject* object = handle.Get();
    return object ? object->GetComponent<Square>() : nullptr;
}

void SetOrder(Ball& ball, int order, bool relative)
{
    if (auto* sprite = ball.Object().GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = relative ? sprite->sortingOrder + order : order;
    }
}

float DistanceTo(const Ball& ball, const Square& cell)
{
    return (ball.Object().Position() - cell.Object().Position()).Length();
}

// The launcher cells refer to each other through the catapult's links.
Square* Catapult()
{
    mainscript* controller = mainscript::Instance();
    return controller ? controller->boxCatapults.Get() : nullptr;
}

} // namespace

// Loads the waiting ball, and only while the game is being played; in other states the catapult
// stays empty.
void BoxCatapult::UnBusy()
{
    Square* second = CellOf(BoxSquare->boxSecond);
    Ball* next = second ? second->Busy() : nullptr;
    if (!next || GameEvent::GameStatus() != GameState::Playing) return;
    if (auto* hops = next->Object().GetComponent<bouncer>()) hops->bounceToCatapult();
    mainscript* controller = mainscript::Instance();
    if (controller) controller->lauchingBall = next;
    // Added to the ball's present order instead of replacing it: a ball that InExtra set to 1 is
    // drawn at 11.
    SetOrder(*next, 10, true);
    BoxSquare->busy = next;
    if (engine::SceneObject* marker = BoxSquare->aim_boost_effect.Get()) marker->SetActive(false);
    // Emptying the second cell is what makes room for its own refill.
    second->SetBusy(nullptr);
    if (controller) controller->SetColorsForNewBall();
}

void BoxCatapult::InBusy()
{
    // Only the shot lets the ball go: a swap may carry it anywhere meanwhile.
    if (const Ball* ball = BoxSquare->Busy(); ball && ball->setTarget) BoxSquare->busy = {};
}

void BoxSecond::UnBusy()
{
    if (BoxFirst::ExtraSwitchBallsBoost) {
        InExtra();
    } else {
        UnExtra();
    }
}

// With the third cell empty this does nothing, and the second cell waits until BoxFirst has made a
// ball.
void BoxSecond::InExtra()
{
    const Square* catapult = Catapult();
    Square* first = catapult ? CellOf(catapult->boxFirst) : nullptr;
    Ball* ball = first ? first->Busy() : nullptr;
    if (!ball) return;
    if (auto* hops = ball->Object().GetComponent<bouncer>()) hops->bounceTo(engine::Vector3(BoxSquare->Object().Position()));
    BoxSquare->busy = ball;
    first->SetBusy(nullptr);
    SetOrder(*ball, 1, false);
}

// Creates a ball only while the limit leaves a use for it. During play a limit of 2 gives a new
// ball and a limit of 1 gives none; in the two finishing states any amount above zero is enough.
void BoxSecond::UnExtra()
{
    const GameState state = GameEvent::GameStatus();
    const float moves = LevelData::LimitAmount();
    const bool playing = (state == GameState::Playing || state == GameState::WaitForTarget2) && moves > 1;
    const bool finishing = (state == GameState::WinProccess || state == GameState::PrePlayBanner) && moves > 0;
    if (!playing && !finishing) return;
    mainscript* controller = mainscript::Instance();
    Ball* made = controller ? controller->CreateFirstBall(BoxSquare->Object().Position()) : nullptr;
    if (!made) return;
    made->NotSorting = true;
    BoxSquare->busy = made;
}

// Goes by distance rather than by the shot flag, since a ball leaves this cell by hopping to the
// catapult. At exactly 0.9 it is still held.
void BoxSecond::InBusy()
{
    if (const Ball* ball = BoxSquare->Busy(); ball && DistanceTo(*ball, *BoxSquare) > SecondLetGoDistance) BoxSquare->busy = {};
}

void BoxFirst::UnBusy()
{
    if (!ExtraSwitchBallsBoost) return;
    // Runs once per slot object and ahead of the move check, so the wheel appears even when no
    // ball can be made.
    if (!_enabledWheel) {
        _enabledWheel = true;
        if (engine::SceneObject* wheel = BoxSquare->GetWorld().Find("CanvasPot/Pot/Wheel")) wheel->SetActive(true);
    }
    const GameState state = GameEvent::GameStatus();
    const float moves = LevelData::LimitAmount();
    // One more than the second cell asks for, as this ball stands one place further back: a limit
    // of 3 makes a ball, 2 does not.
    const bool playing = (state == GameState::Playing || state == GameState::WaitForTarget2) && moves > 2;
    const bool finishing = state == GameState::WinProccess && moves > 0;
    if (!playing && !finishing) return;
    mainscript* controller = mainscript::Instance();
    Ball* made = controller ? controller->CreateFirstBall(BoxSquare->Object().Position()) : nullptr;
    if (!made) return;
    made->NotSorting = true;
    SetOrder(*made, 2, false);
    BoxSquare->busy = made;
}

// The same release by distance as in the second cell, with a wider reach of 2.0.
void BoxFirst::InBusy()
{
    if (const Ball* ball = BoxSquare->Busy(); ball && DistanceTo(*ball, *BoxSquare) > FirstLetGoDistance) BoxSquare->busy = {};
}
