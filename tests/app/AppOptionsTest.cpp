/*
 * Runs the command-line parser over a table of argument lists and compares each outcome with its
 * row. A refused list only has to produce a non-empty error text, so the option columns of an
 * invalid row are not compared. The first row pins the defaults: not headless, 60 frames, empty
 * paths and level 0.
 */
#include "app/AppOptions.h"

#include <gtest/gtest.h>

TEST(AppOptionsTest, ParsesTheCommandLine)
{
    struct Case {
        std::vector<std::string> arguments;
        bool valid;
        bool headless;
        int frames;
        const char* screenshot;
        const char* dataDir;
        // Rows that omit it expect 0, the value reported when no level was asked for; "--level 0"
        // itself is refused, so the two cannot be confused.
        int level = 0;
    };
    const Case cases[] = {
        {{}, true, false, 60, "", ""},
        {{"--headless"}, true, true, 60, "", ""},
        {{"--headless", "--frames", "5", "--screenshot", "a.png"}, true, true, 5, "a.png", ""},
        {{"--data-dir", "/tmp/x"}, true, false, 60, "", "/tmp/x"},
        {{"--frames"}, false, false, 0, "", ""},
        {{"--headless", "--frames", "0"}, false, false, 0, "", ""},
        {{"--headless", "--frames", "12x"}, false, false, 0, "", ""},
        {{"--screenshot", "a.png"}, false, false, 0, "", ""},
        {{"--level"}, false, false, 0, "", ""},
        {{"--level", "12"}, true, false, 60, "", "", 12},
        {{"--headless", "--level", "3", "--frames", "9"}, true, true, 9, "", "", 3},
        {{"--level", "0"}, false, false, 0, "", ""},
        {{"--level", "-2"}, false, false, 0, "", ""},
        {{"--level", "7b"}, false, false, 0, "", ""},
        {{"--level", "99999999999"}, false, false, 0, "", ""},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& argument : c.arguments) joined += argument + " ";
        SCOPED_TRACE(joined);
        std::string error;
        const auto options = AppOptions::Parse(c.arguments, error);
        // Must come before the option checks: a mismatch ends the test here, with the parser's own
        // message.
        ASSERT_EQ(options.has_value(), c.valid) << error;
        if (!options) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(options->headless, c.headless);
        EXPECT_EQ(options->frames, c.frames);
        EXPECT_EQ(options->screenshot, c.screenshot);
        EXPECT_EQ(options->dataDir, c.dataDir);
        EXPECT_EQ(options->level, c.level);
    }
}
