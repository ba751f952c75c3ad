/*
 * Fills a buffer from RAND_bytes piece by piece and gives back either every requested byte or
 * none.
 */
#include "engine/crypto/SecureRandom.h"

#include "engine/core/Log.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

namespace engine {

std::vector<std::uint8_t> SecureRandomBytes(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    // RAND_bytes takes an int count, so very large requests go in pieces.
    for (std::size_t done = 0; done < count;) {
        const std::size_t piece = std::min<std::size_t>(count - done, INT_MAX);
        if (RAND_bytes(bytes.data() + done, static_cast<int>(piece)) != 1) {
            char reason[256] = {};
            ERR_error_string_n(ERR_get_error(), reason, sizeof(reason));
            LogError("the secure random generator failed: ", reason);
            // Pieces already filled are dropped too. Callers detect failure by comparing the size
            // with count, since a count of zero also gives an empty result.
            return {};
        }
        done += piece;
    }
    return bytes;
}

} // namespace engine
