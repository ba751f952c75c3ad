#pragma once
// AES-256-CBC with PKCS#7 padding under a key and IV derived from a password and a salt
// (PBKDF2-HMAC-SHA1, 1000 rounds, 48 bytes: key then IV), for values the system stores or
// exchanges encrypted as Base64 text. Holds key material: not copyable, wiped on destruction.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AesCipher {
public:
    // The salt is used as its UTF-8 bytes.
    AesCipher(std::string_view password, std::string_view salt);
    ~AesCipher();
    AesCipher(const AesCipher&) = delete;
    AesCipher& operator=(const AesCipher&) = delete;

    // The encrypted bytes of text as Base64; empty (after an error in the log) only if OpenSSL
    // itself fails.
    [[nodiscard]] std::string EncryptToBase64(std::string_view text) const;
    // The text, or nullopt (with a warning) for input that is not Base64, not whole blocks, or
    // whose padding does not check out, which is what a wrong password gives almost always.
    [[nodiscard]] std::optional<std::string> DecryptFromBase64(std::string_view base64) const;

private:
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};
};

} // namespace engine
