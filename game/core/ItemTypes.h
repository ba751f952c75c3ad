#pragma once
// Kind of a ball in the item table, with the numbers the table stores.

enum class ItemTypes {
    Simple = 0,
    Rotation = 1,
    Cub = 2,
    Extra = 3,
    Breakable = 4,
};

// Whether a stored number names a member.
constexpr bool IsItemType(int value) { return value >= 0 && value <= 4; }
