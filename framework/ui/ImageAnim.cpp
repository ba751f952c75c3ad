/*
 * Hands the whole animation to one endless yo-yo tween in Start, so later changes to the fields
 * don't reach it.
 */
#include "framework/ui/ImageAnim.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenRunner.h"

void ImageAnim::Start()
{
    if (currAnimType != AnimType::HuXi) return;
    engine::TweenRunner::Of(GetWorld())
        .Scale(Object(), animValue,
               {.duration = animDuration, .ease = engine::Ease::Linear, .loops = -1,
                .loopType = engine::LoopType::YoYo});
}
