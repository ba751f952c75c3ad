/*
 * Chooses the camera a world is seen through and converts between world units and design pixels.
 * Both conversions take their scale from PixelsPerUnit and their origin from the object's current
 * position, so they undo each other up to rounding.
 */
#include "engine/draw/Camera.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace engine {

namespace {

constexpr float ScreenWidth = Renderer::DesignWidth;
constexpr float ScreenHeight = Renderer::DesignHeight;

} // namespace

Camera* Camera::Main()
{
    return World::HasCurrent() ? Main(World::Current()) : nullptr;
}

Camera* Camera::Main(const World& world)
{
    for (SceneObject* tagged : world.FindAllWithTag(MainCameraTag)) {
        for (Camera* camera : tagged->GetComponents<Camera>()) {
            if (camera->IsActiveAndEnabled()) return camera;
        }
    }
    // Reached only when no tagged object has a usable camera, so a tagged one wins wherever it
    // stands in the world.
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) return camera;
    }
    return nullptr;
}

void Camera::SetOrthographicSize(float halfHeightUnits)
{
    // PixelsPerUnit divides by this size. The isfinite test is needed for NaN, which would pass
    // the comparison with zero.
    if (!std::isfinite(halfHeightUnits) || halfHeightUnits <= 0) {
        LogWarning("Camera ", ObjectName(), ": orthographic size ", halfHeightUnits, " ignored; it stays ",
                   orthographicSize);
        return;
    }
    orthographicSize = halfHeightUnits;
}

// With the 1280-pixel design height and the default size of 5, this is 1280 / 10 = 128.
float Camera::PixelsPerUnit() const { return ScreenHeight / (2 * orthographicSize); }

Vector2 Camera::Center() const { return Object().Position(); }

Vector2 Camera::WorldToScreen(Vector2 world) const
{
    const Vector2 offset = (world - Center()) * PixelsPerUnit();
    // World y grows upward and screen y downward, hence the minus: at 128 pixels per unit, a point
    // one unit right of and above the centre lands at (488, 512).
    return {ScreenWidth * 0.5f + offset.x, ScreenHeight * 0.5f - offset.y};
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const
{
    const float unitsPerPixel = 1 / PixelsPerUnit();
    const Vector2 center = Center();
    return {center.x + (screen.x - ScreenWidth * 0.5f) * unitsPerPixel,
            center.y - (screen.y - ScreenHeight * 0.5f) * unitsPerPixel};
}

} // namespace engine
