#pragma once
// How a string is drawn: size in design pixels, colour, weight, alignment, an optional outline
// and an optional wrapping width. A plain value, compared field by field to reuse rendered text.

#include <optional>

#include "engine/render/Color.h"

namespace engine {

// Which point of the text box the draw position names: top-left, top-centre or top-right.
enum class TextAlign { Left, Center, Right };

struct TextOutline {
    int width = 2;                        // design pixels around every glyph
    Color color = Color::Black();

    constexpr bool operator==(const TextOutline&) const = default;
};

struct TextStyle {
    int fontSize = 32;                    // em size in design pixels; 0 or less draws nothing,
                                          // more than the design height counts as that height
    Color color = Color::White();         // alpha fades the whole text, outline included
    bool bold = false;
    TextAlign align = TextAlign::Left;    // also aligns the lines of wrapped text
    std::optional<TextOutline> outline = {};
    std::optional<int> maxWidth = {};     // design pixels; words wrap onto new lines beyond it

    constexpr bool operator==(const TextStyle&) const = default;
};

} // namespace engine
