/*
 * Compares MD5 digests, written as lowercase hex, with known values for empty, short, longer and
 * binary input.
 */
#include "engine/crypto/Md5.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Md5Test, KnownDigests)
{
    struct Case {
        // A std::string, not a char pointer, so that the row with an embedded zero keeps all three
        // bytes.
        std::string bytes;
        const char* hex;
    };
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(engine::Md5Hex(c.bytes), c.hex);
    }
}

} // namespace
