/*
 * Checks which folder DataFolder picks from an explicit override and three environment variables,
 * and how long it keeps that pick. ScopedEnvironment saves the variables and resets DataFolder
 * around a case, since both are state shared by the whole process. Within a case the variables and
 * the override are set first and Path() is called afterwards, because Path() settles the choice.
 * The folders lie below a temporary folder, so expected paths are built from it.
 */
#include "engine/files/DataFolder.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using engine::DataFolder;

// Sets the variables DataFolder reads for one case and puts the previous values back after it;
// also forgets any folder chosen before or during the case.
class ScopedEnvironment {
public:
    ScopedEnvironment()
    {
        for (Saved& saved : variables) {
            // The text is copied into a string because a later setenv or unsetenv may invalidate
            // the pointer getenv returned. A variable that was unset stays nullopt, which differs
            // from one set to an empty string.
            if (const char* value = std::getenv(saved.name)) saved.value = value;
        }
        DataFolder::Reset();
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment()
    {
        // Variables that were unset before are unset again, not left empty.
        for (const Saved& saved : variables) Set(saved.name, saved.value ? saved.value->c_str() : nullptr);
        DataFolder::Reset();
    }

    // nullptr unsets the variable.
    static void Set(const char* name, const char* value)
    {
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

private:
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    Saved variables[3] = {{"BUBBLES_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
};

TEST(DataFolderTest, ChoosesTheFirstSourceThatIsSet)
{
    struct Case {
        const char* name;
        const char* override;      // relative to the test folder; nullptr for none
        const char* bubblesDir;    // relative to the test folder unless it starts with '!' (taken as is)
        const char* xdgDataHome;
        const char* home;
        const char* expected;      // relative to the test folder
    };
    const Case cases[] = {
        {"the override wins", "flag", "var", "xdg", "home", "flag"},
        {"then BUBBLES_DATA_DIR", nullptr, "var", "xdg", "home", "var"},
        {"then XDG_DATA_HOME", nullptr, nullptr, "xdg", "home", "xdg/bubbles"},
        {"then HOME", nullptr, nullptr, nullptr, "home", "home/.local/share/bubbles"},
        {"empty variables count as unset", nullptr, "!", "!", "home", "home/.local/share/bubbles"},
        {"a relative XDG_DATA_HOME is ignored", nullptr, nullptr, "!relative/xdg", "home",
         "home/.local/share/bubbles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        // Declared after the temporary folder, so it is destroyed first: the variables stop
        // pointing into the folder before the folder goes away.
        const ScopedEnvironment environment;
        const auto value = [&](const char* text) -> std::optional<std::string> {
            if (!text) return std::nullopt;
            // "!" alone gives an empty value and "!relative/xdg" gives "relative/xdg", while plain
            // "xdg" becomes a path inside the test folder.
            if (text[0] == '!') return std::string(text + 1);
            return (folder / text).string();
        };
        const auto set = [&](const char* name, const char* text) {
            // The string has to live in a local while Set() reads its c_str().
            const std::optional<std::string> chosen = value(text);
            ScopedEnvironment::Set(name, chosen ? chosen->c_str() : nullptr);
        };
        set("BUBBLES_DATA_DIR", c.bubblesDir);
        set("XDG_DATA_HOME", c.xdgDataHome);
        set("HOME", c.home);
        if (c.override) DataFolder::SetOverride(folder / c.override);

        const std::filesystem::path chosen = DataFolder::Path();
        EXPECT_EQ(chosen, folder / c.expected);
        // The test never makes this folder itself, so Path() must have created it, nested parts
        // such as home/.local/share/bubbles included.
        EXPECT_TRUE(std::filesystem::is_directory(chosen));
    }
}

TEST(DataFolderTest, TheChoiceHoldsUntilResetOrANewOverride)
{
    const testing_support::TempFolder folder;
    const ScopedEnvironment environment;
    ScopedEnvironment::Set("BUBBLES_DATA_DIR", (folder / "first").c_str());
    EXPECT_EQ(DataFolder::Path(), folder / "first");

    ScopedEnvironment::Set("BUBBLES_DATA_DIR", (folder / "second").c_str());
    // The variable changed, but the first Path() call already fixed the answer.
    EXPECT_EQ(DataFolder::Path(), folder / "first");
    DataFolder::SetOverride(folder / "flag");
    EXPECT_EQ(DataFolder::Path(), folder / "flag");
    // An empty override drops both the flag and the held choice, so the next Path() reads the
    // variable again and finds "second".
    DataFolder::SetOverride({});
    EXPECT_EQ(DataFolder::Path(), folder / "second");
}

} // namespace
