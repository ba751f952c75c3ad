#pragma once
// Draws a world's frame: clears to the background colour and draws every active Drawable in
// sorting order, world-space ones through the world's main camera. Install it as the world's
// render hook; it does not own the world or the renderer. Main thread.

#include "engine/render/Color.h"

namespace engine {

class Renderer;
class World;

class SceneRenderer {
public:
    SceneRenderer(World& world, Renderer& renderer);
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    ~SceneRenderer();

    void SetBackground(Color color) { background = color; }
    void DrawFrame();

private:
    World& world;
    Renderer& renderer;
    Color background = Color{0, 0, 0, 255};
    bool hasWarnedNoCamera = false;       // once per stretch of frames without a camera
};

} // namespace engine
