#pragma once
// MD5 digests as hex text, for ids and checksums the system exchanges with its servers (MD5 is
// not a protection against tampering). Any thread.

#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of bytes as 32 lower-case hex digits.
[[nodiscard]] std::string Md5Hex(std::string_view bytes);

} // namespace engine
