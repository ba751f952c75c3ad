/*
 * Switches scenes through ScenesLoader in a stepped world and checks the wipe, the busy flag and
 * the scene held ready for the next switch. A scene counts as shown when its root object can be
 * found, so a prepared scene stays invisible to Shows until it is activated. Steps are 0.02 s
 * long, and the step counts in the tests are chosen against the length of the wipe.
 */
#include "framework/scenes/ScenesLoader.h"

#include "framework/scenes/SceneMask.h"

#include "engine/render/SdlRenderer.h"
#include "engine/draw/SceneRenderer.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

// A world with the three scenes, each marked by a root object named after it, and the switcher.
struct Fixture {
    engine::World world;
    ScenesLoader* loader = nullptr;
    Fixture()
    {
        for (const char* name : {"map", "game", "menu"}) {
            // The lambda copies the pointer, not the text; that holds because the names are string
            // literals, which outlive the loop.
            world.Scenes().Register(name, [name](engine::World& w) { w.CreateObject(std::string(name) + "-root"); });
        }
        ScenesLoader::RegisterTemplate(world);
        loader = ScenesLoader::Instance();
        world.Step(0.02);
    }
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i) world.Step(0.02);
    }
    // Reads how far the wipe has come from the mask's material: 14 at rest with the mask open,
    // falling while it closes.
    float StepValue() const { return loader->maskMaterial->GetFloat(ScenesLoader::Step()); }
    bool Shows(const char* scene) const { return world.Find(std::string(scene) + "-root") != nullptr; }
};

} // namespace

TEST(ScenesLoaderTest, DirectThenPreparedSwitches)
{
    Fixture f;
    ASSERT_NE(f.loader, nullptr);
    EXPECT_FLOAT_EQ(f.StepValue(), 14);
    f.loader->OpenScene("map");
    EXPECT_TRUE(f.loader->_loading);
    // 13 steps are 0.26 s, which lands inside the closing wipe; the wide bounds leave room for the
    // exact curve.
    f.Steps(13);
    EXPECT_GT(f.StepValue(), 0.5f);
    EXPECT_LT(f.StepValue(), 13.5f) << "half way through the closing wipe";
    // Now at 27 steps, 0.54 s in: the scene has been swapped, yet _loading holds until the mask is
    // open again.
    f.Steps(14);
    EXPECT_TRUE(f.Shows("map"));
    EXPECT_TRUE(f.loader->_loading) << "busy while the mask opens";
    f.Steps(30);
    EXPECT_FALSE(f.loader->_loading);
    EXPECT_FLOAT_EQ(f.StepValue(), 14);
    // Once map is open, the loader already holds a load for game, whose root object does not exist
    // yet.
    ASSERT_NE(f.loader->_scene, nullptr);
    EXPECT_EQ(f.loader->_prepareSceneName, "game");
    EXPECT_FALSE(f.Shows("game")) << "held in the background";

    f.loader->OpenScene("game");
    f.Steps(60);
    EXPECT_TRUE(f.Shows("game"));
    EXPECT_FALSE(f.Shows("map"));
    EXPECT_FALSE(f.loader->_loading);
    EXPECT_EQ(f.loader->_prepareSceneName, "map");
    EXPECT_EQ(f.world.ActiveScene().Name(), "game");
}

TEST(ScenesLoaderTest, ASecondOpenDuringASwitchIsIgnored)
{
    Fixture f;
    f.loader->OpenScene("map");
    f.loader->OpenScene("menu");
    // 80 steps are 1.6 s, more than the 57 steps after which the first test finds a switch
    // finished.
    f.Steps(80);
    EXPECT_TRUE(f.Shows("map"));
    EXPECT_FALSE(f.Shows("menu"));
}

TEST(ScenesLoaderTest, OpeningAnotherSceneReleasesTheHeldOne)
{
    Fixture f;
    f.loader->OpenScene("map");
    f.Steps(80);
    // Sharing ownership keeps the load object readable after the loader lets go of its own
    // pointer.
    std::shared_ptr<engine::SceneLoad> held = f.loader->_scene;
    ASSERT_NE(held, nullptr);
    f.loader->OpenScene("menu");
    f.Steps(80);
    EXPECT_TRUE(held->isDone) << "released, not left held";
    EXPECT_TRUE(f.Shows("menu"));
    EXPECT_FALSE(f.Shows("game"));
    EXPECT_EQ(f.loader->_scene, nullptr);
    EXPECT_TRUE(f.loader->_prepareSceneName.empty());
}

TEST(ScenesLoaderTest, TheMaskIsDrawnHalfOpen)
{
    auto renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    Fixture f;
    engine::SceneRenderer scene(f.world, *renderer);
    // A background unlike the mask colour lets a single pixel tell open from covered.
    scene.SetBackground({200, 200, 200, 255});
    f.loader->OpenScene("map");
    f.Steps(12);
    const engine::Color mask{12, 16, 40, 255};
    EXPECT_EQ(renderer->ReadPixel(360, 640), (engine::Color{200, 200, 200, 255})) << "the opening in the middle";
    EXPECT_EQ(renderer->ReadPixel(2, 2), mask) << "the corners covered";
    bool sawClosed = false;
    // Looks after single steps, since the closed moment is short and a longer stride could jump
    // over it. The search ends at step 32 at the latest, counted from OpenScene.
    for (int i = 0; i < 20 && !sawClosed; ++i) {
        f.Steps(1);
        sawClosed = renderer->ReadPixel(360 + 30, 640) == mask;  // all but a pinhole
    }
    EXPECT_TRUE(sawClosed) << "the mask covers the screen when the switch happens";
}
