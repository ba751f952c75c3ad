/*
 * Tests the string table manager that picks one column of LocalizationData1.csv by device language
 * and serves its texts by key. The device is faked first with JavaBridgeSandbox, then the table is
 * written, and the manager is asked for last, because it takes both as it finds them. The static
 * `langs` outlives a single test, so the fixture empties it before and after.
 */
#include "framework/localization/GameLanguageLocalizationManager.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using GameLanguage::GameLanguageLocalizationManager;
using GameLanguage::NativeSystemLanguage;

namespace {

// "\\n" puts a backslash and an "n" into the file, not a line break. The asterisk, XXX and YYY are
// the marks that GetString replaces.
constexpr const char* FullTable =
    "key,CN,EN,PT,ES,ID,TH,MS,VN,PH\n"
    "play,开始,Play,Jogar,Jugar,Main,เล่น,Main,Chơi,Laro\n"
    "mail,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b\n"
    "lines,一\\n二,one\\ntwo,x,x,x,x,x,x,x\n"
    "coins,XXX 金币,XXX coins YYY,x,x,x,x,x,x,x\n";

platform::DeviceProfile WithLanguage(std::string language)
{
    platform::DeviceProfile profile;
    profile.language = std::move(language);
    return profile;
}

class GameLanguageLocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.Path());
        engine::Prefs::Use(nullptr);
        GameLanguageLocalizationManager::langs.clear();
        GameLanguageLocalizationManager::isDebugCurrLanuage = false;
    }
    void TearDown() override
    {
        GameLanguageLocalizationManager::langs.clear();
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }
    // Binary mode writes line ends exactly as given, on whichever platform the tests run.
    void WriteTable(const std::string& text)
    {
        std::ofstream(resources / "LocalizationData1.csv", std::ios::binary) << text;
    }
    GameLanguageLocalizationManager& Manager()
    {
        GameLanguageLocalizationManager* manager = GameLanguageLocalizationManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // Members are destroyed in reverse order, so the world goes before the folder its resources
    // came from.
    testing_support::TempFolder resources;
    engine::World world;
};

} // namespace

TEST_F(GameLanguageLocalizationManagerTest, DetectsTheDeviceLanguageAgainstTheHeader)
{
    struct Case { const char* header; const char* language; NativeSystemLanguage code; };
    // The expected language needs a column in the header: "pt_BR" gives PT with the full header
    // and falls back to EN without that column. "en_IN" gives ID, not EN. A Chinese device gets EN
    // although the table has a CN column.
    const Case cases[] = {
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "zh_CN", NativeSystemLanguage::EN},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "pt_BR", NativeSystemLanguage::PT},
        {"key,CN,EN,ES,ID,TH,MS,VN,PH", "pt_BR", NativeSystemLanguage::EN},   // no PT column
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "en_IN", NativeSystemLanguage::ID},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "th_TH", NativeSystemLanguage::TH},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "fil_PH", NativeSystemLanguage::PH},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "vi_VN", NativeSystemLanguage::VN},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "ms_MY", NativeSystemLanguage::MS},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "es_ES", NativeSystemLanguage::ES},
        {"key,CN,EN,PT,ES,ID,TH,MS,VN,PH", "ja_JP", NativeSystemLanguage::EN},  // system language not consulted
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + c.language);
        testing_support::JavaBridgeSandbox bridge(WithLanguage(c.language));
        // Headers differ between cases, so a list kept from the last one could hide the missing PT
        // column.
        GameLanguageLocalizationManager::langs.clear();
        WriteTable(std::string(c.header) + "\n");
        EXPECT_EQ(GameLanguageLocalizationManager::GetNativeSystem(), static_cast<int>(c.code));
    }
}

TEST_F(GameLanguageLocalizationManagerTest, GetStringFormsAndReplacements)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("zh_CN"));
    WriteTable(FullTable);
    GameLanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.Font, "Fonts/EN");
    EXPECT_EQ(manager.GetString("play"), "Play");
    EXPECT_EQ(manager.GetCurrentLanguage(), static_cast<int>(NativeSystemLanguage::EN));
    // The choice is also saved; the default of -1 would show that nothing had been written.
    EXPECT_EQ(engine::Prefs::GetInt("currentLanguage", -1), 1);
    // The asterisk turns into the word "email".
    EXPECT_EQ(manager.GetString("mail"), "aemailb");
    EXPECT_EQ(manager.GetString("lines"), "one\ntwo");
    // One argument fills XXX alone and leaves YYY in the text.
    EXPECT_EQ(manager.GetString("coins", "5"), "5 coins YYY");
    EXPECT_EQ(manager.GetString("coins", "5", "now"), "5 coins now");
    EXPECT_EQ(manager.GetString("key"), "EN");                    // the header row is an entry
    EXPECT_EQ(manager.GetString("missing"), "missing");
    // A lookup without arguments hands a missing key back, but the forms with arguments return a
    // fixed message.
    EXPECT_EQ(manager.GetString("missing", "a"), "String not found!");
    EXPECT_EQ(manager.GetString("missing", "a", "b"), "String not found!");
}

TEST_F(GameLanguageLocalizationManagerTest, FindsItsColumnFromTheHeaderCells)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("th_TH"));
    // TH is cell 2 here and cell 6 in FullTable, counted from 0, so a fixed position per language
    // would fail.
    WriteTable("key,EN,TH\nplay,Play,เล่น\n");
    EXPECT_EQ(Manager().GetString("play"), "เล่น");
}

TEST_F(GameLanguageLocalizationManagerTest, AKeyWithLineBreaksIsWrittenWithBackslashN)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    // The backslash and "n" in the key cell match a real line break in the key that the caller
    // passes. The quotes keep the comma inside the key.
    WriteTable("key,CN,EN\n\"Wait\\nplease, then retry\",请稍候\\n再试,Hold on\\nand retry\n");
    EXPECT_EQ(Manager().GetString("Wait\nplease, then retry"), "Hold on\nand retry");
}

TEST_F(GameLanguageLocalizationManagerTest, AMissingFontIsNamedAndTheTableStillWorks)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("pt_BR"));
    WriteTable(FullTable);
    GameLanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.Font, "Fonts/PT");
    EXPECT_TRUE(log.HasError({"Font resource \"Fonts/PT\" is missing"}));
    EXPECT_EQ(manager.GetString("play"), "Jogar");
}

TEST_F(GameLanguageLocalizationManagerTest, BadRowsAreLoggedWithTheirLineAndSkipped)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    WriteTable("key,CN,EN\nshort,只有\nplay,开始,Play\nplay,再,Again\nend,结束,End\n");
    GameLanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("end"), "End");
    EXPECT_EQ(manager.GetString("play"), "Play");
    EXPECT_EQ(manager.GetString("short"), "short");
    EXPECT_TRUE(log.HasError({"LocalizationData1 line 2", "skipped"}));
    EXPECT_TRUE(log.HasError({"LocalizationData1 line 4", "play", "already loaded"}));
}

TEST_F(GameLanguageLocalizationManagerTest, MissingResourceIsNamedOnceAndKeysReadAsThemselves)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    GameLanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("play"), "play");
    EXPECT_EQ(manager.GetString("play", "x"), "String not found!");
    // Two lookups fail, yet the missing table is reported once.
    EXPECT_EQ(log.Count("String table resource \"LocalizationData1\""), 1);
}
