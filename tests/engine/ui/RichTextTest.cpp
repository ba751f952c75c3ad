/*
 * Checks the parser that splits markup into runs of text with one colour, size and weight, and the
 * variant that only removes the tags. Both leave tags they do not accept in the text.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

namespace {
constexpr engine::Color White{255, 255, 255, 255};
constexpr engine::Color Red{255, 0, 0, 255};
// Alpha 128 is the 80 in the eight-digit colour below; six digits give full alpha.
constexpr engine::Color Green{0, 255, 0, 128};
} // namespace

TEST(RichTextTest, ParsesTagsIntoRuns)
{
    using Runs = std::vector<engine::TextRun>;
    struct Case {
        const char* markup;
        Runs expected;
    };
    // Nested tags inherit the outer style, and closing one restores it. An unclosed tag lasts to
    // the end, and empty text makes no run. A rejected opening tag keeps its closing tag as text
    // too.
    const Case cases[] = {
        {"plain", {{"plain", White, 20, false}}},
        {"", {}},
        {"a <b>bold</b> word", {{"a ", White, 20, false}, {"bold", White, 20, true}, {" word", White, 20, false}}},
        {"<color=#FF0000>red</color>", {{"red", Red, 20, false}}},
        {"<color=#00FF0080>half</color>", {{"half", Green, 20, false}}},
        {"<size=40>big</size>", {{"big", White, 40, false}}},
        {"<b><color=#ff0000>x<size=8>y</size></color></b>z",
         {{"x", Red, 20, true}, {"y", Red, 8, true}, {"z", White, 20, false}}},
        {"<color=red>kept</color>", {{"<color=red>kept</color>", White, 20, false}}},
        {"</b>stray", {{"</b>stray", White, 20, false}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", White, 20, false}}},
        {"a < b", {{"a < b", White, 20, false}}},
        {"<b>open", {{"open", White, 20, true}}},
        {"<b></b>", {}},
        {"金币<color=#FF0000>×5</color>", {{"金币", White, 20, false}, {"×5", Red, 20, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(engine::ParseRichText(c.markup, White, 20, false), c.expected);
    }
}

TEST(RichTextTest, StripKeepsOnlyTheText)
{
    EXPECT_EQ(engine::StripRichText("<b>x</b><color=#123456>y</color><nope>"), "xy<nope>");
}
