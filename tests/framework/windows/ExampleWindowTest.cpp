/*
 * Runs the sample window on a full window stage, from opening to the destruction of its panel.
 * Tests open it through the manager, reach its widgets through the controller, then advance time
 * to pass the delayed close button and the open and close animations. Closing happens in two
 * steps: the manager forgets the window at once, while the panel lives on until it has shrunk.
 */
#include "framework/windows/ExampleWindow.h"

#include "framework/windows/ExampleOpenParams.h"
#include "framework/windows/ExampleUICtrl.h"
#include "framework/windows/GameUIManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/WindowStage.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using vesk::uiframework::ExampleOpenParams;
using vesk::uiframework::ExampleUICtrl;
using vesk::uiframework::ExampleWindow;

class ExampleWindowTest : public testing_support::WindowStage {
protected:
    ExampleWindow* Open() { return manager->OpenUI<ExampleWindow>(std::make_shared<ExampleOpenParams>()); }

    static ExampleUICtrl& Ctrl(const ExampleWindow& window)
    {
        // A wrong or absent controller throws, so the test fails here instead of dereferencing
        // null.
        auto* ctrl = dynamic_cast<ExampleUICtrl*>(window.CtrlBase());
        if (!ctrl) throw std::logic_error("the sample window has no controller");
        return *ctrl;
    }

    // False both for an object that is gone and for one that exists but is inactive.
    static bool Shown(const engine::ObjectHandle& object)
    {
        const engine::SceneObject* found = object.Get();
        return found && found->IsActiveSelf();
    }

    testing_support::LogCapture log;
};

TEST_F(ExampleWindowTest, ShowsTheLevelAndHearsItsEventOnlyWhileOpen)
{
    ExampleWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const engine::Text* level = Ctrl(*window).txtLv.Get();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text, ExampleWindow::LevelText);

    // Three broadcasts follow: while open, while shrinking, and after the panel is gone. The first
    // alone may be logged, so the count stays at 1.
    ExampleWindow::ExampleFEvent.BroadCastEvent();
    EXPECT_EQ(log.Count(ExampleWindow::EventLogText), 1);
    EXPECT_TRUE(manager->CloseUI<ExampleWindow>());
    ExampleWindow::ExampleFEvent.BroadCastEvent();
    Run(0.5);  // the panel (and its controller's subscriptions) go after the shrink
    ExampleWindow::ExampleFEvent.BroadCastEvent();
    EXPECT_EQ(log.Count(ExampleWindow::EventLogText), 1);
    EXPECT_EQ(ExampleWindow::ExampleFEvent.HandlerCount(), 0u);
}

TEST_F(ExampleWindowTest, TheCloseButtonAppearsLateAndClosesTheWindow)
{
    ExampleWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const engine::Button* button = Ctrl(*window).btnClose.Get();
    ASSERT_NE(button, nullptr);
    const engine::ObjectHandle close = &button->Object();
    const auto* place = button->Object().GetComponent<engine::RectTransform>();
    ASSERT_NE(place, nullptr);
    // The rectangle is copied while the button exists, so later taps can aim at the same spot
    // after the button has been destroyed.
    const engine::Rect at = place->WorldRect();
    // After 1.0 the button is still hidden and a tap on its place does nothing; at 1.6 in total it
    // is shown and the same tap closes the window.
    Run(1.0);
    EXPECT_FALSE(Shown(close));
    Tap(at.Center());
    EXPECT_NE(manager->GetUI<ExampleWindow>(), nullptr);
    Run(0.6);
    EXPECT_TRUE(Shown(close));
    Tap(at.Center());
    EXPECT_EQ(manager->GetUI<ExampleWindow>(), nullptr);
    Tap(at.Center());  // again while it shrinks: nothing to close
    Run(0.5);
    // The handle turns false once the panel and its button are destroyed.
    EXPECT_FALSE(close);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ExampleWindowTest, ScalesInOverTheDimMask)
{
    ASSERT_NE(Open(), nullptr);
    world.Step(0.125);  // half of the open animation
    EXPECT_TRUE(testing_support::MatchesReference(*renderer, "framework/windows/example-window-scale-in"));
    // Together with the step above this makes 1.625, past the 1.6 at which the other test finds
    // the button shown.
    Run(1.5);  // fully open, its close button shown
    EXPECT_TRUE(testing_support::MatchesReference(*renderer, "framework/windows/example-window-open"));
}
