/*
 * Reads the scale once in Start, so an object at 0.9 breathes up to 1.1.
 */
#include "framework/ui/ImageBreathAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenRunner.h"

void ImageBreathAnim::Start()
{
    const engine::Vector2 scale = Object().LocalScale();
    engine::TweenRunner::Of(GetWorld())
        .Scale(Object(), scale + engine::Vector2{0.2f, 0.2f},
               {.duration = durationTime, .loops = -1, .loopType = engine::LoopType::YoYo});
}
