/*
 * Checks how a camera maps world points to a 720x1280 screen and back, and which camera counts as
 * the main one. The mapping depends on the world position of the camera's object and on the
 * orthographic size, which is half the height of the view in units. The main camera is looked up
 * afresh at each call, so tags, enabled switches and active flags take effect at once.
 */
#include "engine/draw/Camera.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Camera;
using engine::Vector2;
using engine::World;

TEST(CameraTest, WorldToScreenAndBackRoundTrip)
{
    struct Case {
        Vector2 cameraPosition;
        float size;
        Vector2 world;
        Vector2 screen;
    };
    // Pixels per unit are 1280 / (2 * size). In the last row that is 50: the point lies (-5, 10)
    // from the camera, so x = 360 - 250 = 110 and y = 640 - 500 = 140.
    const Case cases[] = {
        {{0, 0}, 6.4f, {0, 0}, {360, 640}},            // the camera's point is the screen's middle
        {{0, 0}, 6.4f, {1, 2}, {460, 440}},            // 100 pixels per unit, y flips
        {{0, 0}, 6.4f, {-3.6f, 6.4f}, {0, 0}},         // top-left corner
        {{0, 0}, 6.4f, {3.6f, -6.4f}, {720, 1280}},    // bottom-right corner
        {{2, -1}, 6.4f, {2, -1}, {360, 640}},
        {{2, -1}, 6.4f, {3, 0}, {460, 540}},
        {{0, 0}, 5.0f, {1, 1}, {488, 512}},            // 128 pixels per unit
        {{10, 10}, 12.8f, {5, 20}, {110, 140}},        // 50 pixels per unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "camera " << c.cameraPosition.x << "," << c.cameraPosition.y << " size "
                                        << c.size << " world " << c.world.x << "," << c.world.y);
        World world;
        auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
        camera.Object().SetPosition(c.cameraPosition);
        camera.SetOrthographicSize(c.size);
        const Vector2 screen = camera.WorldToScreen(c.world);
        EXPECT_NEAR(screen.x, c.screen.x, 1e-3);
        EXPECT_NEAR(screen.y, c.screen.y, 1e-3);
        const Vector2 back = camera.ScreenToWorld(c.screen);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
    }
}

TEST(CameraTest, FollowsItsObjectInTheWorld)
{
    World world;
    auto& rig = world.CreateObject("Rig");
    rig.SetPosition({0, 3});
    auto& camera = world.CreateObject("Camera", &rig).AddComponent<Camera>();
    // Rig (0, 3) plus local (1, 0) puts the camera at (1, 3), so that point must land in the
    // middle of the screen.
    camera.Object().SetLocalPosition({1, 0});
    camera.SetOrthographicSize(6.4f);
    const Vector2 screen = camera.WorldToScreen({1, 3});
    EXPECT_NEAR(screen.x, 360, 1e-3);
    EXPECT_NEAR(screen.y, 640, 1e-3);
}

TEST(CameraTest, SizeThatIsNotPositiveIsIgnored)
{
    const testing_support::LogCapture log;
    World world;
    auto& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(6);
    // NaN needs its own row because it compares false with everything, so a plain "size <= 0" test
    // would let it through.
    for (const float bad : {0.0f, -2.0f, NAN, INFINITY}) {
        SCOPED_TRACE(bad);
        camera.SetOrthographicSize(bad);
        EXPECT_EQ(camera.OrthographicSize(), 6);
    }
    // One message for each of the four refused values; the valid 6 logs none.
    EXPECT_EQ(log.Count("orthographic size"), 4);
}

TEST(CameraTest, MainIsTheTaggedCameraElseTheFirstActiveOne)
{
    World world;
    EXPECT_EQ(Camera::Main(world), nullptr);

    auto& first = world.CreateObject("First").AddComponent<Camera>();
    auto& second = world.CreateObject("Second").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), &first);
    EXPECT_EQ(Camera::Main(), &first);  // of the current world

    // The tag outranks creation order: second now wins although first is still active.
    second.Object().SetTag(Camera::MainCameraTag);
    EXPECT_EQ(Camera::Main(world), &second);

    // A tagged camera counts only while it is enabled and its object active; otherwise the search
    // falls back to first.
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), &first);
    second.SetEnabled(true);
    second.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(world), &first);

    first.Object().SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr);

    // A tagged object without a camera does not hide the cameras elsewhere.
    world.CreateObject("Tagged").SetTag(Camera::MainCameraTag);
    first.Object().SetActive(true);
    EXPECT_EQ(Camera::Main(world), &first);
}

} // namespace
