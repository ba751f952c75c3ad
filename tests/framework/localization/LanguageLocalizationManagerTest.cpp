/*
 * Tests the manager behind Localization.csv: device language to column, lookup by key, the marks
 * replaced in a text, and the handling of bad tables. The device is faked first, the table is
 * written next, and GetInstance is called last, after the templates are registered with the world.
 * A missing key gives a fixed message in the three forms of GetString, where
 * GameLanguageLocalizationManager gives the plain key back when called without arguments.
 */
#include "framework/localization/LanguageLocalizationManager.h"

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

using vesk::LanguageLocalizationManager;
using vesk::NativeSystemLanguage;

namespace {

// The "greet" row carries XXX, YYY, an asterisk and a written line break together, to show which
// form replaces which. "blank" has an empty US cell but a filled CN cell.
constexpr const char* Table =
    "key,US,CN,JP,BR,KR,ID,TH,PH,VN,MY,MX\n"
    "hello,Hello,你好,こんにちは,Olá,안녕하세요,Halo,สวัสดี,Kumusta,Xin chào,Helo,Hola\n"
    "mail,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b,a*b\n"
    "lines,one\\ntwo,一\\n二,x,x,x,x,x,x,x,x,x\n"
    "greet,Hi XXX and YYY *\\n,x,x,x,x,x,x,x,x,x,x\n"
    "blank,,备用,x,x,x,x,x,x,x,x,x\n";

platform::DeviceProfile WithLanguage(std::string language)
{
    platform::DeviceProfile profile;
    profile.language = std::move(language);
    return profile;
}

class LanguageLocalizationManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.Path());
        engine::Prefs::Use(nullptr);
        LanguageLocalizationManager::isDebugCurrLanuage = false;
    }
    void TearDown() override
    {
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }
    void WriteTable(const std::string& text)
    {
        std::ofstream(resources / "Localization.csv", std::ios::binary) << text;
    }
    // Registers the templates before asking, since GetInstance gives null without them.
    LanguageLocalizationManager& Manager()
    {
        vesk::RegisterLocalizationTemplates(world);
        LanguageLocalizationManager* manager = LanguageLocalizationManager::GetInstance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    testing_support::TempFolder resources;
    engine::World world;
};

} // namespace

TEST_F(LanguageLocalizationManagerTest, DetectsTheDeviceLanguageInOrder)
{
    struct Case { const char* language; NativeSystemLanguage code; };
    // The Indonesian match wins over the English one, so "en_IN" gives ID although it starts with
    // "en". A language that matches nothing, such as "de_DE", gives US.
    const Case cases[] = {
        {"zh_CN", NativeSystemLanguage::US},   // the reward modules show English on Chinese devices
        {"en_US", NativeSystemLanguage::US},
        {"en_IN", NativeSystemLanguage::ID},   // "in" anywhere means Indonesian
        {"in_ID", NativeSystemLanguage::ID},
        {"pt_BR", NativeSystemLanguage::BR},
        {"th_TH", NativeSystemLanguage::TH},
        {"fil_PH", NativeSystemLanguage::PH},
        {"vi_VN", NativeSystemLanguage::VN},
        {"ms_MY", NativeSystemLanguage::MY},
        {"es_MX", NativeSystemLanguage::MX},
        {"ja_JP", NativeSystemLanguage::JP},   // the system language decides first
        {"ko_KR", NativeSystemLanguage::KR},
        {"de_DE", NativeSystemLanguage::US},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        testing_support::JavaBridgeSandbox bridge(WithLanguage(c.language));
        EXPECT_EQ(LanguageLocalizationManager::GetNativeSystem(), static_cast<int>(c.code));
    }
}

TEST_F(LanguageLocalizationManagerTest, FailingPluginGivesEnglish)
{
    // With no Java classes to call, the device language "pt_BR" cannot be read, and the answer is
    // US instead of BR.
    testing_support::JavaBridgeSandbox bridge(WithLanguage("pt_BR"), testing_support::JavaBridgeSandbox::Classes::None);
    EXPECT_EQ(LanguageLocalizationManager::GetNativeSystem(), static_cast<int>(NativeSystemLanguage::US));
}

TEST_F(LanguageLocalizationManagerTest, GetStringFormsAndReplacements)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("zh_CN"));
    WriteTable(Table);
    LanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("hello"), "Hello");
    EXPECT_EQ(manager.GetCurrentLanguage(), static_cast<int>(NativeSystemLanguage::US));
    // US is number 0 here, while the other manager saves 1 for EN under the same name, so the
    // saved number means nothing without knowing its writer.
    EXPECT_EQ(engine::Prefs::GetInt("currentLanguage", -1), 0);
    EXPECT_EQ(manager.GetString("mail"), "aemailb");
    EXPECT_EQ(manager.GetString("lines"), "one\ntwo");
    EXPECT_EQ(manager.localization.at("lines"), "one\ntwo");   // stored back
    // The forms with arguments fill their marks and leave the asterisk and the written line break
    // as they are; the plain form replaces both.
    EXPECT_EQ(manager.GetString("greet", "Ann"), "Hi Ann and YYY *\\n");
    EXPECT_EQ(manager.GetString("greet", "Ann", "Bo"), "Hi Ann and Bo *\\n");
    EXPECT_EQ(manager.GetString("key"), "US");                  // the header row is an entry
    EXPECT_EQ(manager.GetString("missing"), "String not found!");
    EXPECT_EQ(manager.GetString("missing", "a"), "String not found!");
    EXPECT_EQ(manager.GetString("missing", "a", "b"), "String not found!");
    // An empty cell counts as found, so it gives an empty text and not the message.
    EXPECT_EQ(manager.GetString("blank"), "");
    EXPECT_EQ(manager.GetSecondString("blank"), "");             // column 1 is the English one here
}

TEST_F(LanguageLocalizationManagerTest, SecondStringFallsBackToColumnOne)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("th_TH"));
    WriteTable("key,US,CN,JP,BR,KR,ID,TH\nk,Fall*\\nback,x,x,x,x,x,\nh,Hi,x,x,x,x,x,สวัสดี\n");
    LanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("h"), "สวัสดี");
    // Column 1 is kept beside the Thai text, but GetSecondString prefers the Thai text that this
    // row has.
    EXPECT_EQ(manager.secondLocalization.at("h"), "Hi");
    EXPECT_EQ(manager.GetSecondString("h"), "สวัสดี");
}

TEST_F(LanguageLocalizationManagerTest, AKeyWithLineBreaksIsWrittenWithBackslashN)
{
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    WriteTable("key,US,CN\ntwo\\nlines,One\\nTwo,一\\n二\n");
    // The caller passes a real line break and finds the key that the table writes as a backslash
    // and "n".
    EXPECT_EQ(Manager().GetString("two\nlines"), "One\nTwo");
}

TEST_F(LanguageLocalizationManagerTest, BadRowsAreLoggedWithTheirLineAndSkipped)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    WriteTable("key,US,CN\nfirst,One\nshort\nfirst,Again\n\nlast,Last\n");
    LanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("last"), "Last");
    EXPECT_EQ(manager.GetString("first"), "One");
    EXPECT_EQ(manager.GetString("short"), "String not found!");
    EXPECT_TRUE(log.HasError({"Localization line 3", "skipped"}));
    EXPECT_TRUE(log.HasError({"Localization line 4", "first", "already loaded"}));
}

TEST_F(LanguageLocalizationManagerTest, MissingResourceIsNamedOnceAndLookupsGoOn)
{
    testing_support::LogCapture log;
    testing_support::JavaBridgeSandbox bridge(WithLanguage("en_US"));
    LanguageLocalizationManager& manager = Manager();
    EXPECT_EQ(manager.GetString("hello"), "String not found!");
    EXPECT_EQ(manager.GetString("hello", "x"), "String not found!");
    EXPECT_EQ(log.Count("String table resource \"Localization\""), 1);
}

TEST_F(LanguageLocalizationManagerTest, NeedsItsTemplate)
{
    testing_support::LogCapture log;
    // A failed request leaves nothing behind that would block the next one after registration.
    EXPECT_EQ(LanguageLocalizationManager::GetInstance(), nullptr);
    vesk::RegisterLocalizationTemplates(world);
    EXPECT_NE(LanguageLocalizationManager::GetInstance(), nullptr);
}
