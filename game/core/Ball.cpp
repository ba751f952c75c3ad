#include "game/core/Ball.h"

#include "game/core/Square.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

void Ball::DelegateClear()
{
    OnThrew.ClearEventHandlers();
    OnDestroy.ClearEventHandlers();
}

engine::SceneObject* Ball::Meshes() { return engine::World::HasCurrent() ? engine::World::Current().Find("-Ball") : nullptr; }
float Ball::bottomBorder() { return 0; }
float Ball::leftBorder() { return 0; }
float Ball::rightBorder() { return 0; }
bool Ball::isPaused() { return false; }

Ball::Ball() = default;

void Ball::SetItemKind(const ::ItemKind& kind) { ItemKind = kind; }
void Ball::SetDestroyed(bool value) { destroyed = value; }
void Ball::SetPowerUp(Powerups value) { powerUp = value; }

void Ball::SetupBall(bool newball, int row, const ::ItemKind& kind)
{
    ItemKind = kind;
    newBall = newball;
    gridRow = row;
    Object().SetLayer(newball ? LauncherLayer : GridLayer);
    if (!newball && !Object().CompareTag("centerball")) Object().SetTag("Ball");
}

void Ball::SetupCollider()
{
    Square* cell = square.Get();
    auto* box = Object().GetComponent<engine::BoxCollider2D>();
    if (!cell || !box) return;
    if (cell->col == 10 && cell->offset == 0) {
        box->SetOffset({0.2f, 0});
        box->SetSize({1, box->Size().y});
    } else if (cell->col == 0 && cell->offset > 0) {
        box->SetOffset({-0.2f, 0});
        box->SetSize({1, box->Size().y});
    }
}

void Ball::TryShoot(engine::Vector2) {}
bool Ball::TryShootAt(engine::Vector2) { return false; }
void Ball::StartBall(engine::Vector3, Ball*, bool, bool) {}
void Ball::StopBall(bool, const engine::SceneObject*) {}
bool Ball::OfferCell(engine::Collider2D&) { return false; }
void Ball::AfterStopBall() {}
void Ball::Destroy(bool, std::span<const Powerups>, Callback, bool) {}
void Ball::PushBallAfterWin() {}
void Ball::ConnectNearBalls() {}
void Ball::StartFall() {}
void Ball::OpenBreakableBall() {}
void Ball::ResetTemplate() {}
void Ball::HideBallAndTemplates() {}
void Ball::RainbowEffect() {}
void Ball::ExplosionEffect() {}
void Ball::LightEffect() {}
void Ball::AddTemplates(const ::ItemKind&) {}
void Ball::SetOrderTemplates() {}
void Ball::PlayHitAnim(engine::Vector2, float) {}
void Ball::PopupScore(int) {}
int Ball::DestroyPoints() { return 0; }
void Ball::Start() {}
void Ball::Update() {}
void Ball::FixedUpdate() {}
void Ball::OnCollisionEnter2D(const engine::Collision2D&) {}
void Ball::OnTriggerEnter2D(engine::Collider2D&) {}
void Ball::HandleContact(engine::Collider2D&) {}
void Ball::BorderTest() {}
void Ball::LimitSpeed() {}
void Ball::CreateEffect(const std::string&) {}
void Ball::RemoveTemplates() {}
void Ball::Release() {}
engine::Task Ball::PrepareCells() { co_return; }
engine::Task Ball::PullToMesh() { co_return; }
engine::Task Ball::IdleAnimation() { co_return; }
engine::Task Ball::DestroyAfterWin() { co_return; }
engine::Task Ball::FinishDestroy(Callback, bool) { co_return; }
