/*
 * Derives a key and IV once in the constructor and uses them for every later call. Encryption goes
 * from text through Run to Base64; decryption goes back the same way, with checks on the Base64
 * and the block size before OpenSSL is called. Run holds the one cipher loop for both directions
 * and reports failure by its result, leaving the logging to its callers.
 */
#include "engine/crypto/AesCipher.h"

#include "engine/crypto/Base64.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Part of the key derivation: another count gives another key and IV, and text encrypted before no
// longer decrypts.
constexpr int iterations = 1000;
constexpr std::size_t blockSize = 16;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using ContextPointer = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Takes the oldest error of this thread's OpenSSL queue, then empties the queue so that leftovers
// are not reported for a later failure.
std::string OpenSslReason()
{
    char reason[256] = {};
    ERR_error_string_n(ERR_get_error(), reason, sizeof(reason));
    ERR_clear_error();
    return reason;
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Runs one whole encryption or decryption; false when OpenSSL refuses (for decryption: a
// padding that does not check out).
bool Run(bool encrypt, const std::array<std::uint8_t, 32>& key, const std::array<std::uint8_t, 16>& iv,
         std::string_view input, std::string& output)
{
    // OpenSSL counts lengths in int; leaving one block free keeps the padded total within int as
    // well.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - blockSize) return false;
    const ContextPointer context(EVP_CIPHER_CTX_new());
    if (!context) return false;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
        return false;
    }
    // Padding adds 1 to 16 bytes, so one extra block is always enough: 20 bytes encrypt to 32,
    // within the 36 reserved here.
    output.assign(input.size() + blockSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        // When the final padding check fails, the update step may already have written decrypted
        // bytes, so the buffer is wiped before it is cleared.
        OPENSSL_cleanse(output.data(), output.size());
        output.clear();
        return false;
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return true;
}

} // namespace

AesCipher::AesCipher(std::string_view password, std::string_view salt)
{
    std::array<std::uint8_t, 48> derived{};
    const int ok = PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                                     static_cast<int>(salt.size()), iterations, EVP_sha1(),
                                     static_cast<int>(derived.size()), derived.data());
    // Derivation over memory fails only if the library itself is broken.
    BUBBLES_ASSERT(ok == 1);
    // Bytes 0 to 31 become the key and 32 to 47 the IV; stored texts depend on this split.
    std::copy_n(derived.begin(), key.size(), key.begin());
    std::copy_n(derived.begin() + key.size(), iv.size(), iv.begin());
    // OPENSSL_cleanse is used because a plain memset before the end of a lifetime may be optimised
    // away.
    OPENSSL_cleanse(derived.data(), derived.size());
}

AesCipher::~AesCipher()
{
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
}

std::string AesCipher::EncryptToBase64(std::string_view text) const
{
    std::string encrypted;
    if (!Run(true, key, iv, text, encrypted)) {
        LogError("AesCipher: encryption failed: ", OpenSslReason());
        return {};
    }
    return Base64Encode(encrypted);
}

std::optional<std::string> AesCipher::DecryptFromBase64(std::string_view base64) const
{
    const std::optional<std::string> encrypted = Base64Decode(base64);
    if (!encrypted) {
        LogWarning("AesCipher: the encrypted text is not Base64");
        return std::nullopt;
    }
    // Padding always adds at least one byte, so even an empty text encrypts to 16 bytes and empty
    // input cannot be valid.
    if (encrypted->empty() || encrypted->size() % blockSize != 0) {
        LogWarning("AesCipher: the encrypted text is not a whole number of blocks");
        return std::nullopt;
    }
    std::string text;
    if (!Run(false, key, iv, *encrypted, text)) {
        // The failed run leaves entries in the error queue that a later OpenSslReason would pick
        // up.
        ERR_clear_error();
        LogWarning("AesCipher: cannot decrypt (wrong password or damaged text)");
        return std::nullopt;
    }
    return text;
}

} // namespace engine
