/*
 * Streams a dot towards nextPoint, one step per frame, while its line is being drawn.
 */
#include "game/core/LinePoint.h"

#include "game/core/DrawLine.h"

#include "engine/draw/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void LinePoint::Update()
{
    const DrawLine* line = _drawLine.Get();
    if (!line || !line->draw) return;
    engine::SceneObject& own = Object();
    if ((startPoint - nextPoint).SquaredLength() < 1e-10f) {
        if (auto* sprite = own.GetComponent<engine::SpriteRenderer>()) sprite->SetEnabled(false);
    }
    const engine::Vector2 at = own.Position();
    const engine::Vector2 towards = nextPoint - at;
    const float length = towards.Length();
    const float step = Speed * engine::Time::DeltaTime();
    // The last step lands exactly on nextPoint; a length of 0 also takes that branch, so step /
    // length never divides by zero.
    own.SetPosition(length <= step ? nextPoint : at + towards * (step / length));
}
