#pragma once
// Rich-text markup for UI text: <color=#RRGGBB> (or #RRGGBBAA), <size=N> and <b>, each closed
// by its </...> tag and nestable, parsed into runs of plain text with one style each. Tags
// that do not parse are kept as literal text. Free functions; plain values.

#include "engine/render/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextRun {
    std::string text;                     // UTF-8, no tags
    Color color;
    int fontSize = 32;
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

// Neighbouring runs of the same style are merged; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view markup, Color color, int fontSize, bool bold);

// The text without any recognised tag.
std::string StripRichText(std::string_view markup);

} // namespace engine
