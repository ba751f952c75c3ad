/*
 * Checks the life of a StandInPanel: it closes when its time runs out or a button is pressed, and
 * showing another panel of the same name replaces it. The world is stepped by hand, and callbacks
 * append to a shared list, so the order and number of calls can be compared after the panel is
 * gone.
 */
#include "framework/windows/StandInPanel.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vesk::uiframework::StandInPanel;

namespace {

class StandInPanelTest : public testing::Test {
protected:
    // The stderr switch belongs to the log as a whole, not to this fixture, so TearDown has to
    // turn it back on.
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
    // Advances in steps of 0.02 seconds instead of one jump. Rounding in the sum can add a step,
    // so the tests keep clear of exact limits: 0.5 and 0.6 together pass the 1.0 second panel with
    // room to spare.
    void Seconds(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.02) world.Step(0.02);
    }

    engine::World world;
    std::vector<std::string> ran;
};

} // namespace

TEST_F(StandInPanelTest, ATimedPanelClosesThenRunsItsEnd)
{
    StandInPanel::Show(world, {.name = "ReadyGoBanner", .title = "Ready? Go!", .seconds = 1.0, .onEnd = [this] {
        ran.push_back("end");
        EXPECT_EQ(world.Find("ReadyGoBanner"), nullptr);  // the next state may show the next panel
    }});
    Seconds(0.5);
    EXPECT_NE(world.Find("ReadyGoBanner"), nullptr);
    EXPECT_TRUE(ran.empty());
    Seconds(0.6);
    EXPECT_EQ(ran, (std::vector<std::string>{"end"}));
    EXPECT_EQ(world.Find("ReadyGoBanner"), nullptr);
}

TEST_F(StandInPanelTest, AButtonClosesThePanelOnceAndRunsItsAction)
{
    StandInPanel& panel = StandInPanel::Show(world, {.name = "WinMenu", .title = "Level complete",
                                                     .buttons = {{"Again", [this] { ran.push_back("again"); }},
                                                                 {"Map", [this] { ran.push_back("map"); }}}});
    // With two buttons, index 2 is out of range. The refusal must leave the panel open, or the
    // next press would fail.
    EXPECT_FALSE(panel.Press(2));
    EXPECT_TRUE(panel.Press(1));
    EXPECT_FALSE(panel.Press(0));  // closed: a second press does nothing
    world.Step(0.02);
    EXPECT_EQ(ran, (std::vector<std::string>{"map"}));
    EXPECT_EQ(world.Find("WinMenu"), nullptr);
}

TEST_F(StandInPanelTest, ShowingAPanelAgainReplacesTheOpenOneWithoutItsEnd)
{
    StandInPanel::Show(world, {.name = "ReadyGoBanner", .title = "first", .seconds = 0.5, .onEnd = [this] { ran.push_back("first"); }});
    world.Step(0.02);
    StandInPanel::Show(world, {.name = "ReadyGoBanner", .title = "second", .seconds = 0.5, .onEnd = [this] { ran.push_back("second"); }});
    Seconds(1.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
}
