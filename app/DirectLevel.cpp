/*
 * Checks a requested level by loading it, stores its number as the level to open, and later
 * switches from the map to the game scene in a one-shot task.
 */
#include "app/DirectLevel.h"

#include "game/core/LevelData.h"

#include "framework/scenes/ScenesLoader.h"

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/tasks/Waits.h"

#include <optional>

std::string DirectLevel::Check(int level)
{
    const LevelParseResult result = LevelData::LoadDataFromLocal(level);
    if (!result) {
        const std::optional<int> file = LevelData::FileNumberOf(level);
        // When no file number is known for the level, the message falls back to naming the level
        // itself.
        const std::string context = file ? LevelData::ResourcePathOf(*file) : "level " + std::to_string(level);
        return "level " + std::to_string(level) + " cannot be played (" + result.Describe(context) + "); opening the map";
    }
    engine::Prefs::SetInt(LevelData::OpenLevelKey, level);
    return {};
}

void DirectLevel::Start() { StartTask(OpenGame()); }

engine::Task DirectLevel::OpenGame()
{
    // The switcher ignores a request while its mask still opens the map.
    auto idle = engine::WaitUntil([] {
        // A missing loader ends the wait too; the null check below then skips the scene change.
        const ScenesLoader* loader = ScenesLoader::Instance();
        return !loader || !loader->_loading;
    });
    co_await idle;
    engine::LogInfo("opening level ", LevelData::OpenLevel(), " as asked on the command line");
    if (ScenesLoader* loader = ScenesLoader::Instance()) loader->OpenScene("game");
    // The object removes itself once the request is made, so it asks only once.
    GetWorld().Destroy(&Object());
}
