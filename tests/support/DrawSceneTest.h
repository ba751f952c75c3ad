#pragma once
// A fixture for drawing tests: a world drawn offscreen by a SceneRenderer through a main camera
// at the origin that shows 100 design pixels per world unit (world (0, 0) is pixel (360, 640)),
// and a helper that makes small textures texel by texel. Header-only.

#include "engine/draw/Camera.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace testing_support {

class DrawSceneTest : public testing::Test {
protected:
    static constexpr engine::Color Background{10, 20, 30, 255};
    static constexpr double FrameSeconds = 1.0 / 60.0;

    void SetUp() override
    {
        renderer = engine::CreateOffscreenRenderer();
        ASSERT_NE(renderer, nullptr);
        scene = std::make_unique<engine::SceneRenderer>(world, *renderer);
        scene->SetBackground(Background);
        engine::SceneObject& rig = world.CreateObject("Main Camera");
        rig.SetTag(engine::Camera::MainCameraTag);
        camera = &rig.AddComponent<engine::Camera>();
        camera->SetOrthographicSize(6.4f);
    }

    void Frame() { world.Step(FrameSeconds); }
    engine::Color Pixel(int x, int y) { return renderer->ReadPixel(x, y); }

    // A texture whose texel (x, y from the top) is texel(x, y); it keeps a CPU copy.
    std::shared_ptr<engine::Texture> MakeTexture(int width, int height,
                                                 const std::function<engine::Color(int, int)>& texel)
    {
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const engine::Color c = texel(x, y);
                rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return renderer->CreateTexture(width, height, rgba, engine::PixelCopy::Keep);
    }

    std::unique_ptr<engine::Renderer> renderer;  // outlives the world and its textures' users
    engine::World world;
    std::unique_ptr<engine::SceneRenderer> scene;
    engine::Camera* camera = nullptr;
};

} // namespace testing_support
