#pragma once
// An orthographic camera: shows the world (units, y up) around its object's position on the
// 720x1280 design screen (pixels, y down). orthographicSize is half the visible height in world
// units; the camera's rotation and scale are not used. A component; main thread.

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class World;

class Camera : public Component {
public:
    static constexpr const char* MainCameraTag = "MainCamera";
    static constexpr float DefaultOrthographicSize = 5;

    // The first active, enabled camera on an object tagged "MainCamera", else the first active,
    // enabled camera of the world; nullptr when there is none (or no current world).
    static Camera* Main();
    static Camera* Main(const World& world);

    float OrthographicSize() const { return orthographicSize; }
    // A size that is not a positive finite number is logged and ignored.
    void SetOrthographicSize(float halfHeightUnits);
    // Design pixels per world unit.
    float PixelsPerUnit() const;
    // The world point at the centre of the screen.
    Vector2 Center() const;

    // Design pixels, y down, (0, 0) at the screen's top-left.
    Vector2 WorldToScreen(Vector2 world) const;
    Vector2 ScreenToWorld(Vector2 screen) const;

private:
    float orthographicSize = DefaultOrthographicSize;
};

} // namespace engine
