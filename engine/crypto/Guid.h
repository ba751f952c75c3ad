#pragma once
// A random (version 4) GUID, for installation and account ids. A value type; New() draws from
// the secure generator. Any thread.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Guid {
public:
    // The all-zero GUID.
    Guid() = default;
    explicit Guid(const std::array<std::uint8_t, 16>& value) : bytes(value) {}

    // A new version 4 GUID from the secure generator.
    [[nodiscard]] static Guid New();

    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": 36 characters, lower-case, bytes in order.
    [[nodiscard]] std::string ToString() const;
    // The same 32 hex digits without hyphens.
    [[nodiscard]] std::string ToStringN() const;
    [[nodiscard]] const std::array<std::uint8_t, 16>& Bytes() const { return bytes; }
    [[nodiscard]] bool IsEmpty() const { return bytes == std::array<std::uint8_t, 16>{}; }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> bytes{};
};

} // namespace engine
