#pragma once
// The command line of the game: a window by default, or a headless run of a number of frames
// that may end with a screenshot; the data folder may be named, and a level opened directly.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    int frames = 60;
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;
    int level = 0;  // --level N: open level N instead of the map; 0 when not asked
    bool help = false;

    // nullopt with a message in `error` when the arguments are not understood.
    static std::optional<AppOptions> Parse(const std::vector<std::string>& arguments, std::string& error);
    static const char* Usage();
};
