/*
 * Keeps the link between a cell and its ball, and runs the launcher slots. The object's name picks
 * a slot behaviour in Awake; Update then calls it each frame according to whether the slot holds a
 * ball. Cells with other names get no behaviour and only store their occupant.
 */
#include "game/core/Square.h"

#include "game/core/Ball.h"
#include "game/core/BoxAction.h"
#include "game/core/creatorBall.h"
#include "game/core/mainscript.h"

#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"

Square::Square() = default;
// Defined here, where BoxAction is a complete type, as the unique_ptr needs to delete it.
Square::~Square() = default;

void Square::Awake()
{
    boxCollider = Object().GetComponent<engine::BoxCollider2D>();
    _thisName = Object().Name();
    if (_thisName == "boxCatapult") {
        _boxAction = std::make_unique<BoxCatapult>(*this);
    } else if (_thisName == "boxFirst") {
        _boxAction = std::make_unique<BoxFirst>(*this);
    } else if (_thisName == "boxSecond") {
        _boxAction = std::make_unique<BoxSecond>(*this);
    }
}

void Square::Update()
{
    if (!_boxAction || waitForAnim || !slotsEnabled) return;
    if (Busy()) {
        _boxAction->InBusy();
    } else {
        _boxAction->UnBusy();
    }
}

void Square::EnableMeshesAround()
{
    if (const creatorBall* builder = creatorBall::Instance()) {
        for (Square* near : builder->GetSquaresAround(*this, 1)) {
            if (engine::BoxCollider2D* box = near->boxCollider.Get()) box->SetEnabled(true);
        }
    }
}

void Square::CheckAimBoost()
{
    if (_thisName != "boxCatapult" || !Ball::hooks.isAimBoostActive || !Ball::hooks.isAimBoostActive()) return;
    if (engine::SceneObject* marker = aim_boost_effect.Get()) marker->SetActive(true);
}

Ball* Square::Busy() const { return busy.Get(); }

void Square::SetBusy(Ball* ball)
{
    // A ball placed on the catapult becomes the one to launch, even if it asks for no sorting.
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
    // Only the cell's side changes when it is emptied: the former ball's square still points here.
    busy = ball;
}
