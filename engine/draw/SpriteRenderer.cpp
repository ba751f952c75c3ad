#include "engine/draw/SpriteRenderer.h"

#include "engine/draw/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform2D.h"

#include <cmath>

namespace engine {

void SpriteRenderer::Draw(const DrawContext& context)
{
    if (!context.camera || sprite.IsEmpty() || color.a == 0) {
        return;
    }
    const Transform2D placement = Object().WorldTransform();
    const float pixelsPerUnit = context.camera->PixelsPerUnit();
    const Vector2 size = sprite.Size();
    const float width = size.x * std::abs(placement.scale.x) * pixelsPerUnit;
    const float height = size.y * std::abs(placement.scale.y) * pixelsPerUnit;
    if (!(width > 0) || !(height > 0)) {
        return;
    }
    // A negative scale mirrors like a flip; both together cancel out.
    const bool mirrorX = flipX != (placement.scale.x < 0);
    const bool mirrorY = flipY != (placement.scale.y < 0);
    // The pivot within the drawn rectangle, in design pixels from its top-left (y down); a
    // mirrored picture has its pivot mirrored too, so it stays on the object.
    const float pivotX = (mirrorX ? 1 - sprite.pivot.x : sprite.pivot.x) * width;
    const float pivotY = (mirrorY ? sprite.pivot.y : 1 - sprite.pivot.y) * height;
    const Vector2 anchor = context.camera->WorldToScreen(placement.position);
    const Rect destination{anchor.x - pivotX, anchor.y - pivotY, width, height};
    context.renderer.DrawTexture(*sprite.texture, destination,
                                 {.source = sprite.rect,
                                  .rotationDegrees = -placement.rotation,  // world turns counter-clockwise, y up
                                  .pivot = Vector2{pivotX, pivotY},
                                  .tint = color,
                                  .flipX = mirrorX,
                                  .flipY = mirrorY});
}

void SetSpritesShown(SceneObject& root, bool shown)
{
    for (SpriteRenderer* renderer : root.GetComponents<SpriteRenderer>()) renderer->SetEnabled(shown);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) SetSpritesShown(*root.Child(i), shown);
}

} // namespace engine
