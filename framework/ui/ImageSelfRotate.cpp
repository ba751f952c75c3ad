/*
 * Lowers an angle each frame and adds a full turn past -360: -361 becomes -1.
 */
#include "framework/ui/ImageSelfRotate.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

void ImageSelfRotate::Update()
{
    rotateCount -= engine::Time::DeltaTime() * rotateSpeed;
    Object().SetLocalRotation(rotateCount);
    if (rotateCount < -360) rotateCount += 360;
}
