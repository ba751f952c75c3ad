/*
 * Checks the table that maps a screen tag to its template path, canvas path and cover flag. The
 * table is static, so rows loaded by one test are still there for the next, and each test loads it
 * itself so that it can run alone or in any order.
 */
#include "game/screens/UiConfig.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Zelvor2::FrameWorks::UiConfig;
using Zelvor2::FrameWorks::UiParam;
using Zelvor2::Ui::UiTag;

TEST(UiConfigTest, EveryScreenHasItsTemplateUnderTheMenuCanvas)
{
    {
        testing_support::LogCapture quiet;  // rows another test added already warn
        UiConfig::LoadConfig();
    }
    struct Case {
        UiTag tag;
        const char* templatePath;
    };
    const Case cases[] = {
        {UiTag::PlayMenu, "UiPrefabs/MenuPlay"},         {UiTag::LuckPlate, "UiPrefabs/LuckPlate"},
        {UiTag::Setting, "UiPrefabs/MenuSettings"},      {UiTag::Notice, "UiPrefabs/Notice"},
        {UiTag::NoticeLittle, "UiPrefabs/NoticeLittle"}, {UiTag::BoostShop, "UiPrefabs/BoostShop"},
        {UiTag::MenuLifeShop, "UiPrefabs/MenuLifeShop"}, {UiTag::MenuWin, "UiPrefabs/MenuWin"},
        {UiTag::Tutorial, "UiPrefabs/Tutorial"},         {UiTag::PreFailedBanner, "UiPrefabs/PreFailedBanner"},
        {UiTag::MenuFailed, "UiPrefabs/MenuFailed"},     {UiTag::MenuPause, "UiPrefabs/MenuPause"},
        {UiTag::MenuRetry, "UiPrefabs/MenuRetry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templatePath);
        const std::optional<UiParam> row = UiConfig::GetData(c.tag);
        // The lookup returns an optional, so a missing row must stop the test before it is
        // dereferenced.
        ASSERT_TRUE(row);
        EXPECT_EQ(row->TemplatesPath, c.templatePath);
        EXPECT_EQ(row->CanvasPath, "CanvasMenu");
        EXPECT_TRUE(row->CoverMap);
    }
}

TEST(UiConfigTest, ATagWithoutARowReadsEmpty)
{
    testing_support::LogCapture log;
    UiConfig::LoadConfig();
    // Loading may warn about rows already present; clearing the log leaves only what the failed
    // lookup writes.
    log.Clear();
    // The cast makes a tag value with no row, which must give an empty result and a warning.
    EXPECT_EQ(UiConfig::GetData(static_cast<UiTag>(40)), std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not find key"));
}

} // namespace
