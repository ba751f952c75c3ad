#pragma once
// The binary frame the error-report server reads: a short report is its bytes and four zero
// bytes; a long one (32764 bytes or more) is two zero bytes, its framed length as a 32-bit
// big-endian number, the bytes and two zero bytes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace VeskGames::Net {

inline constexpr std::size_t ShortFrameLimit = 32768;  // report + 4 must stay below this

[[nodiscard]] std::vector<std::uint8_t> FrameErrorReport(std::string_view utf8Report);

} // namespace VeskGames::Net
