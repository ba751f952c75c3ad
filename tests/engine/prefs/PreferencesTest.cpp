/*
 * Checks the preferences store end to end against real SQLite files in temporary folders: values
 * and keys, pending changes, and what happens when the file is damaged, locked, unreadable, lost
 * or its writer is killed. The usual pattern is to write through one Preferences object, let it
 * close, and judge the result through a second one, so that the answers come from the disk and not
 * from memory. Changes are visible to the object that made them at once, but reach the file only
 * by Save or the destructor. LogCapture is set up just before the step under test, so that what it
 * holds belongs to that step.
 */
#include "engine/prefs/Preferences.h"

#include "engine/files/FileUtil.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using engine::Preferences;

using testing_support::FolderEntries;

// Used both to find the copies and to cut the time stamp out of their names, so it must match the
// text that the store puts in the name.
const char* const CorruptMark = ".corrupt-";

// The "<name>.corrupt-<seconds>[-n]" copies of the file, without their side files.
std::vector<std::string> CorruptCopies(const std::filesystem::path& file)
{
    const std::string prefix = file.filename().string() + CorruptMark;
    std::vector<std::string> found;
    for (const std::string& name : FolderEntries(file.parent_path())) {
        // The first test means "starts with the prefix"; the second allows only digits and dashes
        // after it. So "prefs.db.corrupt-170-1" counts, while "prefs.db.corrupt-170-wal" is
        // dropped for its letters.
        if (name.rfind(prefix, 0) == 0 && name.find_first_not_of("0123456789-", prefix.size()) == std::string::npos) {
            found.push_back(name);
        }
    }
    return found;
}

long long UnixSeconds(std::chrono::system_clock::time_point time)
{
    // The cast drops the fraction, which gives whole seconds like those in the names of the
    // copies.
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

// Runs SQL on its own connection, creating the file if there is none. A failed statement is only
// an EXPECT so that the connection still gets closed; a failed open leaves this helper but not the
// test that called it.
void ExecSql(const std::filesystem::path& file, const char* sql)
{
    sqlite3* connection = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
    sqlite3_close(connection);
}

// "<prefix><n>", built by appending (GCC 12 misreads `"literal" + std::string` under -Wrestrict).
std::string Numbered(std::string_view prefix, long long n)
{
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

// Lets floats be compared by representation: 0.0f == -0.0f is true, but their bits differ.
std::uint32_t Bits(float value)
{
    return std::bit_cast<std::uint32_t>(value);
}

TEST(PreferencesTest, ValuesSurviveReopeningExactly)
{
    // The length is given because construction from the bare literal would stop at the zero byte.
    const std::string withZero("a\0b", 3);
    const std::vector<int> ints = {0, -1, INT_MIN, INT_MAX};
    const std::vector<float> floats = {0.0f, -0.0f, 1.5f, std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // Strings that a numeric column would have turned into numbers, or that C strings would cut.
    const std::vector<std::string> strings = {"", "007", "1e5", " 12 ", "3.0", withZero, "\xe4\xbd\xa0\xe5\xa5\xbd",
                                              std::string(100000, 'z')};
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        // The inner scope closes the writer before the file is opened again below.
        Preferences prefs(file);
        ASSERT_TRUE(prefs.IsPersistent());
        EXPECT_EQ(prefs.File(), file);
        for (std::size_t i = 0; i < ints.size(); ++i) prefs.SetInt(Numbered("int", i), ints[i]);
        for (std::size_t i = 0; i < floats.size(); ++i) prefs.SetFloat(Numbered("float", i), floats[i]);
        for (std::size_t i = 0; i < strings.size(); ++i) prefs.SetString(Numbered("string", i), strings[i]);
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs(file);
    for (std::size_t i = 0; i < ints.size(); ++i) {
        SCOPED_TRACE(Numbered("int ", i));
        // The default is not among the stored values, so a lost key cannot pass for a stored one.
        EXPECT_EQ(prefs.GetInt(Numbered("int", i), 42), ints[i]);
    }
    for (std::size_t i = 0; i < floats.size(); ++i) {
        SCOPED_TRACE(Numbered("float ", i));
        const float value = prefs.GetFloat(Numbered("float", i), 42.0f);
        // NaN is checked only for being NaN, since its exact bits are not part of what is promised
        // here.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(value));
        } else {
            EXPECT_EQ(Bits(value), Bits(floats[i]));
        }
    }
    for (std::size_t i = 0; i < strings.size(); ++i) {
        SCOPED_TRACE(Numbered("string ", i));
        EXPECT_EQ(prefs.GetString(Numbered("string", i), "default"), strings[i]);
    }
}

TEST(PreferencesTest, KeysWithQuotesAndSqlAreStoredVerbatim)
{
    // Each key gets its index as its value, so keys that ran together would show up as a wrong
    // number. "%" and "_" would match other keys if lookups used LIKE, and the quotes would break
    // a statement built by pasting the key into it.
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "'); DROP TABLE preferences; --", "%", "_", "", " padded ", std::string("nul\0key", 7),
        "key' OR '1'='1",
    };
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        Preferences prefs(file);
        for (std::size_t i = 0; i < keys.size(); ++i) prefs.SetString(keys[i], Numbered("value ", i));
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs(file);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        EXPECT_EQ(prefs.GetString(keys[i]), Numbered("value ", i));
    }
    // These three would exist if a key had been cut at its zero byte, trimmed of spaces, or cut at
    // its quote.
    EXPECT_FALSE(prefs.HasKey("nul"));
    EXPECT_FALSE(prefs.HasKey("padded"));
    EXPECT_FALSE(prefs.HasKey("key"));
}

// Setting a key replaces its value and its type together, and a getter of another type returns the
// default instead of converting: the string "7" reads as -1 through GetInt. The results are read
// after reopening, so the file has to keep the type as well.
TEST(PreferencesTest, AKeyHasOneTypeAndOtherTypesReadAsTheDefault)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas in the table capture nothing.
        void (*set)(Preferences&);
        int expectedInt;
        float expectedFloat;
        const char* expectedString;
    };
    const Case cases[] = {
        {"int", [](Preferences& p) { p.SetInt("k", 7); }, 7, -1.0f, "def"},
        {"float", [](Preferences& p) { p.SetFloat("k", 7.0f); }, -1, 7.0f, "def"},
        {"string", [](Preferences& p) { p.SetString("k", "7"); }, -1, -1.0f, "7"},
        {"float replaced by int", [](Preferences& p) { p.SetFloat("k", 2.5f); p.SetInt("k", 3); }, 3, -1.0f, "def"},
        {"int replaced by string", [](Preferences& p) { p.SetInt("k", 3); p.SetString("k", "x"); }, -1, -1.0f, "x"},
        {"string replaced by float", [](Preferences& p) { p.SetString("k", "x"); p.SetFloat("k", 0.5f); }, -1, 0.5f,
         "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        {
            Preferences prefs(folder / "prefs.db");
            c.set(prefs);
            ASSERT_TRUE(prefs.Save());
        }
        const Preferences reopened(folder / "prefs.db");
        // A key exists whatever its type, even where two of the three getters below fall back to
        // their defaults.
        EXPECT_TRUE(reopened.HasKey("k"));
        EXPECT_EQ(reopened.GetInt("k", -1), c.expectedInt);
        EXPECT_EQ(reopened.GetFloat("k", -1.0f), c.expectedFloat);
        EXPECT_EQ(reopened.GetString("k", "def"), c.expectedString);
    }
}

TEST(PreferencesTest, MissingKeysReadAsTheDefault)
{
    // No file is needed here, as nothing is stored; the calls without a second argument pin down
    // the built-in defaults of 0 and "".
    const auto prefs = Preferences::InMemory();
    EXPECT_FALSE(prefs->HasKey("absent"));
    EXPECT_EQ(prefs->GetInt("absent"), 0);
    EXPECT_EQ(prefs->GetInt("absent", 5), 5);
    EXPECT_EQ(prefs->GetFloat("absent", 0.25f), 0.25f);
    EXPECT_EQ(prefs->GetString("absent"), "");
    EXPECT_EQ(prefs->GetString("absent", "fallback"), "fallback");
}

TEST(PreferencesTest, DeletedKeysStayDeletedAfterReopening)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        Preferences prefs(file);
        prefs.SetInt("kept", 1);
        prefs.SetInt("saved then deleted", 2);
        ASSERT_TRUE(prefs.Save());
        // Three kinds of deletion go into one Save: a key already in the file, a key that was only
        // pending, and a key that never existed. The first has to be carried to the file, the
        // second must not be written after all, and the third must not make the Save fail.
        prefs.DeleteKey("saved then deleted");
        prefs.SetString("set then deleted", "x");
        prefs.DeleteKey("set then deleted");
        prefs.DeleteKey("never set");
        EXPECT_FALSE(prefs.HasKey("saved then deleted"));
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_FALSE(prefs.HasKey("saved then deleted"));
    EXPECT_FALSE(prefs.HasKey("set then deleted"));
}

TEST(PreferencesTest, DeleteAllClearsTheFileButKeepsLaterSets)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        Preferences prefs(file);
        for (int i = 0; i < 10; ++i) prefs.SetInt(Numbered("old", i), i);
        ASSERT_TRUE(prefs.Save());
        // Still pending when DeleteAll comes, so the call has to drop unsaved changes as well as
        // the saved rows.
        prefs.SetInt("unsaved", 1);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("old3"));
        // Changes made after DeleteAll must be applied after the clearing. Were the clearing done
        // last, "newer" would be lost; were the deletion of "new" forgotten, it would come back.
        prefs.SetString("new", "after");
        prefs.DeleteKey("new");
        prefs.SetString("newer", "after");
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs(file);
    EXPECT_FALSE(prefs.HasKey("old3"));
    EXPECT_FALSE(prefs.HasKey("unsaved"));
    EXPECT_FALSE(prefs.HasKey("new"));
    EXPECT_EQ(prefs.GetString("newer"), "after");
}

TEST(PreferencesTest, SavedValuesAreOnDiskBeforeTheStoreCloses)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    Preferences writer(file);
    writer.SetInt("level", 12);
    writer.SetString("name", "player");
    ASSERT_TRUE(writer.Save());
    writer.SetInt("level", 13);   // not saved yet: another reader still sees 12

    // Opened while the writer is still alive, so the values cannot have come from its destructor.
    // The reader is also destroyed first, before the writer saves its pending 13.
    const Preferences reader(file);
    EXPECT_EQ(reader.GetInt("level"), 12);
    EXPECT_EQ(reader.GetString("name"), "player");
}

TEST(PreferencesTest, DestructorSavesPendingChanges)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        // Save is not called here; the end of the scope is what writes the two values.
        Preferences prefs(file);
        prefs.SetInt("coins", 250);
        prefs.SetFloat("volume", 0.75f);
    }
    const Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("coins"), 250);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
}

// Whatever is wrong with the file, it must be renamed with its content intact, the reason logged,
// and an empty store opened under the old name. The cases differ in how deep the trouble lies: no
// database at all, a sound database with foreign tables, and a real store with damaged pages.
TEST(PreferencesTest, InvalidFileIsMovedAsideAndAFreshStoreWorks)
{
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path& file);
        const char* reason;   // a fragment of the logged reason
        bool hasSideFiles;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::filesystem::path& file) {
             ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(file, std::string(4096, '\x5a') + "not a database"));
             // SQLite finds these side files by name, so stale ones left beside the new store
             // could be taken for its own. They have to move along with the file.
             ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(file.string() + "-wal", "stale log"));
             ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(file.string() + "-journal", "stale journal"));
         },
         "not a database", true},
        {"another program's database",
         [](const std::filesystem::path& file) { ExecSql(file, "CREATE TABLE scores (name TEXT, points INTEGER)"); },
         "not a preferences store", false},
        {"a store damaged in the middle",
         [](const std::filesystem::path& file) {
             {
                 // 3000 values of 100 bytes make a file of more than 300,000 bytes, so the range
                 // overwritten below lies well inside it. The scope ends before the file is read,
                 // so that the values have been written.
                 Preferences prefs(file);
                 for (int i = 0; i < 3000; ++i) prefs.SetString(Numbered("key", i), std::string(100, 'v'));
             }
             std::string bytes = engine::FileUtil::ReadFile(file).value_or("");
             ASSERT_GT(bytes.size(), 40000u);
             // The start of the file stays as it was, so it still looks like a database and the
             // damage is found only by checking the content further in.
             for (std::size_t i = 16384; i < 32768; ++i) bytes[i] = static_cast<char>(i * 7);
             ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(file, bytes));
         },
         "damaged", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        const auto file = folder / "prefs.db";
        c.make(file);
        // Read before the store touches the file, to compare with the copy later.
        const std::string original = engine::FileUtil::ReadFile(file).value_or("");
        testing_support::LogCapture log;
        // The time stamp in the copy's name must lie between this moment and the one taken after
        // the store closes. Both are cut to whole seconds, so equality is allowed at either end.
        const auto before = std::chrono::system_clock::now();
        {
            Preferences prefs(file);
            EXPECT_TRUE(prefs.IsPersistent());
            EXPECT_TRUE(log.HasError({file.string(), c.reason, ".corrupt-"}));
            prefs.SetInt("fresh", 1);
            ASSERT_TRUE(prefs.Save());
        }
        const auto after = std::chrono::system_clock::now();

        const std::vector<std::string> copies = CorruptCopies(file);
        ASSERT_EQ(copies.size(), 1u);
        const std::string& copy = copies.front();
        // Skips "prefs.db" and the mark, 8 + 9 = 17 characters. std::stoll stops at the first
        // character that is not a digit, so a "-n" ending does no harm.
        const long long stamp = std::stoll(copy.substr(file.filename().string().size() + std::strlen(CorruptMark)));
        EXPECT_GE(stamp, UnixSeconds(before));
        EXPECT_LE(stamp, UnixSeconds(after));
        EXPECT_EQ(engine::FileUtil::ReadFile(folder / copy), original);
        // Side files must be there exactly when the case made them.
        EXPECT_EQ(engine::FileUtil::ReadFile(folder / (copy + "-wal")).has_value(), c.hasSideFiles);
        EXPECT_EQ(engine::FileUtil::ReadFile(folder / (copy + "-journal")).has_value(), c.hasSideFiles);
        // From here on the log must stay empty: the replacement has to open as an ordinary store,
        // without being moved aside again.
        log.Clear();
        const Preferences reopened(file);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_EQ(reopened.GetInt("fresh"), 1);
        // The new store starts out empty; nothing is carried over from the damaged one, which did
        // contain this key.
        EXPECT_FALSE(reopened.HasKey("key1"));
    }
}

// The rounds can fall within the same second, where the time stamp alone would give equal names. A
// later copy must then get a name of its own instead of replacing an earlier one.
TEST(PreferencesTest, RepeatedCorruptionKeepsEveryCopy)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    const testing_support::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // This replaces the good store that the previous round left behind, after that round's
        // Preferences has closed.
        ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(file, Numbered("garbage number ", i) + std::string(600, '!')));
        const Preferences prefs(file);
        EXPECT_TRUE(prefs.IsPersistent());
    }
    EXPECT_EQ(CorruptCopies(file).size(), 3u);
}

// If the path cannot hold a file, the store still works for the session but says that it is not
// persistent. The object keeps the requested path, and Save returns false each time instead of
// pretending that the values were kept.
TEST(PreferencesTest, UnusablePathFallsBackToMemory)
{
    struct Case {
        const char* name;
        const char* file;                   // relative to the test folder
        void (*make)(const std::filesystem::path& folder);
        const char* reason;
    };
    const Case cases[] = {
        {"the parent is a regular file", "blocker/prefs.db",
         [](const std::filesystem::path& folder) {
             ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "blocker", "x"));
         },
         "cannot create its folder"},
        {"a folder where the file should be", "prefs.db",
         [](const std::filesystem::path& folder) {
             // The folder is not empty, so the listing and its content would suffer if it were
             // removed or renamed to make room.
             std::filesystem::create_directories(folder / "prefs.db" / "inside");
         },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::TempFolder folder;
        c.make(folder.Path());
        // Taken after the obstacle is in place, as the reference for the check that the folder
        // looks the same at the end.
        const auto entriesBefore = FolderEntries(folder.Path());
        const testing_support::LogCapture log;
        Preferences prefs(folder / c.file);
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_EQ(prefs.File(), folder / c.file);
        EXPECT_TRUE(log.HasError({(folder / c.file).string(), c.reason}));
        prefs.SetInt("still", 3);
        EXPECT_EQ(prefs.GetInt("still"), 3);
        EXPECT_FALSE(prefs.Save());
        EXPECT_EQ(FolderEntries(folder.Path()), entriesBefore);   // nothing moved aside or created
    }
}

TEST(PreferencesTest, ReadOnlyFileIsLoadedButLeftUntouched)
{
    // Root may write regardless of the permission bits, so the situation cannot be set up for it.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        Preferences prefs(file);
        prefs.SetInt("level", 4);
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    const testing_support::LogCapture log;
    Preferences prefs(file);
    EXPECT_FALSE(prefs.IsPersistent());
    // The stored values can still be read, so they must be loaded even though the store cannot
    // write them back.
    EXPECT_EQ(prefs.GetInt("level"), 4);
    EXPECT_TRUE(log.HasError({file.string(), "read-only"}));
    // The new value cannot reach the file, and Save has to report that.
    prefs.SetInt("level", 5);
    EXPECT_FALSE(prefs.Save());
}

TEST(PreferencesTest, UnreadableFileIsLeftAloneAndTheStoreWorksInMemory)
{
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    {
        Preferences prefs(file);
        prefs.SetInt("level", 4);
    }
    // Read while that is still possible, before the permissions are taken away.
    const std::string original = engine::FileUtil::ReadFile(file).value_or("");
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const testing_support::LogCapture log;
    {
        Preferences prefs(file);
        EXPECT_FALSE(prefs.IsPersistent());
        EXPECT_TRUE(log.HasError({file.string(), "cannot"}));
        prefs.SetInt("level", 5);
        EXPECT_EQ(prefs.GetInt("level"), 5);
    }
    // Being unable to read a file does not mean that it is corrupt, so no copy may appear. The
    // store has already closed here, so its destructor has had its chance to write.
    EXPECT_TRUE(CorruptCopies(file).empty());
    // Read permission comes back only so that the test itself can compare the bytes.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(engine::FileUtil::ReadFile(file), original);
}

TEST(PreferencesTest, InMemoryStoreWorksButNeverClaimsDurability)
{
    const auto prefs = Preferences::InMemory();
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_TRUE(prefs->File().empty());
    prefs->SetString("name", "x");
    EXPECT_EQ(prefs->GetString("name"), "x");
    // False even though nothing went wrong: true would mean that the values are on disk.
    EXPECT_FALSE(prefs->Save());
}

TEST(PreferencesTest, FailedSaveKeepsChangesForTheNextSave)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    Preferences prefs(file);
    prefs.SetInt("before", 1);
    ASSERT_TRUE(prefs.Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection keeps the store from writing, which makes
    // the next Save fail in a controlled way. The connection has to stay open meanwhile, so
    // ExecSql, which closes its own, would not do.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // One set and one deletion are pending, as both kinds have to survive the failed Save.
    prefs.SetInt("during", 2);
    prefs.DeleteKey("before");
    {
        const testing_support::LogCapture log;
        EXPECT_FALSE(prefs.Save());   // waits out the short busy time-out, then gives up
        EXPECT_TRUE(log.HasError({"cannot save preferences", file.string()}));
    }
    // Ends the lock; the Save below then has to succeed with the changes it still holds, without
    // their being made again.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(prefs.Save());
    const Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("during"), 2);
    EXPECT_FALSE(reopened.HasKey("before"));
}

// On POSIX systems a removed file lives on for those who have it open, so writing to the old
// connection could succeed and yet leave nothing under the name. Save has to notice this and build
// the file again from memory.
TEST(PreferencesTest, FileRemovedWhileOpenIsWrittenAnew)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    Preferences prefs(file);
    prefs.SetInt("saved earlier", 1);
    ASSERT_TRUE(prefs.Save());
    // The side files may not exist; std::filesystem::remove then just returns false.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + suffix);

    prefs.SetInt("saved later", 2);
    const testing_support::LogCapture log;
    EXPECT_TRUE(prefs.Save());
    // The loss is logged although the Save succeeds.
    EXPECT_TRUE(log.HasError({file.string(), "removed"}));
    const Preferences reopened(file);
    // Saved before the removal and not changed since, so it is there only if all values are
    // written anew, not just the pending ones.
    EXPECT_EQ(reopened.GetInt("saved earlier"), 1);
    EXPECT_EQ(reopened.GetInt("saved later"), 2);
}

TEST(PreferencesTest, FolderLostWhileOpenFailsUntilItCanBeRecreated)
{
    const testing_support::TempFolder folder;
    const auto file = folder / "data" / "prefs.db";
    Preferences prefs(file);
    prefs.SetInt("first", 1);
    ASSERT_TRUE(prefs.Save());
    std::filesystem::remove_all(folder / "data");
    // A regular file under the folder's name keeps the store from creating the folder again.
    ASSERT_TRUE(engine::FileUtil::WriteFileAtomic(folder / "data", "a file in the way"));

    prefs.SetInt("second", 2);
    {
        const testing_support::LogCapture log;
        EXPECT_FALSE(prefs.Save());
        // The second attempt must fail like the first: a failure may neither drop the pending
        // changes nor count them as saved.
        EXPECT_FALSE(prefs.Save());
        EXPECT_TRUE(log.HasError({file.string(), "cannot create its folder"}));
    }
    std::filesystem::remove(folder / "data");
    // With the way clear, Save itself creates the folder and the file and writes both the earlier
    // and the pending value.
    ASSERT_TRUE(prefs.Save());
    const Preferences reopened(file);
    EXPECT_EQ(reopened.GetInt("first"), 1);
    EXPECT_EQ(reopened.GetInt("second"), 2);
}

// A writer killed at a random moment, over and over, must leave a store that opens cleanly and
// holds one whole round: each Save is one transaction over all keys.
TEST(PreferencesTest, KilledWriterLeavesOneWholeRound)
{
    constexpr int KeyCount = 100;
    const testing_support::TempFolder folder;
    const auto file = folder / "prefs.db";
    // Seeded differently on each execution, so the kill lands at other moments over time; the
    // delay goes into the trace to show which one failed.
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> delayMicroseconds(1000, 50000);
    int lastRound = -1;
    for (int run = 0; run < 20; ++run) {
        const int delay = delayMicroseconds(random);
        SCOPED_TRACE(Numbered("run ", run) + Numbered(", killed after ", delay) + " us");
        // Each writer goes on from the round found on disk, so its values differ from those of
        // earlier runs. If round 17 was found, the next writer starts at 18, and reading 17 again
        // would mean that a completed Save was lost.
        const int firstRound = lastRound + 1;
        testing_support::ChildProcess writer([&](const testing_support::ChildProcess::ReadyFunction& ready) {
            // Runs in the child process. The loop has no end of its own, so the child returns only
            // on failure: 2 if the store is not persistent, 3 if a Save fails.
            Preferences prefs(file);
            if (!prefs.IsPersistent()) return 2;
            for (int round = firstRound;; ++round) {
                const std::string value = Numbered("round-", round);
                for (int key = 0; key < KeyCount; ++key) prefs.SetString(Numbered("k", key), value);
                if (!prefs.Save()) return 3;
                // Reported only after the first Save has returned, so at least firstRound must be
                // on disk whenever the kill comes. The lower bound checked below rests on this.
                if (round == firstRound) ready();
            }
        });
        ASSERT_TRUE(writer.IsStarted());
        ASSERT_TRUE(writer.WaitReady());
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        const int status = writer.Kill();
        // The status must show a death by signal. Otherwise the child returned by itself, and its
        // exit code tells which of the two failures it was.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        const testing_support::LogCapture log;
        const Preferences prefs(file);
        EXPECT_TRUE(prefs.IsPersistent());
        // A kill in the middle of a write is an ordinary event for the store: it must recover
        // without an error, a warning or a copy set aside.
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(log.Messages(engine::LogLevel::Warning).empty());
        EXPECT_TRUE(CorruptCopies(file).empty());
        const std::string first = prefs.GetString("k0");
        ASSERT_EQ(first.rfind("round-", 0), 0u) << first;
        // Skips the 6 characters of "round-". std::stoi ignores anything after the digits, so the
        // value is rebuilt and compared in full below.
        const int round = std::stoi(first.substr(6));
        EXPECT_GE(round, firstRound);
        EXPECT_EQ(first, Numbered("round-", round));
        for (int key = 1; key < KeyCount; ++key) {
            // All keys must hold the same round as k0. A Save that was only partly applied would
            // show a mix, such as round 8 in some keys and round 7 in the rest.
            EXPECT_EQ(prefs.GetString(Numbered("k", key)), first) << "key " << key;
        }
        lastRound = round;
    }
}

} // namespace
