#pragma once
// The path provider of the application's persistent data folder: the folder is asked of the
// engine's data folder once, on first use, and the same path is returned from then on.
// Main thread.

#include "framework/utils/DataPath.h"

#include <filesystem>

namespace VeskGames {

class PersistentDataPath final : public DataPath {
public:
    // The process's one provider.
    static PersistentDataPath& Instance();

    // The cached folder (engine::DataFolder::Path() at the first call).
    std::filesystem::path Path() const override;

    // Forgets the cached folder so the next Path() asks again (tests).
    static void Reset();

private:
    PersistentDataPath() = default;
};

} // namespace VeskGames
