/*
 * Builds random ids by filling 16 bytes from SecureRandomBytes, or from std::random_device when
 * that comes back short, and then fixing the version and variant bits. Both text forms go through
 * one hex routine that differs only in whether it places hyphens.
 */
#include "engine/crypto/Guid.h"

#include "engine/crypto/SecureRandom.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <random>

namespace engine {

namespace {

std::string Hex(const std::array<std::uint8_t, 16>& bytes, bool withHyphens)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Hyphens go in front of these bytes, which splits the digits into groups of 8-4-4-4-12.
        if (withHyphens && (i == 4 || i == 6 || i == 8 || i == 10)) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace

Guid Guid::New()
{
    std::array<std::uint8_t, 16> bytes{};
    const std::vector<std::uint8_t> random = SecureRandomBytes(bytes.size());
    if (random.size() == bytes.size()) {
        std::copy(random.begin(), random.end(), bytes.begin());
    } else {
        // An id must still be unique when OpenSSL's generator is unavailable; the kernel's
        // generator behind random_device is the next best source.
        LogWarning("Guid: falling back to std::random_device");
        std::random_device device;
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(device());
    }
    // The low four bits stay random: 0xAB becomes 0x4B, so the third group starts with 4.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    // Six bits stay random: 0xFF becomes 0xBF, so the fourth group starts with 8, 9, a or b.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return Guid(bytes);
}

std::string Guid::ToString() const
{
    return Hex(bytes, true);
}

std::string Guid::ToStringN() const
{
    return Hex(bytes, false);
}

} // namespace engine
