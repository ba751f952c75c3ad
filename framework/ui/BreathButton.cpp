/*
 * Steps a scale between 1 and maxScale, reversing at either end.
 */
#include "framework/ui/BreathButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void BreathButton::Update()
{
    currentScale += engine::Time::DeltaTime() * direction * scaleSpeed;
    // Clamping drops the overshoot: 1.106 becomes 1.1 before the shrinking starts.
    if (direction > 0 && currentScale > maxScale) {
        currentScale = maxScale;
        direction = -1;
    } else if (direction < 0 && currentScale < 1) {
        currentScale = 1;
        direction = 1;
    }
    Object().SetLocalScale({currentScale, currentScale});
}
