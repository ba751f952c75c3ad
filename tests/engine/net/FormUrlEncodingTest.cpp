/*
 * Checks form encoding of single values against a table of expected texts, one value per call.
 */
#include "engine/net/FormUrlEncoding.h"

#include <gtest/gtest.h>

TEST(FormUrlEncodingTest, KeepsUnreservedTurnsSpacesToPlusAndEscapesTheRest)
{
    struct Case {
        const char* value;
        const char* expected;
    };
    // A space becomes + and a real + becomes %2B, so the two stay distinct. Escaping goes byte by
    // byte: 中 is three UTF-8 bytes and gives three escapes.
    const Case cases[] = {
        {"Linux 6.1 x86_64", "Linux+6.1+x86_64"},
        {"Mozilla/5.0 (Linux; Android 12)", "Mozilla%2F5.0+%28Linux%3B+Android+12%29"},
        {"a&b=c?d#e+f%", "a%26b%3Dc%3Fd%23e%2Bf%25"},
        {"*-._", "*-._"},
        {"中", "%E4%B8%AD"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::FormUrlEncode(c.value), c.expected);
    }
}
