/*
 * Presses the change button under different conditions and checks that the catapult and the second
 * slot trade balls only for a press on the button in the Playing state. Press takes a world
 * position and reports whether it swapped; the catapult's ball is then compared to confirm that
 * the report matches what happened.
 */
#include "game/core/ChangeButton.h"

#include "game/core/Ball.h"
#include "game/core/GameEvent.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include "tests/support/BallStage.h"

#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {

const std::string Level =
    "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 2\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
    "1 2 1 2 1 9 1 2 1 2 1\n";

TEST(ChangeButtonTest, APressOnTheButtonWhilePlayingSwapsTheLauncherBalls)
{
    struct Case {
        const char* name;
        GameState state;
        engine::Vector2 offset;  // from the button
        bool swaps;
    };
    const Case cases[] = {
        {"on the button while playing", GameState::Playing, {0, 0}, true},
        {"beside the button", GameState::Playing, {2, 0}, false},
        {"while a shot is resolved", GameState::BlockedGame, {0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for every case keeps a swap or a changed status from reaching the next one.
        testing_support::BallStage stage;
        stage.Start(Level);
        Square* catapult = stage.Controller().boxCatapults.Get();
        Square* second = stage.Controller().boxSeconds.Get();
        ASSERT_NE(catapult, nullptr);
        ASSERT_NE(second, nullptr);
        Ball& loaded = stage.Launcher(catapult->Object().Position());
        Ball& next = stage.Launcher(second->Object().Position(), ItemColor::GREEN);
        catapult->SetBusy(&loaded);
        second->SetBusy(&next);
        stage.Frames(2);
        // Set after the two frames and just before the press, so those frames cannot alter the
        // state being tested.
        GameEvent::SetGameStatus(c.state);
        engine::SceneObject* buttonObject = stage.World().Find("ChangeButton");
        ASSERT_NE(buttonObject, nullptr);
        auto* button = buttonObject->GetComponent<ChangeButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Press(buttonObject->Position() + c.offset), c.swaps);
        // A refused press must also leave the loaded ball where it was.
        EXPECT_EQ(catapult->Busy(), c.swaps ? &next : &loaded);
    }
}

} // namespace
