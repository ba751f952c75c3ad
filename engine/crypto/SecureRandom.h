#pragma once
// Unpredictable bytes from the operating system's generator (through OpenSSL), for ids and
// keys; never for gameplay, which uses engine::Random. Any thread.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// count unpredictable bytes; empty (after an error in the log) if the generator fails.
[[nodiscard]] std::vector<std::uint8_t> SecureRandomBytes(std::size_t count);

} // namespace engine
