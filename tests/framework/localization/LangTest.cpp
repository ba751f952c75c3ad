/*
 * Tests Lang, which loads a language from JSON files and translates a text by looking up the text
 * itself. Load takes the items and the font path from the file in Lang named after the language,
 * and the language names from a file in Lang/name. The tests write those files to a temporary
 * resource folder, load, and then compare results and logged errors.
 */
#include "framework/localization/Lang.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using VeskGames::i18n::Lang;

namespace {

class LangTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Several tests cause errors on purpose, and this keeps them off the console.
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.Path());
        // An ofstream does not create folders, so both levels must exist before Write.
        std::filesystem::create_directories(resources / "Lang" / "name");
    }
    void TearDown() override
    {
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }
    void Write(const std::string& path, const std::string& text)
    {
        std::ofstream(resources / path) << text;
    }

    testing_support::TempFolder resources;
};

} // namespace

TEST_F(LangTest, TranslatesByContentAndKeepsUnknownTexts)
{
    Write("Lang/cn.json", R"({"fontPath": "Fonts/CN", "items": [{"key": "Play", "value": "开始"}]})");
    Write("Lang/name/cn.json", R"({"names": ["中文", "英文"]})");
    Lang lang;
    lang.Load("cn");
    EXPECT_EQ(lang.Language(), "cn");
    EXPECT_EQ(lang.translate("Play"), "开始");
    EXPECT_EQ(lang.translate("Quit"), "Quit");
    EXPECT_EQ(lang.Font, "Fonts/CN");
    EXPECT_EQ(lang.LangNames(), (std::vector<std::string>{"中文", "英文"}));
}

TEST_F(LangTest, NamesFallBackToEnglishAndDuplicatesAreLogged)
{
    testing_support::LogCapture log;
    // The key "a" appears twice, and the first value, "1", is kept. No names file exists for "xx",
    // so the names come from en.json.
    Write("Lang/xx.json", R"({"items": [{"key": "a", "value": "1"}, {"key": "a", "value": "2"}]})");
    Write("Lang/name/en.json", R"({"names": ["Chinese", "English"]})");
    Lang lang;
    lang.Load("xx");
    EXPECT_EQ(lang.translate("a"), "1");
    EXPECT_TRUE(log.HasError({"Lang/xx", "\"a\""}));
    EXPECT_EQ(lang.LangNames(), (std::vector<std::string>{"Chinese", "English"}));
    EXPECT_EQ(lang.Font, "");
}

TEST_F(LangTest, MissingTableIsNamedAndTextsStayThemselves)
{
    testing_support::LogCapture log;
    Lang lang;
    lang.Load("en");
    EXPECT_EQ(lang.translate("Play"), "Play");
    EXPECT_TRUE(log.HasError({"Lang/en", "missing"}));
}

TEST_F(LangTest, AMissingFontIsNamedAndTheTextsStillLoad)
{
    testing_support::LogCapture log;
    Write("Lang/cn.json", R"({"fontPath": "Fonts/CN", "items": [{"key": "Play", "value": "开始"}]})");
    Lang lang;
    lang.Load("cn");
    EXPECT_TRUE(log.HasError({"Font resource \"Fonts/CN\"", "Lang/cn", "missing"}));
    EXPECT_EQ(lang.translate("Play"), "开始");
    // The path is kept even when no font is there.
    EXPECT_EQ(lang.Font, "Fonts/CN");

    // The second load is judged alone, so the error of the first one has to go.
    log.Clear();
    std::filesystem::create_directories(resources / "Fonts");
    // That the file exists is enough; its content is no real font.
    Write("Fonts/CN", "font bytes");
    lang.Load("cn");
    EXPECT_FALSE(log.Contains("Font resource"));
}
