/*
 * Turns a pointer press into a request to swap the launcher balls. Update drops frames without a
 * press and presses over the interface, then converts the screen position to a world point. Press
 * checks the game state and asks Contains for a physics hit.
 */
#include "game/core/ChangeButton.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/mainscript.h"

#include "engine/draw/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiEventSystem.h"

#include <algorithm>

bool ChangeButton::Contains(engine::Vector2 worldPoint) const
{
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(GetWorld());
    if (!physics) return false;
    // A tiny circle serves as a point test.
    const std::vector<engine::Collider2D*> hits = physics->OverlapCircleAll(worldPoint, 0.01f);
    // Compares owning objects, so each collider of the button counts and other objects overlapping
    // it do not block the press.
    return std::any_of(hits.begin(), hits.end(), [this](const engine::Collider2D* hit) { return &hit->Object() == &Object(); });
}

bool ChangeButton::Press(engine::Vector2 worldPoint)
{
    mainscript* controller = mainscript::Instance();
    if (!controller || GameEvent::GameStatus() != GameState::Playing || !Contains(worldPoint)) return false;
    controller->ChangeBoost();
    return true;
}

void ChangeButton::Update()
{
    const BallPointerSource& pointer = Ball::pointerSource;
    if (!pointer.input || !pointer.input->WasPointerPressed()) return;
    if (pointer.ui && pointer.ui->IsPointerOverUI()) return;
    const engine::Camera* camera = engine::Camera::Main(GetWorld());
    if (!camera) return;
    _touchBegin = true;
    Press(camera->ScreenToWorld(pointer.input->PointerPosition()));
    _touchBegin = false;
}
