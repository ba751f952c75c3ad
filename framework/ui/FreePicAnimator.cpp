/*
 * A fixed-step timer starts cycles, and each cycle launches three independent tweens: move, scale
 * and rotate. The second half of each is started by the first half's completion callback, which
 * finds the component and the picture again through handles.
 */
#include "framework/ui/FreePicAnimator.h"

#include "engine/scene/ComponentHandle.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenRunner.h"

void FreePicAnimator::FixedUpdate()
{
    timer += engine::Time::FixedDeltaTime();
    // The timer starts at 0, so the first wobble comes one full cycle after stepping begins.
    if (timer < CycleSeconds) return;
    StartCycle();
    timer = 0;
}

void FreePicAnimator::StartCycle()
{
    engine::TweenRunner& tweens = engine::TweenRunner::Of(GetWorld());
    engine::SceneObject& picture = Object();
    // The callbacks run after this call has returned, so they hold handles and do nothing once
    // either object is gone.
    const engine::ComponentHandle<FreePicAnimator> self = this;
    const engine::ObjectHandle target = picture.Handle();

    // Each second half starts from where the first ended and reads the turned sign, so the
    // halves are chained rather than laid out in advance.
    tweens.MoveLocal(picture, {dis, 0}, {.duration = CycleSeconds / 2, .mode = engine::ValueMode::By})
        .OnComplete([self, target] {
            FreePicAnimator* animator = self.Get();
            engine::SceneObject* moved = target.Get();
            if (!animator || !moved) return;
            // The moves are relative. With dis at 1 the picture goes +1, the sign turns and it
            // goes -1, back where it began; the next cycle then starts with -1.
            animator->dis = -animator->dis;
            engine::TweenRunner::Of(animator->GetWorld())
                .MoveLocal(*moved, {animator->dis, 0}, {.duration = CycleSeconds / 2, .mode = engine::ValueMode::By});
        });
    tweens.Scale(picture, 1.1f, {.duration = 0.25f}).OnComplete([self, target] {
        FreePicAnimator* animator = self.Get();
        engine::SceneObject* scaled = target.Get();
        if (!animator || !scaled) return;
        engine::TweenRunner::Of(animator->GetWorld()).Scale(*scaled, 1.0f, {.duration = 0.25f});
    });
    tweens.Rotate(picture, angle, {.duration = 0.25f}).OnComplete([self, target] {
        FreePicAnimator* animator = self.Get();
        engine::SceneObject* turned = target.Get();
        if (!animator || !turned) return;
        // Turned for the next cycle only: the way back aims at 0, not at the new angle.
        animator->angle = -animator->angle;
        engine::TweenRunner::Of(animator->GetWorld()).Rotate(*turned, 0, {.duration = 0.25f});
    });
}
