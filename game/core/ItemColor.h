#pragma once
// Colour of a ball kind, with the numbers the level files and the item table store. "random" is
// a placeholder replaced by a drawn level colour; "Unbreakable" marks balls that ordinary
// destruction does not remove. There is no member 0.

enum class ItemColor {
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    VIOLET = 4,
    YELLOW = 5,
    ORANGE = 6,
    random = 7,
    Unbreakable = 8,
};

// Whether a stored number names a member.
constexpr bool IsItemColor(int value) { return value >= 1 && value <= 8; }

// The six real colours a ball can show (neither the placeholder nor Unbreakable).
constexpr bool IsPlainColor(ItemColor color) { return color != ItemColor::random && color != ItemColor::Unbreakable; }
