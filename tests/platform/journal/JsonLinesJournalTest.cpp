/*
 * Checks a journal that appends each JSON object to a file as one line and reads the file back
 * into objects. Append reports success by its return value, and Read is static, so it needs only a
 * path and not the journal that wrote the file. Each test works in its own temporary folder.
 * Together they fix what a reader can rely on: earlier lines stay, lines from several threads do
 * not mix, and damaged lines are skipped.
 */
#include "platform/journal/JsonLinesJournal.h"

#include "engine/files/FileUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::JsonLinesJournal;

// A file that cannot be read gives "", the same as an empty one.
std::string ReadText(const std::filesystem::path& file) { return engine::FileUtil::ReadFile(file).value_or(""); }

} // namespace

TEST(JsonLinesJournalTest, AppendsOneCompactLinePerObject)
{
    testing_support::TempFolder folder;
    // The folder "sub" does not exist yet, so the journal has to create it.
    const auto file = folder / "sub" / "calls.jsonl";
    JsonLinesJournal journal(file);
    ASSERT_TRUE(journal.Append({{"event", "start"}, {"n", 1}}));
    // The line break inside the text is written as a backslash and an n. One object per line holds
    // only because of this.
    ASSERT_TRUE(journal.Append({{"text", "line\nbreak"}}));
    EXPECT_EQ(ReadText(file), "{\"event\":\"start\",\"n\":1}\n{\"text\":\"line\\nbreak\"}\n");

    const std::vector<engine::Json> lines = JsonLinesJournal::Read(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["text"], "line\nbreak");
}

TEST(JsonLinesJournalTest, KeepsWhatAnEarlierJournalWrote)
{
    testing_support::TempFolder folder;
    const auto file = folder / "calls.jsonl";
    ASSERT_TRUE(JsonLinesJournal(file).Append({{"run", 1}}));
    // A second journal on the same path must append; if it truncated the file, only run 2 would be
    // left.
    ASSERT_TRUE(JsonLinesJournal(file).Append({{"run", 2}}));
    const std::vector<engine::Json> lines = JsonLinesJournal::Read(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["run"], 1);
    EXPECT_EQ(lines[1]["run"], 2);
}

TEST(JsonLinesJournalTest, LinesFromManyThreadsStayWhole)
{
    testing_support::TempFolder folder;
    JsonLinesJournal journal(folder / "calls.jsonl");
    constexpr int Threads = 4;
    constexpr int PerThread = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < Threads; ++t) {
        writers.emplace_back([&journal, t] {
            for (int i = 0; i < PerThread; ++i) {
                // The padding makes each line over 100 bytes long, giving overlapping writes more
                // to tear. The result is ignored because a lost line shows in the count below.
                static_cast<void>(journal.Append({{"thread", t}, {"i", i}, {"pad", std::string(100, 'x')}}));
            }
        });
    }
    for (std::thread& writer : writers) writer.join();
    // 4 threads with 200 lines each give 800 different pairs. A lost line, or a torn one that Read
    // skips, lowers the count; a line written twice would not show.
    std::set<std::pair<int, int>> seen;
    for (const engine::Json& line : JsonLinesJournal::Read(journal.Path())) {
        seen.insert({line["thread"].get<int>(), line["i"].get<int>()});
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(Threads * PerThread));
}

TEST(JsonLinesJournalTest, ReadSkipsACutLineAndAMissingFile)
{
    testing_support::TempFolder folder;
    const auto file = folder / "calls.jsonl";
    EXPECT_TRUE(JsonLinesJournal::Read(file).empty());
    // Four pieces: an object, valid JSON that is not an object, an empty line, and a line cut off
    // as by a crash while writing. Only the first is returned.
    std::ofstream(file, std::ios::binary) << "{\"a\":1}\n[1,2]\n\n{\"b\":";
    const std::vector<engine::Json> lines = JsonLinesJournal::Read(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["a"], 1);
}

TEST(JsonLinesJournalTest, AnUnwritableFileFailsAndLogsOnce)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    // A regular file stands where the journal needs a folder, so opening fails whatever the user's
    // permissions are.
    std::ofstream(folder / "file") << "a file where a folder should be";
    JsonLinesJournal journal(folder / "file" / "calls.jsonl");
    EXPECT_FALSE(journal.Append({{"a", 1}}));
    EXPECT_FALSE(journal.Append({{"a", 2}}));
    // Both appends return false, but the same journal logs only the first failure, which keeps a
    // broken path from flooding the log.
    EXPECT_EQ(log.Count("cannot append to the journal"), 1);
}

TEST(JsonLinesJournalTest, TextThatIsNotUtf8IsReplacedNotThrown)
{
    testing_support::TempFolder folder;
    JsonLinesJournal journal(folder / "calls.jsonl");
    // The byte 0xFF cannot occur in UTF-8. It is written as the replacement character U+FFFD,
    // whose bytes are EF BF BD, and the text around it is kept.
    EXPECT_TRUE(journal.Append({{"text", std::string("ab\xff")}}));
    const std::vector<engine::Json> lines = JsonLinesJournal::Read(journal.Path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["text"], "ab\xEF\xBF\xBD");
}
