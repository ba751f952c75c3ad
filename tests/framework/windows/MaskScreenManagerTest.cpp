/*
 * Checks the dimming mask behind a window by what the pointer hits, what the pixels show and which
 * clicks arrive. A mask belongs to its window's panel: it lies under that window's own content and
 * over windows with a lower layer or an earlier opening. It therefore sorts and disappears
 * together with the panel.
 */
#include "framework/windows/MaskScreenManager.h"

#include "framework/windows/GameUIManager.h"

#include "engine/ui/Graphic.h"
#include "tests/support/ColorMatch.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WindowStage.h"

#include <gtest/gtest.h>

#include <string>

using vesk::uiframework::EWindowAnim;
using vesk::uiframework::EWindowPriority;
using vesk::uiframework::MaskScreenManager;
using Probe1 = testing_support::ProbeWindow<1>;
using Probe2 = testing_support::ProbeWindow<2>;

namespace {
constexpr engine::Color Yellow{240, 200, 40, 255};
constexpr engine::Color Cyan{40, 200, 240, 255};
// The boxes do not overlap: the first spans 100 to 400 on both axes, the second 300 to 500 across
// and 700 to 900 along the other axis. The point 650,1200 used below is outside both, so just a
// mask can be hit there.
constexpr engine::Rect FirstBox{100, 100, 300, 300};
constexpr engine::Rect SecondBox{300, 700, 200, 200};
} // namespace

class MaskScreenManagerTest : public testing_support::WindowStage {
protected:
    // The name of the topmost pointer target at the point and of its panel.
    std::string TargetAt(engine::Vector2 point)
    {
        const engine::Graphic* hit = events.Raycast(point);
        if (!hit) return "nothing";
        const engine::SceneObject& object = hit->Object();
        const std::string what = object.Name() == MaskScreenManager::MaskObjectName ? "mask" : object.Name();
        // Climbs from the hit object to the ancestor directly under the panel parent, which is the
        // window's panel, and so tells whose mask or box was hit.
        const engine::SceneObject* panel = &object;
        while (panel->Parent() && panel->Parent() != &manager->PanelParent()) panel = panel->Parent();
        return what + " of " + panel->Name();
    }

    testing_support::LogCapture log;
};

TEST_F(MaskScreenManagerTest, TheMaskLiesOverEveryWindowBelowItsOwn)
{
    struct Case {
        const char* name;
        EWindowPriority first;
        EWindowPriority second;
        std::string atFirstBox;
        std::string atSecondBox;
        std::string elsewhere;
    };
    // In the second case Probe1 sits on layer 50 and Probe2 on 10. Probe1's mask therefore covers
    // Probe2's box, although Probe2 was opened later.
    const Case cases[] = {
        {"same layer: the later window's mask covers the earlier one", EWindowPriority::UILayer10,
         EWindowPriority::UILayer10, "mask of Probe2", "Box of Probe2", "mask of Probe2"},
        {"the earlier window on a higher layer keeps its mask on top", EWindowPriority::UILayer50,
         EWindowPriority::UILayer10, "Box of Probe1", "mask of Probe1", "mask of Probe1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterProbe(1, {.priority = c.first, .useMask = true, .box = FirstBox, .color = Yellow});
        RegisterProbe(2, {.priority = c.second, .useMask = true, .box = SecondBox, .color = Cyan});
        ASSERT_NE(manager->OpenUI<Probe1>(), nullptr);
        ASSERT_NE(manager->OpenUI<Probe2>(), nullptr);
        Frame();
        EXPECT_EQ(TargetAt(FirstBox.Center()), c.atFirstBox);
        EXPECT_EQ(TargetAt(SecondBox.Center()), c.atSecondBox);
        EXPECT_EQ(TargetAt({650, 1200}), c.elsewhere);
        manager->CloseAllUI();
        Frame();
        // Hitting nothing shows that the masks have gone with their panels and no longer block the
        // pointer.
        EXPECT_EQ(TargetAt(FirstBox.Center()), "nothing");
    }
}

TEST_F(MaskScreenManagerTest, TheMaskDimsWhatIsBehindByItsOpacity)
{
    RegisterProbe(1, {.box = FirstBox, .color = Yellow});
    RegisterProbe(2, {.useMask = true, .maskAlpha = 0.5f, .box = SecondBox, .color = Cyan});
    ASSERT_NE(manager->OpenUI<Probe1>(), nullptr);
    ASSERT_NE(manager->OpenUI<Probe2>(), nullptr);
    Frame();
    const engine::Color black = engine::Color::Black();
    // Half opacity halves the colour channels, so yellow 240, 200, 40 becomes about 120, 100, 20.
    // The comparison allows for rounding.
    EXPECT_TRUE(testing_support::ColorNear(Pixel(110, 110), engine::Lerp(Yellow, black, 0.5f)));
    EXPECT_TRUE(testing_support::ColorNear(Pixel(650, 1200), engine::Lerp(Background, black, 0.5f)));
    // Compared exactly, because a window's own box lies above its mask and is not dimmed.
    EXPECT_EQ(Pixel(310, 710), Cyan);
}

TEST_F(MaskScreenManagerTest, AClickOnTheMaskReachesOnlyAnOpenWindow)
{
    // The closing animation keeps the panel alive for a while after CloseUI, which is the period
    // the later tap has to test.
    RegisterProbe(1, {.closeAnim = EWindowAnim::Scale, .useMask = true, .box = FirstBox});
    Probe1* window = manager->OpenUI<Probe1>();
    ASSERT_NE(window, nullptr);
    const engine::Vector2 onMask{650, 1200};
    Tap(onMask);  // no action set: nothing happens
    int clicks = 0;
    window->AddMaskClickAction([&] { ++clicks; });
    Tap(onMask);
    EXPECT_EQ(clicks, 1);

    EXPECT_TRUE(manager->CloseUI<Probe1>());
    Tap(onMask);  // the panel is still shrinking
    Run(0.5);
    Tap(onMask);
    // Still 1: neither the tap during the shrink nor the one after it reached the action.
    EXPECT_EQ(clicks, 1);
}

class MaskWithoutTemplateTest : public MaskScreenManagerTest {
protected:
    // The constructor body runs after the base classes are built and before SetUp, so the flag can
    // take effect from SetUp onwards.
    MaskWithoutTemplateTest() { withFrameworkTemplates = false; }
};

TEST_F(MaskWithoutTemplateTest, TheWindowOpensWithoutItsMaskAndTheLogSaysWhy)
{
    RegisterProbe(1, {.useMask = true, .box = FirstBox});
    Probe1* window = manager->OpenUI<Probe1>();
    // A mask that cannot be loaded does not stop the opening; the window is returned and the error
    // names both the mask template and the window.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Panel(*window).FindChild(MaskScreenManager::MaskObjectName), nullptr);
    EXPECT_TRUE(log.HasError({"UIAutoMask", "Probe1"}));
    Frame();
    // Without a mask, the area outside the box does not catch the pointer.
    EXPECT_EQ(TargetAt({650, 1200}), "nothing");
}
