#include "game/core/Square.h"

#include "game/core/Ball.h"
#include "game/core/mainscript.h"

#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

void Square::Awake()
{
    boxCollider = Object().GetComponent<engine::BoxCollider2D>();
    _thisName = Object().Name();
}

Ball* Square::Busy() const { return busy.Get(); }

void Square::SetBusy(Ball* ball)
{
    if (ball && _thisName == "boxCatapult") {
        if (mainscript* controller = mainscript::Instance()) controller->lauchingBall = ball;
    }
    if (ball && !ball->NotSorting) {
        ball->square = this;
        ball->SetupCollider();
        if (ball->Object().CompareTag("centerball")) {
            if (auto* sprite = ball->Object().GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 100;
        }
    }
    busy = ball;
}
