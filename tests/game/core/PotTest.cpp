#include "game/core/Pot.h"

#include "game/core/Ball.h"
#include "game/core/LevelData.h"
#include "game/core/mainscript.h"

#include "tests/support/BoardStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using testing_support::BoardStage;

// Every falling ball the pot catches is destroyed for 20 points, whatever its kind (stones and
// shells too); a ball still resting is never caught.
TEST(PotTest, EveryFallingBallIsCaughtForTwentyPoints)
{
    struct Case {
        const char* name;
        ItemColor color;
        int kindIndex;  // in the test item table; 0: the plain kind of the colour
    };
    const Case cases[] = {
        {"plain", ItemColor::GREEN, 0},
        {"stone", ItemColor::Unbreakable, 8},
        {"thick ice", ItemColor::random, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardStage board;
        const ItemKind* kind = c.kindIndex > 0 ? LevelData::Items().At(c.kindIndex) : nullptr;
        Ball& falling = board.Place(4, 3, c.color, kind);
        board.Place(4, 7, ItemColor::GREEN);  // resting
        board.Settle();
        const engine::ComponentHandle<Ball> caught(&falling);
        const int before = mainscript::Score;

        falling.StartFall();

        ASSERT_TRUE(board.RunUntil([&] { return !caught; }, 4.0));
        EXPECT_EQ(mainscript::Score - before, Pot::FallPoints);
        EXPECT_TRUE(board.Holds(4, 7));
        EXPECT_NE(std::find(board.clips.begin(), board.clips.end(), "bubble_cannon0"), board.clips.end());
    }
}

} // namespace
