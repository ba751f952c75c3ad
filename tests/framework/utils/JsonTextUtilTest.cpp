/*
 * Checks how records are scrambled and kept in a text file. Each record is turned into JSON,
 * combined with a repeating key, Base64-encoded and appended; reading undoes this and returns
 * either a list or a single record. The tests keep a missing file, an empty file and a damaged one
 * apart, since each has its own result.
 */
#include "framework/utils/JsonTextUtil.h"

#include "engine/crypto/Base64.h"
#include "engine/files/FileUtil.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
struct Event {
    std::string name;
    int value = 0;
    // Names each field once, for writing and reading alike: the visitor gets references, so it can
    // also fill them in.
    template <class V>
    void Fields(V& v)
    {
        v("name", name);
        v("value", value);
    }
};
} // namespace

TEST(JsonTextUtilTest, ScramblesWithTheKeyCyclically)
{
    const std::string key = "0123456789";
    EXPECT_EQ(*JsonTextUtil::DecryptNew(JsonTextUtil::EncryptNew("abc", key), key), "abc");
    const std::string eleven = "ABCDEFGHIJK";
    // Eleven bytes against a key of ten, so the last byte shows whether the key starts over.
    const std::string scrambled = JsonTextUtil::Conversion(eleven, key);
    EXPECT_EQ(scrambled[10], static_cast<char>('K' ^ '0')) << "byte 10 uses key character 0";
    // Decoded, the three characters are still three bytes: scrambling keeps the length.
    EXPECT_EQ(engine::Base64Decode(JsonTextUtil::EncryptNew("abc", key))->size(), 3u);
    EXPECT_FALSE(JsonTextUtil::DecryptNew("not base64!", key));
}

TEST(JsonTextUtilTest, RecordsAreAppendedAndReadBack)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    const auto file = folder / "eventBatch.json";
    EXPECT_FALSE(JsonTextUtil::ReadTextToArray<Event>(file)) << "missing: null";
    ASSERT_TRUE(JsonTextUtil::Add(file, Event{"start", 1}));
    ASSERT_TRUE(JsonTextUtil::Add(file, Event{"win", 2}));
    // Empty text is refused, and the count of two records below shows that nothing was added for
    // it.
    EXPECT_FALSE(JsonTextUtil::Add(file, std::string_view()));
    EXPECT_TRUE(log.Contains("===========Save data success. textPath:" + file.string()));

    const std::string content = *engine::FileUtil::ReadFile(file);
    EXPECT_EQ(content.find("start"), std::string::npos) << "not readable as plain text";
    EXPECT_NE(content.find("\n\n"), std::string::npos) << "every record is followed by an empty line";

    const auto events = JsonTextUtil::ReadTextToArray<Event>(file);
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[1].name, "win");
    EXPECT_FALSE(JsonTextUtil::ReadText<Event>(file)) << "two records do not form one";

    const auto single = folder / "config.json";
    ASSERT_TRUE(JsonTextUtil::Add(single, Event{"login", 7}));
    EXPECT_EQ(JsonTextUtil::ReadText<Event>(single)->value, 7);

    // The temporary stream closes at once and leaves an empty file, which reads as an empty list
    // where a missing file gives null.
    std::ofstream(folder / "empty.json");
    EXPECT_TRUE(JsonTextUtil::ReadTextToArray<Event>(folder / "empty.json")->empty());

    std::ofstream(folder / "bad.json") << "%%%%\n";
    std::string error;
    EXPECT_FALSE(JsonTextUtil::ReadTextToArray<Event>(folder / "bad.json", &error));
    // The error names the file and the line, counted from 1, at which reading failed.
    EXPECT_NE(error.find("bad.json:1"), std::string::npos) << error;

    // The last path never existed; deleting must pass over it and still remove the others.
    JsonTextUtil::DeleteText({file, single, folder / "never-there"});
    EXPECT_FALSE(JsonTextUtil::IsHas(file));
    EXPECT_FALSE(JsonTextUtil::IsHas(single));
}
