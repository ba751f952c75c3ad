#pragma once
// Turns JSON text into a Json value without letting the parser's exception out: text that does
// not parse gives nullopt and one error naming the context, line and column.

#include "engine/json/Json.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// 1-based line and column of a byte in a text.
struct TextPosition {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Where the 1-based byte offset `byte` (as the parser counts) lies in text; an offset past the
// end gives the position just after the last byte.
[[nodiscard]] TextPosition PositionOfByte(std::string_view text, std::size_t byte);

// The parsed value, or nullopt after logging "<context>:<line>:<column>: not valid JSON (...)".
// The parser's message is logged without the text it last read, which may be a private value.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string_view context = "");

} // namespace engine
