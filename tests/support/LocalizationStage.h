#pragma once
// A fixture for the on-screen localisation components: the UI stage with a fresh resource
// folder for string tables, a device of a chosen language, an in-memory preferences store and
// the string-table singletons reset before and after. Header-only; one per test.

#include "framework/localization/GameLanguageLocalizationManager.h"
#include "framework/localization/Lang.h"
#include "framework/localization/LanguageLocalizationManager.h"
#include "framework/localization/Localization.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

#include "tests/support/JavaBridgeSandbox.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiStage.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace testing_support {

class LocalizationStage : public UiStage {
protected:
    void SetUp() override
    {
        UiStage::SetUp();
        engine::Log::SetStderrEnabled(false);
        engine::Resources::SetRoot(resources.Path());
        engine::Prefs::Use(nullptr);
        engine::Prefs::DeleteAll();
        ResetTables();
        vesk::RegisterLocalizationTemplates(world);
        UseDevice("en_US");
    }
    void TearDown() override
    {
        ResetTables();
        sandbox.reset();
        engine::Resources::SetRoot({});
        engine::Log::SetStderrEnabled(true);
    }

    // The device (and so the system) language, e.g. "zh_CN"; set before a table is first read.
    void UseDevice(const std::string& language)
    {
        sandbox.reset();
        platform::DeviceProfile profile;
        profile.language = language;
        sandbox = std::make_unique<JavaBridgeSandbox>(std::move(profile));
    }

    // A resource file under the test's folder ("Localization.csv", "Lang/en.json", ...).
    void Write(const std::string& path, const std::string& text)
    {
        const std::filesystem::path file = resources / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    static void ResetTables()
    {
        GameLanguage::GameLanguageLocalizationManager::langs.clear();
        GameLanguage::GameLanguageLocalizationManager::isDebugCurrLanuage = false;
        vesk::LanguageLocalizationManager::isDebugCurrLanuage = false;
        Localization::Depose();
        VeskGames::i18n::Lang::Depose();
    }

    TempFolder resources;
    std::unique_ptr<JavaBridgeSandbox> sandbox;
};

} // namespace testing_support
