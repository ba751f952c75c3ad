// Checks the string tables the game ships: every key the reward modules and the game screens
// look up is there, with a text in every language column.

#include "framework/localization/CsvTable.h"
#include "framework/localization/GameLanguageLocalizationManager.h"
#include "framework/localization/TextReplace.h"

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"

#include "tests/support/JavaBridgeSandbox.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Keys the reward modules, their notifications and the keep-alive service pass to
// LanguageLocalizationManager.
std::vector<std::string> RewardKeys()
{
    // These keys are looked up in Localization.csv, so a key newly used by those modules belongs
    // here as well as in the table.
    std::vector<std::string> keys = {
        "keep1",        "keep2",       "keep3",       "WINNERS",       "gongxi",        "receivedreward",
        "watchvideo",   "yue",         "多少钱",      "cashLimit",     "jine",          "cashnum",
        "shuruxingming", "shuruzhanghao", "dingdanhao", "riqi",        "cashNumPush",   "everydayPush",
        "satisfyWithdraw", "goldLimit", "abroad55",   "abroad56",      "abroad57",      "abroad58",
        "abroad59",     "abroad61",    "abroad62",
    };
    // Adds abroad1 to abroad31, the unbroken part of the numbering; the higher numbers have gaps
    // and are listed one by one above.
    for (int i = 1; i <= 31; ++i) keys.push_back("abroad" + std::to_string(i));
    return keys;
}

// Texts the game's screens translate through GameLanguageLocalizationManager.
const std::vector<std::string> GameKeys = {
    "Not Enough Diamond",
    "You got Diamonds!",
    "You got Broader-vision",
    "You got Super-aim",
    "You got Rainbow bubble",
    "请先同意用户协议",
    "广告正在加载,稍后再试",
    "Times have been run out.\nWelcome back tomorrow",
    "The Video is loading\nplease try again later!",
    "填写的信息有误,请核对后提交",
    "健康提示",
    "【健康系统】您今日的游戏时长已经\n很长了,根据健康系统的规则,您将在\n今天接下来的时间内游戏收益减少\n,请您注意游戏,合理安排游戏时间,\n收益将在明日恢复正常。",
};

// Checks one CSV table in both directions: every row is as wide as the header, has no empty cell
// and repeats no key, and every wanted key is present. Keys that are in the table but not in the
// list are allowed. The ASSERT lines leave only this function, so the calling test carries on
// after them.
void ExpectCompleteTable(const char* path, const std::vector<std::string>& header,
                         const std::vector<std::string>& keys)
{
    SCOPED_TRACE(path);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    ASSERT_TRUE(text.has_value());
    const std::vector<framework::CsvRow> rows = framework::ReadCsvRows(*text);
    ASSERT_FALSE(rows.empty());
    // The order of the columns counts too, since the whole header row is compared.
    EXPECT_EQ(rows.front().cells, header);
    std::set<std::string> found;
    // The header is walked as a row as well, so its cells must not be empty and its first cell
    // takes part in the check for repeated keys.
    for (const framework::CsvRow& row : rows) {
        SCOPED_TRACE("line " + std::to_string(row.lineNumber));
        EXPECT_EQ(row.cells.size(), header.size());
        for (const std::string& cell : row.cells) EXPECT_FALSE(cell.empty());
        // Keys are looked up with real line breaks, which the table writes as backslash-n.
        const std::string key = framework::WithLineBreaks(row.cells.front());
        // The insert reports false when the key is already in the set, which is how a repeated row
        // is found.
        EXPECT_TRUE(found.insert(key).second) << "repeated key " << key;
    }
    for (const std::string& key : keys) EXPECT_TRUE(found.contains(key)) << "missing key " << key;
}

// Gives nothing when the resource is missing. The path also goes to the parser as the name of the
// document. JSON paths are written without their extension, unlike the CSV paths above.
std::optional<engine::Json> ReadJson(const char* path)
{
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return std::nullopt;
    return engine::ParseJson(*text, path);
}

} // namespace

TEST(StringTablesTest, RewardTableHasEveryKeyInEveryLanguage)
{
    ExpectCompleteTable("Localization.csv", {"key", "US", "CN", "JP", "BR", "KR", "ID", "TH", "PH", "VN", "MY", "MX"},
                        RewardKeys());
}

TEST(StringTablesTest, GameTableHasEveryKeyInEveryLanguage)
{
    ExpectCompleteTable("LocalizationData1.csv", {"key", "CN", "EN", "PT", "ES", "ID", "TH", "MS", "VN", "PH"},
                        GameKeys);
}

TEST(StringTablesTest, SheetAndLanguageFilesCarryTheGameKeys)
{
    // The same game keys are kept in several places, the numbered sheet and the two language
    // files, and a key missing from one of them would show only in the code that reads that one.
    const std::optional<engine::Json> sheet = ReadJson("Json/LocalizationData1");
    ASSERT_TRUE(sheet.has_value());
    std::set<std::string> sheetKeys;
    for (const engine::Json& entry : sheet->at("Data")) {
        for (const char* column : {"Key", "En", "Zh", "Pt"}) {
            // The empty default makes an absent column fail in the same way as an empty text.
            EXPECT_FALSE(entry.value(column, std::string()).empty()) << column;
        }
        sheetKeys.insert(entry.value("Key", std::string()));
    }
    for (const char* path : {"Lang/en", "Lang/cn"}) {
        SCOPED_TRACE(path);
        const std::optional<engine::Json> table = ReadJson(path);
        ASSERT_TRUE(table.has_value());
        std::set<std::string> keys;
        for (const engine::Json& item : table->at("items")) {
            EXPECT_FALSE(item.value("value", std::string()).empty());
            keys.insert(item.value("key", std::string()));
        }
        // The sheet is checked again for each language file, so a key missing from the sheet is
        // reported twice, once under each path.
        for (const std::string& key : GameKeys) {
            EXPECT_TRUE(keys.contains(key)) << key;
            EXPECT_TRUE(sheetKeys.contains(key)) << key;
        }
    }
    // The list of names has to exist and hold at least one entry; its contents are not examined.
    const std::optional<engine::Json> names = ReadJson("Lang/name/en");
    ASSERT_TRUE(names.has_value());
    EXPECT_FALSE(names->at("names").empty());
}

TEST(StringTablesTest, NoticesWithLineBreaksAreTranslatedFromTheShippedTable)
{
    engine::Log::SetStderrEnabled(false);
    engine::Prefs::Use(nullptr);
    struct Case { const char* device; const char* key; const char* expected; };
    // Each key contains real line breaks, while the shipped table spells them as backslash-n, so a
    // lookup succeeds only if the keys are converted on loading as well as the texts. Thai has its
    // own column in this table.
    const Case cases[] = {
        {"pt_BR", "Times have been run out.\nWelcome back tomorrow", "Suas tentativas de hoje acabaram.\nVolte amanhã!"},
        {"en_US", "The Video is loading\nplease try again later!", "The video is loading.\nPlease try again later!"},
        {"th_TH", "The Video is loading\nplease try again later!", "วิดีโอกำลังโหลด\nกรุณาลองใหม่ภายหลัง!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        platform::DeviceProfile profile;
        profile.language = c.device;
        testing_support::JavaBridgeSandbox bridge(std::move(profile));
        // The loaded table is static and outlives the world, so it is emptied for each device;
        // otherwise a case could read what the previous language left behind.
        GameLanguage::GameLanguageLocalizationManager::langs.clear();
        // The world is made after the device profile and the clearing, so the manager obtained in
        // it starts under this case's language.
        engine::World world;
        GameLanguage::GameLanguageLocalizationManager* manager = GameLanguage::GameLanguageLocalizationManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->GetString(c.key), c.expected);
    }
    // Leaves no shipped texts behind for tests that bring their own table.
    GameLanguage::GameLanguageLocalizationManager::langs.clear();
    engine::Log::SetStderrEnabled(true);
}

TEST(StringTablesTest, EveryLanguageFontTheTablesNameIsShipped)
{
    std::vector<std::string> fonts = {"new"};
    // Walks the language codes from 0 to PH, which relies on them being consecutive. A language
    // placed after PH would not be checked until this bound is moved.
    for (int code = 0; code <= static_cast<int>(GameLanguage::NativeSystemLanguage::PH); ++code) {
        fonts.push_back("Fonts/" + GameLanguage::ToString(static_cast<GameLanguage::NativeSystemLanguage>(code)));
    }
    for (const char* path : {"Lang/en", "Lang/cn"}) {
        const std::optional<engine::Json> table = ReadJson(path);
        ASSERT_TRUE(table.has_value());
        // A language file may leave out its font or give an empty path; then there is nothing to
        // look for.
        const std::string font = table->value("fontPath", std::string());
        if (!font.empty()) fonts.push_back(font);
    }
    for (const std::string& font : fonts) EXPECT_TRUE(engine::Resources::Exists(font)) << font;
}
