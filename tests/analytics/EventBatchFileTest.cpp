/*
 * Exercises a file that stores tracking events as encrypted lines until they have been posted.
 * Append adds one record; Read returns a snapshot with the decoded records, the raw lines and a
 * count of damaged ones; RemoveAccepted takes the raw lines of a snapshot back out, leaving later
 * ones. The tests write damaged text straight into the file between these calls, and tell events
 * apart by their client time.
 */
#include "analytics/EventBatchFile.h"

#include "framework/utils/JsonTextUtil.h"

#include "engine/files/FileUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace VeskGames::Tracking {
namespace {

// Events differ in their time alone, so a list of times is enough to show which records survived
// and in what order.
BatchTrackData Event(std::int64_t clientTime)
{
    return {.eventName = "Level_Start", .clientTime = clientTime, .extendParams = {{"level", "3"}}};
}

std::vector<std::int64_t> Times(const EventBatchSnapshot& snapshot)
{
    std::vector<std::int64_t> times;
    for (const BatchTrackData& record : snapshot.records) times.push_back(record.clientTime);
    return times;
}

void AppendRaw(const std::filesystem::path& file, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next call reads it. No line end is added, which lets a caller leave a torn line.
    std::ofstream(file, std::ios::binary | std::ios::app) << text;
}

class EventBatchFileTest : public ::testing::Test {
protected:
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    // Built from `folder`, so it must stay declared after it.
    std::filesystem::path path = folder / "eventBatch.json";
};

TEST_F(EventBatchFileTest, RecordsComeBackInOrderAsScrambledLines)
{
    EventBatchFile file(path);
    // A file that does not exist gives no snapshot at all, which differs from a snapshot without
    // records.
    EXPECT_FALSE(file.Read().has_value());
    ASSERT_TRUE(file.Append(Event(1)));
    const std::int64_t after2038 = 4'102'444'800'123;  // 2100-01-01, past any 32-bit clock
    ASSERT_TRUE(file.Append(Event(after2038)));

    const std::optional<EventBatchSnapshot> snapshot = file.Read();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(Times(*snapshot), (std::vector<std::int64_t>{1, after2038}));
    EXPECT_EQ(snapshot->records[0].extendParams.at("level"), "3");
    EXPECT_EQ(snapshot->skippedLines, 0);
    const std::string text = engine::FileUtil::ReadFile(path).value_or("");
    EXPECT_EQ(text.find("Level_Start"), std::string::npos);
    // Each record is followed by an empty line, and that line is neither returned in `lines` nor
    // counted as skipped.
    EXPECT_EQ(text, snapshot->lines[0] + "\n\n" + snapshot->lines[1] + "\n\n");
}

TEST_F(EventBatchFileTest, TornLastLineIsSkippedAndTheNextRecordKeepsItsOwnLine)
{
    {
        // The scope ends this object, so the next one has to learn of the torn end from the file
        // and not from memory.
        EventBatchFile before(path);
        ASSERT_TRUE(before.Append(Event(1)));
    }
    // What a crash part-way through a write leaves: the start of a line, no line feed.
    const std::string whole = JsonTextUtil::EncryptNew(R"({"eventName":"x","clientTime":2,"extendParams":{}})", JsonTextUtil::Key());
    AppendRaw(path, whole.substr(0, whole.size() / 2));

    EventBatchFile after(path);
    // Append must first end the torn line. Written straight after it, record 3 would merge with
    // the half line, and both would be unreadable.
    ASSERT_TRUE(after.Append(Event(3)));
    const std::optional<EventBatchSnapshot> snapshot = after.Read();
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(Times(*snapshot), (std::vector<std::int64_t>{1, 3}));
    EXPECT_EQ(snapshot->skippedLines, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "skipped 1 damaged line"));
}

// Each case puts one bad line between two good ones, so the reader has to get past it as well as
// reject it. The cases fail at different stages: decoding, decrypting, parsing, or the type of a
// field.
TEST_F(EventBatchFileTest, DamagedLinesAreSkippedWholeLinesStillRead)
{
    const std::string key = JsonTextUtil::Key();
    struct Case {
        const char* what;
        std::string line;
    };
    const Case cases[] = {
        {"not base64", "%%%not base64%%%"},
        {"not JSON", JsonTextUtil::EncryptNew("hello", key)},
        {"not an object", JsonTextUtil::EncryptNew("[1,2]", key)},
        {"time as text", JsonTextUtil::EncryptNew(R"({"eventName":"a","clientTime":"now"})", key)},
        {"no name", JsonTextUtil::EncryptNew(R"({"clientTime":5})", key)},
        {"parameters not an object", JsonTextUtil::EncryptNew(R"({"eventName":"a","clientTime":5,"extendParams":3})", key)},
        {"another key", JsonTextUtil::EncryptNew(R"({"eventName":"a","clientTime":5})", "0123456789")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(path);
        EventBatchFile file(path);
        ASSERT_TRUE(file.Append(Event(1)));
        AppendRaw(path, c.line + "\n\n");
        ASSERT_TRUE(file.Append(Event(2)));
        const std::optional<EventBatchSnapshot> snapshot = file.Read();
        ASSERT_TRUE(snapshot.has_value());
        EXPECT_EQ(Times(*snapshot), (std::vector<std::int64_t>{1, 2}));
        EXPECT_EQ(snapshot->skippedLines, 1);
        // The damaged line stays in `lines` although it has no record, so indexes into `lines` and
        // `records` need not match.
        EXPECT_EQ(snapshot->lines.size(), 3u);
    }
}

// The number 4 is read as the text "4", as parameters are kept as strings. The line ends in a
// single "\r\n" here, so the reader must cope with a carriage return and with no empty line after
// it.
TEST_F(EventBatchFileTest, HandWrittenLineWithNumbersAsParametersIsRead)
{
    AppendRaw(path, JsonTextUtil::EncryptNew(R"({"eventName":"a","clientTime":7,"extendParams":{"n":4}})", JsonTextUtil::Key()) + "\r\n");
    const std::optional<EventBatchSnapshot> snapshot = EventBatchFile(path).Read();
    ASSERT_TRUE(snapshot.has_value());
    ASSERT_EQ(snapshot->records.size(), 1u);
    EXPECT_EQ(snapshot->records[0].extendParams.at("n"), "4");
}

// Removal goes by the lines of the snapshot, not by emptying the file, so an event appended while
// a post is under way is kept for the next one.
TEST_F(EventBatchFileTest, RemovingAcceptedLinesKeepsThoseAppendedSince)
{
    EventBatchFile file(path);
    ASSERT_TRUE(file.Append(Event(1)));
    ASSERT_TRUE(file.Append(Event(1)));  // the same event twice: two lines, both posted
    AppendRaw(path, "torn");
    const std::optional<EventBatchSnapshot> posted = file.Read();
    ASSERT_TRUE(posted.has_value());
    ASSERT_TRUE(file.Append(Event(2)));

    // The snapshot holds three lines: both copies of event 1 and the torn one. All three go, which
    // is why no skipped line is left afterwards.
    ASSERT_TRUE(file.RemoveAccepted(posted->lines));
    const std::optional<EventBatchSnapshot> left = file.Read();
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(Times(*left), (std::vector<std::int64_t>{2}));
    EXPECT_EQ(left->skippedLines, 0);

    ASSERT_TRUE(file.RemoveAccepted(left->lines));
    // Once its last line is removed the file itself is deleted.
    EXPECT_FALSE(file.Exists());
}

// Append still succeeds when the cap of 2000 bytes is reached; it makes room by dropping lines
// from the front.
TEST_F(EventBatchFileTest, OverTheCapTheOldestLinesAreDroppedAndLogged)
{
    EventBatchFile file(path, 2000);
    for (int i = 1; i <= 40; ++i) ASSERT_TRUE(file.Append(Event(i)));

    EXPECT_GT(file.DroppedLines(), 0);
    EXPECT_LE(std::filesystem::file_size(path), 2000u);
    const std::optional<EventBatchSnapshot> snapshot = file.Read();
    ASSERT_TRUE(snapshot.has_value());
    const std::vector<std::int64_t> times = Times(*snapshot);
    ASSERT_FALSE(times.empty());
    EXPECT_EQ(times.back(), 40);
    // The times left must run without a gap up to 40. If 15 remain, the first is 40 - 15 + 1 = 26
    // and 25 were dropped.
    EXPECT_EQ(times.front(), 40 - static_cast<std::int64_t>(times.size()) + 1);
    EXPECT_EQ(static_cast<int>(times.size()) + file.DroppedLines(), 40);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "oldest event"));
}

} // namespace
} // namespace VeskGames::Tracking
