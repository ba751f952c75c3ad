/*
 * Checks that the persistent path is taken from the engine's data folder on first use and then
 * cached. The fixture gives the test its own folder, and Reset on the provider is what makes it
 * read the override again.
 */
#include "framework/utils/PersistentDataPath.h"

#include "engine/files/DataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

// A fresh folder for the test, and both caches forgotten before and after.
class PersistentDataPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite name, test name and process id make the folder unique, so test processes running
        // side by side do not delete each other's files.
        root = std::filesystem::temp_directory_path() /
               (std::string("bubbles-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        VeskGames::PersistentDataPath::Reset();
    }

    void TearDown() override
    {
        VeskGames::PersistentDataPath::Reset();
        engine::DataFolder::Reset();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
};

TEST_F(PersistentDataPathTest, ReadsTheDataFolderOnceAndKeepsIt)
{
    engine::DataFolder::SetOverride(root / "first");
    const VeskGames::DataPath& provider = VeskGames::PersistentDataPath::Instance();

    EXPECT_EQ(provider.Path(), root / "first");
    // The test never creates this folder, so asking for the path must have done it.
    EXPECT_TRUE(std::filesystem::is_directory(root / "first"));

    engine::DataFolder::SetOverride(root / "second");
    EXPECT_EQ(provider.Path(), root / "first");
    EXPECT_EQ(&VeskGames::PersistentDataPath::Instance(), &provider);

    VeskGames::PersistentDataPath::Reset();
    // The reference taken before Reset still works and now reports the second override.
    EXPECT_EQ(provider.Path(), root / "second");
}

} // namespace
