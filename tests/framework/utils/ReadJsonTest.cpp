/*
 * Writes JSON files into a temporary resource root and reads them back as records, covering a
 * good, an absent and a malformed file.
 */
#include "framework/utils/ReadJson.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {
struct Sheet {
    std::string title;
    int count = 0;
    // The reader passes a visitor that is called once per field with the JSON key and a reference
    // to fill.
    template <class V>
    void Fields(V& v)
    {
        v("title", title);
        v("count", count);
    }
};
} // namespace

TEST(ReadJsonTest, ReadsJsonResourcesIntoRecords)
{
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    std::filesystem::create_directories(folder / "Json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // read.
    std::ofstream(folder / "Json" / "sheet.json") << R"({"title": "first", "count": 3})";
    std::ofstream(folder / "Json" / "broken.json") << R"({"title": )";
    engine::Resources::SetRoot(folder.Path());
    const auto sheet = ReadJson::GetT<Sheet>("sheet");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title, "first");
    EXPECT_EQ(sheet->count, 3);
    EXPECT_FALSE(ReadJson::GetT<Sheet>("missing"));
    EXPECT_FALSE(ReadJson::GetT<Sheet>("broken"));
    // A message at either level, warning or error, satisfies this check.
    EXPECT_FALSE(log.Messages(engine::LogLevel::Warning).empty() && log.Errors().empty()) << "the broken one is reported";
    engine::Resources::SetRoot({});
}
