#pragma once
// The game scene of BallStage on an almost empty board (a pet far right keeps the level going),
// with balls laid into cells by the test and the controller's sounds and combo text recorded.
// Header-only.

#include "tests/support/BallStage.h"

#include "game/core/Ball.h"
#include "game/core/ItemKind.h"
#include "game/core/LevelData.h"
#include "game/core/Square.h"
#include "game/core/mainscript.h"

#include <string>
#include <vector>

namespace testing_support {

class BoardStage {
public:
    // Row 0 holds only the pet in column 10; the other rows are empty.
    static constexpr const char* EmptyBoard =
        "MODE 2\nSIZE 11/70\nLIMIT 0/30\nCOLOR LIMIT 3\nSTARS 100/200/300\nPOWERUPS 0/0/0/0\n"
        "0 0 0 0 0 0 0 0 0 0 9\n";

    explicit BoardStage(const std::string& level = EmptyBoard)
    {
        stage.Start(level);
        stage.Frames(60);  // the first scroll of the grid
        mainscript::Hooks.playClip = [this](std::string_view list, int index) {
            clips.push_back(std::string(list) + std::to_string(index));
        };
        mainscript::Hooks.showComboText = [this](int count, float, float) { comboTexts.push_back(count); };
    }

    // A resting ball of the colour (or of the kind) in the cell; physics places it at the next
    // step, so call Settle() before asking for neighbours.
    Ball& Place(int row, int col, ItemColor color, const ItemKind* kind = nullptr)
    {
        Square* cell = stage.Cell(row, col);
        if (!cell) std::abort();
        const ItemKind* used = kind ? kind : LevelData::Items().SimpleKindOf(color);
        Ball* made = stage.Builder().createBall(cell->Object().Position(), color, false, row, used);
        if (!made) std::abort();
        cell->SetBusy(made);
        return *made;
    }
    void Settle() { stage.Frames(2); }
    // Whether the cell still holds a ball that is not destroyed.
    bool Holds(int row, int col)
    {
        const Square* cell = stage.Cell(row, col);
        const Ball* ball = cell ? cell->Busy() : nullptr;
        return ball && !ball->Destroyed();
    }
    // Runs frames until the condition holds or the seconds pass; true when it held.
    template <typename Condition>
    bool RunUntil(Condition condition, double seconds)
    {
        for (double t = 0; t < seconds; t += BallStage::StepSeconds) {
            if (condition()) return true;
            stage.Frames(1);
        }
        return condition();
    }
    mainscript& Controller() { return stage.Controller(); }

    // Declared before the stage, so they outlive the scene's last calls into the hooks.
    std::vector<std::string> clips;
    std::vector<int> comboTexts;
    BallStage stage;
};

} // namespace testing_support
