/*
 * Checks the length of random byte buffers, zero included, and that two calls differ.
 */
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SecureRandomTest, GivesTheCountAskedForAndDiffersEachTime)
{
    struct Case {
        std::size_t count;
    };
    const Case cases[] = {{0}, {1}, {16}, {4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(engine::SecureRandomBytes(c.count).size(), c.count);
    }
    // At 32 bytes a chance match is practically impossible.
    EXPECT_NE(engine::SecureRandomBytes(32), engine::SecureRandomBytes(32));
}

} // namespace
