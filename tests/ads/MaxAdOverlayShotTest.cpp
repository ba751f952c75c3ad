// The rewarded overlay as the player sees it over a level, written to a PNG for a person to
// look at (BUBBLES_KEEP_SCREENSHOT names where a copy goes).
#include "ads/MaxAdAdapter.h"

#include "ads/AdShowListener.h"

#include "framework/thread/MainThreadDispatcher.h"
#include "game/core/GameSceneBuilder.h"
#include "game/core/LevelData.h"
#include "game/core/creatorBall.h"
#include "platform/ads/MaxSdk.h"

#include "engine/core/Random.h"
#include "engine/draw/SceneRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// One rewarded video goes through the real adapter on top of a fully built game scene, drawn
// offscreen. The saved picture is for a person, and three sampled pixels plus the SDK's own
// countdown are what decide the result.
TEST(MaxAdOverlayShotTest, TheRewardedOverlayCoversALevelWithItsCountdownAndClosedButton)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox sandbox(testing_support::SampleDeviceProfile());
    engine::Random::Seed(3);
    LevelData::Reset();
    engine::Resources::SetRoot({});
    creatorBall::CreateOver.clear();
    std::unique_ptr<engine::Renderer> renderer = engine::CreateOffscreenRenderer();
    ASSERT_NE(renderer, nullptr);
    const std::filesystem::path png = sandbox.Folder() / "rewarded-overlay.png";
    {
        // The inner block ends the adapter, the scene renderer and the world before the static
        // game data is reset below. The renderer is declared outside it because the scene renderer
        // works on a reference to it.
        engine::World world;
        auto physics = engine::PhysicsWorld::Attach(world);
        engine::SceneRenderer scene(world, *renderer);
        world.Build([&] { BuildGameScene(world, renderer.get()); });
        ASSERT_NE(VeskGames::Thread::MainThreadDispatcher::Instance(), nullptr);
        // Sixty steps of 1/60 give the level one second of game time before the ad is loaded.
        for (int i = 0; i < 60; ++i) world.Step(1.0 / 60.0);

        VeskGames::ad::MaxAdAdapter adapter({.trackEvent = [](const std::string&, const VeskGames::Tracking::TrackParameters*) {}});
        VeskGames::Config::AdConfig config;
        config.adID = "max";
        config.enableReward = true;
        config.rewardID = "b2f6c1e0reward";
        adapter.init("", "key", config);
        adapter.preloadRewardVideoAd(true, nullptr, false, "");
        // The load is answered through callbacks, so the test waits for them and then steps the
        // world before asking whether an ad can be shown.
        adapter.Sdk().WaitForCallbacks();
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);
        ASSERT_TRUE(adapter.canShowRewardAd());
        adapter.showRewardVideo(std::make_shared<VeskGames::ad::AdShowListener>(), "getGold");
        for (int i = 0; i < 80; ++i) world.Step(1.0 / 60.0);  // the count is at 4

        ASSERT_TRUE(renderer->SaveScreenshot(png));
        // The panel's face, the dimmed level beside it and the close button still waiting.
        const engine::Color face = renderer->ReadPixel(100, 1200 - 300);
        EXPECT_GT(face.r, 230);
        const engine::Color dimmed = renderer->ReadPixel(20, 640);
        // The three channels together must stay below 270, an average of 90 each.
        EXPECT_LT(static_cast<int>(dimmed.r) + dimmed.g + dimmed.b, 3 * 90);
        const engine::Color close = renderer->ReadPixel(60 + 500 + 10, 300 + 20 + 10);
        // Equal red and green at point (570, 330) is the whole check on the button's colour; blue
        // is not compared.
        EXPECT_EQ(close.r, close.g);
        ASSERT_TRUE(adapter.Sdk().Shown().has_value());
        EXPECT_GT(adapter.Sdk().Shown()->secondsLeft, 3.0f);
    }
    if (const char* keep = std::getenv("BUBBLES_KEEP_SCREENSHOT")) {
        // The copy is a convenience, so its error code is dropped and a bad target path cannot
        // fail the test. The source file lies in the sandbox folder, so the copy has to happen
        // while the sandbox still exists.
        std::error_code ignored;
        std::filesystem::copy_file(png, keep, std::filesystem::copy_options::overwrite_existing, ignored);
    }
    LevelData::Reset();
    creatorBall::CreateOver.clear();
    engine::Prefs::DeleteAll();
}

} // namespace
