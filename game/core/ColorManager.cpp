/*
 * Recolours a ball by giving it the item table's simple kind for the colour, or a bare simple kind
 * when the table has none. BallType and color are updated together. SetColor also rewrites the
 * ball's original colour, while ChangeRandomColor leaves that alone.
 */
#include "game/core/ColorManager.h"

#include "game/core/Ball.h"
#include "game/core/LevelData.h"
#include "game/core/creatorBall.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

std::string_view ToString(ItemColor color)
{
    switch (color) {
    case ItemColor::BLUE: return "BLUE";
    case ItemColor::GREEN: return "GREEN";
    case ItemColor::RED: return "RED";
    case ItemColor::VIOLET: return "VIOLET";
    case ItemColor::YELLOW: return "YELLOW";
    case ItemColor::ORANGE: return "ORANGE";
    case ItemColor::random: return "random";
    case ItemColor::Unbreakable: return "Unbreakable";
    }
    return "";
}

void ColorManager::SetColor(ItemColor newColor)
{
    engine::LogInfo("Replace color ", ToString(newColor));
    // Recorded before the ball is looked up, so the colour is kept even on an object without one.
    BallType = newColor;
    color = static_cast<int>(newColor);
    Ball* ball = Object().GetComponent<Ball>();
    if (!ball) return;
    if (const ItemKind* simple = LevelData::Items().SimpleKindOf(newColor)) ball->SetItemKind(*simple);
    else ball->SetItemKind(ItemKind("", newColor, ItemTypes::Simple));
    ball->originalColor = newColor;
}

void ColorManager::ChangeRandomColor()
{
    Ball* ball = Object().GetComponent<Ball>();
    if (!ball) return;
    ball->RemoveTemplates();
    const creatorBall* builder = creatorBall::Instance();
    // Without a level builder to draw from, the colour falls back to blue.
    const ItemColor drawn = builder ? builder->GetRandomColor() : ItemColor::BLUE;
    BallType = drawn;
    color = static_cast<int>(drawn);
    if (const ItemKind* simple = LevelData::Items().SimpleKindOf(drawn)) ball->SetItemKind(*simple);
    else ball->SetItemKind(ItemKind("", drawn, ItemTypes::Simple));
    if (auto* box = Object().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    // Matching skips destroyed balls, so clearing the flag lets this one be matched again.
    ball->SetDestroyed(false);
}

void ColorManager::Update()
{
    engine::SceneObject& own = Object();
    // Balls still attached to a parent are spared at any height; StartFall is what detaches them.
    if (!own.Parent() && own.Position().y < RemoveBelowY) GetWorld().Destroy(&own);
}
