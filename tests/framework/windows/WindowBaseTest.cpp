/*
 * Checks how windows opened through GameUIManager animate in and out, and what becomes of their
 * panels, delayed buttons and clicks when they close early, reopen or are destroyed. With a
 * closing animation, CloseUI ends the window at once while its panel lives on until the shrink
 * finishes. The tests therefore hold an ObjectHandle to the panel and watch it turn false, instead
 * of keeping the window pointer. Time passes through the stage's Run and Frame, so the waits are
 * chosen to fall inside or beyond an animation.
 */
#include "framework/windows/WindowBase.h"

#include "framework/windows/GameUIManager.h"

#include "engine/scene/World.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WindowStage.h"

#include <gtest/gtest.h>

using vesk::uiframework::EWindowAnim;
using Probe1 = testing_support::ProbeWindow<1>;

namespace {
constexpr engine::Color Yellow{240, 200, 40, 255};
// The pixel checks read (210, 410), close to this box's corner at (200, 400).
constexpr engine::Rect Box{200, 400, 320, 240};
} // namespace

class WindowBaseTest : public testing_support::WindowStage {
protected:
    engine::SceneObject* AnimRootOf(const engine::ObjectHandle& panel)
    {
        engine::SceneObject* root = panel.Get();
        return root ? root->FindChild("AnimRoot") : nullptr;
    }
    // Gives -1 when the panel or its AnimRoot is gone, so a missing object cannot pass for a
    // window at scale 0.
    float ScaleOf(const engine::ObjectHandle& panel)
    {
        engine::SceneObject* animRoot = AnimRootOf(panel);
        return animRoot ? animRoot->LocalScale().x : -1;
    }

    testing_support::LogCapture log;
};

TEST_F(WindowBaseTest, ScaleAnimationsGrowTheWindowInAndShrinkItOut)
{
    RegisterProbe(1, {.openAnim = EWindowAnim::Scale, .closeAnim = EWindowAnim::Scale});
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    const engine::ObjectHandle panel = window->PanelRoot();
    EXPECT_EQ(ScaleOf(panel), 0);
    Run(0.3);
    EXPECT_FLOAT_EQ(ScaleOf(panel), 1);
    EXPECT_EQ(Pixel(210, 410), Yellow);

    EXPECT_TRUE(manager->CloseUI<Probe1>());
    // The shrink is still under way after 0.2 seconds, so the panel exists but is smaller; by 0.4
    // seconds it must be destroyed.
    Run(0.2);
    EXPECT_TRUE(panel);
    EXPECT_LT(ScaleOf(panel), 0.8f);
    Run(0.2);
    EXPECT_FALSE(panel);
    EXPECT_EQ(Pixel(210, 410), Background);
}

TEST_F(WindowBaseTest, ClosingDuringTheOpenAnimationShrinksFromFullSize)
{
    RegisterProbe(1, {.openAnim = EWindowAnim::Scale, .closeAnim = EWindowAnim::Scale});
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    const engine::ObjectHandle panel = window->PanelRoot();
    // Closes well before the opening is over. If the shrink began from the partly grown size, or
    // both tweens wrote the scale, the value one frame later would not be above 0.9.
    Run(0.05);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    Frame();
    EXPECT_GT(ScaleOf(panel), 0.9f);  // the open tween no longer pulls it
    Run(0.3);
    EXPECT_FALSE(panel);
}

TEST_F(WindowBaseTest, ReopeningWhileTheOldPanelShrinksMakesANewWindow)
{
    RegisterProbe(1, {.closeAnim = EWindowAnim::Scale});
    Probe1* first = manager->OpenUI<Probe1>();
    ASSERT_NE(first, nullptr);
    const engine::ObjectHandle oldPanel = first->PanelRoot();
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    Run(0.1);

    Probe1* second = manager->OpenUI<Probe1>();
    ASSERT_NE(second, nullptr);
    const engine::ObjectHandle newPanel = second->PanelRoot();
    EXPECT_FALSE(newPanel == oldPanel);
    EXPECT_TRUE(oldPanel);
    EXPECT_TRUE(manager->CloseUI<Probe1>());  // a second shrink while the first runs
    Run(0.1);
    EXPECT_TRUE(manager->OpenUI<Probe1>() != nullptr);
    // By now the second panel has had 0.4 seconds to shrink and the first 0.5, so both must be
    // gone.
    Run(0.3);
    EXPECT_FALSE(oldPanel);
    EXPECT_FALSE(newPanel);
    // The third window must outlive the end of both shrinks: a finishing shrink may remove its own
    // panel but not the window now open under the same type.
    ASSERT_NE(manager->GetUI<Probe1>(), nullptr);
    EXPECT_TRUE(manager->GetUI<Probe1>()->PanelRoot() != nullptr);
}

TEST_F(WindowBaseTest, AShrinkingPanelDestroyedFromOutsideLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool destroyManager;
    };
    const Case cases[] = {{"the panel alone", false}, {"the manager with every panel", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterProbe(1, {.closeAnim = EWindowAnim::Scale});
        // Fetched anew for each case, because a case may destroy the manager this pointer refers
        // to.
        manager = vesk::uiframework::GameUIManager::GetInstance();
        ASSERT_NE(manager, nullptr);
        Probe1* window = manager->OpenUI<Probe1>();
        ASSERT_NE(window, nullptr);
        const engine::ObjectHandle panel = window->PanelRoot();
        EXPECT_TRUE(manager->CloseUI<Probe1>());
        Run(0.1);
        if (c.destroyManager) {
            vesk::uiframework::GameUIManager::DestroyInstance();
        } else {
            world.Destroy(panel.Get());
        }
        Run(0.4);  // the shrink would have ended here; its callback finds nothing to touch
        EXPECT_FALSE(panel);
    }
    // The log spans both cases, so one check after the loop covers the errors of either.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(WindowBaseTest, TheDelayedButtonShowsOnlyWhileItsWindowIsOpen)
{
    struct Case {
        const char* name;
        EWindowAnim closeAnim;
        double closeAfter;  // seconds; negative: stays open
        bool shown;
    };
    const Case cases[] = {
        {"stays open: shown after the delay", EWindowAnim::None, -1, true},
        {"closed at once: the panel is gone", EWindowAnim::None, 0.5, false},
        {"closed and shrinking: not shown on a closed window", EWindowAnim::Scale, 1.45, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterProbe(1, {.closeAnim = c.closeAnim, .delayedButton = true});
        Probe1* window = manager->OpenUI<Probe1>();
        ASSERT_NE(window, nullptr);
        const engine::ObjectHandle box = Panel(*window).FindChild(BoxPath);
        ASSERT_TRUE(box);
        EXPECT_FALSE(box->IsActiveSelf());
        // Both branches look at the button 1.6 seconds after opening. The open window shows that
        // the delay ends between 1.4 and 1.6 seconds. Closing at 1.45 leaves the panel still
        // shrinking at 1.6, so there the button exists and must stay hidden.
        if (c.closeAfter >= 0) {
            Run(c.closeAfter);
            EXPECT_TRUE(manager->CloseUI<Probe1>());
            Run(1.6 - c.closeAfter);
        } else {
            Run(1.4);
            EXPECT_FALSE(box->IsActiveSelf());
            Run(0.2);
        }
        // The handle is tested first because a closed panel takes the button with it; a destroyed
        // button counts as not shown.
        EXPECT_EQ(box && box->IsActiveSelf(), c.shown);
        // Clears the window and gives a shrink time to finish, so the next case registers and
        // opens its probe on an empty stage.
        manager->CloseAllUI();
        Run(0.5);
    }
}

TEST_F(WindowBaseTest, AClosingWindowNoLongerCatchesThePointer)
{
    RegisterProbe(1, {.closeAnim = EWindowAnim::Scale});
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    engine::SceneObject* box = Panel(*window).FindChild(BoxPath);
    auto* button = box ? box->GetComponent<engine::Button>() : nullptr;
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.push_back(engine::Delegate<>([&] { ++clicks; }));
    // This tap proves that the button can be reached, so the unchanged count after closing is due
    // to the close and not to a missed position.
    Tap(Box.Center());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(manager->CloseUI<Probe1>());
    Tap(Box.Center());
    EXPECT_EQ(clicks, 1);
}
