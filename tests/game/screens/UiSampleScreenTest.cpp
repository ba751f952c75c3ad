/*
 * Checks a sample screen from start to end: the manager opens it over the menu canvas, the
 * renderer's picture is compared with a stored reference, and a tap on its button closes it. The
 * sample is registered for the Notice tag, so the manager reaches it by the ordinary tag lookup. A
 * painted map lies behind it to show how the screen covers what is below.
 */
#include "game/screens/UiSampleScreen.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/UiInputStage.h"
#include "tests/support/UiSoundRecorder.h"

#include "game/screens/MenuCanvasTemplate.h"
#include "game/screens/UiManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::UiSoundRecorder;
using Zelvor2::Ui::UiManager;
using Zelvor2::Ui::UiSound;
using Zelvor2::Ui::UiTag;

class UiSampleScreenTest : public testing_support::UiInputStage {
protected:
    void SetUp() override
    {
        UiInputStage::SetUp();
        {
            testing_support::LogCapture quiet;  // a second manager's table warnings
            UiManager::Instance().Dispose();
            (void)UiManager::Instance();
        }
        Zelvor2::Ui::RegisterMenuCanvasTemplate(world.Templates());
        // The templates must be registered before a test opens the screen; no canvas for the menus
        // exists yet, so the manager makes it from its template.
        Zelvor2::Ui::RegisterSampleScreenTemplate(world.Templates(), *renderer, {.tag = UiTag::Notice});
        sounds = &world.CreateObject("SoundBase").AddComponent<UiSoundRecorder>();

        // Something of a map behind the screen, on a canvas of its own below the menus.
        engine::SceneObject& map = MakeCanvas("MapCanvas").Object();
        // Two 720 × 640 halves fill a 720 × 1280 area, and the path is centred: 300 + 120 + 300 =
        // 720. These shapes and colours are part of the compared picture, so changing them means a
        // new reference.
        MakeImage(map, "Sky", {0, 0, 720, 640}, engine::Color::FromRgba(0x7cc8f2ff));
        MakeImage(map, "Meadow", {0, 640, 720, 640}, engine::Color::FromRgba(0x5cb85cff));
        MakeImage(map, "Path", {300, 0, 120, 1280}, engine::Color::FromRgba(0xe8d7a0ff));
    }
    void TearDown() override { UiManager::Instance().Dispose(); }

    UiSoundRecorder* sounds = nullptr;
};

TEST_F(UiSampleScreenTest, TheManagerShowsTheSampleOverTheMenuCanvas)
{
    engine::SceneObject* screen = UiManager::Instance().OpenUi(UiTag::Notice);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Parent(), nullptr);
    EXPECT_EQ(screen->Parent()->Name(), "CanvasMenu");
    Frame();
    EXPECT_TRUE(testing_support::MatchesReference(*renderer, "game/screens/sample-notice"));
}

TEST_F(UiSampleScreenTest, OkClosesTheScreenThroughTheManager)
{
    engine::SceneObject* screen = UiManager::Instance().OpenUi(UiTag::Notice);
    ASSERT_NE(screen, nullptr);
    Frame();
    // Half of the 720 width, on the OK button. Moving the button in the sample's layout means
    // moving this point too.
    Tap({360, 780});
    EXPECT_FALSE(screen->IsActiveSelf());
    // The manager still has the screen, so OK hides it and does not delete it.
    EXPECT_EQ(UiManager::Instance().GetUi(UiTag::Notice), screen);
    EXPECT_EQ(sounds->played, (std::vector<UiSound>{UiSound::SwishIn, UiSound::Click, UiSound::SwishOut}));
}

} // namespace
