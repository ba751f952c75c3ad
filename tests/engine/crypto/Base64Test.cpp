/*
 * Checks the Base64 encoder and decoder against fixed vectors and against each other. The vectors
 * pin the exact text, the byte round trip shows that no value is lost, and the last two tests set
 * how lenient decoding is: line breaks may stand anywhere, while other stray characters or wrong
 * padding give no result at all.
 */
#include "engine/crypto/Base64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(Base64Test, Rfc4648VectorsBothWays)
{
    struct Case {
        const char* bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(engine::Base64Encode(std::string_view(c.bytes)), c.text);
        EXPECT_EQ(engine::Base64Decode(c.text), std::string(c.bytes));
    }
}

TEST(Base64Test, EveryByteValueRoundTrips)
{
    std::vector<std::uint8_t> bytes;
    // Counting down puts the high bytes first, so the text starts with the two non-alphanumeric
    // digits: ff fe fd splits into 63, 63, 59, 61, which is "//79".
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    const std::string text = engine::Base64Encode(bytes);
    EXPECT_EQ(text.substr(0, 8), "//79/Pv6");
    const std::optional<std::string> back = engine::Base64Decode(text);
    // Stops here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(std::vector<std::uint8_t>(back->begin(), back->end()), bytes);
}

TEST(Base64Test, LineBreaksAreIgnored)
{
    struct Case {
        const char* text;
        const char* bytes;
    };
    // Breaks may split a group or follow the padding, and text of nothing but breaks decodes to an
    // empty string, not to nullopt.
    const Case cases[] = {
        {"Zm9v\nYmFy", "foobar"},
        {"Zm9v\r\nYmE=\r\n", "fooba"},
        {"\nZ\nm\n8\n=\n", "fo"},
        {"\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::Base64Decode(c.text), std::string(c.bytes));
    }
}

TEST(Base64Test, InvalidTextGivesNothing)
{
    const char* cases[] = {
        "Zg",         // padding missing
        "Zg=",        // padding short
        "Z===",       // too much padding
        "Zm9",        // not whole groups
        "Zm9v YmFy",  // a space is not a line break
        "Zm9v\tYmFy",
        "Zm-v",       // URL-safe alphabet
        "Zm_v",
        "Zg==Zg==",   // data after padding
        "Zg==x",
        "Z=g=",
        "=Zg=",
        "Zm9v\xc3\xa9",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(engine::Base64Decode(text), std::nullopt);
    }
}

} // namespace
