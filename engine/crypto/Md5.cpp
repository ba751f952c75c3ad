/*
 * Hashes a block of memory in one OpenSSL call and spells the digest as hex, high nibble first.
 */
#include "engine/crypto/Md5.h"

#include "engine/core/Assert.h"

#include <openssl/evp.h>

#include <array>

namespace engine {

std::string Md5Hex(std::string_view bytes)
{
    // Sized for OpenSSL's largest digest; only the first length bytes, 16 for MD5, belong to the
    // result.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    const int ok = EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_md5(), nullptr);
    // MD5 over memory cannot fail unless the library itself is broken.
    BUBBLES_ASSERT(ok == 1 && length == 16);
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 0x0F];
    }
    return hex;
}

} // namespace engine
