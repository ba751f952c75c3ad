/*
 * Exercises whole-file reading and atomic replacement on real files in temporary folders. Most
 * tests write with WriteFileAtomic, read back with ReadFile, and look at the folder listing or the
 * captured log to see what else happened. The last test runs a writer in a child process and kills
 * it at a random moment, to show that a reader finds one complete version. Log captures are
 * created just before the call under test, so they hold its messages.
 */
#include "engine/files/FileUtil.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::FileUtil;

using testing_support::FolderEntries;

TEST(FileUtilTest, WrittenBytesReadBackUnchanged)
{
    struct Case {
        const char* name;
        std::string content;
    };
    std::string allBytes;
    // Zero bytes, line endings and bytes above 127 must survive, so neither C-string handling nor
    // text translation may creep into reading or writing.
    for (int byte = 0; byte < 256; ++byte) allBytes.push_back(static_cast<char>(byte));
    const Case cases[] = {
        {"empty", ""},
        {"text", "hello\nworld\n"},
        {"every byte value, zeros included", allBytes},
        {"larger than one read buffer", std::string(300 * 1024 + 7, 'x')},
    };
    const testing_support::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one path, so later ones replace an existing file: the sizes go from 0 to
        // 12, 256 and 307207 bytes.
        const auto file = folder / "data.bin";
        ASSERT_TRUE(FileUtil::WriteFileAtomic(file, c.content));
        // An empty file must give an empty string, not nullopt, which stands for a failed or
        // missing read.
        EXPECT_EQ(FileUtil::ReadFile(file), c.content);
    }
}

TEST(FileUtilTest, MissingFileIsNulloptWithoutAnError)
{
    const testing_support::TempFolder folder;
    const testing_support::LogCapture log;
    // Absence is an ordinary answer for callers to handle, unlike the folder case below, which
    // returns the same nullopt but logs an error.
    EXPECT_EQ(FileUtil::ReadFile(folder / "absent.txt"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(FileUtilTest, ReadingAFolderFailsWithAnError)
{
    const testing_support::TempFolder folder;
    const testing_support::LogCapture log;
    EXPECT_EQ(FileUtil::ReadFile(folder.Path()), std::nullopt);
    EXPECT_TRUE(log.HasError({folder.Path().string()}));
}

TEST(FileUtilTest, WriteCreatesMissingFoldersAndLeavesOnlyTheTarget)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "a" / "b" / "c.txt";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "first"));
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "second"));
    EXPECT_EQ(FileUtil::ReadFile(file), "second");
    // The second write found the folders and the file in place; a leftover temporary from either
    // write would appear in this listing.
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"c.txt"});
}

TEST(FileUtilTest, ReplacedFileKeepsItsPermissions)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "shared.txt";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "old"));
    const auto mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                      std::filesystem::perms::group_read;
    // Set explicitly to 0640, so the check doesn't depend on the umask. A replacement that simply
    // took the mode of a newly created file could lose the group's read bit.
    std::filesystem::permissions(file, mode);
    ASSERT_TRUE(FileUtil::WriteFileAtomic(file, "new"));
    EXPECT_EQ(std::filesystem::status(file).permissions(), mode);
}

TEST(FileUtilTest, FailedWriteReportsLeavesNoTemporaryAndKeepsWhatWasThere)
{
    struct Case {
        const char* name;
        const char* target;   // relative to the test folder, which holds "file" and "folder/inside"
    };
    const Case cases[] = {
        {"the target is a folder", "folder"},
        {"the parent is a regular file", "file/child.txt"},
        {"no file name", "folder/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        // Both files are rebuilt for each case, so damage done by one case can't affect the next.
        ASSERT_TRUE(FileUtil::WriteFileAtomic(folder / "file", "kept"));
        ASSERT_TRUE(FileUtil::WriteFileAtomic(folder / "folder" / "inside", "kept"));
        const testing_support::LogCapture log;
        EXPECT_FALSE(FileUtil::WriteFileAtomic(folder / c.target, "lost"));
        EXPECT_TRUE(log.HasError({"cannot write"}));
        EXPECT_EQ(FileUtil::ReadFile(folder / "file"), "kept");
        EXPECT_EQ(FileUtil::ReadFile(folder / "folder" / "inside"), "kept");
        // The failed write must not leave a temporary beside "inside".
        EXPECT_EQ(FolderEntries(folder / "folder"), std::vector<std::string>{"inside"});
    }
}

TEST(FileUtilTest, SyncingAMissingFolderFails)
{
    const testing_support::TempFolder folder;
    const testing_support::LogCapture log;
    EXPECT_FALSE(FileUtil::SyncFolder(folder / "absent"));
    EXPECT_TRUE(log.HasError({"absent"}));
    // The same call succeeds on an existing folder, so the failure above comes from the missing
    // path.
    EXPECT_TRUE(FileUtil::SyncFolder(folder.Path()));
}

// Each version is large enough that a write takes several system calls, and names its round
// so a mix of two versions cannot pass as one.
std::string Version(int round)
{
    // Whole stamps are appended until 262144 bytes are reached, so round 0 gives 32768 stamps of 8
    // bytes and round 10 gives 29128 stamps of 9 bytes, 262152 in all. The content depends on the
    // round alone, which lets a reader rebuild it.
    const std::string stamp = "round-" + std::to_string(round) + ";";
    std::string content;
    while (content.size() < 256 * 1024) content += stamp;
    return content;
}

TEST(FileUtilTest, KilledWriterLeavesTheOldOrTheNewContent)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "state.bin";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(500, 20000);
    for (int run = 0; run < 20; ++run) {
        // The delay differs from run to run, so it goes into the trace to make a failure easier to
        // interpret.
        const int delay = delayMicroseconds(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(delay) + " us");
        testing_support::ChildProcess writer([&](const testing_support::ChildProcess::ReadyFunction& ready) {
            for (int round = 0;; ++round) {
                // The loop ends only on a failed write; the child then returns 2 instead of dying
                // from the signal, and the WIFSIGNALED check catches it.
                if (!FileUtil::WriteFileAtomic(file, Version(round))) return 2;
                // Signalled after round 0 is complete, so a file must exist whenever the kill
                // arrives.
                if (round == 0) ready();
            }
        });
        ASSERT_TRUE(writer.IsStarted());
        ASSERT_TRUE(writer.WaitReady());
        std::this_thread::sleep_for(std::chrono::microseconds(delay));   // the kill lands mid-write
        const int status = writer.Kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";

        const std::optional<std::string> content = FileUtil::ReadFile(file);
        ASSERT_TRUE(content.has_value());
        const std::size_t end = content->find(';');
        ASSERT_NE(end, std::string::npos);
        ASSERT_EQ(content->rfind("round-", 0), 0u);
        // The digits start after the six characters of "round-": in "round-12;" the semicolon is
        // at 8, so two characters are taken. The whole content is then compared with that round's
        // version, which exposes a truncated or mixed file.
        const int round = std::stoi(content->substr(6, end - 6));
        EXPECT_EQ(*content, Version(round));
    }
}

} // namespace
