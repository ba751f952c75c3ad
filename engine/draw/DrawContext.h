#pragma once
// What a Drawable is given each frame: the renderer to draw on (design pixels) and the camera
// that maps the world onto it. Made by the SceneRenderer; valid for one Draw call.

namespace engine {

class Camera;
class Renderer;

struct DrawContext {
    Renderer& renderer;
    const Camera* camera = nullptr;       // the main camera; nullptr when the world has none
};

} // namespace engine
