/*
 * Checks random GUIDs by their shape and uniqueness, and a fixed GUID by its exact text. New
 * values can't be predicted, so the first test verifies the version 4 layout and that both text
 * forms agree.
 */
#include "engine/crypto/Guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace {

TEST(GuidTest, NewGuidsAreVersion4InBothForms)
{
    // xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx with y one of 8, 9, a, b.
    const auto isVersion4 = [](const std::string& text) {
        if (text.size() != 36) return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const bool isHyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
            const char c = text[i];
            // Fails both ways: a hyphen in the wrong place and another character where a hyphen
            // belongs.
            if (isHyphenPlace != (c == '-')) return false;
            if (!isHyphenPlace && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        }
        // Index 14 starts the third group and holds the version; index 19 starts the fourth and
        // holds the variant.
        return text[14] == '4' && std::string_view("89ab").find(text[19]) != std::string_view::npos;
    };
    for (int i = 0; i < 50; ++i) {
        const engine::Guid guid = engine::Guid::New();
        const std::string text = guid.ToString();
        ASSERT_TRUE(isVersion4(text)) << text;
        std::string withoutHyphens = text;
        std::erase(withoutHyphens, '-');
        EXPECT_EQ(guid.ToStringN(), withoutHyphens);
        EXPECT_FALSE(guid.IsEmpty());
    }
}

TEST(GuidTest, NewGuidsDiffer)
{
    std::set<std::string> seen;
    // The set drops duplicates, so one repeat would leave 999 entries.
    for (int i = 0; i < 1000; ++i) seen.insert(engine::Guid::New().ToStringN());
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(GuidTest, TextFollowsTheByteOrder)
{
    // Bytes print in array order, with no group byte-swapped.
    const engine::Guid guid({0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
                             0xff});
    EXPECT_EQ(guid.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
    EXPECT_EQ(guid.ToStringN(), "00112233445566778899aabbccddeeff");
    EXPECT_EQ(engine::Guid().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(engine::Guid().IsEmpty());
}

} // namespace
