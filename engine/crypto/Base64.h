#pragma once
// Base64 in the standard alphabet with padding, as the system's servers and stored values
// use it. Any thread.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string Base64Encode(std::string_view bytes);

// The bytes, or nullopt for anything that is not padded standard Base64. Line breaks (CR, LF)
// anywhere are ignored; any other character outside the alphabet makes the text invalid.
[[nodiscard]] std::optional<std::string> Base64Decode(std::string_view text);

} // namespace engine
