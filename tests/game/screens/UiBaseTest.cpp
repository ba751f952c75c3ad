/*
 * Checks the sounds a screen makes through a sound bank in the same world. Becoming active plays
 * the opening swish, hiding the object plays nothing, and closing or pressing a button adds its
 * own sounds. Without a bank, the same calls must pass quietly.
 */
#include "game/screens/UiBase.h"

#include "tests/support/UiSoundRecorder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testing_support::UiSoundRecorder;
using Zelvor2::Ui::UiBase;
using Zelvor2::Ui::UiSound;

TEST(UiBaseTest, AScreenSoundsWhenShownAndWhenClosed)
{
    engine::World world;
    auto& bank = world.CreateObject("SoundBase").AddComponent<UiSoundRecorder>();
    engine::SceneObject& screen = world.CreateObject("Screen");
    auto& ui = screen.AddComponent<UiBase>();
    // Adding the component to an active object already counts as showing it.
    EXPECT_EQ(bank.played, std::vector<UiSound>{UiSound::SwishIn});

    screen.SetActive(false);
    screen.SetActive(true);
    ui.UiClose();
    ui.PlaySoundButton();
    EXPECT_EQ(bank.played,
              (std::vector<UiSound>{UiSound::SwishIn, UiSound::SwishIn, UiSound::Click, UiSound::SwishOut, UiSound::Click}));
}

TEST(UiBaseTest, WithoutASoundBankAScreenIsSilent)
{
    engine::World world;
    engine::SceneObject& screen = world.CreateObject("Screen");
    auto& ui = screen.AddComponent<UiBase>();
    screen.SetActive(false);
    screen.SetActive(true);
    ui.UiClose();
    ui.PlaySoundButton();
    ui.OnFinished();
    // The bank is created last on purpose, to show that earlier sounds are not queued.
    auto& bank = world.CreateObject("SoundBase").AddComponent<UiSoundRecorder>();
    EXPECT_TRUE(bank.played.empty());  // nothing was kept for a bank that came later
}

} // namespace
