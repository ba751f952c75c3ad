#pragma once
// Power-up carried by a ball kind, with the numbers the item table stores. The level files'
// POWERUPS switches are in this order too (FIRE first), at the value minus one.

enum class Powerups {
    NONE = 0,
    FIRE = 1,
    GROW = 2,
    WATER = 3,
    TRIPLE = 4,
};

// Whether a stored number names a member.
constexpr bool IsPowerup(int value) { return value >= 0 && value <= 4; }
