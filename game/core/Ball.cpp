#include "game/core/Ball.h"

#include "game/core/Square.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"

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
