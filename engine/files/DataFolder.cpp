#include "engine/files/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace engine {

namespace {

struct DataFolderState {
    std::filesystem::path override;
    std::optional<std::filesystem::path> chosen;
};

DataFolderState& State()
{
    static DataFolderState state;
    return state;
}

std::filesystem::path FromEnvironment()
{
    if (const char* dir = std::getenv("BUBBLES_DATA_DIR"); dir && *dir) return dir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules; honouring it would put the data
    // wherever the program happens to start, and a later start elsewhere would not find it.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "bubbles";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "bubbles";
    }
    return std::filesystem::temp_directory_path() / "bubbles";
}

} // namespace

std::filesystem::path DataFolder::Path()
{
    DataFolderState& state = State();
    if (!state.chosen) {
        std::filesystem::path folder = state.override.empty() ? FromEnvironment() : state.override;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) LogError("cannot create the data folder ", folder.string(), ": ", error.message());
        state.chosen = folder;
    }
    return *state.chosen;
}

void DataFolder::SetOverride(const std::filesystem::path& folder)
{
    State().override = folder;
    State().chosen.reset();
}

void DataFolder::Reset()
{
    State().override.clear();
    State().chosen.reset();
}

} // namespace engine
