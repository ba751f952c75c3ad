/*
 * Path() fills one file-level cache from the engine's data folder and answers from it until
 * Reset() empties it, so a folder that changes in between goes unnoticed.
 */
#include "framework/utils/PersistentDataPath.h"

#include "engine/files/DataFolder.h"

#include <optional>

namespace VeskGames {
namespace {

std::optional<std::filesystem::path> cachedPath;   // empty until the first Path()

} // namespace

PersistentDataPath& PersistentDataPath::Instance()
{
    static PersistentDataPath instance;
    return instance;
}

std::filesystem::path PersistentDataPath::Path() const
{
    if (!cachedPath) cachedPath = engine::DataFolder::Path();
    return *cachedPath;
}

void PersistentDataPath::Reset() { cachedPath.reset(); }

} // namespace VeskGames
