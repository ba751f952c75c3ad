/*
 * Compile-time tables in which a BallHue's numeric value is the index of its colour and its name.
 */
#pragma once
// The colours of the drawn art: the six ball colours and the few colours of the other pieces.
// Constants only.

#include "engine/render/Color.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

// The order matters: BallColors and Names are indexed by it, so a new or moved hue needs the same
// change in both tables, and in Hues for loops over them.
enum class BallHue { Red, Yellow, Green, Blue, Purple, Pink };

struct ArtPalette {
    static constexpr std::array<BallHue, 6> Hues{BallHue::Red,  BallHue::Yellow, BallHue::Green,
                                                 BallHue::Blue, BallHue::Purple, BallHue::Pink};

    // The index is unchecked, so the hue must be one of the enumerators.
    static constexpr Color Ball(BallHue hue) { return BallColors[static_cast<std::size_t>(hue)]; }
    static constexpr std::string_view Name(BallHue hue) { return Names[static_cast<std::size_t>(hue)]; }

    static constexpr Color Wall = Color::FromRgba(0x5b6fa8ff);
    static constexpr Color Frost = Color::FromRgba(0xbfeaffff);
    static constexpr Color Metal = Color::FromRgba(0x8d96a3ff);
    static constexpr Color StarGold = Color::FromRgba(0xffcc33ff);
    static constexpr Color PetBubble = Color::FromRgba(0xcfefffff);

private:
    // Entries follow BallHue: Green has value 2 and picks the third colour.
    static constexpr std::array<Color, 6> BallColors{
        Color::FromRgba(0xe8343bff), Color::FromRgba(0xffc61aff), Color::FromRgba(0x3dbf3aff),
        Color::FromRgba(0x2a8cf0ff), Color::FromRgba(0x9a4fe0ff), Color::FromRgba(0xff6fb0ff)};
    static constexpr std::array<std::string_view, 6> Names{"red", "yellow", "green", "blue", "purple", "pink"};
};

} // namespace engine
