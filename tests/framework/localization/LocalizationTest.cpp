/*
 * Checks how Localization picks a language, loads numbered JSON sheets and turns keys into text.
 * The fixture writes sheet 1 into a temporary resource folder and disposes of the shared instance,
 * so the next Instance() call creates a new one inside the test. A test therefore sets up its
 * device profile before that first call, because creation reads the system language from it. The
 * last test covers the label call without an argument, which reads the game's CSV table instead of
 * the sheets.
 */
#include "framework/localization/Localization.h"

#include "framework/localization/GameLanguageLocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The sheet holds the awkward cases on purpose: "title" occurs twice, and "broken" has a
// placeholder index beyond the single argument and a brace that never closes.
constexpr const char* Sheet = R"({"Data": [
    {"Key": "title", "En": "Puzzle", "Zh": "谜题", "Pt": "Quebra-cabeça"},
    {"Key": "score", "En": "Score {0}", "Zh": "得分 {0}", "Pt": "Pontos {0}"},
    {"Key": "broken", "En": "Odd {1} {x", "Zh": "", "Pt": ""},
    {"Key": "title", "En": "Again", "Zh": "再", "Pt": "De novo"}
]})";

platform::DeviceProfile WithLanguage(std::string language)
{
    platform::DeviceProfile profile;
    profile.language = std::move(language);
    return profile;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.Path());
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        std::filesystem::create_directories(resources / "Json");
        std::ofstream(resources / "Json" / "LocalizationData1.json") << Sheet;
        // Comes last, so that the next instance is created against this folder and the emptied
        // preferences.
        Localization::Depose();
    }
    void TearDown() override
    {
        // The instance is static and would otherwise carry its language and loaded sheets into the
        // next test.
        Localization::Depose();
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }

    testing_support::TempFolder resources;
};

} // namespace

TEST_F(LocalizationTest, CreationPicksTheLanguageFromTheSystem)
{
    struct Case { const char* language; LanguageEnum expected; };
    // Both Chinese locales give simplified Chinese, and a language without a case of its own, such
    // as Thai, falls back to English.
    const Case cases[] = {
        {"zh_CN", LanguageEnum::ChineseSimplified},
        {"zh_TW", LanguageEnum::ChineseSimplified},
        {"pt_BR", LanguageEnum::Portuguese},
        {"en_US", LanguageEnum::English},
        {"th_TH", LanguageEnum::English},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::JavaBridgeSandbox bridge(WithLanguage(c.language));
        // Without this the instance from the previous pass would answer with its old language.
        Localization::Depose();
        EXPECT_EQ(Localization::Instance().CurrentLanguage(), c.expected);
        // The default of -1 is no language value, so an absent key cannot pass for a stored
        // choice.
        EXPECT_EQ(engine::Prefs::GetInt("Localization_Key", -1), static_cast<int>(c.expected));
    }
}

TEST_F(LocalizationTest, SheetsLoadInTheLanguageAndSkipDuplicateKeys)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("pt_BR"));
    Localization& localization = Localization::Instance();
    EXPECT_EQ(localization.GetLable("title", "", 1), "Quebra-cabeça");
    // The second argument replaces {0}, so "Pontos {0}" with "7" becomes "Pontos 7".
    EXPECT_EQ(localization.GetLable("score", "7", 1), "Pontos 7");
    // An unknown key comes back as the text itself, without the argument.
    EXPECT_EQ(localization.GetLable("nothing", "7", 1), "nothing");
    // The first "title" wins; the repeated entry is dropped with one log line.
    EXPECT_EQ(log.Count("Localization Same Key : title"), 1);

    int changes = 0;
    const int id = localization.AddOnChangeLanguage([&] { ++changes; });
    // Traditional Chinese reads the same Zh column as simplified. This change reaches the
    // listener, while the one after its removal does not, which leaves the count at 1.
    localization.ResetLanguage(LanguageEnum::ChineseTraditional);
    EXPECT_EQ(localization.GetLable("title", "", 1), "谜题");
    localization.RemoveOnChangeLanguage(id);
    localization.ResetLanguage(LanguageEnum::English);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(localization.GetLable("title", "", 1), "Puzzle");

    localization.ReleaseLanguageSheet(1);
    EXPECT_FALSE(localization.languageDic.contains(1));
}

TEST_F(LocalizationTest, FormatTextFromDataNeverThrows)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    // A text that cannot be formatted is returned unchanged, braces included.
    EXPECT_EQ(Localization::Instance().GetLable("broken", "x", 1), "Odd {1} {x");
}

TEST_F(LocalizationTest, MissingSheetFailsAndNamesTheResource)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    Localization& localization = Localization::Instance();
    // The fixture writes no sheet 9, so loading it reports false and later lookups in it fall back
    // to the key.
    EXPECT_FALSE(localization.SetLanguage(LanguageEnum::English, 9));
    EXPECT_TRUE(log.HasError({"Json/LocalizationData9", "missing"}));
    EXPECT_EQ(localization.GetLable("title", "x", 9), "title");
}

TEST_F(LocalizationTest, PlainLabelComesFromTheGameTable)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    // The game table is cached in a static member, so it is emptied here to force a load from this
    // folder, and again at the end so that later tests do not see this small table.
    GameLanguage::GameLanguageLocalizationManager::langs.clear();
    // The file receives a backslash followed by n, and the label has to come back with a real line
    // break.
    std::ofstream(resources / "LocalizationData1.csv") << "key,CN,EN\nhi,你好\\n朋友,Hi\\nfriend\n";
    engine::World world;
    EXPECT_EQ(Localization::Instance().GetLable("hi", 1), "Hi\nfriend");
    EXPECT_EQ(Localization::Instance().GetLable("absent", 1), "absent");
    GameLanguage::GameLanguageLocalizationManager::langs.clear();
}
