#pragma once
// A small item table with a known layout for level tests, so they do not depend on the
// authored table: 0 empty, 1-6 the plain colours (BLUE..ORANGE), 7 random, 8 Unbreakable,
// 9 a blue pet, 10 a red pet, 11 a FIRE power-up, 12 ice opening into 7, 13 thick ice opening
// into 12. Header-only, so benchmarks can use it too.

#include "game/core/ItemTable.h"

#include <vector>

namespace testing_support {

inline ItemTable MakeLevelTestItems()
{
    std::vector<ItemKind> kinds;
    kinds.emplace_back("", ItemColor::random, ItemTypes::Extra);
    for (int colour = 1; colour <= 6; ++colour) kinds.emplace_back("ball", static_cast<ItemColor>(colour), ItemTypes::Simple);
    kinds.emplace_back("ball_random", ItemColor::random, ItemTypes::Simple);
    kinds.emplace_back("ball_stone", ItemColor::Unbreakable, ItemTypes::Simple);
    kinds.emplace_back("pet_blue", ItemColor::BLUE, ItemTypes::Cub);
    kinds.emplace_back("pet_red", ItemColor::RED, ItemTypes::Cub);
    kinds.emplace_back("power_fire", ItemColor::random, ItemTypes::Extra).powerUp = Powerups::FIRE;
    kinds.emplace_back("ice", ItemColor::random, ItemTypes::Breakable).appearBallAfterDestroyNum = 7;
    kinds.emplace_back("thick_ice", ItemColor::random, ItemTypes::Breakable).appearBallAfterDestroyNum = 12;
    return ItemTable(std::move(kinds));
}

} // namespace testing_support
