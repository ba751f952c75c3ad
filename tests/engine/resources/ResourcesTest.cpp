/*
 * Writes a few files into a temporary folder, makes a subfolder the resource root and checks which
 * paths LoadText finds and which it refuses.
 */
#include "engine/resources/Resources.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

TEST(ResourcesTest, LoadsByPathWithOrWithoutExtensionAndRefusesEscapes)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    const std::filesystem::path root = folder.Path() / "resources";
    std::filesystem::create_directories(root / "Json");
    std::ofstream(root / "Json" / "levels.json") << "{\"a\":1}";
    std::ofstream(root / "notes.txt") << "hello";
    // This file exists just above the root, so a miss on "../outside" means the path was refused,
    // not that nothing was there.
    std::ofstream(folder.Path() / "outside.txt") << "secret";
    engine::Resources::SetRoot(root);

    struct Case {
        const char* path;
        const char* expected;  // nullptr: not found
    };
    const Case cases[] = {
        {"Json/levels", "{\"a\":1}"},
        {"Json/levels.json", "{\"a\":1}"},
        {"notes", "hello"},
        {"Json/missing", nullptr},
        {"../outside", nullptr},
        {"Json/../notes", nullptr},
        {"/etc/passwd", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto text = engine::Resources::LoadText(c.path);
        if (c.expected) {
            ASSERT_TRUE(text);
            EXPECT_EQ(*text, c.expected);
        } else {
            EXPECT_FALSE(text);
        }
    }
    // The root is static state, so it is cleared before the temporary folder goes away.
    engine::Resources::SetRoot({});
}
