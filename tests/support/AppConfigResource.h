#pragma once
// A built-in application configuration of the test's own: writes the text as the resource
// "Configs/AppConfig" in a fresh folder made the resource root, so that AppConfig::Instance()
// reads it; undone when the object goes. One per test, on the test's thread. Header-only.

#include "framework/config/AppConfig.h"

#include "engine/resources/Resources.h"

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <string_view>

namespace testing_support {

class AppConfigResource {
public:
    explicit AppConfigResource(std::string_view json)
    {
        std::filesystem::create_directories(folder / "Configs");
        std::ofstream(folder / "Configs" / "AppConfig.json", std::ios::binary) << json;
        engine::Resources::SetRoot(folder.Path());
        VeskGames::BuildTools::Config::AppConfig::Reset();
    }
    AppConfigResource(const AppConfigResource&) = delete;
    AppConfigResource& operator=(const AppConfigResource&) = delete;
    ~AppConfigResource()
    {
        VeskGames::BuildTools::Config::AppConfig::Reset();
        engine::Resources::SetRoot({});
    }

private:
    TempFolder folder;
};

} // namespace testing_support
